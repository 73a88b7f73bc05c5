/*
 * Builds and runs the dialog that adds a batch of bodies on random orbits around one reference
 * body or its barycenter. Each of eight quantities, from mass to size, has a mean and a +/-
 * percent spread. Command1_Click reads them all with readEntries, then for each new body adds it,
 * draws its values with drawNewBody and places it with placeNewBody. refused_ names the box behind
 * the latest problem, and each failure message comes with that box taking focus. A failure at any
 * body drops every body added in the batch and restores the group placement totals, so a refused
 * creation adds none.
 */
#include "editors/createobjects.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "editors/bodyeditors.h"
#include "engine/bodies.h"
#include "engine/numtext.h"
#include "engine/orbits.h"
#include "files/textitems.h"
#include "ui/bodynames.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/editablelist.h"
#include "ui/optiongroup.h"
#include "ui/text.h"
#include "ui/windowservices.h"

namespace molvane {

frmCreateMultipleObjects::frmCreateMultipleObjects(BodyEditors& owner, WindowServices& form)
    : BodyDialog(owner, form, "Create Objects") {
  auto* grid = new QGridLayout(this);
  // A box with a mean edit and a spread edit, both given starting texts; the two edits are handed
  // back through the references.
  auto pair = [this](const QString& caption, const QString& meanLabel, QLineEdit*& mean, QLineEdit*& spread,
                     const char* meanText, const char* spreadText) {
    auto* box = new QGroupBox(caption, this);
    auto* lay = new QGridLayout(box);
    mean = new QLineEdit(meanText, box);
    spread = new QLineEdit(spreadText, box);
    lay->addWidget(new QLabel(meanLabel, box), 0, 0);
    lay->addWidget(mean, 0, 1);
    lay->addWidget(new QLabel("+/- %", box), 1, 0);
    lay->addWidget(spread, 1, 1);
    return box;
  };
  // Adds four exclusive unit buttons below the two rows of a pair box. It casts the box's layout
  // to QGridLayout, which holds only for boxes that pair made.
  auto units = [](QGroupBox* box, std::array<QRadioButton*, 4>& b, std::array<const char*, 4> names) {
    auto* lay = static_cast<QGridLayout*>(box->layout());
    auto* group = new QButtonGroup(box);
    for (int k = 0; k < 4; ++k) {
      b[k] = new QRadioButton(names[k], box);
      group->addButton(b[k]);
      lay->addWidget(b[k], 2 + k, 0, 1, 2);
    }
  };
  // Three columns, so that the dialog fits a screen 768 pixels high.
  grid->addWidget(pair("Eccentricity", "Mean", Text1, Text2, "", ""), 0, 0);
  QGroupBox* mass = pair("Mass", "Mean", Text4, Text5, "", "");
  units(mass, massUnits, {"Earth Masses", "Jupiter Masses", "Sun Masses", "Kilograms"});
  grid->addWidget(mass, 1, 0, 2, 1);
  QGroupBox* sma = pair("Semi-major axis", "SMA", Text6, Text7, "", "");
  units(sma, smaUnits, {"Meters", "Kilometers", "Astronomical Units", "Light Years"});
  grid->addWidget(sma, 1, 1, 2, 1);
  grid->addWidget(pair("Inclination", "Mean", Text8, Text9, "", ""), 0, 1);
  grid->addWidget(pair("Longitude of the ascending node", "Mean", Text10, Text11, "180", "100"), 0, 2);
  grid->addWidget(pair("Argument of perifocus", "Mean", Text12, Text13, "180", "100"), 1, 2);
  grid->addWidget(pair("Mean anomoly", "Mean", Text14, Text15, "180", "100"), 2, 2);
  // In the Size box the mean is Text17 and the spread Text16, the reverse of the other pairs'
  // numbering; entryBoxes keeps that order.
  grid->addWidget(pair("Size", "Size (Km)", Text17, Text16, "", ""), 3, 2);
  massUnits[0]->setChecked(true);
  // Mass starts in Earth Masses and the semi-major axis in Astronomical Units.
  smaUnits[2]->setChecked(true);

  auto* number = new QGroupBox("Number of Objects", this);
  (new QHBoxLayout(number))->addWidget(Text3 = new QLineEdit("1", number));
  grid->addWidget(number, 3, 0);
  auto* name = new QGroupBox("Name", this);
  (new QHBoxLayout(name))->addWidget(Text18 = new QLineEdit("Object", name));
  grid->addWidget(name, 3, 1);

  auto* ref = new QGroupBox("Reference object", this);
  auto* rl = new QVBoxLayout(ref);
  optionObject = new QRadioButton("Object", ref);
  OptionBarycenter = new QRadioButton("Barycenter", ref);
  Combo1 = new QComboBox(ref);
  MakeEditableList(Combo1);
  rl->addWidget(optionObject);
  rl->addWidget(OptionBarycenter);
  rl->addWidget(Combo1);
  optionObject->setChecked(true);
  grid->addWidget(ref, 4, 0, 2, 1);

  auto* angle = new QGroupBox("Units", this);
  auto* al = new QVBoxLayout(angle);
  Option2 = new QRadioButton("Degrees", angle);
  Option1 = new QRadioButton("Radians", angle);
  al->addWidget(Option2);
  al->addWidget(Option1);
  Option2->setChecked(true);
  grid->addWidget(angle, 4, 1, 2, 1);

  auto* colour = new QGroupBox("Color", this);
  auto* cl = new QHBoxLayout(colour);
  Shape1 = new QLabel(colour);
  Shape1->setFixedSize(24, 24);
  Shape1->setAutoFillBackground(true);
  Command2 = new QPushButton("choose color...", colour);
  cl->addWidget(Shape1);
  cl->addWidget(Command2);
  grid->addWidget(colour, 4, 2);
  // The starting swatch; setSwatch also keeps the value that each new body takes as its colour.
  setSwatch(0xFF00FF);

  auto* buttons = new QHBoxLayout;
  Command1 = new QPushButton("Create", this);
  btnCancel = new QPushButton("Cancel", this);
  buttons->addWidget(Command1);
  buttons->addWidget(btnCancel);
  grid->addLayout(buttons, 5, 2);

  Command1->setObjectName("Command1");
  Command2->setObjectName("Command2");
  btnCancel->setObjectName("btnCancel");
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
}

void frmCreateMultipleObjects::setSwatch(int32_t c) {
  swatch = c;
  SetBackColour(Shape1, c);
}

void frmCreateMultipleObjects::Form_Load() {
  s_.createmultipleobjectsloaded = true;
  refill();
  // The reference starts as the focus body when that index is a body, otherwise as 0, shown by its
  // own name.
  const int f = s_.focusobj >= 1 && s_.focusobj <= BodyCount(s_) ? s_.focusobj : 0;
  Combo1->setEditText(Latin1(ShownName(s_, f)));
  HoldBody(s_, reference_, f);
  ShowBodyEntry(Combo1, s_, f);
  if (f == 0) Combo1->setEditText(Latin1(ShownName(s_, 0)));
  // Seeded with the whole seconds since midnight, so dialogs opened within the same second draw
  // the same values.
  random_.seed(static_cast<unsigned>(QTime::currentTime().msecsSinceStartOfDay() / 1000));
}

// The reference held shows its name now; one that has gone leaves the
// list empty.
void frmCreateMultipleObjects::refill() {
  // Read before the refill; with no body held, the list is simply refilled.
  const bool held = reference_.index >= 1;
  FillBodyList(Combo1, form_);
  if (!held) return;
  const int16_t k = FollowBody(s_, reference_, false);
  ShowBodyEntry(Combo1, s_, k);
  // A held body that is now gone (index below 1) is let go, so reference() stops trusting it.
  if (k < 1) HoldBody(s_, reference_, 0);
}

void frmCreateMultipleObjects::Combo1_Click() { HoldBody(s_, reference_, PickedBody(Combo1, s_)); }

// The held body wins while the text is still its name; otherwise the text is looked up. With body
// 4 held and named "Moon", typing "Moon" gives 4. Any other name gives the index of the body
// bearing it, or -1 if none does, and the name of 0 gives 0.
int frmCreateMultipleObjects::reference() const {
  const std::string text = BoxText(Combo1);
  const int k = reference_.index;
  if (k >= 1 && k <= BodyCount(s_) && s_.objname[k] == text) return k;
  if (text.empty()) return -1;                                      // an empty name names no body
  if (const int16_t j = FindBodyByName(s_, text); j > 0) return j;  // a name typed
  return text == ShownName(s_, 0) ? 0 : -1;
}

void frmCreateMultipleObjects::formUnload() { s_.createmultipleobjectsloaded = false; }

void frmCreateMultipleObjects::btnCancel_Click() { close(); }

void frmCreateMultipleObjects::Command2_Click() {
  if (const std::optional<int32_t> c = owner_.askColour(swatch, this)) setSwatch(*c);
}

float frmCreateMultipleObjects::nextRandom() {
  // A source set on the owner replaces the generator, so the draws can be fixed.
  float r = owner_.randomSource ? owner_.randomSource() : std::generate_canonical<float, 24>(random_);
  // NaN fails r >= 0 and so maps to 0, as does any value at 1 or above.
  if (!(r >= 0.0f) || r >= 1.0f) r = 0.0f;  // stays in [0, 1)
  return r;
}

namespace {

// The quantities of a new body in the order they are drawn.
enum Quantity { Mass, Sma, Ecc, Inc, Per, Asc, Ma, Size, Quantities };
// Field names in Quantity order, used to open the messages.
constexpr std::array<const char*, Quantities> QuantityFields = {"Mass",
                                                                "Semi-major axis",
                                                                "Eccentricity",
                                                                "Inclination",
                                                                "Argument of perifocus",
                                                                "Longitude of the ascending node",
                                                                "Mean anomoly",
                                                                "Size"};

}  // namespace

// What is typed, read before any body is added: names the files can keep,
// a name, and each mean and spread a number a 64-bit float holds. Why not,
// naming the field, else empty.
std::array<std::pair<QLineEdit*, QLineEdit*>, 8> frmCreateMultipleObjects::entryBoxes() const {
  // Pairs of mean and spread boxes in Quantity order, so index k matches QuantityFields and the
  // factors in readEntries.
  return {{{Text4, Text5},
           {Text6, Text7},
           {Text1, Text2},
           {Text8, Text9},
           {Text12, Text13},
           {Text10, Text11},
           {Text14, Text15},
           {Text17, Text16}}};
}

std::string frmCreateMultipleObjects::readEntries(std::array<SpreadEntry, 8>& entries) const {
  if (std::string problem = Latin1Problem({{"Name", Text18->text()}, {"Reference object", Combo1->currentText()}});
      !problem.empty()) {
    // Focus goes to the name if its text is refused, otherwise to the reference.
    refused_ = Latin1Problem("Name", Text18->text()).empty() ? static_cast<QWidget*>(Combo1) : Text18;
    return problem;
  }
  refused_ = Text18;
  if (Text18->text().isEmpty()) return "Name must not be empty: every body has a name.";
  // Degrees become radians by 2π/360, so a mean of 180 reads as π; radians keep a factor of 1.
  const double angle = Option2->isChecked() ? 2 * GetPi() / 360 : 1.0;
  const std::array<double, Quantities> factors = {
      CreateMassFactors[Chosen(massUnits)], CreateSmaFactors[Chosen(smaUnits)], 1, angle, angle, angle, angle, 1};
  const auto boxes = entryBoxes();
  for (size_t k = 0; k < boxes.size(); ++k) {
    const auto [mean, spread] = boxes[k];
    std::string problem = ReadSpreadEntry(QuantityFields[k], BoxText(mean), BoxText(spread), factors[k], entries[k]);
    if (problem.empty()) continue;
    SpreadEntry alone;
    // To tell which box is wrong, the mean is read again with a spread of 0. If that read passes,
    // the spread is refused; otherwise the mean is.
    refused_ = ReadSpreadEntry(QuantityFields[k], BoxText(mean), "0", factors[k], alone).empty() ? spread : mean;
    return problem;
  }
  return {};
}

// Draws the quantities of new body N; why one does not come out as a
// value the body can hold, naming its field, else empty.
std::string frmCreateMultipleObjects::drawNewBody(int N, const std::array<SpreadEntry, 8>& entries) {
  std::array<double, Quantities> v{};
  std::string problem;
  for (size_t k = 0; k < v.size(); ++k) {
    // All eight values are drawn even after a failure, so every body uses the same count of random
    // values.
    v[k] = SpreadDraw(entries[k].mean, entries[k].spreadPercent, nextRandom());
    // Only the first non-finite value is reported, and its spread box is the one refused.
    if (!std::isfinite(v[k]) && problem.empty()) {
      problem = std::string(QuantityFields[k]) +
                " +/- % is out of range: the value drawn must be a number a 64-bit float holds.";
      refused_ = entryBoxes()[k].second;
    }
  }
  if (!problem.empty()) return problem;
  refused_ = Text17;
  // Size is typed in kilometres and kept times 1000, so the product must stay finite as well.
  if (!std::isfinite(v[Size] * 1000)) return "Size is out of range: it must be a number a 64-bit float holds.";
  if (v[Size] < 0) return "Size must not be negative.";
  s_.objmass[N] = v[Mass];
  s_.objsma[N] = v[Sma];
  s_.objecc[N] = v[Ecc];
  s_.objinc[N] = v[Inc];
  s_.objper[N] = v[Per];
  s_.objasc[N] = v[Asc];
  s_.objma[N] = v[Ma];
  s_.objsize[N] = v[Size] * 1000;
  return {};
}

// Puts new body N on its drawn orbit and scales its mass per step; why it
// cannot be, naming the field, else empty.
std::string frmCreateMultipleObjects::placeNewBody(int N) {
  refused_ = Text4;
  if (s_.objmass[N] < 0) return "Mass must not be negative.";
  refused_ = Text6;
  // The negated test also refuses NaN.
  if (!(s_.objsma[N] > 0)) return "Semi-major axis must be a distance greater than 0.";
  const bool group = OptionBarycenter->isChecked();
  // NewBodyMass carries the body's mass into PlaceBodyOnOrbit, except for barycenter placement
  // where it is 0. It is set back to 0 straight after, whether or not the body was placed.
  s_.NewBodyMass = group ? 0 : s_.objmass[N];
  const bool placed = PlaceBodyOnOrbit(s_, N, group);
  s_.NewBodyMass = 0;
  if (!placed) return "Semi-major axis and Eccentricity give no orbit about the reference object that can be computed.";
  refused_ = Text4;
  const double ts = s_.timescale;
  // Mass is kept scaled by the timescale squared: a mass of 3 at timescale 2 is stored as 12.
  // AssignNumber failing means the product does not fit.
  if (!AssignNumber(s_.objmass[N] * ts * ts, s_.objmass[N])) return "Mass is too large for this time step.";
  return {};
}

bool frmCreateMultipleObjects::Command1_Click() {
  std::array<SpreadEntry, Quantities> entries{};
  if (const std::string problem = readEntries(entries); !problem.empty()) {
    FocusRefusedField(refused_);
    form_.message(problem + " No objects were created.");
    return false;
  }
  // A count below 1 creates no body, yet the click still ends with the refresh and the close.
  const double count = ParseNumberPrefix(BoxText(Text3));
  const int free = MaxBodies - BodyCount(s_);
  int n = 0;
  if (count >= 1) {
    // The count must be below free + 1, so a fractional count that floors to free still passes.
    // With 5 free places, 5.9 gives 5 bodies while 6 is refused.
    if (!(count < free + 1)) {
      FocusRefusedField(Text3);
      form_.message("Only " + std::to_string(free) + " more objects fit in the simulation (at most " +
                    std::to_string(MaxBodies) + ").");
      return false;
    }
    n = static_cast<int>(std::floor(count));
  }
  // Below 0 means the list names no body; 0 stands for the name ShownName gives index 0.
  const int16_t refIndex = static_cast<int16_t>(reference());
  if (refIndex < 0) {
    const std::string text = BoxText(Combo1);
    FocusRefusedField(Combo1);
    form_.message(text.empty() ? "Reference object: no body is given."
                               : "Reference object: no body is named \"" + text + "\".");
    return false;
  }
  const std::string base = BoxText(Text18);
  const std::string ref = BoxText(Combo1);
  const int before = BodyCount(s_);
  // A group placement gathers the reference's system in the focus system's
  // table: a refused creation gives it back.
  const auto system = s_.SystemElements;
  const int16_t systemCount = s_.SystemElementsCount;
  const double groupMass = s_.GroupMass;
  std::string problem;
  // Bodies are appended one at a time, and the loop ends at the first problem.
  for (int k = 1; k <= n && problem.empty(); ++k) {
    // N is the next index after the current count; the new body's name is built from the base and
    // N.
    const int N = BodyCount(s_) + 1;
    // AddBody returning 0 stops the batch without setting a problem, so the bodies already added
    // stay.
    if (AddBody(s_, {.name = NewBodyName(s_, base, N), .ref = ref, .colour = swatch, .refIndex = refIndex}) == 0) break;
    problem = drawNewBody(N, entries);
    if (problem.empty()) problem = placeNewBody(N);
  }
  if (!problem.empty()) {
    // Every body added in this click goes, taking the count back to what it was before.
    DropBodiesAbove(s_, before);
    s_.SystemElements = system;
    s_.SystemElementsCount = systemCount;
    s_.GroupMass = groupMass;
    FocusRefusedField(refused_);
    form_.message(problem + " No objects were created.");
    return false;
  }
  // Lists and labels are rebuilt only after a batch succeeds.
  form_.refreshObjectLists();
  form_.rebuildObjectLabels();
  close();
  return true;
}

}  // namespace molvane
