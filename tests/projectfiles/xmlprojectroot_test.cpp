// What a project keeps outside its elements: the root's settings, the room, light and
// camera of its scene, the work models, the description, the creator record, the
// wall directions, the camera path and the project's hardware. Each value is set away
// from what a new project has, saved, reopened into a new project and scene, and
// compared.
#include "projectfiles/projectfile.h"

#include "catalogues/mattexlist.h"
#include "foundation/numtext.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "model/projectrules.h"
#include "model/walllist.h"
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/projectopisdata.h"
#include "projectwindow_fixture.h"
#include "scene/messagemanager.h"

#include <functional>
#include <string>
#include <vector>

namespace kastro {
namespace {

// Gives each test the two shared things that project values point into: a material list with five
// entries and a catalogue of four work models. Both are reached through functions outside the
// fixture, so the destructor has to undo what the constructor set up.
class XmlProjectRootTest : public testing::ProjectWindowTest {
protected:
    XmlProjectRootTest()
    {
        // Emptied first, so that what an earlier test left does not shift the indexes. The rows of
        // the room's textures use indexes 1 to 4, which need five entries.
        Materijali().Clear();
        for (const char* name : {"Bijela", "Hrast", "Plocice", "Beton", "Siva"}) {
            auto* material = new TMatTex("");
            material->Materijal().Naziv = name;
            Materijali().Add(material);
        }
        // One model for each of the four roles that the PRMODEL row fills.
        for (const char* name : {"Pod", "Zid", "Kolona", "Ostalo"})
            models.NewModel(name);
        SetModelCatalogue(&models);
    }
    ~XmlProjectRootTest() override
    {
        // The catalogue is a member and dies after this body, so the program must let go of its
        // address first.
        SetModelCatalogue(nullptr);
        Materijali().Clear();
    }
    TmodelList models;
};

// What a row reaches: the open project, its scene and camera path, the model catalogue.
struct TOpenProject {
    // These are references, so the struct follows the objects it was built from and does not keep
    // them alive. The test builds a second one after NewProject instead of using the first again.
    TElementHolder& holder;
    TscenaGL& scene;
    TAnimatedPath& path;
    TmodelList& models;
    const TPotDataRef& piece;
};

// One value under test. The getter turns it into text whatever its type, so a single loop can
// compare numbers, strings and whole lists, and the name tells which row failed.
struct TProjectValue {
    std::string name;
    std::function<void(TOpenProject&)> set;
    std::function<std::string(TOpenProject&)> get;
};

// Floats and doubles go through the same conversion on both sides of a comparison, so the rows
// compare text with text.
std::string Real(double value)
{
    return FloatToText(value);
}

// Returns the record inside the project, not a copy, so writing through it changes what is saved.
// A description of another type makes the reference cast throw std::bad_cast instead of giving a
// null.
TProjectOpisData& Description(TElementHolder& holder)
{
    return dynamic_cast<TProjectDescription&>(*holder.ProjectOpisData()).Record();
}

// Builds the rows in two ways: those that need setters or several fields are written out, and
// plain members come from tables of member pointers. The test sets all rows before it saves, so no
// row may put another one back to its initial value.
std::vector<TProjectValue> ProjectValues()
{
    std::vector<TProjectValue> rows = {
        // Read rounded to the program's decimals, which are none by default.
        {"PRVNO", [](TOpenProject& p) { p.holder.Setvisina_Nogica(nullptr, 125); },
         [](TOpenProject& p) { return Real(p.holder.getVisina_Nogica()); }},
        {"SETUPID", [](TOpenProject& p) { p.holder.Setup_id = 7; },
         [](TOpenProject& p) { return std::to_string(p.holder.Setup_id); }},
        {"SOBA SIRINA", [](TOpenProject& p) { p.scene.Soba.SetWidth(3.25f); },
         [](TOpenProject& p) { return Real(p.scene.Soba.FWidth); }},
        {"SOBA DUZINA", [](TOpenProject& p) { p.scene.Soba.SetDuzina(4.75f); },
         [](TOpenProject& p) { return Real(p.scene.Soba.Fduzina); }},
        {"SOBA VISINA", [](TOpenProject& p) { p.scene.Soba.SetHeight(1.5f); },
         [](TOpenProject& p) { return Real(p.scene.Soba.FHeight); }},
        {"SOBA VISINALOW", [](TOpenProject& p) { p.scene.Soba.SetVIsinaLow(1.25f); },
         [](TOpenProject& p) { return Real(p.scene.Soba.FHLow); }},
        {"SOBA ZDNAME", [](TOpenProject& p) { p.scene.Soba.SetZidDTex(1); },
         [](TOpenProject& p) { return std::to_string(p.scene.Soba.FZLowTex); }},
        {"SOBA ZGNAME", [](TOpenProject& p) { p.scene.Soba.SetZidGTex(2); },
         [](TOpenProject& p) { return std::to_string(p.scene.Soba.FzidTex); }},
        {"SOBA PNAME", [](TOpenProject& p) { p.scene.Soba.SetPodTex(3); },
         [](TOpenProject& p) { return std::to_string(p.scene.Soba.FpodTex); }},
        {"SOBA SNAME", [](TOpenProject& p) { p.scene.Soba.SetStropTex(4); },
         [](TOpenProject& p) { return std::to_string(p.scene.Soba.FStropTex); }},
        {"SVJETLO SPCUT", [](TOpenProject& p) { p.scene.spcut = 45; },
         [](TOpenProject& p) { return std::to_string(p.scene.spcut); }},
        {"KAMERA CAMTYPE", [](TOpenProject& p) { p.scene.Camera.CamType = 0; },
         [](TOpenProject& p) { return std::to_string(p.scene.Camera.CamType); }},
        // Each role takes another role's model, so that a mix-up shows.
        {"PRMODEL", [](TOpenProject& p) {
             // Roles 0, 1, 2, 3 get models 3, 2, 1, 0. With an even number of roles none ends up
             // with the model of its own number.
             for (int role = 0; role < 4; ++role)
                 p.models.SetProjectModel(p.models.GetModelByIndex(3 - role), role);
         },
         [](TOpenProject& p) {
             std::string names;
             // A role without a model reads as a dash and keeps its place, so four empty roles
             // give "- - - - " and no null is followed.
             for (const Tmodel* m : {p.models.Podni, p.models.viseci, p.models.kolone, p.models.ostalo})
                 names += (m ? m->Naziv : "-") + " ";
             return names;
         }},
        {"INFO", [](TOpenProject& p) {
             // Six fields are read back as one text with bars between them, so a value that moves
             // to a neighbouring field changes the result.
             TProjectOpisData& d = Description(p.holder);
             d.SetBrojPonude("P-12/2026");
             // Quotes inside the name check that the file keeps characters which often delimit
             // values.
             d.SetKupacNaziv("Kupac \"Dom\", d.o.o.");
             d.SetAvans(250.5f);
             d.SetRabat(12);
             // The comparison is exact, so a reader that turns the \r\n into a bare \n fails this
             // row.
             d.Opis = "two lines\r\nof text";
             d.Id_trell_Nar = "W-17";
         },
         [](TOpenProject& p) {
             const TProjectOpisData& d = Description(p.holder);
             return d.BrojPonude() + "|" + d.KupacNaziv() + "|" + Real(d.Avans()) + "|" +
                    std::to_string(d.Rabat()) + "|" + d.Opis + "|" + d.Id_trell_Nar;
         }},
        {"CREATOR ID VRK", [](TOpenProject& p) { p.holder.Creator().Id = 31, p.holder.Creator().vrsta_kupca = 2; },
         [](TOpenProject& p) {
             return std::to_string(p.holder.Creator().Id) + " " + std::to_string(p.holder.Creator().vrsta_kupca);
         }},
        {"ZIDSL", [](TOpenProject& p) {
             // Only walls 2 and 8 change, while the getter reads walls 0 to 8. A direction that
             // comes back on the wrong wall therefore shows as well as a lost one.
             p.holder.ListaZidova().SetSmjerNaZidu(2, -1);
             p.holder.ListaZidova().SetSmjerNaZidu(8, -1);
         },
         [](TOpenProject& p) {
             std::string directions;
             for (int wall = 0; wall < 9; ++wall)
                 directions += std::to_string(p.holder.ListaZidova().GetSmjerNaZidu(wall)) + " ";
             return directions;
         }},
        {"PUTANJA", [](TOpenProject& p) {
             // The getter compares the whole flag value, so losing either of the two flags fails
             // the row.
             p.path.AddFlag(CFKeepSmjer);
             p.path.AddFlag(CFCicle);
             p.path.SetInterval(40);
             p.path.Fspeedup = 12.5;
             p.path.SetMaxSpeed(3.5);
             p.path.Asegmenata = 77;
         },
         [](TOpenProject& p) {
             return std::to_string(p.path.FCameraFlag) + " " + std::to_string(p.path.GetInterval()) + " " +
                    Real(p.path.Fspeedup) + " " + Real(p.path.MaxSpeed()) + " " + std::to_string(p.path.Asegmenata);
         }},
        {"POTROSNI", [](TOpenProject& p) {
             // The returned item is used unchecked, so the fixture's piece must be one that can be
             // added as a TKomadni.
             TKomadni* hinge = p.holder.Potrosni()->AddKomadniByOznaka(p.piece, 3, 0);
             hinge->Rabat = 15;
             hinge->ModelText = "M-2";
         },
         [](TOpenProject& p) {
             std::string items;
             Tpotrosni& list = *p.holder.Potrosni();
             for (int i = 0; i < list.Count(); ++i)
                 if (const auto* hinge = dynamic_cast<const TKomadni*>(list.GetItem(i)))
                     items += hinge->Naziv() + " " + Real(hinge->StoredKolicina()) + " " + Real(hinge->Rabat) + " " +
                              hinge->ModelText + "; ";
             return items;
         }},
    };
    // The scaled light values, each a whole number of its scale.
    const struct {
        const char* name;
        float TscenaGL::*value;
        float set;
    } light[] = {{"AMB1", &TscenaGL::amb1, 0.42f}, {"LIH", &TscenaGL::lih, 0.7f},  {"CAT", &TscenaGL::cat, 0.3f},
                 {"LAT", &TscenaGL::lat, 0.25f},  {"QAT", &TscenaGL::qat, 0.004f}, {"SPEXP", &TscenaGL::spexp, 0.6f}};
    // The lambdas copy the table entry, because the rows outlive this function and its local
    // table. In p.scene.*l.value the dot binds tighter than .*, so the member pointer is taken
    // from l first and then applied to the scene.
    for (const auto& l : light)
        rows.push_back({std::string("SVJETLO ") + l.name, [l](TOpenProject& p) { p.scene.*l.value = l.set; },
                        [l](TOpenProject& p) { return Real(p.scene.*l.value); }});
    const struct {
        const char* name;
        float CameraUnit::Tcamera::*value;
    } camera[] = {{"CAMEX", &CameraUnit::Tcamera::ex},      {"CAMEY", &CameraUnit::Tcamera::ey},
                  {"CAMEZ", &CameraUnit::Tcamera::ez},      {"CAMCX", &CameraUnit::Tcamera::cx},
                  {"CAMCY", &CameraUnit::Tcamera::cy},      {"CAMCZ", &CameraUnit::Tcamera::cz},
                  {"CAMUX", &CameraUnit::Tcamera::ux},      {"CAMUY", &CameraUnit::Tcamera::uy},
                  {"CAMUZ", &CameraUnit::Tcamera::uz},      {"CAMLIN", &CameraUnit::Tcamera::alin},
                  {"CAMA1X", &CameraUnit::Tcamera::a1x},    {"CAMA1Z", &CameraUnit::Tcamera::a1z},
                  {"CAMAX", &CameraUnit::Tcamera::ax},      {"CAMAY", &CameraUnit::Tcamera::ay},
                  {"CAMAZ", &CameraUnit::Tcamera::az},      {"CAMAA", &CameraUnit::Tcamera::aa},
                  {"CAMAAX", &CameraUnit::Tcamera::aax},    {"CAMDIS", &CameraUnit::Tcamera::udaljenost},
                  {"CAMKUTX", &CameraUnit::Tcamera::Kutxz}, {"CAMKUTY", &CameraUnit::Tcamera::Kutyz},
                  {"CAMOY", &CameraUnit::Tcamera::OkoY}};
    for (std::size_t i = 0; i < std::size(camera); ++i) {
        const auto c = camera[i];
        // Each member gets a value of its own, so two swapped names show. CAMEX gets 1.125, CAMEY
        // 1.625 and the last, CAMOY, 11.125; all are multiples of 1/8, which a float holds
        // exactly.
        const float value = 1.125f + float(i) * 0.5f;
        rows.push_back({std::string("KAMERA ") + c.name,
                        [c, value](TOpenProject& p) { p.scene.Camera.*c.value = value; },
                        [c](TOpenProject& p) { return Real(p.scene.Camera.*c.value); }});
    }
    const struct {
        const char* name;
        std::string TProject_Creator::*value;
    } creatorTexts[] = {{"NAZIV", &TProject_Creator::Naziv},
                        {"PREZ", &TProject_Creator::Prezime},
                        {"OIB", &TProject_Creator::oib},
                        {"ADRESA", &TProject_Creator::adresa},
                        {"GRAD", &TProject_Creator::grad},
                        {"KONTAKT", &TProject_Creator::kontakt},
                        {"TEL", &TProject_Creator::tel},
                        {"MOB", &TProject_Creator::mob},
                        {"EMAIL", &TProject_Creator::email},
                        {"POJED", &TProject_Creator::poslovnajedinica},
                        {"MJISP", &TProject_Creator::mjestoisporuke},
                        {"ZIRO", &TProject_Creator::ziroracun},
                        {"GRUPA", &TProject_Creator::Grupa},
                        {"ZEMLJA", &TProject_Creator::Zemlja}};
    // Each text is built from its row's name, so NAZIV becomes "<NAZIV>" and no two fields are
    // alike. The angle brackets are markup in XML and come back only if they are escaped on
    // writing.
    for (const auto& t : creatorTexts)
        rows.push_back({std::string("CREATOR ") + t.name,
                        [t](TOpenProject& p) { p.holder.Creator().*t.value = std::string("<") + t.name + ">"; },
                        [t](TOpenProject& p) { return p.holder.Creator().*t.value; }});
    const struct {
        const char* name;
        float TProject_Creator::*value;
        // No two of these are equal, so a mix-up between the similar names shows. TECAJ has the
        // most decimals, four.
        float set;
    } creatorReals[] = {{"RABAT", &TProject_Creator::rabat, 5.5f},    {"MARZA", &TProject_Creator::marza, 20.25f},
                        {"TECAJ", &TProject_Creator::tecaj, 7.5345f}, {"RABAT1", &TProject_Creator::rabat1, 3},
                        {"RABAT2", &TProject_Creator::rabat2, 2.5f},  {"MARZA1", &TProject_Creator::marza1, 11},
                        {"MARZA2", &TProject_Creator::marza2, 12.75f}};
    for (const auto& r : creatorReals)
        rows.push_back({std::string("CREATOR ") + r.name, [r](TOpenProject& p) { p.holder.Creator().*r.value = r.set; },
                        [r](TOpenProject& p) { return Real(p.holder.Creator().*r.value); }});
    return rows;
}

// Every row is set on one project; a new project in a new scene opens the file, and
// each value reads back as it was set.
TEST_F(XmlProjectRootTest, EveryProjectValueOfTheFileSurvivesSaveAndReopen)
{
    const std::vector<TProjectValue> rows = ProjectValues();
    holder->Slaganje = 0;  // wall directions are kept along the walls only
    TOpenProject saved{*holder, scene, path, models, piece};
    std::vector<std::string> initial, expected;
    // Reading, setting and reading again are three full passes. The initial values must all be
    // taken before the first setter runs, and the expected ones after the last, so that rounding
    // in a setter or an effect of one row on another is already in them.
    for (const TProjectValue& row : rows)
        initial.push_back(row.get(saved));
    for (const TProjectValue& row : rows)
        row.set(saved);
    for (const TProjectValue& row : rows)
        expected.push_back(row.get(saved));
    // A row equal to the default would pass even if the file never held it, so the test stops
    // here.
    for (std::size_t i = 0; i < rows.size(); ++i)
        ASSERT_NE(expected[i], initial[i]) << rows[i].name << " must differ from a new project's";
    const std::string file = Saved("root.S3D");

    NewProject();
    // The model catalogue belongs to the fixture and serves both projects. Without this the roles
    // set earlier would still be there, and PRMODEL would pass with nothing read from the file.
    for (int role = 0; role < 4; ++role)
        models.SetProjectModel(nullptr, role);
    // A scene with messages of its own: two rooms on one manager would follow each
    // other's size changes without end.
    TMessageManager messages;
    // Declared after its message manager, so it is destroyed before it.
    TscenaGL reopenedScene(messages);
    TOpenProject reopened{*holder, reopenedScene, path, models, piece};
    LoadProjectFile(&reopenedScene, file);
    // EXPECT lets the loop go on, so one run names every value that was lost.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].get(reopened), expected[i]) << rows[i].name;
}

} // namespace
} // namespace kastro
