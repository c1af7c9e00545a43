#pragma once
// The edge bands of every board selected in the element editor at once, docked beside
// the board panel: four sides around a picture, each switched on or off with its band
// for all boards together. Where the boards differ the panel says so: a grey check
// box for a side on for some boards only, a list in red italics for different bands,
// and a label listing the different band decors.

#include "model/boardorientation.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;

namespace kastro {

class TKastroObject;
class Tdaska;

class TKantiranjeEdit : public QWidget {
    Q_OBJECT

public:
    explicit TKantiranjeEdit(QWidget* parent = nullptr);

    // Takes the boards among the objects, in order, and refreshes.
    void SetList(const std::vector<TKastroObject*>& objects);
    const std::vector<Tdaska*>& Boards() const { return flist; }
    // Raised before every change the panel makes, while the boards are as they were.
    std::function<void(TKantiranjeEdit&)> BeforeChange;
    // Raised after every change the panel makes.
    std::function<void(TKantiranjeEdit&)> OnChange;

    QLabel* Image1 = nullptr;
    // Per screen position: above, right, below, left.
    std::array<QCheckBox*, 4> chkArray{};
    std::array<QComboBox*, 4> cbArray{};
    std::array<QLabel*, 4> matLabArray{};

private:
    void Refresh();
    void FillPosition(int position, int side);
    void Clicked(int position);
    void Chosen(int position);
    void Changed();
    int SideOf(int position) const;

    std::vector<Tdaska*> flist;
    TSmjerDaske fOrientation = Gore;
    bool fCommon = false;
};

} // namespace kastro
