#pragma once
// The remark pop-up of the selected boards: one remark text and ten numbered remark
// lines set on all selected boards at once. A field or line is italic where another
// selected board differs from the one shown. It closes when it loses the focus.

#include <QWidget>

#include <vector>

class QLineEdit;
class QTableWidget;

namespace kastro {

class TKastroObject;

class TDaskaPrimjerbaEditForm : public QWidget {
    Q_OBJECT

public:
    explicit TDaskaPrimjerbaEditForm(QWidget* parent = nullptr);
    ~TDaskaPrimjerbaEditForm() override;

    // The editor's selection, set before the pop-up is shown (not owned).
    std::vector<TKastroObject*> fSelected;

    // Shows the pop-up with its left edge at the point's X and its bottom at its Y.
    void PopUp(const QPoint& point);
    // Fills the fields from the first selected board and marks the differences.
    void Fill();

    QLineEdit* edPrimjedba = nullptr;
    QTableWidget* VTS = nullptr;

private:
    void Mark();
    void RemarkEdited();
    void LineEdited(int row, int column);
    bool fFilling = false;
};

// The pop-up open now, if any.
extern TDaskaPrimjerbaEditForm* DaskaPrimjerbaEditForm;

} // namespace kastro
