// Window places on a small desktop, openbox on a 1024 x 768 screen.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <algorithm>

#include "../support/pressing.h"
#include "desktop_support.h"
#include "engine/timestep.h"
#include "mainwindow/menus.h"

namespace molvane {
namespace {

TEST(SmallDesktop, AMainWindowRecordedOnALargerScreenComesBackWhole) { ExpectLargerScreenRecordComesBackWhole(); }

// F8 and F9 line the dashboard up where no window covers another or the
// main window's menu bar, whether the windows were open or not.
TEST(SmallDesktop, TheLinedUpDashboardLeavesTheMenuBarFree) {
  WholeProgram p;
  p.form().startUp(MOLVANE_EXAMPLE);
  SettledFrame(p.form());
  const QRect screen = p.form().screen()->availableGeometry();
  for (QAction* align :
       {p.form().menus().alignVertically, p.form().menus().alignHorizontal, p.form().menus().alignVertically}) {
    align->trigger();
    std::vector<QWidget*> windows;
    for (int w = 0; w < DashboardCount; ++w) windows.push_back(p.tools().window(DashboardWindow(w)));
    windows.push_back(&p.form());
    std::vector<QRect> frames = SettledFrames(windows);
    frames.pop_back();
    QMenuBar* bar = p.form().menuBar();
    const QRect menus(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    const std::string what = align->text().toStdString();
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_TRUE(screen.contains(frames[i])) << what << " window " << ::testing::PrintToString(frames[i]);
      EXPECT_FALSE(frames[i].intersects(menus)) << what << " window " << i;
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(frames[i].intersects(frames[j])) << what << " " << i << "/" << j;
    }
    EXPECT_TRUE(screen.contains(p.form().frameGeometry())) << what;
  }
  p.form().close();
}

// Dashboard windows kept in a row in the corner of a 1920 x 1080 screen come
// back whole and none over another; the time step near the clock's limit,
// hundreds of digits, keeps its window on the screen with every digit.
TEST(SmallDesktop, DashboardWindowsFromALargerScreenComeBackApartAndWhole) {
  QFile example(MOLVANE_EXAMPLE);
  ASSERT_TRUE(example.open(QIODevice::ReadOnly));
  ReadResult read = ReadSituation(example.readAll().toStdString());
  ASSERT_EQ(read.status, ReadStatus::Ok);
  read.doc.hasDashboard = true;
  for (int w = 0; w < DashboardCount; ++w) read.doc.dashboard[w] = {true, 1000 * 15, (1250 + 134 * w) * 15.0f};
  WriteResumeFile(WriteSituation(read.doc));
  WholeProgram p;
  p.form().startUp("");
  std::vector<QWidget*> windows;
  for (int w = 0; w < DashboardCount; ++w) windows.push_back(p.tools().window(DashboardWindow(w)));
  ASSERT_TRUE(std::all_of(windows.begin(), windows.end(), [](QWidget* w) { return w; }));
  const QRect screen = p.form().screen()->availableGeometry();
  const auto expectWholeAndApart = [&](const char* when) {
    const std::vector<QRect> frames = SettledFrames(windows);
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_TRUE(screen.contains(frames[i])) << when << " " << ::testing::PrintToString(frames[i]);
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(frames[i].intersects(frames[j])) << when << " " << i << "/" << j;
    }
  };
  expectWholeAndApart("at start");

  p.form().PausePlay();
  p.state().timescale = 1e307;
  ASSERT_TRUE(Press(p.tools().timeRate(), "Command16"));
  const std::string digits = TimeStepDisplay(p.state().timescale).text;
  ASSERT_GT(digits.size(), 300u);
  EXPECT_EQ(p.tools().timeRate()->Label1->text().remove('\n').toStdString(), digits);
  expectWholeAndApart("with the long time step");
  p.form().close();
}

}  // namespace
}  // namespace molvane
