/*
 * Checks a material made of named objects with typed parameters: the text each parameter type is
 * written as, the way from JSON to such a material and on to text, renaming, and loading a folder.
 * Parsing fills the objects and ToLXM then writes them out, so two tests compare its whole output
 * down to spaces and blank lines. The folder test works on files it writes and removes itself.
 */
#include "catalogues/luxmaterial.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

TEST(LuxMaterial, ParameterLinesByType)
{
    struct Case {
        const char* type;
        TLuxParam value;
        const char* line;
    };
    TLuxParam color;
    color.fVec3f = {0.5f, 0.25f, 1.0f};
    TLuxParam falseBool;
    TLuxParam half, threeHalves, big, text;
    // An integer parameter rounds halves to the even neighbour: 2.5 is written as 2, 3.5 as 4.
    half.fNumber = 2.5;
    threeHalves.fNumber = 3.5;
    big.fNumber = 0.1;
    // One value serves two types: "texture" writes it in quotes, while "spectrum" leaves the
    // brackets empty.
    text.fValue = "wood";
    const Case cases[] = {
        {"color", color, "   \"color Kd\" [0.50 0.25 1.00]\n"},
        {"bool", falseBool, "   \"bool Kd\" [\"false\"]\n"},
        {"integer", half, "   \"integer Kd\" [2]\n"},
        {"integer", threeHalves, "   \"integer Kd\" [4]\n"},
        {"float", big, "   \"float Kd\" [0.1]\n"},
        {"texture", text, "   \"texture Kd\" [\"wood\"]\n"},
        {"spectrum", text, "   \"spectrum Kd\" []\n"},
    };
    for (const Case& c : cases) {
        TluxMatObj object("MakeNamedMaterial", "", "m");
        TLuxParam param = c.value;
        param.fType = c.type;
        param.fName = "Kd";
        object.fParamArray.push_back(param);
        // The space before the first line end separates the name from the extra tokens, which are
        // empty here.
        EXPECT_EQ(object.ToLXM(), std::string("MakeNamedMaterial \"m\" \n") + c.line) << c.type;
    }
}

TEST(LuxMaterial, ParsesObjectsAndParameters)
{
    const TLuxLBM2Parser parser;
    // Fractional ids are rounded, 12.5 to 12 and 3.6 to 4. An array of strings is joined into one
    // value, and a colour takes the first three of its five numbers.
    const auto material = parser.ParseLuxLBM2(R"({
        "id": 12.5, "category_id": 3.6, "name": "Oak", "category_name": "Wood", "unknown": [1],
        "metadata": {"interior": "yes", "exterior": "no"},
        "objects": [
          {"type": "Texture", "name": "tex", "extra_tokens": "\"color\" \"imagemap\"",
           "paramset": [{"type": "string", "name": "filename", "value": ["oak", ".png"]},
                        7,
                        {"type": "color", "name": "Kd", "value": [1, 2, 3, 4, 5]},
                        {"type": "float", "name": "gamma", "value": 2.2},
                        {"type": "bool", "name": "on", "value": true}]},
          "not an object"
        ]})");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->fid, 12);
    EXPECT_EQ(material->fcategory_id, 4);
    EXPECT_EQ(material->fname, "Oak");
    EXPECT_EQ(material->fmetadata.exterior, "no");
    ASSERT_EQ(material->Objects().size(), 1u);
    const TluxMatObj& tex = *material->Objects()[0];
    ASSERT_EQ(tex.fParamArray.size(), 5u);
    EXPECT_EQ(tex.GetParamValue("filename"), "oak.png");
    // The bare 7 in the paramset still takes a place, as an empty parameter, whereas the stray
    // text among the objects is dropped.
    EXPECT_TRUE(tex.fParamArray[1].fName.empty());
    EXPECT_EQ(tex.GetParamValue("Kd"), "1.00 2.00 3.00");
    EXPECT_EQ(tex.GetParamValue("gamma"), "2.2");
    EXPECT_EQ(tex.GetParamValue("on"), "true");
    EXPECT_EQ(tex.GetParamValue("missing"), "");
    EXPECT_EQ(material->ToLXM(), "Texture \"tex\" \"color\" \"imagemap\"\n"
                                 "   \"string filename\" [\"oak.png\"]\n"
                                 "   \" \" []\n"
                                 "   \"color Kd\" [1.00 2.00 3.00]\n"
                                 "   \"float gamma\" [2.2]\n"
                                 "   \"bool on\" [\"true\"]\n\n");
}

TEST(LuxMaterial, TextThatIsNoJsonObjectGivesAnEmptyMaterial)
{
    const TLuxLBM2Parser parser;
    // Empty text, text that is not JSON, an array and an object cut off midway all give a usable
    // material, so a null result is left to mean a file that could not be loaded.
    for (const char* text : {"", "not json", "[1, 2]", "{\"name\": "}) {
        const auto material = parser.ParseLuxLBM2(text);
        ASSERT_TRUE(material);
        EXPECT_TRUE(material->fname.empty());
        EXPECT_TRUE(material->Objects().empty());
    }
    EXPECT_EQ(parser.LoadLuxLBM2("/nonexistent/x.lbm2"), nullptr);
    parser.LBM2Parse("{}", nullptr);
}

TEST(LuxMaterial, RenameCarriesReferencesAlong)
{
    TluxMaterial material;
    TluxMatObj* tex = material.NewMatObjInit("Texture", "tex", "");
    TluxMatObj* mat = material.NewMatObjInit("MakeNamedMaterial", "mat", "");
    mat->AddParamValue("string", "Kd", std::string("tex"));
    mat->AddParamValue("texture", "bump", std::string("tex"));
    // Parameters refer to another object by its name alone, so a rename has to rewrite them in the
    // other objects of the material.
    tex->Rename("wood");
    EXPECT_EQ(mat->GetParamValue("Kd"), "wood");
    EXPECT_EQ(mat->GetParamValue("bump"), "tex");  // only "string" parameters follow
    material.AddSufixToNameName("1");
    EXPECT_EQ(tex->fName, "wood.1");
    EXPECT_EQ(mat->fName, "mat.1");
    EXPECT_EQ(mat->GetParamValue("Kd"), "wood.1");
}

TEST(LuxMaterial, LibraryReadsTheFolderAndFindsByName)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("lux-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "sub");
    std::filesystem::create_directories(dir / "previews");
    std::ofstream(dir / "previews" / "oak.png") << "picture";
    std::ofstream(dir / "a.lbm2") << R"({"name": "Oak", "category_name": "Wood", "preview_image": "previews/oak.png"})";
    // The extension matches in either case, so this file counts; c.txt and the one in the
    // subfolder do not.
    std::ofstream(dir / "b.LBM2") << R"({"name": "Glass", "preview_image": "https://example.org/glass.png"})";
    std::ofstream(dir / "c.txt") << R"({"name": "Skip"})";
    std::ofstream(dir / "sub" / "d.lbm2") << R"({"name": "Deep"})";
    TLuxMaterialDataBase library;
    library.LoadFromFolder(dir.string());
    ASSERT_EQ(library.Flist().size(), 2u);
    EXPECT_EQ(library.FindMatByName("Glass"), library.Flist()[1].get());
    // A preview beside the library is found wherever the library lies; addresses stay.
    EXPECT_EQ(library.Flist()[0]->fpreview_image, (dir / "previews" / "oak.png").string());
    EXPECT_EQ(library.Flist()[1]->fpreview_image, "https://example.org/glass.png");
    EXPECT_EQ(library.FindMatByName("glass"), nullptr);
    EXPECT_EQ(library.FindMatByName(""), nullptr);
    TLuxMaterialDataBase missing;
    missing.LoadFromFolder((dir / "none").string());
    EXPECT_TRUE(missing.Flist().empty());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace kastro
