// What the shipped joints make of library cabinets: the holes in each board's faces
// and edges, and where they meet; hinges by door height, each with its hinge and plate
// in the take-off; handle holes at the catalogue's distance; the drawers' runner pairs
// in the take-off; the CNC programs of a side and of the boards joined to it; and all
// of it again after save and reopen.

#include "librarybuilder.h"
#include "shippedprogram.h"

#include "catalogues/potrosnidata.h"
#include "cnc/cncmake.h"
#include "construction/carcass/fronts.h"
#include "construction/carcass/handleplacement.h"
#include "costing/hardwaretakeoff.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "model/daska.h"
#include "model/potrosni.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

namespace kastro::shipped {
namespace {

// The cabinets the tests place, side by side.
const char* const kCabinets[] = {"Donji/Donji 600.E3D", "Gornji/Gornji 600.E3D", "Donji/Ladicar 600.E3D",
                                 "Kolone/Visoki 600.E3D", "Donji/Kutni 900.E3D"};
// The hinges of each door of those cabinets: two on a base or wall door, five on the
// tall cabinet's doors of over 2 m; drawer fronts have none.
const int kHingesPerDoor[] = {2, 2, 0, 5, 2};
// The hinge and its plate each cabinet's doors take: wide-angle ones in the corner.
struct HingeCodes {
    const char* hinge;
    const char* plate;
};
const HingeCodes kStandardHinge{"SA-110", "SA-PP0"}, kCornerHinge{"SA-165", "SA-PP3"};
const HingeCodes kHingeOf[] = {kStandardHinge, kStandardHinge, kStandardHinge, kStandardHinge, kCornerHinge};

struct DrilledHole {
    std::string board;  // the board's name
    std::string group;  // the hole group's name
    int plane;
    float diameter;
    float depth;
    Vec3f at;           // the hole's entry point, absolute millimetres
};

bool IsEdge(int plane)
{
    return plane >= 2;
}

// The holes of the element's boards and, unless they are fronts, of its child elements.
void CollectHoles(TElement& element, std::vector<DrilledHole>& holes)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        Tdaska& board = *element.ChildDaska().GetDaska(i);
        TGrupaList* groups = FindListaRupa(board);
        for (int g = 0; groups && g < groups->GetCount(); ++g) {
            TgrupaRupa& group = *groups->GetGrupa(g);
            for (int h = 0; h < group.GetCount(); ++h) {
                TBrupa& hole = *group.GetRupa(h);
                holes.push_back({board.Naziv(), group.Name(), group.Plane(), hole.GetFI(), hole.GetZ(),
                                 hole.AbsoluteAffinePosition() * 1000.0f});
            }
        }
    }
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (!dynamic_cast<TfrontaElement*>(element.ElmList().GetElement(i)))
            CollectHoles(*element.ElmList().GetElement(i), holes);
}

std::vector<DrilledHole> JointHolesOf(TElement& element)
{
    std::vector<DrilledHole> holes;
    CollectHoles(element, holes);
    return holes;
}

// "board group face|edge" with its hole count, one line each: the drilling at a glance.
std::map<std::string, int> Drilling(TElement& element)
{
    std::map<std::string, int> drilling;
    for (const DrilledHole& hole : JointHolesOf(element))
        ++drilling[hole.board + " " + hole.group + (IsEdge(hole.plane) ? " edge" : " face")];
    return drilling;
}

bool Near(const Vec3f& a, const Vec3f& b, float tolerance = 0.01f)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

std::vector<TfrontaElement*> FrontsOf(TElement& element)
{
    std::vector<TfrontaElement*> fronts;
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        TElement* child = element.ElmList().GetElement(i);
        if (auto* front = dynamic_cast<TfrontaElement*>(child))
            fronts.push_back(front);
        else
            for (TfrontaElement* inner : FrontsOf(*child))
                fronts.push_back(inner);
    }
    return fronts;
}

Tdaska* DoorBoard(TfrontaElement& front)
{
    for (int i = 0; i < front.ChildDaska().Count(); ++i)
        if (front.ChildDaska().GetDaska(i)->TipDaske() == 1)
            return front.ChildDaska().GetDaska(i);
    return nullptr;
}

std::vector<const TgrupaRupa*> GroupsNamed(Tdaska& board, const std::string& name)
{
    std::vector<const TgrupaRupa*> found;
    if (TGrupaList* groups = FindListaRupa(board))
        for (int g = 0; g < groups->GetCount(); ++g)
            if (groups->GetGrupa(g)->Name() == name && groups->GetGrupa(g)->GetCount() > 0)
                found.push_back(groups->GetGrupa(g));
    return found;
}

float PiecesOf(const Tpotrosni* list, const std::string& code)
{
    float pieces = 0;
    for (int i = 0; list && i < list->Count(); ++i)
        if (const auto* piece = dynamic_cast<const TKomadni*>(list->GetItem(i)); piece && piece->Sifra() == code)
            pieces += piece->Kolicina();
    return pieces;
}

std::string ProgramOf(Tdaska& board, const fs::path& file)
{
    TCncMake run;
    run.Findex = ReadCncMachineType();
    run.Build = 2;
    run.NapraviFile(file.string(), board, 1, false);
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Tdaska* BoardNamed(TElement& element, const std::string& name)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (element.ChildDaska().GetDaska(i)->Naziv() == name)
            return element.ChildDaska().GetDaska(i);
    return nullptr;
}

class ShippedJoints : public ShippedProgram {
protected:
    // The test cabinets placed in a new project, 1 m apart.
    std::vector<TElement*> PlaceCabinets()
    {
        Start();
        std::vector<TElement*> placed;
        for (const char* file : kCabinets)
            placed.push_back(Place(file, 1000.0 * double(placed.size())));
        return placed;
    }

    // The expectations every test checks, on the cabinets in `placed` order.
    void ExpectJointsDrilled(const std::vector<TElement*>& placed)
    {
        ASSERT_EQ(placed.size(), std::size(kCabinets));
        for (std::size_t c = 0; c < placed.size(); ++c) {
            SCOPED_TRACE(kCabinets[c]);
            ASSERT_TRUE(placed[c]);
            ExpectBoardDrilling(c, *placed[c]);
            ExpectEdgeHolesMeetTheFaces(*placed[c]);
            ExpectPinRowsInBothSides(*placed[c]);
            ExpectHingesAndHandles(*placed[c], kHingesPerDoor[c], kHingeOf[c].hinge);
            ExpectOneHingeAndPlatePerBoring(*placed[c], kHingeOf[c]);
        }
        ExpectRunnerPairs(*placed[2]);
    }

    // Hole counts per board face and edge, by the joint that made them.
    void ExpectBoardDrilling(std::size_t cabinet, TElement& element)
    {
        const std::map<std::string, int> drilling = Drilling(element);
        std::ostringstream seen;
        for (const auto& [row, holes] : drilling)
            seen << row << "=" << holes << "\n";
        struct Row {
            std::size_t cabinet;
            const char* row;
            int holes;
        };
        const Row rows[] = {
            // Sides: dowels and cam bolts from the bottom and the top, two pin rows.
            {0, "BL TiplBok face", 4}, {0, "BD TiplBok face", 4}, {0, "BL EkscentarBok face", 2},
            {0, "BD EkscentarBok face", 2}, {0, "BL RasterPrednji face", 5}, {0, "BD RasterStraznji face", 5},
            // The joined boards' ends and the top's cam housings.
            {0, "Podnica TiplRub edge", 4}, {0, "Plafon TiplRub edge", 4}, {0, "Plafon EkscentarRub edge", 4},
            {0, "Plafon EkscentarKuciste face", 4},
            {1, "Podnica TiplRub edge", 4}, {1, "Plafon EkscentarKuciste face", 4}, {1, "BD RasterPrednji face", 5},
            // A drawer unit: rails with one cam lock at each end, runner holes in both sides.
            {2, "P_O EkscentarRub edge", 2}, {2, "S_O EkscentarKuciste face", 2}, {2, "BL EkscentarBok face", 2},
            {2, "BL Vodilica face", 9}, {2, "BD Vodilica face", 9}, {2, "Podnica TiplRub edge", 4},
            {3, "BL RasterPrednji face", 20}, {3, "BD RasterStraznji face", 20},
        };
        for (const Row& row : rows)
            if (row.cabinet == cabinet) {
                const auto found = drilling.find(row.row);
                EXPECT_EQ(found == drilling.end() ? 0 : found->second, row.holes) << row.row << " in\n" << seen.str();
            }
    }

    // Every hole in a joined board's end starts where a hole in the other board's face
    // starts, with the same diameter; every cam housing lies beside a bolt's hole.
    static void ExpectEdgeHolesMeetTheFaces(TElement& element)
    {
        const std::vector<DrilledHole> holes = JointHolesOf(element);
        int edgeHoles = 0;
        for (const DrilledHole& end : holes) {
            if (!IsEdge(end.plane) || (end.group != "TiplRub" && end.group != "EkscentarRub"))
                continue;
            ++edgeHoles;
            const bool dowel = end.group == "TiplRub";
            bool met = false;
            for (const DrilledHole& face : holes)
                met |= face.board != end.board && face.group == (dowel ? "TiplBok" : "EkscentarBok") &&
                       Near(face.at, end.at) && face.diameter == (dowel ? end.diameter : 5.0f);
            EXPECT_TRUE(met) << end.board << " " << end.group << " at " << end.at.x << "," << end.at.y << ","
                             << end.at.z;
            EXPECT_EQ(end.depth, dowel ? 30.0f : 34.0f);
        }
        EXPECT_GT(edgeHoles, 0);
        for (const DrilledHole& housing : holes) {
            if (housing.group != "EkscentarKuciste")
                continue;
            EXPECT_EQ(housing.diameter, 15.0f);
            bool besideBolt = false;
            for (const DrilledHole& bolt : holes)
                besideBolt |= bolt.group == "EkscentarRub" && bolt.board == housing.board &&
                              std::fabs(bolt.at.z - housing.at.z) < 0.01f &&
                              std::fabs(std::fabs(bolt.at.x - housing.at.x) - 24.0f) < 0.01f;
            EXPECT_TRUE(besideBolt) << housing.board << " at " << housing.at.x << "," << housing.at.z;
        }
    }

    // A shelf's pin rows lie in both sides, at the same heights and depths.
    static void ExpectPinRowsInBothSides(TElement& element)
    {
        std::vector<Vec3f> left, right;
        for (const DrilledHole& hole : JointHolesOf(element))
            if (hole.group.rfind("Raster", 0) == 0)
                (hole.board == "BL" ? left : right).push_back(hole.at);
        ASSERT_EQ(left.size(), right.size());
        for (const Vec3f& l : left) {
            bool opposite = false;
            for (const Vec3f& r : right)
                opposite |= std::fabs(l.y - r.y) < 0.01f && std::fabs(l.z - r.z) < 0.01f && r.x > l.x;
            EXPECT_TRUE(opposite) << "pin hole at " << l.y << "," << l.z;
        }
    }

    // Each door has its hinges, each with its cup and two screw holes and a hinge in
    // the door's hardware; every front's handle has its item and two holes the item's
    // hole distance apart.
    static void ExpectHingesAndHandles(TElement& element, int hinges, const std::string& hingeCode)
    {
        const double distance = PotrosniData().GetDataBySifra("RU-128", Komadni)->data->PotParam("RAZMAK");
        ASSERT_EQ(distance, 128);
        for (TfrontaElement* front : FrontsOf(element)) {
            Tdaska* door = DoorBoard(*front);
            ASSERT_TRUE(door);
            const bool drawer = dynamic_cast<TElement*>(front->ParentObject()) != &element;
            EXPECT_EQ(drawer, hinges == 0);
            const std::vector<const TgrupaRupa*> cups = GroupsNamed(*door, "Sarka");
            EXPECT_EQ(int(cups.size()), hinges) << "door " << door->Visina() << " high";
            for (const TgrupaRupa* cup : cups) {
                EXPECT_EQ(cup->GetCount(), 3);
                EXPECT_EQ(cup->GetRupa(0)->GetFI(), 35.0f);
            }
            EXPECT_EQ(PiecesOf(door->Potrosni(), hingeCode), float(hinges));
            EXPECT_EQ(PiecesOf(door->Potrosni(), "RU-128"), 1.0f);
            const std::vector<const TgrupaRupa*> handle = GroupsNamed(*door, "Rucka");
            ASSERT_EQ(handle.size(), 1u);
            ASSERT_EQ(handle[0]->GetCount(), 2);
            const Vec3f a = handle[0]->GetRupa(0)->AbsoluteAffinePosition() * 1000.0f;
            const Vec3f b = handle[0]->GetRupa(1)->AbsoluteAffinePosition() * 1000.0f;
            // Measured in the door's plane: the corner cabinet's door stands slanted.
            EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y, a.z - b.z), distance, 0.01);
        }
    }

    // The cabinet's take-off lists one hinge and one plate per hinge boring, of the
    // cabinet's kind and no other; a drawer front brings none.
    static void ExpectOneHingeAndPlatePerBoring(TElement& element, const HingeCodes& codes)
    {
        int borings = 0;
        for (TfrontaElement* front : FrontsOf(element))
            for (int b = 0; b < front->ChildDaska().Count(); ++b)
                borings += int(GroupsNamed(*front->ChildDaska().GetDaska(b), "Sarka").size());
        TPotrosniUtrosak takeoff;
        takeoff.GenerirajPotroseno(&element);
        const auto listed = [&takeoff](const char* code) {
            const TpotList* row = takeoff.FindK(PotrosniData().GetDataBySifra(code, Komadni));
            return row ? double(row->GetPot()) : 0.0;
        };
        for (const HingeCodes& kind : {kStandardHinge, kCornerHinge}) {
            const double expected = std::strcmp(kind.hinge, codes.hinge) == 0 ? borings : 0;
            EXPECT_EQ(listed(kind.hinge), expected) << kind.hinge;
            EXPECT_EQ(listed(kind.plate), expected) << kind.plate;
        }
    }

    // Each drawer lists one runner pair for its depth; the take-off prices them.
    static void ExpectRunnerPairs(TElement& drawers)
    {
        int count = 0;
        for (int i = 0; i < drawers.ElmList().Count(); ++i)
            if (TElement* drawer = drawers.ElmList().GetElement(i); drawer->Naziv().rfind("Ladica", 0) == 0) {
                ++count;
                EXPECT_EQ(PiecesOf(drawer->Potrosni(), "VO-400"), 1.0f) << drawer->Naziv();
            }
        ASSERT_EQ(count, 3);
        TPotrosniUtrosak takeoff;
        takeoff.GenerirajPotroseno(&drawers);
        const TPotDataObj* runner = PotrosniData().GetDataBySifra("VO-400", Komadni);
        const TpotList* row = takeoff.FindK(runner);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->GetPot(), 3);
        EXPECT_DOUBLE_EQ(double(row->Getcj()), runner->UserCijena());
        EXPECT_GT(runner->UserCijena(), 0);
    }
};

TEST_F(ShippedJoints, LibraryCabinetsAreDrilledAndFittedAndStaySoAfterSaveAndReopen)
{
    ExpectJointsDrilled(PlaceCabinets());
    EXPECT_EQ(messages, std::vector<std::string>{});

    const std::vector<TElement*> reopened = SaveAndReopen("drilled.S3D");
    ExpectJointsDrilled(reopened);
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(LogErrors(), std::vector<std::string>{});
}

// A fixed shelf, joined alone, finds both sides for its dowels.
TEST_F(ShippedJoints, AFixedShelfIsDowelledIntoBothSides)
{
    Start();
    TElement* base = Place("Donji/Donji 600.E3D");
    ASSERT_TRUE(base);
    // The holes of the rows that end with `suffix`, added up.
    const auto holes = [](const std::map<std::string, int>& drilling, const std::string& suffix) {
        int sum = 0;
        for (const auto& [row, n] : drilling)
            if (row.size() >= suffix.size() && row.compare(row.size() - suffix.size(), suffix.size(), suffix) == 0)
                sum += n;
        return sum;
    };
    const std::map<std::string, int> before = Drilling(*base);
    AddShelves(*base, 1, true);
    const std::map<std::string, int> after = Drilling(*base);
    for (const char* row : {"BL TiplBok face", "BD TiplBok face"})
        EXPECT_EQ(holes(after, row) - holes(before, row), 2) << row;
    EXPECT_EQ(holes(after, " TiplRub edge") - holes(before, " TiplRub edge"), 4);
    ExpectEdgeHolesMeetTheFaces(*base);
}

// A handle's holes follow it when the front turns it upright: centred on the handle,
// along its length.
TEST_F(ShippedJoints, HandleHolesFollowTheHandlesOrientation)
{
    Start();
    TElement* base = Place("Donji/Donji 600.E3D");
    ASSERT_TRUE(base);
    for (const TorjntacijaRuckice orientation : {roVertical, roHorizontal}) {
        SCOPED_TRACE(int(orientation));
        for (TfrontaElement* front : FrontsOf(*base)) {
            front->RuckicaNaFronti().SetOrjntacijaRuckice(orientation);
            front->RecalcFormula(nullptr);
        }
        base->RecalcFormula(nullptr);
        RecalcList.WaitFor();
        for (TfrontaElement* front : FrontsOf(*base)) {
            Tdaska* door = DoorBoard(*front);
            ASSERT_TRUE(door);
            const std::vector<const TgrupaRupa*> handle = GroupsNamed(*door, "Rucka");
            ASSERT_EQ(handle.size(), 1u);
            ASSERT_EQ(handle[0]->GetCount(), 2);
            const Vec3f a = handle[0]->GetRupa(0)->AbsoluteAffinePosition() * 1000.0f;
            const Vec3f b = handle[0]->GetRupa(1)->AbsoluteAffinePosition() * 1000.0f;
            // The handle board's front face, in absolute millimetres.
            TElement* handleElement = nullptr;
            for (int i = 0; i < front->ElmList().Count(); ++i)
                handleElement = front->ElmList().GetElement(i);
            ASSERT_TRUE(handleElement);
            Tdaska& bar = *handleElement->ChildDaska().GetDaska(0);
            Vec3f low{1e9f, 1e9f, 0}, high{-1e9f, -1e9f, 0};
            for (int corner = 0; corner < 4; ++corner) {
                const Vec3f p = bar.getSidePoint(0, corner);
                low = {std::min(low.x, p.x), std::min(low.y, p.y), 0};
                high = {std::max(high.x, p.x), std::max(high.y, p.y), 0};
            }
            EXPECT_NEAR((a.x + b.x) / 2, (low.x + high.x) / 2, 0.01);
            EXPECT_NEAR((a.y + b.y) / 2, (low.y + high.y) / 2, 0.01);
            const bool upright = high.y - low.y > high.x - low.x;
            EXPECT_EQ(upright, orientation == roVertical);
            EXPECT_NEAR(std::fabs(upright ? a.y - b.y : a.x - b.x), 128, 0.01);
        }
    }
}

// The shipped machine's programs: the side's face holes and the joined boards' cam
// housings, with Z at the board's top; the joined boards' end holes are left to
// another machine, so no program drills them.
TEST_F(ShippedJoints, CncProgramsOfASideAndItsJoinedBoardsHoldTheirHoles)
{
    TElement* base = PlaceCabinets().front();
    ASSERT_TRUE(base);
    struct Case {
        const char* board;
        const char* block;  // the tool block the holes are in
        const char* depth;  // the holes' depth word
        int holes;
    } cases[] = {
        {"BL", "BUSENJE FI 8", " Z-12", 4},      // dowels from the bottom and the top
        {"BL", "BUSENJE FI 5", " Z-13", 2},      // cam bolts from the top
        {"BL", "BUSENJE FI 5", " Z-12", 14},     // the shelf's pin rows, the left door's hinge plates
        {"Podnica", "BUSENJE FI 8", " Z-30", 0}, // horizontal dowel holes in both ends
        {"Plafon", "BUSENJE FI 8", " Z-34", 0},  // horizontal cam-bolt holes
        {"Plafon", "BUSENJE FI 15", " Z-13", 4}, // cam housings
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        Tdaska* board = BoardNamed(*base, c.board);
        ASSERT_TRUE(board);
        const std::string program = ProgramOf(*board, folder / (std::string(c.board) + ".NC"));
        if (c.holes > 0) {
            EXPECT_NE(program.find(c.block), std::string::npos) << program;
        }
        // Holes are the feed moves to the depth, counted in the tool blocks they follow.
        int drilled = 0;
        bool inBlock = false;
        std::istringstream lines(program);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.rfind("(BUSENJE", 0) == 0)
                inBlock = line.rfind(std::string("(") + c.block + " ", 0) == 0;
            drilled += inBlock && line.rfind("G1 ", 0) == 0 && line.size() > std::strlen(c.depth) &&
                       line.compare(line.size() - std::strlen(c.depth), std::string::npos, c.depth) == 0;
        }
        EXPECT_EQ(drilled, c.holes) << program;
    }
    EXPECT_EQ(messages, std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
