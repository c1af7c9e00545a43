// The shipped joints, CNC set-up, costing data and element library, as the program
// finds them in its own folder on a fresh machine.

#include "librarybuilder.h"
#include "shippedprogram.h"

#include "catalogues/pricemargins.h"
#include "catalogues/usluge.h"
#include "cnc/cncmake.h"
#include "construction/carcass/fronts.h"
#include "costing/calcgroups.h"
#include "foundation/defaultdata.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/makrospoj.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/elementfile.h"
#include "shell/ui/form1.h"
#include "support/screenshot.h"

#include <QAction>

#include <algorithm>
#include <cmath>
#include <map>

namespace kastro::shipped {
namespace {

// Walks the folder and its subfolders and keeps regular files whose extension is exactly ".E3D" or
// ".e3d"; a mixed case such as ".E3d" is passed over. A folder that does not exist makes the
// directory iterator throw, so it ends the calling test instead of giving an empty list.
std::vector<fs::path> LibraryFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && (entry.path().extension() == ".E3D" || entry.path().extension() == ".e3d"))
            files.push_back(entry.path());
    // Directory iteration has no guaranteed order. Sorting makes the tests load the files in the
    // same sequence on each run, so a failure that depends on what was loaded before can be
    // repeated.
    std::sort(files.begin(), files.end());
    return files;
}

// The holes of every board of the element and its child elements.
int HolesOf(TElement& element)
{
    // A board for which FindListaRupa gives null adds nothing; the recursion then takes in child
    // elements at whatever depth they sit.
    int holes = 0;
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (TGrupaList* groups = FindListaRupa(*element.ChildDaska().GetDaska(i)))
            holes += int(groups->CountBrojRupa());
    for (int i = 0; i < element.ElmList().Count(); ++i)
        holes += HolesOf(*element.ElmList().GetElement(i));
    return holes;
}

// Looks at the element's own boards only, not at those of its child elements. Returns null when no
// board has a hole, so callers have to check the result.
Tdaska* MostDrilledBoard(TElement& element)
{
    Tdaska* best = nullptr;
    double most = 0;
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        Tdaska* board = element.ChildDaska().GetDaska(i);
        // The comparison is strict, so the first board wins a tie: counts of 4, 9 and 9 give the
        // second board. Starting from 0 also keeps a board without holes from being chosen.
        if (TGrupaList* groups = FindListaRupa(*board); groups && groups->CountBrojRupa() > most) {
            most = groups->CountBrojRupa();
            best = board;
        }
    }
    return best;
}

// The hole groups of every board of the element and its child elements, by name, with
// the holes each name holds.
void CountGroups(TElement& element, std::map<std::string, int>& groups)
{
    // Counts are added to whatever the map already holds, so the caller passes an empty map to get
    // the totals of one element. Indexing by name creates the entry even for a group with no
    // holes, so a group can be present with a count of 0.
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (TGrupaList* list = FindListaRupa(*element.ChildDaska().GetDaska(i)))
            for (int g = 0; g < list->GetCount(); ++g)
                groups[list->GetGrupa(g)->Name()] += int(list->GetGrupa(g)->CountBrojRupa());
    for (int i = 0; i < element.ElmList().Count(); ++i)
        CountGroups(*element.ElmList().GetElement(i), groups);
}

using ShippedStart = ShippedProgram;

TEST_F(ShippedStart, LoadsJointsCostingAndCncSetUpWithoutAnError)
{
    Start();
    // Comparing with an empty vector, rather than asking for emptiness, makes a failure print the
    // messages themselves.
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(LogErrors(), std::vector<std::string>{});
    // Sides join bottoms, tops, rails, backs, shelves and drawers by themselves; fronts
    // get their handle.
    ASSERT_TRUE(PocetniSpojevi().GetMSpoj(0));
    for (int role : {0, 1, 2, 4, 5, 6, 7, 8}) {
        // The assertion on the next line guards the dereferences below it: a role without a list
        // of joints ends the test there.
        const auto makers = PocetniSpojevi().GetSpojeviDaske(role);
        ASSERT_TRUE(makers) << "role " << role;
        for (int i = 0; i < int(makers->size()); ++i) {
            const tMakroSpojCustom& maker = *makers->at(std::size_t(i));
            EXPECT_TRUE(fs::exists(folder / "Makro" / maker.PrviMakro)) << role;
            // The second macro is optional and is looked for only when the joint names one; the
            // first has to exist for each joint.
            if (!maker.DrugiMakro.empty()) {
                EXPECT_TRUE(fs::exists(folder / "Makro" / maker.DrugiMakro)) << role;
            }
        }
    }
    ASSERT_GT(GetCalcGroupList().Count(), 0u);
    EXPECT_TRUE(GetCalcGroupList().GetActiveGroup());
    for (TpriceDefType kind : {pdtMaterial, pdtOkov, pdtRubneTrake}) {
        // The margin defaults are asserted before they are dereferenced, once for each of the
        // three price kinds.
        ASSERT_TRUE(PriceMarginDefaults(kind));
        EXPECT_GT(PriceMarginDefaults(kind)->GetActiveMargin(), 0) << int(kind);
    }
    EXPECT_GE(GetUslugeList().Count(), 4u);
    EXPECT_EQ(ReadCncMachineType(), 9);
    // "Pomoc" offers the user guide, which ships in the Help folder.
    bool guide = false;
    // The search covers the window's whole object tree, so it doesn't matter which menu holds the
    // action. The text has to match exactly, and fromUtf8 keeps its accented letters intact.
    for (const QAction* action : routine->MainWindow()->findChildren<QAction*>())
        guide |= action->text() == QString::fromUtf8("Korisnički priručnik");
    EXPECT_TRUE(guide);
    EXPECT_TRUE(fs::is_regular_file(folder / "Help" / "Kastro.html"));
}

TEST_F(ShippedStart, EveryLibraryElementOpensRecalculatesDrillsAndPricesAboveZero)
{
    Start();
    const std::vector<fs::path> files = LibraryFiles(folder / "ELMsav");
    // Equality catches a surplus file as well as a missing one. The quick elements below are only
    // counted; the loop doesn't open them.
    ASSERT_EQ(files.size(), ShippedLibrary().size());
    const std::vector<fs::path> quick = LibraryFiles(folder / "System" / "PreDefElm");
    EXPECT_GE(quick.size(), 4u);
    TElementHolder& project = *CurrentHolder;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::unique_ptr<TElement> loaded = LoadElementFile(file.string(), "", 0);
        ASSERT_TRUE(loaded);
        // The unique_ptr gives up the element before the project receives it, so it isn't deleted
        // at the end of the loop pass while the project still uses it. The project isn't emptied
        // between files, so each element joins those loaded earlier.
        TElement* element = loaded.release();
        project.DodajElement(element, true);
        element->RecalcFormula(nullptr);
        // Recalculation goes through a queue; the price and the holes below are read only after it
        // has finished.
        RecalcList.WaitFor();
        // The element carries its file's name without the extension: "Donji 600.E3D" has to load
        // as "Donji 600".
        EXPECT_EQ(element->Naziv(), file.stem().string());
        EXPECT_GT(element->ChildDaska().Count() + element->ElmList().Count(), 0);
        // A handle model is priced on the front it goes onto, by the front's hardware item.
        const bool handle = file.parent_path().filename() == "Ruckice";
        if (!handle) {
            EXPECT_GT(element->GetCijenaE(), 0);
        }
        if (!handle && file.parent_path().filename() != "Dodaci") {
            EXPECT_GT(HolesOf(*element), 8);
        }
    }
    EXPECT_EQ(messages, std::vector<std::string>{});
}

// The corner cabinet is square in plan with arms of a base cabinet's depth; its one
// door closes the diagonal opening from the left arm's front end to the right arm's,
// inside the cabinet's square and height.
TEST_F(ShippedStart, TheCornerCabinetsDoorClosesTheDiagonalBetweenArmsOfABaseCabinetsDepth)
{
    Start();
    TElement* corner = Place("Donji/Kutni 900.E3D");
    ASSERT_TRUE(corner);
    const double width = corner->Sirina(), arms = corner->GetVarValue("BOKOVI");
    EXPECT_EQ(corner->Dubina(), width);
    EXPECT_EQ(arms, ProgramDefaults.PodniKO.dub);
    std::vector<TElement*> doors;
    // Only direct children are examined, and the cast keeps those that are fronts; the assertion
    // below then makes doors.front() valid.
    for (int i = 0; i < corner->ElmList().Count(); ++i)
        if (auto* door = dynamic_cast<TfrontaElement*>(corner->ElmList().GetElement(i)))
            doors.push_back(door);
    ASSERT_EQ(doors.size(), 1u);
    TElement& door = *doors.front();
    EXPECT_NEAR(door.GetKut(1), 45, 1);
    // The opening is the hypotenuse of a right triangle whose two legs are both width minus arms.
    // For a width of 900 and arms of 560 the legs are 340 and the door should be about 481 wide,
    // give or take its own thickness.
    EXPECT_NEAR(door.Sirina(), (width - arms) * std::sqrt(2.0), door.Dubina());
    EXPECT_GE(door.YPos(), 0);
    EXPECT_LE(door.YPos() + door.Visina(), corner->Visina());
    // The door's corners in plan, in the cabinet's millimetres (to half a millimetre):
    // in front at most by its thickness, its back face's ends at the arms' front ends.
    const auto at = [&](double along, double depth) {
        // In the door's own frame its width runs along x and its thickness towards negative z. The
        // point is scaled from millimetres by 0.001 for the transforms and back by 1000, going
        // through absolute coordinates so that the door's turn and position are both included.
        const Vec3f local{float(along), 0.0f, float(-depth)};
        return Vec3f(corner->AbsoluteToLocal(door.LocalToAbsolute(local * 0.001f)) * 1000.0f);
    };
    // The two loops visit the four corners of the door in plan. Height plays no part here, since y
    // stays 0 and was checked above.
    for (double along : {0.0, door.Sirina()})
        for (double depth : {0.0, door.Dubina()}) {
            const Vec3f p = at(along, depth);
            EXPECT_GE(p.x, -0.5) << along << "," << depth;
            EXPECT_LE(p.x, width + 0.5) << along << "," << depth;
            // In the cabinet's frame the front is at z = 0 and the back at z = -width, so depth is
            // checked against negative numbers.
            EXPECT_GE(p.z, -width - 0.5) << along << "," << depth;
            EXPECT_LE(p.z, door.Dubina() + 0.5) << along << "," << depth;
        }
    const auto distance = [](const Vec3f& p, double x, double z) { return std::hypot(p.x - x, p.z - z); };
    EXPECT_LT(distance(at(0, door.Dubina()), arms, 0), door.Dubina()) << "the left arm's front end";
    // The left arm ends at (arms, 0) and the right one at (width, arms - width). With 900 and 560
    // these are (560, 0) and (900, -340), 340 apart on both axes, which is the 45 degree line the
    // door has to follow.
    EXPECT_LT(distance(at(door.Sirina(), door.Dubina()), width, arms - width), door.Dubina())
        << "the right arm's front end";
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(ShippedStart, TheJointsDrillABaseCabinetForDowelsCamsShelfPinsHingesAndTheBackGroove)
{
    Start();
    TElement* element = Place("Donji/Donji 600.E3D");
    ASSERT_TRUE(element);
    std::map<std::string, int> groups;
    CountGroups(*element, groups);
    std::string seen;
    // The summary is built before the lookups below, because indexing the map with an absent name
    // would insert it with 0 and blur what was really found.
    for (const auto& [name, holes] : groups)
        seen += name + "=" + std::to_string(holes) + " ";
    for (const char* name : {"TiplBok", "EkscentarBok", "RasterPrednji", "RasterStraznji", "Sarka"})
        EXPECT_GT(groups[name], 0) << name << " in " << seen;
    // The back groove is checked for presence only, so its group passes whatever its hole count
    // is.
    EXPECT_TRUE(groups.contains("UtorLedja")) << seen;
}

TEST_F(ShippedStart, ADrilledSideGetsAProgramForTheChosenMachine)
{
    Start();
    TElement* element = Place("Donji/Donji 600.E3D");
    ASSERT_TRUE(element);
    Tdaska* side = MostDrilledBoard(*element);
    ASSERT_TRUE(side);
    TCncMake run;
    // The program is made for the machine type read from the set-up, the same value the start-up
    // test expects to be 9.
    run.Findex = ReadCncMachineType();
    run.Build = 2;
    const std::string program = (folder / "side.NC").string();
    run.NapraviFile(program, *side, 1, false);
    std::ifstream in(program);
    // The stream iterators read the file whole, white space included. If no file was written the
    // text is empty and the checks below fail. The search for "%" is limited to position 0, so it
    // asks whether the program starts with that sign.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Every drilled diameter finds its tool block: a tool change, then the holes.
    EXPECT_EQ(text.rfind("%", 0), 0u) << text;
    EXPECT_NE(text.find(" M6"), std::string::npos) << text;
    EXPECT_NE(text.find("G0 X"), std::string::npos) << text;
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(LogErrors(), std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped

#include "construction/carcass/fronts.h"
#include "editor/ui/editelement.h"
#include "model/selection.h"
#include "projectfiles/ui/elmloader.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace kastro::shipped {
namespace {

// Adds the element itself if it is a handle, then descends into its children. The pointers are
// borrowed, so they have to be collected after any replacement of handles, not before.
void CollectHandles(TElement& element, std::vector<TRuckicaElement*>& handles)
{
    if (auto* handle = dynamic_cast<TRuckicaElement*>(&element))
        handles.push_back(handle);
    for (int i = 0; i < element.ElmList().Count(); ++i)
        CollectHandles(*element.ElmList().GetElement(i), handles);
}

// The element editor's "Zamjeni ručkice" on the drawer unit opens the library in its
// handles' folder, with the shipped handles to choose; the one chosen replaces every
// handle of the unit.
TEST_F(ShippedStart, ZamjeniRuckiceOffersTheLibrarysHandlesAndPutsTheChosenOneOnEveryDrawer)
{
    // The skip comes before Start, so the program isn't started where the editor can't be shown.
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the editor's GL view needs a window system";
    Start();
    TElement* drawers = Place("Donji/Ladicar 600.E3D");
    ASSERT_TRUE(drawers);
    CurrentHolder->Selekcija()->SelectOne(drawers, nullptr);
    QStringList offered;
    bool opened = false;
    // The handler is registered before the command that opens the editor, because the rest of the
    // test waits while a modal window is open. It writes to the locals by reference, and they
    // outlive it.
    OnShippedModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<Teditelement*>(modal);
        ASSERT_TRUE(editor) << modal->metaObject()->className();
        opened = true;
        // The browser opens from inside the editor, so its handler has to be in place before the
        // replace action is triggered further down.
        OnShippedModalOf("kastro::TElmLoader", [&](QWidget* window) {
            auto* browser = static_cast<TElmLoader*>(window);
            for (int i = 0; i < browser->FileList()->count(); ++i)
                offered << browser->FileList()->item(i)->text();
            SaveScreenshot(*browser, "shipped_zamjeni_ruckice.png");
            // A missing handle gives -1 and nothing is chosen; the browser is still closed, and
            // the comparison of the offered names reports the failure.
            const int row = int(offered.indexOf(QString::fromUtf8("Ručkica 192")));
            if (row >= 0) {
                browser->OpenRow(row);
                auto* load = browser->findChild<QPushButton*>("btnUcitaj");
                EXPECT_TRUE(load->isEnabled()) << "a handle the unit's handles may be replaced by";
                load->click();
            }
            // If loading did not close the browser it is rejected here, since a modal window left
            // open would keep the test from going on.
            if (browser->isVisible())
                browser->reject();
        });
        QAction* replace = nullptr;
        for (QAction* action : editor->findChildren<QAction*>("acZamjeniRuckice"))
            replace = action;
        ASSERT_TRUE(replace);
        replace->trigger();
        QApplication::processEvents();
        editor->findChild<QToolButton*>("SpeedButton4")->click();
    });
    routine->MainWindow()->findChild<QAction*>("UrediElement1")->trigger();
    // An assertion that fails inside the handler leaves only the handler, so this flag tells the
    // test whether the editor was really reached.
    ASSERT_TRUE(opened);
    EXPECT_EQ(offered, (QStringList{QString::fromUtf8("Ručkica 128"), QString::fromUtf8("Ručkica 192")}));
    std::vector<TRuckicaElement*> handles;
    CollectHandles(*drawers, handles);
    // Requiring at least three handles keeps the loop below from passing on an empty or nearly
    // empty list.
    ASSERT_GE(handles.size(), 3u);
    for (TRuckicaElement* handle : handles)
        EXPECT_EQ(handle->Sirina(), 192);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

// "Ucitaj aparat" opens the model browser on the shipped appliance, and the model
// chosen stands in the project at its size.
TEST_F(ShippedStart, UcitajAparatOffersTheShippedApplianceAndPutsItIntoTheProject)
{
    Start();
    QStringList offered;
    OnShippedModalOf("kastro::TElmLoader", [&](QWidget* window) {
        auto* browser = static_cast<TElmLoader*>(window);
        // The names are read afresh on each call, because opening a folder row changes what the
        // list shows.
        const auto rows = [browser] {
            QStringList names;
            for (int i = 0; i < browser->FileList()->count(); ++i)
                names << browser->FileList()->item(i)->text();
            return names;
        };
        // The folder is opened only if it is listed; the names offered are then taken from
        // whatever the list shows.
        if (const int folder = int(rows().indexOf("Aparati")); folder >= 0)
            browser->OpenRow(folder);
        offered = rows();
        SaveScreenshot(*browser, "shipped_ucitaj_aparat.png");
        const int model = int(offered.indexOf(QRegularExpression("^Perilica posuda 60")));
        if (model >= 0) {
            browser->OpenRow(model);
            browser->findChild<QPushButton*>("btnUcitaj")->click();
        }
        if (browser->isVisible())
            browser->reject();
    });
    // The count is taken before the command so that exactly one new element can be asserted, which
    // also makes back() the appliance just loaded.
    const std::size_t before = CurrentHolder->Elements().size();
    routine->MainWindow()->findChild<QAction*>("Uitaj1")->trigger();
    RecalcList.WaitFor();
    ASSERT_EQ(offered.size(), 1) << offered.join(", ").toStdString();
    ASSERT_EQ(CurrentHolder->Elements().size(), before + 1) << "nothing was put into the project";
    const TElement& appliance = *CurrentHolder->Elements().back();
    std::vector<double> sizes{appliance.Sirina(), appliance.Visina(), appliance.Dubina()};
    // Sorting makes the check independent of which axis carries which size: 598, 815 and 570
    // become 570, 598 and 815.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_NEAR(sizes[0], 570, 1);  // the body and its handle bar
    EXPECT_NEAR(sizes[1], 598, 1);
    EXPECT_NEAR(sizes[2], 815, 1);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
