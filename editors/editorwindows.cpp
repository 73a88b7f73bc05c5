/*
 * Routes the main window's requests to open, show, close, step and refresh instrument windows to
 * the windows themselves. These are the numbered distance and orbit boxes by slot, the default
 * orbit box in orbit slot 0, the betabox, the two reference boxes and the spectrum; body-editor
 * requests go on to BodyEditors whole. Each window sits behind a QPointer, so one deleted
 * elsewhere reads as null and is created anew on its next use. The shared state s_ holds the slot
 * records, loaded flags and the pause flag. stepReadouts computes each step's values and
 * showReadouts only puts the stored ones on screen, so a step must come before its show.
 */
#include "editors/editorwindows.h"

#include <algorithm>

#include "ui/text.h"
#include "ui/twips.h"
#include "ui/windowservices.h"

namespace molvane {

namespace {

// Inserts slot into the ascending list once, keeping the order: lower_bound finds the first entry
// not below slot, and an entry equal to slot means it is already there. For example, {3, 7} with
// slot 5 becomes {3, 5, 7}, while slot 7 leaves it unchanged.
void ListSlot(std::vector<int>& list, int slot) {
  const auto at = std::lower_bound(list.begin(), list.end(), slot);
  if (at == list.end() || *at != slot) list.insert(at, slot);
}

// The window appears without taking focus from the active one. The attribute is cleared again so
// that a later ordinary show of the same window activates it as usual.
void ShowQuietly(QWidget* w) {
  w->setAttribute(Qt::WA_ShowWithoutActivating, true);
  w->show();
  w->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

}  // namespace

EditorWindows::EditorWindows(WindowServices& form) : form_(form), s_(form.state()), editors_(form) {
  // The orbit calculator starts from reference box 1's body and its distance,
  // tangential and radial readouts, as shown.
  editors_.readReferenceBox1 = [this](ReferenceBoxReadout& r) {
    // False, with r untouched, when reference box 1 was never created or has no list yet.
    RefBox* box = referenceBox(1);
    if (box == nullptr || box->Combo1 == nullptr) return false;
    // The texts of the latest step, even where the box has not shown them yet.
    if (s_.refbox1loaded) box->showTexts(PairReadoutTexts(refReadout_[1], 3));
    r.body = static_cast<int16_t>(box->bodyA());
    r.bodyName = BoxText(box->Combo1);
    // The readouts are the label texts, so the calculator gets them as the box shows them, in its
    // format and units.
    r.distance = Latin1Bytes(box->lbl(1)->text());
    r.tangentVelocity = Latin1Bytes(box->lbl(4)->text());
    r.radialVelocity = Latin1Bytes(box->lbl(3)->text());
    return true;
  };
}
EditorWindows::~EditorWindows() = default;

// Slot 0 passes orbitBox's range test, which is how the default orbit box is reached; distanceBox
// has no slot-0 window of its own.
RefBoxS* EditorWindows::distanceBox(int slot) const { return IsBoxSlot(slot) ? distance_[slot].data() : nullptr; }
RefBoxOrbit1* EditorWindows::orbitBox(int slot) const {
  return (slot >= 0 && slot <= MaxSlots) ? orbit_[slot].data() : nullptr;
}
// Any value other than 2 means box 1.
RefBox* EditorWindows::referenceBox(int which) const { return ref_[which == 2 ? 2 : 1].data(); }

void EditorWindows::openBox(BoxKind kind, int slot) {
  // The slot is listed before any window exists, so from now on stepReadouts visits it and reopens
  // its window if that window is deleted.
  if (!IsBoxSlot(slot) || kind == BoxKind::Thrust || !BoxSlotInUse(s_, kind, slot)) return;
  ListSlot(kind == BoxKind::Distance ? openDistance_ : openOrbit_, slot);
  if (kind == BoxKind::Distance) {
    // rec keeps the record as it stood, fresh mark included, for the test below, before the stored
    // mark is cleared.
    const BoxSlot rec = s_.distanceBoxes[slot];
    s_.distanceBoxes[slot].fresh = false;
    QPointer<RefBoxS>& box = distance_[slot];
    if (IsFreshBoxSlot(rec)) {
      // A closed box's window is used again, with what it measured last.
      if (!box) box = new RefBoxS(form_);
      box->SlotIndex = static_cast<int16_t>(slot);
      box->Form_Load();
    } else {
      // A record that is not fresh gets a new window restored from it. The old window goes through
      // deleteLater, so one still handling an event is not destroyed under it.
      if (box) box->deleteLater();
      box = new RefBoxS(form_);
      box->SlotIndex = static_cast<int16_t>(slot);
      box->restore(rec);
    }
    box->show();
    if (s_.PausedFlag) {  // no step fills it until the run goes on
      box->refStep();
      box->showReadout(box->readout);
    }
    return;
  }
  const BoxSlot rec = s_.orbitBoxes[slot];
  s_.orbitBoxes[slot].fresh = false;
  QPointer<RefBoxOrbit1>& box = orbit_[slot];
  if (IsFreshBoxSlot(rec)) {
    if (!box) {
      box = new RefBoxOrbit1(form_);
      // newWindowPlace answers in pixels, and placeAtTwips takes twips.
      const QPoint at = form_.newWindowPlace(QPoint(0, 0));
      box->placeAtTwips(at.x() * TwipsPerPixel, at.y() * TwipsPerPixel);
    }
    box->SlotIndex = static_cast<int16_t>(slot);
    if (rec.bodyA > 0) {
      box->openOn(rec.bodyA);  // the body popup's
    } else {
      box->Form_Load();
    }
  } else {
    if (box) box->deleteLater();
    box = new RefBoxOrbit1(form_);
    box->SlotIndex = static_cast<int16_t>(slot);
    box->restore(rec);
    // Saved unplaced: it opens where a new box does, not over the screen's
    // corner.
    if (rec.left == 0 && rec.top == 0) {
      const QPoint at = form_.newWindowPlace(QPoint(0, 0));
      box->placeAtTwips(at.x() * TwipsPerPixel, at.y() * TwipsPerPixel);
    }
  }
  box->show();
  if (s_.PausedFlag) {
    box->refStep();
    box->showReadout(box->readout);
  }
}

void EditorWindows::closeBox(BoxKind kind, int slot) {
  if (!IsBoxSlot(slot)) return;
  if (kind == BoxKind::Distance && distance_[slot] && distance_[slot]->isVisible()) distance_[slot]->close();
  if (kind == BoxKind::Orbit && orbit_[slot] && orbit_[slot]->isVisible()) orbit_[slot]->close();
}

RefBox& EditorWindows::referenceWindow(int which) {
  QPointer<RefBox>& box = ref_[which == 2 ? 2 : 1];
  if (!box) box = new RefBox(form_, which);
  return *box;
}

void EditorWindows::show(InstrumentWindow w, bool reloadFirst) {
  switch (w) {
    case InstrumentWindow::ObjEdit:
    case InstrumentWindow::CreateObjects:
    case InstrumentWindow::RotatingPeriod:
    case InstrumentWindow::OrbitCalculator: editors_.show(w, reloadFirst); return;
    case InstrumentWindow::Spectrum: {
      if (!spectrum_) spectrum_ = new frmSpectrum(form_);
      // reloadFirst closes a visible window so that it loads afresh below. Without it, a window
      // already visible is only raised and keeps its contents.
      if (reloadFirst && spectrum_->isVisible()) spectrum_->close();
      if (!spectrum_->isVisible()) spectrum_->Form_Load();
      spectrum_->show();
      spectrum_->raise();
      return;
    }
    case InstrumentWindow::OrbitRefBox1: {
      QPointer<RefBoxOrbit1>& box = orbit_[0];
      if (!box) box = new RefBoxOrbit1(form_);
      if (reloadFirst && box->isVisible()) box->close();
      if (!box->isVisible()) {
        box->SlotIndex = 0;
        // A box never placed (no file gave it a place) opens as a new window.
        SingleWindowPlace& place = s_.refboxorbit1Place;
        if (place.left == 0 && place.top == 0) {
          const QPoint at = form_.newWindowPlace(QPoint(0, 0));
          // The place chosen is written back into the state, so later opens reuse it instead of
          // asking for a new place.
          place.left = static_cast<float>(at.x() * TwipsPerPixel);
          place.top = static_cast<float>(at.y() * TwipsPerPixel);
        }
        box->placeAtTwips(place.left, place.top);
        box->Form_Load();
      }
      box->show();
      box->raise();
      showPausedReadout(w);
      return;
    }
    case InstrumentWindow::BetaBox: {
      if (!beta_) beta_ = new RefBoxS(form_);
      if (reloadFirst && beta_->isVisible()) beta_->close();
      if (!beta_->isVisible()) beta_->Form_Load();
      beta_->show();
      beta_->raise();
      return;
    }
    case InstrumentWindow::RefBox1:
    case InstrumentWindow::RefBox2: {
      const int which = w == InstrumentWindow::RefBox2 ? 2 : 1;
      RefBox& box = referenceWindow(which);
      if (reloadFirst && box.isVisible()) box.close();
      if (!box.isVisible()) {
        // A flag already set means an older situation file opened the box:
        // it comes back with that file's place and pair.
        const bool fromFile = which == 2 ? s_.refbox2loaded : s_.refbox1loaded;
        if (fromFile) {
          box.restore();
        } else {
          box.Form_Load();
        }
      }
      box.show();
      box.raise();
      showPausedReadout(w);
      return;
    }
    default: return;
  }
}

void EditorWindows::showPausedReadout(InstrumentWindow w) {
  // While the run goes on, the next step fills the readout, so nothing is done here.
  if (!s_.PausedFlag) return;
  if (w == InstrumentWindow::OrbitRefBox1) {
    if (!s_.refboxorbit1loaded || !orbit_[0]) return;
    orbit_[0]->refStep();
    orbit_[0]->showReadout(orbit_[0]->readout);
    return;
  }
  const int which = w == InstrumentWindow::RefBox2 ? 2 : 1;
  if (!(which == 2 ? s_.refbox2loaded : s_.refbox1loaded) || !ref_[which]) return;
  // The pair is measured here, as stepReadouts would do during a run, and then shown.
  StepPairReadout(s_, which == 2 ? s_.rb2a : s_.rb1a, which == 2 ? s_.rb2b : s_.rb1b, refReadout_[which]);
  ref_[which]->showReadout(refReadout_[which]);
}

bool EditorWindows::isShown(InstrumentWindow w) const {
  auto visible = [](const QWidget* x) { return x != nullptr && x->isVisible(); };
  switch (w) {
    case InstrumentWindow::ObjEdit:
    case InstrumentWindow::CreateObjects:
    case InstrumentWindow::RotatingPeriod:
    case InstrumentWindow::OrbitCalculator: return editors_.isShown(w);
    case InstrumentWindow::Spectrum: return visible(spectrum_.data());
    case InstrumentWindow::OrbitRefBox1: return visible(orbit_[0].data());
    case InstrumentWindow::BetaBox: return visible(beta_.data());
    case InstrumentWindow::RefBox1: return visible(ref_[1].data());
    case InstrumentWindow::RefBox2: return visible(ref_[2].data());
    default: return false;
  }
}

void EditorWindows::close(InstrumentWindow w) {
  QWidget* x = nullptr;
  switch (w) {
    case InstrumentWindow::ObjEdit:
    case InstrumentWindow::CreateObjects:
    case InstrumentWindow::RotatingPeriod:
    case InstrumentWindow::OrbitCalculator: editors_.close(w); return;
    case InstrumentWindow::Spectrum: x = spectrum_.data(); break;
    case InstrumentWindow::OrbitRefBox1: x = orbit_[0].data(); break;
    case InstrumentWindow::BetaBox: x = beta_.data(); break;
    case InstrumentWindow::RefBox1: x = ref_[1].data(); break;
    case InstrumentWindow::RefBox2: x = ref_[2].data(); break;
    default: return;
  }
  if (x && x->isVisible()) x->close();
  // A box that a file marked open but that never appeared is closed too.
  if (w == InstrumentWindow::RefBox1) s_.refbox1loaded = false;
  if (w == InstrumentWindow::RefBox2) s_.refbox2loaded = false;
}

void EditorWindows::stepReadouts() {
  // The elements of rbo1a are kept current even while only numbered boxes
  // are open; the default box shows them when it is.
  if (s_.refboxorbit1loaded) {
    const OrbitReadout r = StepOrbitReadout(s_, s_.rbo1a, s_.rbo1b);
    // The readout is stored in the window only when that window exists; showReadouts displays it
    // later.
    if (orbit_[0]) orbit_[0]->readout = r;
  }
  // Slots whose records are no longer in use leave the lists first, so a freed slot is neither
  // reopened nor stepped.
  std::erase_if(openDistance_, [this](int k) { return !s_.distanceBoxes[k].inUse; });
  std::erase_if(openOrbit_, [this](int k) { return !s_.orbitBoxes[k].inUse; });
  // By index: a slot whose window has gone opens it again, which lists it.
  for (size_t i = 0; i < openDistance_.size(); ++i) {
    const int k = openDistance_[i];
    // openBox recreates a window whose QPointer went null. If openBox refuses the slot, the
    // pointer stays null and the step below is skipped.
    if (!distance_[k]) openBox(BoxKind::Distance, k);
    if (distance_[k]) distance_[k]->refStep();
  }
  for (size_t i = 0; i < openOrbit_.size(); ++i) {
    const int k = openOrbit_[i];
    if (!orbit_[k]) openBox(BoxKind::Orbit, k);
    if (orbit_[k]) orbit_[k]->refStep();
  }
  for (int which = 1; which <= 2; ++which) {
    const bool loaded = which == 2 ? s_.refbox2loaded : s_.refbox1loaded;
    // A reference box steps on its loaded flag alone, with or without a window. This keeps
    // refReadout_ current for showReferenceBox and for the calculator's readReferenceBox1.
    if (loaded) StepPairReadout(s_, which == 2 ? s_.rb2a : s_.rb1a, which == 2 ? s_.rb2b : s_.rb1b, refReadout_[which]);
  }
}

void EditorWindows::showReadouts() {
  // Nothing is computed here: each window shows what the latest stepReadouts stored.
  if (s_.refboxorbit1loaded && orbit_[0]) orbit_[0]->showReadout(orbit_[0]->readout);
  for (int k : openDistance_) {
    if (s_.distanceBoxes[k].inUse && distance_[k]) distance_[k]->showReadout(distance_[k]->readout);
  }
  for (int k : openOrbit_) {
    if (s_.orbitBoxes[k].inUse && orbit_[k]) orbit_[k]->showReadout(orbit_[k]->readout);
  }
  for (int which = 1; which <= 2; ++which) {
    const bool loaded = which == 2 ? s_.refbox2loaded : s_.refbox1loaded;
    if (loaded && ref_[which]) ref_[which]->showReadout(refReadout_[which]);
  }
}

void EditorWindows::refreshObjectLists() {
  // Unlike a step, a refresh checks every numbered slot. Lists are refilled so that names and
  // indices follow bodies added, deleted or renamed.
  for (int k = 1; k <= MaxSlots; ++k) {
    if (s_.distanceBoxes[k].inUse && distance_[k]) distance_[k]->refill();
    if (s_.orbitBoxes[k].inUse && orbit_[k]) orbit_[k]->refill();
  }
  if (s_.refboxorbit1loaded && orbit_[0]) orbit_[0]->refill();
  // The betabox has no loaded flag, so it is refilled only while visible.
  if (beta_ && beta_->isVisible()) beta_->refill();
  if (s_.refbox1loaded && ref_[1]) ref_[1]->refill();
  if (s_.refbox2loaded && ref_[2]) ref_[2]->refill();
  if (s_.spectrumloaded && spectrum_) spectrum_->refill();
  editors_.refreshObjectLists();
}

void EditorWindows::showReferenceBox(int which) {
  const bool loaded = which == 2 ? s_.refbox2loaded : s_.refbox1loaded;
  // A box neither a file nor the user marked open stays shut. One marked open but not shown is
  // restored and shown without taking focus.
  if (!loaded) return;
  RefBox& box = referenceWindow(which);
  if (!box.isVisible()) {
    box.restore();
    ShowQuietly(&box);
  }
}

void EditorWindows::spectrumPoint(int16_t x, double value) {
  // Points that arrive while the spectrum is hidden or was never created are dropped.
  if (spectrum_ && spectrum_->isVisible()) spectrum_->plotPoint(x, value);
}

void EditorWindows::closeStartupWindows() {
  // Going through close() also clears both loaded flags, so a box a file marked open does not come
  // back later through showReferenceBox.
  close(InstrumentWindow::RefBox1);
  close(InstrumentWindow::RefBox2);
}

}  // namespace molvane
