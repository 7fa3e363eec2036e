// KeepAlive on its own: what passes through a refresh, what is held, and where the held
// events go afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QWidget>
#include <chrono>
#include <vector>

#include "platform/gui/app/keep_alive.h"

namespace {

// A window that logs the events a user makes and close requests.
class LoggingWindow : public QWidget {
 public:
  std::vector<QEvent::Type> log;  // in arrival order
  bool closeAccepted = false;     // the last close was accepted
  int paints = 0;                 // paint events so far

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
  void keyPressEvent(QKeyEvent*) override { log.push_back(QEvent::KeyPress); }
  void closeEvent(QCloseEvent* event) override {
    log.push_back(QEvent::Close);
    event->ignore();
  }
};

class KeepAliveTest : public ::testing::Test {
 protected:
  void SetUp() override { window.show(); QCoreApplication::processEvents(); window.log.clear(); }
  LoggingWindow window;
  KeepAlive keepAlive{std::chrono::nanoseconds(0)};
};

TEST_F(KeepAliveTest, HoldsInputAndClosesButLetsOtherEventsThrough) {
  bool called = false;
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  QCoreApplication::postEvent(&window, new QCloseEvent);
  QMetaObject::invokeMethod(qApp, [&] { called = true; }, Qt::QueuedConnection);
  keepAlive.LetTrafficThrough();
  EXPECT_TRUE(called) << "posted calls pass";
  EXPECT_TRUE(window.log.empty()) << "input and the close were handled during the refresh";
  EXPECT_EQ(keepAlive.HeldCount(), 2u);
  EXPECT_TRUE(window.isVisible()) << "a held close must not close the window";
  // the owner's next pump gets them, in their order
  keepAlive.ReleaseHeld();
  EXPECT_EQ(keepAlive.HeldCount(), 0u);
  QCoreApplication::processEvents();
  EXPECT_EQ(window.log, (std::vector<QEvent::Type>{QEvent::KeyPress, QEvent::Close}));
}

TEST_F(KeepAliveTest, OutsideARefreshNothingIsHeld) {
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  QCoreApplication::processEvents();
  EXPECT_EQ(window.log, std::vector<QEvent::Type>{QEvent::KeyPress});
  EXPECT_EQ(keepAlive.HeldCount(), 0u);
}

TEST_F(KeepAliveTest, HeldEventsOfAWindowThatIsGoneAreDropped) {
  auto* gone = new LoggingWindow;
  gone->show();
  QCoreApplication::postEvent(gone, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  keepAlive.LetTrafficThrough();
  ASSERT_EQ(keepAlive.HeldCount(), 1u);
  delete gone;
  keepAlive.ReleaseHeld();
  QCoreApplication::processEvents();  // nothing to deliver, nothing to crash on
  EXPECT_EQ(keepAlive.HeldCount(), 0u);
}

TEST_F(KeepAliveTest, RecognizedRequestsAreTakenOutFirstKeptLaterOnesDropped) {
  keepAlive.SetRecognizer([](QObject*, QEvent* event) {
    auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    return key && key->key() == Qt::Key_Escape ? 7 : key && key->key() == Qt::Key_F2 ? 9 : 0;
  });
  for (int key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_B, Qt::Key_F2})
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  keepAlive.LookForRequests();
  EXPECT_EQ(keepAlive.TakeRequest(), 7) << "the first request is kept";
  EXPECT_EQ(keepAlive.TakeRequest(), 0) << "taking clears it; the second was dropped";
  EXPECT_EQ(keepAlive.HeldCount(), 2u) << "the other keys are held";
  keepAlive.ReleaseHeld();
  QCoreApplication::processEvents();
  EXPECT_EQ(window.log, (std::vector<QEvent::Type>{QEvent::KeyPress, QEvent::KeyPress}));
}

TEST_F(KeepAliveTest, LookingForRequestsPutsRepaintsOffUntilTheNextRefresh) {
  QCoreApplication::processEvents();
  window.paints = 0;
  window.update();
  keepAlive.LookForRequests();
  EXPECT_EQ(window.paints, 0) << "painted while only looking";
  window.update();  // more changes meanwhile
  keepAlive.LetTrafficThrough();
  EXPECT_EQ(window.paints, 1) << "the refresh did not paint what was put off";
}

TEST(KeepAliveDue, AtMostOncePerInterval) {
  KeepAlive keepAlive{std::chrono::hours(1)};
  EXPECT_TRUE(keepAlive.Due()) << "the first refresh comes at once";
  EXPECT_FALSE(keepAlive.Due());
  EXPECT_FALSE(keepAlive.Due());
  keepAlive.SetInterval(std::chrono::nanoseconds(0));
  EXPECT_TRUE(keepAlive.Due());
  EXPECT_TRUE(keepAlive.Due());
}

}  // namespace
