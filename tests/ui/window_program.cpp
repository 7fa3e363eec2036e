// The window helper programs' shared start.
#include "window_program.h"

#include "platform/fs/drives/drive_table.h"
#include "platform/fs/resolve/testing.h"
#include "platform/gui/app/win_app.h"

WindowProgram::NoDrives::NoDrives() { InstallDriveTable(DriveTable{}); }

// QApplication keeps using argc and argv, so both must outlive this object.
WindowProgram::WindowProgram(int& argc, char** argv) : m_application(argc, argv) {
  // Otherwise closing the last window would make Qt quit the application.
  QApplication::setQuitOnLastWindowClosed(false);
  AfxWinInit(argv[0]);
}
