/*
 * Builds the parameter frames of the autopilot editor: one group box per command word, each laying
 * out its own controls and moving values between them and an AutopilotFields record. Each frame
 * offers defaults() to seed its controls from the simulation state, readFields() to gather what is
 * typed, restoreFields() to show a stored entry again, and for some added() to set up the next
 * entry after one is added. The shared CommandFrame base holds the window services and the
 * simulation state, fills body lists from the shared body names and turns picked list entries into
 * body numbers. Radio options are built as groups that code can leave wholly unchecked, which the
 * zoom units rely on.
 */
#include "control/autopilotframes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/bodies.h"
#include "engine/numtext.h"
#include "engine/orbits.h"
#include "engine/view.h"
#include "files/textitems.h"
#include "ui/bodynames.h"
#include "ui/colours.h"
#include "ui/editablelist.h"
#include "ui/text.h"
#include "ui/windowservices.h"

namespace molvane {

namespace {

// Colour value each new probe gets from ReleaseProbeFrame::defaults; setProbeColour both stores it
// and paints it on Shape1.
constexpr int DefaultProbeColour = 123456;  // red 64, green 226, blue 1
// Divisors and thresholds ZoomFrame::defaults uses to express a visible width in kilometres as AU
// or light years; for example a width of 3e8 km is at least ZoomAuKm, so it is shown as 3e8 /
// 1.5e8 = 2 with the AU option.
constexpr double ZoomAuKm = 1.5e8;
constexpr double ZoomLightYearKm = 9.3851136e12;

// Sets the Qt object name and hands the same widget back, so creating, naming and storing a
// control fit one expression.
template <typename W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

// These widgets are made without a parent; the layout they are added to reparents them to the
// frame.
QLineEdit* Box(const char* name) { return Named(new QLineEdit, name); }
QRadioButton* Option(const char* caption, const char* name) { return Named(new QRadioButton(caption), name); }

// Unlike Box and Option, the combo gets its parent at once, before MakeEditableList is applied to
// it.
QComboBox* BodyCombo(QWidget* parent, const char* name) {
  auto* c = Named(new QComboBox(parent), name);
  MakeEditableList(c);
  return c;
}

// Radio buttons that behave as one group but can also all be cleared (the
// unit options of the zoom and the mass options can be left unchecked).
void MakeGroup(std::initializer_list<QRadioButton*> list) {
  // The list is copied into a vector because each lambda keeps it by value, and the
  // initializer_list's array is gone once this call returns.
  std::vector<QRadioButton*> group(list);
  for (QRadioButton* b : group) {
    // Auto-exclusivity is off so that setChecked(false) and Select(..., nullptr) can leave the
    // whole group empty; exclusivity is then kept by hand in the handler below.
    b->setAutoExclusive(false);
    // Without auto-exclusivity, clicking an option that is already checked unchecks it, and
    // clicked then reports false.
    QObject::connect(b, &QRadioButton::clicked, b, [b, group](bool checked) {
      if (!checked) {
        b->setChecked(true);  // a click never clears the chosen option
        return;
      }
      // The other options are cleared from code; setChecked emits no clicked signal, so their
      // handlers do not run again.
      for (QRadioButton* o : group) {
        if (o != b) o->setChecked(false);
      }
    });
  }
}

// Options one below the other in `column` of `g` from `row` on, as one group.
void AddOptions(QGridLayout* g, int row, int column, std::initializer_list<QRadioButton*> options) {
  // Each option takes the next row of the column, and the same list then becomes one clearable
  // group.
  for (QRadioButton* b : options) g->addWidget(b, row++, column);
  MakeGroup(options);
}

void Select(std::initializer_list<QRadioButton*> group, QRadioButton* which) {
  // Only `which` ends up checked; passing nullptr clears every option, which is how the zoom units
  // are emptied for Zoom in and Zoom Out.
  for (QRadioButton* b : group) b->setChecked(b == which);
}

// The unit options of a distance: kilometres, AU, light years.
std::string CheckedUnit(QRadioButton* km, QRadioButton* au, QRadioButton* ly) {
  // The first checked option wins; when none is checked the text is empty, as for a zoom whose
  // units were cleared.
  return km->isChecked() ? "Km" : au->isChecked() ? "AU" : ly->isChecked() ? "LY" : "";
}
// Checks the option of `unit`; another text changes nothing.
void SelectUnit(QRadioButton* km, QRadioButton* au, QRadioButton* ly, std::string_view unit) {
  // Only the exact texts "Km", "AU" and "LY" pick an option; an empty or unknown unit leaves the
  // earlier check in place.
  QRadioButton* which = unit == "Km" ? km : unit == "AU" ? au : unit == "LY" ? ly : nullptr;
  if (which) Select({km, au, ly}, which);
}

// Labelled boxes one below the other in `g` from `row` on.
void AddRows(QGridLayout* g, int row, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
  // Label in column 0, box in column 1, one row each.
  for (const auto& [label, w] : rows) {
    g->addWidget(new QLabel(label), row, 0);
    g->addWidget(w, row++, 1, 1, 1);
  }
}

// A number longer than its box shows its first digits, not its last.
void ShowFromStart(QLineEdit* box, const QString& text) {
  box->setText(text);
  // setText leaves the cursor at the end, which scrolls a long text to its tail; moving it to 0
  // scrolls back to the first digits.
  box->setCursorPosition(0);
}

// A name read back from a line: the list's text, no entry picked.
void ShowName(QComboBox* c, const std::string& name) {
  // Signals are blocked, so neither the index change nor the new text reaches connected slots
  // while a stored line is shown.
  const QSignalBlocker block(c);
  // Index -1 first, so no entry stays picked while the edit text shows a name that need not match
  // any entry.
  c->setCurrentIndex(-1);
  c->setEditText(Latin1(name));
}

}  // namespace

// ---- Every frame.

CommandFrame::CommandFrame(QWidget* editor, WindowServices& form, const char* caption, const char* name)
    : QGroupBox(caption, editor), form_(form), s_(form.state()) {
  // Frames start hidden; the editor shows at most one at a time.
  setObjectName(name);
  setVisible(false);
}

void CommandFrame::tightenLayouts(int spacing) {
  // findChildren also returns nested group boxes such as Focus's Perspective and Offset boxes; the
  // frame itself is not among its own children, so it is prepended.
  QList<QGroupBox*> boxes = findChildren<QGroupBox*>();
  boxes.prepend(this);
  for (QGroupBox* box : boxes) {
    // Boxes without a layout of their own are skipped.
    if (QLayout* l = box->layout()) {
      l->setContentsMargins(4, 2, 4, 2);
      l->setSpacing(spacing);
    }
  }
}

void CommandFrame::loadBodyLists() {
  // Lists filled at load start with empty text; lists filled at pick are only refilled in
  // refreshBodyLists here.
  for (QComboBox* c : bodyListsFilledAtLoad()) {
    fillBodyList(c);
    c->setEditText({});
  }
}

void CommandFrame::refreshBodyLists() {
  // Both kinds are refilled when the set of bodies changes; fillBodyList keeps the typed text, so
  // nothing is cleared here.
  for (QComboBox* c : bodyListsFilledAtLoad()) fillBodyList(c);
  for (QComboBox* c : bodyListsFilledAtPick()) fillBodyList(c);
}

// The list views the shared body names and keeps its text.
void CommandFrame::fillBodyList(QComboBox* c) const { ViewBodyNames(c, form_.bodyNames()); }

std::vector<int> CommandFrame::picked(std::initializer_list<const QComboBox*> lists) const {
  std::vector<int> bodies;
  // One entry per list, in the order the lists were given.
  for (const QComboBox* c : lists) bodies.push_back(PickedEntry(c, s_));
  return bodies;
}

// The focus body is the program's pick: that body's entry.
void CommandFrame::showBody(QComboBox* c, int index) const {
  // A body number in 1..BodyCount shows that body's list entry; any other number, such as 0 or one
  // past the end, is shown as plain text from bodyName.
  if (index >= 1 && index <= BodyCount(s_)) {
    ShowBodyEntry(c, s_, index);
  } else {
    ShowName(c, bodyName(index));
  }
}

std::string CommandFrame::bodyName(int index) const {
  // The index is checked against both the body count and MaxBodies before objname is read; a
  // negative or too large index gives an empty name, while 0 is allowed.
  if (index < 0 || index > s_.objects || index > MaxBodies) return {};
  return s_.objname[index];
}

// ---- Thrust.

ThrustFrame::ThrustFrame(QWidget* editor, WindowServices& form) : CommandFrame(editor, form, "Thrust", "FrameThrust") {
  auto* g = new QGridLayout(this);
  OptionInitiateThrust = Option("Initiate", "OptionInitiateThrust");
  OptionCutOffThrust = Option("Cut Off", "OptionCutOffThrust");
  ComboThrustObject = BodyCombo(this, "ComboThrustObject");
  TextThrustRate = Box("TextThrustRate");
  g->addWidget(OptionInitiateThrust, 0, 0);
  g->addWidget(OptionCutOffThrust, 0, 1);
  AddRows(g, 1, {{"Object", ComboThrustObject}, {"Meters / Second", TextThrustRate}});
  MakeGroup({OptionInitiateThrust, OptionCutOffThrust});
  // setChecked from code emits no clicked, so the rate box keeps its default enabled state, which
  // matches Initiate.
  OptionInitiateThrust->setChecked(true);
  tightenLayouts(4);
  connect(OptionInitiateThrust, &QRadioButton::clicked, this, [this] { OptionInitiateThrust_Click(); });
  connect(OptionCutOffThrust, &QRadioButton::clicked, this, [this] { OptionCutOffThrust_Click(); });
}

void ThrustFrame::OptionInitiateThrust_Click() {
  // Select is repeated here because restoreFields and added call these handlers from code, not
  // only through clicks.
  Select({OptionInitiateThrust, OptionCutOffThrust}, OptionInitiateThrust);
  TextThrustRate->setEnabled(true);
}

void ThrustFrame::OptionCutOffThrust_Click() {
  Select({OptionInitiateThrust, OptionCutOffThrust}, OptionCutOffThrust);
  // A cut-off needs no rate, so the box is disabled; readFields still reads whatever text it
  // holds.
  TextThrustRate->setEnabled(false);
}

void ThrustFrame::readFields(AutopilotFields& f) const {
  f.object = BoxText(ComboThrustObject);
  f.thrustInitiate = OptionInitiateThrust->isChecked();
  f.thrustRate = BoxText(TextThrustRate);
}

void ThrustFrame::restoreFields(const AutopilotFields& f) {
  ShowName(ComboThrustObject, f.object);
  TextThrustRate->setText(Latin1(f.thrustRate));
  // Going through the click handlers keeps the rate box's enabled state matched to the restored
  // option.
  if (f.thrustInitiate) {
    OptionInitiateThrust_Click();
  } else {
    OptionCutOffThrust_Click();
  }
}

// The next thrust command defaults to the opposite one.
void ThrustFrame::added(const AutopilotFields& f) {
  // After an Initiate is added the frame switches to Cut Off, and the other way round.
  if (f.thrustInitiate) {
    OptionCutOffThrust_Click();
  } else {
    OptionInitiateThrust_Click();
  }
}

// ---- The orient frames.

OrientFrame::OrientFrame(QWidget* editor, WindowServices& form, const Names& names, bool focusBodyAsReference)
    : CommandFrame(editor, form, names.caption, names.frame), focusBodyAsReference_(focusBodyAsReference) {
  auto* g = new QGridLayout(this);
  object = BodyCombo(this, names.object);
  reference = BodyCombo(this, names.reference);
  AddRows(g, 0, {{"Object", object}, {"Reference Object", reference}});
  tightenLayouts(4);
}

void OrientFrame::defaults() {
  // Only frames built with focusBodyAsReference preset the reference list, to the focus body; the
  // object list keeps its text.
  if (focusBodyAsReference_) showBody(reference, s_.focusobj);
}

void OrientFrame::readFields(AutopilotFields& f) const {
  f.object = BoxText(object);
  f.reference = BoxText(reference);
}

void OrientFrame::restoreFields(const AutopilotFields& f) {
  ShowName(object, f.object);
  ShowName(reference, f.reference);
}

OrientCustomFrame::OrientCustomFrame(QWidget* editor, WindowServices& form)
    : CommandFrame(editor, form, "Orient Custom", "FrameOrientCustom") {
  auto* g = new QGridLayout(this);
  ComboOrientCustom = BodyCombo(this, "ComboOrientCustom");
  txtAzimuth = Box("txtAzimuth");
  txtAltitude = Box("txtAltitude");
  AddRows(g, 0,
          {{"Object", ComboOrientCustom}, {"Azimuth (Degrees)", txtAzimuth}, {"Altitude (Degrees)", txtAltitude}});
  auto* note = new QLabel(
      "Azimuth refers to degrees from the vernal equinox on the Ecliptic plane.  Altitude "
      "refers to degrees of inclination from the Ecliptic plane.");
  note->setWordWrap(true);
  g->addWidget(note, 3, 0, 1, 2);
  tightenLayouts(4);
}

void OrientCustomFrame::readFields(AutopilotFields& f) const {
  f.object = BoxText(ComboOrientCustom);
  f.azimuth = BoxText(txtAzimuth);
  f.altitude = BoxText(txtAltitude);
}

void OrientCustomFrame::restoreFields(const AutopilotFields& f) {
  ShowName(ComboOrientCustom, f.object);
  txtAzimuth->setText(Latin1(f.azimuth));
  txtAltitude->setText(Latin1(f.altitude));
}

// ---- Rotating Frame.

RotatingFrame::RotatingFrame(QWidget* editor, WindowServices& form)
    : CommandFrame(editor, form, "Rotating Frame", "FrameRotatingFrame") {
  auto* g = new QGridLayout(this);
  ComboRotatingObject = BodyCombo(this, "ComboRotatingObject");
  TextRotatePeriod = Box("TextRotatePeriod");
  Option1 = Option("Clockwise", "Option1");
  Option2 = Option("Counterclockwise", "Option2");
  g->addWidget(ComboRotatingObject, 0, 0, 1, 2);
  AddRows(g, 1, {{"Period", TextRotatePeriod}});
  g->addWidget(Option1, 2, 0);
  g->addWidget(Option2, 2, 1);
  MakeGroup({Option1, Option2});
  Option1->setChecked(true);
  tightenLayouts(4);
  // activated fires on a pick by the user, not on setEditText or ShowName.
  connect(ComboRotatingObject, &QComboBox::activated, this, [this] { ComboRotatingObject_Click(); });
}

void RotatingFrame::defaults() {
  // The list is refilled and its text cleared each time defaults runs, so no body is picked at
  // first.
  fillBodyList(ComboRotatingObject);
  ComboRotatingObject->setEditText({});
}

void RotatingFrame::ComboRotatingObject_Click() {
  // Fills the period box from the picked body's orbit; a non-finite period leaves the box as it
  // was.
  const double period = GetOrbitalPeriodOf(s_, PickedBody(ComboRotatingObject, s_));
  if (std::isfinite(period)) TextRotatePeriod->setText(Latin1(GeneralText(period)));
}

void RotatingFrame::readFields(AutopilotFields& f) const {
  f.rotatePeriod = BoxText(TextRotatePeriod);
  // Clockwise is true only when Option1 is checked.
  f.clockwise = Option1->isChecked();
}

// Period and direction come back too, so that Replace keeps them; the
// rotating body is not stored.
void RotatingFrame::restoreFields(const AutopilotFields& f) {
  TextRotatePeriod->setText(Latin1(f.rotatePeriod));
  Select({Option1, Option2}, f.clockwise ? Option1 : Option2);
}

// ---- Save and Open.

FileFrame::FileFrame(QWidget* editor, WindowServices& form, const Names& names, FileDialogKind kind)
    : CommandFrame(editor, form, names.caption, names.frame), kind_(kind) {
  auto* g = new QGridLayout(this);
  fileBox = Box(names.box);
  browse = Named(new QPushButton("Browse..."), names.browse);
  AddRows(g, 0, {{names.label, fileBox}});
  g->addWidget(browse, 1, 1);
  tightenLayouts(4);
  connect(browse, &QPushButton::clicked, this, [this] { browse_Click(); });
}

// The file dialog at the current file.
void FileFrame::browse_Click() {
  // The dialog opens at the situation's file name and the current folder, showing .molv files.
  const FileRequest request{kind_, PathText(s_.isitname), PathText(s_.CurrentFolder), "Molvane (*.molv)"};
  const QString chosen = form_.dialogs().fileName(window(), request);
  // A cancelled dialog returns empty text and the box keeps its name.
  if (chosen.isEmpty()) return;
  if (kind_ == FileDialogKind::Open) {
    // Open stores the path relative to the current folder, while Save keeps the chosen path as it
    // is.
    fileBox->setText(PathText(RelativeSituationPath(s_.CurrentFolder, PathBytes(chosen))));
  } else {
    fileBox->setText(chosen);
  }
}

// A file name is in the system's bytes.
void FileFrame::readFields(AutopilotFields& f) const { f.fileName = PathBytes(fileBox->text()); }

// PathText turns the stored bytes back into display text, the reverse of readFields.
void FileFrame::restoreFields(const AutopilotFields& f) { fileBox->setText(PathText(f.fileName)); }

// ---- Time Scale.

TimeScaleFrame::TimeScaleFrame(QWidget* editor, WindowServices& form)
    : CommandFrame(editor, form, "Time Scale", "FrameTimeScale") {
  auto* g = new QGridLayout(this);
  TextTimeScale = Box("TextTimeScale");
  g->addWidget(TextTimeScale, 0, 0, 1, 3);
  // The unit order matches both the TimeScaleUnit cast in readFields and the index into
  // TimeScaleUnitSeconds.
  const char* units[] = {"Seconds", "Minutes", "Hours", "Days", "Months", "Years"};
  for (int i = 0; i < 6; ++i) {
    OptionTimeUnit[i] = new QRadioButton(units[i]);
    OptionTimeUnit[i]->setObjectName(QString("Option") + units[i]);
    // Two rows of three: unit 4 lands in row 2, column 1.
    g->addWidget(OptionTimeUnit[i], 1 + i / 3, i % 3);
  }
  MakeGroup({OptionTimeUnit[0], OptionTimeUnit[1], OptionTimeUnit[2], OptionTimeUnit[3], OptionTimeUnit[4],
             OptionTimeUnit[5]});
  OptionTimeUnit[0]->setChecked(true);
  tightenLayouts(4);
}

// The current time step in the largest unit it reaches.
void TimeScaleFrame::defaults() {
  const double s = s_.timescale;
  // Walks down from the largest unit until the step reaches that unit's length; a step of 2.5
  // times TimeScaleUnitSeconds[3] but below [4] stops at 3 and shows 2.5. Written as !(s >= ...),
  // so NaN, zero or a negative step falls through to seconds.
  int unit = 5;
  while (unit > 0 && !(s >= TimeScaleUnitSeconds[unit])) --unit;
  for (int i = 0; i < 6; ++i) OptionTimeUnit[i]->setChecked(i == unit);
  TextTimeScale->setText(Latin1(GeneralText(s / TimeScaleUnitSeconds[unit])));
}

void TimeScaleFrame::readFields(AutopilotFields& f) const {
  f.timeScaleValue = BoxText(TextTimeScale);
  for (int i = 0; i < 6; ++i) {
    // When no option is checked, timeScaleUnit keeps the value f already held.
    if (OptionTimeUnit[i]->isChecked()) f.timeScaleUnit = static_cast<TimeScaleUnit>(i);
  }
}

void TimeScaleFrame::restoreFields(const AutopilotFields& f) {
  TextTimeScale->setText(Latin1(f.timeScaleValue));
  for (int i = 0; i < 6; ++i) {
    // An out-of-range unit value leaves all six options unchecked.
    OptionTimeUnit[i]->setChecked(i == static_cast<int>(f.timeScaleUnit));
  }
}

// ---- Focus.

FocusFrame::FocusFrame(QWidget* editor, WindowServices& form) : CommandFrame(editor, form, "Focus", "FrameFocus") {
  auto* g = new QGridLayout(this);
  auto* persp = Named(new QGroupBox("Perspective"), "Frame1");
  auto* pl = new QHBoxLayout(persp);
  OptionFloating = Option("Floating", "OptionFloating");
  OptionAbsolute = Option("Absolute", "OptionAbsolute");
  pl->addWidget(OptionFloating);
  pl->addWidget(OptionAbsolute);
  MakeGroup({OptionFloating, OptionAbsolute});
  OptionAbsolute->setChecked(true);
  auto* objectFrame = Named(new QGroupBox("Focus Object"), "Frame2");
  auto* ol = new QHBoxLayout(objectFrame);
  ComboFocusObject = BodyCombo(objectFrame, "ComboFocusObject");
  ol->addWidget(ComboFocusObject);
  auto* offset = Named(new QGroupBox("Offset"), "Frame3");
  auto* og = new QGridLayout(offset);
  TextOffsetX = Box("TextOffsetX");
  TextOffsetY = Box("TextOffsetY");
  TextOffsetZ = Box("TextOffsetZ");
  AddRows(og, 0, {{"X", TextOffsetX}, {"Y", TextOffsetY}, {"Z", TextOffsetZ}});
  OptionOffsetKm = Option("Kilometers", "OptionOffsetKm");
  OptionOffsetAU = Option("AU", "OptionOffsetAU");
  OptionOffsetLY = Option("Light Years", "OptionOffsetLY");
  AddOptions(og, 0, 2, {OptionOffsetKm, OptionOffsetAU, OptionOffsetLY});
  OptionOffsetKm->setChecked(true);
  g->addWidget(persp, 0, 0);
  g->addWidget(objectFrame, 1, 0);
  // The offset box spans both rows on the right of the perspective and focus object boxes.
  g->addWidget(offset, 0, 1, 2, 1);
  tightenLayouts(4);
}

// The body focused before, and its offset from the floating body in the
// unit that suits the larger of its x and y.
void FocusFrame::defaults() {
  fillBodyList(ComboFocusObject);
  // The previously focused body is shown even when its number is out of range; the offsets need a
  // valid index.
  const int p = s_.PreviousFocusObj;
  showBody(ComboFocusObject, p);
  // Same bounds as bodyName; an out-of-range body leaves the offset boxes and unit as they were.
  if (p < 0 || p > s_.objects || p > MaxBodies) return;
  // Differences from body 0; the Z offset is not filled.
  const double dx = s_.objx[p] - s_.objx[0];
  const double dy = s_.objy[p] - s_.objy[0];
  const double m = dy > dx ? dy : dx;
  double unit = 1000;
  QRadioButton* option = OptionOffsetKm;
  // Above LightYearMetres the offset is in light years, from 1.5e8 on it is divided by
  // s_.AstronomicalUnit, otherwise by 1000 into kilometres: dx = 5e6 and dy = 2e6 give m = 5e6, so
  // X shows 5000 and Y 2000 with Kilometers checked.
  if (m > LightYearMetres) {
    unit = LightYearMetres;
    option = OptionOffsetLY;
  } else if (m >= 1.5e8) {
    unit = s_.AstronomicalUnit;
    option = OptionOffsetAU;
  }
  // A non-finite quotient leaves the unit option and the boxes untouched.
  if (std::isfinite(dx / unit) && std::isfinite(dy / unit)) {
    Select({OptionOffsetKm, OptionOffsetAU, OptionOffsetLY}, option);
    ShowFromStart(TextOffsetX, Latin1(GeneralText(dx / unit)));
    ShowFromStart(TextOffsetY, Latin1(GeneralText(dy / unit)));
  }
}

void FocusFrame::readFields(AutopilotFields& f) const {
  f.object = BoxText(ComboFocusObject);
  // Absolute is tested first; with neither checked the perspective is empty.
  f.perspective = OptionAbsolute->isChecked() ? "Absolute" : OptionFloating->isChecked() ? "Floating" : "";
  f.offsetX = BoxText(TextOffsetX);
  f.offsetY = BoxText(TextOffsetY);
  f.offsetZ = BoxText(TextOffsetZ);
  f.offsetUnit = CheckedUnit(OptionOffsetKm, OptionOffsetAU, OptionOffsetLY);
}

void FocusFrame::restoreFields(const AutopilotFields& f) {
  ShowName(ComboFocusObject, f.object);
  // A perspective other than these two texts leaves the options as they were.
  if (f.perspective == "Floating") Select({OptionFloating, OptionAbsolute}, OptionFloating);
  if (f.perspective == "Absolute") Select({OptionFloating, OptionAbsolute}, OptionAbsolute);
  ShowFromStart(TextOffsetX, Latin1(f.offsetX));
  ShowFromStart(TextOffsetY, Latin1(f.offsetY));
  ShowFromStart(TextOffsetZ, Latin1(f.offsetZ));
  SelectUnit(OptionOffsetKm, OptionOffsetAU, OptionOffsetLY, f.offsetUnit);
}

// ---- Zoom.

ZoomFrame::ZoomFrame(QWidget* editor, WindowServices& form) : CommandFrame(editor, form, "Zoom", "FrameZoom") {
  auto* g = new QGridLayout(this);
  OptionDouble = Option("Zoom in", "OptionDouble");
  OptionHalf = Option("Zoom Out", "OptionHalf");
  OptionSpecify = Option("Specify  . . .", "OptionSpecify");
  AddOptions(g, 0, 0, {OptionDouble, OptionHalf, OptionSpecify});
  OptionDouble->setChecked(true);
  FrameSpecifyZoom = Named(new QGroupBox("Specify Zoom"), "FrameSpecifyZoom");
  auto* sg = new QGridLayout(FrameSpecifyZoom);
  TextZoomValue = Box("TextZoomValue");
  OptionKM = Option("Kilometers", "OptionKM");
  OptionAU = Option("Astronomical Units", "OptionAU");
  OptionLY = Option("Light Years", "OptionLY");
  sg->addWidget(TextZoomValue, 0, 0);
  AddOptions(sg, 1, 0, {OptionKM, OptionAU, OptionLY});
  g->addWidget(FrameSpecifyZoom, 0, 1, 3, 1);
  // The Specify Zoom box stays disabled until "Specify  . . ." is picked.
  enableSpecifyZoom(false);
  tightenLayouts(4);
  // Pairs each zoom option with its handler; the lambda copies the member-function pointer as h
  // and calls it on this frame.
  const std::pair<QRadioButton*, void (ZoomFrame::*)()> clicks[] = {{OptionDouble, &ZoomFrame::OptionDouble_Click},
                                                                    {OptionHalf, &ZoomFrame::OptionHalf_Click},
                                                                    {OptionSpecify, &ZoomFrame::OptionSpecify_Click}};
  for (auto [option, handler] : clicks) {
    connect(option, &QRadioButton::clicked, this, [this, h = handler] { (this->*h)(); });
  }
}

void ZoomFrame::enableSpecifyZoom(bool enabled) {
  for (QWidget* c : std::initializer_list<QWidget*>{FrameSpecifyZoom, TextZoomValue, OptionKM, OptionAU, OptionLY}) {
    c->setEnabled(enabled);
  }
}

void ZoomFrame::OptionDouble_Click() {
  Select({OptionDouble, OptionHalf, OptionSpecify}, OptionDouble);
  enableSpecifyZoom(false);
  // All units are cleared, so readFields gives an empty zoomUnit for Zoom in and Zoom Out.
  Select({OptionKM, OptionAU, OptionLY}, nullptr);
}

void ZoomFrame::OptionHalf_Click() {
  // Reuses the disabling and unit clearing of Zoom in, then moves the check to Zoom Out.
  OptionDouble_Click();
  Select({OptionDouble, OptionHalf, OptionSpecify}, OptionHalf);
}

void ZoomFrame::OptionSpecify_Click() {
  Select({OptionDouble, OptionHalf, OptionSpecify}, OptionSpecify);
  enableSpecifyZoom(true);
  // AU is checked whenever Specify is picked; restoreFields then applies the stored unit if it
  // names one.
  Select({OptionKM, OptionAU, OptionLY}, OptionAU);
}

// The visible width in the unit that suits it, offered disabled until
// "Specify  . . ." is picked.
void ZoomFrame::defaults() {
  enableSpecifyZoom(false);
  const std::optional<double> width = VisibleWidthKm(s_, form_.screenWidthPixels());
  // When no width can be computed, the value and unit keep what they showed before.
  if (!width) return;
  // The width is handed to the form, and the value shown is the one the form then returns.
  form_.setVisibleWidthKm(*width);
  const double km = form_.visibleWidthKm();
  double value = km;
  QRadioButton* option = OptionKM;
  // 2e13 km is above ZoomLightYearKm and is shown in light years; 3e8 km shows as 2 AU; anything
  // below ZoomAuKm stays in kilometres.
  if (km > ZoomLightYearKm) {
    value = km / ZoomLightYearKm;
    option = OptionLY;
  } else if (km >= ZoomAuKm) {
    value = km / ZoomAuKm;
    option = OptionAU;
  }
  Select({OptionKM, OptionAU, OptionLY}, option);
  TextZoomValue->setText(Latin1(GeneralText(value)));
}

void ZoomFrame::readFields(AutopilotFields& f) const {
  // None results only when all three options are unchecked.
  f.zoom = OptionDouble->isChecked()    ? ZoomOption::In
           : OptionHalf->isChecked()    ? ZoomOption::Out
           : OptionSpecify->isChecked() ? ZoomOption::Specify
                                        : ZoomOption::None;
  f.zoomValue = BoxText(TextZoomValue);
  f.zoomUnit = CheckedUnit(OptionKM, OptionAU, OptionLY);
}

// "Specify  . . ." checks AU; the line's unit, if any, follows.
void ZoomFrame::restoreFields(const AutopilotFields& f) {
  if (f.zoom == ZoomOption::In) {
    OptionDouble_Click();
  } else if (f.zoom == ZoomOption::Out) {
    OptionHalf_Click();
  } else {
    OptionSpecify_Click();
    TextZoomValue->setText(Latin1(f.zoomValue));
    SelectUnit(OptionKM, OptionAU, OptionLY, f.zoomUnit);
  }
}

// ---- Graphics.

GraphicsFrame::GraphicsFrame(QWidget* editor, WindowServices& form)
    : CommandFrame(editor, form, "Graphics", "FrameGraphics") {
  auto* g = new QGridLayout(this);
  // Each row holds the member to fill, its caption and its object name; the loop creates the boxes
  // and stacks them in column 0.
  const std::tuple<QCheckBox**, const char*, const char*> checks[] = {
      {&CheckTrails, "Trails", "CheckTrails"},
      {&CheckLabels, "Labels", "CheckLabels"},
      {&CheckImage, "Image", "CheckImage"},
      {&CheckPlot, "Plot", "CheckPlot"},
      {&CheckExaggerate, "Exaggerate sizes", "CheckExaggerate"}};
  int r = 0;
  for (auto [check, caption, name] : checks) {
    *check = Named(new QCheckBox(caption), name);
    g->addWidget(*check, r++, 0);
  }
  // Only Plot starts checked.
  CheckPlot->setChecked(true);
  tightenLayouts(4);
}

void GraphicsFrame::readFields(AutopilotFields& f) const {
  f.trails = CheckTrails->isChecked();
  f.labels = CheckLabels->isChecked();
  f.images = CheckImage->isChecked();
  f.plot = CheckPlot->isChecked();
  f.exaggerate = CheckExaggerate->isChecked();
}

void GraphicsFrame::restoreFields(const AutopilotFields& f) {
  CheckTrails->setChecked(f.trails);
  CheckLabels->setChecked(f.labels);
  CheckImage->setChecked(f.images);
  CheckPlot->setChecked(f.plot);
  CheckExaggerate->setChecked(f.exaggerate);
}

// ---- Release Probe.

// The names and the size, the release direction and the colour side by side
// over the mass row: the frame must fit its 176 pixels, so it keeps its
// spacing small too.
ReleaseProbeFrame::ReleaseProbeFrame(QWidget* editor, WindowServices& form, double& lastMassFactor)
    : CommandFrame(editor, form, "Release Probe", "FrameReleaseProbe"), lastMassFactor_(lastMassFactor) {
  auto* g = new QGridLayout(this);
  auto* names = new QGridLayout;
  names->setSpacing(2);
  ComboReleaseProbe = BodyCombo(this, "ComboReleaseProbe");
  txtProbeName = Box("txtProbeName");
  Text6 = Box("Text6");
  AddRows(names, 0, {{"Release From:", ComboReleaseProbe}, {"Probe Name:", txtProbeName}, {"Size (meters):", Text6}});
  auto* mass = Named(new QGroupBox("Mass"), "Frame4");
  auto* mg = new QGridLayout(mass);
  // The mass, azimuth and altitude boxes start at "0".
  Text4 = Named(new QLineEdit("0"), "Text4");
  OpButEarthMasses = Option("Earth Masses", "OpButEarthMasses");
  OpButJupiterMasses = Option("Jupiter Masses", "OpButJupiterMasses");
  OpButSunMasses = Option("Solar Masses", "OpButSunMasses");
  OpButMassKilograms = Option("Kg", "OpButMassKilograms");
  Check1 = Named(new QCheckBox("Deduct mass from releasing body"), "Check1");
  Text4->setMaximumWidth(60);
  mg->addWidget(Text4, 0, 0);
  mg->addWidget(OpButEarthMasses, 0, 1);
  mg->addWidget(OpButJupiterMasses, 0, 2);
  mg->addWidget(OpButSunMasses, 0, 3);
  mg->addWidget(OpButMassKilograms, 1, 0);
  mg->addWidget(Check1, 1, 1, 1, 3);
  MakeGroup({OpButEarthMasses, OpButJupiterMasses, OpButSunMasses, OpButMassKilograms});
  // Kilograms is the first mass option, and deducting the mass from the releasing body is on by
  // default.
  OpButMassKilograms->setChecked(true);
  Check1->setChecked(true);
  auto* dir = Named(new QGroupBox("Release direction"), "Frame6");
  auto* dg = new QGridLayout(dir);
  Text3 = Named(new QLineEdit("0"), "Text3");
  Text5 = Named(new QLineEdit("0"), "Text5");
  Text3->setMaximumWidth(48);
  Text5->setMaximumWidth(48);
  AddRows(dg, 0, {{"Az", Text3}, {"Alt", Text5}});
  auto* colour = Named(new QGroupBox("Color"), "Frame5");
  auto* cg = new QVBoxLayout(colour);
  // Shape1 shows the probe colour as its filled background.
  Shape1 = Named(new QFrame, "Shape1");
  Shape1->setFrameShape(QFrame::Box);
  Shape1->setAutoFillBackground(true);
  Shape1->setMinimumSize(24, 16);
  Command3 = Named(new QPushButton("choose color..."), "Command3");
  cg->addWidget(Shape1);
  cg->addWidget(Command3);
  g->addLayout(names, 0, 0);
  g->addWidget(dir, 0, 1);
  g->addWidget(colour, 0, 2);
  g->addWidget(mass, 1, 0, 1, 3);
  g->setColumnStretch(0, 1);
  for (QWidget* w : std::initializer_list<QWidget*>{ComboReleaseProbe, txtProbeName, Text6}) {
    w->setMinimumWidth(64);
  }
  tightenLayouts(2);
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

// The first "Probe n" that no body bears (every body bearing a candidate
// moves the counter on) and the default colour.
void ReleaseProbeFrame::defaults() {
  // Each pass tests "Probe n+1" against every body; each match moves ProbeCounter on, which is
  // kept in the simulation state. With ProbeCounter 2 and a body named "Probe 3", the counter
  // becomes 3 and the next pass tries "Probe 4".
  for (;;) {
    const std::string candidate = "Probe " + std::to_string(s_.ProbeCounter + 1);
    bool taken = false;
    const int n = BodyCount(s_);
    for (int i = 1; i <= n; ++i) {
      if (s_.objname[i] == candidate) {
        taken = true;
        // The counter never passes INT16_MAX.
        if (s_.ProbeCounter < INT16_MAX) ++s_.ProbeCounter;
      }
    }
    // The loop also ends once the counter reaches INT16_MAX - 1, taking that candidate even if a
    // body bears it, so it cannot run forever.
    if (!taken || s_.ProbeCounter >= INT16_MAX - 1) {
      txtProbeName->setText(Latin1(candidate));
      break;
    }
  }
  // Every new probe starts from the default colour, not the last one chosen.
  setProbeColour(DefaultProbeColour);
}

void ReleaseProbeFrame::setProbeColour(int32_t colour) {
  // probeColour_ is what readFields stores; Shape1 only mirrors it.
  probeColour_ = colour;
  SetBackColour(Shape1, colour);
}

void ReleaseProbeFrame::Command3_Click() {
  const std::optional<QColor> c = form_.dialogs().colour(window(), ColourFromValue(probeColour_), "Color");
  // A cancelled dialog or an invalid colour keeps the current colour.
  if (c && c->isValid()) setProbeColour(ValueFromColour(*c));
}

// Earth masses per unit of the mass box: the checked option's factor.
double ReleaseProbeFrame::massFactor(double noneChecked) const {
  // noneChecked is returned when no option is checked; otherwise the checked option's factor.
  double factor = noneChecked;
  if (OpButEarthMasses->isChecked()) factor = ProbeMassFactorEarth;
  if (OpButJupiterMasses->isChecked()) factor = ProbeMassFactorJupiter;
  if (OpButSunMasses->isChecked()) factor = ProbeMassFactorSun;
  if (OpButMassKilograms->isChecked()) factor = ProbeMassFactorKg;
  return factor;
}

void ReleaseProbeFrame::readFields(AutopilotFields& f) const {
  f.object = BoxText(ComboReleaseProbe);
  f.azimuth = BoxText(Text3);
  f.altitude = BoxText(Text5);
  f.probeName = BoxText(txtProbeName);
  f.probeColour = probeColour_;
  // ParseNumberPrefix reads the number at the front of the box; "2" with Earth Masses checked
  // stores 2 * ProbeMassFactorEarth. With no option checked, the factor of the last probe added is
  // used.
  f.probeMass = ParseNumberPrefix(BoxText(Text4)) * massFactor(lastMassFactor_);
  f.deductMass = Check1->isChecked();
  f.probeSize = BoxText(Text6);
}

// The whole probe comes back, so that Replace writes what was stored (the
// mass in Earth masses).
void ReleaseProbeFrame::restoreFields(const AutopilotFields& f) {
  ShowName(ComboReleaseProbe, f.object);
  Text3->setText(Latin1(f.azimuth));
  Text5->setText(Latin1(f.altitude));
  txtProbeName->setText(Latin1(f.probeName));
  setProbeColour(f.probeColour);
  // The stored mass is shown as it is, with Earth Masses checked to match it.
  Text4->setText(Latin1(GeneralText(f.probeMass)));
  Select({OpButEarthMasses, OpButJupiterMasses, OpButSunMasses, OpButMassKilograms}, OpButEarthMasses);
  Check1->setChecked(f.deductMass);
  Text6->setText(Latin1(f.probeSize));
}

// Writes through the reference given at construction, so the factor stays for the next probe, and
// for later openings if the reference outlives this frame.
void ReleaseProbeFrame::added(const AutopilotFields&) { lastMassFactor_ = massFactor(lastMassFactor_); }

}  // namespace molvane
