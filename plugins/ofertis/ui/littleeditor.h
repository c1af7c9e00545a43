#pragma once
// The small rich-text editor with its formatting toolbar (font, size, colour, bold,
// italic, underline, alignment), embedded in the offer document window for the
// document title; the options window repeats its toolbar rules for its own editors.
// The editors hold RTF source through the offer rich-text layer.

#include <QTextCharFormat>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QComboBox;
class QTextEdit;
class QToolButton;

namespace kastro::ofertis {

// The colour list's sixteen entries.
extern const std::array<QColor, 16> kLittleEditorColours;

// The editor's content as RTF source on one line (line breaks and NULs removed).
std::string RichEditToText(const QTextEdit& editor);
// Loads the text into the editor: RTF as formatted text, anything else as plain text.
void TextToRichEdit(QTextEdit& editor, const std::string& text);

// One formatting toolbar and the editor it acts on.
class TRichToolbar : public QWidget {
    Q_OBJECT
public:
    explicit TRichToolbar(QWidget* parent = nullptr);

    // The editor formatting acts on; none leaves the toolbar without effect.
    void SetActiveRich(QTextEdit* editor);
    QTextEdit* ActiveRich() const { return fActive; }
    // The attributes of the selection, or the editor's typing attributes without one.
    QTextCharFormat CurrentAttributes() const;
    // Screen fonts in sorted order and the sizes 8 to 36 in steps of 2, showing the third
    // font and the second size ("10").
    void FillFontLists();
    // The same entries, showing the given font and size.
    void FillFontLists(const QString& family, int size);
    // Shows the active editor's selection on the buttons and lists.
    void ShowSelection();

    QComboBox* FontList() const { return fFonts; }
    QComboBox* SizeList() const { return fSizes; }
    QComboBox* ColourList() const { return fColours; }
    QToolButton* StyleButton(int index) const { return fStyles[index]; }

private:
    void MergeFormat(const QTextCharFormat& format);
    void ApplyStyles();
    void ApplyAlignment(int button);

    QTextEdit* fActive = nullptr;
    QComboBox* fFonts;
    QComboBox* fSizes;
    QComboBox* fColours;
    std::array<QToolButton*, 3> fStyles{};
    QButtonGroup* fAlignment;
    bool fShowing = false;
};

class TLittleEditorForm : public QWidget {
    Q_OBJECT
public:
    explicit TLittleEditorForm(QWidget* parent = nullptr);

    QTextEdit* activerich() const { return fEditor; }
    TRichToolbar* Toolbar() const { return fToolbar; }
    QTextCharFormat CurrentAttributes() const { return fToolbar->CurrentAttributes(); }
    // Called with the editor on every change of its text.
    std::function<void(QTextEdit&)> OnEdit;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TRichToolbar* fToolbar;
    QTextEdit* fEditor;
};

// A title editor on the top of the panel, reporting every change.
TLittleEditorForm* ShowLittleEditor(QWidget* panel, std::function<void(QTextEdit&)> notification);

} // namespace kastro::ofertis
