#pragma once
// Render materials for photo-realistic rendering: a library material is a list of
// render objects (the material, texture and volume statements of the renderer's scene
// file), each with typed parameters. The library is read from the renderer's LBM2
// files (JSON) and a material is written back as scene-file text.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TluxMaterial;

// One typed parameter; the renderer's type names pick which value applies.
struct TLuxParam {
    std::string fType;   // "string", "texture", "bool", "integer", "float", "color", "point", "vector"
    std::string fName;
    std::string fValue;  // the text types' value
    std::uint8_t intType = 0;
    bool fBool = false;
    double fNumber = 0;
    std::array<float, 3> fVec3f{};

    // The value as the scene file writes it; empty for an unknown type.
    std::string ValueText() const;
};

class TluxMatObj {
public:
    TluxMatObj() = default;
    TluxMatObj(std::string type, std::string extraTokens, std::string name);

    int AddNewParam(const std::string& type, const std::string& name);
    void AddParamValue(const std::string& type, const std::string& name, const std::string& value);
    void AddParamValue(const std::string& type, const std::string& name, double value);
    void AddParamValue(const std::string& type, const std::string& name, int value);
    void AddParamValue(const std::string& type, const std::string& name, const std::array<float, 3>& value);
    void AddParamValue(const std::string& type, const std::string& name, bool value);
    // The value text of the first parameter of that name; empty when none.
    std::string GetParamValue(const std::string& name) const;
    void Kopiraj(const TluxMatObj& source);
    // Renames the object; "string" parameters of the owning material that named it
    // follow the new name.
    void Rename(const std::string& newName);
    std::string ToLXM() const;

    TluxMaterial* Fowner = nullptr;
    std::string fKomentar;
    std::string fhint;
    std::string fType;
    std::string fName;
    std::string fextraTokens;
    std::vector<TLuxParam> fParamArray;
};

struct Tmetadata {
    std::string interior;
    std::string exterior;
};

class TluxMaterial {
public:
    TluxMaterial() = default;
    TluxMaterial(const TluxMaterial&) = delete;
    TluxMaterial& operator=(const TluxMaterial&) = delete;

    TluxMatObj* AddMatObj(std::unique_ptr<TluxMatObj> object);
    TluxMatObj* NewMatObj();
    TluxMatObj* NewMatObjInit(const std::string& type, const std::string& name, const std::string& extraTokens);
    // Every object renamed to name + "." + suffix, references following.
    void AddSufixToNameName(const std::string& suffix);
    std::string ToLXM() const;
    const std::vector<std::unique_ptr<TluxMatObj>>& Objects() const { return fObjects; }

    std::int32_t fid = 0;
    std::int32_t fcategory_id = 0;
    std::string fname, ftype, fversion, fcategory_name, fpreview_image, ffull_image;
    Tmetadata fmetadata;

private:
    std::vector<std::unique_ptr<TluxMatObj>> fObjects;
};

class TLuxMaterialDataBase {
public:
    // Every "*.lbm2" file directly in the folder, in name order; nothing when the
    // folder is missing.
    void LoadFromFolder(const std::string& path);
    // The first material of exactly that name; null for none or an empty name.
    TluxMaterial* FindMatByName(const std::string& name) const;
    const std::vector<std::unique_ptr<TluxMaterial>>& Flist() const { return flist_; }
    void Add(std::unique_ptr<TluxMaterial> material) { flist_.push_back(std::move(material)); }

private:
    std::vector<std::unique_ptr<TluxMaterial>> flist_;
};

class TLuxLBM2Parser {
public:
    virtual ~TLuxLBM2Parser() = default;
    // Null when the file does not exist.
    std::unique_ptr<TluxMaterial> LoadLuxLBM2(const std::string& file) const;
    // An empty material when the text is not a JSON object.
    std::unique_ptr<TluxMaterial> ParseLuxLBM2(const std::string& text) const;
    // Fills the material from the text; nothing without a material.
    void LBM2Parse(const std::string& text, TluxMaterial* material) const;
};

// The library of the program's "System/Media/Lux/Lbm2" folder.
std::unique_ptr<TLuxMaterialDataBase> CreateLuxDataBase();

} // namespace kastro
