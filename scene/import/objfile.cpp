/*
 * Turns OBJ text and its material library into one mesh. Load asks the shared load buffer first
 * and goes to ReadFile only on a miss. Statements are taken in file order: coordinates collect in
 * VertexSource, and each face copies what it needs from there into the group fCurrent points to.
 * Materials are applied after the whole text is read, matched to groups by name, and scaling and
 * normals come last.
 */
#include "scene/import/objfile.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/textfile.h"
#include "render/vboobject.h"
#include "scene/import/modeltext.h"

#include <filesystem>
#include <limits>
#include <stdexcept>

namespace kastro {
namespace {

namespace fs = std::filesystem;

std::string_view ObjTrimmed(std::string_view s)
{
    // The cast matters where char is signed: bytes from 128 up would otherwise be negative and be
    // stripped as if they were blanks.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32)
        s.remove_suffix(1);
    return s;
}

// Calls line(text) for every line of the text; CR, LF and CR LF end lines.
template <class Line>
void ForEachObjLine(std::string_view text, Line&& line)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        line(text.substr(start, end - start));
        start = end + 1;
        // With "a\r\nb" the first line ends at 1 and start becomes 2, the LF; this step moves it
        // to 3 so that CR LF does not yield an extra empty line. Two LFs in a row still yield one.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++start;
    }
}

// The file as text: a byte-order mark is not the first line's first character.
std::string ReadObjFileText(const std::string& fileName)
{
    std::string text;
    if (!ReadTextFile(fileName, text))
        throw std::runtime_error("Cannot open file " + fileName);
    return text;
}

bool IsObjFileThere(const std::string& path)
{
    // The error_code overload reports an unreadable or malformed path as "not there" instead of
    // throwing. ReadFile relies on an empty path giving false too.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

std::unique_ptr<TVBOObject> TOBJFile::LoadObj(const std::string& fileName)
{
    TOBJFile reader;
    return reader.Load(fileName);
}

std::unique_ptr<TVBOObject> TOBJFile::Load(const std::string& fileName)
{
    CurrentFileName = LowerAscii(FileNamePart(fileName));
    // The buffer is asked before the disk, so a mesh already held there is returned even if its
    // file has since gone.
    if (std::unique_ptr<TVBOObject> shared = MeshFromLoadBuffer(CurrentFileName))
        return shared;
    if (!IsObjFileThere(fileName)) {
        LogInfo("Missing file: " + fileName);
        return nullptr;
    }
    std::unique_ptr<TVBOObject> read = ReadFile(fileName);
    // Must use the same key as the lookup above, or later loads would not find the mesh.
    read->ShareMeshList(CurrentFileName);
    return read;
}

std::unique_ptr<TVBOObject> TOBJFile::ReadFile(const std::string& fileName)
{
    const std::string folder = fs::path(fileName).parent_path().string();
    APath = folder.empty() ? std::string() : folder + "/";
    // Has to exist before the text is read, because Group creates its faces inside it.
    mesh = std::make_unique<TVBOObject>();
    ReadObjText(ReadObjFileText(fileName));
    // The library the file names, looked for beside the file; else the file's own name with ".mtl".
    std::string mtl = fMtlName.empty() ? std::string() : FindPathNoCase(APath, fMtlName);
    // With no library named, mtl is empty and fails this test, so both cases reach the same
    // fallback.
    if (!IsObjFileThere(mtl))
        mtl = FindPathNoCase(APath, fs::path(FileNamePart(fileName)).replace_extension(".mtl").string());
    if (IsObjFileThere(mtl))
        ReadMtl(mtl);
    ApplyMaterials();
    mesh->Doscale(0.001f);
    for (int i = 0; i < mesh->FaceCount(); ++i) {
        // AddCorner leaves out a normal it cannot find, so 6 points with 5 normals means the two
        // lists no longer match by position.
        TVBOFace& group = *mesh->getFace(i);
        // Normals only when every corner brought one; else all are computed.
        if (!group.Normals().empty() && group.Normals().size() == std::as_const(group).Points().size()) {
            group.NormalizeNormals();
        } else {
            group.Normals().clear();
            group.CalcNormals(false);
        }
    }
    // The move is explicit because mesh is a member, not a local. Afterwards fCurrent and fGroups
    // still point into the object given away, which is why a reader serves only one file.
    return std::move(mesh);
}

void TOBJFile::ReadObjText(std::string_view text)
{
    ForEachObjLine(text, [this](std::string_view line) {
        if (line.empty() || line[0] == '#')
            return;
        switch (line[0]) {
        case 'f':
            // ReadFace dereferences fCurrent, so a face ahead of any group statement needs the
            // default group made first.
            CurrentOrDefault();
            ReadFace(ObjTrimmed(line));
            break;
        case 'g':
        case 'o':
            // A name met before leads back to its existing group, so the faces of one group may be
            // scattered over the file.
            fCurrent = &Group(ObjTrimmed(line.substr(1)));
            break;
        case 'm': {
            const auto words = SplitModelWords(line);
            if (SameTextAscii(words[0], "mtllib"))
                fMtlName = words.size() > 1 ? std::string(words[1]) : std::string();
            break;
        }
        case 'u':
            if (!fCurrent)
                fCurrent = &Group("default");
            // Skips the six letters of "usemtl": "usemtl Steel" leaves " Steel", trimmed to
            // "Steel". The minimum keeps substr from throwing on a shorter line.
            fCurrent->SetMaterialName(std::string(ObjTrimmed(line.substr(std::min<std::size_t>(6, line.size())))));
            break;
        case 'v': {
            // A lone "v" gives 0 here and is skipped, as are other kinds such as "vp".
            const char kind = line.size() > 1 ? line[1] : 0;
            if (kind != ' ' && kind != 'n' && kind != 't')
                break;
            const std::vector<float> a = ParseFloatList(line.substr(2));
            if (kind == 't') {
                if (!a.empty())
                    VertexSource.texCoord.push_back({a[0], a.size() > 1 ? a[1] : 0});
            } else if (a.size() >= 3) {
                (kind == 'n' ? VertexSource.Normals : VertexSource.points).push_back({a[0], a[1], a[2]});
            }
            break;
        }
        default:
            break;
        }
    });
}

TVBOFace& TOBJFile::CurrentOrDefault()
{
    if (!fCurrent) {
        fCurrent = &Group("default");
        fCurrent->SetMaterialName("Default");
    }
    return *fCurrent;
}

TVBOFace& TOBJFile::Group(std::string_view name)
{
    // A reference to the map's slot, so the assignment below also registers the group. "Hull" and
    // "HULL" share one group, which keeps the spelling met first. The map only points; the faces
    // belong to the mesh.
    TVBOFace*& group = fGroups[UpperAscii(name)];
    if (!group) {
        group = mesh->NewFace();
        group->SetName(std::string(name));
        group->SetUseLocalMaterial(true);
    }
    return *group;
}

void TOBJFile::ReadFace(std::string_view line)
{
    // Each corner is "position/texture/normal" with the digits of each part run
    // together; signs, points and other characters are passed over.
    std::vector<TGEVertexID> corners;
    // Wider than int so that one more digit can be added to the largest int before the range check
    // below sees it.
    long long parts[3] = {};
    int part = 0;
    bool due = false;
    // Stores the numbers gathered for the latest corner, made zero-based. "1/2/3" becomes position
    // 0, texture 1, normal 2; an absent part stays 0 and becomes -1. It runs when the next corner
    // starts and once after the loop for the last one.
    auto finish = [&] {
        if (!corners.empty())
            corners.back() = {int(parts[0]) - 1, int(parts[2]) - 1, int(parts[1]) - 1, -1};
    };
    for (char c : line) {
        if (c == 0)
            break;
        // Only notes that a new corner is due; it is created at the next digit or slash. Repeated
        // or trailing blanks therefore add no empty corners.
        if (c == ' ' || c == 'f') {
            due = true;
            continue;
        }
        const bool digit = c >= '0' && c <= '9';
        if (!digit && c != '/')
            continue;
        if (due) {
            finish();
            corners.emplace_back();
            parts[0] = parts[1] = parts[2] = 0;
            part = 0;
            due = false;
        }
        if (corners.empty())
            continue;
        if (c == '/') {
            ++part;
        } else if (part < 3) {
            parts[part] = parts[part] * 10 + (c - '0');
            if (parts[part] > std::numeric_limits<int>::max())
                throw ModelConversionError("Face index out of range in '" + std::string(line) + "'");
        }
    }
    finish();
    if (corners.size() < 3)
        return;
    // A corner outside the positions or texture coordinates read drops the face.
    for (const TGEVertexID& c : corners)
        if (c.Position < 0 || std::size_t(c.Position) >= VertexSource.points.size() ||
            (c.Texture0 >= 0 && std::size_t(c.Texture0) >= VertexSource.texCoord.size()))
            return;
    // Splits the polygon into a fan around its first corner, with the order of the other two
    // swapped. A quad 0 1 2 3 gives the triangles 0 2 1 and 0 3 2.
    for (std::size_t a = 1; a + 1 < corners.size(); ++a) {
        AddCorner(*fCurrent, corners[0]);
        AddCorner(*fCurrent, corners[a + 1]);
        AddCorner(*fCurrent, corners[a]);
    }
}

void TOBJFile::AddCorner(TVBOFace& group, const TGEVertexID& corner)
{
    TAffineVectorList& points = group.Points();
    // The index is the list's size before the point is added, so it names that point. Corners are
    // not shared between triangles; each gets its own point and texture coordinate, which keeps
    // those lists parallel.
    group.Indice().push_back(int(points.size()));
    points.push_back(VertexSource.points[std::size_t(corner.Position)]);
    group.TexCoord().push_back(corner.Texture0 < 0 ? TTexPoint{} : VertexSource.texCoord[std::size_t(corner.Texture0)]);
    if (corner.Normal >= 0 && std::size_t(corner.Normal) < VertexSource.Normals.size())
        group.Normals().push_back(VertexSource.Normals[std::size_t(corner.Normal)]);
}

void TOBJFile::ReadMtl(const std::string& mtlFile)
{
    TGEMaterial* current = nullptr;
    const std::string text = ReadObjFileText(mtlFile);
    ForEachObjLine(text, [&](std::string_view line) {
        if (line.empty() || line[0] == '#')
            return;
        const auto words = SplitModelWords(line);
        if (words.empty())
            return;
        // Gives an empty view past the end, so a line with too few words needs no checks of its
        // own.
        auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string_view(); };
        if (SameTextAscii(words[0], "newmtl")) {
            current = &FMaterials.Add({std::string(word(1)), {}, {}, {}, {}});
            return;
        }
        if (!current)
            return;
        if (SameTextAscii(words[0], "map_Kd")) {
            // The rest of the line after one separator, as written.
            const std::size_t at = line.find("map_Kd");
            // Takes the rest of the line because a file name may contain spaces: "map_Kd my
            // tex.jpg" starts at 7 and gives "my tex.jpg". If the keyword is written in another
            // case, find fails and the end of the first word is used, which works because the
            // words are views into the line.
            const std::size_t start =
                (at == std::string_view::npos ? std::size_t(words[0].data() + words[0].size() - line.data()) : at + 6) + 1;
            current->FDiffuseMap = std::string(line.substr(std::min(start, line.size())));
        } else if (SameTextAscii(words[0], "Ka")) {
            current->FAmbient = ParseColor(word(1), word(2), word(3));
            // A fully black ambient colour is replaced by a dark grey.
            if (current->FAmbient.x == 0 && current->FAmbient.y == 0 && current->FAmbient.z == 0)
                current->FAmbient = {0.3f, 0.3f, 0.3f, 0};
        } else if (SameTextAscii(words[0], "Ks")) {
            current->FSpecular = ParseColor(word(1), word(2), word(3));
        } else if (SameTextAscii(words[0], "Kd")) {
            current->FDiffuse = ParseColor(word(1), word(2), word(3));
        }
    });
}

void TOBJFile::ApplyMaterials()
{
    FMaterials.SetLocalTexturePath(APath);
    for (int m = 0; m < FMaterials.Count(); ++m)
        for (int i = 0; i < mesh->FaceCount(); ++i)
            if (mesh->getFace(i)->MaterialName() == FMaterials.Items(m).FName)
                ApplyGEMaterial(*mesh->getFace(i)->LocalMaterial(), FMaterials.Items(m));
}

} // namespace kastro
