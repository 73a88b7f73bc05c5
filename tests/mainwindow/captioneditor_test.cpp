// The caption editor's OK on the main window: the caption shows on its
// label, in its box and colour; it covers only its text, and an empty one
// nothing.
#include <QTest>

#include "../support/pressing.h"
#include "files/situation.h"
#include "mainwindow/menus.h"
#include "ui/colours.h"
#include "windowset_support.h"

namespace molvane {
namespace {

class CaptionEditorTest : public WindowSetFixture {
 protected:
  frmAddCaption* open() {
    form->instruments().show(InstrumentWindow::AddCaption, false);
    return control->captionEditor();
  }
};

// OK shows the caption on its label, in its box and colour.
TEST_F(CaptionEditorTest, OkShowsTheCaptionOnItsLabel) {
  frmAddCaption* e = open();
  QFont serif("Serif");
  serif.setPointSizeF(12);
  dialogs.answerFont(serif);
  dialogs.answerColour(ColourFromValue(0x00FF00));
  e->Option1[2]->click();
  e->Command1_Click();
  e->Text1->setPlainText("Inner\nplanets");
  e->setSizeTwips(3500, 2900);
  state->captions[2].left = 30;
  state->captions[2].top = 40;
  e->btnOK_Click();
  QLabel* l = form->captionLabel(2);
  EXPECT_EQ(l->geometry(), QRect(30, 40, 200, 40));
  EXPECT_TRUE(l->isVisibleTo(form.get()));
  EXPECT_EQ(l->palette().color(QPalette::WindowText), ColourFromValue(0x00FF00));
}

// A caption covers the view only where its text stands, under the tilt bars;
// an empty one (New empties them) draws nothing and is not saved.
TEST_F(CaptionEditorTest, ACaptionCoversOnlyItsTextAndAnEmptyOneNothing) {
  ViewWidget* view = form->viewWidget();
  form->view().writableCanvas().fill(Qt::darkGray);  // trails all over the view
  view->repaint();
  const QImage before = view->grab().toImage();
  const auto changed = [&] {
    view->repaint();
    const QImage now = view->grab().toImage();
    QRect r;
    for (int y = 0; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x)
        if (now.pixel(x, y) != before.pixel(x, y)) r |= QRect(x, y, 1, 1);
    return r;
  };
  ASSERT_TRUE(ChooseMenuItem(form->menuBar(), {"ViewMnu", "mnuAddCaption"}));
  frmAddCaption* e = control->captionEditor();
  ASSERT_TRUE(e);
  TypeText(e->Text1, "Moon");
  ASSERT_TRUE(Press(e, "btnOK"));
  const QRect text = form->captionLabel(1)->fontMetrics().boundingRect("Moon");
  QRect drawn = changed();
  EXPECT_FALSE(drawn.isEmpty());
  EXPECT_LE(drawn.width(), text.width() + 4);
  EXPECT_LE(drawn.height(), text.height() + 4);
  // Dragged onto the bottom tilt bar, it stays under the bar.
  CaptionSlot& c = state->captions[1];
  c.top = static_cast<float>(form->hscroll1()->y() - 2);
  c.left = 40;
  form->captionsChanged(1);
  drawn = changed();
  EXPECT_LE(drawn.bottom(), form->hscroll1()->y() - 1);

  form->fileCommands().mnuNew_Click();
  form->view().writableCanvas().fill(Qt::darkGray);
  EXPECT_TRUE(changed().isEmpty());
  const std::string path = dataPath() + "/empty caption.molv";
  ASSERT_TRUE(form->saveSituation(path));
  QFile saved(QFile::decodeName(path.c_str()));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ReadSituation(saved.readAll().toStdString()).doc.captions[0] == CaptionRecord());
}

}  // namespace
}  // namespace molvane
