// The shipped defaults give each board role its decor: a cabinet the builders make in
// a fresh program folder is white 18 mm inside, HDF at the back, high-gloss at the
// front, with an oak worktop of 38 mm and an anthracite plinth; the decors stay over
// saving, a restart and opening the project again.

#include "librarybuilder.h"
#include "shippedprogram.h"

#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "construction/plinthadder.h"
#include "construction/worktopadder.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "projectfiles/projectfile.h"
#include "support/screenshot.h"
#include "shell/ui/dfaultform.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"

#include <QAction>
#include <QLabel>

#include <iterator>
#include <map>
#include <regex>

namespace kastro::shipped {
namespace {

constexpr const char* kWhite = "6bacdb356cab29029316ee60c137263f";
constexpr const char* kGlossWhite = "a15e0701eb46042a6cf8eedf8a066dd2";
constexpr const char* kWorktopOak = "2ffddda08872c166c954de9b836a4770";
constexpr const char* kAnthracite = "f1c4ecc5d7a50cfaccf4af21e8be454a";
constexpr const char* kBackHdf = "1e61c4aae0d2de1800274f3ff3ddf3bb";

std::string UidOf(const Tdaska& board)
{
    const TMatTex* material = Materijali().GetMatTex(board.TexIndex());
    return material ? material->GetUID() : "(none)";
}

// The decor and thickness of every board of the element and its child elements, by
// the path of names that leads to it.
void CollectBoards(const TElement& element, const std::string& path,
                   std::map<std::string, std::pair<std::string, float>>& boards)
{
    const std::string here = path + "/" + element.Naziv();
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        const Tdaska& board = *element.ChildDaska().GetDaska(i);
        std::string key = here + "/" + board.Naziv();
        while (boards.contains(key))
            key += "'";
        boards[key] = {UidOf(board), board.GetDebljina()};
    }
    for (int i = 0; i < element.ElmList().Count(); ++i)
        CollectBoards(*element.ElmList().GetElement(i), here, boards);
}

std::map<std::string, std::pair<std::string, float>> ProjectBoards()
{
    std::map<std::string, std::pair<std::string, float>> boards;
    for (const TElement* element : CurrentHolder->Elements())
        CollectBoards(*element, "", boards);
    return boards;
}

using ShippedDefaults = ShippedProgram;

TEST_F(ShippedDefaults, BuilderCabinetsTakeTheShippedDecorPerRoleAndKeepItOverReopening)
{
    // The roles name their decors; stale ids beside the names (a catalogue that grew) do not count.
    const fs::path defaults = folder / "Default.KPO";
    std::ifstream in(defaults, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::ofstream(defaults, std::ios::binary) << std::regex_replace(text, std::regex("DELTEXI(\\d)=\\d+"), "DELTEXI$1=7");
    Start();
    struct Role {
        int role;
        const char* uid;
    };
    for (const Role& r : {Role{1, kWhite}, Role{2, kWhite}, Role{3, kGlossWhite}, Role{4, kGlossWhite},
                          Role{5, kWhite}, Role{6, kWorktopOak}, Role{7, kAnthracite}, Role{8, kBackHdf}}) {
        const TMatTex* material = Materijali().GetMatTex(ProgramDefaults.DefElmTex[std::size_t(r.role)]);
        ASSERT_TRUE(material) << "role " << r.role;
        EXPECT_EQ(material->GetUID(), r.uid) << "role " << r.role;
    }

    // "Podesi program" shows each role's decor by its name and picture.
    std::map<int, std::string> shown;
    bool pictured = true;
    OnShippedModal([&](QWidget* window) {
        if (auto* dialog = qobject_cast<TDfaultform*>(window)) {
            for (int role : {1, 3, 6, 7, 8}) {
                shown[role] = dialog->ImageNames[std::size_t(role)]->text().toStdString();
                const QLabel* picture = dialog->Images[std::size_t(role)];
                pictured &= picture && !picture->pixmap().isNull();
            }
            SaveScreenshot(*dialog, "defaults_dialog.png");
        }
        static_cast<QDialog*>(window)->reject();
    });
    QAction* settings = routine->MainWindow()->findChild<QAction*>("PodesiProgram1");
    ASSERT_TRUE(settings);
    settings->trigger();
    EXPECT_EQ(shown, (std::map<int, std::string>{{1, "Bijela"}, {3, "Bijela visoki sjaj"}, {6, "RP Hrast rustik"},
                                                  {7, "Antracit"}, {8, "HDF bijeli"}}));
    EXPECT_TRUE(pictured);

    for (double x : {0.0, 600.0}) {
        TElement* cabinet = BuildBaseCabinet(*CurrentHolder, 600);
        ASSERT_TRUE(cabinet);
        cabinet->SetXPos(x);
    }
    RecalcList.WaitFor();
    TRpAdder(CurrentHolder).AutoRp(0);
    RecalcList.WaitFor();
    TCoklaAdder(CurrentHolder).AutoCokla(3);
    RecalcList.WaitFor();
    const auto built = ProjectBoards();
    std::string seen;
    for (const auto& [path, board] : built)
        seen += path + "=" + board.first + " ";
    // The boards of each role by the names the builders give them, with decor and thickness.
    struct Expected {
        const char* board;
        const char* uid;
        float thickness;
    };
    const Expected expected[] = {{"BL", kWhite, 18},     {"BD", kWhite, 18},         {"Podnica", kWhite, 18},
                                 {"Plafon", kWhite, 18}, {"POL", kWhite, 18},        {"LE", kBackHdf, 3},
                                 {"FR", kGlossWhite, 0}, {"RDN_P", kWorktopOak, 38}, {"CKL", kAnthracite, 0}};
    for (const Expected& e : expected) {
        int found = 0;
        for (const auto& [path, board] : built) {
            std::string name = path.substr(path.rfind('/') + 1);
            name.erase(name.find_last_not_of('\'') + 1);
            if (name != e.board)
                continue;
            ++found;
            EXPECT_EQ(board.first, e.uid) << path;
            if (e.thickness > 0) {
                EXPECT_EQ(board.second, e.thickness) << path;
            }
        }
        EXPECT_GT(found, 0) << e.board << " in " << seen;
    }

    const std::string file = (folder / "kuhinja.S3D").string();
    ASSERT_TRUE(ActiveForm2());
    SaveProjectFile(CurrentHolder, &ActiveForm2()->Scene(), file);
    RecalcList.WaitFor();
    routine->Finish();
    routine.reset();
    Start();
    routine->MainWindow()->OpenProjectFile(file);
    RecalcList.WaitFor();
    EXPECT_EQ(ProjectBoards(), built);
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(LogErrors(), std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
