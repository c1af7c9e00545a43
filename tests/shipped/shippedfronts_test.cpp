// A project of library cabinets with drawers from the drawer wizard of the element
// editor, fronts added as the editor adds them and shelves from the shelf builder:
// "Sakrij fronte" hides the same boards, with nothing or a cabinet selected, and the
// hardware take-off lists the same rows before saving and after reopening.

#include "librarybuilder.h"
#include "shippedprogram.h"

#include "construction/carcass/fronts.h"
#include "construction/ui/ladicaform.h"
#include "costing/hardwaretakeoff.h"
#include "editor/frontcommands.h"
#include "editor/ui/editelement.h"
#include "model/daska.h"
#include "model/innerbox.h"
#include "model/selection.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <set>
#include <sstream>

namespace kastro::shipped {
namespace {

// Every board of the project as "cabinet/.../board", with whether it is drawn (it
// and every element above it visible).
std::map<std::string, bool> BoardsShown(const std::vector<TElement*>& elements)
{
    std::map<std::string, bool> shown;
    std::function<void(TElement&, const std::string&, bool)> walk = [&](TElement& e, const std::string& path,
                                                                         bool visible) {
        visible = visible && e.Visible();
        for (int i = 0; i < e.ChildDaska().Count(); ++i) {
            Tdaska& board = *e.ChildDaska().GetDaska(i);
            shown[path + "/" + board.Naziv() + "#" + std::to_string(i)] = visible && board.Visible();
        }
        for (int i = 0; i < e.ElmList().Count(); ++i) {
            TElement& child = *e.ElmList().GetElement(i);
            walk(child, path + "/" + child.Naziv() + "#" + std::to_string(i), visible);
        }
    };
    for (std::size_t k = 0; k < elements.size(); ++k)
        walk(*elements[k], elements[k]->Naziv() + "#" + std::to_string(k), true);
    return shown;
}

// The take-off's rows as text: piece items with their pieces, length items with
// their width, decor and length.
std::vector<std::string> TakeOffRows(const std::vector<TElement*>& elements)
{
    TPotrosniUtrosak takeoff;
    takeoff.GenerirajPotroseno(elements);
    std::vector<std::string> rows;
    for (const auto& row : takeoff.KomadniList) {
        std::ostringstream text;
        text << row->Item()->GetNaziv() << " " << double(row->GetPot());
        rows.push_back(text.str());
    }
    for (const auto& row : takeoff.DuzniList) {
        std::ostringstream text;
        text << row->Item()->GetNaziv() << " " << row->DataRec.sirina << " " << row->Getname() << " "
             << row->DataRec.duzina;
        rows.push_back(text.str());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

using ShippedFronts = ShippedProgram;

TEST_F(ShippedFronts, HidingFrontsAndTheTakeOffAreTheSameAfterReopening)
{
    Start();
    TElement* doors = Place("Donji/Donji 600.E3D", 0);
    TElement* drawers = Place("Donji/Ladicar 600.E3D", 600);
    TElement* added = Place("Donji/Donji 400.E3D", 1200);
    ASSERT_TRUE(doors && drawers && added);
    // Two wizard drawers in the door cabinet's opening, added in the element editor
    // between the boards chosen there.
    TForm1& main = *routine->MainWindow();
    main.ProjectWindow()->Holder()->Selekcija()->SelectOne(doors, nullptr);
    bool edited = false;
    OnShippedModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<Teditelement*>(modal);
        ASSERT_TRUE(editor) << modal->metaObject()->className();
        TElement& cabinet = *editor->Edited();
        for (int i = 0; i < cabinet.ChildDaska().Count(); ++i) {
            Tdaska* board = cabinet.ChildDaska().GetDaska(i);
            if (board->Naziv() == "BL" || board->Naziv() == "BD" || board->Naziv() == "Podnica" ||
                board->Naziv() == "POL")
                editor->Select(true, board);
        }
        OnShippedModalOf("kastro::TLadicaForm", [](QWidget* wizard) {
            auto& form = *static_cast<TLadicaForm*>(wizard);
            while (form.CurrentStep() != 9) {
                if (form.CurrentStep() == 3) {
                    auto* count = form.findChild<QLineEdit*>("Edit1");
                    count->clear();
                    QTest::keyClicks(count, "2");
                }
                QTest::mouseClick(form.Nastavak, Qt::LeftButton);
            }
            QTest::mouseClick(form.Nastavak, Qt::LeftButton);
        });
        editor->findChild<QToolButton*>("DodajBtn11")->click();
        RecalcList.WaitFor();
        edited = true;
        editor->findChild<QToolButton*>("SpeedButton4")->click();
    });
    main.findChild<QAction*>("UrediElement1")->trigger();
    RecalcList.WaitFor();
    ASSERT_TRUE(edited);
    // The small cabinet's door replaced by a pair of fronts and a full front, and two
    // shelves added, whose default bands are listed with the library's.
    Tselection door;
    for (int i = 0; i < added->ElmList().Count(); ++i)
        if (dynamic_cast<TfrontaElement*>(added->ElmList().GetElement(i)))
            door.AddToList(added->ElmList().GetElement(i), nullptr);
    ASSERT_EQ(door.Count(), 1);
    door.DeleteProc(nullptr, nullptr, true);
    shipped::AddShelves(*added, 2);
    AddDoubleFront(*added, nullptr);
    AddFullFront(*added);
    for (TElement* e : CurrentHolder->Elements())
        e->RecalcFormula(nullptr);
    RecalcList.WaitFor();

    QAction* hide = main.findChild<QAction*>("SakrijFronte1");
    ASSERT_TRUE(hide);
    // Fronts hidden with nothing selected (all elements) and with the door cabinet selected.
    const auto hidden = [&] {
        std::vector<std::map<std::string, bool>> seen;
        TElementHolder& holder = *main.ProjectWindow()->Holder();
        for (bool one : {false, true}) {
            holder.Selekcija()->ClearList(nullptr);
            if (one)
                holder.Selekcija()->SelectOne(holder.Elements().front(), nullptr);
            hide->trigger();
            seen.push_back(BoardsShown(holder.Elements()));
            hide->trigger();
            for (const auto& [board, shown] : BoardsShown(holder.Elements()))
                EXPECT_TRUE(shown) << board << " shown again";
        }
        holder.Selekcija()->ClearList(nullptr);
        return seen;
    };
    const std::vector<std::map<std::string, bool>> before = hidden();
    const std::vector<std::string> rowsBefore = TakeOffRows(CurrentHolder->Elements());
    // Every front board is hidden: the two doors, the five drawer fronts and the three
    // added fronts.
    int hiddenFronts = 0;
    for (const auto& [board, shown] : before[0])
        hiddenFronts += !shown && board.substr(board.rfind('/') + 1).starts_with("FR#");
    EXPECT_EQ(hiddenFronts, 2 + 2 + 3 + 3);

    const std::vector<TElement*> reopened = SaveAndReopen("fronts.S3D");
    ASSERT_EQ(reopened.size(), 3u);
    EXPECT_EQ(hidden(), before);
    EXPECT_EQ(TakeOffRows(reopened), rowsBefore);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
