/*
 * Turns LBM2 JSON into render materials, keeps them in a library searched by name, and writes a
 * material out as scene-file text. CreateLuxDataBase fills a library through LoadFromFolder, which
 * passes each file to the parser; LBM2Parse then fills one TluxMaterial, whose objects and
 * parameters come from ReadLuxObject and ReadLuxParam. Each parameter has several value fields,
 * and its fType decides at output which one ValueText uses. Objects belong to their material and
 * point back to it through Fowner, which Rename needs to reach the references in sibling objects.
 */
#include "catalogues/luxmaterial.h"

#include "foundation/folders.h"
#include "foundation/numformat.h"
#include "foundation/paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kastro {

namespace {

// The whole number nearest to v, halves to the even one.
long long LuxRoundEven(double v)
{
    // nearbyint follows the current rounding mode, to nearest even by default: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<long long>(std::nearbyint(v));
}

bool LuxIsTextType(const std::string& type)
{
    // These types get quotes around the value in ToLXM; bool is among them because it is written
    // as the word true or false.
    return type == "string" || type == "texture" || type == "bool";
}

std::string JsonText(const nlohmann::json& object, const char* key)
{
    // A missing key and a value that is not a string both give an empty text, so a mistyped field
    // never throws.
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::int32_t JsonWhole(const nlohmann::json& object, const char* key)
{
    // Fractions are accepted and rounded, so 7.0 gives 7; a missing or non-numeric value gives 0.
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? std::int32_t(LuxRoundEven(it->get<double>())) : 0;
}

// The JSON shape of the value picks the field that is filled, whereas ValueText picks by fType.
// The two have to agree for the value to reach the output; a "float" needs a JSON number, for
// example.
void ReadLuxParam(const nlohmann::json& entry, TLuxParam& param)
{
    param.fType = JsonText(entry, "type");
    param.fName = JsonText(entry, "name");
    const auto value = entry.find("value");
    if (value == entry.end())
        return;
    if (value->is_array()) {
        // A string may arrive in pieces, which are joined without a separator: ["a", 1, "b"]
        // becomes "a1b". Pieces that are neither text nor number are passed over.
        if (param.fType == "string") {
            for (const auto& part : *value)
                if (part.is_string())
                    param.fValue += part.get<std::string>();
                else if (part.is_number())
                    param.fValue += part.dump();
        } else {
            // At most three components are taken; one that is absent or not a number keeps its 0.
            for (std::size_t i = 0; i < 3 && i < value->size(); ++i)
                if ((*value)[i].is_number())
                    param.fVec3f[i] = (*value)[i].get<float>();
        }
    } else if (value->is_number()) {
        param.fNumber = value->get<double>();
    } else if (value->is_string()) {
        param.fValue = value->get<std::string>();
    } else if (value->is_boolean()) {
        param.fBool = value->get<bool>();
    }
}

void ReadLuxObject(const nlohmann::json& entry, TluxMatObj& object)
{
    object.fType = JsonText(entry, "type");
    object.fName = JsonText(entry, "name");
    object.fextraTokens = JsonText(entry, "extra_tokens");
    const auto params = entry.find("paramset");
    if (params == entry.end() || !params->is_array())
        return;
    // Sizing the array first gives each parameter the same place as in the JSON; an entry that is
    // not an object leaves an empty parameter there.
    object.fParamArray.resize(params->size());
    for (std::size_t i = 0; i < params->size(); ++i)
        if ((*params)[i].is_object())
            ReadLuxParam((*params)[i], object.fParamArray[i]);
}

} // namespace

// Only the field that belongs to fType is read, so a value stored in another field has no effect
// on the text. An integer is kept as a double and rounded here, so 2.5 is written as 2.
std::string TLuxParam::ValueText() const
{
    if (fType == "string" || fType == "texture")
        return fValue;
    if (fType == "bool")
        return fBool ? "true" : "false";
    if (fType == "integer")
        return std::to_string(LuxRoundEven(fNumber));
    if (fType == "float")
        return FloatGeneral(fNumber, 15);
    if (fType == "color" || fType == "point" || fType == "vector")
        return FloatFixed(double(fVec3f[0]), 2) + " " + FloatFixed(double(fVec3f[1]), 2) + " " +
               FloatFixed(double(fVec3f[2]), 2);
    return {};
}

// ---------------------------------------------------------------- TluxMatObj

TluxMatObj::TluxMatObj(std::string type, std::string extraTokens, std::string name)
    : fType(std::move(type)), fName(std::move(name)), fextraTokens(std::move(extraTokens))
{
}

// Always appends, even when the name is already present; GetParamValue then still answers with the
// earlier one. The result is an index, which stays right when the vector reallocates.
int TluxMatObj::AddNewParam(const std::string& type, const std::string& name)
{
    TLuxParam param;
    param.fType = type;
    param.fName = name;
    fParamArray.push_back(std::move(param));
    return int(fParamArray.size()) - 1;
}

void TluxMatObj::AddParamValue(const std::string& type, const std::string& name, const std::string& value)
{
    // AddNewParam runs before the element is looked up, so the reference is taken after any
    // reallocation.
    fParamArray[std::size_t(AddNewParam(type, name))].fValue = value;
}

void TluxMatObj::AddParamValue(const std::string& type, const std::string& name, double value)
{
    fParamArray[std::size_t(AddNewParam(type, name))].fNumber = value;
}

void TluxMatObj::AddParamValue(const std::string& type, const std::string& name, int value)
{
    // A double holds each 32-bit int exactly, so nothing is lost on the way to fNumber.
    AddParamValue(type, name, double(value));
}

void TluxMatObj::AddParamValue(const std::string& type, const std::string& name, const std::array<float, 3>& value)
{
    fParamArray[std::size_t(AddNewParam(type, name))].fVec3f = value;
}

// A bare string literal passed as the value would select this overload, because pointer to bool is
// a standard conversion and outranks the one to std::string. Text values must therefore be passed
// as std::string.
void TluxMatObj::AddParamValue(const std::string& type, const std::string& name, bool value)
{
    fParamArray[std::size_t(AddNewParam(type, name))].fBool = value;
}

std::string TluxMatObj::GetParamValue(const std::string& name) const
{
    for (const TLuxParam& param : fParamArray)
        if (param.fName == name)
            return param.ValueText();
    return {};
}

// Copies type, name, extra tokens and parameters. Fowner, fKomentar and fhint keep their values,
// so the target stays in its own material.
void TluxMatObj::Kopiraj(const TluxMatObj& source)
{
    fType = source.fType;
    fName = source.fName;
    fextraTokens = source.fextraTokens;
    fParamArray = source.fParamArray;
}

void TluxMatObj::Rename(const std::string& newName)
{
    // References are found by comparing with the old fName, so this must run before the name
    // changes. An object without an owner only changes its own name.
    if (Fowner)
        for (const auto& object : Fowner->Objects())
            for (TLuxParam& param : object->fParamArray)
                if (param.fType == "string" && param.fValue == fName)
                    param.fValue = newName;
    fName = newName;
}

// Writes a head line with type, quoted name and extra tokens, then one indented line per
// parameter. An integer "scale" of 3 gives "integer scale" [3], and a string "map" of wood gives
// "string map" ["wood"].
std::string TluxMatObj::ToLXM() const
{
    std::string text = fType + " \"" + fName + "\" " + fextraTokens + "\n";
    for (const TLuxParam& param : fParamArray) {
        const std::string value = param.ValueText();
        text += "   \"" + param.fType + " " + param.fName + "\" " +
                (LuxIsTextType(param.fType) ? "[\"" + value + "\"]" : "[" + value + "]") + "\n";
    }
    return text;
}

// ---------------------------------------------------------------- TluxMaterial

TluxMatObj* TluxMaterial::AddMatObj(std::unique_ptr<TluxMatObj> object)
{
    // The object must not be null. It is held by pointer, so the returned address stays valid
    // while more objects are added.
    object->Fowner = this;
    fObjects.push_back(std::move(object));
    return fObjects.back().get();
}

TluxMatObj* TluxMaterial::NewMatObj()
{
    return AddMatObj(std::make_unique<TluxMatObj>());
}

TluxMatObj* TluxMaterial::NewMatObjInit(const std::string& type, const std::string& name,
                                        const std::string& extraTokens)
{
    // The constructor takes the extra tokens before the name, the reverse of this method's order.
    return AddMatObj(std::make_unique<TluxMatObj>(type, extraTokens, name));
}

void TluxMaterial::AddSufixToNameName(const std::string& suffix)
{
    // Going through Rename keeps links intact: with suffix "2", object "wood" becomes "wood.2",
    // and so do the string parameters that held "wood".
    for (const auto& object : fObjects)
        object->Rename(object->fName + "." + suffix);
}

std::string TluxMaterial::ToLXM() const
{
    std::string text;
    for (const auto& object : fObjects)
        text += object->ToLXM() + "\n";
    return text;
}

// ---------------------------------------------------------------- library and reader

void TLuxMaterialDataBase::LoadFromFolder(const std::string& path)
{
    // Materials are added to those already in the list, so loading the same folder twice lists
    // them twice.
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_directory(path, ec))
        return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
        std::string ext = entry.path().extension().string();
        // The cast to unsigned char matters because tolower is undefined for negative values.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (entry.is_regular_file(ec) && ext == ".lbm2")
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the list, and so the first match in
    // FindMatByName, the same on each run.
    std::sort(files.begin(), files.end());
    const TLuxLBM2Parser parser;
    for (const auto& file : files)
        if (auto material = parser.LoadLuxLBM2(file.string())) {
            // A preview named relative to the library goes along when the program folder moves.
            const std::filesystem::path preview = std::filesystem::path(path) / material->fpreview_image;
            // An absolute name, or a relative one with no such file under the library folder,
            // stays as it was read.
            if (!material->fpreview_image.empty() && std::filesystem::path(material->fpreview_image).is_relative()
                && std::filesystem::is_regular_file(preview, ec))
                material->fpreview_image = preview.string();
            flist_.push_back(std::move(material));
        }
}

TluxMaterial* TLuxMaterialDataBase::FindMatByName(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (const auto& material : flist_)
        if (material->fname == name)
            return material.get();
    return nullptr;
}

std::unique_ptr<TluxMaterial> TLuxLBM2Parser::LoadLuxLBM2(const std::string& file) const
{
    // An empty file still opens and yields an empty material; null means only that the file could
    // not be opened.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    return ParseLuxLBM2(text.str());
}

std::unique_ptr<TluxMaterial> TLuxLBM2Parser::ParseLuxLBM2(const std::string& text) const
{
    auto material = std::make_unique<TluxMaterial>();
    LBM2Parse(text, material.get());
    return material;
}

void TLuxLBM2Parser::LBM2Parse(const std::string& text, TluxMaterial* material) const
{
    if (!material)
        return;
    // The last argument turns parse exceptions off; malformed text then gives a discarded value,
    // which is not an object.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object())
        return;
    // Missing keys overwrite too, with 0 or an empty text, while the objects below are appended to
    // those the material already has.
    material->fid = JsonWhole(root, "id");
    material->fcategory_id = JsonWhole(root, "category_id");
    material->fname = JsonText(root, "name");
    material->ftype = JsonText(root, "type");
    material->fversion = JsonText(root, "version");
    material->fcategory_name = JsonText(root, "category_name");
    material->fpreview_image = JsonText(root, "preview_image");
    material->ffull_image = JsonText(root, "full_image");
    if (const auto meta = root.find("metadata"); meta != root.end() && meta->is_object()) {
        material->fmetadata.interior = JsonText(*meta, "interior");
        material->fmetadata.exterior = JsonText(*meta, "exterior");
    }
    if (const auto objects = root.find("objects"); objects != root.end() && objects->is_array())
        for (const auto& entry : *objects)
            if (entry.is_object())
                ReadLuxObject(entry, *material->NewMatObj());
}

std::unique_ptr<TLuxMaterialDataBase> CreateLuxDataBase()
{
    auto library = std::make_unique<TLuxMaterialDataBase>();
    // A missing folder leaves the library empty, so the result is never null.
    library->LoadFromFolder(FindPathNoCase(SystemFolder, "Media/Lux/Lbm2"));
    return library;
}

} // namespace kastro
