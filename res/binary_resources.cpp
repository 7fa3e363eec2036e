// The program's binary resources: the icon group and the search animation, embedded
// from the committed files at build time.
#include <cstddef>

#include "platform/gui/resources/icon.h"
#include "platform/gui/resources/raw_resource.h"
#include "res/resource_ids.h"

extern const BYTE kTolvaneIco[];
extern const std::size_t kTolvaneIcoSize;
extern const BYTE kSearchAvi[];
extern const std::size_t kSearchAviSize;

namespace {

const IconGroupResource kIcon{IDR_MAINFRAME, kTolvaneIco, kTolvaneIcoSize};
const RawResource kClip{IDR_SEARCH_AVI, "AVI", kSearchAvi, kSearchAviSize};

}  // namespace
