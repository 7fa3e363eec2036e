// ResultRows: the results list's rows and records, and the display callback serving their
// texts.
#include "results/result_rows.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "platform/bounded_copy.h"

namespace {

// The columns, in insertion order.
struct ColumnSpec {
  LPCSTR heading;  // header text
  int    width;    // initial width in pixels
};
const ColumnSpec kColumns[] = {
    {"Name", 290},   // 0: sub-item 0, the path
    {"Action", 80},  // 1: sub-item 1, the outcome text
};

std::unique_ptr<ResultRecord> NewRecord() { return std::make_unique<ResultRecord>(); }

}  // namespace

ResultRows::ResultRows(CListCtrl& list) : ResultRows(list, NewRecord) {}

ResultRows::ResultRows(CListCtrl& list, RecordFactory factory)
    : m_list(list), m_factory(std::move(factory)) {}

void ResultRows::InsertResultColumns() {
  int index = 0;
  for (const ColumnSpec& column : kColumns)
    m_list.InsertColumn(index++, column.heading, LVCFMT_LEFT, column.width, -1);
}

void ResultRows::ClearResultRows() {
  m_list.SendMessage(LVM_DELETEALLITEMS);
  m_records.clear();
}

bool ResultRows::AddResultRow(CString path, CString action, BYTE ok, CString reason) {
  ResultRecord* record = nullptr;
  try {
    // fill
    std::unique_ptr<ResultRecord> made = m_factory();
    made->m_strPath = std::move(path);
    made->m_strAction = std::move(action);
    made->m_nSuccess = ok;
    made->m_strReason = std::move(reason);
    m_records.push_back(std::move(made));  // amortised growth; on a throw `made` keeps it
    record = m_records.back().get();
  } catch (const std::bad_alloc&) {
    return false;
  }

  // insert
  LVITEM item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = 0;
  item.iSubItem = 0;
  item.pszText = LPSTR_TEXTCALLBACK;
  item.iImage = 0;
  item.lParam = reinterpret_cast<LPARAM>(record);
  if (m_list.SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)) == -1) {
    m_records.pop_back();  // refused: the record goes now
    return false;
  }
  return true;
}

void ResultRows::OnGetDispInfoResults(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(pNMHDR)->item;
  if ((item.mask & LVIF_TEXT) == 0) return;
  const auto* record = reinterpret_cast<const ResultRecord*>(item.lParam);
  if (record == nullptr) return;
  switch (item.iSubItem) {
    case 0: CopyBounded(record->m_strPath.Bytes(), item.pszText, item.cchTextMax); break;
    case 1: CopyBounded(record->m_strAction.Bytes(), item.pszText, item.cchTextMax); break;
    case 2: CopyBounded(std::to_string(record->m_nSuccess), item.pszText, item.cchTextMax); break;
    default: break;  // no such text: the buffer stays as the list gave it
  }
}

void ResultRows::OnGetInfoTipResults(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMLVGETINFOTIP& tip = *reinterpret_cast<NMLVGETINFOTIP*>(pNMHDR);
  const auto* record = reinterpret_cast<const ResultRecord*>(tip.lParam);
  if (record == nullptr || record->m_nSuccess != 0) return;
  CopyBounded(record->m_strReason.Bytes(), tip.pszText, tip.cchTextMax);
}
