// The program itself, started as a user starts it the first time, from the
// build tree and from an install into a folder of its own, with keys typed
// through the X server: the example that ships with it stays as it shipped.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace molvane {
namespace {

// xdotool's answer, empty when it failed or took longer than `ms`.
QString Xdo(const QStringList& args, int ms = 15000) {
  QProcess xdo;
  xdo.start("xdotool", args);
  if (!xdo.waitForFinished(ms)) {
    xdo.kill();
    xdo.waitForFinished();
    return {};
  }
  return xdo.exitCode() == 0 ? QString::fromUtf8(xdo.readAllStandardOutput()).trimmed() : QString();
}

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

// Starts `program` without arguments on a new data folder, presses Ctrl+S,
// types a name into the Save As dialog that opens, presses Enter and then
// Ctrl+Q. The name is saved in the data folder; `example` is unchanged.
void FirstStartThenSave(const QString& program, const QString& example) {
  SCOPED_TRACE(program.toStdString());
  const QByteArray shipped = Bytes(MOLVANE_EXAMPLE);
  ASSERT_EQ(Bytes(example), shipped);
  QTemporaryDir data;
  QProcess molvane;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_DATA_HOME", data.path());
  molvane.setProcessEnvironment(env);
  molvane.start(program, {});
  ASSERT_TRUE(molvane.waitForStarted(5000));
  const QString window = Xdo({"search", "--sync", "--onlyvisible", "--name", "^Molvane -- "}).section('\n', 0, 0);
  ASSERT_FALSE(window.isEmpty()) << "no main window";
  Xdo({"windowactivate", "--sync", window});
  Xdo({"key", "--clearmodifiers", "ctrl+s"});
  const QString dialog = Xdo({"search", "--sync", "--onlyvisible", "--name", "^Save As$"});
  ASSERT_FALSE(dialog.isEmpty()) << "Ctrl+S asked for no name";
  Xdo({"key", "--clearmodifiers", "ctrl+a"});
  Xdo({"type", "first"});
  Xdo({"key", "Return"});
  const QString saved = data.path() + "/molvane/first.molv";
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(saved); }, 10000)) << "nothing saved in the data folder";
  Xdo({"windowactivate", "--sync", window});
  Xdo({"key", "--clearmodifiers", "ctrl+q"});
  if (!molvane.waitForFinished(10000)) molvane.kill();
  EXPECT_TRUE(QFile::exists(data.path() + "/molvane/resume.molv"));
  EXPECT_EQ(Bytes(example), shipped);
}

// The install also brings the desktop's caches of the situation type and
// the desktop entry up to date where the tools for it are installed.
TEST(FirstStart, CtrlSAsksForANameAndLeavesTheShippedExampleWholeInTheBuildTreeAndAnInstall) {
  if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "xdotool is not installed";
  QTemporaryDir prefix;
  QProcess install;
  install.start(MOLVANE_CMAKE, {"--install", MOLVANE_BUILD_DIR, "--prefix", prefix.path()});
  ASSERT_TRUE(install.waitForFinished(120000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
  if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
    EXPECT_TRUE(QFile::exists(prefix.path() + "/share/mime/application/x-molvane-situation.xml"));
  }
  if (!QStandardPaths::findExecutable("update-desktop-database").isEmpty()) {
    EXPECT_TRUE(QFile::exists(prefix.path() + "/share/applications/mimeinfo.cache"));
  }

  FirstStartThenSave(MOLVANE_BUILD_DIR "/bin/molvane", MOLVANE_BUILD_DIR "/bin/inner-planets.molv");
  const QFileInfo installed(QFileInfo(prefix.path() + "/bin/molvane").canonicalFilePath());
  ASSERT_TRUE(installed.exists());
  FirstStartThenSave(prefix.path() + "/bin/molvane", installed.absolutePath() + "/inner-planets.molv");
}

}  // namespace
}  // namespace molvane
