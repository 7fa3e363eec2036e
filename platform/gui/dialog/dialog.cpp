// CDialog: building a dialog from its template and running it modally in its own loop.
#include "platform/gui/dialog/dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/gui/app/input_filter.h"
#include "platform/gui/app/message_pump.h"
#include "platform/gui/app/win_app.h"
#include "platform/gui/base/win_styles.h"
#include "platform/gui/controls/accessible_factory.h"
#include "platform/gui/controls/window_class_registry.h"
#include "platform/gui/dialog/default_button.h"
#include "platform/gui/dialog/dialog_template.h"
#include "platform/gui/dialog/dialog_units.h"
#include "platform/gui/window/dialog_widget.h"
#include "platform/gui/window/modal_responder.h"
#include "platform/gui/window/window_handle.h"

namespace {

// The Qt window flags for a dialog's styles.
Qt::WindowFlags FlagsOf(const DialogTemplate& t, bool owned) {
  Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
  if ((t.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (t.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (t.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (t.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// Where the client area of a dialog of `size` goes: centred over its owner (or the screen) for a template at
// 0, 0; else at the template's place from the owner's client origin (screen: DS_ABSALIGN).
QPoint PlaceOf(const DialogTemplate& t, const QSize& size, const RECT& templatePx, HWND owner) {
  QWidget* ownerWidget = WidgetOf(owner);
  QScreen* screen = ownerWidget && ownerWidget->screen() ? ownerWidget->screen()
                                                         : QGuiApplication::primaryScreen();
  QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  bool centre = (t.x == 0 && t.y == 0 && !(t.style & DS_ABSALIGN)) || (t.style & DS_CENTER);
  QPoint place;
  if (centre) {
    QRect over = ownerWidget && ownerWidget->isVisible() ? ownerWidget->geometry() : area;
    place = over.center() - QPoint(size.width() / 2, size.height() / 2);
  } else {
    QPoint origin = ownerWidget && !(t.style & DS_ABSALIGN) ? ownerWidget->mapToGlobal(QPoint(0, 0))
                                                            : area.topLeft();
    place = origin + QPoint(templatePx.left, templatePx.top);
  }
  // keep it on the screen
  place.setX(qBound(area.left(), place.x(), qMax(area.left(), area.right() - size.width())));
  place.setY(qBound(area.top(), place.y(), qMax(area.top(), area.bottom() - size.height())));
  return place;
}

// The owner of a dialog given `parent`: its top-level window, else the main window.
HWND OwnerOf(CWnd* parent, const CDialog* self) {
  HWND owner = parent ? TopLevelOf(parent->m_hWnd) : nullptr;
  CWnd* main = AfxGetMainWnd();
  if (!owner && main && main != self) owner = TopLevelOf(main->m_hWnd);
  return IsWindow(owner) ? owner : nullptr;
}

// The first visible, enabled tab stop in template order.
HWND FirstTabStop(HWND dialog) {
  for (const auto& child : dialog->m_children) {
    if ((GetWindowStyle(child.get()) & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) ==
        (WS_TABSTOP | WS_VISIBLE)) {
      return child.get();
    }
  }
  return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)          // the OK button, Enter on it
  ON_COMMAND(IDCANCEL, OnCancel)  // Escape, close request
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
  if (IsWindow(m_hWnd)) DestroyWindow();
}

bool CDialog::CreateFromTemplate(HWND owner) {
  const DialogTemplate* t = FindDialogTemplate(m_nIDHelp);
  if (!t) return false;
  EnsureInputFilter();
  EnsureAccessibleFactory();
  auto* widget = new DialogWidget(WidgetOf(owner), FlagsOf(*t, owner != nullptr));
  widget->setAttribute(Qt::WA_QuitOnClose, false);
  HWND hwnd = NewTopLevelWindow(widget, this, owner);
  hwnd->m_style = t->style & ~WS_VISIBLE;
  hwnd->m_templateId = m_nIDHelp;
  hwnd->m_text = t->title ? t->title : "";
  widget->setWindowTitle(hwnd->m_text.ToDisplayText());
  RefreshAccessibleInterface(widget);
  QFont font = DialogFont(*t);
  widget->setFont(font);
  DialogBaseUnits units = BaseUnitsOf(font);
  RECT frame = DialogUnitsToPixels(units, t->x, t->y, t->cx, t->cy);
  QSize size(frame.right - frame.left, frame.bottom - frame.top);
  if (t->style & (WS_THICKFRAME)) widget->resize(size); else widget->setFixedSize(size);
  // controls
  for (int i = 0; i < t->controlCount; ++i) {
    const DialogControl& c = t->controls[i];
    ControlCreateParams params{hwnd,    c.className, c.id, c.style, c.exStyle,
                               CString(c.text), c.textId,
                               DialogUnitsToPixels(units, c.x, c.y, c.cx, c.cy)};
    CreateControl(params);
  }
  FollowFocusWithDefaultFrame(hwnd);
  widget->setGeometry(QRect(PlaceOf(*t, size, frame, owner), size));  // the client area
  return true;
}

INT_PTR CDialog::DoModal() {
  HWND owner = OwnerOf(m_pParentWnd, this);
  const DialogTemplate* t = FindDialogTemplate(m_nIDHelp);
  if (!t || !CreateFromTemplate(owner)) return -1;
  bool reenableOwner = owner && ::IsWindowEnabled(owner);
  if (reenableOwner) ::EnableWindow(owner, FALSE);
  m_nModalResult = -1;
  m_bContinueModal = true;
  // init
  HWND first = FirstTabStop(m_hWnd);
  if (SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0) && IsWindow(m_hWnd)) {
    HWND start = FirstTabStop(m_hWnd);
    if (start) GotoDlgCtrl(FromHandle(start));
  }
  if ((t->style & WS_VISIBLE) && m_bContinueModal) ShowWindow(SW_SHOWNORMAL);
  if (m_bContinueModal) RunModalLoop();
  // end
  if (reenableOwner && IsWindow(owner)) ::EnableWindow(owner, TRUE);
  if (IsWindow(m_hWnd)) {
    ShowWindow(SW_HIDE);
    DestroyWindow();
  }
  if (QWidget* ownerWidget = WidgetOf(owner)) ownerWidget->activateWindow();
  return m_nModalResult;
}

void CDialog::RunModalLoop() {
  bool shown = IsWindowVisible();
  int idleCount = 0;  // idle periods the responder was told of
  while (m_bContinueModal) {
    if (PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE)) {
      PumpOneMessage();
      continue;
    }
    // idle: show, let a responder act, else wait
    if (!shown) {
      shown = true;
      ShowWindow(SW_SHOWNORMAL);
      continue;
    }
    if (HasModalResponder()) {
      CString title;
      GetWindowText(title);
      ModalRequest request{ModalKind::kDialog, CString(), title, 0, m_nIDHelp, ++idleCount,
                           m_hWnd, {}, {}};
      int command = CallModalResponder(request);
      if (command && m_bContinueModal) {
        SendMessage(WM_COMMAND, MAKEWPARAM(WORD(command), BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, command)));
      }
      if (!m_bContinueModal || PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE)) continue;
    }
    WaitMessage();
  }
}

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  m_bContinueModal = false;
  if (IsWindow(m_hWnd)) ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCmdMsg(UINT id, UINT code, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (CWnd::OnCmdMsg(id, code, wParam, lParam, result)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && code == 0 && app->OnCmdMsg(id, code, wParam, lParam, result);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_INITDIALOG) {
    *result = OnInitDialog();
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == DM_GETDEFID && IsWindow(m_hWnd)) {
    for (const auto& child : m_hWnd->m_children) {
      if (IsClass(child.get(), "button") && (child->m_style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        return LRESULT(MAKELONG(WORD(child->m_id), DC_HASDEFID));
      }
    }
    return 0;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}
