/*
 * Turns a project and its scene into one XML document and reads such a document back into the
 * current holder and a scene. Writing appends the sections in a fixed order. Reading checks the
 * version, takes the number format from the root and then hands each child node to a dispatcher in
 * file order. That order counts, because the planes name grips of elements that must have been
 * read by then. Tables of names paired with member pointers serve both directions for light,
 * camera and creator. The readers rely on shared state: the current holder, the reading context
 * and the camera path.
 */
#include "projectfiles/xmlprojectdocument.h"

#include "foundation/linkregistry.h"

#include "catalogues/mattexlist.h"
#include "foundation/datetext.h"
#include "foundation/numtext.h"
#include "foundation/textnumbers.h"
#include "foundation/texthelpers.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "model/projectrules.h"
#include "model/recalcqueue.h"
#include "model/walllist.h"
#include "projectfiles/curvekeys.h"
#include "projectfiles/fileversion.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/projectfileerror.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "projectfiles/readingcontext.h"
#include "projectfiles/xmlelementnode.h"
#include "projectfiles/xmlothersales.h"
#include "projectfiles/xmlrecords.h"
#include "projectfiles/xmlvalues.h"
#include "scene/animatedpath.h"
#include "scene/scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <pugixml.hpp>
#include <string_view>

namespace kastro {

namespace {

// Light values are stored as whole numbers of these scales.
struct TLightValue {
    const char* name;
    float TscenaGL::*value;
    // The factor sets how finely a value survives a save: at 100 an amb1 of 0.356 is written as 36
    // and comes back as 0.36, while at 10 a lih of 0.356 becomes 4 and then 0.4.
    float scale;
};
// The order here is the order of the attributes in SVJETLO. WriteLightAndCamera looks for SPEXP by
// name to place SPCUT, so without that entry SPCUT would no longer be written.
constexpr std::array<TLightValue, 6> LightValues = {{{"AMB1", &TscenaGL::amb1, 100},
                                                     {"LIH", &TscenaGL::lih, 10},
                                                     {"CAT", &TscenaGL::cat, 50},
                                                     {"LAT", &TscenaGL::lat, 100},
                                                     {"QAT", &TscenaGL::qat, 2000},
                                                     {"SPEXP", &TscenaGL::spexp, 25}}};

// Pairs a camera attribute with a float member of the camera, so that writing and reading walk one
// table and cannot disagree on a name. The values are stored as real numbers, without the scaling
// the light values get.
struct TCameraValue {
    const char* name;
    float CameraUnit::Tcamera::*value;
};
constexpr std::array<TCameraValue, 21> CameraValues = {{{"CAMEX", &CameraUnit::Tcamera::ex},     {"CAMEY", &CameraUnit::Tcamera::ey},
                                                        {"CAMEZ", &CameraUnit::Tcamera::ez},     {"CAMCX", &CameraUnit::Tcamera::cx},
                                                        {"CAMCY", &CameraUnit::Tcamera::cy},     {"CAMCZ", &CameraUnit::Tcamera::cz},
                                                        {"CAMUX", &CameraUnit::Tcamera::ux},     {"CAMUY", &CameraUnit::Tcamera::uy},
                                                        {"CAMUZ", &CameraUnit::Tcamera::uz},     {"CAMLIN", &CameraUnit::Tcamera::alin},
                                                        {"CAMA1X", &CameraUnit::Tcamera::a1x},   {"CAMA1Z", &CameraUnit::Tcamera::a1z},
                                                        {"CAMAX", &CameraUnit::Tcamera::ax},     {"CAMAY", &CameraUnit::Tcamera::ay},
                                                        {"CAMAZ", &CameraUnit::Tcamera::az},     {"CAMAA", &CameraUnit::Tcamera::aa},
                                                        {"CAMAAX", &CameraUnit::Tcamera::aax},   {"CAMDIS", &CameraUnit::Tcamera::udaljenost},
                                                        {"CAMKUTX", &CameraUnit::Tcamera::Kutxz}, {"CAMKUTY", &CameraUnit::Tcamera::Kutyz},
                                                        {"CAMOY", &CameraUnit::Tcamera::OkoY}}};

// Pairs an attribute with a text member of the creator. ReadCreator goes by the names alone, while
// WriteCreator also depends on the positions in the table.
struct TCreatorText {
    const char* name;
    std::string TProject_Creator::*value;
};
// The same pairing for the numbers, in a type of its own because a pointer to a float member
// cannot share a field with one to a text member.
struct TCreatorReal {
    const char* name;
    float TProject_Creator::*value;
};

// The cast decides whether the holder's description is of the kind that can be stored here. The
// result is null when the holder has none or one of another type, so callers have to test it.
TProjectOpisData* DescriptionOf(const TElementHolder& holder)
{
    auto* description = dynamic_cast<TProjectDescription*>(holder.ProjectOpisData());
    return description ? &description->Record() : nullptr;
}

// ---- Writing ----

void WriteRoom(pugi::xml_node root, TscenaGL& scene)
{
    Tsoba& room = scene.Soba;
    pugi::xml_node node = root.append_child("SOBA");
    PutReal(node, "SIRINA", room.FWidth);
    PutReal(node, "DUZINA", room.Fduzina);
    PutReal(node, "VISINA", room.FHeight);
    PutReal(node, "VISINALOW", room.FHLow);
    PutInt(node, "ZDT", room.FZLowTex);
    PutInt(node, "ZGT", room.FzidTex);
    PutInt(node, "PT", room.FpodTex);
    PutInt(node, "ST", room.FStropTex);
    // The names are looked up afresh on each save and replace those kept in the room. On loading
    // they decide: ReadRoom has no branch for the ids in ZDT, ZGT, PT and ST and finds the
    // materials by name.
    const TMatTexList& materials = Materijali();
    room.FzidName = materials.GetNameFromId(room.FZLowTex);
    room.FZLowName = materials.GetNameFromId(room.FzidTex);
    room.FpodName = materials.GetNameFromId(room.FpodTex);
    room.FStropName = materials.GetNameFromId(room.FStropTex);
    PutText(node, "ZDNAME", room.FzidName);
    PutText(node, "ZGNAME", room.FZLowName);
    PutText(node, "PNAME", room.FpodName);
    PutText(node, "SNAME", room.FStropName);
}

void WriteWorkModels(pugi::xml_node root)
{
    const TmodelList* catalogue = ModelCatalogue();
    // Without a work model there is no node at all, so loading the file leaves the catalogue's
    // models as they are.
    if (!catalogue || !catalogue->GetHaveWorkModel())
        return;
    pugi::xml_node node = root.append_child("PRMODEL");
    // A role may have no model; its null pointer then gives an empty id instead of being followed.
    const auto id = [](const Tmodel* model) { return model ? model->GUid : std::string(); };
    PutText(node, "MODPOD", id(catalogue->Podni));
    PutText(node, "MODVIS", id(catalogue->viseci));
    PutText(node, "MODKOL", id(catalogue->kolone));
    PutText(node, "MODOST", id(catalogue->ostalo));
}

void WriteLightAndCamera(pugi::xml_node root, const TscenaGL& scene)
{
    pugi::xml_node light = root.append_child("SVJETLO");
    for (const TLightValue& v : LightValues) {
        // Compared as text, since the name is a plain character pointer. SPCUT is a whole number
        // without a scale, so it has no entry in the table and is slipped in here to keep its
        // place in the attribute order.
        if (std::string_view(v.name) == "SPEXP")
            PutInt(light, "SPCUT", scene.spcut);
        // Rounds to the nearest whole number: a qat of 0.0123 times 2000 is 24.6 and is stored as
        // 25, which reads back as 0.0125.
        PutInt(light, v.name, std::lround(scene.*v.value * v.scale));
    }
    pugi::xml_node camera = root.append_child("KAMERA");
    PutInt(camera, "CAMTYPE", scene.Camera.CamType);
    for (const TCameraValue& v : CameraValues)
        PutReal(camera, v.name, scene.Camera.*v.value);
}

// WriteCreator takes the first nine entries, NAZIV to EMAIL, by position and writes the other five
// one by one. A new entry therefore must not go among the first nine, and one added at the end is
// read but needs its own line in the writer.
constexpr std::array<TCreatorText, 14> CreatorTexts = {{{"NAZIV", &TProject_Creator::Naziv},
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
                                                        {"ZEMLJA", &TProject_Creator::Zemlja}}};
// WriteCreator splits this table after the third entry: RABAT, MARZA and TECAJ go before POJED,
// the rest at the end of the node. An entry added at the end is written and read without further
// changes.
constexpr std::array<TCreatorReal, 7> CreatorReals = {{{"RABAT", &TProject_Creator::rabat},
                                                       {"MARZA", &TProject_Creator::marza},
                                                       {"TECAJ", &TProject_Creator::tecaj},
                                                       {"RABAT1", &TProject_Creator::rabat1},
                                                       {"RABAT2", &TProject_Creator::rabat2},
                                                       {"MARZA1", &TProject_Creator::marza1},
                                                       {"MARZA2", &TProject_Creator::marza2}}};

void WriteCreator(pugi::xml_node root, TProject_Creator& c)
{
    pugi::xml_node node = root.append_child("CREATOR");
    // The file's attribute order mixes texts and numbers.
    PutInt(node, "ID", c.Id);
    // Nine entries reach up to EMAIL. POJED, the tenth, has to wait until the three numbers are
    // written.
    for (std::size_t i = 0; i < 9; ++i)
        PutText(node, CreatorTexts[i].name, c.*CreatorTexts[i].value);
    for (std::size_t i = 0; i < 3; ++i)
        PutReal(node, CreatorReals[i].name, c.*CreatorReals[i].value);
    PutText(node, "POJED", c.poslovnajedinica);
    PutText(node, "MJISP", c.mjestoisporuke);
    PutInt(node, "VRK", c.vrsta_kupca);
    PutText(node, "ZIRO", c.ziroracun);
    PutText(node, "GRUPA", c.Grupa);
    PutText(node, "ZEMLJA", c.Zemlja);
    // Goes on where the loop above stopped, from RABAT1 to the end of the table, so the two loops
    // together write each number once.
    for (std::size_t i = 3; i < CreatorReals.size(); ++i)
        PutReal(node, CreatorReals[i].name, c.*CreatorReals[i].value);
}

void WritePath(pugi::xml_node root)
{
    // Appended before the path is asked for, so a project without a camera path still gets an
    // empty PUTANJA.
    pugi::xml_node node = root.append_child("PUTANJA");
    const TAnimatedPath* path = ProjectCameraPath();
    if (!path)
        return;
    // Each flag that is set gets its own attribute with the number in both name and value: flag 3
    // gives PATHFLG3 with the value 3. A flag that is not set leaves no trace.
    for (int flag = 0; flag <= 4; ++flag)
        if (path->HasFlag(flag))
            PutInt(node, ("PATHFLG" + std::to_string(flag)).c_str(), flag);
    PutInt(node, "PATHINT", path->GetInterval());
    PutReal(node, "PATHSPU", path->Fspeedup);
    PutReal(node, "PATHMAXS", path->MaxSpeed());
    PutInt(node, "PATHSEG", path->Asegmenata);
    PutText(node, "PATHTOCKE", WritePathPointText(*path));
}

// ---- Reading ----

void ReadRoot(const pugi::xml_node& root)
{
    TFileReadingContext& context = ReadingContext();
    // These hold when the root names no separators. They go into the context only after the loop
    // and only when not empty, because front() needs a character to return; of a longer text just
    // the first character counts.
    std::string decimal = ".", thousands = ",";
    bool setupRead = false;
    for (const pugi::xml_attribute a : root.attributes()) {
        const std::string_view name = a.name();
        if (name == "THS")
            thousands = a.value();
        else if (name == "DCS")
            decimal = a.value();
        else if (name == "PRVNO" && CurrentHolder)
            CurrentHolder->Setvisina_Nogica(nullptr, float(ReadRounded(root, a)));
        else if (name == "SLAG" && CurrentHolder)
            CurrentHolder->Slaganje = ReadInt(root, a);
        else if (name == "SETUPID" && CurrentHolder) {
            CurrentHolder->Setup_id = ReadInt(root, a);
            setupRead = true;
        }
    }
    // The writer leaves SETUPID out for a negative id, so its absence means -1. Without this step
    // an id the holder already had would stay.
    if (!setupRead && CurrentHolder)
        CurrentHolder->Setup_id = -1;
    // This document's number format only: formulas and other files keep ".".
    if (!decimal.empty())
        context.DecimalSeparator = decimal.front();
    if (!thousands.empty())
        context.ThousandSeparator = thousands.front();
}

// The position of a key is the wall number handed to the wall list, from 0 for ZS0 to 8 for ZS8.
// Writing and reading both count through this table, so its order must stay.
constexpr std::array<const char*, 9> WallDirectionKeys = {"ZS0", "ZS1", "ZS2", "ZS3", "ZS4",
                                                           "ZS5", "ZS6", "ZS7", "ZS8"};

void WriteWallDirections(pugi::xml_node node, const TListaZidova& walls)
{
    for (std::size_t i = 0; i < WallDirectionKeys.size(); ++i)
        PutInt(node, WallDirectionKeys[i], walls.GetSmjerNaZidu(int(i)));
}

void ReadWallDirections(const pugi::xml_node& node, TListaZidova& walls)
{
    // A wall whose key is missing keeps its direction: a node with ZS2 alone changes wall 2 and no
    // other.
    for (std::size_t i = 0; i < WallDirectionKeys.size(); ++i)
        if (const pugi::xml_attribute a = node.attribute(WallDirectionKeys[i]))
            walls.SetSmjerNaZidu(int(i), ReadInt(node, a));
}

int MaterialIdOfName(const std::string& name)
{
    // Only an id above 0 counts as found. If a name gives -1 here and 7 by its picture, a version
    // 15 file ends up with 7 and a version 16 file with -1. The version must therefore be in the
    // reading context before a room is read.
    const int byName = Materijali().GetIdFromName(name, true);
    // Older files may name the material by its texture picture.
    if (byName <= 0 && ReadingContext().XmlFileVersion < 16)
        return std::max(byName, Materijali().GetMatFromMapName(name));
    return byName;
}

void ReadRoom(const pugi::xml_node& node, TscenaGL& scene)
{
    Tsoba& room = scene.Soba;
    // Taken in file order, each through a setter of the room, whereas WriteRoom reads the members
    // directly. A missing attribute leaves its value alone, and unknown ones are passed over.
    for (const pugi::xml_attribute a : node.attributes()) {
        const std::string_view name = a.name();
        if (name == "SIRINA")
            room.SetWidth(float(ReadReal(node, a)));
        else if (name == "DUZINA")
            room.SetDuzina(float(ReadReal(node, a)));
        else if (name == "VISINA")
            room.SetHeight(float(ReadReal(node, a)));
        else if (name == "VISINALOW")
            room.SetVIsinaLow(float(ReadReal(node, a)));
        else if (name == "ZDNAME")
            room.SetZidDTex(MaterialIdOfName(a.value()));
        else if (name == "ZGNAME")
            room.SetZidGTex(MaterialIdOfName(a.value()));
        else if (name == "PNAME")
            room.SetPodTex(MaterialIdOfName(a.value()));
        else if (name == "SNAME")
            room.SetStropTex(MaterialIdOfName(a.value()));
    }
}

void ReadWorkModels(const pugi::xml_node& node)
{
    TmodelList* catalogue = ModelCatalogue();
    if (!catalogue)
        return;
    // The position is the role number passed on: 0 for MODPOD, 1 for MODVIS, 2 for MODKOL and 3
    // for MODOST. Another order would give the models to the wrong roles without any error.
    constexpr std::array<const char*, 4> keys = {"MODPOD", "MODVIS", "MODKOL", "MODOST"};
    for (std::size_t role = 0; role < keys.size(); ++role)
        if (const pugi::xml_attribute a = node.attribute(keys[role]))
            catalogue->SetProjectModelByGuid(a.value(), int(role));
}

void ReadLight(const pugi::xml_node& node, TscenaGL& scene)
{
    // Undoes the writer's scaling, so an AMB1 of 35 becomes 0.35. An attribute that is missing
    // leaves the scene's value as it is.
    for (const TLightValue& v : LightValues)
        if (const pugi::xml_attribute a = node.attribute(v.name))
            scene.*v.value = float(ReadInt(node, a)) / v.scale;
    if (const pugi::xml_attribute a = node.attribute("SPCUT"))
        scene.spcut = ReadInt(node, a);
}

void ReadCamera(const pugi::xml_node& node, TscenaGL& scene)
{
    if (const pugi::xml_attribute a = node.attribute("CAMTYPE"))
        scene.Camera.CamType = static_cast<std::uint8_t>(ReadInt(node, a));
    for (const TCameraValue& v : CameraValues)
        if (const pugi::xml_attribute a = node.attribute(v.name))
            scene.Camera.*v.value = float(ReadReal(node, a));
}

// A date text of the older INFO form; an unreadable one is the current date and time.
double DateOrNow(const std::string& text)
{
    // An unreadable text shows itself as an exception. It is caught here so that a single bad date
    // does not end the loading of the whole project.
    try {
        return TextToDate(text);
    } catch (const std::exception&) {
        return NowAsDate();
    }
}

// The older INFO form's text attributes.
struct TInfoText {
    const char* name;
    // A setter that takes the text as it stands. An attribute whose value has to be converted
    // first cannot go into the table and has its own branch in ReadInfoAttributes.
    void (TProjectOpisData::*set)(const std::string&);
};
constexpr std::array<TInfoText, 18> InfoTexts = {{{"OTPI", &TProjectOpisData::SetTrgovacProjektIzradio},
                                                   {"OTK", &TProjectOpisData::SetTrgovacKontakt},
                                                   {"OTPM", &TProjectOpisData::SetTrgovacProdajnoMjesto},
                                                   {"OKNAZ", &TProjectOpisData::SetKupacNaziv},
                                                   {"OKMB", &TProjectOpisData::SetKupacMB},
                                                   {"OKADR", &TProjectOpisData::SetKupacAdr},
                                                   {"OKGRA", &TProjectOpisData::SetKupacGrad},
                                                   {"OKKO", &TProjectOpisData::SetKupacKontakt},
                                                   {"OKTEL", &TProjectOpisData::SetKupacTelefon},
                                                   {"OKMOB", &TProjectOpisData::SetKupacMobitel},
                                                   {"OKEM", &TProjectOpisData::SetKupacEMail},
                                                   {"OPNAZ", &TProjectOpisData::SetPrimaNaziv},
                                                   {"OPADR", &TProjectOpisData::SetPrimaAdresa},
                                                   {"OPGR", &TProjectOpisData::SetPrimaGrad},
                                                   {"OPTEL", &TProjectOpisData::SetPrimaTel},
                                                   {"OPMOB", &TProjectOpisData::SetPrimaMob},
                                                   {"OPVI", &TProjectOpisData::SetPrimaVrijemeIsporuke},
                                                   {"OBRP", &TProjectOpisData::SetBrojPonude}}};

void ReadInfoAttributes(const pugi::xml_node& node, TProjectOpisData& d)
{
    for (const pugi::xml_attribute a : node.attributes()) {
        const std::string_view name = a.name();
        const std::string value = a.value();
        // Each attribute is tried against this table and then against the chain below. No name
        // stands in both, so a value is set once at most.
        for (const TInfoText& t : InfoTexts)
            if (name == t.name)
                (d.*t.set)(value);
        // Both dates come in two forms that end in the same setter: a text in DATP and OPDI, a
        // number in DATPN and OPDIN. If a node holds both forms, the later attribute wins. The
        // number forms pass 0 as the fallback, not the current time.
        if (name == "OBRRN")
            d.SetBrojRadnogNaloga(value);
        else if (name == "DATP")
            d.SetDatumIzrade(DateOrNow(value));
        else if (name == "OPDI")
            d.SetPrimaDatumIsporuke(DateOrNow(value));
        else if (name == "DATPN")
            d.SetDatumIzrade(TextToFloatDef(value, 0));
        else if (name == "OPDIN")
            d.SetPrimaDatumIsporuke(TextToFloatDef(value, 0));
        else if (name == "OPKUZ")
            d.SetPrimaKatUZgradi(StrToIntOrZero(value));
        else if (name == "OPIL")
            d.SetPrimaLift(StrToIntOrZero(value));
        else if (name == "OAVA")
            d.SetAvans(float(ReadReal(node, a)));
        else if (name == "ORAB")
            d.SetRabat(ReadInt(node, a));
        else if (name == "OPVAR")
            d.LoadVarString(value);
        else if (name == "OPOPIS")
            d.Opis = value;
        else if (name == "OPWN")
            d.Id_trell_Nar = value;
    }
}

void ReadInfo(const pugi::xml_node& node)
{
    TProjectOpisData* description = CurrentHolder ? DescriptionOf(*CurrentHolder) : nullptr;
    if (!description)
        return;
    // Text inside the node is the form WriteProjectDocument writes, and any attributes are then
    // ignored. Without text the older attribute form is read. An INFO with neither changes no
    // value but still calls OnChange below.
    if (*node.text().get())
        description->LoadFromString(node.text().get());
    else
        ReadInfoAttributes(node, *description);
    // Read as a whole: whoever shows the description hears of it once.
    if (description->OnChange)
        description->OnChange(description);
}

void ReadCreator(const pugi::xml_node& node)
{
    if (!CurrentHolder)
        return;
    // This is the holder's own record, not a fresh one: a member whose attribute is missing keeps
    // what it held before.
    TProject_Creator& c = CurrentHolder->Creator();
    for (const pugi::xml_attribute a : node.attributes()) {
        const std::string_view name = a.name();
        if (name == "ID")
            c.Id = ReadInt(node, a);
        else if (name == "VRK")
            c.vrsta_kupca = ReadInt(node, a);
        for (const TCreatorText& t : CreatorTexts)
            if (name == t.name)
                c.*t.value = a.value();
        for (const TCreatorReal& r : CreatorReals)
            if (name == r.name)
                c.*r.value = float(ReadAnySeparator(node, a));
    }
}

void ReadPath(const pugi::xml_node& node)
{
    TAnimatedPath* path = ProjectCameraPath();
    if (!path)
        return;
    ReadPathLines(path, {});
    for (const pugi::xml_attribute a : node.attributes()) {
        const std::string_view name = a.name();
        // Any name containing PATHFLG will do, and the flag's number comes from the value, so the
        // digit in the name has no effect.
        if (name.find("PATHFLG") != std::string_view::npos)
            path->AddFlag(ReadInt(node, a));
        else if (name == "PATHINT")
            path->SetInterval(ReadInt(node, a));
        else if (name == "PATHMAXS")
            path->SetMaxSpeed(ReadReal(node, a));
        else if (name == "PATHSPU")
            path->Fspeedup = ReadReal(node, a);
        else if (name == "PATHSEG")
            path->Asegmenata = ReadInt(node, a);
        else if (name == "PATHTOCKE") {
            // The points share one attribute, with commas between the items, which are applied one
            // by one in the order they were written.
            std::vector<std::string> items;
            SplitQuotedText(items, a.value(), ',');
            for (const std::string& item : items)
                ApplyCurveKeyItem(item);
        }
    }
    // Comes after the loop because the attributes may stand in any order; the list is built once,
    // when points and settings have all been read.
    path->BuildOutList();
}

// Picks the reader by the node's name. The names are tested together with what the reader needs,
// so a section whose scene or holder is missing is skipped like an unknown one. PLANES depends on
// this: when the holder has no planes object the first test fails, and the last branch keeps the
// raw node so that a later save can write it back.
void ReadChild(const pugi::xml_node& child, TscenaGL* scene)
{
    const std::string_view name = child.name();
    if (name == "SOBA" && scene)
        ReadRoom(child, *scene);
    else if (name == "PRMODEL")
        ReadWorkModels(child);
    else if (name == "SVJETLO" && scene)
        ReadLight(child, *scene);
    else if (name == "KAMERA" && scene)
        ReadCamera(child, *scene);
    else if (name == "INFO")
        ReadInfo(child);
    else if (name == "CREATOR")
        ReadCreator(child);
    else if (name == "PUTANJA")
        ReadPath(child);
    else if (name == "POTROSNI" && CurrentHolder)
        ReadHardwareNode(child, *CurrentHolder->Potrosni());
    else if (name == "ELEMENT")
        ReadElementNode(child, nullptr, true);
    else if (name == "ZIDSL" && CurrentHolder)
        ReadWallDirections(child, CurrentHolder->ListaZidova());
    else if (name == "PLANES" && CurrentHolder && CurrentHolder->Planes())
        CurrentHolder->Planes()->LoadFromString(child.text().get());
    else if (name == "OSTALAPRODAJA" && CurrentHolder)
        ReadOtherSalesNode(child, CurrentHolder->DodatnaProdaja());
    else if (name == "PLANES" && CurrentHolder)
        KeepNode(CurrentHolder->KeptRecords, child);
}

} // namespace

// Gives the pointer itself by reference, so a caller can set it as well as read it. It is null
// until someone does, which is why WritePath and ReadPath test it. The whole program shares this
// one pointer, and nothing here deletes the path.
TAnimatedPath*& ProjectCameraPath()
{
    static TAnimatedPath* path = nullptr;
    return path;
}

// Both pointers may be null. Without a scene the room, work model, light and camera nodes are left
// out. Without a holder PRVNO and SLAG are 0, the creator is a blank one, and there are no
// elements or other sales.
std::vector<std::string> WriteProjectDocument(const TElementHolder* constHolder, TscenaGL* scene,
                                              const std::string& fileName)
{
    // Writing refreshes material names kept in the project, as saving always did.
    auto* holder = const_cast<TElementHolder*>(constHolder);
    // One id space for the whole file: the planes' dimensions name the grips of the
    // elements' selection boxes.
    LinkSession links;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("PROJECTFILE");
    PutText(root, "FILE", fileName);
    PutInt(root, "VER", CurrentXmlFileVersion);
    PutText(root, "THS", ",");
    PutText(root, "DCS", ".");
    PutReal(root, "PRVNO", holder ? holder->getVisina_Nogica() : 0);
    PutInt(root, "SLAG", holder ? holder->Slaganje : 0);
    // A negative id is left out instead of being written; ReadRoot turns the absence back into -1.
    if (holder && holder->Setup_id >= 0)
        PutInt(root, "SETUPID", holder->Setup_id);
    if (scene) {
        WriteRoom(root, *scene);
        WriteWorkModels(root);
        WriteLightAndCamera(root, *scene);
    }
    // Appended in any case, so INFO stays empty when the holder has no description that can be
    // stored.
    pugi::xml_node info = root.append_child("INFO");
    if (TProjectOpisData* description = holder ? DescriptionOf(*holder) : nullptr)
        info.text().set(description->SaveToString().c_str());
    TProject_Creator noCreator;
    WriteCreator(root, holder ? holder->Creator() : noCreator);
    // The wall directions go into the file only when SLAG is 0. For other values there is no
    // ZIDSL, and loading then leaves the directions untouched.
    if (holder && holder->Slaganje == 0)
        WriteWallDirections(root.append_child("ZIDSL"), holder->ListaZidova());
    WritePath(root);
    if (holder && holder->Potrosni() && holder->Potrosni()->Count() > 0)
        WriteHardwareNode(root.append_child("POTROSNI"), *holder->Potrosni());
    if (holder)
        WriteOtherSalesNode(root, holder->DodatnaProdaja());
    if (holder)
        for (TElement* element : holder->Elements())
            WriteElementNode(root.append_child("ELEMENT"), *element, 0);
    // Must follow the elements, whose grips the planes refer to. A PLANES node is written in each
    // case: from the planes object if there is one, else from the node kept on loading, else
    // empty.
    if (holder && holder->Planes()) {
        pugi::xml_node planes = root.append_child("PLANES");
        if (const std::string text = holder->Planes()->SaveToString(); !text.empty())
            planes.text().set(text.c_str());
    } else if (!holder || !WriteKeptNode(root, holder->KeptRecords, "PLANES"))
        root.append_child("PLANES");
    return ProjectFileLines(document);
}

// Nothing is emptied here: elements and other sales are added to what the current holder already
// has, so a caller who wants only the file's content must start from an empty project. The scene
// may be null, and its sections are then skipped.
void ReadProjectDocumentInto(pugi::xml_document& document, TscenaGL* scene)
{
    TFileReadingContext& context = ReadingContext();
    const pugi::xml_node root = document.document_element();
    // The ids the planes' dimensions name are those of the elements' grips, read before.
    LinkSession links;
    // A newer project is refused before its root changes anything of the open one.
    context.XmlFileVersion = IntAttribute(root, "VER");
    if (context.XmlFileVersion > CurrentXmlFileVersion)
        throw ProjectFileError(TooHighVersionMessage(context.XmlFileVersion));
    context.ProjectLoading = true;
    // Set before the root is read, so that separators left in the context by another file do not
    // count when this root names none.
    context.DecimalSeparator = '.';
    context.ThousandSeparator = ',';
    ReadRoot(root);
    const int count = static_cast<int>(std::distance(root.children().begin(), root.children().end()));
    int position = 0;
    for (const pugi::xml_node child : root.children()) {
        if (const auto& progress = ProjectGenerationReaders().ReadProgress)
            progress(++position, count - 1);
        ReadChild(child, scene);
    }
    // Formulas are worked out after the last child, when all elements of the file have been read,
    // so the order of the ELEMENT nodes does not matter to a formula that looks at another
    // element.
    RecalcEnabled = true;
    if (CurrentHolder)
        for (TElement* element : CurrentHolder->Elements())
            element->RecalcFormula(nullptr);
}

} // namespace kastro
