/*
 * Loads one element from a file or from XML data and hands it to the caller. The public functions
 * open a TLoadScope, set the loading switches and run the work inside NamingFailures. Element
 * files are read whole to detect their version, which picks the reader; XML from any source ends
 * in ReadElementDocument. Recalculation is held off while nodes are read and switched on just
 * before the element's formulas are computed.
 */
#include "projectfiles/elementfile.h"

#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/recalcqueue.h"
#include "projectfiles/filebytes.h"
#include "projectfiles/fileversion.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/projectfileerror.h"
#include "projectfiles/readingcontext.h"

#include <filesystem>
#include <pugixml.hpp>

namespace kastro {

namespace {

std::unique_ptr<TElement> ReadElementDocument(const pugi::xml_document& document)
{
    TFileReadingContext& context = ReadingContext();
    context.ProjectLoading = true;
    RecalcEnabled = false;
    const pugi::xml_node root = document.document_element();
    context.XmlFileVersion = IntAttribute(root, "VER");
    if (context.XmlFileVersion > CurrentXmlFileVersion) {
        ShowMessage(TooHighVersionMessage(context.XmlFileVersion));
        return nullptr;
    }
    // Only the last element is given; the earlier ones are freed.
    std::unique_ptr<TElement> element;
    // Each assignment frees the element read before it; without an ELEMENT node the result stays
    // null.
    for (const pugi::xml_node node : root.children("ELEMENT"))
        element = ReadElementNode(node);
    // Recalculation has to be on again before RecalcFormula below. Elements loaded for a script
    // skip that step, and Loading is cleared only once the formulas are done.
    RecalcEnabled = true;
    if (element) {
        if (!context.ScriptLoading)
            element->RecalcFormula(nullptr);
        element->Loading = false;
    }
    return element;
}

// Takes the bytes: the document parsed in them lives only here.
std::unique_ptr<TElement> ReadXmlElementFile(TFileBytes file)
{
    // The document points into the bytes of file. As a local it is destroyed before the parameter,
    // so the bytes outlive it.
    pugi::xml_document document;
    ParseXmlInPlace(document, file);
    return ReadElementDocument(document);
}

std::unique_ptr<TElement> ReadElementGeneration(const std::string& fileName)
{
    TFileBytes file = ReadWholeFile(fileName);
    TOlderGenerationInput input;
    // The bytes in memory serve to find the version, but only the XML branch goes on to parse
    // them; the two older generations open the file again by name through input.
    switch (GenerationOf(DetectFileVersion(file.View()))) {
    case TFileGeneration::TextRecords:
        return ReadElementTextRecords(input.OpenRecordFile(fileName));
    case TFileGeneration::CommaRecords:
        input.LoadLineList(fileName);
        return ReadElementCommaRecords();
    case TFileGeneration::Xml:
        return ReadXmlElementFile(std::move(file));
    }
    return nullptr;
}

} // namespace

std::unique_ptr<TElement> LoadElementFile(const std::string& fileName, const std::string& folder, int mode)
{
    TLoadScope scope(TLoadScope::ForgetAnswers);
    ReadingContext().ProjectLoading = false;
    RecalcEnabled = false;
    std::unique_ptr<TElement> element;
    NamingFailures(fileName, [&] {
        // The folder is joined to the bare name without a separator, so it must end in one:
        // "models/" and "a/chair.3ds" give "models/chair.3ds".
        if (mode == 0)
            element = ReadElementGeneration(fileName);
        else if (mode == 1)
            element = CreateImport(folder + std::filesystem::path(fileName).filename().string());
    });
    return element;
}

std::unique_ptr<TElement> LoadElementXmlFile(const std::string& fileName)
{
    TLoadScope scope(TLoadScope::KeepAnswers);
    std::unique_ptr<TElement> element;
    NamingFailures(fileName, [&] { element = ReadXmlElementFile(ReadWholeFile(fileName)); });
    return element;
}

std::unique_ptr<TElement> LoadElementFromStream(std::string_view xml)
{
    TLoadScope scope(TLoadScope::ForgetAnswers);
    std::unique_ptr<TElement> element;
    NamingFailures("element data", [&] {
        // The document lives only inside this call, so whatever the element needs from it must be
        // taken over by the time ReadElementDocument returns.
        pugi::xml_document document;
        ParseXmlText(document, xml);
        element = ReadElementDocument(document);
    });
    return element;
}

TElement* LoadParentedElement(TElement* parent, const std::string& fileName)
{
    TLoadScope scope(TLoadScope::KeepAnswers);
    ReadingContext().ScriptLoading = true;
    std::error_code error;
    // With the error code exists does not throw; a path that cannot be examined is reported like
    // an absent one.
    if (!std::filesystem::exists(fileName, error)) {
        ShowMessage(fileName + "\r\n" + TranslateText("ne postoji"));
        return nullptr;
    }
    std::unique_ptr<TElement> loaded = LoadElementFile(fileName, "", 0);
    if (!loaded)
        return nullptr;
    // The plain pointer is taken before a parent may receive ownership, since loaded is empty
    // after release.
    TElement* element = loaded.get();
    if (parent)
        parent->InsertChildElement(loaded.release());
    element->SetXPos(0);
    element->SetYPos(0);
    element->SetZPos(0);
    element->SetKut(1, 0);
    element->SetArtikl(true);
    if (const auto& runEvent = ModelServices().RunEvent)
        runEvent(*element, EonInsertEvent);
    element->BlockPostEvent = false;
    // Without a parent, loaded still owns the element up to here, so an exception in the steps
    // above frees it. With a parent it is empty, and the pointer returned is not the caller's to
    // delete.
    return loaded ? loaded.release() : element;
}

} // namespace kastro
