// Every list a user picks from in the editors and instruments, picked on
// its dropped list as a user picks: what that list's own handler does shows,
// so a pick sent to another handler, or to none, is seen.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../support/fakewindowservices.h"
#include "../support/pressing.h"
#include "../support/windowfixture.h"
#include "editors/createclass.h"
#include "editors/createobjects.h"
#include "editors/editorwindows.h"
#include "editors/objedit.h"
#include "editors/orbitbox.h"
#include "editors/orbitcalculator.h"
#include "editors/referenceboxes.h"
#include "editors/rotatingperiod.h"
#include "editors/spectrum.h"

namespace molvane {
namespace {

class EditorLists : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    state = std::make_unique<State>();
    fake = std::make_unique<FakeWindowServices>(*state);
    fake->setDialogs(dialogs);
    ew = std::make_unique<EditorWindows>(*fake);
    fake->onRefreshObjectLists = [this] { ew->refreshObjectLists(); };
    // Sun, Earth, Moon (about Earth), Mars, a moon of Mars also named
    // "Moon", and a body without a name; body i is i Earth masses and i km
    // across, i million km out along x.
    const char* names[] = {"", "Sun", "Earth", "Moon", "Mars", "Moon", ""};
    for (int i = 1; i <= 6; ++i) {
      state->objname[i] = names[i];
      state->objx[i] = 1e9 * i;
      state->objsize[i] = 1e3 * i;
      state->objmass[i] = i;
    }
    for (auto [i, r] : {std::pair{2, 1}, {3, 2}, {4, 1}, {5, 4}}) {
      state->objref[i] = state->objname[r];
      state->objrefindex[i] = static_cast<int16_t>(r);
    }
    state->objvy[3] = std::sqrt(5 * EarthGM / 1e9);  // the first Moon circles Earth
    state->objects = 6;
    state->focusobj = 1;
  }
  void TearDown() override {
    ew.reset();  // the windows go before the tables they work on
    fake.reset();
    state.reset();
  }
  static std::string Pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
  // A body index and what a box shows with it.
  static std::string Shown(int k, const QLineEdit* box) { return std::to_string(k) + " " + box->text().toStdString(); }

  std::unique_ptr<FakeWindowServices> fake;
  std::unique_ptr<EditorWindows> ew;
};

struct ListRow {
  const char* name;
  std::function<QComboBox*()> open;     // opens the window; its list, shown
  int entry;                            // the entry picked
  std::function<std::string()> effect;  // what that list's handler sets
  std::string before, after;            // before: empty where looking closes the window
};

TEST_F(EditorLists, EachPickRunsItsOwnListsHandler) {
  const auto editors = [&]() -> BodyEditors& { return ew->bodyEditors(); };  // made anew for each row
  const auto edit = [&](int target) {
    state->ObjEditTarget = static_cast<int16_t>(target);
    ew->show(InstrumentWindow::ObjEdit, true);
    return editors().objEdit();
  };
  const auto distance = [&] { return ew->distanceBox(1); };
  const auto orbit = [&] { return ew->orbitBox(1); };
  const auto openOrbit = [&](int body) {
    state->rbo1a = static_cast<int16_t>(body);  // the body the View menu opens the box on
    AddBox(*state, *ew, BoxKind::Orbit);
    return orbit();
  };
  const auto orbitHeld = [&] {
    const RefBoxOrbit1* box = orbit();
    return Pair(box->ObjectIndex, box->ReferenceIndex) + " " + std::to_string(state->objrefindex[box->ObjectIndex]);
  };
  const auto spectrum = [&] { return Pair(state->spectrumSettings.bodyA, state->spectrumSettings.bodyB); };
  const ListRow rows[] = {
      // The first Moon edited: its mass; against Mars, its place.
      {"Edit Object, object", [&] { return edit(1)->Combo1; }, 2,
       [&] { return Shown(editors().objEdit()->EditedIndex, editors().objEdit()->Text1); }, "1 1", "3 3"},
      {"Edit Object, reference", [&] { return edit(3)->Combo2; }, 3,
       [&] { return Shown(editors().objEdit()->ReferenceIndex, editors().objEdit()->Text[2]); }, "2 1000000",
       "4 -1000000"},
      {"distance box, first body",
       [&] {
         AddBox(*state, *ew, BoxKind::Distance);
         distance()->lbl_MouseMove();
         return distance()->Combo1;
       },
       2, [&] { return Pair(state->distanceBoxes[1].bodyA, state->distanceBoxes[1].bodyB); }, "1 2", "3 2"},
      {"distance box, second body",
       [&] {
         AddBox(*state, *ew, BoxKind::Distance);
         distance()->lbl_MouseMove();
         return distance()->Combo2;
       },
       2, [&] { return Pair(state->distanceBoxes[1].bodyA, state->distanceBoxes[1].bodyB); }, "1 2", "1 3"},
      {"reference box 1, first body",
       [&] {
         ew->show(InstrumentWindow::RefBox1, true);
         ew->referenceBox(1)->label_Click();
         return ew->referenceBox(1)->Combo1;
       },
       2, [&] { return Pair(state->rb1a, state->rb1b); }, "1 2", "3 2"},
      {"reference box 2, second body",
       [&] {
         ew->show(InstrumentWindow::RefBox2, true);
         ew->referenceBox(2)->label_Click();
         return ew->referenceBox(2)->Combo2;
       },
       2, [&] { return Pair(state->rb2a, state->rb2b); }, "1 2", "1 3"},
      // The object's own reference under "Reference Object"; a reference
      // picked becomes the object's (the first Moon's: Earth, then Mars).
      {"orbit box, object", [&] { return openOrbit(1)->Combo1; }, 2, orbitHeld, "1 0 0", "3 2 2"},
      {"orbit box, reference", [&] { return openOrbit(3)->Combo2; }, 4, orbitHeld, "3 2 2", "3 4 4"},
      {"spectrum, body A",
       [&] {
         ew->show(InstrumentWindow::Spectrum, true);
         return ew->spectrum()->Combo1;
       },
       2, spectrum, "1 2", "3 2"},
      {"spectrum, body B",
       [&] {
         ew->show(InstrumentWindow::Spectrum, true);
         return ew->spectrum()->Combo2;
       },
       2, spectrum, "1 2", "1 3"},
      {"class library, reference",
       [&] {
         editors().showClassLibrary();
         fake->refreshObjectLists();  // the list holds the class names until then
         return editors().classLibrary()->Combo2;
       },
       2, [&] { return std::to_string(editors().classLibrary()->pickedBody); }, "0", "3"},
      // Colour number 4 of the palette, a dark red.
      {"class library, colour",
       [&] {
         editors().showClassLibrary();
         return editors().classLibrary()->Combo3;
       },
       4, [&] { return editors().classLibrary()->Combo3->palette().color(QPalette::Text).name().toStdString(); },
       "#ffffff", "#800000"},
      // A body created on an orbit of 1 km goes about the first Moon picked
      // (the dialog opens on the Sun; the name alone is the second Moon).
      {"Create Objects, reference",
       [&] {
         ew->show(InstrumentWindow::CreateObjects, true);
         return editors().createObjects()->Combo1;
       },
       2,
       [&] {
         TypeOver(editors().createObjects()->Text6, "1");
         Press(editors().createObjects(), "Command1");
         return std::to_string(state->objrefindex[state->objects]);
       },
       "", "3"},
      // The apogee box starts at the central body's radius, in km.
      {"orbit calculator, central body",
       [&] {
         ew->show(InstrumentWindow::OrbitCalculator, true);
         return editors().orbitCalculator()->Combo1;
       },
       2, [&] { return Shown(editors().orbitCalculator()->CentralIndex, editors().orbitCalculator()->Text1); }, "1  .5",
       "3  1.5"},
      // The first Moon's circle of 1 million km about 5 Earth masses:
      // 2 pi sqrt((1e9 m)^3 / (5 * 3.9860044e14 m^3/s^2)) = 4450676.0 s.
      {"rotating period, body",
       [&] {
         ew->show(InstrumentWindow::RotatingPeriod, true);
         return editors().rotatingPeriod()->ComboRotatingObject;
       },
       2,
       [&] {
         const double period = std::stod(editors().rotatingPeriod()->TextRotatePeriod->text().toStdString());
         return std::to_string(std::lround(period));
       },
       "2000000", "4450676"},
  };
  for (const ListRow& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    QComboBox* list = row.open();
    ASSERT_TRUE(list && list->isVisible());
    if (!row.before.empty()) {
      EXPECT_EQ(row.effect(), row.before);
    }
    PickRow(list, row.entry);
    EXPECT_EQ(row.effect(), row.after);
  }
}

}  // namespace
}  // namespace molvane
