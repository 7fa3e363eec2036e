// The program's string table.
#include "platform/gui/resources/string_table.h"
#include "res/resource_ids.h"

namespace {

const StringResource kStrings[] = {
    {IDS_ABOUTBOX, "&About Tolvane..."},  // system menu entry
};

}  // namespace
