// Start-up, exit and the calls into the situation files and the autopilot.
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <algorithm>
#include <exception>

#include "autopilot/autopilot.h"
#include "engine/nativeloop.h"
#include "files/fileio.h"
#include "files/settings.h"
#include "files/situationfile.h"
#include "files/textitems.h"
#include "mainwindow/form1.h"
#include "ui/text.h"

namespace molvane {

namespace {

// One start-up step: a failure inside it is swallowed so that the steps
// after it still run (a half-done start-up would otherwise leave an empty
// situation for the exit to write over the resume file).
template <typename F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

std::string Form1::CommandLineBytes(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

void Form1::startUp(const std::string& commandLine) {
  Step([&] { BindNativeForceLoop(s_, PathBytes(programFolder())); });
  s_.AstronomicalUnit = AstronomicalUnitMetres;
  Step([&] {
    s_.dataFolder = PathBytes(dataFolder());
    ReadSettingsFile(s_);
  });
  fileCommands_.refreshRecentMenu();

  s_.RotatingFrame.period = 2000000.0;
  s_.RotatingFrame.clockwise = true;
  s_.MinimumObjectSize = 2;
  s_.ExaggeratedObjectSize = 10;
  s_.menus = true;
  s_.llabels = false;
  s_.pplot = true;
  s_.trails = true;
  s_.anchor = true;
  s_.PausedFlag = false;
  HScroll1_Change();
  HScroll1_Change();

  Step([&] {
    const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
    if (scr) {
      const QSize size = scr->size();
      view_.setScreenSize(size.width(), static_cast<int16_t>(std::clamp(size.height(), 0, 32767)));
      s_.ScreenCentreY = view_.screenHeightPixels() / 2.0;
      s_.ScreenCentreX = view_.screenWidthPixels() / 2.0;
    }
  });
  s_.ScalePixel = 6.25e-7 / 256.0;
  s_.timescale = 1.0;
  visibleWidthKm_ = view_.screenWidthPixels() / s_.ScalePixel / 1000;

  s_.PausedFlag = false;
  Step([&] {
    tools_->closeStartupWindows();
    instruments_->closeStartupWindows();
  });
  Step([&] { plot(); });

  std::string text = commandLine;
  std::erase(text, '"');
  // A relative path is made absolute once, here; the caption shows that.
  std::string file = text.empty() ? ResumeFilePath(s_) : MakeAbsolutePath(text, CurrentDirectory()).value_or(text);

  show();
  // Without its data folder the program keeps nothing between runs: that
  // is said here, once, and the exit does not say it again.
  int folderError = 0;
  if (!EnsureFolder(s_.dataFolder, &folderError)) {
    dataFolderUnusable_ = true;
    message("Molvane could not create its data folder " + s_.dataFolder + ": " + SystemErrorText(folderError) +
            ".\nThe running situation will not be kept at exit, nor the list of recent files.");
  }
  bool opened = false;
  const bool resumeExists = FileExists(ResumeFilePath(s_));
  if (text.empty() && !resumeExists) {
    // A first start is no error: it shows the example that ships with the
    // program, when there is one, and writes the resume file at exit.
    const std::string example = shippedExamplePath();
    if (FileExists(example)) {
      file = example;
      Step([&] { opened = openSituation(example); });
    }
  } else {
    Step([&] { opened = openSituation(file); });
  }
  // A resume file that exists but could not be read is not written over
  // by an empty situation (see writeResumeFile).
  damagedResume_ = !opened && text.empty() && resumeExists;

  setCaptionText("Molvane -- " + PathText(file));
  syncMenus();
  if (!s_.PausedFlag) startTimer1();
  startupDone_ = true;
}

void Form1::closeEvent(QCloseEvent* e) {
  if (!exited_) {
    exited_ = true;
    exiting_ = true;
    stopTimer1();
    Step([&] { writeResumeFile(); });
    Step([&] { tools_->hideAll(); });
  }
  e->accept();
}

// A damaged resume file stays as it is while the user has nothing of his
// own (no body, no file, not New); otherwise it is moved aside under a name
// of its own before the new one is written.
void Form1::writeResumeFile() {
  if (!startupDone_) return;
  const std::string path = PathBytes(resumePath());
  if (damagedResume_) {
    if (s_.objects == 0 && s_.isitname.empty()) return;
    if (QFileInfo::exists(resumePath()) && SetAsideDamagedFile(path).empty()) return;
    damagedResume_ = false;
  }
  if (!EnsureFolder(s_.dataFolder) && dataFolderUnusable_) return;  // said at start-up
  saveSituation(path);
}

void Form1::endSession() {
  if (exited_) return;
  unattendedEnd_ = true;
  close();
}

std::string Form1::shippedExamplePath() const { return PathBytes(programFolder()) + "/" + ExampleFileName; }

bool Form1::openSituation(const std::string& path) {
  const bool ok = OpenSituationFile(s_, *this, *this, path);
  if (ok && SameFile(s_.isitname, shippedExamplePath())) {
    s_.isitname = "New";
    s_.CurrentFolder = s_.dataFolder + "/";
  }
  instruments_->autopilotListReplaced();
  view_.rebuildLabels();
  view_.clearView();
  view_.resetPlotState();
  refreshView();
  return ok;
}

bool Form1::saveSituation(const std::string& path) {
  captureWindowRecord();
  return WriteSituationFile(s_, *this, path, SaveKind::Situation);
}

bool Form1::saveCopy(const std::string& path) {
  captureWindowRecord();
  return WriteSituationFile(s_, *this, path, SaveKind::Copy);
}

// An Open command's situation arrives through openSituation, which has
// rebuilt the labels and reset the view already.
void Form1::runAutopilotCommand() { RunAutopilotCommand(s_, *this, *this); }

void Form1::writeAutoSave() {
  captureWindowRecord();
  WriteAutoSave(s_, *this);
}

}  // namespace molvane
