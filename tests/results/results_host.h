// A top-level window holding one results list as the main dialog holds it: the control
// bound to a CResultListCtrl, the rows kept by a ResultRows, texts served by its callback.
#pragma once

#include <QImage>
#include <memory>

#include "platform/gui/window/wnd.h"
#include "results/result_list_ctrl.h"
#include "results/result_rows.h"

class QLineEdit;

class ResultsHost : public CWnd {
 public:
  static constexpr int kListId = 1008;  // the results list's id

  // `extraStyle`: list styles added to the main dialog's (LVS_SHOWSELALWAYS).
  explicit ResultsHost(ResultRows::RecordFactory factory = nullptr, DWORD extraStyle = 0);
  ~ResultsHost() override;

  CResultListCtrl m_list;              // the results list
  std::unique_ptr<ResultRows> m_rows;  // its rows and records
  QLineEdit* m_other = nullptr;        // somewhere else for the keyboard focus to go
  const char* m_flagText = nullptr;    // when set, served as sub-item 2 in place of the flag

  QImage GrabList() const;             // the list's pixels as painted now
  void FocusList();                    // keyboard focus to the list
  void FocusElsewhere();               // keyboard focus to the other control

 protected:
  void OnGetDispInfo(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};

// Lets Qt handle everything pending, paints included.
void Settle();
