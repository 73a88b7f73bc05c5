#include "ui/windowstyle.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include "ui/frameplace.h"

namespace molvane {

uintptr_t WindowStyle::hWnd() const { return client_ ? static_cast<uintptr_t>(client_->winId()) : 0; }

Qt::WindowFlags WindowStyle::flags() const { return waiting_ ? *waiting_ : client_->windowFlags(); }

bool WindowStyle::titlebar() const { return client_ && !(flags() & Qt::FramelessWindowHint); }

// Changing window flags re-creates the native window. A window shown that
// the window manager has not yet put on the screen would be lost with it:
// the change waits until the window is exposed (or no longer shown).
void WindowStyle::setFlags(Qt::WindowFlags flags) {
  const QWindow* native = client_->windowHandle();
  const bool waits = client_->isVisible() && native && !native->isExposed();
  if (!waits) {
    waiting_.reset();
    remake(flags);
    return;
  }
  const bool started = waiting_.has_value();
  waiting_ = flags;
  if (started) return;
  QPointer<QWidget> client = client_;
  auto* wait = new QTimer(client_);
  wait->setInterval(20);
  QObject::connect(wait, &QTimer::timeout, wait, [this, client, wait, ticks = 0]() mutable {
    if (!client || client != client_ || !waiting_) {
      wait->deleteLater();
      return;
    }
    const QWindow* w = client->windowHandle();
    if (client->isVisible() && w && !w->isExposed() && ++ticks < 250) return;
    wait->deleteLater();
    const Qt::WindowFlags f = *waiting_;
    waiting_.reset();
    if (f != client->windowFlags()) remake(f);
  });
  wait->start();
}

// Keeps the window's place and size and shows it again.
void WindowStyle::remake(Qt::WindowFlags flags) {
  const bool visible = client_->isVisible();
  const QRect geometry = client_->geometry();
  client_->setWindowFlags(flags);
  client_->setGeometry(geometry);
  if (!visible) return;
  client_->show();
  // The window manager forgets, with the old native window, that the
  // windows this one owns stay above it: once it shows the new one, map them
  // again so that it reads that anew (a modal dialog would end on hiding; it
  // keeps itself above).
  QPointer<QWidget> owner = client_;
  auto* wait = new QTimer(client_);
  wait->setInterval(20);
  QObject::connect(wait, &QTimer::timeout, wait, [owner, wait, ticks = 0]() mutable {
    if (!owner) return;
    const QWindow* native = owner->windowHandle();
    if (native && !native->isExposed() && ++ticks < 150) return;
    wait->deleteLater();
    RefreshFrameMargins(owner);
    for (QWidget* w : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!w->isWindow() || !w->isVisible() || w->isModal()) continue;
      w->hide();
      w->show();
    }
  });
  wait->start();
}

void WindowStyle::set(Qt::WindowType f, bool on) {
  if (!client_) return;
  if (static_cast<bool>(flags() & f) == on) return;
  setFlags(on ? flags() | f : flags() & ~f);
}

void WindowStyle::setTitlebar(bool on) { set(Qt::FramelessWindowHint, !on); }

void ShowMouseCursor() { QGuiApplication::restoreOverrideCursor(); }

int32_t WindowStyle::MakeLong(int16_t high, int16_t low) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16) | static_cast<uint16_t>(low));
}

}  // namespace molvane
