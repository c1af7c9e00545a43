#pragma once
// The formula strip of the element editor: one position, size or angle formula of a
// board or an element, evaluated on every keystroke, with clickable operators and
// dimension words, the object's position and sizes, and "Prihvati" writing it back.
// It fills the panel it is placed in.

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kastro {

class TElement;
class TKastroObject;

class TForm11 : public QWidget {
    Q_OBJECT

public:
    // Told when the strip is shown (true, none) and hidden (false, the edited object).
    using TMyNotifyParent = std::function<void(bool value, TKastroObject* object)>;

    explicit TForm11(QWidget* parent = nullptr);
    ~TForm11() override;

    // Opens the strip on the object's formula of the property index.
    void SetFOrmula(TKastroObject* object, int index);
    // Inserts the text at the caret, replacing the selection.
    void Ubaci(const QString& text);
    void AddName(TElement& element);
    // Focuses the strip and inserts a non-empty text.
    void AddConst(const std::string& text);
    // A clicked variable of the variable editor.
    void OnVariableClick(const std::string& name) { AddConst(name); }

    bool HasError() const { return fError; }
    TKastroObject* Object() const { return VorkObj; }

    TMyNotifyParent JaviParentu;
    // Told before "Prihvati" writes a formula other than the object's, so that the
    // change can be taken back on its own.
    std::function<void()> BeforeChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitToParent();
    void ShowStrip();
    void HideStrip();
    void ShowValues();
    void Evaluate();
    void LabelClicked(int tag);
    void Accept();
    void ShowHelp();

    TKastroObject* VorkObj = nullptr;
    int VorkIndex = -1;
    int formula_ = -1;
    std::string TmpF;
    std::string lastad;
    std::array<QString, 4> texttext;
    bool fError = false;

    QLineEdit* Edit1 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* labResult = nullptr;
    QLabel* labError = nullptr;
    std::array<QLabel*, 11> tagLabels_{};
    std::array<QLabel*, 3> positionValues_{};
    std::array<QLabel*, 3> ColorLabels{};
    std::array<QLabel*, 3> ColorValues{};
};

} // namespace kastro
