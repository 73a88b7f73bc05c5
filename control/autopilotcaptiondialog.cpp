/*
 * A tool window for preparing one caption definition. It previews a caption slot's font, colour
 * and text, and takes a left/top position in the main window's pixels. Form_Load or a slot button
 * loads that slot's look from State and its on-screen label's geometry, then sizes the window so
 * the preview matches the label. showDefinition instead loads a given definition and remembers the
 * preview's pixel size. As long as that size is unchanged, shownDefinition returns the exact twip
 * width and height it was given. OK validates through shownDefinition and writes
 * State::captionDefinition; closing in any way sets the closed flag the owner polls.
 */
#include "control/autopilotcaptiondialog.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "control/captioneditor.h"
#include "engine/numtext.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/text.h"
#include "ui/twips.h"
#include "ui/windowservices.h"

namespace molvane {

namespace {

// All four are twips: where the preview starts vertically, the margin kept right of and below it,
// and the smallest client size that sizeToLabel allows.
constexpr int PreviewTopTwips = 1800;
constexpr int MarginTwips = 500;
constexpr int MinWidthTwips = 3660;
constexpr int MinHeightTwips = 3135;

}  // namespace

frmAddCaptionAutopilot::frmAddCaptionAutopilot(WindowServices& form, QWidget* owner)
    : QWidget(owner, Qt::Tool), form_(form), s_(form.state()) {
  setWindowTitle("Add Caption");
  setWindowIcon(form.mainWidget().windowIcon());
  setAttribute(Qt::WA_DeleteOnClose);
  // Slots run 1..MaxCaptions and index 0 stays null; each button sits 360 twips below the last, so
  // slot 3 has its top at 120 + 720 = 840.
  for (int k = 1; k <= MaxCaptions; ++k) {
    Option1[k] = new QRadioButton(QString::number(k), this);
    Option1[k]->setObjectName(QString("Option1(%1)").arg(k));
    Option1[k]->setGeometry(TwipsRect(120, 120 + 360 * (k - 1), 495, 255));
    connect(Option1[k], &QRadioButton::clicked, this, [this, k] { Option1_Click(k); });
  }
  Option1[1]->setChecked(true);
  btnOK = new QPushButton("OK", this);
  btnOK->setGeometry(TwipsRect(720, 120, 1215, 375));
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setGeometry(TwipsRect(720, 600, 1215, 375));
  Command1 = new QPushButton("Font...", this);
  Command1->setGeometry(TwipsRect(720, 1080, 1215, 375));
  Label1 = new QLabel("Left", this);
  Label1->setGeometry(TwipsRect(2040, 120, 1215, 255));
  Text2 = new QLineEdit(this);
  Text2->setGeometry(TwipsRect(2040, 360, 1335, 285));
  Label2 = new QLabel("Top", this);
  Label2->setGeometry(TwipsRect(2040, 840, 1215, 255));
  Text3 = new QLineEdit(this);
  Text3->setGeometry(TwipsRect(2040, 1080, 1335, 285));
  Text1 = new QPlainTextEdit(this);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setGeometry(TwipsRect(0, PreviewTopTwips, 8415, 1215));
  btnOK->setObjectName("btnOK");
  btnCancel->setObjectName("btnCancel");
  Command1->setObjectName("Command1");
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  resize(PixelsOfTwips(5940), PixelsOfTwips(2775));
}

// Width and height are whole pixels, so each result is a multiple of TwipsPerPixel.
int frmAddCaptionAutopilot::widthTwips() const { return width() * TwipsPerPixel; }
int frmAddCaptionAutopilot::heightTwips() const { return height() * TwipsPerPixel; }

// Sizes from Caption lines are cut to whole pixels, as they always were.
void frmAddCaptionAutopilot::resizeTwips(double w, double h) {
  // Clamping keeps a zero, negative or huge twip size from reaching resize; anything below one
  // pixel becomes 1.
  resize(std::clamp(WholePixelsOfTwips(w), 1, 20000), std::clamp(WholePixelsOfTwips(h), 1, 20000));
  layoutPreview();  // a hidden widget gets its resize event only when shown
}

void frmAddCaptionAutopilot::layoutPreview() {
  // The preview fills from PreviewTopTwips down, less MarginTwips on the right and bottom; max(…,
  // 1) keeps its size positive when the window is smaller than top plus margin.
  const int w = width() - PixelsOfTwips(MarginTwips);
  const int h = height() - PixelsOfTwips(PreviewTopTwips) - PixelsOfTwips(MarginTwips);
  Text1->setGeometry(0, PixelsOfTwips(PreviewTopTwips), std::max(w, 1), std::max(h, 1));
}

void frmAddCaptionAutopilot::resizeEvent(QResizeEvent* e) {
  // The base handler runs first, then the preview is refitted to the new client size.
  QWidget::resizeEvent(e);
  layoutPreview();
}

void frmAddCaptionAutopilot::applyPreviewLook() {
  Text1->setFont(font_);
  QPalette pal = Text1->palette();
  // Background follows the main window's back colour, text the current colour_, so the preview
  // looks like the caption on screen.
  pal.setColor(QPalette::Base, ColourFromValue(s_.mainWindow.backColor));
  pal.setColor(QPalette::Text, ColourFromValue(colour_));
  Text1->setPalette(pal);
}

// The preview takes caption k's font, colour and text; the position boxes
// its place in the main window's pixels.
void frmAddCaptionAutopilot::loadLabel(int k) {
  const CaptionFont look = StartingCaptionFont(s_.captions[k], *this);
  font_ = MakeFont(QFont(), look.name, look.size, look.bold, look.italic, look.strikethru, look.underline);
  colour_ = look.colour;
  applyPreviewLook();
  Text1->setPlainText(Latin1(s_.captions[k].caption));
  const QLabel* label = form_.captionLabel(k);
  // With no label for slot k, an empty rectangle is used: the position boxes read 0 and
  // sizeToLabel falls back to the minimum size.
  const QRect g = label ? label->geometry() : QRect();
  Text2->setText(Latin1(ShortText(static_cast<int32_t>(g.x()))));
  Text3->setText(Latin1(ShortText(static_cast<int32_t>(g.y()))));
}

void frmAddCaptionAutopilot::sizeToLabel(int k, bool capByMainWindow) {
  const QLabel* label = form_.captionLabel(k);
  const QRect g = label ? label->geometry() : QRect();
  // The window gets the label's size plus the margins that layoutPreview subtracts again. A label
  // 100 pixels wide gives w = 100 * TwipsPerPixel + 500 and a preview 100 pixels wide.
  double w = g.width() * TwipsPerPixel + MarginTwips;
  double h = g.height() * TwipsPerPixel + PreviewTopTwips + MarginTwips;
  if (capByMainWindow) {
    if (w > form_.mainWindowWidthTwips()) w = form_.mainWindowWidthTwips();
    // The height test leaves out PreviewTopTwips, so h drops to the main window's height only when
    // the label plus margin alone exceeds it.
    if (g.height() * TwipsPerPixel + MarginTwips > form_.mainWindowHeightTwips()) {
      h = form_.mainWindowHeightTwips();
    }
  }
  // Minimums apply after the cap, so they win over a small main window.
  w = std::max<double>(w, MinWidthTwips);
  h = std::max<double>(h, MinHeightTwips);
  resizeTwips(w, h);
}

void frmAddCaptionAutopilot::Form_Load() {
  Option1[1]->setChecked(true);
  loadLabel(1);
  sizeToLabel(1, true);
}

void frmAddCaptionAutopilot::Option1_Click(int k) {
  // Out-of-range slots are ignored, which guards the Option1 array.
  if (k < 1 || k > MaxCaptions) return;
  Option1[k]->setChecked(true);
  loadLabel(k);
  sizeToLabel(k, false);
}

void frmAddCaptionAutopilot::Command1_Click() {
  QFont f = font_;
  QColor colour = ColourFromValue(colour_);
  // The font dialog works on copies; when it is cancelled, font_ and colour_ stay as they were.
  if (!ChooseCaptionFont(form_.dialogs(), this, f, colour)) return;
  font_ = f;
  colour_ = ValueFromColour(colour);
  applyPreviewLook();
}

int frmAddCaptionAutopilot::checkedSlot() const {
  for (int k = 1; k <= MaxCaptions; ++k) {
    if (Option1[k]->isChecked()) return k;
  }
  return 1;
}

void frmAddCaptionAutopilot::showDefinition(const CaptionDefinition& d) {
  // An out-of-range slot leaves the current selection checked.
  if (d.slot >= 1 && d.slot <= MaxCaptions) Option1[d.slot]->setChecked(true);
  font_ = MakeFont(QFont(), d.fontName, d.fontSize, d.bold, d.italic, d.strikethru, d.underline);
  int32_t colour = 0;
  // If foreColor does not fit an int32, the previous colour_ is kept.
  if (AssignNumber(d.foreColor, colour)) colour_ = colour;
  applyPreviewLook();
  Text1->setPlainText(Latin1(d.text));
  Text2->setText(QString::number(d.left));
  Text3->setText(QString::number(d.top));
  // The same margins as sizeToLabel are added, so the preview gets d.width by d.height twips cut
  // to whole pixels.
  resizeTwips(static_cast<double>(d.width) + MarginTwips,
              static_cast<double>(d.height) + PreviewTopTwips + MarginTwips);
  // Any later resize, even back by a pixel, changes the preview size and ends the use of the exact
  // twips.
  shownPreview_ = Text1->size();
  shownWidth_ = d.width;
  shownHeight_ = d.height;
}

// A text the files cannot keep, or a position that is a number but does
// not fit, is refused with a message and the dialog stays open; a position
// that is no number at all reads 0.
std::optional<CaptionDefinition> frmAddCaptionAutopilot::shownDefinition(std::string& problem) const {
  problem = Latin1Problem("Caption", Text1->toPlainText());
  int32_t place[2] = {0, 0};
  const std::pair<const char*, QLineEdit*> boxes[] = {{"Left", Text2}, {"Top", Text3}};
  // The loop runs only while no problem is found, so only the first refusal is reported.
  for (int k = 0; k < 2 && problem.empty(); ++k) {
    double v = 0;
    if (!ReadTypedNumber(BoxText(boxes[k].second), 1, v) || !AssignNumber(v, place[k])) {
      problem = std::string(boxes[k].first) + " must be a number from -2147483648 to 2147483647 (pixels).";
    }
  }
  if (!problem.empty()) return std::nullopt;
  CaptionDefinition d;
  d.fontName = Latin1Bytes(font_.family());
  d.bold = font_.bold();
  d.italic = font_.italic();
  const double points = font_.pointSizeF();
  // A font set in pixels reports a non-positive point size; it is stored as 0.
  d.fontSize = points > 0 ? points : 0;
  d.strikethru = font_.strikeOut();
  d.underline = font_.underline();
  d.foreColor = colour_;
  d.left = place[0];
  d.top = place[1];
  // An unchanged preview returns the exact twips showDefinition received; otherwise its pixel size
  // is converted, losing any fraction of a pixel.
  const bool sameBox = Text1->size() == shownPreview_;
  d.height = sameBox ? shownHeight_ : static_cast<int32_t>(Text1->height() * TwipsPerPixel);
  d.width = sameBox ? shownWidth_ : static_cast<int32_t>(Text1->width() * TwipsPerPixel);
  d.text = Latin1Bytes(Text1->toPlainText());
  // checkedSlot falls back to 1 when no button is checked.
  d.slot = static_cast<int16_t>(checkedSlot());
  return d;
}

void frmAddCaptionAutopilot::btnOK_Click() {
  std::string problem;
  const std::optional<CaptionDefinition> d = shownDefinition(problem);
  if (!d) {
    // The message begins with the name of the box refused.
    QWidget* refused = Text1;
    // A problem from the text check names neither box, so focus stays on Text1.
    if (problem.starts_with("Left")) refused = Text2;
    if (problem.starts_with("Top")) refused = Text3;
    FocusRefusedField(refused);
    form_.message(problem);
    return;
  }
  // Only the State copy changes; the dialog then closes and is deleted later.
  s_.captionDefinition = *d;
  close();
}

void frmAddCaptionAutopilot::btnCancel_Click() { close(); }

void frmAddCaptionAutopilot::closeEvent(QCloseEvent* e) {
  // closed_ is set before the base handler so isClosed is already true while deletion is pending.
  closed_ = true;
  QWidget::closeEvent(e);
  // The owning window is activated again, so focus returns to it.
  if (QWidget* owner = parentWidget()) owner->activateWindow();
}

}  // namespace molvane
