/*
 * Keeps top-level windows where the user can reach them. ShownWhole tests whether the title bar
 * strip and the inside lie on the union of all screens' available areas; when not, KeepOnScreen
 * moves the frame onto the area AreaFor picks, using PlaceOnArea. ShowWatcher, installed on the
 * application by KeepShownWindowsOnScreen, runs that check on each program-initiated show of an
 * ordinary window, tool or dialog. PlaceApart and RestoredFrame are geometry helpers built on the
 * same rectangles.
 */
#include "ui/onscreen.h"

#include <QApplication>
#include <QEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace molvane {

namespace {

class ShowWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Non-spontaneous shows are those the program triggers itself; shows coming from the window
    // system, and popups or tooltips, are left alone.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      const Qt::WindowType type = w->windowType();
      if (w->isWindow() && (type == Qt::Window || type == Qt::Tool || type == Qt::Dialog)) KeepOnScreen(w);
    }
    // The event is never swallowed; the window is still shown.
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// The right and bottom edges are pulled in first and the left and top last, so a frame wider than
// the area ends at its left edge. Example: frame at x 1800, 300 wide, area 0..1919: x becomes 1919
// - 300 + 1 = 1620.
QPoint PlaceOnArea(const QRect& frame, const QRect& area) {
  QPoint p = frame.topLeft();
  if (frame.right() > area.right()) p.setX(area.right() - frame.width() + 1);
  if (frame.bottom() > area.bottom()) p.setY(area.bottom() - frame.height() + 1);
  if (p.x() < area.left()) p.setX(area.left());
  if (p.y() < area.top()) p.setY(area.top());
  return p;
}

QRect RestoredFrame(const QRect& normal, const QRect& inner, const QRect& frame) {
  // Each edge of the normal rectangle moves by that edge's margin: inner top 130 and frame top 100
  // lift the top by 30, as a title bar would.
  return normal.adjusted(frame.left() - inner.left(), frame.top() - inner.top(), frame.right() - inner.right(),
                         frame.bottom() - inner.bottom());
}

QPoint PlaceApart(const QRect& frame, const QRect& area, const std::vector<QRect>& others) {
  const QPoint pulled = PlaceOnArea(frame, area);
  const auto free = [&](QPoint p) {
    const QRect r(p, frame.size());
    return std::none_of(others.begin(), others.end(), [&](const QRect& o) { return o.intersects(r); });
  };
  if (free(pulled)) return pulled;
  std::optional<QPoint> best;
  const auto distance = [&](QPoint p) { return (p - pulled).manhattanLength(); };
  for (const QRect& o : others) {
    // Beside it on each side, level with it or with the place pulled to.
    const int xs[] = {o.left() - frame.width(), o.right() + 1};
    const int ys[] = {o.top() - frame.height(), o.bottom() + 1};
    std::vector<QPoint> candidates;
    // Per other rectangle, up to eight candidates: left or right of it at the pulled height or its
    // top, above or below it at the pulled x or its left; each is pulled onto the area and the
    // free one nearest in Manhattan distance wins.
    for (int x : xs) candidates.insert(candidates.end(), {{x, pulled.y()}, {x, o.top()}});
    for (int y : ys) candidates.insert(candidates.end(), {{pulled.x(), y}, {o.left(), y}});
    for (QPoint c : candidates) {
      c = PlaceOnArea(QRect(c, frame.size()), area);
      if (free(c) && (!best || distance(c) < distance(*best))) best = c;
    }
  }
  return best ? *best : pulled;
}

bool ShownWhole(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect inside = window->geometry();
  // What must be seen: the title bar and the inside; thin borders beside and
  // below may run over an edge. A window that shows them stays where it is,
  // even across two screens.
  const QRect seen(inside.left(), frame.top(), inside.width(), inside.bottom() - frame.top() + 1);
  QRegion desktop;
  // The union of all screens, so a window spanning two screens still counts as shown whole.
  for (const QScreen* s : QGuiApplication::screens()) desktop += s->availableGeometry();
  return QRegion(seen).subtracted(desktop).isEmpty();
}

QRect AreaFor(const QWidget* window) {
  // The screen under the frame's centre, else the window's own, else the primary; with no screen
  // at all the area is empty and KeepOnScreen does nothing.
  const QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
  if (!screen) screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void KeepOnScreen(QWidget* window) {
  if (!window || !window->isWindow() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  if (ShownWhole(window)) return;
  const QRect area = AreaFor(window);
  if (area.isEmpty()) return;
  const QPoint place = PlaceOnArea(window->frameGeometry(), area);
  // For a top-level widget move() sets the frame's position, matching the frame-based place
  // computed above.
  if (place != window->frameGeometry().topLeft()) window->move(place);
}

// The filter is owned by `owner` and watches every object's events through the application.
void KeepShownWindowsOnScreen(QObject* owner) { qApp->installEventFilter(new ShowWatcher(owner)); }

}  // namespace molvane
