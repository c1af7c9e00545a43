/*
 * Keeps the shipped decors in one table built on first use and writes the material catalogue from
 * it: a folder per group, a drawn JPG per decor and the XML. The hardware generator reads the same
 * table for its band rows, so a decor's uid is what links a band to its material. In
 * WriteMaterialCatalogue the groups come first because each decor looks up its group by name, and
 * the XML is saved last, once the textures are on disk.
 */
#include "shippedmaterials.h"

#include "catalogues/matcatalogue.h"
#include "catalogues/mattex.h"

#include <array>
#include <filesystem>
#include <stdexcept>

namespace kastro::shipped {

namespace {

// The display order of the groups (the loader lists the folders by name, so material
// ids follow the folder names: "Dekori" comes first and white melamine is id 0).
const char* const kDecors = "Dekori";
// The group names are also the folder names under ElmTex, where the pictures are saved.
const char* const kFronts = "Fronte";
const char* const kWorktops = "Radne ploce";
const char* const kBackPanels = "HDF";
const char* const kMetals = "Metal";

// Melamine-faced chipboard in the usual thicknesses, priced per m2 by thickness.
std::vector<ThicknessPrice> ChipboardRows(float factor, bool withThin)
{
    // Prices are base prices times the decor's factor: at 1.2 an 18 mm board costs 84 * 1.2 =
    // 100.8. The 8 mm row goes in first when asked for, which keeps the rows in rising thickness.
    std::vector<ThicknessPrice> rows;
    if (withThin)
        rows.push_back({8, 62 * factor});
    for (const ThicknessPrice& row : {ThicknessPrice{16, 78}, ThicknessPrice{18, 84}, ThicknessPrice{19, 88},
                                      ThicknessPrice{25, 112}})
        rows.push_back({row.thickness, row.price * factor});
    return rows;
}

TextureLook Uni(int r, int g, int b, unsigned seed)
{
    // The second colour is half of each channel, rounded down: 245, 245, 242 gives 122, 122, 121.
    return {TextureKind::Uni, QColor(r, g, b), QColor(r / 2, g / 2, b / 2), seed};
}

TextureLook Wood(QColor light, QColor dark, unsigned seed)
{
    return {TextureKind::Wood, light, dark, seed};
}

// Entries are filled by position, so their values follow the member order of ShippedDecor; gloss,
// banded and alpha are set by name where a decor needs them. The uids are fixed text because band
// rows and saved materials carry them: a changed uid makes a different material.
std::vector<ShippedDecor> MakeDecors()
{
    std::vector<ShippedDecor> d;
    const auto add = [&d](ShippedDecor decor) { d.push_back(std::move(decor)); };
    // White has to stay the first entry to keep index 0, and it alone has the 8 mm board.
    add({kDecors, "6bacdb356cab29029316ee60c137263f", "Bijela", "Iverica oplemenjena bijela", "IV-BI", "bijela.jpg",
         Uni(245, 245, 242, 1), Iveral, false, 2800, 2070, ChipboardRows(1, true)});
    add({kDecors, "d3406b8d5e121bf4aa4bbf08fd3728eb", "Svijetlo siva", "Iverica oplemenjena svijetlo siva", "IV-SS",
         "svijetlosiva.jpg", Uni(200, 202, 200, 2), Iveral, false, 2800, 2070, ChipboardRows(1.05f, false)});
    add({kDecors, "f1c4ecc5d7a50cfaccf4af21e8be454a", "Antracit", "Iverica oplemenjena antracit", "IV-AN",
         "antracit.jpg", Uni(68, 70, 74, 3), Iveral, false, 2800, 2070, ChipboardRows(1.05f, false)});
    add({kDecors, "a823768d9d7b474b0c47e34b1f778b33", "Kasmir", "Iverica oplemenjena kasmir", "IV-KA", "kasmir.jpg",
         Uni(214, 201, 182, 4), Iveral, false, 2800, 2070, ChipboardRows(1.05f, false)});
    add({kDecors, "ffd7a8d34961ef203320d1321c3a7cca", "Hrast prirodni", "Iverica dekor hrast prirodni", "IV-HP",
         "hrastprirodni.jpg", Wood(QColor(212, 176, 126), QColor(150, 108, 62), 11), Iveral, true, 2800, 2070,
         ChipboardRows(1.2f, false)});
    add({kDecors, "e6a08f6bce15436525c9e49e80cb1fe4", "Hrast tamni", "Iverica dekor hrast tamni", "IV-HT",
         "hrasttamni.jpg", Wood(QColor(128, 92, 60), QColor(70, 46, 28), 12), Iveral, true, 2800, 2070,
         ChipboardRows(1.2f, false)});
    add({kDecors, "2befc6bd11bd0ca52b8f1413a25c9259", "Orah", "Iverica dekor orah", "IV-OR", "orah.jpg",
         Wood(QColor(122, 86, 60), QColor(58, 36, 24), 13), Iveral, true, 2800, 2070, ChipboardRows(1.25f, false)});
    add({kDecors, "b6f6349f3c51831e42f8ac310ea07a34", "Bukva", "Iverica dekor bukva", "IV-BU", "bukva.jpg",
         Wood(QColor(226, 186, 146), QColor(186, 136, 98), 14), Iveral, true, 2800, 2070, ChipboardRows(1.15f, false)});
    add({kDecors, "a65ecbba6a77d48e909039de9716792c", "Jasen svijetli", "Iverica dekor jasen svijetli", "IV-JA",
         "jasen.jpg", Wood(QColor(232, 218, 194), QColor(176, 156, 124), 15), Iveral, true, 2800, 2070,
         ChipboardRows(1.15f, false)});
    add({kDecors, "6cf555ba9f727c5e421f2a25e09fd2ad", "Beton sivi", "Iverica dekor beton sivi", "IV-BE",
         "betonsivi.jpg", {TextureKind::Concrete, QColor(170, 170, 165), QColor(100, 100, 98), 16}, Iveral, false,
         2800, 2070, ChipboardRows(1.15f, false)});

    ShippedDecor gloss{kFronts, "a15e0701eb46042a6cf8eedf8a066dd2", "Bijela visoki sjaj", "Ploca bijela visoki sjaj",
                       "FR-VS", "bijelasjaj.jpg", Uni(250, 250, 250, 21), Iveral, false, 2800, 1300,
                       {{18, 290}, {19, 310}}};
    // The flag raises the price of its bands to 1.6 times and gives the material a brighter,
    // sharper highlight in FillMaterial.
    gloss.gloss = true;
    add(gloss);
    add({kFronts, "bc3ede02d510b3a29c341bdd050bd029", "MDF lakirani", "MDF lakirani mat krem", "FR-ML",
         "mdflak.jpg", Uni(236, 228, 210, 22), Iveral, false, 2800, 2070, {{16, 360}, {19, 420}, {25, 520}}});

    ShippedDecor hdf{kBackPanels, "1e61c4aae0d2de1800274f3ff3ddf3bb", "HDF bijeli", "HDF ploca bijela za ledja",
                     "HD-BI", "hdfbijeli.jpg", Uni(240, 240, 236, 31), Iveral, false, 2800, 2070, {{3, 28}}};
    // AddBands skips this decor, so back panels get no band rows of their own.
    hdf.banded = false;
    add(hdf);

    // Both rows are 38 mm thick, so the width is what tells them apart, in the row and in its
    // code.
    add({kWorktops, "2ffddda08872c166c954de9b836a4770", "RP Hrast rustik", "Radna ploca hrast rustik 38 mm",
         "RP-HR", "rphrast.jpg", Wood(QColor(196, 154, 104), QColor(118, 82, 48), 41), RadnaPloha, true, 4100, 600,
         {{38, 255, 600, 4100}, {38, 270, 900, 4100}}});
    add({kWorktops, "8f88916f0d508fb7956639cec1071f41", "RP Kamen sivi", "Radna ploca kamen sivi 38 mm", "RP-KS",
         "rpkamen.jpg", {TextureKind::Stone, QColor(178, 178, 172), QColor(78, 78, 76), 42}, RadnaPloha, false, 4100,
         600, {{38, 245, 600, 4100}, {38, 260, 900, 4100}}});

    // The main window looks these six up by name for handles, legs and glass.
    const struct {
        const char* key;
        const char* name;
        QColor tone;
    } metals[] = {{"ametal", "Aluminij", QColor(200, 204, 208)}, {"bmetal", "Inox", QColor(220, 222, 224)},
                  {"cmetal", "Krom", QColor(235, 238, 242)},     {"dmetal", "Crni metal", QColor(50, 50, 54)},
                  {"emetal", "Mesing", QColor(200, 168, 96)}};
    unsigned seed = 51;
    for (const auto& m : metals) {
        // The key serves as uid and, as no picture is named, as the file name too: ametal gives
        // ametal.jpg. The empty row list means no prices. darker(220) divides the brightness of
        // the tone by 2.2, and the seeds run from 51 to 55.
        ShippedDecor metal{kMetals, m.key, m.name, m.name, "", nullptr,
                           {TextureKind::Metal, m.tone, m.tone.darker(220), seed++}, Metal, false, 2800, 2070, {}};
        metal.banded = false;
        metal.gloss = true;
        d.push_back(metal);
    }
    ShippedDecor glass{kMetals, "glass", "Staklo", "Staklo float prozirno", "ST-FL", nullptr,
                       Uni(200, 220, 225, 61), Staklo, false, 3210, 2250, {{4, 180}, {6, 240}}};
    glass.banded = false;
    glass.gloss = true;
    glass.alpha = 0.35f;
    d.push_back(glass);
    return d;
}

std::string PictureOf(const ShippedDecor& decor)
{
    return decor.picture ? decor.picture : std::string(decor.uid) + ".jpg";
}

void FillMaterial(TMaterijalObj& m, const ShippedDecor& decor)
{
    m.SetUID(decor.uid);
    m.Naziv = decor.name;
    m.PuniNazvMaterijala = decor.fullName;
    m.Proizvodjac = "Kastro dekori";
    m.Dobavljac = "Drvocentar";
    m.Tip = decor.kind;
    m.God = decor.grain;
    m.Mv = decor.sheetLength;
    m.Ms = decor.sheetWidth;
    // Of the diffuse colour only the alpha is set here: 0.35 for the glass, which makes it
    // see-through.
    m.MatProp.Diffuse[3] = decor.alpha;
    m.MatProp.Specular = decor.gloss ? std::array<float, 4>{0.9f, 0.9f, 0.9f, 1} : std::array<float, 4>{0.2f, 0.2f, 0.2f, 1};
    m.MatProp.Shininess = decor.gloss ? 100 : 10;
    // Each decor renders with the render material of its own name.
    m.FLuxMatName = decor.name;
    for (const ThicknessPrice& price : decor.rows) {
        TCjDimData& row = *m.CijeneIDimenzije().AddNewCjDimData();
        row.debljina = price.thickness;
        row.SetCijena(price.price);
        row.sirina = price.width;
        row.duzina = price.length;
        // A row with a width has it in its code, so RP-HR at 38 mm and 600 mm becomes
        // RP-HR-38-600; without one the code ends after the thickness.
        row.sifra = std::string(decor.code) + "-" + std::to_string(int(price.thickness)) +
                    (price.width > 0 ? "-" + std::to_string(int(price.width)) : "");
        // Chipboard and MDF weigh about 0.65 kg per m2 and mm.
        row.Tezina = 0.65f * price.thickness;
    }
}

} // namespace

const std::vector<std::string>& ShippedMaterialGroups()
{
    static const std::vector<std::string> groups = {kDecors, kFronts, kWorktops, kBackPanels, kMetals};
    return groups;
}

// The table is built on the first call and lives until the program ends, so references into it
// stay valid for callers.
const std::vector<ShippedDecor>& ShippedDecors()
{
    static const std::vector<ShippedDecor> decors = MakeDecors();
    return decors;
}

void WriteMaterialCatalogue(const std::string& programFolder)
{
    const std::string root = programFolder + "/ElmTex/";
    // The whole texture folder is deleted, added pictures included, and made again empty, so the
    // catalogue object below starts without old materials.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    Tmaterijal catalogue(root);
    for (const std::string& group : ShippedMaterialGroups())
        catalogue.NovaGrupa(group);
    for (const ShippedDecor& decor : ShippedDecors()) {
        // Looked up by name, because the index need not follow the order in which the groups were
        // made.
        const int group = catalogue.getFolderIndex(decor.group);
        const std::string picture = PictureOf(decor);
        TMatTex* entry = catalogue.NoviMaterijal(group, picture, decor.kind, picture);
        FillMaterial(entry->Materijal(), decor);
        std::filesystem::create_directories(root + decor.group);
        // save reports a failure just by its result; without the throw the catalogue would name a
        // picture that is not there.
        if (!DrawTexture(decor.look).save(QString::fromStdString(root + decor.group + "/" + picture), "JPG", 88))
            throw std::runtime_error("cannot write the texture " + picture);
    }
    catalogue.SaveXmlMat();
}

} // namespace kastro::shipped
