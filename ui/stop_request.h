// StopRequest: which of the user's events asks a running sweep to stop, told apart while
// the events are held back during a walk.
//
//   a press of "&Cancel"   left button pressed on it; Space on it; Enter anywhere in the
//                          window (the focused push button and the default button are
//                          both "&Cancel" while a sweep runs); its mnemonic with Alt
//   a close request        the window system's close of the window; Alt+F4 sent to the
//                          window as keys (the dialog's keys make it the system menu's Close)
//   Escape                 without Alt or Ctrl, anywhere in the window
//
// Nothing else stops: a letter without Alt (the mnemonic included, on the button too),
// Space on another control, Alt+Escape, Tab, a click elsewhere are held like any input.
//
// Only events to the window itself or its controls count; a press counts at the button's
// going down, so no delete follows the user's press while the button waits to come up.
#pragma once

class QEvent;
class QObject;
class QWidget;

enum class StopRequest {
  kNone,         // not a stop request
  kCancelPress,  // a press of the search button, captioned "&Cancel"
  kClose,        // a close request to the window
  kEscape,       // Escape
};

// The widgets a stop request is made on.
struct StopTargets {
  QWidget* window = nullptr;        // the main dialog's window
  QWidget* cancelButton = nullptr;  // the search button
  char mnemonic = 0;                // its caption's mnemonic, upper-case ('C')
};

// What `event`, on its way to `watched`, asks of a running sweep.
StopRequest StopRequestOf(const StopTargets& targets, QObject* watched, QEvent* event);
