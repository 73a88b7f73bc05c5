/*
 * Reads and sets a tool window's outer frame in twips, converting with TwipsPerPixel, and records
 * whether a move under way is the program's and whether the window has closed.
 */
#include "ui/toolwindow.h"

#include <cmath>

#include "ui/frameplace.h"
#include "ui/onscreen.h"
#include "ui/twips.h"

namespace molvane {

ToolWindow::ToolWindow(QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags) {}

int ToolWindow::leftTwips() const { return frameGeometry().x() * TwipsPerPixel; }
int ToolWindow::topTwips() const { return frameGeometry().y() * TwipsPerPixel; }
int ToolWindow::widthTwips() const { return frameGeometry().width() * TwipsPerPixel; }
int ToolWindow::heightTwips() const { return frameGeometry().height() * TwipsPerPixel; }

void ToolWindow::placeAtTwips(double left, double top) {
  if (!std::isfinite(left) || !std::isfinite(top)) return;
  const QPoint place(PixelsOfTwips(left), PixelsOfTwips(top));
  PlaceFramed(this, [this, place](bool framed) {
    // placing_ brackets the move so that move handlers can tell it from the user's.
    placing_ = true;
    move(place);
    placing_ = false;
    if (framed && isVisible()) keepOnScreen();
  });
}

void ToolWindow::keepOnScreen() { KeepOnScreen(this); }

bool ToolWindow::placing() const { return placing_ || FramePlacementPending(this); }

// Only the first call returns true, so closing work runs once.
bool ToolWindow::markClosed() {
  if (closed_) return false;
  closed_ = true;
  return true;
}

}  // namespace molvane
