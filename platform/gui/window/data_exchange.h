// CDataExchange and DDX_Control: binding a dialog's member objects to its controls.
//
// Rules of use:
//   - A dialog's DoDataExchange calls DDX_Control(pDX, id, member) once per member; the
//     first exchange (inside CDialog::OnInitDialog) binds each member to the control with
//     that id (SubclassWindow), later exchanges find it bound and do nothing.
//   - A missing id, or a control already bound to another object, is a usage error
//     (always checked, with the dialog's template id in the message).
#pragma once

#include "platform/win_types.h"

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate)
      : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

  CWnd* m_pDlgWnd;          // the dialog whose controls are exchanged
  BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
};

void DDX_Control(CDataExchange* pDX, int id, CWnd& control);  // binds control to id
