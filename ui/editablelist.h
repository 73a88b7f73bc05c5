// An editable drop-down list that keeps exactly the text typed into it: no
// inline completion and no case-folding match when editing ends, while
// picking an entry still fills the box. Every editable list is made here.
#pragma once

#include <QComboBox>
#include <QLineEdit>

namespace molvane {

// When editing ends (Enter, or the box left) Qt turns a text typed into the
// list into a pick of the first entry of that text, as `activated`. A list
// whose typed text is no pick passes `editEnding`: true while Qt does so.
inline void MakeEditableList(QComboBox* c, bool* editEnding = nullptr) {
  // A line edit of its own rather than setEditable(true), which would make
  // the list's drop-down window at once: the boxes hold hundreds of lists,
  // and each drop-down now waits until the list is first dropped.
  auto* edit = new QLineEdit(c);
  edit->setPalette(c->palette());
  // Slots run in the order connected: this one before the list's own,
  // the one below after it.
  if (editEnding) QObject::connect(edit, &QLineEdit::editingFinished, c, [editEnding] { *editEnding = true; });
  c->setLineEdit(edit);  // gives the line edit a completer
  if (editEnding) QObject::connect(edit, &QLineEdit::editingFinished, c, [editEnding] { *editEnding = false; });
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setCompleter(nullptr);
}

}  // namespace molvane
