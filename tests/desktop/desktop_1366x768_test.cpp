// Window places on a real desktop, openbox on a 1366 x 768 screen: starts
// from the resume file leave the windows where they were, maximized too, and
// a main window recorded on a larger screen comes back whole.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "../support/pressing.h"
#include "control/captioneditor.h"
#include "desktop_support.h"
#include "editors/objedit.h"
#include "mainwindow/aboutbox.h"
#include "mainwindow/menus.h"
#include "mainwindow/preferences.h"
#include "mainwindow/settime.h"

namespace molvane {
namespace {

TEST(Desktop, StartsFromTheResumeFileKeepTheWindowsWhereTheyWere) {
  QRect main, scale, date;
  {
    WholeProgram p;
    p.form().startUp(MOLVANE_EXAMPLE);
    SettledFrame(p.form());
    p.form().move(150, 120);
    p.form().resize(900, 560);
    p.tools().open(DashScreenScale);
    p.tools().open(DashDateAndTime);
    frmScreenScale* s = p.tools().screenScale();
    frmDateAndTime* d = p.tools().dateAndTime();
    // Opened at its default place, as the other dashboard windows are.
    EXPECT_EQ(SettledFrames({s, d})[1].topLeft(), QPoint(402, 46));
    s->move(345, 400);  // as a user drags them
    d->move(402, 46);
    main = SettledFrame(p.form());
    scale = SettledFrame(*s);
    date = SettledFrame(*d);
    ASSERT_EQ(main.topLeft(), QPoint(150, 120));
    ASSERT_EQ(scale.topLeft(), QPoint(345, 400));
    ASSERT_EQ(date.topLeft(), QPoint(402, 46));
    p.form().close();
  }
  for (int start = 1; start <= 12; ++start) {
    WholeProgram p;
    p.form().startUp("");
    ASSERT_TRUE(p.tools().screenScale() && p.tools().dateAndTime());
    const std::vector<QRect> frames = SettledFrames({p.tools().screenScale(), p.tools().dateAndTime()});
    EXPECT_EQ(frames[0], scale) << "start " << start;
    EXPECT_EQ(frames[1], date) << "start " << start;
    if (start <= 10) {
      EXPECT_EQ(SettledFrame(p.form()), main) << "start " << start;
    } else if (start == 11) {
      // Maximized at exit: maximized at the next start, and back to the
      // same frame when no longer maximized.
      SettledFrame(p.form());
      p.form().setWindowState(Qt::WindowMaximized);
      ASSERT_TRUE(QTest::qWaitFor([&] { return p.form().isMaximized(); }, 5000));
    } else {
      ASSERT_TRUE(QTest::qWaitFor([&] { return p.form().isMaximized(); }, 5000));
      p.form().setWindowState(Qt::WindowNoState);
      EXPECT_EQ(SettledFrame(p.form()), main);
    }
    p.form().close();
  }
}

// Esc as the user presses it on the main window; true once the window
// shows in the look asked for (frameless in the full-screen look).
bool PressEsc(Form1& f) {
  const bool look = f.windowStyle().titlebar();
  QTest::keyClick(&f, Qt::Key_Escape);
  return QTest::qWaitFor(
      [&] {
        const QWindow* w = f.windowHandle();
        return w && w->isExposed() && f.windowStyle().titlebar() != look && (f.frameGeometry() == f.geometry()) == look;
      },
      5000);
}

// The full-screen look across restarts: Esc, quit, start, Esc, three times.
// A start in the look shows the window, and leaving the look puts the frame
// back where it was, whole, also after the frameless window was moved to
// the top edge; a maximized window comes back maximized.
TEST(Desktop, TheFullScreenLookKeepsTheFrameAcrossRestarts) {
  QRect frame;
  for (int start = 0; start <= 4; ++start) {
    WholeProgram p;
    p.form().startUp(start == 0 ? MOLVANE_EXAMPLE : "");
    if (start == 0) {
      SettledFrame(p.form());
      p.form().move(150, 120);
      frame = SettledFrame(p.form());
    } else {
      ASSERT_TRUE(QTest::qWaitFor([&] { return p.form().windowHandle()->isExposed(); }, 5000)) << "start " << start;
      ASSERT_FALSE(p.form().windowStyle().titlebar());
      ASSERT_TRUE(PressEsc(p.form())) << "start " << start;
      if (start == 4) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.form().isMaximized(); }, 5000));
        p.form().setWindowState(Qt::WindowNoState);
      }
      EXPECT_EQ(SettledFrame(p.form()), frame) << "start " << start;
    }
    if (start == 2) {  // moved to the top edge in the look
      ASSERT_TRUE(PressEsc(p.form()));
      p.form().move(p.form().x(), 0);
      ASSERT_TRUE(QTest::qWaitFor([&] { return p.form().y() == 0; }, 5000));
      ASSERT_TRUE(PressEsc(p.form()));
      EXPECT_EQ(SettledFrame(p.form()), frame);
    }
    if (start == 3) {
      p.form().setWindowState(Qt::WindowMaximized);
      ASSERT_TRUE(QTest::qWaitFor([&] { return p.form().isMaximized(); }, 5000));
    }
    if (start < 4) {
      ASSERT_TRUE(PressEsc(p.form())) << "start " << start;
    }
    p.form().close();
  }
}

// The windows from bottom to top as the window manager stacks them.
std::vector<WId> Stacking() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const char name[] = "_NET_CLIENT_LIST_STACKING";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1024), nullptr);
  const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
  std::vector<WId> list(ids, ids + xcb_get_property_value_length(r) / 4);
  free(r);
  free(atom);
  xcb_disconnect(c);
  return list;
}

// Raised, the main window stays below its tool windows and dialogs, About
// too, also after the full-screen look has re-made its native window.
TEST(Desktop, ToolWindowsAndDialogsStayAboveTheMainWindow) {
  WholeProgram p;
  p.form().startUp(MOLVANE_EXAMPLE);
  SettledFrame(p.form());
  p.tools().open(DashTimeRate);
  p.form().menus().preferences->trigger();
  auto* prefs = p.form().findChild<frmPreferences*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(prefs);
  p.form().menus().about->trigger();
  auto* about = p.form().findChild<frmAbout*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_TRUE(about);
  for (bool fullScreen : {false, true}) {
    if (fullScreen) {
      p.form().FullScreenOnOff();
      QTest::qWait(500);  // as a user looks before leaving it
      p.form().FullScreenOnOff();
    }
    SettledFrame(p.form());
    p.form().raise();
    p.form().activateWindow();
    const auto above = [&](QWidget* w) {
      const std::vector<WId> order = Stacking();
      const auto at = [&](WId id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
      return at(w->winId()) > at(p.form().winId());
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return above(p.tools().timeRate()); }, 4000)) << fullScreen;
    QTest::qWait(300);  // the window manager's restacking done
    EXPECT_TRUE(above(p.tools().timeRate())) << fullScreen;
    EXPECT_TRUE(above(prefs)) << fullScreen;
    EXPECT_TRUE(above(about)) << fullScreen;
  }
  p.form().close();
}

TEST(Desktop, AMainWindowRecordedOnALargerScreenComesBackWhole) { ExpectLargerScreenRecordComesBackWhole(); }

// The shown window of that class.
template <typename W>
W* Shown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<W*>(w); c && c->isVisible()) return c;
  return nullptr;
}

// A value refused by a dialog, an editor or a control window: the message
// stands over that window, and once it is answered with Return the
// keyboard is the window's, on the refused field, so that a "-" typed then
// is no command of the main window's (paused, it would halve the step).
TEST(Desktop, AfterARefusalTheKeyboardIsTheDialogsOnTheRefusedField) {
  WholeProgram p;
  QtDialogs asked;
  p.form().setDialogs(asked);
  p.form().startUp(MOLVANE_EXAMPLE);
  SettledFrame(p.form());
  p.form().PausePlay();
  const double step = p.state().timescale;
  const MainMenus& m = p.form().menus();
  const struct {
    QAction* open;
    QWidget* (*field)();
    QString typed;
    const char* ok;
  } cases[] = {
      {m.setTime, []() -> QWidget* { return Shown<frmSetTime>()->TextYear; }, "1e400", "Command2"},
      {m.preferences, []() -> QWidget* { return Shown<frmPreferences>()->Combo1; }, "-5", "Command1"},
      {m.autoSave, []() -> QWidget* { return Shown<frmAutoSave>()->Text1; }, "-1", "Command1"},
      {m.editObject, []() -> QWidget* { return Shown<ObjEdit>()->Text1; }, "1e400", "OK"},
      {m.addCaption, []() -> QWidget* { return Shown<frmAddCaption>()->Text1; }, QString::fromUtf8("月"), "btnOK"},
  };
  for (const auto& c : cases) {
    c.open->trigger();
    QWidget* field = c.field();
    QWidget* window = field->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 5000)) << c.ok;
    TypeOver(field, c.typed);
    QWidget* over = nullptr;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isActiveWindow()) return;
      answer.stop();
      over = box->parentWidget();
      QTest::keyClick(box, Qt::Key_Return);
    });
    answer.start(20);
    ASSERT_TRUE(Press(window, c.ok));
    EXPECT_EQ(over, window) << c.ok;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::activeWindow() == window && QApplication::focusWidget() == field; }, 5000))
        << c.ok;
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (keys) QTest::keyClick(keys, Qt::Key_Minus);
    EXPECT_EQ(p.state().timescale, step) << c.ok;
    window->close();
  }
  p.form().close();
}

}  // namespace
}  // namespace molvane
