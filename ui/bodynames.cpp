#include "ui/bodynames.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "engine/bodies.h"
#include "ui/text.h"

namespace molvane {

// The names after heading rows: forwards every change of the names.
class BodyNames::Headed : public QAbstractListModel {
 public:
  Headed(BodyNames& names, const QString& heading) : names_(names), heading_(heading) {
    connect(&names, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&names, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
  }
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : names_.rowCount() + 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return index.row() == 0 ? heading_ : names_.name(index.row() - 1);
  }
  const QString& heading() const { return heading_; }

 private:
  BodyNames& names_;
  QString heading_;
};

BodyNames::BodyNames(const State& s) : s_(s) {}

BodyNames::~BodyNames() = default;

void BodyNames::sync() {
  const int n = BodyCount(s_);
  bool same = static_cast<int>(names_.size()) == n;
  for (int i = 1; same && i <= n; ++i) same = names_[static_cast<size_t>(i - 1)] == s_.objname[i];
  if (same) return;
  beginResetModel();
  names_.assign(s_.objname.begin() + 1, s_.objname.begin() + 1 + n);
  shown_.clear();
  shown_.reserve(n);
  for (const std::string& name : names_) shown_.append(Latin1(name));
  endResetModel();
}

QAbstractItemModel& BodyNames::headed(const QString& heading) {
  for (const auto& h : headed_) {
    if (h->heading() == heading) return *h;
  }
  headed_.push_back(std::make_unique<Headed>(*this, heading));
  return *headed_.back();
}

int BodyNames::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant BodyNames::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return name(index.row());
}

namespace {

constexpr const char* kTyped = "molvaneTyped";

// Keeps a list's text while the names it views change: the list would
// otherwise empty its text and jump to its first entry.
class KeepTextAcrossReset : public QObject {
 public:
  KeepTextAcrossReset(QComboBox* c, QAbstractItemModel& model) : QObject(c), c_(c) {
    setObjectName("keepTextAcrossReset");
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { text_ = c_->currentText(); });
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
      const QSignalBlocker block(c_);
      c_->setCurrentIndex(-1);
      if (c_->isEditable()) c_->setEditText(text_);
    });
  }

 private:
  QComboBox* c_;
  QString text_;
};

// The row a key or the wheel moves a closed list to (as QComboBox moves it),
// or -1 when it stays where it is.
int RowMovedTo(const QComboBox* c, QEvent* e) {
  int step = 0;
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (k->key() == Qt::Key_PageUp || (k->key() == Qt::Key_Up && plain)) step = -1;
    if (k->key() == Qt::Key_PageDown || (k->key() == Qt::Key_Down && plain)) step = 1;
  } else if (e->type() == QEvent::Wheel) {
    const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
    step = delta > 0 ? -1 : delta < 0 ? 1 : 0;
  }
  const int row = c->currentIndex() + step;
  return step != 0 && row >= 0 && row < c->count() ? row : -1;
}

// A pick is a pick however it is made, whatever was typed into the list
// before: a key or the wheel that moves the closed list onto a row, and a
// click or Enter on a row of the dropped list, also on the row already
// shown (which the list does not announce as highlighted). Each is seen
// before the window hears of the pick, so the text stops counting as typed
// before it does. The dropped list is made on first use; it is watched from
// when it first shows.
class WatchPicks : public QObject {
 public:
  explicit WatchPicks(QComboBox* c) : QObject(c), c_(c) {
    c->installEventFilter(this);
    for (QObject* child : c->children()) watchDropDown(child);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == c_) {
      // The child is known by its class only once it is made.
      if (e->type() == QEvent::ChildPolished) watchDropDown(static_cast<QChildEvent*>(e)->child());
      if (RowMovedTo(c_, e) >= 0) picked();
    } else if (e->type() == QEvent::Show && !view_) {
      view_ = c_->view();
      view_->installEventFilter(this);
      view_->viewport()->installEventFilter(this);
    } else if (view_ && o == view_->viewport() && e->type() == QEvent::MouseButtonRelease) {
      if (view_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint()).isValid()) picked();
    } else if (o == view_ && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select) picked();
    }
    return false;
  }

 private:
  void picked() { c_->setProperty(kTyped, false); }
  void watchDropDown(QObject* child) {
    if (child->inherits("QComboBoxPrivateContainer")) child->installEventFilter(this);
  }
  QComboBox* c_;
  QAbstractItemView* view_ = nullptr;
};

// A name typed into the list is told apart from an entry picked from it:
// Qt turns the typed text into a pick of its first equal entry when the
// list loses the focus.
void WatchTyping(QComboBox* c) {
  if (c->property("molvaneWatched").toBool()) return;
  c->setProperty("molvaneWatched", true);
  if (QLineEdit* e = c->lineEdit()) {
    QObject::connect(e, &QLineEdit::textEdited, c, [c] { c->setProperty(kTyped, true); });
  }
  QObject::connect(c, &QComboBox::highlighted, c, [c] { c->setProperty(kTyped, false); });
  new WatchPicks(c);
}

}  // namespace

void ViewBodyNames(QComboBox* c, QAbstractItemModel& model) {
  WatchTyping(c);
  if (c->model() == &model) return;
  const QString text = c->currentText();
  const QSignalBlocker block(c);
  delete c->findChild<KeepTextAcrossReset*>("keepTextAcrossReset", Qt::FindDirectChildrenOnly);
  c->setModel(&model);
  c->setCurrentIndex(-1);
  if (c->isEditable()) c->setEditText(text);
  new KeepTextAcrossReset(c, model);
}

void ShowBodyEntry(QComboBox* c, const State& s, int k, int heading) {
  const QSignalBlocker block(c);
  const int row = k - 1 + heading;
  c->setCurrentIndex(k >= 1 && k <= BodyCount(s) && row < c->count() ? row : -1);
  c->setProperty(kTyped, false);
}

int16_t PickedEntry(const QComboBox* c, const State& s, int heading) {
  const QString text = c->currentText();
  const int row = c->currentIndex();
  const int k = row - heading + 1;
  if (!c->property(kTyped).toBool() && row >= heading && k <= BodyCount(s) && c->itemText(row) == text &&
      Latin1(s.objname[k]) == text)
    return static_cast<int16_t>(k);
  return 0;
}

int16_t PickedBody(const QComboBox* c, const State& s, int heading) {
  if (const int16_t k = PickedEntry(c, s, heading); k > 0) return k;
  const std::string name = Latin1Bytes(c->currentText());
  return name.empty() ? int16_t{0} : FindBodyByName(s, name);
}

}  // namespace molvane
