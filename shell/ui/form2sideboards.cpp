// The context menu's "Bokovi": whether a cabinet's left and right side boards take
// the carcass colour, the front colour or a side colour of their own.

#include "shell/ui/form2.h"

#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/element.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <array>

namespace kastro {

namespace {

// The three colour kinds of a side: item Tag (the left side's; the right side's is
// ten times as much), caption and the board type the kind gives.
struct TSideColourKind {
    int tag;
    const char* caption;
    std::uint8_t boardType;
};
constexpr std::array<TSideColourKind, 3> kSideColourKinds{
    {{1, "Boja korpusa", 0}, {2, "Boja fronte", 1}, {3, "Boja boka", 15}}};
constexpr std::array<const char*, 2> kSideMenus{"Lijevi2", "Desni2"};
constexpr std::array<const char*, 2> kSideCaptions{"Lijevi", "Desni"};
constexpr std::array<std::array<const char*, 3>, 2> kSideItems{
    {{"Bojakorpusa1", "Bojafronte1", "Bojaboka1"}, {"Bojakorpusa2", "Bojafronte2", "Bojaboka2"}}};

int SideOfTag(int tag)
{
    return tag > 9 ? 1 : 0;
}

// Checks the side's item of the board's type; none for a type without an item.
void CheckSideItem(QMenu* side, std::uint8_t boardType)
{
    const QList<QAction*> items = side->actions();
    for (std::size_t i = 0; i < kSideColourKinds.size(); ++i)
        items[qsizetype(i)]->setChecked(kSideColourKinds[i].boardType == boardType);
}

} // namespace

void TForm2::BuildSideBoardMenu(QMenu* bokovi)
{
    for (int side = 0; side < 2; ++side) {
        QMenu* sub = bokovi->addMenu(kSideCaptions[size_t(side)]);
        sub->setObjectName(kSideMenus[size_t(side)]);
        sub->menuAction()->setObjectName(QString(kSideMenus[size_t(side)]) + "Action");
        auto* group = new QActionGroup(sub);
        // A board of another type checks none of them.
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (std::size_t i = 0; i < kSideColourKinds.size(); ++i) {
            QAction* item = sub->addAction(kSideColourKinds[i].caption);
            item->setObjectName(kSideItems[size_t(side)][i]);
            item->setProperty("Tag", kSideColourKinds[i].tag * (side ? 10 : 1));
            item->setCheckable(true);
            item->setChecked(i == 0);
            group->addAction(item);
            QObject::connect(item, &QAction::triggered, this, [this, item](bool checked) { Bojakorpusa1Click(item, checked); });
        }
    }
}

void TForm2::UpdateSideBoardMenu()
{
    auto* bokovi = PopupMenu1->findChild<QMenu*>("miBokovi");
    const bool on = ERClick && ProgramDefaults.DefProjekt.PromjenaBojeBoka;
    bokovi->menuAction()->setVisible(on);
    if (!on)
        return;
    const bool hasFront = ERClick->GetBojaFronte() >= 0;
    for (int side = 0; side < 2; ++side) {
        QMenu* sub = bokovi->findChild<QMenu*>(kSideMenus[size_t(side)]);
        Tdaska* board = ERClick->GetBocnaDaska(side);
        sub->menuAction()->setVisible(board != nullptr);
        if (!board)
            continue;
        CheckSideItem(sub, board->TipDaske());
        sub->actions()[1]->setVisible(hasFront);
    }
}

void TForm2::Bojakorpusa1Click(QAction* item, bool checked)
{
    // Triggering the checked item unchecks it: it stays checked and nothing changes.
    if (!checked) {
        item->setChecked(true);
        return;
    }
    const int tag = item->property("Tag").toInt();
    Tdaska* board = ERClick ? ERClick->GetBocnaDaska(SideOfTag(tag)) : nullptr;
    if (!board) {
        item->setChecked(false);
        return;
    }
    const int kind = tag > 9 ? tag / 10 : tag;
    const auto takeColour = [&](int material) {
        // A cabinet without that colour keeps the board's material; its type stays.
        if (material == -1)
            return false;
        board->SetTexIndex(material);
        return true;
    };
    const auto bandsTakeMaterial = [&] { board->SetKantTexindex(board->TexIndex(), {true, true, true, true}); };
    board->SetTipDaske(kSideColourKinds[size_t(kind - 1)].boardType);
    if (kind == 1) {
        board->SetInheritFront(false);
        if (takeColour(ERClick->GetBojaKorpusa()))
            bandsTakeMaterial();
    } else if (kind == 2) {
        board->FtipFronte = 0;
        if (takeColour(ERClick->GetBojaFronte())) {
            board->SetInheritFront(true);
            bandsTakeMaterial();
        }
    } else {
        board->SetInheritFront(false);
    }
    holder_->ElementChg();
    RedrawAll();
}

} // namespace kastro
