/*
 * Turns a COLLADA document into the lists of a TDAEModel. LoadFromFile parses the XML with pugixml
 * and passes the elements to a Reader, library by library, so that references to images, effects,
 * meshes and controllers look among objects already read. References from node to node are kept as
 * text and resolved last, and may load further documents into child models. The unique_ptr lists
 * of a model own its objects; the plain pointers between them hold only as long as the model that
 * owns their target. An effect, mesh, controller or node that cannot be found throws EDAEError and
 * ends the load.
 */
#include "scene/import/daemodel.h"

#include "foundation/paths.h"
#include "scene/import/modeltext.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace kastro {
namespace {

namespace fs = std::filesystem;

std::string DaeError(const char* format, const std::string& value)
{
    std::string text(format);
    text.replace(text.find("%s"), 2, value);
    return text;
}

bool DaeContains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// "#" + id, or the id itself, names an object (letter case ignored).
bool DaeNames(const std::string& reference, const std::string& id)
{
    return SameTextAscii(reference, "#" + id) || SameTextAscii(reference, id);
}

std::vector<std::pair<std::string, std::string>>::const_iterator DaeFindPair(const std::vector<std::pair<std::string, std::string>>& pairs, const std::string& sid)
{
    for (auto it = pairs.begin(); it != pairs.end(); ++it)
        if (SameTextAscii(it->first, sid))
            return it;
    return pairs.end();
}

// Rotation by the angle in radians in the document's row form; the document's
// angle a is applied as -a, the right-handed turn of row vectors.
Mat4f DaeRotation(Vec3f axis, float angle)
{
    // The formula below needs a unit axis. A zero axis is left alone, since dividing by its length
    // would give NaN; an all-zero rotate then yields the identity, as the cosine of 0 is 1.
    const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (len > 0)
        axis = {axis.x / len, axis.y / len, axis.z / len};
    const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    Mat4f r = Mat4f::Identity();
    // Each row is the image of one axis. A document turn of 90 degrees about z arrives as -90, so
    // c = 0, s = -1 and t = 1: the first row is (0, 1, 0) and the second (-1, 0, 0), which takes x
    // to y and y to -x.
    r[0] = {t * x * x + c, t * x * y - z * s, t * z * x + y * s, 0};
    r[1] = {t * x * y + z * s, t * y * y + c, t * y * z - x * s, 0};
    r[2] = {t * z * x - y * s, t * y * z + x * s, t * z * z + c, 0};
    return r;
}

// The slot of one corner component of a primitive.
struct DaeSlot {
    const std::vector<float>* data = nullptr;
    int step = 0;
    int offset = 0;
};

// The key under which a document counts as being read.
std::string DaeDocumentKey(const std::string& file)
{
    // Different spellings of one path must give one key, or a circle of documents would go
    // unnoticed. If the path cannot be resolved, the text as given serves as the key.
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(file, error);
    return error ? file : canonical.string();
}

} // namespace

struct TDAEModel::Reader {
    TDAEModel& m;
    int depth = 0;

    void Asset(pugi::xml_node asset)
    {
        m.fUpAxis = TDAEUp_Axis::Y_UP;
        m.fmeter = 1;
        const pugi::xml_node unit = asset.child("unit");
        // Without a unit, or with an empty meter, the value stays 1. Zero and negative numbers
        // also fall back to 1, which keeps fmeter above zero.
        if (unit.first_attribute() && *unit.attribute("meter").value()) {
            const std::vector<float> meter = ParseFloatList(unit.attribute("meter").value());
            m.fmeter = !meter.empty() && meter[0] > 0 ? meter[0] : 1;
        }
        const std::string up = asset.child("up_axis").text().get();
        if (DaeContains(up, "X"))
            m.fUpAxis = TDAEUp_Axis::X_UP;
        else if (DaeContains(up, "Y"))
            m.fUpAxis = TDAEUp_Axis::Y_UP;
        else if (DaeContains(up, "Z"))
            m.fUpAxis = TDAEUp_Axis::Z_UP;
    }

    void Image(pugi::xml_node e)
    {
        auto image = std::make_unique<TGEImage>();
        image->FId = e.attribute("id").value();
        image->FName = e.attribute("name").value();
        image->FFileName = e.child("init_from").text().get();
        if (DaeContains(image->FFileName, "file://"))
            image->FFileName.erase(0, 7);
        m.FImageList.push_back(std::move(image));
    }

    const TGEImage* FindImage(const std::string& name) const
    {
        if (name.empty())
            return nullptr;
        // An image with the id wood also answers to wood-sampler, so a texture that names its
        // sampler can find the image even when no newparam describes that sampler. The first match
        // in document order wins.
        for (const auto& image : m.FImageList)
            if (SameTextAscii(image->FId, name) || SameTextAscii(image->FId + "-sampler", name) || SameTextAscii(image->FName, name) ||
                SameTextAscii(image->FName + "-sampler", name))
                return image.get();
        return nullptr;
    }

    void ColourOrTexture(TGEEffectMap& entry, pugi::xml_node element, const std::vector<std::pair<std::string, std::string>>& samplers)
    {
        if (entry.Image)
            return;  // an earlier technique gave the image
        const std::string texture = element.child("texture").attribute("texture").value();
        const auto pair = DaeFindPair(samplers, texture);
        if (pair != samplers.end())
            entry.Image = FindImage(pair->second);
        if (!entry.Image)
            entry.Image = FindImage(texture);
        if (entry.Image)
            return;
        const std::vector<float> colour = ParseFloatList(element.child("color").text().get());
        if (colour.size() >= 3)
            entry.Color = {colour[0], colour[1], colour[2], entry.Color.w};
    }

    void Effect(pugi::xml_node e)
    {
        auto effect = std::make_unique<TGEEffect>();
        // The leading # lets Material compare this id directly with the url of an instance_effect.
        effect->FId = std::string("#") + e.attribute("id").value();
        const pugi::xml_node profile = e.child("profile_COMMON");
        std::vector<std::pair<std::string, std::string>> surfaces, samplers;
        for (pugi::xml_node param : profile.children("newparam")) {
            const std::string sid = param.attribute("sid").value();
            for (pugi::xml_node child : param.children()) {
                if (std::string_view(child.name()) == "surface")
                    surfaces.emplace_back(sid, child.child("init_from").text().get());
                else if (std::string_view(child.name()) == "sampler2D")
                    samplers.emplace_back(sid, child.child("source").text().get());
            }
        }
        // A sampler names a surface; after this it names the surface's image. A
        // sampler without a surface keeps its own text.
        for (auto& sampler : samplers) {
            // If the sampler wood-s has the source wood-f, and the surface wood-f has the
            // init_from wood, the pair changes from wood-f to wood, which FindImage can look up.
            // This runs after the parameters are collected, so a sampler may stand before its
            // surface.
            const auto surface = DaeFindPair(surfaces, sampler.second);
            if (surface != surfaces.end())
                sampler.second = surface->second;
        }
        const pugi::xml_node technique = profile.child("technique");
        const std::string sid = technique.attribute("sid").value();
        // Only a technique with one of these sids has its colours and images read. Any other
        // effect is still stored, with white colours and no image, so that materials referring to
        // it resolve.
        if (SameTextAscii(sid, "standard") || SameTextAscii(sid, "phong") || SameTextAscii(sid, "common") || SameTextAscii(sid, "blinn")) {
            effect->Map(TGEPhongMapMode::Ambient).Color = {0, 0, 0, 1};
            const struct {
                const char* shader;
                bool specular;
            } shaders[] = {{"lambert", false}, {"blinn", true}, {"phong", true}};
            // The three shaders are tried in turn on the same entries: the first image found
            // stays, while a colour gives way to that of a later shader until there is an image.
            // Lambert has no specular term, so that entry keeps its default unless blinn or phong
            // sets it.
            for (const auto& s : shaders) {
                const pugi::xml_node shader = technique.child(s.shader);
                ColourOrTexture(effect->Map(TGEPhongMapMode::Ambient), shader.child("ambient"), samplers);
                ColourOrTexture(effect->Map(TGEPhongMapMode::Diffuse), shader.child("diffuse"), samplers);
                if (s.specular)
                    ColourOrTexture(effect->Map(TGEPhongMapMode::Specular), shader.child("specular"), samplers);
            }
        }
        m.FEffects.push_back(std::move(effect));
    }

    void Material(pugi::xml_node e)
    {
        const std::string url = e.child("instance_effect").attribute("url").value();
        const TGEEffect* effect = nullptr;
        for (const auto& candidate : m.FEffects)
            if (SameTextAscii(candidate->FId, url)) {
                effect = candidate.get();
                break;
            }
        if (!effect)
            throw EDAEError(DaeError("Effect id %s not found. File is corrupt.", url));
        TGEMaterial material;
        // The # matches the usual target of an instance_material, which RenameMaterials writes
        // into the submeshes; TGEMesh::CreateFace pairs submesh and material by this name.
        material.FName = std::string("#") + e.attribute("id").value();
        if (const TGEImage* image = effect->Map(TGEPhongMapMode::Diffuse).Image)
            material.FDiffuseMap = image->FFileName;
        material.FAmbient = effect->Map(TGEPhongMapMode::Ambient).Color;
        material.FDiffuse = effect->Map(TGEPhongMapMode::Diffuse).Color;
        material.FSpecular = effect->Map(TGEPhongMapMode::Specular).Color;
        m.FMaterials.Add(std::move(material));
    }

    struct Source {
        std::string id;
        std::vector<float> data;
        int step = 0;
    };

    // The result points into the vector, so the list must be complete before the first lookup, as
    // it is in Geometry.
    static const Source* FindSource(const std::vector<Source>& sources, const std::string& reference)
    {
        for (const Source& s : sources)
            if (DaeNames(reference, s.id))
                return &s;
        return nullptr;
    }

    // The corner component at `at` of the list, or false when the list is too short.
    static bool DaeIndex(const std::vector<int>& p, std::size_t at, std::int32_t& value)
    {
        if (at >= p.size())
            return false;
        value = p[at];
        return true;
    }

    // Builds one submesh on a vertex source of its own. The inputs tell which number of a corner
    // indexes which source; the index lists are then cut into corners and handed to TGEMesh.
    // Normals and texture points shared through the vertices element take precedence over the
    // primitive's own.
    void Primitive(TDAEMesh& mesh, pugi::xml_node prim, const std::vector<Source>& sources, const Source* sharedPos, const Source* sharedNor,
                   const Source* sharedTex)
    {
        const Source* own[3] = {};
        int offsets[3] = {0, 0, 0};
        bool given[3] = {false, false, false};
        // A corner holds one index per offset; inputs may share an offset.
        int stride = 1;
        for (pugi::xml_node input : prim.children("input")) {
            // The stride is the highest offset plus one, and inputs skipped below count too:
            // VERTEX 0, NORMAL 1, TEXCOORD 2 and COLOR 3 give 4. Using the present stride as the
            // lower bound keeps it from shrinking.
            stride = int(std::clamp<long long>(input.attribute("offset").as_llong() + 1, stride, std::numeric_limits<int>::max()));
            const std::string semantic = input.attribute("semantic").value();
            const int slot = SameTextAscii(semantic, "VERTEX") ? 0 : SameTextAscii(semantic, "NORMAL") ? 1 : SameTextAscii(semantic, "TEXCOORD") ? 2 : -1;
            if (slot < 0 || given[slot])
                continue;  // other semantics, and texture sets after the first
            given[slot] = true;
            offsets[slot] = input.attribute("offset").as_int();
            if (slot > 0)
                own[slot] = FindSource(sources, input.attribute("source").value());
        }
        // Normals and texture points shared through the vertices go with the vertex index.
        for (int slot : {1, 2})
            if (!given[slot])
                offsets[slot] = offsets[0];
        const Source* pos = given[0] ? sharedPos : nullptr;
        const Source* nor = sharedNor ? sharedNor : own[1];
        const Source* tex = sharedTex ? sharedTex : own[2];
        // The source must be filled before the first corner is added, because TGEMesh checks
        // indices against it. The submesh works through a plain pointer; moving the unique_ptr
        // into FSources at the end leaves the address unchanged.
        auto source = std::make_unique<TGEVertexSource>();
        if (pos)
            source->SetPositionSource(pos->data);
        if (nor)
            source->SetNormalSource(nor->data);
        if (tex)
            source->SetTextue0Source(tex->data, tex->step);
        auto sub = std::make_unique<TGEMesh>(source.get());
        sub->SetMaterialName(prim.attribute("material").value());

        // One corner read at `base`; false when the list ends first.
        auto corner = [&](const std::vector<int>& p, std::size_t base, TGEVertexID& id) {
            id = TGEVertexID{};
            if (pos && !DaeIndex(p, base + std::size_t(std::max(offsets[0], 0)), id.Position))
                return false;
            if (nor && !DaeIndex(p, base + std::size_t(std::max(offsets[1], 0)), id.Normal))
                return false;
            if (tex && !DaeIndex(p, base + std::size_t(std::max(offsets[2], 0)), id.Texture0))
                return false;
            return true;
        };
        const std::string_view kind = prim.name();
        if (kind == "triangles") {
            const std::vector<int> p = ParseIntList(prim.child("p").text().get());
            TGEVertexID a, b, c;
            // With stride 2 a triangle takes six numbers, its corners starting at base, base + 2
            // and base + 4. A last triangle cut short is left out.
            for (std::size_t base = 0; base < p.size(); base += 3 * std::size_t(stride))
                if (corner(p, base, a) && corner(p, base + std::size_t(stride), b) && corner(p, base + 2 * std::size_t(stride), c))
                    sub->AddTriangle(a, b, c);
        } else {
            // polylist: counts from vcount; polygons: one p element per polygon.
            std::vector<std::vector<int>> lists;
            std::vector<int> counts;
            if (kind == "polylist") {
                lists.push_back(ParseIntList(prim.child("p").text().get()));
                counts = ParseIntList(prim.child("vcount").text().get());
                counts.resize(std::min<std::size_t>(counts.size(), std::size_t(std::max(prim.attribute("count").as_int(), 0))));
            } else {
                for (pugi::xml_node p : prim.children("p")) {
                    lists.push_back(ParseIntList(p.text().get()));
                    counts.push_back(int(lists.back().size()) / stride);
                }
            }
            std::size_t base = 0;
            for (std::size_t i = 0; i < counts.size(); ++i) {
                const std::vector<int>& p = lists.size() == 1 ? lists[0] : lists[i];
                if (lists.size() > 1)
                    base = 0;
                // A count the list cannot hold ends the reading before its polygon is made.
                const std::size_t cornersLeft = base < p.size() ? (p.size() - base + std::size_t(stride) - 1) / std::size_t(stride) : 0;
                // The corners left are rounded up because the last one may lack trailing numbers
                // that are not needed: 11 numbers at stride 3 count as 4 corners, and the lambda
                // then decides whether the needed indices are there. Checking before the
                // allocation keeps a huge count from claiming memory.
                if (std::size_t(std::max(counts[i], 0)) > cornersLeft)
                    break;
                TGEPoligonID polygon(std::size_t(std::max(counts[i], 0)));
                bool complete = true;
                for (std::size_t k = 0; k < polygon.size() && complete; ++k)
                    complete = corner(p, base + k * std::size_t(stride), polygon[k]);
                if (!complete)
                    break;  // the list ends inside this polygon
                // A polygon with an index out of range is dropped by AddPoligon, but base moves on
                // all the same, so the next polygon is read from its own place.
                sub->AddPoligon(polygon);
                base += polygon.size() * std::size_t(stride);
            }
        }
        mesh.FSubMeshes.push_back(std::move(sub));
        m.FSources.push_back(std::move(source));
    }

    void Geometry(pugi::xml_node e)
    {
        auto mesh = std::make_unique<TDAEMesh>();
        mesh->FId = e.attribute("id").value();
        const pugi::xml_node xmesh = e.child("mesh");
        std::vector<Source> sources;
        for (pugi::xml_node s : xmesh.children("source"))
            sources.push_back({s.attribute("id").value(), ParseFloatList(s.child("float_array").text().get()),
                               s.child("technique_common").child("accessor").attribute("stride").as_int()});
        const Source* shared[3] = {};
        for (pugi::xml_node input : xmesh.child("vertices").children("input")) {
            const std::string semantic = input.attribute("semantic").value();
            const int slot = SameTextAscii(semantic, "POSITION") ? 0 : SameTextAscii(semantic, "NORMAL") ? 1 : SameTextAscii(semantic, "TEXCOORD") ? 2 : -1;
            if (slot >= 0)
                shared[slot] = FindSource(sources, input.attribute("source").value());
        }
        // One kind of primitive is read per geometry: polygons if present, else triangles, else
        // polylist. A mesh with both triangles and polylist elements gives its triangles only.
        const char* kind = xmesh.child("polygons") ? "polygons" : xmesh.child("triangles") ? "triangles" : "polylist";
        for (pugi::xml_node prim : xmesh.children(kind))
            Primitive(*mesh, prim, sources, shared[0], shared[1], shared[2]);
        m.FMeshes.push_back(std::move(mesh));
    }

    TDAEMesh* FindMesh(const std::string& reference) const
    {
        for (const auto& mesh : m.FMeshes)
            if (DaeNames(reference, mesh->FId))
                return mesh.get();
        throw EDAEError(DaeError("Mesh id %s not found. File is corrupt.", reference));
    }

    TDAEController* FindController(const std::string& reference) const
    {
        for (const auto& controller : m.FControllers)
            if (DaeNames(reference, controller->FId))
                return controller.get();
        throw EDAEError(DaeError("Controller id %s not found. File is corrupt.", reference));
    }

    void Controller(pugi::xml_node e)
    {
        auto controller = std::make_unique<TDAEController>();
        controller->FId = e.attribute("id").value();
        controller->FMesh = FindMesh(e.child("skin").attribute("source").value());
        m.FControllers.push_back(std::move(controller));
    }

    // Replaces the symbol used by the primitives with the target, for example red with #red-mat.
    // The name changes in the mesh itself, so other nodes that place this mesh see it too.
    static void RenameMaterials(TDAEMesh& mesh, pugi::xml_node instance)
    {
        for (pugi::xml_node im : instance.child("bind_material").child("technique_common").children("instance_material"))
            for (auto& sub : mesh.FSubMeshes)
                if (SameTextAscii(sub->MaterialName(), im.attribute("symbol").value()))
                    sub->SetMaterialName(im.attribute("target").value());
    }

    // The result has exactly count numbers, with zeros for missing ones and extras cut off, so
    // callers can index it without checks.
    static std::vector<float> DaeNumbers(pugi::xml_node e, std::size_t count)
    {
        std::vector<float> v = ParseFloatList(e.text().get());
        v.resize(count, 0.0f);
        return v;
    }

    // Bounds the recursion of ReadNode: 256 nested nodes pass and the 257th throws. A throw skips
    // the decrement, which has no effect because it also ends the load and the Reader.
    TDAEVisualNode* Node(pugi::xml_node e)
    {
        if (depth >= kDAEMaxNodeDepth)
            throw EDAEError("Nodes nested too deep. File is corrupt.");
        ++depth;
        TDAEVisualNode* node = ReadNode(e);
        --depth;
        return node;
    }

    TDAEVisualNode* ReadNode(pugi::xml_node e)
    {
        // The node joins the list before its children, so a parent precedes them in FAllNodes. The
        // plain pointer stays valid while the list grows, since only the unique_ptrs move.
        m.FAllNodes.push_back(std::make_unique<TDAEVisualNode>());
        TDAEVisualNode* node = m.FAllNodes.back().get();
        node->FOwner = &m;
        node->FId = e.attribute("id").value();
        for (pugi::xml_node g : e.children("instance_geometry")) {
            TDAEMesh* mesh = FindMesh(g.attribute("url").value());
            node->FMesh.push_back(mesh);
            RenameMaterials(*mesh, g);
        }
        for (pugi::xml_node child : e.children("node"))
            node->FChildren.push_back(Node(child));
        for (pugi::xml_node c : e.children("instance_controller")) {
            TDAEController* controller = FindController(c.attribute("url").value());
            node->FControllers.push_back(controller);
            if (controller->FMesh)
                RenameMaterials(*controller->FMesh, c);
        }
        for (pugi::xml_node n : e.children("instance_node"))
            node->FNodeUrls.push_back(n.attribute("url").value());

        // Transforms are combined by kind, not in document order: rotations, translation, scale,
        // then matrix. Vectors are rows, so a factor put on the left acts on a point first.
        Mat4f& t = node->FTransformation;
        for (pugi::xml_node r : e.children("rotate")) {
            const std::vector<float> v = DaeNumbers(r, 4);
            t = DaeRotation({v[0], v[1], v[2]}, -DegToRad(v[3])) * t;
        }
        for (pugi::xml_node tr : e.children("translate")) {
            const std::vector<float> v = DaeNumbers(tr, 3);
            // This sets the translation row instead of multiplying, so a later translate replaces
            // an earlier one. The scale put on the left afterwards leaves it alone: translate (5,
            // 0, 0) with scale 2 takes (1, 0, 0) to (7, 0, 0).
            t[3] = {v[0], v[1], v[2], t[3].w};
        }
        for (pugi::xml_node s : e.children("scale")) {
            const std::vector<float> v = DaeNumbers(s, 3);
            t = Mat4f::Scaling({v[0], v[1], v[2]}) * t;
        }
        for (pugi::xml_node mx : e.children("matrix")) {
            const std::vector<float> v = DaeNumbers(mx, 16);
            float a[16];
            std::copy(v.begin(), v.end(), a);
            // A matrix replaces what was gathered above. The document writes it for column
            // vectors, with the translation as the 4th, 8th and 12th numbers; transposing brings
            // these into the last row.
            t = TransposeMatrix(a);
        }
        return node;
    }

    // Searches this document first, then the one named in the reference, whose model FModels keeps
    // alive for the returned pointer. Nothing is added to this model's FAllNodes, which
    // LoadFromFile is walking while it calls this.
    TDAEVisualNode* FindNode(const std::string& reference)
    {
        for (const auto& node : m.FAllNodes)
            if (DaeNames(reference, node->FId))
                return node.get();
        const std::size_t dae = LowerAscii(reference).find(".dae#");
        // For parts.dae#wheel the position is 5: the first 9 characters, parts.dae, are the file
        // and the rest, #wheel, is the id. Searching the lowered text finds .DAE as well.
        if (dae != std::string::npos) {
            std::string file;
            const std::string folder = fs::path(m.FFileName).parent_path().string();
            if (FindTextureFile(folder.empty() ? std::string() : folder + "/", reference.substr(0, dae + 4), file)) {
                const std::string key = DaeDocumentKey(file);
                // A document already being read up this chain is not read again.
                if (!m.fOpenDocuments.count(key)) {
                    auto other = std::make_unique<TDAEModel>();
                    // The copied set tells the other document which ones are open above it. If
                    // a.dae refers to b.dae and that refers back to a.dae, the second step finds
                    // the key and ends in the EDAEError below instead of loading without end.
                    other->fOpenDocuments = m.fOpenDocuments;
                    other->LoadFromFile(file);
                    TDAEModel& loaded = *other;
                    m.FModels.push_back(std::move(other));
                    const std::string id = reference.substr(dae + 4);
                    for (const auto& node : loaded.FAllNodes)
                        if (DaeNames(id, node->FId))
                            return node.get();
                }
            }
        }
        throw EDAEError(DaeError("Mesh id %s not found. File is corrupt.", reference));
    }
};

TDAEModel::TDAEModel() = default;
TDAEModel::~TDAEModel() = default;

// Appends to the lists without clearing them, so each document needs a fresh model. An exception
// leaves them as far as they were filled.
void TDAEModel::LoadFromFile(const std::string& fileName)
{
    FFileName = fileName;
    fOpenDocuments.insert(DaeDocumentKey(fileName));
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(fileName.c_str(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed)
        throw EDAEError(std::string("Not a COLLADA document: ") + parsed.description());
    const pugi::xml_node root = document.child("COLLADA");
    if (!root)
        throw EDAEError("Not a COLLADA document: no COLLADA element");
    Reader reader{*this};
    reader.Asset(root.child("asset"));
    // The order of these loops is fixed whatever the order in the file: effects look up images,
    // materials look up effects, controllers look up meshes, and nodes look up meshes and
    // controllers.
    for (pugi::xml_node e : root.child("library_images").children("image"))
        reader.Image(e);
    for (pugi::xml_node e : root.child("library_effects").children("effect"))
        reader.Effect(e);
    for (pugi::xml_node e : root.child("library_materials").children("material"))
        reader.Material(e);
    for (pugi::xml_node e : root.child("library_geometries").children("geometry"))
        reader.Geometry(e);
    for (pugi::xml_node e : root.child("library_controllers").children("controller"))
        reader.Controller(e);
    for (pugi::xml_node e : root.child("library_nodes").children("node"))
        reader.Node(e);
    for (pugi::xml_node e : root.child("library_visual_scenes").children("visual_scene")) {
        auto scene = std::make_unique<TDAEVisualScene>();
        for (pugi::xml_node n : e.children("node"))
            scene->FNodes.push_back(reader.Node(n));
        FSceneList.push_back(std::move(scene));
    }
    // Instanced nodes follow the node's own children.
    for (const auto& node : FAllNodes)
        for (const std::string& url : node->FNodeUrls)
            node->FChildren.push_back(reader.FindNode(url));
    // This must follow the reading of the materials, whose texture paths it rewrites. For
    // props/lamp.dae the folder is props/, and for a bare lamp.dae it is empty.
    const std::string folder = fs::path(fileName).parent_path().string();
    FMaterials.SetLocalTexturePath(folder.empty() ? std::string() : folder + "/");
}

} // namespace kastro
