/*
 * Lets the user give one front type to several selected boards through a combo box, with four
 * disabled boxes showing which openings those boards have. The caller fills fSelected first and
 * then calls PopUp, which reads the boards through Refresh and shows the window. A choice in the
 * combo box goes to TypeChosen, which writes the boards and then calls FonChange. Reading and
 * writing both filter the selection through FrontBoards, so other objects may be in it.
 */
#include "editor/ui/daskafrontaeditform.h"

#include "editor/ui/popupwindow.h"

#include "foundation/ui/formtranslator.h"
#include "model/daska.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kastro {

TDaskaFrontaEditForm* DaskaFrontaEditForm = nullptr;

TDaskaFrontaEditForm::TDaskaFrontaEditForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("DaskaFrontaEditForm");
    auto* layout = new QVBoxLayout(this);
    auto* typeRow = new QHBoxLayout();
    typeRow->addWidget(new QLabel("Tip fronte", this));
    TipF = new QComboBox(this);
    TipF->setObjectName("TipF");
    // The item's index is the front type stored in the board, so the order matters: the two Ladica
    // entries are types 6 and 7, and Uklada is 8.
    for (const char* name : {"Nije fronta", "Vrata lijeva", "Vrata desna", "Vrata gore", "Vrata dolje",
                             "ne koristi se", "Ladica", "Ladica", "Uklada"})
        TipF->addItem(name);
    TipF->setMaxVisibleItems(5);
    typeRow->addWidget(TipF, 1);
    layout->addLayout(typeRow);
    gbOtvaranja = new QGroupBox("Otvaranja", this);
    gbOtvaranja->setObjectName("gbOtvaranja");
    auto* boxes = new QHBoxLayout(gbOtvaranja);
    const char* names[4][2] = {{"cbLijevo", "Lijevo"}, {"cbDesno", "Desno"}, {"cbGore", "Gore"}, {"cbDolje", "Dolje"}};
    for (int i = 0; i < 4; ++i) {
        Otvaranja[std::size_t(i)] = new QCheckBox(names[i][1], gbOtvaranja);
        Otvaranja[std::size_t(i)]->setObjectName(names[i][0]);
        Otvaranja[std::size_t(i)]->setProperty("Tag", i + 1);
        Otvaranja[std::size_t(i)]->setTristate(true);
        boxes->addWidget(Otvaranja[std::size_t(i)]);
    }
    // The boxes only show the openings.
    gbOtvaranja->setEnabled(false);
    layout->addWidget(gbOtvaranja);
    // activated fires for a choice by the user only, so setCurrentIndex in Refresh does not write
    // back to the boards.
    connect(TipF, &QComboBox::activated, this, [this](int type) { TypeChosen(type); });
    TranslateForm(this, "EDFRONT");
}

TDaskaFrontaEditForm::~TDaskaFrontaEditForm()
{
    if (DaskaFrontaEditForm == this)
        DaskaFrontaEditForm = nullptr;
}

void TDaskaFrontaEditForm::PopUp(const QPoint& point, std::function<void(TDaskaFrontaEditForm&)> change)
{
    MakeRoundedPopup(*this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The size must be settled before height() is used: for a point at y 500 and a height of 120
    // the top lands at 380.
    adjustSize();
    move(point.x(), point.y() - height());
    Refresh();
    FonChange = std::move(change);
    show();
}

std::vector<Tdaska*> TDaskaFrontaEditForm::FrontBoards() const
{
    std::vector<Tdaska*> boards;
    for (TKastroObject* object : fSelected)
        if (auto* board = dynamic_cast<Tdaska*>(object); board && board->TipDaske() == 1)
            boards.push_back(board);
    return boards;
}

void TDaskaFrontaEditForm::Refresh()
{
    const std::vector<Tdaska*> boards = FrontBoards();
    // all_of is true for an empty range, so the empty case is tested first; no board gives index
    // -1, as mixed types do.
    const bool same = !boards.empty() && std::all_of(boards.begin(), boards.end(), [&](const Tdaska* b) {
        return b->GetTipFronte() == boards.front()->GetTipFronte();
    });
    TipF->setCurrentIndex(same ? boards.front()->GetTipFronte() : -1);
    QFont font = TipF->font();
    font.setItalic(!same);
    TipF->setFont(font);
    for (int i = 0; i < 4; ++i) {
        const std::size_t opening = std::size_t(i + 1);
        const auto has = [opening](const Tdaska* b) { return b->MoguceOtvaranje.test(opening); };
        const bool all = !boards.empty() && std::all_of(boards.begin(), boards.end(), has);
        const bool none = !boards.empty() && std::none_of(boards.begin(), boards.end(), has);
        // Two boards of which one has the opening give neither all nor none, hence the partial
        // state; so does a selection without front boards.
        Otvaranja[std::size_t(i)]->setCheckState(all ? Qt::Checked : none ? Qt::Unchecked : Qt::PartiallyChecked);
    }
}

void TDaskaFrontaEditForm::TypeChosen(int type)
{
    for (Tdaska* board : FrontBoards())
        board->FtipFronte = std::uint8_t(type);
    if (FonChange)
        FonChange(*this);
}

} // namespace kastro
