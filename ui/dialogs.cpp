/*
 * Implements the two answerers of the Dialogs interface: QtDialogs shows Qt's non-native message,
 * question, file, colour and font dialogs, while RecordingDialogs shows nothing, logs each request
 * and answers from the front of a queue kept per dialog kind. Messages and questions both go
 * through AskOverUserWindow, which puts the box over the window UserWindow finds, lets FitToScreen
 * wrap or scroll a long text, and afterwards reactivates that window and its focused widget. A
 * cancel comes back as an empty path, an empty optional or false.
 */
#include "ui/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "ui/text.h"

namespace molvane {

namespace {

// Pops and returns the oldest queued answer, or `empty` when nothing is queued, so a test that
// queued too few answers sees a cancel.
template <typename T>
T TakeFront(std::deque<T>& queue, T empty) {
  if (queue.empty()) return empty;
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

// A text taller than the box can be on the screen (a long list of entries)
// scrolls within a box that fits, its buttons in reach.
void FitToScreen(QMessageBox& box) {
  // The text label is found by its object name and its cell in the box's grid layout; if either
  // lookup fails the box is left as Qt built it.
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  const int at = grid && label ? grid->indexOf(label) : -1;
  if (at < 0) return;
  const QRect screen = box.screen()->availableGeometry();
  // The text's own word-wrapped width, capped at half the screen: on a 1920-wide area a 300 px
  // line keeps 300, while a long paragraph wraps at 960.
  const int width = std::min(QFontMetrics(label->font())
                                 .boundingRect(QRect(0, 0, screen.width() / 2, 0), Qt::TextWordWrap, label->text())
                                 .width(),
                             screen.width() / 2);
  label->setWordWrap(true);
  // Two thirds of the available height, 720 for a 1080 area; a label whose wrapped height fits
  // stays in place, now word-wrapped.
  const int room = screen.height() * 2 / 3;
  if (label->heightForWidth(width) <= room) return;
  // The label's cell and spans are read before it is removed, so the scroll area can take exactly
  // that cell.
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(at, &row, &column, &rows, &columns);
  grid->removeWidget(label);
  auto* scroll = new QScrollArea(&box);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setWidget(label);
  // The scroll bar's width is added so the text keeps its wrapped width beside the bar; a
  // horizontal bar is never needed since the text wraps.
  scroll->setMinimumSize(width + scroll->verticalScrollBar()->sizeHint().width(), room);
  grid->addWidget(scroll, row, column, rows, columns);
}

// A message box over the window the user is in; once it is answered the
// keyboard goes back to that window and the widget in it that had it.
int AskOverUserWindow(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const std::string& text,
                      QMessageBox::StandardButtons buttons) {
  // QPointers become null if the window or its focused widget is destroyed while the box runs, so
  // the code below never touches a deleted widget.
  QWidget* window = UserWindow(parent);
  const QPointer<QWidget> back = window;
  const QPointer<QWidget> focus = window ? window->focusWidget() : nullptr;
  int answer = 0;
  {
    // The box lives only in this block, so it is destroyed before the keyboard is handed back
    // below.
    QMessageBox box(icon, caption, PathText(text), buttons, window);
    FitToScreen(box);
    answer = box.exec();
  }
  // Only a window still alive and visible is reactivated, and focus goes back only to a widget
  // still inside that window.
  if (back && back->isVisible()) {
    back->activateWindow();
    if (focus && focus->window() == back) focus->setFocus(Qt::OtherFocusReason);
  }
  return answer;
}

}  // namespace

// An active popup, such as an open drop-down, is passed over; with no modal, no usable active
// window and a null fallback the result is null.
QWidget* UserWindow(QWidget* fallback) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow(); active && active->windowType() != Qt::Popup) return active;
  return fallback ? fallback->window() : nullptr;
}

// A field of none of the three kinds below only gets the focus; an editable list's text is
// selected through its line edit.
void FocusRefusedField(QWidget* field) {
  if (!field) return;
  field->setFocus(Qt::OtherFocusReason);
  if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
  if (auto* list = qobject_cast<QComboBox*>(field); list && list->lineEdit()) list->lineEdit()->selectAll();
  if (auto* text = qobject_cast<QPlainTextEdit*>(field)) text->selectAll();
}

void QtDialogs::message(QWidget* parent, const QString& caption, const std::string& text) {
  AskOverUserWindow(parent, QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& caption, const std::string& text) {
  // Any answer other than Yes counts as no.
  return AskOverUserWindow(parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const FileRequest& r) {
  const bool open = r.kind == FileDialogKind::Open;
  auto dialog = std::make_unique<QFileDialog>(parent, open ? "Open" : "Save As", r.folder, r.filter);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  if (r.readOnly) dialog->setOption(QFileDialog::ReadOnly);
  dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Opening accepts only an existing file; saving accepts a new name too.
  dialog->setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!r.initialName.isEmpty()) dialog->selectFile(r.initialName);
  return dialog;
}

QString QtDialogs::fileName(QWidget* parent, const FileRequest& request) {
  const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(parent, request);
  // A rejected dialog and an accepted one with no selection both give an empty path.
  if (dialog->exec() != QDialog::Accepted) return {};
  const QStringList files = dialog->selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

std::optional<QColor> QtDialogs::colour(QWidget* parent, const QColor& initial, const QString& caption) {
  // Qt's colour dialog returns an invalid colour on cancel, which becomes no value.
  const QColor c = QColorDialog::getColor(initial, parent, caption, QColorDialog::DontUseNativeDialog);
  if (!c.isValid()) return std::nullopt;
  return c;
}

std::optional<QFont> QtDialogs::font(QWidget* parent, const QFont& initial, const QString& caption) {
  bool ok = false;
  // The font dialog always returns a font, so a cancel is read from `ok` instead.
  const QFont chosen = QFontDialog::getFont(&ok, initial, parent, caption, QFontDialog::DontUseNativeDialog);
  if (!ok) return std::nullopt;
  return chosen;
}

// Only the text is recorded; the parent and caption are dropped.
void RecordingDialogs::message(QWidget*, const QString&, const std::string& text) { messages_.push_back(text); }

bool RecordingDialogs::askYesNo(QWidget*, const QString&, const std::string& text) {
  questions_.push_back(text);
  return TakeFront(yesNo_, false);
}

QString RecordingDialogs::fileName(QWidget*, const FileRequest& request) {
  fileRequests_.push_back(request);
  return TakeFront(files_, QString());
}

// The colour the dialog was opened on is recorded, not the answer.
std::optional<QColor> RecordingDialogs::colour(QWidget*, const QColor& initial, const QString&) {
  colourRequests_.push_back(initial);
  return TakeFront(colours_, std::optional<QColor>());
}

std::optional<QFont> RecordingDialogs::font(QWidget*, const QFont& initial, const QString&) {
  fontRequests_.push_back(initial);
  return TakeFront(fonts_, std::optional<QFont>());
}

}  // namespace molvane
