/*
 * Owns the windows of the control menus: the thrust panels by slot, with slot 0 the default panel,
 * the caption editor and the autopilot windows. Entries are QPointers, so a deleted window reads
 * as null. ForgetClosed also drops a window that is closed but not yet deleted, so the open paths
 * build a fresh window instead of reusing a closing one. The caption editor callback is registered
 * with the window services on construction and cleared on destruction.
 */
#include "control/controlwindows.h"

#include "ui/text.h"
#include "ui/windowservices.h"

namespace molvane {

namespace {

// A window that has been closed is only waiting to be deleted.
template <typename W>
void ForgetClosed(QPointer<W>& p) {
  // A closed window may still exist until its deletion runs, so the pointer alone is not enough.
  if (p && p->isClosed()) p = nullptr;
}

}  // namespace

ControlWindows::ControlWindows(WindowServices& form)
    : form_(form), s_(form.state()), autopilot_(std::make_unique<AutopilotWindows>(form)) {
  // The services can then open the editor on slot k; the destructor clears this so it never calls
  // a destroyed object.
  form_.setCaptionEditor([this](int k) { editCaption(k); });
}

ControlWindows::~ControlWindows() { form_.setCaptionEditor({}); }

// Unlike openBox, slot 0 (the default panel) is accepted here; a closed panel reads as none.
FormControlCenter* ControlWindows::thrustPanel(int slot) const {
  if (slot < 0 || slot > MaxSlots) return nullptr;
  FormControlCenter* p = panels_[static_cast<size_t>(slot)];
  return p && !p->isClosed() ? p : nullptr;
}

void ControlWindows::openBox(BoxKind kind, int slot) {
  // Only thrust boxes of slots 1..MaxSlots are handled; anything else is ignored.
  if (kind != BoxKind::Thrust || slot < 1 || slot > MaxSlots) return;
  QPointer<FormControlCenter>& p = panels_[static_cast<size_t>(slot)];
  ForgetClosed(p);
  if (!p) p = new FormControlCenter(form_, s_, slot);
  // The record is applied on every open, including to a reused panel.
  p->applyRecord();
  p->show();
  p->raise();
}

void ControlWindows::closeBox(BoxKind kind, int slot) {
  if (kind != BoxKind::Thrust || slot < 1 || slot > MaxSlots) return;
  // Out of the table first: the closed window goes away later.
  QPointer<FormControlCenter> p = panels_[static_cast<size_t>(slot)];
  panels_[static_cast<size_t>(slot)] = nullptr;
  if (p) p->close();
}

void ControlWindows::closeDefaultThrustPanel() {
  QPointer<FormControlCenter> p = panels_[0];
  panels_[0] = nullptr;
  if (p) p->close();
}

FormControlCenter* ControlWindows::showDefaultPanel(bool reloadFirst) {
  // With reloadFirst the existing default panel is closed and a new one built. Otherwise an open
  // one is reused as it is, without applyRecord.
  if (reloadFirst) closeDefaultThrustPanel();
  QPointer<FormControlCenter>& p = panels_[0];
  ForgetClosed(p);
  if (!p) p = new FormControlCenter(form_, s_, 0);
  p->show();
  p->raise();
  return p;
}

void ControlWindows::openDefaultThrustPanel() {
  closeDefaultThrustPanel();
  // Always a new panel, set up from the record and the saved texts, and shown without being
  // raised.
  FormControlCenter* p = new FormControlCenter(form_, s_, 0);
  panels_[0] = p;
  p->applyRecord();
  p->confirmSelection(true);
  p->Text1->setText(Latin1(s_.controlCenterText1));
  p->Text2->setText(Latin1(s_.controlCenterText2));
  p->Command24_Click(true);
  p->show();
}

void ControlWindows::showCaptionEditor(bool reloadFirst) {
  // A reload discards the open editor, so the new one loads slot 1 afresh.
  if (reloadFirst && captionEditor_) {
    captionEditor_->close();
    captionEditor_ = nullptr;
  }
  ForgetClosed(captionEditor_);
  if (!captionEditor_) captionEditor_ = new frmAddCaption(form_, s_);
  captionEditor_->show();
  captionEditor_->raise();
}

void ControlWindows::editCaption(int k) {
  if (k < 1 || k > MaxCaptions) return;
  ForgetClosed(captionEditor_);
  // An open editor is reused. Checking the button does not load the slot, hence the explicit
  // Option1_Click.
  if (!captionEditor_) captionEditor_ = new frmAddCaption(form_, s_);
  captionEditor_->checkSlot(k);
  captionEditor_->Option1_Click(k);
  captionEditor_->show();
  captionEditor_->raise();
}

void ControlWindows::show(InstrumentWindow w, bool reloadFirst) {
  switch (w) {
    case InstrumentWindow::ControlPanel:
      // The menu item opens it afresh; the situation loaders restore it.
      if (reloadFirst) {
        showDefaultPanel(true);
      } else {
        openDefaultThrustPanel();
      }
      break;
    case InstrumentWindow::AddCaption: showCaptionEditor(reloadFirst); break;
    case InstrumentWindow::AutoPilot: autopilot_->show(reloadFirst); break;
    default: break;
  }
}

bool ControlWindows::isShown(InstrumentWindow w) const {
  switch (w) {
    // thrustPanel(0) filters out a closed panel before its visibility is read.
    case InstrumentWindow::ControlPanel: return thrustPanel(0) && panels_[0]->isVisible();
    case InstrumentWindow::AddCaption: return captionEditor() && captionEditor_->isVisible();
    case InstrumentWindow::AutoPilot: return autopilot_->isShown();
    default: return false;
  }
}

void ControlWindows::close(InstrumentWindow w) {
  switch (w) {
    case InstrumentWindow::ControlPanel: closeDefaultThrustPanel(); break;
    case InstrumentWindow::AddCaption:
      if (captionEditor_) captionEditor_->close();
      captionEditor_ = nullptr;
      break;
    case InstrumentWindow::AutoPilot: autopilot_->close(); break;
    default: break;
  }
}

void ControlWindows::refreshObjectLists() {
  // The loop includes slot 0 and skips panels that are closed but not yet deleted.
  for (const QPointer<FormControlCenter>& p : panels_) {
    if (p && !p->isClosed()) p->refreshObjectLists();
  }
  autopilot_->refreshObjectLists();
}

// Only the default panel picks bodies by name; the others follow theirs.
void ControlWindows::bodyLeftTable() {
  if (FormControlCenter* p = thrustPanel(0)) p->bodyLeftTable();
}

void ControlWindows::closeStartupWindows() {
  // The slot panels and the caption editor stay open.
  closeDefaultThrustPanel();
  autopilot_->close();
}

}  // namespace molvane
