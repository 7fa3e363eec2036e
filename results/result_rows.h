// ResultRows: the rows of the results list and the records behind them: the two columns,
// adding a row at the top, clearing, and the display callback that serves every text.
//
// Rules of use:
//   - The list keeps no texts: each row holds LPSTR_TEXTCALLBACK and the address of its
//     record as item parameter, and asks OnGetDispInfoResults whenever it needs a text.
//   - Rows are added and removed only through this object. A record lives exactly as long
//     as its row: it goes with ClearResultRows, at once when the list refuses its row,
//     and with this object (which must outlive the list window's last paint: destroy the
//     window first, as a dialog does when its modal loop ends).
//   - Failures never throw out: no memory for a record means no row and false.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/controls/list_ctrl.h"
#include "platform/gui/text/cstring.h"
#include "results/result_record.h"

class ResultRows {
 public:
  // Makes a new, empty record; may throw std::bad_alloc. Tests replace it to inject that.
  using RecordFactory = std::function<std::unique_ptr<ResultRecord>()>;

  explicit ResultRows(CListCtrl& list);
  ResultRows(CListCtrl& list, RecordFactory factory);
  ResultRows(const ResultRows&) = delete;
  ResultRows& operator=(const ResultRows&) = delete;

  // Inserts column 0 "Name" (290 px) and column 1 "Action" (80 px), headings left.
  void InsertResultColumns();
  // Removes every row, then releases their records.
  void ClearResultRows();
  // Adds one row at index 0 for an attempted delete; true when the row was inserted.
  // `reason` says why a failed delete failed (shown in the row's info tip, not its texts).
  bool AddResultRow(CString path, CString action, BYTE ok, CString reason = CString());
  // LVN_GETDISPINFO: copies sub-item 0 (path), 1 (action) or 2 (success as decimal)
  // into the request's buffer, cut to fit; writes nothing for others or without LVIF_TEXT.
  void OnGetDispInfoResults(NMHDR* pNMHDR, LRESULT* pResult);
  // LVN_GETINFOTIP: copies a failed row's reason into the request's buffer, cut to fit;
  // writes nothing for a deleted row or one without a reason.
  void OnGetInfoTipResults(NMHDR* pNMHDR, LRESULT* pResult);

 private:
  CListCtrl&                                 m_list;     // the results list
  RecordFactory                              m_factory;  // makes records
  std::vector<std::unique_ptr<ResultRecord>> m_records;  // one per row, any order
};
