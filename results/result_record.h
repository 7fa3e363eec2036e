// ResultRecord: the data of one row of the results list, owned by the row's ResultRows.
#pragma once

#include <cstdint>

#include "platform/gui/text/cstring.h"

struct ResultRecord {
  CString      m_strPath;    // full path of the file the outcome is about (C:\Work\Plan.txt)
  CString      m_strAction;  // " - deleted" or " - I/O error; not deleted"
  std::int32_t m_nSuccess;   // 1 when the delete succeeded, 0 when it failed
  CString      m_strReason;  // why a failed delete failed, in the system's words, or empty
};
