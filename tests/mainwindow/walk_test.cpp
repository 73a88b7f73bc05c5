// A seeded random walk through the real windows, as a user works: orbit
// boxes opened from the body popup and the View menu, picks in their lists
// and in Edit Object's by the mouse and by the keys, renames (to names other
// bodies have, and to none), references picked and typed, Apply with and
// without typing, deletions, steps into merges, Save As and Open, and a new
// start from the resume file. A model of what the user chose predicts after
// every action each body's name, reference, element reference, place,
// velocity and mass; the tables equal it, or a message was shown. A save's
// message names every body whose element reference the file cannot keep.
//
// MOLVANE_WALK_SEED=<n> runs that walk alone and prints what it did and
// the tables after each action; MOLVANE_WALK_STATS=1 prints at the end how
// often the walks met what they are there for; MOLVANE_WALK_GO_ON=1 counts
// every fault by its kind and goes on (to see what an older build does).
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "../support/pressing.h"
#include "../support/windowfixture.h"
#include "control/controlwindows.h"
#include "control/thrustpanel.h"
#include "editors/bodyeditors.h"
#include "editors/distancebox.h"
#include "editors/editorwindows.h"
#include "editors/objedit.h"
#include "editors/orbitbox.h"
#include "engine/bodies.h"
#include "engine/simulation.h"
#include "files/situationfile.h"
#include "mainwindow/form1.h"
#include "mainwindow/instrumentrouter.h"
#include "mainwindow/labelpopup.h"
#include "mainwindow/mainview.h"
#include "mainwindow/menus.h"

namespace molvane {
namespace {

constexpr int kWalksPerShard = 100;
constexpr int kShards = 10;
constexpr int kActions = 30;
const char* const kNames[] = {"Sun", "Earth", "Earth", "Moon", "Moon", "Mars", ""};

// ---------------------------------------------------------------- the model

// A body as the user made it. Bodies are told apart by `id`; refId is the
// body the elements are about (0: none).
struct MBody {
  int id = 0;
  std::string name, ref;
  int refId = 0;
  double p[3]{}, v[3]{}, m = 0;
};

// An orbit box: its body and reference (ids; 0 none, -1 gone), whether its
// reference list shows "Reference Object".
struct MBox {
  int slot = 0, object = 0, reference = 0;
  bool heading = false;
};

// An open Edit Object: the body, the body the boxes are shown against, the
// two list texts (refPick: the entry the reference text stands for, 0 when
// typed) and the number boxes typed into (mass, size, place, velocity).
struct MSession {
  bool open = false;
  int edited = 0, against = 0, refPick = 0;
  std::string nameText, refText;
  std::optional<double> typed[8];
};

struct Model {
  std::vector<MBody> b;
  std::vector<MBox> boxes;
  int rboA = 0, rboB = 0;  // as the table holds them: indices
  int nextId = 1;
  double ts = 1;
  MSession edit;

  int count() const { return static_cast<int>(b.size()); }
  int index(int id) const {
    for (int i = 0; i < count(); ++i)
      if (id != 0 && b[static_cast<size_t>(i)].id == id) return i + 1;
    return 0;
  }
  MBody& at(int k) { return b[static_cast<size_t>(k - 1)]; }
  MBody& of(int id) { return at(index(id)); }
  int idAt(int k) const { return k >= 1 && k <= count() ? b[static_cast<size_t>(k - 1)].id : 0; }
  int lastOfName(const std::string& name) const {
    int found = 0;
    for (const MBody& x : b)
      if (x.name == name) found = x.id;
    return found;
  }
  // The body `held` while it bears `name`, else the last of the name.
  int ofName(int held, const std::string& name) {
    if (index(held) && of(held).name == name) return held;
    return name.empty() ? 0 : lastOfName(name);
  }
  int referenceOf(int id) { return ofName(of(id).refId, of(id).ref); }
  static bool named(const std::string& ref) { return !ref.empty() && ref != "Floating"; }

  // An orbit box takes object o and reference r (ids; 0 for none), which
  // becomes o's element reference unless it is o itself.
  void choose(MBox& box, int o, int r) {
    if (!index(o)) return;
    box.object = o;
    rboA = index(o);
    if (!index(r)) return;
    box.reference = r;
    rboB = index(r);
    if (r != o) of(o).refId = r;
  }
  // A box opens on body o (an id, 0 none): o about its element reference,
  // "Reference Object" where it has none; no element reference changes.
  void open(MBox& box, int o) {
    box.object = index(o) ? o : 0;
    const int r = index(o) && of(o).refId != o ? of(o).refId : 0;
    box.reference = index(r) ? r : 0;
    box.heading = !index(r);
    if (index(o)) rboA = index(o), rboB = index(r);
  }
  int freeSlot() const {
    for (int k = 1;; ++k) {
      bool used = false;
      for (const MBox& x : boxes) used = used || x.slot == k;
      if (!used) return k;
    }
  }

  void remove(int id) {
    const int k = index(id);
    b.erase(b.begin() + (k - 1));
    for (MBody& x : b)
      if (x.refId == id) x.refId = 0;
    for (MBox& x : boxes) {
      if (x.object == id) x.object = -1;
      if (x.reference == id) x.reference = -1;
    }
    for (int* v : {&rboA, &rboB}) *v = *v == k ? NoBody : *v > k ? *v - 1 : *v;
  }

  // Body `id` renamed from `old`: who was about it names it anew.
  void carryRename(int id, const std::string& old) {
    if (old.empty() || of(id).name == old) return;
    int last = id;
    for (int k = index(id) + 1; k <= count(); ++k)
      if (at(k).name == old) last = at(k).id;
    for (MBody& x : b) {
      if (x.ref != old) continue;
      const bool heldBore = index(x.refId) && (x.refId == id || of(x.refId).name == old);
      if ((heldBore ? x.refId : last) == id) x.ref = of(id).name;
    }
  }

  // What the file gives back: references by name, then what the orbit boxes
  // restore, in slot order.
  void reopen() {
    std::sort(boxes.begin(), boxes.end(), [](const MBox& a, const MBox& c) { return a.slot < c.slot; });
    for (MBody& x : b) x.refId = x.ref.empty() ? 0 : lastOfName(x.ref);
    // The last choice of an orbit box was made in the table before.
    rboA = rboB = 0;
    int slot = 0;
    for (MBox& box : boxes) {
      box.slot = ++slot;
      const int o = box.object, r = box.reference;
      if (o <= 0) continue;  // no body to write to; the reference shown stays
      if (box.heading) {
        choose(box, o, referenceOf(o));
      } else if (r > 0) {
        choose(box, o, r);
      } else {
        rboA = index(o);
      }
    }
  }
};

// ------------------------------------------------------------ the program

struct Program {
  std::unique_ptr<State> state;
  std::unique_ptr<Form1> form;
  EditorWindows* editors = nullptr;
  ControlWindows* control = nullptr;

  void make(RecordingDialogs& dialogs) {
    form.reset();
    state = std::make_unique<State>();
    form = std::make_unique<Form1>(*state);
    form->setDialogs(dialogs);
    auto cw = std::make_unique<ControlWindows>(*form);
    auto ed = std::make_unique<EditorWindows>(*form);
    editors = ed.get();
    control = cw.get();
    form->setInstrumentWindows(std::make_unique<InstrumentRouter>(std::move(ed), std::move(cw)));
    form->resize(800, 600);
  }
  // Starts as the program does, on `file` ("": the resume file), and pauses
  // before anything could run a step.
  void start(const std::string& file) {
    form->startUp(file);
    if (!state->PausedFlag) form->PausePlay();
  }
  RefBoxOrbit1* box(int slot) const { return editors->orbitBox(slot); }
  ObjEdit* objEdit() const { return editors->bodyEditors().objEdit(); }
};

bool Close(double a, double c, double slack) {
  return a == c || std::fabs(a - c) <= 1e-9 * std::max(std::fabs(a), std::fabs(c)) + slack;
}

std::string Text(double v) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// What differs between the tables and the model; empty when nothing does.
std::string Differences(const State& s, Model& m) {
  std::ostringstream out;
  if (s.objects != m.count()) out << "objects " << s.objects << " != " << m.count() << "; ";
  for (int k = 1; k <= std::min<int>(s.objects, m.count()); ++k) {
    MBody& x = m.at(k);
    const int refIndex = m.index(x.refId);
    if (s.objname[k] != x.name) out << k << " name '" << s.objname[k] << "' != '" << x.name << "'; ";
    if (s.objref[k] != x.ref) out << k << " ref '" << s.objref[k] << "' != '" << x.ref << "'; ";
    if (s.objrefindex[k] != refIndex) out << k << " refindex " << s.objrefindex[k] << " != " << refIndex << "; ";
    const double* table[] = {&s.objx[k], &s.objy[k], &s.objz[k], &s.objvx[k], &s.objvy[k], &s.objvz[k]};
    for (int c = 0; c < 6; ++c) {
      const double want = c < 3 ? x.p[c] : x.v[c - 3];
      if (!Close(*table[c], want, c < 3 ? 1e-3 : 1e-9))
        out << k << " "
            << "xyzXYZ"[c] << " " << Text(*table[c]) << " != " << Text(want) << "; ";
    }
    if (!Close(s.objmass[k], x.m, 0)) out << k << " mass " << Text(s.objmass[k]) << " != " << Text(x.m) << "; ";
  }
  return out.str();
}

// The model takes the tables and the orbit boxes as they are (after a
// message said why).
void Adopt(const Program& p, Model& m) {
  const State& s = *p.state;
  const bool same = s.objects == m.count();
  std::vector<MBody> b;
  for (int k = 1; k <= s.objects; ++k) {
    MBody x;
    x.id = same ? m.idAt(k) : m.nextId++;
    x.name = s.objname[k];
    x.ref = s.objref[k];
    x.p[0] = s.objx[k], x.p[1] = s.objy[k], x.p[2] = s.objz[k];
    x.v[0] = s.objvx[k], x.v[1] = s.objvy[k], x.v[2] = s.objvz[k];
    x.m = s.objmass[k];
    b.push_back(x);
  }
  m.b = b;
  const auto id = [&](int k) { return k == NoBody ? -1 : m.idAt(k); };
  for (int k = 1; k <= s.objects; ++k) m.at(k).refId = m.idAt(s.objrefindex[k]);
  for (MBox& box : m.boxes) {
    const RefBoxOrbit1* w = p.box(box.slot);
    if (!w) continue;
    box.object = id(w->ObjectIndex);
    box.reference = id(w->ReferenceIndex);
    box.heading = w->Combo2->currentText() == "Reference Object";
  }
  m.rboA = s.rbo1a;
  m.rboB = s.rbo1b;
}

// ---------------------------------------------------------------- the walk

class Walk {
 public:
  Walk(uint64_t seed, const std::string& folder, RecordingDialogs& dialogs)
      : random_(seed), folder_(folder), dialogs_(dialogs) {}

  // Runs the walk; the first fault found, or empty.
  std::string run() {
    startScene();
    for (int a = 0; a < kActions && fault_.empty(); ++a) action();
    if (m_.edit.open) endSession();
    return fault_.empty() ? "" : fault_ + "\nactions:\n" + log_;
  }
  const std::string& log() const { return log_; }
  // How often the walk met what it is there for, over every walk.
  static inline std::map<std::string, int> met;

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  State& s() { return *p_.state; }

  void say(const std::string& what) { log_ += "  " + what + "\n"; }

  // After an action: the tables equal the model, or a message was shown,
  // which the model then takes as the user's. A refusal changes nothing.
  void check(const std::string& what, size_t messagesBefore, bool refused = false) {
    if (!fault_.empty()) return;
    if (std::getenv("MOLVANE_WALK_SEED")) say(tablesText());
    const bool told = dialogs_.messages().size() > messagesBefore;
    const std::string diff = Differences(s(), m_);
    if (diff.empty()) {
      if (refused && !told) fail(what, "refused without a message");
      return;
    }
    if (told && !refused) {
      say("    (told: " + dialogs_.messages().back().substr(0, 60) + "; the model takes the tables)");
      Adopt(p_, m_);
      ++met["changes a message accounted for"];
      return;
    }
    fail(what, diff + (told ? " (a message was shown, but a refusal must change nothing)" : ""));
  }

  // The first fault ends the walk. With MOLVANE_WALK_GO_ON each fault is
  // counted by its kind and the walk goes on from the tables as they are.
  void fail(const std::string& what, const std::string& why = "") {
    if (std::getenv("MOLVANE_WALK_GO_ON")) {
      ++met["fault: " + faultKind(what)];
      Adopt(p_, m_);
      return;
    }
    if (fault_.empty()) fault_ = what + (why.empty() ? "" : ": " + why);
  }

  // What an Apply did that the user did not choose, else the action's name.
  std::string faultKind(const std::string& what) {
    if (what != "Apply" && what != "OK" && what != "a refused Apply") return what;
    const int k = m_.index(m_.edit.edited);
    std::string kind;
    for (int i = 1; i <= std::min<int>(s().objects, m_.count()); ++i) {
      const MBody& x = m_.at(i);
      const bool moved = s().objx[i] != x.p[0] || s().objy[i] != x.p[1] || s().objvx[i] != x.v[0];
      if (i == k && moved && !Close(s().objx[i], x.p[0], 1e-3)) kind += " moved the body;";
      if (i == k && s().objname[i] != x.name && s().objname[i].empty()) kind += " stored an empty name;";
      if (i == k && s().objref[i] != x.ref) kind += " stored the reference '" + s().objref[i] + "';";
      if (s().objrefindex[i] != m_.index(x.refId))
        kind += i == k    ? " set its element reference otherwise;"
                : x.refId ? " moved another body's element reference off the body it held;"
                          : " gave another body an element reference;";
      if (i != k && s().objref[i] != x.ref) kind += " renamed another body's reference otherwise;";
    }
    return what + (kind.empty() ? " (other)" : kind);
  }

  std::string tablesText() {
    std::string line = "    table:";
    for (int k = 1; k <= s().objects; ++k)
      line += " " + std::to_string(k) + "'" + s().objname[k] + "'>'" + s().objref[k] + "'/" +
              std::to_string(s().objrefindex[k]);
    line += " rbo " + std::to_string(s().rbo1a) + "," + std::to_string(s().rbo1b) + " boxes:";
    for (const MBox& x : m_.boxes)
      if (RefBoxOrbit1* w = p_.box(x.slot))
        line += " [" + std::to_string(x.slot) + ": " + std::to_string(w->ObjectIndex) + "," +
                std::to_string(w->ReferenceIndex) + (w->Combo2->currentText() == "Reference Object" ? " h" : "") +
                " model " + std::to_string(m_.index(x.object)) + "," + std::to_string(m_.index(x.reference)) +
                (x.heading ? " h" : "") + "]";
    return line;
  }

  void startScene() {
    auto scene = std::make_unique<State>();
    State& t = *scene;
    m_.ts = chance(0.5) ? 1.0 : 60.0;
    t.timescale = m_.ts;
    const int n = 3 + pick(5);
    for (int k = 1; k <= n; ++k) {
      MBody x;
      x.id = m_.nextId++;
      x.name = kNames[pick(std::size(kNames))];
      x.p[0] = 1e9 * (k - 1);
      x.p[1] = (k % 2 ? 3e8 : -3e8) + 1e6 * pick(100);
      x.v[0] = 1e3 * (pick(200) - 100) * m_.ts;
      x.v[1] = 7e2 * (pick(200) - 100) * m_.ts;
      x.m = std::pow(10.0, pick(7) - 3) * m_.ts * m_.ts;
      m_.b.push_back(x);
    }
    for (MBody& x : m_.b) {
      const int r = pick(n + 2);
      x.ref = r == n ? "" : r == n + 1 ? "Floating" : m_.b[static_cast<size_t>(r)].name;
    }
    for (MBody& x : m_.b) x.refId = x.ref.empty() ? 0 : m_.lastOfName(x.ref);
    for (int k = 1; k <= n; ++k) {
      const MBody& x = m_.at(k);
      t.objname[k] = x.name;
      t.objref[k] = x.ref;
      t.objx[k] = x.p[0], t.objy[k] = x.p[1], t.objvx[k] = x.v[0], t.objvy[k] = x.v[1];
      t.objmass[k] = x.m;
      t.objsize[k] = 1e6;
      t.objcolor[k] = 0xFFFFFF;
    }
    t.objects = static_cast<int16_t>(n);
    t.focusobj = 1;
    t.llabels = true;
    t.ScalePixel = 6e-8;
    const std::string file = folder_ + "/walk.molv";
    ConsoleSaveHost quiet;
    WriteSituationFile(t, quiet, file);
    p_.make(dialogs_);
    p_.start(file);
    say("start: " + std::to_string(n) + " bodies, time step " + Text(m_.ts));
    check("opening the first situation", dialogs_.messages().size());
  }

  int randomBody() { return m_.count() ? 1 + pick(m_.count()) : 0; }

  void action() {
    if (m_.edit.open) {
      sessionAction();
      return;
    }
    switch (pick(17)) {
      case 0:
      case 1: popupOrbitBox(); break;
      case 2: menuOrbitBox(); break;
      case 3:
      case 4:
      case 5: boxPick(); break;
      case 6: chance(0.5) ? closeBox() : pickElsewhere(); break;
      case 7:
      case 8:
      case 9: openEdit(); break;
      case 10: popupDelete(); break;
      case 11: steps(); break;
      case 12: mergeTwo(); break;
      case 13:
      case 14: saveAndOpen(false); break;
      case 15: saveAndOpen(true); break;
      case 16: newSituation(); break;
    }
  }

  // A right-click on the body's name label where it can be hit (else the
  // label's handler, as the click calls it), then the popup's item.
  bool popup(int k, const char* item) {
    Form1& f = *p_.form;
    f.plot();
    const QPoint at = f.view().labelRect(k).center().toPoint();
    if (f.view().labelAt(at) == k) {
      QTest::mouseClick(f.viewWidget(), Qt::RightButton, {}, at);
      ++met["right-clicks on a label"];
    } else {
      f.labelPopup().objLabel_MouseUp(k, Qt::RightButton, f.viewWidget()->mapToGlobal(QPoint(20, 20)));
    }
    if (!QTest::qWaitFor([&] { return f.menus().popup->isVisible(); }, 2000)) return false;
    return ClickMenuItem(f.menus().popup, item) != nullptr;
  }

  void popupOrbitBox() {
    const int k = randomBody();
    if (!k || m_.boxes.size() >= 6) return;
    say("popup on body " + std::to_string(k) + ": Display Orbital Elements");
    const size_t before = dialogs_.messages().size();
    if (!popup(k, "mnuDisplayOrbitalElements")) return fail("the popup did not open");
    MBox box;
    box.slot = m_.freeSlot();
    m_.open(box, m_.idAt(k));
    m_.boxes.push_back(box);
    check("Display Orbital Elements", before);
  }

  void menuOrbitBox() {
    if (m_.boxes.size() >= 6) return;
    say("View menu: Add Orbital Elements Box");
    const size_t before = dialogs_.messages().size();
    if (!ChooseMenuItem(p_.form->menuBar(), {"ViewMnu", "mnuAddOEB"})) return fail("no menu item");
    ++met["Add Orbital Elements Box after " + since_];
    MBox box;
    box.slot = m_.freeSlot();
    const int n = m_.count();
    m_.open(box, m_.idAt(m_.rboA >= 0 && m_.rboA <= n ? m_.rboA : 1));
    m_.boxes.push_back(box);
    check("Add Orbital Elements Box", before);
  }

  MBox* randomBox() { return m_.boxes.empty() ? nullptr : &m_.boxes[static_cast<size_t>(pick(m_.boxes.size()))]; }

  // A row picked by the mouse, by the keys in the dropped list, or by keys
  // in the closed list after a letter typed and erased; each row the keys
  // pass over is a pick of its own.
  template <typename OnPick>
  void pickInList(QComboBox* list, int row, OnPick onPick) {
    int way = pick(3);
    if (way == 2 && list->currentIndex() == row) way = 0;
    say("  " +
        std::string(way == 0   ? "mouse"
                    : way == 1 ? "keys in the dropped list"
                               : "keys in the closed list") +
        " onto row " + std::to_string(row));
    if (way < 2) {
      PickRow(list, row, way == 1);
      onPick(row);
      return;
    }
    if (list->isEditable()) {
      QTest::keyClick(list, Qt::Key_X);
      QTest::keyClick(list, Qt::Key_Backspace);
    }
    for (int k = 0; k < 100 && list->currentIndex() != row; ++k) {
      const int from = list->currentIndex();
      QTest::keyClick(list, from < row ? Qt::Key_Down : Qt::Key_Up);
      if (list->currentIndex() == from) break;
      onPick(list->currentIndex());
    }
  }

  void boxPick() {
    MBox* box = randomBox();
    if (!box) return;
    RefBoxOrbit1* w = p_.box(box->slot);
    if (!w) return fail("no window in orbit box slot " + std::to_string(box->slot));
    const bool reference = chance(0.6);
    QComboBox* list = reference ? w->Combo2 : w->Combo1;
    const int rows = list->count();
    if (rows == 0) return;
    say("orbit box " + std::to_string(box->slot) + (reference ? ", reference list" : ", body list"));
    const size_t before = dialogs_.messages().size();
    const int slot = box->slot;
    pickInList(list, pick(rows), [&](int row) {
      MBox& b = *std::find_if(m_.boxes.begin(), m_.boxes.end(), [&](const MBox& x) { return x.slot == slot; });
      const int o = reference ? b.object : m_.idAt(row + 1);
      if (reference) {
        b.heading = row == 0;
        if (m_.index(o) && row > 0 && m_.idAt(row) == o) ++met["a box's body picked as its reference"];
        if (m_.index(o)) m_.choose(b, o, row == 0 ? m_.referenceOf(o) : m_.idAt(row));
      } else if (m_.index(b.object) && b.heading) {
        m_.choose(b, o, m_.referenceOf(o));
      } else if (m_.index(b.object) && m_.index(b.reference) && b.reference != o) {
        m_.choose(b, o, b.reference);
      } else {
        // A box that showed no body, or its reference picked as the body:
        // the box opens anew on the body picked.
        ++met[m_.index(b.object) ? "a box's reference picked as its body" : "a body picked in a box that showed none"];
        m_.open(b, o);
      }
    });
    check("a pick in an orbit box", before);
  }

  // A pick in a distance box's or a thrust panel's list (the thrust panel
  // confirmed with its OK): the windows show the bodies, the tables stay.
  void pickElsewhere() {
    if (!m_.count()) return;
    const bool panel = chance(0.5);
    say(panel ? "a thrust panel's lists" : "a distance box's lists");
    const size_t before = dialogs_.messages().size();
    QComboBox* lists[2] = {};
    if (panel) {
      if (!p_.control->thrustPanel(1)) ChooseMenuItem(p_.form->menuBar(), {"ViewMnu", "mnuAddThrustBox"});
      FormControlCenter* w = p_.control->thrustPanel(1);
      if (!w) return fail("no thrust panel");
      if (!w->Combo1->isVisible()) Press(w, "Command2");
      lists[0] = w->Combo1, lists[1] = w->Combo2;
    } else {
      if (!p_.editors->distanceBox(1)) ChooseMenuItem(p_.form->menuBar(), {"ViewMnu", "mnuRefBoxS"});
      RefBoxS* w = p_.editors->distanceBox(1);
      if (!w) return fail("no distance box");
      w->lbl_MouseMove();
      lists[0] = w->Combo1, lists[1] = w->Combo2;
    }
    QComboBox* list = lists[pick(2)];
    if (list->count() > 0) pickInList(list, pick(list->count()), [](int) {});
    if (panel) Press(p_.control->thrustPanel(1), "Command1");
    check("a pick in another window's list", before);
  }

  void closeBox() {
    if (m_.boxes.empty()) return;
    const size_t i = static_cast<size_t>(pick(m_.boxes.size()));
    say("close orbit box " + std::to_string(m_.boxes[i].slot));
    if (RefBoxOrbit1* w = p_.box(m_.boxes[i].slot)) w->close();
    m_.boxes.erase(m_.boxes.begin() + static_cast<long>(i));
  }

  void popupDelete() {
    const int k = randomBody();
    if (!k) return;
    say("popup on body " + std::to_string(k) + ": Delete This Object");
    const size_t before = dialogs_.messages().size();
    if (!popup(k, "mnuDeleteThisObject")) return fail("the popup did not open");
    m_.remove(m_.idAt(k));
    since_ = "a deletion";
    check("Delete This Object", before);
  }

  // ---- Edit Object

  void showEdited() {
    MSession& e = m_.edit;
    MBody& x = m_.of(e.edited);
    e.against = Model::named(x.ref) ? m_.ofName(x.refId, x.ref) : 0;
    e.nameText = x.name;
    e.refText = e.against || !Model::named(x.ref) ? x.ref : "Floating";
    e.refPick = e.against && m_.of(e.against).name == e.refText ? e.against : 0;
    for (auto& t : e.typed) t.reset();
  }

  void openEdit() {
    const int k = randomBody();
    if (!k) return;
    say("popup on body " + std::to_string(k) + ": Edit this Object");
    const size_t before = dialogs_.messages().size();
    if (!popup(k, "mnuEditThisObject")) return fail("the popup did not open");
    if (!p_.objEdit()) return fail("Edit Object did not open");
    m_.edit = MSession{};
    m_.edit.open = true;
    m_.edit.edited = m_.idAt(k);
    showEdited();
    check("Edit this Object", before);
  }

  void endSession() {
    say("  Cancel");
    if (ObjEdit* d = p_.objEdit(); d && d->isVisible()) QTest::mouseClick(d->Cancel, Qt::LeftButton);
    m_.edit.open = false;
  }

  std::string nameToType() {
    const int k = pick(m_.count() + 3);
    if (k < m_.count()) return m_.at(k + 1).name;  // another body's name, or its own
    return k == m_.count() ? "" : k == m_.count() + 1 ? "Floating" : std::string(kNames[pick(std::size(kNames))]) + "x";
  }

  void sessionAction() {
    MSession& e = m_.edit;
    ObjEdit* d = p_.objEdit();
    if (!d || !d->isVisible() || !m_.index(e.edited)) {
      e.open = false;
      return fail("Edit Object closed or lost its body");
    }
    const size_t before = dialogs_.messages().size();
    switch (pick(13)) {
      case 9:
      case 0: {
        say("  pick in Object");
        pickInList(d->Combo1, pick(d->Combo1->count()), [&](int row) {
          e.edited = m_.idAt(row + 1);
          showEdited();
        });
        return check("a pick in Object", before);
      }
      case 10:
      case 1: {
        say("  pick in Reference Object");
        pickInList(d->Combo2, pick(d->Combo2->count()), [&](int row) {
          e.against = e.refPick = m_.idAt(row + 1);
          e.refText = m_.of(e.refPick).name;
          for (int k = 2; k < 8; ++k) e.typed[k].reset();
        });
        return check("a pick in Reference Object", before);
      }
      case 11:
      case 2: {
        e.nameText = nameToType();
        say("  type \"" + e.nameText + "\" into Object");
        TypeOver(d->Combo1, QString::fromStdString(e.nameText));
        return check("typing into Object", before);
      }
      case 3: {
        e.refText = nameToType();
        e.refPick = 0;
        say("  type \"" + e.refText + "\" into Reference Object");
        TypeOver(d->Combo2, QString::fromStdString(e.refText));
        return check("typing into Reference Object", before);
      }
      case 4: return typeNumbers(before);
      case 5:
      case 12:
      case 6: return apply(chance(0.3));
      case 7: {
        say("  Delete Object");
        const int k = m_.index(e.edited);
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        m_.remove(e.edited);
        since_ = "a deletion";
        check("Delete Object", before);
        if (m_.count() == 0) return endSession();
        e.edited = m_.idAt(std::min(k, m_.count()));
        return showEdited();
      }
      case 8: return endSession();
    }
  }

  // A mass, a place or a velocity typed, or a place beside another body
  // (the next step merges them).
  void typeNumbers(size_t before) {
    MSession& e = m_.edit;
    ObjEdit* d = p_.objEdit();
    const int onto = chance(0.3) ? randomBody() : 0;
    if (onto && m_.idAt(onto) != e.edited) return typePlaceBeside(onto, before);
    const int k = pick(3) == 0 ? 0 : 2 + pick(6);
    const double v = k == 0 ? 1 + pick(50) : (pick(2001) - 1000) * (k < 5 ? 1e3 : 0.01);
    e.typed[k] = v;
    say("  type " + Text(v) + " into box " + std::to_string(k));
    TypeOver(k == 0 ? d->Text1 : d->Text[static_cast<size_t>(k)], QString::fromStdString(Text(v)));
    check("typing a number", before);
  }

  void typePlaceBeside(int onto, size_t before) {
    MSession& e = m_.edit;
    const MBody& t = m_.at(onto);
    const double* base = m_.index(e.against) ? m_.of(e.against).p : nullptr;
    say("  type the place of body " + std::to_string(onto) + " + 100 km");
    for (int c = 0; c < 3; ++c) {
      const double km = std::round((t.p[c] - (base ? base[c] : 0.0)) / 1000) + (c == 0 ? 100 : 0);
      e.typed[2 + c] = km;
      TypeOver(p_.objEdit()->Text[2 + c], QString::fromStdString(Text(km)));
    }
    check("typing a place", before);
  }

  void apply(bool ok) {
    MSession& e = m_.edit;
    ObjEdit* d = p_.objEdit();
    say(ok ? "  OK" : "  Apply");
    const size_t before = dialogs_.messages().size();
    QTest::mouseClick(ok ? d->OK : d->Apply, Qt::LeftButton);
    MBody& x = m_.of(e.edited);
    const bool none = e.refText.empty() || e.refText == "Floating";
    const int picked = m_.index(e.refPick) && m_.of(e.refPick).name == e.refText ? e.refPick : 0;
    const int newRef = none ? 0 : picked ? picked : m_.lastOfName(e.refText);
    if ((e.nameText.empty() && !x.name.empty()) || (!none && newRef == 0)) {
      ++met[e.nameText.empty() ? "empty names refused" : "references refused"];
      check("a refused Apply", before, true);
      if (ok) endSession();
      return;
    }
    const double* base = m_.index(e.against) ? m_.of(e.against).p : nullptr;
    const double* baseV = m_.index(e.against) ? m_.of(e.against).v : nullptr;
    if (e.typed[0]) x.m = *e.typed[0] * m_.ts * m_.ts;
    for (int c = 0; c < 3; ++c) {
      if (e.typed[2 + c]) x.p[c] = *e.typed[2 + c] * 1000 + (base ? base[c] : 0.0);
      if (e.typed[5 + c]) x.v[c] = *e.typed[5 + c] * (1000 * m_.ts) + (baseV ? baseV[c] : 0.0);
    }
    const int oldRef = Model::named(x.ref) ? m_.ofName(x.refId, x.ref) : 0;
    if (newRef != oldRef) x.refId = newRef;
    const std::string oldName = x.name;
    if (oldName != e.nameText) ++met[m_.lastOfName(e.nameText) ? "renames to a name in use" : "renames"];
    x.name = e.nameText;
    x.ref = e.refText;
    m_.carryRename(e.edited, oldName);
    check(ok ? "OK" : "Apply", before);
    if (ok) {
      e.open = false;
      return;
    }
    showEdited();
    if (!e.against) e.refText = "Floating", e.refPick = 0;
  }

  // Edit Object on one body, its place typed 100 km from another's, OK, and
  // a step: the two touch and merge.
  void mergeTwo() {
    if (m_.count() < 2) return;
    const int k = randomBody();
    int onto = randomBody();
    if (onto == k) onto = k % m_.count() + 1;
    say("popup on body " + std::to_string(k) + ": Edit this Object, to merge into body " + std::to_string(onto));
    const size_t before = dialogs_.messages().size();
    if (!popup(k, "mnuEditThisObject") || !p_.objEdit()) return fail("Edit Object did not open");
    m_.edit = MSession{};
    m_.edit.open = true;
    m_.edit.edited = m_.idAt(k);
    showEdited();
    check("Edit this Object", before);
    typePlaceBeside(onto, dialogs_.messages().size());
    apply(true);
    if (m_.edit.open) endSession();
    steps();
  }

  // ---- Steps

  void steps() {
    const int n = 1 + pick(2);
    say("step " + std::to_string(n) + "x");
    for (int k = 0; k < n && fault_.empty(); ++k) {
      const size_t before = dialogs_.messages().size();
      stepModel();
      SimulationStep(s(), *p_.form);
      check("a step", before);
    }
  }

  void mergeModel(std::vector<std::pair<int, int>>& pairs) {
    std::vector<int> losers;
    std::map<int, int> absorbedBy;
    const auto standing = [&](int id) {
      while (absorbedBy.count(id)) id = absorbedBy[id];
      return id;
    };
    for (auto [hi, lo] : pairs) {
      int a = standing(m_.idAt(hi)), c = standing(m_.idAt(lo));
      if (a == c) continue;
      if (m_.index(a) < m_.index(c)) std::swap(a, c);
      MBody &A = m_.of(a), &B = m_.of(c);
      const double M = B.m + A.m;
      double v[3];
      for (int ax = 0; ax < 3; ++ax) v[ax] = M != 0 ? (B.m * B.v[ax] + A.m * A.v[ax]) / M : (B.v[ax] + A.v[ax]) / 2;
      MBody& survivor = A.m > B.m ? A : B;
      const int loser = A.m > B.m ? c : a;
      std::copy(v, v + 3, survivor.v);
      survivor.m = M;
      absorbedBy[loser] = survivor.id;
      ++met["merges"];
      losers.push_back(loser);
    }
    std::sort(losers.begin(), losers.end(), [&](int x, int y) { return m_.index(x) > m_.index(y); });
    for (int id : losers) m_.remove(id);
    if (!losers.empty()) since_ = "a deletion";
    pairs.clear();
  }

  // One step of the force loop the program runs, as the model sees it.
  void stepModel() {
    const bool native = s().UseNativeForceLoop && s().nativeRunLoop;
    std::vector<std::pair<int, int>> pairs;
    const int n0 = m_.count();
    for (int i = 1; i <= n0; ++i) {
      if (i > m_.count()) continue;
      const double gmi = m_.at(i).m * EarthGM;
      for (int j = i + 1; j <= m_.count(); ++j) {
        MBody &I = m_.at(i), &J = m_.at(j);
        const double gmj = J.m * EarthGM;
        double dx = J.p[0] - I.p[0], dy = J.p[1] - I.p[1], dz = J.p[2] - I.p[2];
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if ((s().objsize[i] + s().objsize[j]) / 2 > d) pairs.push_back({j, i});
        if (!(d > 0)) continue;
        dx = dx / d, dy = dy / d, dz = dz / d;
        if (gmi > 0) {
          const double f = (1 / d) * (1 / d) * gmi;
          J.v[0] -= dx * f, J.v[1] -= dy * f, J.v[2] -= dz * f;
        }
        if (gmj > 0) {
          const double f = (1 / d) * (1 / d) * gmj;
          I.v[0] -= (-dx) * f, I.v[1] -= (-dy) * f, I.v[2] -= (-dz) * f;
        }
      }
      if (!native && !pairs.empty()) mergeModel(pairs);
    }
    for (MBody& x : m_.b)
      for (int c = 0; c < 3; ++c) x.p[c] += x.v[c];
    if (native && !pairs.empty()) mergeModel(pairs);
  }

  // ---- Files

  // New: one body, "Object 1", no box open.
  void newSituation() {
    say("File menu: New");
    const size_t before = dialogs_.messages().size();
    if (!ChooseMenuItem(p_.form->menuBar(), {"mnuFile", "mnuNew"})) return fail("no New");
    MBody x;
    x.id = m_.nextId++;
    x.name = "Object 1";
    x.m = SunEarthMasses;
    m_.b = {x};
    m_.boxes.clear();
    m_.rboA = m_.rboB = 0;
    m_.ts = 1;
    since_ = "New";
    check("New", before);
  }

  // Save As (and Open of the same file), or an exit and a new start from
  // the resume file: every element reference comes back or the save named
  // its body.
  void saveAndOpen(bool restart) {
    std::vector<MBody> before = m_.b;
    const size_t messages = dialogs_.messages().size();
    if (restart) {
      say("exit, and start again from the resume file");
      p_.form->close();
    } else {
      say("Save As, then Open");
      dialogs_.answerFile(QString::fromStdString(folder_ + "/saved.molv"));
      if (!ChooseMenuItem(p_.form->menuBar(), {"mnuFile", "SaveasMnu"})) return fail("no Save As");
    }
    const std::string note = dialogs_.messages().size() > messages ? dialogs_.messages().back() : "";
    if (dialogs_.messages().size() > messages + 1) return fail("a save said more than once", note);
    if (restart) {
      p_.make(dialogs_);
      p_.start("");
    } else {
      dialogs_.answerFile(QString::fromStdString(folder_ + "/saved.molv"));
      if (!ChooseMenuItem(p_.form->menuBar(), {"mnuFile", "OpenMnu"})) return fail("no Open");
    }
    m_.reopen();
    since_ = restart ? "a new start" : "an Open";
    // What the file rounds is no choice of the user's: the model takes it.
    constexpr BodyArray<double> State::*columns[] = {&State::objx,  &State::objy,  &State::objz,
                                                     &State::objvx, &State::objvy, &State::objvz};
    for (int k = 1; k <= std::min<int>(m_.count(), s().objects); ++k) {
      MBody& x = m_.at(k);
      for (int c = 0; c < 6; ++c) {
        double& mine = c < 3 ? x.p[c] : x.v[c - 3];
        const double theirs = (s().*columns[c])[k];
        if (Close(mine, theirs, c < 3 ? 1e-3 : 1e-9)) mine = theirs;
      }
      if (Close(x.m, s().objmass[k], 0)) x.m = s().objmass[k];
    }
    std::string untold;
    bool moved = false;
    for (size_t i = 0; i < before.size() && i < m_.b.size(); ++i) {
      const MBody& x = m_.b[i];
      if (before[i].refId == 0 || before[i].refId == x.refId) continue;
      moved = true;
      ++met["references the file could not keep"];
      const bool named = note.find(x.name.empty() ? "without a name" : "\n" + x.name) != std::string::npos;
      if (!named) untold += " body " + std::to_string(i + 1) + " '" + x.name + "'";
    }
    if (!untold.empty())
      return fail("a save kept no reference of a body and did not say so",
                  "body" + untold + ", the save said " + (note.empty() ? "nothing" : "only: " + note));
    if (!moved && !note.empty()) return fail("a save spoke of references the file keeps", note);
    const std::string diff = Differences(s(), m_);
    if (!diff.empty()) fail(restart ? "the new start" : "Open", diff);
  }

  std::mt19937_64 random_;
  std::string folder_;
  RecordingDialogs& dialogs_;
  Program p_;
  Model m_;
  std::string log_, fault_;
  std::string since_ = "the start";  // the last replacement or deletion of bodies
};

}  // namespace
}  // namespace molvane

namespace molvane {
namespace {

class WalkTest : public WindowFixture, public ::testing::WithParamInterface<int> {};

TEST_P(WalkTest, ThroughTheWindowsNothingChangesThatTheUserDidNotChoose) {
  std::vector<uint64_t> seeds;
  if (const char* one = std::getenv("MOLVANE_WALK_SEED")) {
    if (GetParam() == 0) seeds.push_back(std::strtoull(one, nullptr, 10));
  } else {
    for (int w = 0; w < kWalksPerShard; ++w) seeds.push_back(static_cast<uint64_t>(GetParam() * kWalksPerShard + w));
  }
  for (uint64_t seed : seeds) {
    RecordingDialogs walkDialogs;
    Walk walk(seed, dataPath(), walkDialogs);
    const std::string fault = walk.run();
    EXPECT_EQ(fault, "") << "walk " << seed;
    if (std::getenv("MOLVANE_WALK_SEED")) std::cout << walk.log();
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, WalkTest, ::testing::Range(0, kShards));

// MOLVANE_WALK_STATS=1: what the walks met, at the end.
struct Stats : ::testing::Environment {
  void TearDown() override {
    if (!std::getenv("MOLVANE_WALK_STATS")) return;
    for (const auto& [what, n] : Walk::met) std::cout << what << ": " << n << "\n";
  }
};
const auto* const kStats = ::testing::AddGlobalTestEnvironment(new Stats);

}  // namespace
}  // namespace molvane
