// The change observer: one installed function, called before each change.
#include "platform/fs/change/change_observer.h"

#include "platform/fs/change/testing.h"

#include <utility>

namespace {

ChangeObserver& Observer() {
  static ChangeObserver observer;  // none unless a test installs one
  return observer;
}

ChangeObserver& EmptyCheckedObserver() {
  static ChangeObserver observer;  // none unless a test installs one
  return observer;
}

}  // namespace

void ObserveChanges(ChangeObserver observer) { Observer() = std::move(observer); }

void ReportChange(FileChange change, LPCSTR path) {
  if (Observer()) Observer()(change, path);
}

void ObserveEmptyChecked(ChangeObserver observer) { EmptyCheckedObserver() = std::move(observer); }

void ReportEmptyChecked(LPCSTR path) {
  if (EmptyCheckedObserver()) EmptyCheckedObserver()(FileChange::kCreateAlways, path);
}
