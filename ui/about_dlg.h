// CAboutDlg: the About box, template IDD_ABOUTBOX with the framework's defaults.
#pragma once

#include "platform/gui/dialog/dialog.h"

class CAboutDlg : public CDialog {
 public:
  CAboutDlg();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;  // nothing to exchange
  DECLARE_MESSAGE_MAP()
};
