#pragma once
// One material of the catalogue as the 3D view shows it: the entry owns the material
// record, finds and loads its texture picture and normal maps, generates texture
// coordinates for a board direction and sets the OpenGL colour, blending and
// texture-environment state. The material list (mattexlist.h) holds every entry.

#include "catalogues/materijal.h"
#include "foundation/filterobject.h"
#include "foundation/persistent.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kastro {

class Tmatdata;
struct TMatOldData;
struct TPicture;

// The main window's reflection switch: reflecting materials blend by their strength.
extern bool ShowMaterialReflections;

// The direction of a board for texturing.
enum TSmjertex : std::uint8_t { Vert, Vert90, Hor, Hor90, vertb, vertb90, eyetex };

// The picture file name without folder and without everything from its first dot on
// ("Hrast.1.jpg" -> "Hrast"): the key of a material without a UID.
std::string MaterialPictureStem(const std::string& picFile);

// The folder all group folders stand in, ending with "/": the program-wide
// catalogue's root, else the program folder's "ElmTex".
std::string MaterialRootFolder();

// A catalogue file of a material: the group folder's, else the program's "img"
// folder's; empty when the name is empty or neither exists.
// A name that climbs out of the catalogue's folders ("..\..\etc") is refused.
std::string FindMaterialFile(const std::string& groupFolder, const std::string& fileName);
// Logs each picture name of the material (its picture, reflection picture and the
// rows' normal maps) that FindMaterialFile refuses, naming the material.
void LogPicturesOutsideCatalogue(const TMaterijalObj& material);

class TMatTex : public TInterfacedPersistent, public IFilterable {
public:
    // An entry of the group folder `value` with a record in its default state.
    explicit TMatTex(const std::string& value);
    // Deletes the picture's texture (the normal maps belong to their registry).
    ~TMatTex() override;
    const char* ClassName() const override { return "TMatTex"; }

    TMaterijalObj& Materijal() { return *Fmaterijal; }
    const TMaterijalObj& Materijal() const { return *Fmaterijal; }
    const std::string& GetUID() const { return Fmaterijal->UID(); }
    void SetUID(const std::string& value) { Fmaterijal->SetUID(value); }
    // The key the material list files the entry under: the UID, else the picture stem.
    std::string Key() const;
    Tmatdata* Owner() const { return fowner; }
    void SetOwner(Tmatdata* group) { fowner = group; }
    // The entry's place in its group; 0 without a group.
    int GetParentIndex() const;
    // The 64 x 64 thumbnail the materials window fills; null until then.
    const TPicture* GetSmallBitmap() const { return fSmallBitmap.get(); }
    void SetSmallBitmap(std::unique_ptr<TPicture> picture);
    std::int32_t Hnadle() const { return FHandle; }

    // The default state of a new or re-read material; keeps the UID, the render
    // material, the blend mode and the price rows.
    void Reset();

    // The texture picture and normal maps' full paths; empty when there is none.
    std::string TextureFile() const;
    // Bump mapping applies (the BumpMode setting not off) with a material-wide normal
    // map or a row of exactly that size that has one.
    bool DoIHaveBumpMap(float ax, float ay) const;
    std::string GetNormalMapName(float ax, float ay) const;
    // Glass and fronts repeat once per metre of the board, the others by their
    // texture scale.
    void GetTexRepeatFactor(float ax, float ay, float& tX, float& tY, bool& aHaveBump) const;

    // A new picture (ignored when empty) or material-wide normal map; both reload at
    // the next draw.
    void Replace(const std::string& Newname);
    void ReplaceBump(const std::string& Newname, bool acjdm);
    void SetRefresh() { Refresh = true; }

    // The record from one material of the older binary catalogue, reset first.
    void FillFromOldData(const TMatOldData& fd);

    void WriteOptimizationSetup(StringList& ts) const;
    void ReadOptimizationSetup(const StringList* ts);

    float GetW(int index) const { return Fmaterijal->GetW(index); }
    float GetH(int index) const { return Fmaterijal->GetH(index); }
    float GetPlocaW(int index) const { return Fmaterijal->GetPlocaW(index); }
    float GetPlocaH(int index) const { return Fmaterijal->GetPlocaH(index); }

    // The search of the materials window; the first row whose code matched becomes
    // the filter's return value.
    bool FilterCompare(TFilterInfo& FilterInfo);
    bool test(TFilterInfo& info) override { return FilterCompare(info); }

    // OpenGL (the material context or one sharing its textures must be current).
    // Colour, blending and texture generation of the material.
    void Draw();
    void Draw(float fr, float fg, float fb);
    void DrawReflekt();
    void SetBlendTip() const;
    // Binds the picture (and normal map) for a board of ax x ay millimetres.
    void redraw(TSmjertex smjer, float AX, float AY);
    void Render(float ax, float ay, bool freflect);
    void RedrawShader(float AX, float AY);
    void RedrawBump(TCjDimData* cjdmBump, TSmjertex smjer, float ax, float ay);
    void Bind();
    void SettexCoord(TSmjertex smjer) const;

    std::string Folder;         // the group folder, relative to the material root
    std::int32_t Arb_tex = 0;   // texture unit of the picture
    std::int32_t ARB_norm = 1;  // texture unit of the normal map
    bool Refresh = false;       // reload picture and normal map at the next draw
    float TmpDebljina = 0;      // thickness handed to the materials window's callback
    // The material-wide normal map: its texture name and registry place.
    std::uint32_t FBumpHandle = 0;
    std::int32_t FBumpIndex = -1;

private:
    // The first row of exactly that size that names a normal map; null when none.
    TCjDimData* NormalMapRow(float ax, float ay) const;
    // Chooses the units for bump mapping or plain texturing; the row of the normal
    // map through `row`.
    bool ChooseUnits(float ax, float ay, TCjDimData*& row);
    // The normal map on its unit (loaded in `bumpDirection`), or unit 1 switched off
    // (with its coordinate generation when asked); then the picture's unit active and
    // texturing. True with bump mapping.
    bool PrepareUnits(float ax, float ay, TSmjertex bumpDirection, bool generationOff);
    // Loads the picture when needed, else binds it.
    void LoadOrBindPicture();
    // The colour part of Draw and DrawReflekt.
    void ApplyColours(float alphaOverride) const;

    std::int32_t FHandle = 0;
    bool fPictureTried = false;
    Tmatdata* fowner = nullptr;
    std::unique_ptr<TPicture> fSmallBitmap;
    std::unique_ptr<TMaterijalObj> Fmaterijal;
};

} // namespace kastro
