#pragma once
// A small pop-up that sets the front type of the selected front boards at once and
// shows their openings (read only). Only boards of board type 1 take part.

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace kastro {

class TKastroObject;
class Tdaska;

class TDaskaFrontaEditForm : public QWidget {
    Q_OBJECT

public:
    explicit TDaskaFrontaEditForm(QWidget* parent = nullptr);
    ~TDaskaFrontaEditForm() override;

    // The editor's selection, set before the pop-up is shown.
    std::vector<TKastroObject*> fSelected;
    std::function<void(TDaskaFrontaEditForm&)> FonChange;

    // Shows the pop-up with its left edge at the point's X and its bottom at its Y.
    void PopUp(const QPoint& point, std::function<void(TDaskaFrontaEditForm&)> change);
    void Refresh();

    QComboBox* TipF = nullptr;
    QGroupBox* gbOtvaranja = nullptr;
    // "Lijevo", "Desno", "Gore", "Dolje": openings 1 to 4.
    std::array<QCheckBox*, 4> Otvaranja{};

private:
    std::vector<Tdaska*> FrontBoards() const;
    void TypeChosen(int type);
};

// The pop-up the editor shows now, if any.
extern TDaskaFrontaEditForm* DaskaFrontaEditForm;

} // namespace kastro
