#pragma once
// The small borderless editor shown beside a dimension on the drawing surface: the
// value typed as an expression (which moves the dimensioned object) and the extra
// text. Its buttons swap the dimension's ends and open the style set-up.

#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;

namespace kastro {

class TBaseKota;
class TKotaSetupForm;

class TKoataValueEditForm : public QWidget {
    Q_OBJECT
public:
    explicit TKoataValueEditForm(QWidget* aOwner = nullptr);

    // The one shared editor for the values of a new shape: every change of the value
    // applies at once, and it stays open after a valid value.
    static TKoataValueEditForm* EditKota(TBaseKota* aKota, int X, int Y, std::function<void()> aOnChange,
                                         QWidget* aOwner);
    // A new editor that closes after a valid value.
    static TKoataValueEditForm* EditKotaValue(TBaseKota* aKota, int X, int Y, std::function<void()> aOnChange,
                                              QWidget* aOwner);
    // The shared editor while it is open.
    static TKoataValueEditForm* SharedEditor();

    TBaseKota* Kota() const { return fKota; }
    // Shows the dimension's value and extra text, sized for what it shows, at the screen point.
    void ShowFor(TBaseKota* aKota, int X, int Y);
    // The value rounded to two decimals.
    void SetValue(double aValue);
    // Evaluates the value field; a valid value goes to the dimension, else the field
    // turns red and the error balloon shows the parser's text.
    bool ApplyKotaValue();
    // The style set-up of the dimension, below the editor, modally.
    void OpenKotaSetup();

    std::function<void()> OnChange;
    std::function<void()> OnEnter;
    QString Errorstring;
    bool AutoClose = true;

    QLineEdit* ButtonedEdit1;
    QLineEdit* Edit1;
    QLabel* BalloonHint1;
    QAction* ChangeDirectionButton;
    QAction* SetupButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ValueEdited();
    void ExtraTextEdited();
    void ShowError();
    void ClearError();
    void FocusMoved(QWidget* now);
    void Changed();

    TBaseKota* fKota = nullptr;
    bool fInSetup = false;
};

} // namespace kastro
