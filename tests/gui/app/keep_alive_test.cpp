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

// A window that logs the events a user makes and close requests. It accepts a close, as
// an ordinary window does, so a close that reaches it unheld closes it.
class LoggingWindow : public QWidget {
 public:
  std::vector<QEvent::Type> m_log;  // in arrival order
  int m_paints = 0;                 // paint events so far

 protected:
  void paintEvent(QPaintEvent*) override { ++m_paints; }
  void keyPressEvent(QKeyEvent*) override { m_log.push_back(QEvent::KeyPress); }
  void closeEvent(QCloseEvent* event) override {
    m_log.push_back(QEvent::Close);
    event->accept();
  }
};

class KeepAliveTest : public ::testing::Test {
 protected:
  void SetUp() override { m_window.show(); QCoreApplication::processEvents(); m_window.m_log.clear(); }
  LoggingWindow m_window;
  KeepAlive m_keepAlive{std::chrono::nanoseconds(0)};
};

// How a close request reaches the window during a refresh.
struct CloseRow {
  const char* name;                 // what the row shows
  void (*request)(QWidget& window); // makes the request, queued behind a key press
};

const CloseRow kCloseRows[] = {
    // the window system's way: close() asks the window and closes it if it accepts
    {"the window's close()",
     [](QWidget& w) { QMetaObject::invokeMethod(&w, [&w] { w.close(); }, Qt::QueuedConnection); }},
    {"a posted close event", [](QWidget& w) { QCoreApplication::postEvent(&w, new QCloseEvent); }},
};

TEST_F(KeepAliveTest, HoldsInputAndClosesButLetsOtherEventsThrough) {
  for (const CloseRow& row : kCloseRows) {
    SCOPED_TRACE(row.name);
    m_window.show();
    QCoreApplication::processEvents();
    m_window.m_log.clear();
    bool called = false;
    QCoreApplication::postEvent(&m_window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    row.request(m_window);
    QMetaObject::invokeMethod(qApp, [&] { called = true; }, Qt::QueuedConnection);
    m_keepAlive.LetTrafficThrough();
    EXPECT_TRUE(called) << "posted calls pass";
    EXPECT_TRUE(m_window.m_log.empty()) << "input and the close were handled during the refresh";
    EXPECT_EQ(m_keepAlive.HeldCount(), 2u);
    EXPECT_TRUE(m_window.isVisible()) << "a held close must not close the window";
    // the owner's next pump gets them, in their order
    m_keepAlive.ReleaseHeld();
    EXPECT_EQ(m_keepAlive.HeldCount(), 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_window.m_log, (std::vector<QEvent::Type>{QEvent::KeyPress, QEvent::Close}));
  }
}

TEST_F(KeepAliveTest, OutsideARefreshNothingIsHeld) {
  QCoreApplication::postEvent(&m_window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  QCoreApplication::processEvents();
  EXPECT_EQ(m_window.m_log, std::vector<QEvent::Type>{QEvent::KeyPress});
  EXPECT_EQ(m_keepAlive.HeldCount(), 0u);
}

TEST_F(KeepAliveTest, HeldEventsOfAWindowThatIsGoneAreDropped) {
  auto* gone = new LoggingWindow;
  gone->show();
  QCoreApplication::postEvent(gone, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  m_keepAlive.LetTrafficThrough();
  ASSERT_EQ(m_keepAlive.HeldCount(), 1u);
  delete gone;
  m_keepAlive.ReleaseHeld();
  QCoreApplication::processEvents();  // nothing to deliver, nothing to crash on
  EXPECT_EQ(m_keepAlive.HeldCount(), 0u);
}

TEST_F(KeepAliveTest, RecognizedRequestsAreTakenOutInOrderEachKindOnce) {
  m_keepAlive.SetRecognizer([](QObject*, QEvent* event) {
    auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    return key && key->key() == Qt::Key_Escape ? 7 : key && key->key() == Qt::Key_F2 ? 9 : 0;
  });
  for (int key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_B, Qt::Key_F2, Qt::Key_Escape})
    QCoreApplication::postEvent(&m_window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  m_keepAlive.LookForRequests();
  EXPECT_EQ(m_keepAlive.TakeRequest(), 7) << "the first request comes first";
  EXPECT_EQ(m_keepAlive.TakeRequest(), 9) << "a second kind of request in the batch was lost";
  EXPECT_EQ(m_keepAlive.TakeRequest(), 0) << "the same request made twice waits once";
  EXPECT_EQ(m_keepAlive.HeldCount(), 2u) << "the other keys are held";
  m_keepAlive.ReleaseHeld();
  QCoreApplication::processEvents();
  EXPECT_EQ(m_window.m_log, (std::vector<QEvent::Type>{QEvent::KeyPress, QEvent::KeyPress}));
}

TEST_F(KeepAliveTest, LookingForRequestsPutsRepaintsOffUntilTheNextRefresh) {
  QCoreApplication::processEvents();
  m_window.m_paints = 0;
  m_window.update();
  m_keepAlive.LookForRequests();
  EXPECT_EQ(m_window.m_paints, 0) << "painted while only looking";
  m_window.update();  // more changes meanwhile
  m_keepAlive.LetTrafficThrough();
  EXPECT_EQ(m_window.m_paints, 1) << "the refresh did not paint what was put off";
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
