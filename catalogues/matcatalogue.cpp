/*
 * Loads the material catalogue from its root folder and keeps it editable as groups of entries.
 * The entries stand in one material list, fMaterijali, while each group holds only plain pointers
 * to them, so adding, moving or deleting an entry has to keep both sides in step. Construction
 * loads one group per subfolder, and LOAD4XmlMat does the same for a flat layout of mxc files. One
 * catalogue at a time can be the program's own, which also switches the render side on or off.
 */
#include "catalogues/matcatalogue.h"

#include "catalogues/maphandler.h"
#include "catalogues/matrendercatalogue.h"
#include "foundation/folderlisting.h"
#include "foundation/paths.h"
#include "foundation/textcase.h"
#include "render/materialcatalogue.h"

#include <algorithm>
#include <filesystem>

namespace kastro {

namespace {

Tmaterijal* programCatalogue = nullptr;

std::string MatCatalogueRootWithSeparator(std::string folder)
{
    // An empty root stays empty; adding a slash would turn it into the file system root.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

bool MatCatalogueFileExists(const std::string& path)
{
    // The error_code form makes an unreachable path count as absent instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

Tmaterijal* ProgramMaterijal()
{
    return programCatalogue;
}

void SetProgramMaterijal(Tmaterijal* catalogue)
{
    programCatalogue = catalogue;
    // The render side follows the program catalogue, so clearing one withdraws the other as well.
    SetMaterialCatalogue(catalogue ? MaterialListRenderCatalogue() : nullptr);
}

TMatTexList& Materijali()
{
    // Without a program catalogue callers still get a valid list. What they put into it is not
    // carried over to a catalogue set later.
    static TMatTexList ownList;
    return programCatalogue ? programCatalogue->Materijali() : ownList;
}

// ---------------------------------------------------------------- Tmatdata

void Tmatdata::Add(const std::string& filename, TMatTex* Amat)
{
    items_.emplace_back(filename, Amat);
    // The entry's owner becomes the group it was added to last.
    Amat->SetOwner(this);
}

void Tmatdata::ChgPic(int index, const std::string& fn)
{
    if (index >= 0 && index < Count())
        items_[std::size_t(index)].first = fn;
}

void Tmatdata::Obrisi(int index)
{
    // Takes only the listing out of the group; the entry itself lives on in the material list.
    if (index >= 0 && index < Count())
        items_.erase(items_.begin() + index);
}

void Tmatdata::Remove(const TMatTex* entry)
{
    // Drops each listing of the entry, should it stand in the group more than once.
    std::erase_if(items_, [entry](const auto& item) { return item.second == entry; });
}

TMatTex* Tmatdata::GetMatTex(int index) const
{
    return index >= 0 && index < Count() ? items_[std::size_t(index)].second : nullptr;
}

int Tmatdata::IndexOfEntry(const TMatTex* entry) const
{
    for (int i = 0; i < Count(); ++i)
        if (items_[std::size_t(i)].second == entry)
            return i;
    return -1;
}

TMatTex* Tmatdata::FindMaterialWithImageName(const std::string& aImageName) const
{
    // Compares the entry's current PicFile, not the text it is listed under, which may differ.
    for (const auto& [text, entry] : items_)
        if (entry->Materijal().PicFile == aImageName)
            return entry;
    return nullptr;
}

// ---------------------------------------------------------------- Tmaterijal

Tmaterijal::Tmaterijal(const std::string& value)
    : MasterFolder(MatCatalogueRootWithSeparator(value)), fMapHandler(std::make_unique<TMapHandler>()),
      fMaterijali(std::make_unique<TMatTexList>(this))
{
    // The first catalogue's registry becomes the program-wide one; a further catalogue leaves it
    // in place.
    if (!MapHandler())
        SetMapHandler(fMapHandler.get());
    LOADXmlMat();
}

Tmaterijal::~Tmaterijal()
{
    // Both program-wide pointers are withdrawn before anything is freed, and only if they refer to
    // this catalogue; otherwise they would dangle or another catalogue would lose its place.
    if (MapHandler() == fMapHandler.get())
        SetMapHandler(nullptr);
    if (programCatalogue == this)
        SetProgramMaterijal(nullptr);
    fMapHandler.reset();
    fMaterijali.reset();
}

Tmatdata* Tmaterijal::AppendGroup(const std::string& name)
{
    // Groups are held by pointer, so the returned address, and FWorkMatData with it, survives both
    // growth and sorting of the list.
    FolderDataList.push_back(std::make_unique<Tmatdata>(MasterFolder, name));
    return FolderDataList.back().get();
}

void Tmaterijal::SortGroups()
{
    // A stable sort leaves groups with equal Redosljed in the alphabetical order in which they
    // were loaded.
    std::stable_sort(FolderDataList.begin(), FolderDataList.end(),
                     [](const auto& a, const auto& b) { return a->Redosljed < b->Redosljed; });
}

void Tmaterijal::LOADXmlMat()
{
    std::vector<std::string> names = GetSubfolders(MasterFolder);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return UpperUtf8(a) < UpperUtf8(b); });
    for (const std::string& name : names) {
        const std::string folder = MasterFolder + name + "/";
        std::string text = FindPathNoCase(folder, MatFileName3);
        // Set before reading, because the group file readers add their entries to this group. A
        // folder without a material file still becomes an empty group.
        FWorkMatData = AppendGroup(name);
        // The text file takes precedence; the binary one is looked for only when there is none.
        if (MatCatalogueFileExists(text))
            ReadTextGroupFile(text, name);
        else if (const std::string binary = FindPathNoCase(folder, MatFileName); MatCatalogueFileExists(binary))
            ReadBinaryGroupFile(binary, name);
    }
    SortGroups();
}

void Tmaterijal::LOAD4XmlMat()
{
    std::vector<std::string> names = GetFilesByExtension(MasterFolder, "mxc");
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return UpperUtf8(a) < UpperUtf8(b); });
    for (const std::string& name : names) {
        FWorkMatData = AppendGroup(name);
        // The materials of this layout stand in the root itself.
        ReadTextGroupFile(FindPathNoCase(MasterFolder, name + ".mxc"), "");
    }
    SortGroups();
}

Tmatdata* Tmaterijal::GetFolderMat(int index) const
{
    return index >= 0 && index < GroupCount() ? FolderDataList[std::size_t(index)].get() : nullptr;
}

int Tmaterijal::getFolderIndex(const std::string& foldername) const
{
    // Letter case is ignored, and the first match wins when two groups share a name.
    for (int i = 0; i < GroupCount(); ++i)
        if (SameTextUtf8(FolderDataList[std::size_t(i)]->Folder, foldername))
            return i;
    return -1;
}

int Tmaterijal::NovaGrupa(const std::string& Fld)
{
    // A name already in use is not refused. The index returned holds until groups are sorted or an
    // earlier one is deleted.
    AppendGroup(Fld);
    return GroupCount() - 1;
}

void Tmaterijal::AddReadMaterial(TMatTex* entry, bool uidStored)
{
    LogPicturesOutsideCatalogue(entry->Materijal());
    const std::string stem = MaterialPictureStem(entry->Materijal().PicFile);
    // A stored UID is kept, and without a picture name there is nothing to derive one from.
    // Otherwise the picture's stem becomes the UID, set before the entry goes to the end of the
    // list.
    if (uidStored || stem.empty()) {
        fMaterijali->Add(entry);
        return;
    }
    entry->SetUID(stem);
    fMaterijali->Insert(entry, fMaterijali->Count());
}

TMatTex* Tmaterijal::NoviMaterijal(int fldi, const std::string& fn, TTipmaterijala tip, const std::string& apic)
{
    Tmatdata* group = GetFolderMat(fldi);
    if (!group)
        return nullptr;
    auto* entry = new TMatTex(group->Folder);
    entry->Materijal().Tip = tip;
    if (!apic.empty())
        entry->Materijal().PicFile = apic;
    // fn is only the text shown in the group; the picture name comes from apic, and an empty apic
    // leaves the new entry's own value. The entry must go into both the group and the list.
    group->Add(fn, entry);
    fMaterijali->Add(entry);
    WorkMat = entry;
    return entry;
}

TMatTex* Tmaterijal::GetIndexTipMat(int index, int) const
{
    return fMaterijali->GetMatTex(index);
}

int Tmaterijal::GetMatIndex(const TMatTex* Mat) const
{
    for (int i = 0; i < fMaterijali->Count(); ++i)
        if (fMaterijali->GetMatTex(i) == Mat)
            return i;
    return -1;
}

void Tmaterijal::ObrisiMat(TMatTex* Mat)
{
    // No group may keep listing a freed entry.
    for (const auto& group : FolderDataList)
        group->Remove(Mat);
    // Cleared so that WorkMat cannot point to an entry that has left the list.
    if (WorkMat == Mat)
        WorkMat = nullptr;
    fMaterijali->Extract(Mat);
}

void Tmaterijal::DeleteMat(TMatTex* Mat)
{
    ObrisiMat(Mat);
}

void Tmaterijal::ObrisiGrupu(int NGr)
{
    Tmatdata* group = GetFolderMat(NGr);
    if (!group)
        return;
    // Each ObrisiMat also removes the entry from this group, so the next one moves to place 0 and
    // the loop ends.
    while (group->Count() > 0)
        ObrisiMat(group->GetMatTex(0));
    // The erase below destroys the group, so the working pointer has to go first. Later groups
    // move down by one index.
    if (FWorkMatData == group)
        FWorkMatData = nullptr;
    FolderDataList.erase(FolderDataList.begin() + NGr);
}

void Tmaterijal::MoveMat(TMatTex* Mat, int folderindex1, int folderindex2, int itemindex)
{
    Tmatdata* from = GetFolderMat(folderindex1);
    Tmatdata* to = GetFolderMat(folderindex2);
    if (!from || !to || !Mat)
        return;
    // itemindex must be the place of Mat itself in the first group; it is not compared with Mat.
    from->Obrisi(itemindex);
    to->Add(Mat->Materijal().Naziv, Mat);
    // Folder has to follow the group, as it was set from the group's folder when the entry was
    // made.
    Mat->Folder = to->Folder;
}

void Tmaterijal::SetMatColor(TMatTex* mat, std::uint32_t cl, int tip)
{
    if (!mat || tip < 0 || tip > 3)
        return;
    TMatPropObj& p = mat->Materijal().MatProp;
    std::array<float, 4>* colours[] = {&p.Ambient, &p.Diffuse, &p.Specular, &p.Emission};
    std::array<float, 4>& c = *colours[tip];
    // The lowest byte goes to the first component: 0x00FF80 gives about 0.502, 1 and 0. The fourth
    // component is left alone.
    for (int i = 0; i < 3; ++i)
        c[std::size_t(i)] = float((cl >> (8 * i)) & 0xFF) / 255;
}

void Tmaterijal::Recreate()
{
    for (int i = 0; i < fMaterijali->Count(); ++i)
        fMaterijali->GetMatTex(i)->SetRefresh();
}

void Tmaterijal::ChgFolderdata(int folderindex, int index, const std::string& fn)
{
    if (Tmatdata* group = GetFolderMat(folderindex))
        group->ChgPic(index, fn);
}

} // namespace kastro
