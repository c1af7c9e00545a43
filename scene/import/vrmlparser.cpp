/*
 * Reads VRML text in two steps: SplitTokens cuts it into lower-case words and brackets, then a
 * recursive reader turns these into a tree of nodes. The reader moves one cursor forward and hangs
 * new nodes on the current node, which ReadNode changes on entering a block and puts back at its
 * closing brace. ReadNode offers the tokens of a block to a field function, and what that refuses
 * goes to Unknown to be stepped over. Nodes own their children, so freeing the root frees the
 * tree.
 */
#include "scene/import/vrmlparser.h"

#include "foundation/paths.h"
#include "scene/import/modeltext.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace kastro {
namespace {

bool VrmlIsBracket(char c) { return c == '{' || c == '}' || c == '[' || c == ']'; }

// A token (free of blanks) cut at every bracket, each bracket a token of its own.
void VrmlAddToken(std::vector<std::string>& tokens, std::string_view token)
{
    // The loop runs one step past the last character to flush the tail. The text children[ gives
    // children and [, and }] gives two tokens with no empty part between.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= token.size(); ++i) {
        if (i < token.size() && !VrmlIsBracket(token[i]))
            continue;
        const std::string_view part = token.substr(start, i - start);
        if (!part.empty())
            tokens.push_back(LowerAscii(part));
        if (i < token.size())
            tokens.emplace_back(1, token[i]);
        start = i + 1;
    }
}

// '.' as the decimal separator; a token that is no number gives 0.
float VrmlNumber(std::string_view token)
{
    // from_chars accepts no leading plus sign, so it is cut off first.
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The end of the number is not checked, so 1.5m reads as 1.5. A value too large for a float,
    // inf and nan all give 0.
    return error == std::errc() && std::isfinite(value) ? value : 0;
}

} // namespace

TVRMLNode& TVRMLNode::Add(std::unique_ptr<TVRMLNode> node)
{
    // The parent link is set here and cleared in Release. The returned reference stays good when
    // the list grows, because the list holds pointers.
    node->FParent = this;
    FNodes.push_back(std::move(node));
    return *FNodes.back();
}

std::unique_ptr<TVRMLNode> TVRMLNode::Release(TVRMLNode& node)
{
    // Takes the node out without freeing it, or gives null when it is not a direct child. The
    // pointer is moved out before the erase, which would otherwise destroy the node.
    for (auto it = FNodes.begin(); it != FNodes.end(); ++it)
        if (it->get() == &node) {
            std::unique_ptr<TVRMLNode> taken = std::move(*it);
            FNodes.erase(it);
            taken->FParent = nullptr;
            return taken;
        }
    return nullptr;
}

void TVRMLNode::Adopt(TVRMLNode& node)
{
    if (node.FParent)
        if (std::unique_ptr<TVRMLNode> taken = node.FParent->Release(node))
            Add(std::move(taken));
}

// The released pointer is dropped at once, which frees the child and the nodes below it, so the
// reference passed in is dead afterwards.
void TVRMLNode::Remove(TVRMLNode& node) { Release(node); }

void TVRMLNode::Delete(int index)
{
    if (index >= 0 && index < Count())
        FNodes.erase(FNodes.begin() + index);
}

void TVRMLNode::Clear()
{
    while (!FNodes.empty())
        FNodes.erase(FNodes.begin());
}

std::vector<std::string> SplitTokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '#') {  // a comment runs to the line's end, also inside quotes
            while (i < text.size() && text[i] != '\n' && text[i] != '\r')
                ++i;
        } else if (c == ',' || static_cast<unsigned char>(c) <= 32) {
            // Commas count as blanks. The cast matters where char is signed: bytes above 127 would
            // be negative there and pass for blanks.
            ++i;
        } else if (c == '"') {
            // Quoted text stays one token with its blanks and brackets, and a backslash has no
            // meaning in it. If a comment or line end cuts it short, that character is left for
            // the main loop.
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != '"' && text[end] != '#' && text[end] != '\n' && text[end] != '\r')
                ++end;
            tokens.push_back(LowerAscii(std::string_view(text).substr(i + 1, end - i - 1)));
            i = end < text.size() && text[end] == '"' ? end + 1 : end;
        } else {
            std::size_t end = i;
            while (end < text.size() && text[end] != ',' && text[end] != '#' && text[end] != '"' && static_cast<unsigned char>(text[end]) > 32)
                ++end;
            VrmlAddToken(tokens, std::string_view(text).substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

struct TVRMLParser::Reader {
    TVRMLParser& parser;
    std::vector<std::string> FTokens;
    std::size_t FCursor = 0;
    TVRMLNode* FCurrentNode = nullptr;
    int depth = 0;

    // Counts one level of nesting for the lifetime of the guard.
    struct Level {
        // Levels go with recursion, so the limit also bounds the stack: level 200 passes and 201
        // throws. No destructor runs for a guard whose constructor threw, but the exception ends
        // the whole parse anyway.
        explicit Level(Reader& r) : reader(r)
        {
            if (++reader.depth > kMaxDepth)
                throw EVRMLError("VRML nodes nested too deep");
        }
        ~Level() { --reader.depth; }
        Reader& reader;
    };

    // The next token; empty past the last.
    std::string Next() { return FCursor < FTokens.size() ? FTokens[FCursor++] : std::string(); }
    const std::string& Peek() const
    {
        static const std::string none;
        return FCursor < FTokens.size() ? FTokens[FCursor] : none;
    }
    // Consumes the bracket too, or all remaining tokens if it does not come. Words in front of it
    // are passed over, which lets VRML97 repeat a type name, as in material Material {.
    void SkipTo(const char* bracket)
    {
        for (std::string t = Next(); !t.empty() && t != bracket; t = Next()) {
        }
    }
    float Number() { return VrmlNumber(Next()); }
    void Numbers(float* to, int count)
    {
        for (int i = 0; i < count; ++i)
            to[i] = Number();
    }
    bool Boolean()
    {
        const std::string t = Next();
        if (t == "true")
            return true;
        if (t == "false")
            return false;
        return VrmlNumber(t) != 0;
    }

    // A name and its block arrive in separate calls: for foo { a } the caller passes foo, then {.
    // Inner braces recurse so that the matching } is found, while a [ list is skipped flat to the
    // next ].
    void Unknown(const std::string& token)
    {
        Level level(*this);
        if (token == "{") {
            if (parser.FAllowUnknownNodes)
                FCurrentNode->Add(std::make_unique<TVRMLNode>("Unknown heirachy"));
            for (std::string t = Next(); !t.empty() && t != "}"; t = Next())
                Unknown(t);
        } else if (token == "[") {
            if (parser.FAllowUnknownNodes)
                FCurrentNode->Add(std::make_unique<TVRMLNode>("Unknown array"));
            SkipTo("]");
        } else if (parser.FAllowUnknownNodes) {
            FCurrentNode->Add(std::make_unique<TVRMLNode>("UNKNOWN[" + token + "]"));
        }
    }

    // A node made current, read up to its closing "}" with the field reader, then left.
    template <class Node>
    Node& ReadNode(std::unique_ptr<Node> created, const std::string& defName, const std::function<bool(Node&, const std::string&)>& field)
    {
        Level level(*this);
        Node& node = static_cast<Node&>(FCurrentNode->Add(std::move(created)));
        node.SetDefName(defName);
        FCurrentNode = &node;
        SkipTo("{");
        // The field function must consume the values that belong to a token it accepts; false
        // sends the token to Unknown. If it changes FCurrentNode it has to put it back, or the
        // next field would land in the wrong node.
        for (std::string t = Next(); !t.empty(); t = Next()) {
            if (t == "}") {
                FCurrentNode = node.Parent();
                break;
            }
            if (!field(node, t))
                Unknown(t);
        }
        return node;
    }

    void PointList(const std::string& name = "PointArray")
    {
        // The list hangs on the current node, so callers switch FCurrentNode first when it belongs
        // elsewhere. Values are kept flat: two points give six floats.
        auto& list = TVRMLNode::CreateOwned<TVRMLSingleArray>(*FCurrentNode, name);
        SkipTo("[");
        for (std::string t = Next(); !t.empty() && t != "]"; t = Next())
            list.FValues.push_back(VrmlNumber(t));
    }

    void IndexList(const std::string& name)
    {
        auto& list = TVRMLNode::CreateOwned<TVRMLIntegerArray>(*FCurrentNode, name);
        SkipTo("[");
        for (std::string t = Next(); !t.empty() && t != "]"; t = Next()) {
            // Face ends of -1 stay in the list, as the importer finds the faces by them.
            const std::vector<int> value = ParseIntList(t);
            list.FValues.insert(list.FValues.end(), value.begin(), value.end());
        }
    }

    // The readers that the top level, separators and groups share.
    bool Common(const std::string& t, const std::string& defName = "")
    {
        // False tells the caller that no reader here took the token. A switch is read as a plain
        // group, with no choice made among its children.
        if (t == "def")
            Definition();
        else if (t == "group" || t == "switch")
            Group(defName);
        else if (t == "separator")
            Separator(defName);
        else if (t == "use")
            Use();
        else if (t == "shapehints")
            ShapeHints();
        else if (t == "transform")
            Transform(defName);
        else if (t == "material")
            Material(defName);
        else if (t == "coordinate3")
            Coordinate(defName);
        else if (t == "indexedfaceset")
            FaceSet(defName);
        else
            return false;
        return true;
    }

    void Separator(const std::string& defName)
    {
        ReadNode<TVRMLNode>(std::make_unique<TVRMLNode>("Separator"), defName, [this](TVRMLNode&, const std::string& t) {
            if (t == "normal")
                Normal();
            else if (t == "texturecoordinate2")
                TextureCoordinate();
            else
                return Common(t);
            return true;
        });
    }

    void Group(const std::string& defName)
    {
        ReadNode<TVRMLGroup>(std::make_unique<TVRMLGroup>(), defName, [this](TVRMLGroup&, const std::string& t) {
            // VRML97 lists nodes under children, VRML 1.0 writes them straight into the block;
            // both end up below this group.
            if (t == "children")
                ChildList();
            else
                return Common(t);
            return true;
        });
    }

    void Transform(const std::string& defName)
    {
        ReadNode<TVRMLTransform>(std::make_unique<TVRMLTransform>(), defName, [this](TVRMLTransform& node, const std::string& t) {
            // Nodes are taken only through the children list. A field the file leaves out keeps
            // its default, so the scale stays 1 1 1.
            if (t == "rotation")
                Numbers(node.FRotation, 4);
            else if (t == "center")
                Numbers(node.FCenter, 3);
            else if (t == "scalefactor")
                Numbers(node.FScaleFactor, 3);
            else if (t == "translation")
                Numbers(node.FTranslation, 3);
            else if (t == "children")
                ChildList();
            else
                return false;
            return true;
        });
    }

    void Shape()
    {
        // The word geometry is refused and passed over alone, so the indexedfaceset after it is
        // the next token offered here.
        ReadNode<TVRMLShape>(std::make_unique<TVRMLShape>(), "", [this](TVRMLShape&, const std::string& t) {
            if (t == "appearance")
                Appearance();
            else if (t == "material")
                Material("");
            else if (t == "indexedfaceset")
                FaceSet("");
            else
                return false;
            return true;
        });
    }

    void Material(const std::string& defName)
    {
        ReadNode<TVRMLMaterial>(std::make_unique<TVRMLMaterial>(), defName, [this](TVRMLMaterial& m, const std::string& t) {
            // Built on each call and not static, because it points into the material being read.
            const struct {
                const char* token;
                const char* arrayName;
                float* values;
                int count;
                bool* flag;
            } fields[] = {
                {"diffusecolor", "DiffuseColor", m.FDiffuseColor, 3, &m.FHasDiffuse},
                {"ambientcolor", "AmbientColor", m.FAmbientColor, 3, &m.FHasAmbient},
                {"specularcolor", "SpecularColor", m.FSpecularColor, 3, &m.FHasSpecular},
                {"emissivecolor", "EmissiveColor", m.FEmissiveColor, 3, &m.FHasEmissive},
                {"transparency", "Transparency", &m.FTransparency, 1, &m.FHasTransparency},
                {"shininess", "Shininess", &m.FShininess, 1, &m.FHasShininess},
            };
            for (const auto& f : fields) {
                if (t != f.token)
                    continue;
                // A list such as diffuseColor [1 0 0, 0 1 0] goes to a child node named
                // DiffuseColor with six values, and the flag stays false. A plain diffuseColor 0.8
                // 0.2 0.1 fills the field and sets the flag, which tells the importer the form
                // used.
                if (Peek() == "[") {
                    TVRMLNode& array = TVRMLNode::CreateOwned<TVRMLNode>(m, f.arrayName);
                    FCurrentNode = &array;
                    PointList();
                    FCurrentNode = &m;
                } else {
                    Numbers(f.values, f.count);
                    *f.flag = true;
                }
                return true;
            }
            return false;
        });
    }

    // A plain node whose one field is a point list.
    void PointNode(const char* name, const char* field, const std::string& defName = "")
    {
        ReadNode<TVRMLNode>(std::make_unique<TVRMLNode>(name), defName, [this, field](TVRMLNode&, const std::string& t) {
            if (t != field)
                return false;
            PointList();
            return true;
        });
    }
    // The VRML97 coordinate node gets the name Coordinate3 as well, so the importer has one name
    // to look for.
    void Coordinate(const std::string& defName) { PointNode("Coordinate3", "point", defName); }
    void Normal() { PointNode("Normal", "vector"); }
    void TextureCoordinate() { PointNode("TextureCoordinate2", "point"); }

    void FaceSet(const std::string& defName)
    {
        ReadNode<TIndexedFaceSet>(std::make_unique<TIndexedFaceSet>(), defName, [this](TIndexedFaceSet& node, const std::string& t) {
            // Maps each keyword to the list name by which ReadFaceSet tells the lists apart, so a
            // name changed here must change there too.
            static const struct {
                const char* token;
                const char* list;
            } lists[] = {{"coordindex", "CoordIndexArray"}, {"normalindex", "NormalIndexArray"}, {"texturecoordindex", "TextureCoordIndexArray"},
                         {"materialindex", "MaterialIndexArray"}, {"colorindex", "ColorIndexArray"}};
            for (const auto& l : lists)
                if (t == l.token) {
                    IndexList(l.list);
                    return true;
                }
            if (t == "ccw")
                node.fccw = Boolean();
            else if (t == "normalpervertex")
                node.fNormalPerVertex = Boolean();
            else if (t == "coordinate")
                Coordinate("");
            else if (t == "normal")
                Normal();
            else if (t == "texturecoordinate2")
                TextureCoordinate();
            else if (t == "color")
                Color();
            else
                return false;
            return true;
        });
    }

    void ShapeHints()
    {
        ReadNode<TVRMLShapeHints>(std::make_unique<TVRMLShapeHints>(), "", [this](TVRMLShapeHints& node, const std::string& t) {
            if (t != "creaseangle")
                return false;
            node.FCreaseAngle = Number();
            return true;
        });
    }

    // Only "color" is read; other tokens are passed over without skipping blocks.
    void Color()
    {
        Level level(*this);
        // In color Color { color [...] } the first word leads here, SkipTo passes the second and
        // the third starts the list. The current node is switched by hand, as ReadNode is not
        // used.
        TVRMLNode& node = TVRMLNode::CreateOwned<TVRMLNode>(*FCurrentNode, "Color");
        TVRMLNode* parent = FCurrentNode;
        FCurrentNode = &node;
        SkipTo("{");
        for (std::string t = Next(); !t.empty() && t != "}"; t = Next())
            if (t == "color")
                PointList();
        FCurrentNode = parent;
    }

    // Makes no node: a material in it goes to the shape.
    void Appearance()
    {
        Level level(*this);
        SkipTo("{");
        // Other blocks, a texture for instance, go to Unknown whole, so a word inside them is not
        // taken for a material.
        for (std::string t = Next(); !t.empty() && t != "}"; t = Next()) {
            if (t == "material")
                Material("");
            else
                Unknown(t);
        }
    }

    // Makes no node; tokens other than the readers' are passed over, blocks included.
    void ChildList()
    {
        // DEF and its name are stepped over like other words, so DEF box Shape { still reaches
        // Shape, without the name.
        Level level(*this);
        SkipTo("[");
        for (std::string t = Next(); !t.empty() && t != "]"; t = Next()) {
            if (t == "appearance")
                Next();
            else if (t == "material")
                Material("");
            else if (t == "shape")
                Shape();
            else if (t == "indexedfaceset")
                FaceSet("");
        }
    }

    void Definition()
    {
        const std::string name = Next();
        const std::string kind = Next();
        // Common passes the name on to the node it makes for these kinds. Before a children list
        // the name is read and dropped, since no node is made.
        if (kind == "group" || kind == "switch" || kind == "separator" || kind == "transform" || kind == "material" || kind == "coordinate3" ||
            kind == "indexedfaceset")
            Common(kind, name);
        else if (kind == "children")
            ChildList();
        else
            Unknown(kind);
    }

    void Use()
    {
        // The name is kept as text and no node is looked up. It is lower case, as are the names
        // Definition hands out, so the two can be compared directly.
        auto& node = TVRMLNode::CreateOwned<TVRMLUse>(*FCurrentNode);
        node.FValue = Next();
    }
};

TVRMLParser::TVRMLParser() : FRootNode(std::make_unique<TVRMLNode>("Root")) {}
TVRMLParser::~TVRMLParser() = default;

void TVRMLParser::Parse(const std::string& text)
{
    // Nodes go under the existing root, so a second call extends the tree, and an exception leaves
    // what was read so far in it.
    Reader reader{*this, SplitTokens(text)};
    reader.FCurrentNode = FRootNode.get();
    while (reader.FCursor < reader.FTokens.size()) {
        const std::string t = reader.Next();
        if (!reader.Common(t))
            reader.Unknown(t);
    }
}

} // namespace kastro
