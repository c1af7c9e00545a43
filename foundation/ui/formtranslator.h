#pragma once
// The window side of the translator: a Qt window's object tree offered to the
// program-wide translator by object name, with the property names that Forms.lng
// uses mapped onto the widgets' Qt properties:
//   CAPTION  window title, button, label, action and menu text, group box title,
//            tab caption of a tab page
//   HINT     tool tip
//   TEXT     text of a line edit and of an editable combo box
//   ITEMS    the lines of a combo box or list widget (".Item." keys)
//   COLUMNS  the header captions of a tree widget (".Col" keys)
// Class names are the Qt class names in upper case, without namespace, each followed
// by the name the skip lists use for the same kind of control (TEDIT, TCOMBOBOX,
// TTOOLBUTTON, TTOOLBAR, TPOPUPMENU, TACTION or TMENUITEM, TACTIONMAINMENUBAR) and
// that name's ancestors; a skipped class matches under either of its own names.

#include "foundation/translator.h"

#include <memory>
#include <string>

class QObject;

namespace kastro {

std::unique_ptr<TranslatableObject> MakeTranslatable(QObject* object);

// Hands the window to the program-wide translator under its section key.
void TranslateForm(QObject* form, const std::string& section);

} // namespace kastro
