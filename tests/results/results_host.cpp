// The results tests' host window.
#include "tests/results/results_host.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <cstring>

#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/window_class_registry.h"
#include "platform/gui/window/window_handle.h"

namespace {
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT |
                             LVS_SINGLESEL | LVS_OWNERDRAWFIXED;  // 0x50810405
}

BEGIN_MESSAGE_MAP(ResultsHost, CWnd)
  ON_NOTIFY(LVN_GETDISPINFO, kListId, OnGetDispInfo)  // texts of the result rows
END_MESSAGE_MAP()

ResultsHost::ResultsHost(ResultRows::RecordFactory factory, DWORD extraStyle) {
  auto* widget = new QWidget;
  widget->resize(460, 260);
  NewTopLevelWindow(widget, this, nullptr);
  ControlCreateParams params{m_hWnd, "SysListView32", kListId, kListStyle | extraStyle, 0, CString(), 0,
                             {10, 10, 450, 170}};
  m_list.SubclassWindow(CreateControl(params));
  m_rows = factory ? std::make_unique<ResultRows>(m_list, std::move(factory))
                 : std::make_unique<ResultRows>(m_list);
  m_rows->InsertResultColumns();
  m_other = new QLineEdit(widget);
  m_other->setGeometry(10, 200, 100, 24);
  widget->show();
  widget->activateWindow();
  (void)QTest::qWaitForWindowExposed(widget);
  Settle();
}

ResultsHost::~ResultsHost() { DestroyWindowTree(m_hWnd); }

QImage ResultsHost::GrabList() const {
  return WidgetOf(m_list.m_hWnd)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void ResultsHost::FocusList() {
  m_list.SetFocus();
  Settle();
}

void ResultsHost::FocusElsewhere() {
  m_other->setFocus();
  Settle();
}

void ResultsHost::OnGetDispInfo(NMHDR* header, LRESULT* result) {
  m_rows->OnGetDispInfoResults(header, result);
  LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(header)->item;
  if (m_flagText != nullptr && item.iSubItem == 2 && (item.mask & LVIF_TEXT) && item.cchTextMax > 0) {
    std::strncpy(item.pszText, m_flagText, std::size_t(item.cchTextMax - 1));
    item.pszText[item.cchTextMax - 1] = '\0';
  }
}

void Settle() {
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
  }
}
