// The catalogue's XML files: one group file per group of piece items, the edge-band
// file "Trake.kmx" and a parameter file beside each group file.
#include "catalogues/potrosnidata.h"

#include "catalogues/mattexlist.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/textnumbers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace kastro {

namespace fs = std::filesystem;

namespace {

// Group names are compared with this one exactly, so ReadGroupFile turns every other letter case
// of the band file's name into this spelling first.
constexpr const char* kBandGroup = "Trake";

std::string Number(double value)
{
    return FloatToText(value);
}

// Files written where "," was the decimal separator read as well.
double NumberOf(const pugi::xml_attribute& a)
{
    // The plain reader goes first and the tolerant one takes only what it refuses. Text that
    // neither accepts counts as 0, so one bad number does not stop the rest of the item from
    // loading.
    double value = 0;
    if (TextToFloat(a.value(), value))
        return value;
    try {
        return StrToFloatAnySeparator(a.value());
    } catch (const std::exception&) {
        return 0;
    }
}

// Characters a file's GUID may hold: anything outside 32..126 becomes a random
// capital letter A..Y.
std::string PrintableGuid(const std::string& guid)
{
    // One generator per thread, seeded on first use, so concurrent callers need no lock.
    static thread_local std::mt19937 random{std::random_device{}()};
    std::string out = guid;
    for (char& c : out) {
        // Bytes are judged one by one: a two-byte UTF-8 character turns into two letters and the
        // length stays the same. The replacement is random, so two calls on the same bad GUID give
        // different results and the caller has to store the first.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte > 126)
            c = char('A' + std::uniform_int_distribution<int>(0, 24)(random));
    }
    return out;
}

// Writes one item as attributes of the node plus child elements for rows, extras, equivalents, set
// members and variable tables. ReadItem is the counterpart, so a changed name or scale has to
// change in both. Links to other items are written as the GUID the target has at this moment,
// which is why MakeGuidsPrintable runs before any file is written.
void WriteItem(pugi::xml_node node, TPotDataObj& item)
{
    TPotDatarecObj& r = *item.data;
    // pugixml copies name and value into the document, so the temporary strings built in the calls
    // below may die right after each call.
    auto set = [&](const char* name, const std::string& value) { node.append_attribute(name).set_value(value.c_str()); };
    auto setBool = [&](const char* name, bool value) { node.append_attribute(name).set_value(value); };
    set("Naziv", r.fnaziv);
    set("oznakaP", r.oznakaP);
    setBool("Aces", r.Acessories);
    setBool("SetP", r.IsSetP);
    setBool("DUMMY", r.Fdummy);
    // Lengths are stored times 1000 and divided again on reading. This one is also rounded to a
    // whole number: 0.0184 is written as 18 and comes back as 0.018, while the spaces below keep
    // their fraction.
    node.append_attribute("debljina").set_value(std::lround(r.debljina * 1000));
    node.append_attribute("boja").set_value(r.Boja);
    node.append_attribute("Tip").set_value(int(r.Tip));
    for (int axis = 0; axis < 3; ++axis) {
        set(("FMINSP" + std::to_string(axis)).c_str(), Number(double(r.FminSpace[size_t(axis)]) * 1000));
        set(("FMAXSP" + std::to_string(axis)).c_str(), Number(double(r.FmaxSpace[size_t(axis)]) * 1000));
    }
    // Starts at 1, so the margin at index 0 is not stored and a loaded item keeps the value it was
    // created with.
    for (int i = 1; i < kPriceGroupCount; ++i)
        set(("MARZA" + std::to_string(i)).c_str(), Number(r.priceArray[size_t(i)]));
    set("FADDSC", r.FOnAddScript);
    set("FDELSC", r.FOnDeleteScript);
    set("FTBM", r.FTopBottomMacro);
    set("FJMJ", r.Fjmj);
    set("FFOR", r.FFormula);
    node.append_attribute("FCSI").set_value(int(r.FCalcSide));
    set("RDUKZD", r.fRacunajUKomadimaZadaneDuzine ? "1" : "0");
    set("ZDKOM", Number(double(r.fZadanaDuzinaZaRound) * 1000));
    node.append_attribute("FKOMTIP").set_value(r.FpotrosniTip);
    node.append_attribute("FKOGRUPA").set_value(r.FKategorija);
    node.append_attribute("FKOMPODGR").set_value(r.FpodKategorija);
    set("FSIF1", r.UserSifra1);
    set("FSIF2", r.UserSifra2);
    set("FSIF3", r.UserSifra3);
    set("DPKSEXTRA", r.fDPKSExtraData.SaveToString());
    set("FKOMPARL2", r.FParameterList.SaveToString());

    // The first row is written whatever its width; later rows count only with a width above 0.
    // Widths 0, 22, 0, 44 are stored as 0, 22, 44, so after loading the last row has index 2
    // instead of 3.
    for (int i = 0; i < r.Count(); ++i) {
        const TCjPotobj& row = *r.GetSirdata(i);
        if (i > 0 && row.sirina <= 0)
            continue;
        pugi::xml_node data = node.append_child("Data");
        data.append_attribute("Cijena").set_value(Number(row.cijena).c_str());
        data.append_attribute("Sirina").set_value(Number(row.sirina).c_str());
        data.append_attribute("Sifra").set_value(row.Sifra.c_str());
        data.append_attribute("Dobavljac").set_value(row.dobavljac.c_str());
        data.append_attribute("Ima").set_value(row.ima);
        data.append_attribute("Kategorija").set_value(row.KategorijaTrake);
        data.append_attribute("KatCjTr").set_value(row.KategorijaCijeneTrake);
        data.append_attribute("MatName").set_value(row.MatName.c_str());
    }
    // OznId is the identity that EQITEM, SETITEM and EQV elements and the parameter file refer to.
    pugi::xml_node extra = node.append_child("Dodatno");
    extra.append_attribute("MainPic").set_value(r.MainPic().c_str());
    extra.append_attribute("MontPic").set_value(r.PdfFile().c_str());
    extra.append_attribute("KatalogPage").set_value(r.KatalogPage);
    extra.append_attribute("OznId").set_value(item.GUID().c_str());
    extra.append_attribute("TipDuznog").set_value(r.TipDuznog);
    // ReadItem leaves these entries with a null pointer. Those still null are left out here, so
    // the links have to be resolved before the catalogue is saved.
    for (const auto& [name, eq] : item.EQList)
        if (eq)
            node.append_child("EQITEM").append_attribute("FUID").set_value(eq->GUID().c_str());
    for (int i = 0; i < item.FSetList.Count(); ++i) {
        const TpColItem& member = *item.FSetList.GetPot(i);
        if (!member.FPot)
            continue;
        pugi::xml_node set = node.append_child("SETITEM");
        // FUID has to come before SKOL: on reading, FUID creates the member and SKOL then sets the
        // amount of the member added last.
        set.append_attribute("FUID").set_value(member.FPot->GUID().c_str());
        set.append_attribute("SKOL").set_value(Number(member.FKol).c_str());
    }
    for (int l = 0; l < item.TVEQL.Count(); ++l) {
        const TVarEKvivalenti& list = *item.TVEQL.GetVarEKvivalenti(l);
        if (list.Count() == 0)
            continue;
        pugi::xml_node table = node.append_child("TVEQL");
        table.append_attribute("VN").set_value(list.Varijabla().c_str());
        for (int i = 0; i < list.Count(); ++i) {
            const auto& [value, eq] = list.Entry(i);
            pugi::xml_node entry = table.append_child("EQV");
            // Unlike EQITEM, an entry without an item is kept, with an empty UID, because its
            // value is still part of the table.
            entry.append_attribute("UID").set_value(eq ? eq->GUID().c_str() : "");
            entry.append_attribute("VAL").set_value(value.c_str());
        }
    }
}

// A stream attribute that does not read costs that attribute only (what could be read
// stays), never the rest of the catalogue; the damage is told in the log.
void LoadStream(TFileWorker& target, const char* text, const std::string& where)
{
    try {
        target.LoadFromString(text);
    } catch (const std::exception& e) {
        LogWarning(where + " read only in part: " + e.what());
    }
}

// Fills an item that already exists. Attributes absent from the node leave the item's values as
// they are, and unknown ones are ignored. References to other items are kept as GUIDs with null
// pointers, since their targets may not have been read yet.
void ReadItem(const pugi::xml_node& node, TPotDataObj& item, const std::string& file)
{
    TPotDatarecObj& r = *item.data;
    const auto where = [&](const char* attribute) {
        return file + ", item \"" + node.attribute("Naziv").value() + "\": " + attribute;
    };
    // For numbered names the length is tested before the digit is used as an index: "FMINSP2" has
    // seven characters and fills index 2, while "FMINSP3" matches nothing. FCSI is clamped to 0..3
    // before the cast, so a stored 7 becomes 3 and not an undefined enumerator. Any Tip other than
    // 0 means a piece item.
    for (const pugi::xml_attribute& a : node.attributes()) {
        const std::string name = a.name();
        if (name == "Naziv") r.fnaziv = a.value();
        else if (name == "oznakaP") r.oznakaP = a.value();
        else if (name == "Aces") r.Acessories = a.as_bool();
        else if (name == "SetP") r.IsSetP = a.as_bool();
        else if (name == "DUMMY") r.Fdummy = a.as_bool();
        else if (name == "debljina") r.debljina = NumberOf(a) / 1000;
        else if (name == "boja") r.Boja = a.as_int();
        else if (name == "Tip") r.Tip = a.as_int() == 0 ? Duzni : Komadni;
        else if (name.size() == 7 && name.rfind("FMINSP", 0) == 0 && name[6] >= '0' && name[6] <= '2')
            r.FminSpace[size_t(name[6] - '0')] = float(NumberOf(a) / 1000);
        else if (name.size() == 7 && name.rfind("FMAXSP", 0) == 0 && name[6] >= '0' && name[6] <= '2')
            r.FmaxSpace[size_t(name[6] - '0')] = float(NumberOf(a) / 1000);
        else if (name.size() == 6 && name.rfind("MARZA", 0) == 0 && name[5] >= '1' && name[5] <= '5')
            r.priceArray[size_t(name[5] - '0')] = NumberOf(a);
        else if (name == "FADDSC") r.FOnAddScript = a.value();
        else if (name == "FDELSC") r.FOnDeleteScript = a.value();
        else if (name == "FTBM") r.FTopBottomMacro = a.value();
        else if (name == "FJMJ") r.Fjmj = a.value();
        else if (name == "FFOR") r.FFormula = a.value();
        else if (name == "FCSI") r.FCalcSide = TpotCalcSide(std::clamp(a.as_int(), 0, 3));
        else if (name == "RDUKZD") r.fRacunajUKomadimaZadaneDuzine = a.as_bool();
        else if (name == "ZDKOM") r.fZadanaDuzinaZaRound = NumberOf(a) / 1000;
        else if (name == "FKOMTIP") r.FpotrosniTip = a.as_int();
        else if (name == "FKOGRUPA") r.FKategorija = a.as_int();
        else if (name == "FKOMPODGR") r.FpodKategorija = a.as_int();
        else if (name == "FSIF1") r.UserSifra1 = a.value();
        else if (name == "FSIF2") r.UserSifra2 = a.value();
        else if (name == "FSIF3") r.UserSifra3 = a.value();
        else if (name == "DPKSEXTRA") LoadStream(r.fDPKSExtraData, a.value(), where("DPKSEXTRA"));
        else if (name == "FKOMPARL") r.FParameterList.SetCommaText(a.value());
        else if (name == "FKOMPARL1") LoadStream(r.FParameterList, a.value(), where("FKOMPARL1"));
    }
    // Rows the item already holds go first, otherwise the rows of the file would be added behind
    // them.
    r.Clear();
    for (const pugi::xml_node& child : node.children()) {
        const std::string name = child.name();
        if (name == "Data") {
            TCjPotobj& row = *r.NewItem();
            row.cijena = NumberOf(child.attribute("Cijena"));
            row.sirina = NumberOf(child.attribute("Sirina"));
            row.Sifra = child.attribute("Sifra").value();
            row.dobavljac = child.attribute("Dobavljac").value();
            row.ima = child.attribute("Ima").as_bool();
            row.KategorijaTrake = child.attribute("Kategorija").as_int();
            row.KategorijaCijeneTrake = child.attribute("KatCjTr").as_int();
            row.MatName = child.attribute("MatName").value();
            // The material is looked up by name while reading, so the material list has to be
            // filled by then. A name not found gives a negative id: the row keeps the name, and
            // its Matind and Dekor stay untouched.
            if (!row.MatName.empty())
                if (const int id = Materijali().GetIdFromName(row.MatName, false); id >= 0) {
                    row.Matind = id;
                    row.Dekor = Materijali().GetShortNameFromId(id);
                }
        } else if (name == "Dodatno") {
            r.SetMainPic(child.attribute("MainPic").value());
            r.SetPdfFile(child.attribute("MontPic").value());
            r.KatalogPage = child.attribute("KatalogPage").as_int();
            // Without the attribute the item keeps the GUID it already has, instead of getting an
            // empty one.
            if (const pugi::xml_attribute id = child.attribute("OznId"))
                item.SetGUID(id.value());
            r.TipDuznog = child.attribute("TipDuznog").as_int();
        } else if (name == "EQITEM") {
            item.EQList.emplace_back(child.attribute("FUID").value(), nullptr);
        } else if (name == "SETITEM") {
            // Attributes are taken in document order, because SKOL belongs to the last member
            // added. FUID "A1" followed by SKOL "2" gives one member A1 with amount 2; a SKOL with
            // no member before it is skipped, as there is nothing to set.
            for (const pugi::xml_attribute& a : child.attributes()) {
                if (std::string(a.name()) == "FUID")
                    item.FSetList.Add()->Fuid = a.value();
                else if (std::string(a.name()) == "SKOL" && item.FSetList.Count() > 0)
                    item.FSetList.GetPot(item.FSetList.Count() - 1)->FKol = float(NumberOf(a));
            }
        } else if (name == "TVEQL") {
            const pugi::xml_attribute vn = child.attribute("VN");
            TVarEKvivalenti* table = item.TVEQL.NewEQL(vn ? vn.value() : "");
            // Each entry is handed over as one text, UID first: UID "A1" with VAL "500" becomes
            // "A1=500", and an empty UID gives "=500".
            for (const pugi::xml_node& eq : child.children("EQV"))
                table->AddEntry(std::string(eq.attribute("UID").value()) + "=" + eq.attribute("VAL").value(), nullptr);
        }
    }
    // An item without Data elements still gets one empty row, so a loaded item has at least one.
    if (r.Count() == 0)
        r.NewItem();
}

// The parameter file beside a group file: the same name, "pxm" in any letter case
// (so that "Okovi.KMX" finds "Okovi.PXM" and never the "OKOVI.pxm" of another group).
std::string ParameterFileOf(const std::string& groupFile)
{
    const fs::path path(groupFile);
    std::error_code ec;
    // Stems are compared exactly and only the extension loosely. A folder that cannot be opened is
    // reported through ec and gives no entries, so the default name below is returned.
    for (const auto& entry : fs::directory_iterator(path.parent_path(), ec))
        if (entry.path().stem() == path.stem() && SameTextAscii(entry.path().extension().string(), ".pxm"))
            return entry.path().string();
    // This file need not exist; the caller tests for it.
    return fs::path(path).replace_extension(".pxm").string();
}

// Throws when the file cannot be written, so a save in progress stops there and the files after it
// are left untouched.
void SaveDocument(const pugi::xml_document& doc, const std::string& file)
{
    if (!doc.save_file(file.c_str(), "  ", pugi::format_indent, pugi::encoding_utf8))
        throw std::runtime_error("Cannot write " + file);
}

} // namespace

// Loads one group file and then the parameter file beside it. The order matters, because
// parameters are attached by GUID to items that must already be in the list. A group file that
// does not parse is logged and adds nothing.
void TPotrosniData::ReadGroupFile(const std::string& file)
{
    const std::string name = fs::path(file).stem().string();
    // The band file in any letter case is the band file, saved over again as such.
    const std::string group = SameTextAscii(name, kBandGroup) ? std::string(kBandGroup) : name;
    pugi::xml_document doc;
    if (const pugi::xml_parse_result result = doc.load_file(file.c_str()); !result) {
        LogWarning("Hardware group file " + file + " skipped: " + result.description());
        return;
    }
    // Remembers the real path under the normalised name, so that SavePath writes back over
    // "Okovi.KMX" instead of creating "Okovi.kmx" next to it.
    fFilesRead[group + ".kmx"] = file;
    // The parameter file speaks of this file's items first: an item copied into
    // another group file under the same GUID keeps its own parameters.
    std::unordered_map<std::string, TPotDataObj*> read;
    for (const pugi::xml_node& node : doc.document_element().children()) {
        // Text between the elements forms nodes of its own in pugixml and must not become an item.
        if (node.type() != pugi::node_element)
            continue;
        // The kind is needed to create the item, so Tip is read here ahead of ReadItem, by the
        // same rule. A missing Tip reads as 0 and gives Duzni.
        TPotDataHandle item = NoviPotrosni(node.attribute("Tip").as_int() == 0 ? Duzni : Komadni);
        // WriteGroupFile picks piece items by this name, so it decides which file the item is
        // saved to.
        item->SetNazivGrupe(group);
        // Read before it joins the list, which then files it under its GUID at once.
        ReadItem(node, *item, file);
        TPotDataObj* added = Add(item);
        // Only piece items are entered, since WriteGroupFile writes parameters for no others. With
        // a GUID used twice in the file, try_emplace keeps the first item.
        if (added->data->Tip == Komadni)
            read.try_emplace(added->GUID(), added);
    }
    const std::string paramFile = ParameterFileOf(file);
    std::error_code ec;
    // A group without a parameter file is normal and not worth a warning.
    if (!fs::is_regular_file(paramFile, ec))
        return;
    fFilesRead[group + ".pxm"] = paramFile;
    pugi::xml_document params;
    if (const pugi::xml_parse_result result = params.load_file(paramFile.c_str()); !result) {
        LogWarning("Hardware parameter file " + paramFile + " skipped: " + result.description());
        return;
    }
    // The item chosen by the latest ID; the PAR that follows fills its list. If the ID leads to no
    // item this is null and its PAR is passed over.
    TPotDataObj* current = nullptr;
    for (const pugi::xml_node& node : params.document_element().children("Item")) {
        for (const pugi::xml_node& part : node.children()) {
            if (std::string(part.name()) == "ID") {
                const auto found = read.find(part.text().get());
                // Items of this file win; only a GUID not among them is looked up in the whole
                // catalogue.
                current = found != read.end() ? found->second : GetDataByGUID(part.text().get(), Komadni);
            } else if (std::string(part.name()) == "PAR" && current) {
                LoadStream(current->data->FParameterList, part.text().get(),
                           paramFile + ", item " + current->GUID() + ": PAR");
            }
        }
    }
}

void TPotrosniData::MakeGuidsPrintable()
{
    // Before any file is written, so that every file (equivalents, sets and groups
    // of other items included) and the items in memory hold the same identity.
    for (const TpotrosniDataList* list : {&DuzniLista, &KomadniLista})
        for (int i = 0; i < list->GetCount(); ++i) {
            TPotDataObj& item = *list->Getdata(i);
            // Called once per item and stored, because the random letters differ from call to
            // call. Printable GUIDs come back unchanged, so a second pass over the lists alters
            // nothing.
            if (std::string guid = PrintableGuid(item.GUID()); guid != item.GUID())
                item.SetGUID(std::move(guid));
        }
}

// Saves one group. The GUID step goes first because WriteGroupFile writes identities as it finds
// them.
void TPotrosniData::SaveSingleFile(const std::string& group)
{
    MakeGuidsPrintable();
    WriteGroupFile(group);
}

// Writes the group file and, where needed, its parameter file. The band file takes every item of
// DuzniLista whatever its group name; other groups hold piece items only. The group name must
// match NazivGrupe exactly, and a group without items gives a file with an empty root.
void TPotrosniData::WriteGroupFile(const std::string& group)
{
    const bool bands = group == kBandGroup;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(bands ? "Trake" : "Potrosni");
    root.append_attribute("FILE").set_value(group.c_str());
    if (bands)
        for (int i = 0; i < DuzniLista.GetCount(); ++i)
            WriteItem(root.append_child("PotItem"), *DuzniLista.Getdata(i));
    // Piece items read from the band file are kept there too: no other file would.
    bool pieces = false;
    for (int i = 0; i < KomadniLista.GetCount(); ++i)
        if (KomadniLista.Getdata(i)->NazivGrupe() == group) {
            WriteItem(root.append_child("PotItem"), *KomadniLista.Getdata(i));
            pieces = true;
        }
    // Written before the parameters, so if this fails the exception leaves the old parameter file
    // as it was.
    SaveDocument(doc, SavePath(group + ".kmx"));
    // Bands alone have no parameters to store here, so no parameter file is written.
    if (bands && !pieces)
        return;
    pugi::xml_document params;
    pugi::xml_node proot = params.append_child("Param");
    for (int i = 0; i < KomadniLista.GetCount(); ++i) {
        TPotDataObj& item = *KomadniLista.Getdata(i);
        // Items without parameters are left out, but the file is written even if none remain.
        // Otherwise parameters removed in memory would return from the old file at the next load.
        if (item.NazivGrupe() != group || item.data->FParameterList.Count() == 0)
            continue;
        pugi::xml_node node = proot.append_child("Item");
        // ID goes before PAR, because the reader has to know the item when it meets the
        // parameters.
        node.append_child("ID").text().set(item.GUID().c_str());
        node.append_child("PAR").text().set(item.data->FParameterList.SaveToString().c_str());
    }
    SaveDocument(params, SavePath(group + ".pxm"));
}

// A file that was read is saved where it was found; a new one goes to fFolder. The name is simply
// appended, so fFolder has to end with a separator.
std::string TPotrosniData::SavePath(const std::string& name) const
{
    const auto read = fFilesRead.find(name);
    return read != fFilesRead.end() ? read->second : fFolder + name;
}

// Saves the whole catalogue: folder, group files, band file, then the group list. An exception
// from one of these steps ends the save, and what was written before it stays on disk.
void TPotrosniData::PisiPot()
{
    fs::create_directories(fFolder);
    std::vector<std::string> groups;
    GetVrstaList(groups);
    MakeGuidsPrintable();
    // The band group is skipped here and written once after the loop, so its file is made even
    // when the list of groups does not name it.
    for (const std::string& group : groups)
        if (group != kBandGroup)
            WriteGroupFile(group);
    WriteGroupFile(kBandGroup);
    FListaGrupaPotrosnog->SpremiGrupe();
}

// Renames files only; items in memory keep their group name. Returns false at once when there is
// no group file. The parameter file is optional and moves along if it exists.
bool TPotrosniData::ReanmeFile(const std::string& oldName, const std::string& newName)
{
    std::error_code ec;
    const std::string from = FilePath(oldName + ".kmx");
    if (!fs::is_regular_file(from, ec))
        return false;
    fs::rename(from, fFolder + newName + ".kmx", ec);
    bool ok = !ec;
    const std::string params = FilePath(oldName + ".pxm");
    if (fs::is_regular_file(params, ec)) {
        fs::rename(params, fFolder + newName + ".pxm", ec);
        ok = !ec;
    }
    return ok;
}

// False means either that there was no such file or that it could not be removed; the two are not
// told apart.
bool TPotrosniData::ObrisiFile(const std::string& name)
{
    std::error_code ec;
    return fs::remove(FilePath(name + ".kmx"), ec);
}

} // namespace kastro
