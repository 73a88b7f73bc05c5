// The Help page, read as a learner follows it, against the real program:
// every menu path it names is found in the real menu bar, each item on the
// way shown and enabled; every item of a label's menu it names is in that
// menu; every window title it names is the title of a window that one of
// its paths opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "../support/pressing.h"
#include "mainwindow/form1.h"
#include "mainwindow/menus.h"
#include "tools/allwindows.h"

namespace molvane {
namespace {

struct Named {
  QString kind;  // "menu", "popup" or "window"
  QStringList path;
};

// The spans of the page that name a menu path ("View › Add Thrust Box"),
// an item of a label's menu or a window title.
std::vector<Named> NamesOnThePage() {
  QFile page(MOLVANE_TUTORIALS);
  EXPECT_TRUE(page.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(page.readAll());
  std::vector<Named> names;
  const QRegularExpression span(R"re(<span class="(menu|popup|window)">(.*?)</span>)re",
                                QRegularExpression::DotMatchesEverythingOption);
  for (auto it = span.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QString text = m.captured(2);
    text.replace("&rsaquo;", QChar(0x203A)).replace("&gt;", ">").replace("&amp;", "&");
    QStringList path;
    for (const QString& part : text.split(QChar(0x203A))) path << part.simplified();
    names.push_back({m.captured(1), path});
  }
  return names;
}

// A menu item's caption as the user reads it.
QString Caption(const QAction* a) {
  QString t = a->text();
  t.replace("&&", "\x01").remove('&').replace("\x01", "&");
  return t;
}

QAction* ItemCaptioned(QWidget* menu, const QString& caption) {
  for (QAction* a : menu->actions())
    if (Caption(a) == caption) return a;
  return nullptr;
}

QSet<QWidget*> ShownWindows() {
  QSet<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !qobject_cast<QMenu*>(w)) shown.insert(w);
  return shown;
}

TEST(TutorialsPage, NamesOnlyMenuItemsAndWindowsThatAreThere) {
  WholeProgram program;
  program.start(MOLVANE_EXAMPLE);
  QMenuBar* bar = program.form().menuBar();
  const std::vector<Named> names = NamesOnThePage();
  ASSERT_GE(names.size(), 40u);
  // What acts on files is only looked for: the page's own situation is
  // not written over, nor the program ended.
  const QSet<QString> lookOnly{"New", "Open", "Save", "Save As...", "Exit"};
  QSet<QString> opened;
  for (const Named& n : names) {
    const std::string where = n.path.join(" > ").toStdString();
    if (n.kind == "popup") {
      const QAction* a = ItemCaptioned(program.form().menus().popup, n.path.join(""));
      EXPECT_TRUE(a && a->isVisible() && a->isEnabled()) << where;
      continue;
    }
    if (n.kind != "menu") continue;
    QWidget* from = bar;
    std::vector<const char*> clicks;
    std::vector<QByteArray> objectNames;
    bool found = true;
    for (const QString& caption : n.path) {
      QAction* a = from ? ItemCaptioned(from, caption) : nullptr;
      found = a && a->isVisible() && a->isEnabled();
      EXPECT_TRUE(found) << where << ": \"" << caption.toStdString() << "\" is not there to click";
      if (!found) break;
      objectNames.push_back(a->objectName().toUtf8());
      from = a->menu();
    }
    if (!found || from || lookOnly.contains(n.path.back())) continue;
    // A command: chosen with clicks through the menus as a user does; the
    // windows it opens are the ones the page may name.
    for (const QByteArray& name : objectNames) clicks.push_back(name.constData());
    const QSet<QWidget*> before = ShownWindows();
    EXPECT_TRUE(ChooseMenuItem(bar, clicks)) << where;
    QTest::qWait(50);
    for (QWidget* w : ShownWindows() - before) opened.insert(w->windowTitle());
  }
  for (const Named& n : names) {
    if (n.kind != "window") continue;
    EXPECT_TRUE(opened.contains(n.path.join(""))) << n.path.join("").toStdString();
  }
}

}  // namespace
}  // namespace molvane
