// The start the window helper programs of these tests share (sweep_window, atspi_window,
// wayland_window): an empty drive table before anything else, so the machine's drives are
// never seen; the application object; the framework's start-up under the program's name.
#pragma once

#include <QApplication>

class WindowProgram {
 public:
  WindowProgram(int& argc, char** argv);
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;

 private:
  struct NoDrives {
    NoDrives();  // installs the empty drive table
  };

  NoDrives     m_noDrives;     // first: before the application object exists
  QApplication m_application;  // the program's one application object
};
