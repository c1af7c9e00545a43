/*
 * Turns a cost document into the text of an offer file and back. Saving takes the document's
 * name=value lines, gives them a one-line title and replaces the file. Loading checks the first
 * key, fills a fresh document and then spreads its currency over the groups. Templates reuse the
 * same save list for the cost lines they carry.
 */
#include "plugins/ofertis/ofrfile.h"

#include "foundation/safefilewrite.h"
#include "foundation/textfile.h"

#include <filesystem>

namespace kastro::ofertis {

StringList OfrSaveList(const TKalkDataClass& document)
{
    StringList list;
    document.MakeSaveList(list);
    std::string title;
    for (char c : document.Naslov)
        if (c != '\r' && c != '\n' && c != '\0')
            title += c;
    // The new title takes over the slot of a "HEXNASLOV" entry, so the other lines keep their
    // order and the list never holds that entry beside the plain title.
    const int at = list.IndexOfName("HEXNASLOV");
    if (at >= 0)
        list.Set(at, "NASLOV=" + title);
    else
        list.Add("NASLOV=" + title);
    return list;
}

void ZaSvakuGrupu(TKalkDataClass& document, const std::function<void(Tgrupa&)>& visit)
{
    const auto withCorrections = [&visit](Tgrupa& group) {
        if (Tgrupa* corrections = group.Grupa())
            visit(*corrections);
        visit(group);
    };
    for (int i = 0; i < document.Count(); ++i)
        withCorrections(*document.getGrupa(i));
    withCorrections(*document.ExGrupa());
}

void PostaviValutuDokumenta(TKalkDataClass& document, Tvaluta* valuta)
{
    document.SetValuta(valuta);
    ZaSvakuGrupu(document, [valuta](Tgrupa& group) { group.SetValuta(valuta); });
    document.FillGrid(nullptr);
}

bool SaveOfrFile(const TKalkDataClass& document, const std::string& fileName, std::string* error)
{
    return WriteFileReplacing(fileName, EncodeText(OfrSaveList(document).Text(), TextEncoding::Ansi), error);
}

std::unique_ptr<TKalkDataClass> LoadOfrFile(const std::string& fileName, std::string* error)
{
    auto fail = [&](const std::string& reason) -> std::unique_ptr<TKalkDataClass> {
        if (error)
            *error = fileName + ": " + reason;
        return nullptr;
    };
    // With an error code the check returns false instead of throwing, so an unreachable path ends
    // in the same message as a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        return fail("there is no such file");
    StringList list;
    list.SetCaseSensitive(true);
    try {
        if (!list.LoadFromFile(fileName))
            return fail("the file cannot be read");
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // Every cost document opens with its group count.
    if (list.Empty() || list.Name(0) != "KLKDCL")
        return fail("the file is no offer document");
    auto document = std::make_unique<TKalkDataClass>();
    document->FillFromList(list);
    PostaviValutuDokumenta(*document, document->Valuta());
    return document;
}

} // namespace kastro::ofertis
