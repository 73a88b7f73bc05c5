// The Create Objects dialog: names, the spread draw, placement on orbits
// and the limit of the body table.
#include "editors/createobjects.h"

#include <QPointer>
#include <QTest>
#include <cmath>

#include "../support/pressing.h"
#include "bodyeditors_support.h"
#include "engine/numtext.h"
#include "engine/orbits.h"

namespace molvane {
namespace {

class CreateObjectsTest : public BodyEditorsFixture {
 protected:
  // Each call goes through the editor router's show, so after a cancel or a create it hands back a
  // fresh dialog rather than the one that closed.
  frmCreateMultipleObjects& open() {
    editors->show(InstrumentWindow::CreateObjects, true);
    return *editors->createObjects();
  }
};

// A clash is found case by case: "Object" meets "object" here and gains the number suffix, while
// "Comet" meets nothing and is returned as typed.
TEST(CreateObjectsNames, NumberSuffixIgnoresCaseAndExactMatchesAppendB) {
  State s;
  s.objname[1] = "Sun";
  s.objname[2] = "object";
  EXPECT_EQ(NewBodyName(s, "Object", 3), "Object 3");
  EXPECT_EQ(NewBodyName(s, "Comet", 3), "Comet");
  s.objname[3] = "Object 5";
  s.objname[4] = "Object 5b";
  // Traced: "Object" meets "object" and becomes "Object 5", then meets "Object 5" and gains "b",
  // then meets "Object 5b" and gains a second "b".
  EXPECT_EQ(NewBodyName(s, "Object", 5), "Object 5bb");
  // A match below the point where the name grew is not met again.
  s.objname[2] = "Xb";
  s.objname[3] = "X";
  EXPECT_EQ(NewBodyName(s, "X", 5), "X 5");
}

// The results fit mean × (1 + percent / 100 × (1 − 2 × draw)). A draw of 0 gives the top of the
// spread and a draw near 1 the bottom, so (10, 100, 0) gives 20 and (10, 100, ~1) gives about 0.
TEST(CreateObjectsDraw, TheSpreadIsAPercentageOfTheMean) {
  EXPECT_DOUBLE_EQ(SpreadDraw(10, 0, 0.3), 10);
  EXPECT_DOUBLE_EQ(SpreadDraw(10, 100, 0), 20);
  EXPECT_NEAR(SpreadDraw(10, 100, 0.999999f), 0, 1e-4);
  // 10 + 10 × 0.5 × (1 − 2 × 0.25) = 12.5.
  EXPECT_DOUBLE_EQ(SpreadDraw(10, 50, 0.25), 12.5);
  EXPECT_DOUBLE_EQ(SpreadDraw(0, 50, 0.25), 0);
}

TEST_F(CreateObjectsTest, LoadsWithTheFocusBodyAndTheDesignValues) {
  addBodies(2);
  state->focusobj = 2;
  frmCreateMultipleObjects& d = open();
  EXPECT_TRUE(state->createmultipleobjectsloaded);
  EXPECT_EQ(d.Combo1->currentText(), "Body2");
  EXPECT_EQ(d.Combo1->count(), 2);
  EXPECT_EQ(d.Text3->text(), "1");
  EXPECT_EQ(d.Text18->text(), "Object");
  EXPECT_TRUE(d.smaUnits[2]->isChecked());
  d.btnCancel_Click();
  EXPECT_FALSE(state->createmultipleobjectsloaded);
  EXPECT_EQ(state->objects, 2);
  settle();
  // With no focus body, the reference picker falls back to "Floating".
  state->focusobj = 0;
  EXPECT_EQ(open().Combo1->currentText(), "Floating");
}

TEST_F(CreateObjectsTest, CreatesTheWholeCountOnCircularOrbitsInPerStepUnits) {
  addBodies(1);
  state->timescale = 10;
  editors->randomSource = [] { return 0.25f; };
  frmCreateMultipleObjects& d = open();
  d.Combo1->setEditText("Body1");
  // A count of 2.7 makes two bodies (three in all): the fraction is dropped, not rounded up.
  d.Text3->setText("2.7");
  d.Text4->setText("2");  // Earth masses, spread 50 %: 2 + 2 * 0.5 * 0.5
  d.Text5->setText("50");
  d.smaUnits[1]->setChecked(true);
  d.Text6->setText("40000");  // km, circular
  d.Text17->setText("10");    // km
  d.Text10->setText("90");
  d.Text11->setText("0");
  d.Text14->setText("0");
  d.Text12->setText("0");
  ASSERT_TRUE(d.Command1_Click());
  settle();
  EXPECT_EQ(state->objects, 3);
  EXPECT_EQ(editors->createObjects(), nullptr);
  EXPECT_FALSE(state->createmultipleobjectsloaded);
  EXPECT_EQ(state->objname[2], "Object");
  EXPECT_EQ(state->objname[3], "Object 3");
  for (int n : {2, 3}) {
    EXPECT_EQ(state->objref[n], "Body1");
    EXPECT_EQ(state->objrefindex[n], 1);
    // The 2.5 Earth masses are kept times 100, which is the time step of 10 squared.
    EXPECT_DOUBLE_EQ(state->objmass[n], 2.5 * 100);
    EXPECT_DOUBLE_EQ(state->objsize[n], 10000);
    EXPECT_DOUBLE_EQ(state->objasc[n], GetPi() / 2);  // radians for the placement
    const double dx = state->objx[n] - state->objx[1], dy = state->objy[n] - state->objy[1],
                 dz = state->objz[n] - state->objz[1];
    // 40000 km typed with kilometre units sits 4e7 m from the reference on a circular orbit.
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 4e7, 1);
    EXPECT_FALSE(state->objthruston[n]);
  }
  // Creating the group leaves no new-body mass behind.
  EXPECT_EQ(state->NewBodyMass, 0);
}

TEST_F(CreateObjectsTest, RefusesAGroupThatWouldPassTheLastBody) {
  addBodies(1);
  state->objects = MaxBodies - 1;
  frmCreateMultipleObjects& d = open();
  // A semi-major axis of 0 is refused, so a nonzero one is typed to make only the count matter.
  d.Text6->setText("1");
  d.Text3->setText("2");
  EXPECT_FALSE(d.Command1_Click());
  EXPECT_EQ(state->objects, MaxBodies - 1);
  EXPECT_TRUE(editors->isShown(InstrumentWindow::CreateObjects));
  ASSERT_FALSE(dialogs.messages().empty());
  // A count too large for a double is refused like one past the table.
  d.Text3->setText("1e999");
  EXPECT_FALSE(d.Command1_Click());
  d.Text3->setText("1");
  EXPECT_TRUE(d.Command1_Click());
  EXPECT_EQ(state->objects, MaxBodies);
}

// Over two bodies of one name and a nameless one, two bodies asked for with
// one or two boxes as typed in each row: none is added, the dialog stays
// open and says which field. The negative spread rows draw a value below 0
// for the second body only, so the first one goes again too.
TEST_F(CreateObjectsTest, BodiesThatCannotBePlacedAreNotAdded) {
  addBodies(3);
  state->objname[2] = "Body1";
  state->objname[3] = "";
  int draws = 0;
  // A draw of 0.5 leaves a value at its mean, since 1 − 2 × 0.5 = 0. A draw of 0.9 turns a 150 %
  // spread into 1 − 1.5 × 0.8 = −0.2 of the mean.
  editors->randomSource = [&draws] { return draws++ < 8 ? 0.5f : 0.9f; };
  using Box = QLineEdit* frmCreateMultipleObjects::*;
  using D = frmCreateMultipleObjects;
  const std::string digits(400, '9');  // more than the doubles reach
  const struct {
    Box box;
    const char *typed, *field;
    bool barycenter = false;
    // Unless a row names another box, the count is two bodies.
    Box box2 = &D::Text3;
    const char* typed2 = "2";
  } rows[] = {{&D::Text6, "0", "Semi-major axis"},
              {&D::Text6, "-10000", "Semi-major axis"},
              {&D::Text6, "1e400", "Semi-major axis", true},
              {&D::Text4, "-1", "Mass"},
              {&D::Text5, "150", "Mass", true},
              {&D::Text4, "1e400", "Mass"},
              {&D::Text4, digits.c_str(), "Mass"},
              {&D::Text1, "1e400", "Eccentricity"},
              {&D::Text8, "-1e400", "Inclination"},
              {&D::Text11, "1e400", "Longitude of the ascending node +/- %"},
              {&D::Text7, "1e400", "Semi-major axis +/- %"},
              {&D::Text17, "1e400", "Size"},
              {&D::Text17, "-5", "Size"},
              {&D::Text17, "10", "Size", false, &D::Text16, "150"},
              {&D::Text17, "1e306", "Size"},
              {&D::Text1, "1e300", "Eccentricity +/- %", false, &D::Text2, "1e300"},
              {&D::Text18, "", "Name"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.field) + " " + std::string(row.typed).substr(0, 10));
    // Each row starts the draw sequence again, so every dialog sees the same values.
    draws = 0;
    frmCreateMultipleObjects& d = open();
    if (row.barycenter)
      QTest::mouseClick(d.OptionBarycenter, Qt::LeftButton, {}, QPoint(6, d.OptionBarycenter->height() / 2));
    // The defaults are typed first and the row's boxes last, so a row's own text replaces a
    // default in the same box.
    for (auto [box, text] :
         {std::pair{d.Text3, "2"}, {d.Text4, "1"}, {d.Text6, "1"}, {d.*row.box2, row.typed2}, {d.*row.box, row.typed}})
      TypeOver(box, text);
    const size_t messages = dialogs.messages().size();
    ASSERT_TRUE(Press(&d, "Command1"));
    EXPECT_EQ(state->objects, 3);
    // Neither slot the two bodies would have taken has a name.
    EXPECT_EQ(state->objname[4] + state->objname[5], "");
    EXPECT_EQ(state->SystemElementsCount, 0);  // the group gathered for a placement, given back
    ExpectRefusal(dialogs.messages(), messages, row.field);
    EXPECT_TRUE(d.isVisible());
    d.btnCancel_Click();
    settle();
  }
}

// An empty count reads as zero.
TEST_F(CreateObjectsTest, ACountOfZeroCreatesNothingButCloses) {
  addBodies(1);
  frmCreateMultipleObjects& d = open();
  d.Text3->setText("");
  EXPECT_TRUE(d.Command1_Click());
  EXPECT_EQ(state->objects, 1);
  EXPECT_FALSE(editors->isShown(InstrumentWindow::CreateObjects));
}

// Each button pressed on a fresh dialog: what each alone changes.
TEST_F(CreateObjectsTest, EachButtonDoesItsOwnPart) {
  QPointer<frmCreateMultipleObjects> d;  // closed, it is deleted later
  const auto look = [&]() -> Look {
    return Look(
        {"open=" + Flag(d->isVisible()), "bodies=" + GeneralText(state->objects), "swatch=" + GeneralText(d->swatch)});
  };
  // The fake colour dialog answers pure red, which the swatch holds as 255.
  const auto rows = PressRows({"Command1 open=0 bodies=2", "Command2 swatch=255", "btnCancel open=0"});
  ExpectEachPress(rows, look, [&](const PressRow&) {
    // This lets the dialog closed by the previous row go before a new one opens.
    settle();
    addBodies(1);
    dialogs.answerColour(QColor(255, 0, 0));
    d = &open();
    d->Text6->setText("1");
    return d;
  });
}

}  // namespace
}  // namespace molvane
