#pragma once
// The board material catalogue: every material of the material root folder, in groups
// (one group folder, or one ".mxc" file, per group), with the program-wide normal-map
// registry. It reads and writes the group files (the key=value text of ".mxc" and
// "MatDat.MXC", the older binary "MatDat.Q9X") and a semicolon price list, and
// offers the group and material operations of a catalogue editor.

#include "catalogues/mattexlist.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kastro {

class TMapHandler;
struct TPicture;

// One material group: the picture names its materials were added under, each with
// its entry (the material list owns the entries).
class Tmatdata {
public:
    Tmatdata(std::string master, std::string folder) : Master(std::move(master)), Folder(std::move(folder)) {}
    Tmatdata(const Tmatdata&) = delete;
    Tmatdata& operator=(const Tmatdata&) = delete;

    int Count() const { return int(items_.size()); }
    const std::string& Text(int index) const { return items_[std::size_t(index)].first; }
    // Appends the entry under `filename` and makes this group its owner.
    void Add(const std::string& filename, TMatTex* Amat);
    // Replace the text of, or delete, a valid position.
    void ChgPic(int index, const std::string& fn);
    void Obrisi(int index);
    // Takes every position of the entry out.
    void Remove(const TMatTex* entry);
    TMatTex* GetMatTex(int index) const;
    int IndexOfEntry(const TMatTex* entry) const;
    // The first entry whose picture file is exactly that name; null when none.
    TMatTex* FindMaterialWithImageName(const std::string& aImageName) const;
    // A 64 x 64 thumbnail: tile `Index` of the group's "KImage.bmp" when it exists,
    // else the picture `fn` (group folder, then the program's "img") fitted on grey.
    std::unique_ptr<TPicture> MakeBmp(const std::string& fn, int Index) const;

    std::string Master;          // the material root folder
    std::string Folder;          // the group's name
    std::int32_t Redosljed = 0;  // display order

private:
    std::vector<std::pair<std::string, TMatTex*>> items_;
};

class Tmaterijal {
public:
    // The catalogue of the root folder `value`, loaded from its group folders.
    explicit Tmaterijal(const std::string& value);
    // Frees the normal maps, the materials and the groups.
    ~Tmaterijal();
    Tmaterijal(const Tmaterijal&) = delete;
    Tmaterijal& operator=(const Tmaterijal&) = delete;

    TMatTexList& Materijali() { return *fMaterijali; }
    const TMatTexList& Materijali() const { return *fMaterijali; }
    TMapHandler& Maps() { return *fMapHandler; }

    // The folder layout (a group per subfolder), the one-file-per-group layout, and
    // the writers of the text and binary group files of the folder layout.
    void LOADXmlMat();
    void LOAD4XmlMat();
    void SaveXmlMat() const;
    void PisiMatOldV2() const;
    // One group file into the current group, its materials in `folder`.
    void ReadTextGroupFile(const std::string& path, const std::string& folder);
    void ReadBinaryGroupFile(const std::string& path, const std::string& folder);
    // Lists a material a group file gave. One the file gives no UID is known by its
    // picture's stem, key and UID alike, so projects find it again after the next
    // load (a generated UID would differ each time).
    void AddReadMaterial(TMatTex* entry, bool uidStored);

    int GroupCount() const { return int(FolderDataList.size()); }
    Tmatdata* GetFolderMat(int index) const;
    // Letter case ignored; -1 when none.
    int getFolderIndex(const std::string& foldername) const;
    int NovaGrupa(const std::string& Fld);
    // A new material of kind `tip` in group `fldi`, listed under `fn`; null for an
    // invalid group.
    TMatTex* NoviMaterijal(int fldi, const std::string& fn, TTipmaterijala tip, const std::string& apic);
    // The entry of an id (the kind is not looked at).
    TMatTex* GetIndexTipMat(int index, int Tip) const;
    int GetMatIndex(const TMatTex* Mat) const;
    // Both take the material out of its group and the list and free it.
    void ObrisiMat(TMatTex* Mat);
    void DeleteMat(TMatTex* Mat);
    void ObrisiGrupu(int NGr);
    // Moves position `itemindex` of one group to another; nothing for invalid groups.
    void MoveMat(TMatTex* Mat, int folderindex1, int folderindex2, int itemindex);
    // Sets red, green and blue of the ambient (0), diffuse (1), specular (2) or
    // emission (3) colour from a 0x00BBGGRR colour.
    static void SetMatColor(TMatTex* mat, std::uint32_t cl, int tip);
    // Every texture reloads at its next draw.
    void Recreate();
    void ChgFolderdata(int folderindex, int index, const std::string& fn);

    // The semicolon price list: "code;new code;price;name;thickness;width;length;"
    // per priced row, and the reading of an edited one back.
    void ExportMat(std::vector<std::string>& ts) const;
    void UpdateMat(std::vector<std::string>& ts);

    std::string MasterFolder;  // ends with a separator
    TMatTex* WorkMat = nullptr;
    Tmatdata* FWorkMatData = nullptr;
    const std::string MatFileName = "MatDat.Q9X";
    const std::string MatFileName3 = "MatDat.MXC";

private:
    // A new group of that name at the end.
    Tmatdata* AppendGroup(const std::string& name);
    // Both group lists in display order.
    void SortGroups();

    std::unique_ptr<TMapHandler> fMapHandler;
    std::unique_ptr<TMatTexList> fMaterijali;
    std::vector<std::unique_ptr<Tmatdata>> FolderDataList;
};

// The program-wide catalogue the main window creates; null until then. Setting it
// also lets the rendering engine draw through its material list.
Tmaterijal* ProgramMaterijal();
void SetProgramMaterijal(Tmaterijal* catalogue);

} // namespace kastro
