/*
 * Checks loading elements from files, from data in memory, from scripts and from the library
 * folder. The first fixture swaps the node reader, the import and the element event for recorders,
 * so its tests see only what the loader does around them: version check, flags, messages and
 * placement. The second uses the real reader and saves cabinets, loads them and compares them
 * value by value. Both hang hooks into services shared by the whole program, and their destructors
 * take hooks back that point into the fixture.
 */
#include "projectfiles/elementfile.h"

#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/elementlibrary.h"
#include "model/elementreader.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"
#include "projectfiles/projectfileerror.h"
#include "projectfiles/readingcontext.h"
#include "projectfiles/xmlelementnode.h"
#include "scene/renderablelightsources.h"

#include "elementvalues.h"
#include "support/elementfilereader.h"
#include "projectfiles_support.h"
#include "projectwindow_fixture.h"

#include <gmock/gmock.h>
#include <sstream>

#include <pugixml.hpp>

namespace kastro {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::WriteBytes;

class ElementFileTest : public testing::ReadersFixture {
protected:
    ElementFileTest()
    {
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        // Stands in for the real node reader: it notes each name in order and leaves Loading set,
        // so a test can tell that the loader clears it.
        readers.ReadElementNode = [this](const pugi::xml_node& node) {
            read.push_back(node.attribute("NAME").value());
            auto element = std::make_unique<TElement>();
            element->SetNaziv(node.attribute("NAME").value());
            element->Loading = true;
            return element;
        };
        readers.CreateImport = [this](const std::string& importName) {
            imported.push_back(importName);
            return std::make_unique<TElement>();
        };
        // Only insert events are noted; others pass without a trace.
        ModelServices().RunEvent = [this](TElement& element, TElementEvent event) {
            if (event == EonInsertEvent)
                inserted.push_back(element.Naziv());
        };
    }
    // The handlers capture this fixture, so they must be gone before it is. The event goes back to
    // the program's own function.
    ~ElementFileTest() override
    {
        ModelServices().RunEvent = RunEventOfElement;
        SetMessageHandler({});
    }

    // The version is passed as the whole attribute with its leading blank, so a test can leave it
    // out altogether. The root's name is arbitrary, as the loader does not depend on it.
    std::string ElementXml(const std::string& version, const std::string& nodes)
    {
        return "<!-- Ver=16-->\r\n<ANYROOT" + version + ">" + nodes + "</ANYROOT>";
    }

    std::vector<std::string> messages, read, inserted, imported;
};

TEST_F(ElementFileTest, TheLastElementNodeGivesTheElement)
{
    const std::string xml = ElementXml(" VER=\"16\"", "<ELEMENT NAME=\"first\"/><OTHER/><ELEMENT NAME=\"second\"/>");
    const auto element = LoadElementFile(WriteBytes(folder / "two.E3D", xml), "", 0);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->Naziv(), "second");
    // The stub set Loading, so the loader must have cleared it once reading was done.
    EXPECT_FALSE(element->Loading);
    EXPECT_THAT(read, ElementsAre("first", "second"));
    EXPECT_EQ(ReadingContext().XmlFileVersion, 16);
    EXPECT_TRUE(RecalcEnabled);

    // An older version, 15, is accepted as well; only versions above 16 are turned away.
    const auto fromData = LoadElementFromStream(ElementXml(" VER=\"15\"", "<ELEMENT NAME=\"link\"/>"));
    ASSERT_TRUE(fromData);
    EXPECT_EQ(fromData->Naziv(), "link");
}

TEST_F(ElementFileTest, ANewerDocumentIsRefusedWithTheVersionsAndABadOneNamesTheAttribute)
{
    // A version that is too new gives a message and null, not an exception, and the check comes
    // before any node is read.
    EXPECT_EQ(LoadElementFile(WriteBytes(folder / "new.E3D", ElementXml(" VER=\"17\"", "<ELEMENT/>")), "", 0), nullptr);
    EXPECT_THAT(messages, ElementsAre("Previsoka verzija datoteke :17\r\nMax: 16"));
    EXPECT_TRUE(read.empty());

    // A missing or malformed version throws instead, and for a file the error begins with its
    // path.
    const std::string noVersion = WriteBytes(folder / "none.E3D", ElementXml("", "<ELEMENT/>"));
    EXPECT_THAT([&] { LoadElementXmlFile(noVersion); },
                ::testing::ThrowsMessage<ProjectFileError>(HasSubstr(noVersion + ": atribut VER čvora <ANYROOT> nedostaje")));
    EXPECT_THAT([&] { LoadElementFromStream(ElementXml(" VER=\"x6\"", "")); },
                ::testing::ThrowsMessage<ProjectFileError>(HasSubstr("'x6' nije cijeli broj")));
    // The flags changed for loading must be back to normal even when an exception ends it, or
    // recalculation would stay off for everything after.
    EXPECT_TRUE(RecalcEnabled);
    EXPECT_FALSE(ReadingContext().ProjectLoading);
}

TEST_F(ElementFileTest, ModeOneImportsTheModelUnderTheFolderWithoutReadingTheFile)
{
    // The path does not exist, which shows that mode 1 never opens it: the folder and the bare
    // file name form the import's name. Mode 2 gives null and imports nothing, so one name is
    // recorded.
    EXPECT_TRUE(LoadElementFile("/nowhere/Models/fridge.3ds", "Modeli\\", 1));
    EXPECT_EQ(LoadElementFile("/nowhere/fridge.3ds", "Modeli\\", 2), nullptr);
    EXPECT_THAT(imported, ElementsAre("Modeli\\fridge.3ds"));
}

TEST_F(ElementFileTest, AScriptLoadsAnElementAtTheOriginUnderItsParent)
{
    const std::string file = WriteBytes(folder / "door.E3D", ElementXml(" VER=\"16\"", "<ELEMENT NAME=\"door\"/>"));
    bool scriptLoadingWhileRead = false;
    // Replaces the fixture's stub with one that captures locals by reference, valid for this test
    // only. It returns an element that is moved, turned and blocked, so each reset made by the
    // loader can be seen.
    readers.ReadElementNode = [&](const pugi::xml_node&) {
        scriptLoadingWhileRead = ReadingContext().ScriptLoading;
        auto element = std::make_unique<TElement>();
        element->SetNaziv("door");
        element->Move(100, 200, 300);
        element->SetKut(1, 90);
        element->BlockPostEvent = true;
        return element;
    };
    for (const bool withParent : {true, false}) {
        TElement parent;
        TElement* element = LoadParentedElement(withParent ? &parent : nullptr, file);
        ASSERT_TRUE(element);
        // With a parent, the parent owns the element and this stays empty. Without one, the caller
        // has to delete it.
        std::unique_ptr<TElement> owned(withParent ? nullptr : element);
        EXPECT_EQ(element->Parent() != nullptr, withParent);
        EXPECT_EQ(parent.ElmList().Count(), withParent ? 1 : 0);
        EXPECT_EQ(element->XPos(), 0);
        EXPECT_EQ(element->YPos(), 0);
        EXPECT_EQ(element->ZPos(), 0);
        EXPECT_EQ(element->Kut(), 0);
        EXPECT_TRUE(element->Artikl());
        EXPECT_FALSE(element->BlockPostEvent);
        EXPECT_TRUE(scriptLoadingWhileRead);
        EXPECT_FALSE(ReadingContext().ScriptLoading);
    }
    // One insert event per load, with or without a parent.
    EXPECT_THAT(inserted, ElementsAre("door", "door"));

    // A file that is not there gives a message and null, and the script flag is down again here
    // too.
    const std::string missing = (folder / "missing.E3D").string();
    EXPECT_EQ(LoadParentedElement(nullptr, missing), nullptr);
    EXPECT_THAT(messages, ElementsAre(missing + "\r\nne postoji"));
    EXPECT_FALSE(ReadingContext().ScriptLoading);
}


class ElementLibraryFileTest : public testing::ProjectWindowTest {
protected:
    ElementLibraryFileTest()
    {
        // The reader is a member, so the destructor must withdraw the global pointer before the
        // member goes.
        SetElementReader(&reader);
        std::filesystem::create_directory(folder / "Donji");
        library.Set_BaseFolder(folder.string() + "/");
    }
    ~ElementLibraryFileTest() override { SetElementReader(nullptr); }

    // The node as text, used both for the file's content and for comparing elements, so the two
    // cannot differ in format.
    static std::string NodeText(TElement& e)
    {
        pugi::xml_document document;
        WriteElementNode(document.append_child("ELEMENT"), e, 0);
        std::ostringstream text;
        document.save(text, " ", pugi::format_default | pugi::format_no_declaration);
        return text.str();
    }
    // An element file in the library's folder "Donji": the version line, then a root
    // with VER holding the element's node.
    void SaveToLibrary(TElement& e, const std::string& name)
    {
        // Recalculation may still be changing the element; writing waits for it so that the file
        // holds settled values.
        RecalcList.WaitFor();
        WriteBytes(folder / "Donji" / name,
                   "\xEF\xBB\xBF<!-- Ver=16-->\r\n<ELEMENTFILE VER=\"16\">" + NodeText(e) + "</ELEMENTFILE>");
    }
    // As the browser asks for it: base folder, folder and file joined with backslashes.
    std::unique_ptr<TElement> LoadFromLibrary(const std::string& name)
    {
        // The base folder ends in a slash while the rest is joined with backslashes, so the loader
        // has to cope with both in one path.
        auto element = library.LoadFile(library.Get_BaseFolder() + "Donji\\" + name, "Donji\\", 0);
        RecalcList.WaitFor();
        return element;
    }

    TElementFileReader reader;
    TElement_LoadFromDisk library;
};

// Each row sets what a cabinet of the library keeps away from what a new one has;
// saved as an element file into the library and loaded from it, each reads back as set.
TEST_F(ElementLibraryFileTest, EveryValueOfALibraryElementComesBackAsSaved)
{
    // Lamp values need a maker of lights; the hook is cleared again at the end of the test.
    RegisterLampLights();
    std::vector<testing::TElementValue> cases = testing::ElementNodeValues();
    // Hardware needs the fixture's catalogue piece.
    cases.push_back({"POTROSNI", [&](TElement& e) { e.Potrosni()->AddKomadniByOznaka(piece, 2, 0); },
                     [](TElement& e) { return std::to_string(e.Potrosni()->Count()); }});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        auto* e = new TElement();
        e->Initialize(0, 0, 0, 720, 600, 560, 18);
        holder->DodajElement(e, true);
        const std::string before = c.get(*e);
        c.set(*e);
        const std::string expected = c.get(*e);
        // A row that set the value a new cabinet already has would pass even if the value were
        // never saved.
        EXPECT_NE(expected, before) << c.attributes << ": the row must change the value";
        const std::string name = "e" + std::to_string(i) + ".e3d";
        SaveToLibrary(*e, name);
        // Taken after SaveToLibrary has waited for recalculation, so it is the same text as in the
        // file.
        const std::string saved = NodeText(*e);
        const auto loaded = LoadFromLibrary(name);
        // A failed load ends the whole test here, as the lines below use the element.
        ASSERT_TRUE(loaded) << c.attributes;
        EXPECT_EQ(c.get(*loaded), expected) << c.attributes;
        // Nothing else of its node is lost: written again, it is the node it was saved as.
        EXPECT_EQ(NodeText(*loaded), saved) << c.attributes;
    }
    ModelServices().NewLampLight = nullptr;
}

} // namespace
} // namespace kastro
