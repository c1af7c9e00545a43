#pragma once
// The choice window of part replacement: the matching parts as a check list sorted by
// their Y position (descending text order), "Uključi sve" and "Isključi sve" for
// every enabled part, "Zadrži frontu", and "Prihvati". The listed parts show their
// selection boxes in the 3D view: all of them while the window is open (checked
// ones), or only the one under the mouse, as the setting ReplaceElementShowType says.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kastro {

class TKastroObject;

class TReplaceelementListForm : public QDialog {
    Q_OBJECT
public:
    explicit TReplaceelementListForm(QWidget* parent = nullptr);

    // Inserts the part at its key's place: checked when visible and enabled,
    // unavailable when not enabled.
    void AddToCheck(const std::string& key, const std::string& text, bool visible, bool enabled,
                    TKastroObject* object);
    // Shows the window modally; the checked parts in list order, none when it is not
    // accepted.
    std::vector<TKastroObject*> GetCheckLIst();
    bool Zadrzifrontu() const;

    // Asked to redraw the scene after each change of the boxes shown.
    std::function<void()> fOnShowMouseOver;

    // Sizes the window for its items (also done by GetCheckLIst), within the work area
    // `area` (the screen's when empty), where a long list scrolls.
    void FitToItems(const QRect& area = QRect());
    // The part of a list row.
    TKastroObject* PartAt(int row) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void SetAllChecked(bool checked);
    void ShowBox(TKastroObject* object, bool visible);
    void ItemChanged(QListWidgetItem* item);
    void MouseOverRow(int row);
    bool ShowAllMode() const;

    QListWidget* CheckListBox1;
    QPushButton* btnUkljuciSve;
    QPushButton* btnIskljuciSve;
    QPushButton* btnPrihvati;
    QCheckBox* cbZadrziFrontu;
    std::vector<std::string> ts;
    int prevIndex = -1;
    TKastroObject* lastBoxRenderingObject = nullptr;
    bool fFilling = false;
};

// Registers the window and the yes/no question with the part replacement.
void RegisterPartReplacementWindows();
// The boards to paint (materials window) and the elements using a joint macro are
// chosen in this window too.
void RegisterCheckListChoices();

} // namespace kastro
