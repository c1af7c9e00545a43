#pragma once
// Building blocks of the main window's side panel: the folding panels that stack on
// its pages, and the named rows of edits inside them.

class QFormLayout;
class QWidget;

namespace kastro {

class TIntegerEdit;
class TTipkaPanel;

// A folding panel with the caption in its header around the body; a folded panel
// keeps only its header.
TTipkaPanel* SidePanel(const char* name, const char* caption, QWidget* body, bool open = true);

// An edit named `name` in a row captioned `label` (the label is named name + "Label");
// the tag tells the property panel which value it edits.
template <class Edit>
Edit* NamedEdit(QFormLayout* form, const char* name, const char* label, int tag);

// A whole-number edit with its range, step and start value.
TIntegerEdit* RangeEdit(QFormLayout* form, const char* name, const char* label, int min, int max, int step,
                        int start);

} // namespace kastro
