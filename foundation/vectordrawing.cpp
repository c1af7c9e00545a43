/*
 * Builds, measures, edits and stores a drawing as groups that own their faces. A new face copies
 * the global pen when it is constructed, so the pen has to be set before NewFace. Sortiraj
 * compares stored depths only, so DODepth must run after the last change to the vertices and
 * before sorting. Saving nests the text from drawing to group to face, and SetLoaded rebuilds that
 * tree from the lines for both files and streams.
 */
#include "foundation/vectordrawing.h"

#include "foundation/codepage.h"
#include "foundation/numformat.h"
#include "foundation/numtext.h"
#include "foundation/streams.h"
#include "foundation/textfile.h"
#include "foundation/textnumbers.h"
#include "foundation/utf8.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace kastro {

int CurLntype = 0;
int CurLnwidth = 1;
std::uint32_t CurLncolor = 0;

int RoundToIntHalfEven(double value)
{
    // Written as negations so that NaN enters this branch too and becomes 0. Values outside the
    // int range are clamped here because casting them would be undefined.
    if (!(value > INT_MIN) || !(value < INT_MAX))
        return value > 0 ? INT_MAX : (value < 0 ? INT_MIN : 0);
    // Halves go to even under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

namespace {

std::string FloatLine(const char* name, float value)
{
    return std::string(name) + FloatGeneral(static_cast<double>(value), 10) + "\r\n";
}

std::string IntLine(const char* name, long long value)
{
    return std::string(name) + std::to_string(value) + "\r\n";
}

bool SameVertex(const Vec4f& a, const Vec4f& b)
{
    // Each axis is compared separately, and W is left out because it holds the edge flag, not a
    // position.
    return std::fabs(a.x - b.x) < 0.001f && std::fabs(a.y - b.y) < 0.001f && std::fabs(a.z - b.z) < 0.001f;
}

bool Near(const Vec4f& a, const Vec4f& b)
{
    // A looser test than SameVertex: the straight-line distance must be below 0.01.
    return Length(a.xyz() - b.xyz()) < 0.01f;
}

} // namespace

// ---- TVMFface

TVMFface::TVMFface(int Acount, TVMFFaceList* aparent)
    : Lntype(CurLntype), Lnwidth(CurLnwidth), Lncolor(CurLncolor), Parent(aparent)
{
    if (Acount > 0)
        Vertices.assign(static_cast<std::size_t>(Acount), Vec4f{0, 0, 0, 1.0f});
}

std::unique_ptr<TVMFface> TVMFface::CreateSelf() const
{
    // The new face starts with the current pen, which Kopiraj overwrites. Its Parent stays null
    // until an owning list sets it.
    auto copy = std::make_unique<TVMFface>();
    copy->Kopiraj(*this);
    return copy;
}

void TVMFface::Kopiraj(const TVMFface& Source)
{
    Vertices = Source.Vertices;
    Value = Source.Value;
    Lntype = Source.Lntype;
    Lnwidth = Source.Lnwidth;
    Lncolor = Source.Lncolor;
    text = Source.text;
}

void TVMFface::CalcDepth()
{
    double sum = 0;
    for (const Vec4f& v : Vertices)
        sum += v.z;
    // The mean Z of the vertices: 1, 2 and 6 give 3. An empty face gets 0 instead of a division by
    // zero.
    Depth = Vertices.empty() ? 0 : sum / static_cast<double>(Vertices.size());
}

Vec4f TVMFface::GetNorm() const
{
    if (Vertices.size() < 3)
        return {};
    const Vec3f v0 = Vertices[0].xyz();
    // The vertex order decides which way the normal points. For (0,0,5), (1,0,5), (0,1,5) it is
    // (0,0,1) and W is -5; three points on one line give a zero normal.
    const Vec3f n = Normalized(Cross(Vertices[1].xyz() - v0, Vertices[2].xyz() - v0));
    return {n.x, n.y, n.z, -Dot(v0, n)};
}

Vec3f TVMFface::GetMin() const
{
    // A face without vertices returns these start values, so its minimum is then larger than the
    // maximum from GetMax.
    Vec3f m{9999999, 9999999, 9999999};
    for (const Vec4f& v : Vertices)
        m = {std::min(m.x, v.x), std::min(m.y, v.y), std::min(m.z, v.z)};
    return m;
}

Vec3f TVMFface::GetMax() const
{
    Vec3f m{-9999999, -9999999, -9999999};
    for (const Vec4f& v : Vertices)
        m = {std::max(m.x, v.x), std::max(m.y, v.y), std::max(m.z, v.z)};
    return m;
}

void TVMFface::AddVertice(Vec3f FV, int vis)
{
    Vertices.push_back({FV.x, FV.y, FV.z, static_cast<float>(vis)});
}

void TVMFface::SetText(const std::string& utf8)
{
    std::size_t end = 0;
    // Counts decoded characters, not bytes, so the cut cannot fall inside a multi-byte character.
    for (int characters = 0; end < utf8.size() && characters < 255; ++characters) {
        char32_t cp = 0;
        DecodeUtf8(utf8, end, cp);
    }
    text = utf8.substr(0, end);
}

std::string TVMFface::LabelText() const
{
    if (Value == 0)
        return text;
    // A whole Value is appended without decimals: text "R" with Value 12 reads "R12".
    if (Value == std::trunc(Value))
        return text + std::to_string(static_cast<long long>(Value));
    return text + FloatFixed(static_cast<double>(Value), 1, true);
}

std::string TVMFface::GetSaveString() const
{
    // The count comes first because SetLoaded creates the face from it and then fills the vertices
    // in X, Y, Z order. W is not part of the text, so loaded vertices have the initial W of 1.
    std::string s = IntLine("VCNT=", vcount());
    for (const Vec4f& v : Vertices)
        s += FloatLine("X=", v.x) + FloatLine("Y=", v.y) + FloatLine("Z=", v.z);
    s += "VTEXT=" + text + "\r\n";
    s += FloatLine("VVAL=", Value);
    // The colour is written as a signed number: 0xFFFFFFFF becomes -1, and the cast in SetLoaded
    // turns it back into the same bits.
    s += IntLine("VLNT=", Lntype) + IntLine("VLNW=", Lnwidth) + IntLine("VLNC=", static_cast<std::int32_t>(Lncolor));
    return s;
}

// ---- TVMFFaceList

std::unique_ptr<TVMFFaceList> TVMFFaceList::CreateSelf() const
{
    auto copy = std::make_unique<TVMFFaceList>();
    copy->Kopiraj(*this);
    return copy;
}

void TVMFFaceList::Kopiraj(const TVMFFaceList& Source)
{
    // Copying a list onto itself would clear the faces before they could be read.
    if (&Source == this)
        return;
    faces_.clear();
    for (const auto& face : Source.faces_) {
        faces_.push_back(face->CreateSelf());
        // CreateSelf leaves Parent null, so the copy is tied to this list and not to the source.
        faces_.back()->Parent = this;
    }
}

TVMFface& TVMFFaceList::NewFace(int acount)
{
    faces_.push_back(std::make_unique<TVMFface>(acount, this));
    return *faces_.back();
}

void TVMFFaceList::DODepth()
{
    for (auto& face : faces_)
        face->CalcDepth();
}

void TVMFFaceList::Sortiraj()
{
    // Faces of equal depth may end up in either order, since std::sort is not stable. Only the
    // pointers move: references to faces stay valid, but indexes do not.
    std::sort(faces_.begin(), faces_.end(), [](const auto& a, const auto& b) { return a->Depth < b->Depth; });
}

void TVMFFaceList::RemoveDijagonalu(TVMFface& f1, TVMFface& f2)
{
    const std::size_t m = f1.Vertices.size(), n = f2.Vertices.size();
    if (n < 3)
        return;
    for (std::size_t i = 0; i < m; ++i) {
        // The modulo closes the outline: in a square, edge 3 runs from vertex 3 back to vertex 0.
        const Vec4f &a0 = f1.Vertices[i], &a1 = f1.Vertices[(i + 1) % m];
        for (std::size_t j = 0; j < n; ++j) {
            const Vec4f &b0 = f2.Vertices[j], &b1 = f2.Vertices[(j + 1) % n];
            if ((SameVertex(a0, b0) && SameVertex(a1, b1)) || (SameVertex(a0, b1) && SameVertex(a1, b0))) {
                // An edge is flagged at the vertex where it starts, so i and j name the shared
                // edge in each face. The search goes on, as the faces may share more than one.
                f1.Vertices[i].w = 0;
                f2.Vertices[j].w = 0;
            }
        }
    }
}

void TVMFFaceList::JoinFace(TVMFface& f1, TVMFface& f2)
{
    const std::size_t m = f1.Vertices.size(), n = f2.Vertices.size();
    if (m < 3 || &f1 == &f2)
        return;
    // Ownership is checked by address before f1 is touched, so a face from another list leaves
    // both unchanged.
    const auto owned = std::find_if(faces_.begin(), faces_.end(), [&](const auto& f) { return f.get() == &f2; });
    if (owned == faces_.end())
        return;
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            // Only edges running in opposite directions match, as they do between neighbours wound
            // the same way round.
            if (!Near(f1.Vertices[i], f2.Vertices[(j + 1) % n]) || !Near(f1.Vertices[(i + 1) % m], f2.Vertices[j]))
                continue;
            // f1 up to the shared edge, f2 round from behind the edge, then the rest of f1.
            std::vector<Vec4f> joined(f1.Vertices.begin(), f1.Vertices.begin() + static_cast<long>(i) + 1);
            // Starting at 2 skips f2's two vertices on the shared edge, which f1 already has. Two
            // squares give 4 + 2 = 6 vertices.
            for (std::size_t k = 2; k < n; ++k)
                joined.push_back(f2.Vertices[(j + k) % n]);
            joined.insert(joined.end(), f1.Vertices.begin() + static_cast<long>(i) + 1, f1.Vertices.end());
            f1.Vertices = std::move(joined);
            faces_.erase(owned);
            // Must leave at once: f1 has new vertices, f2 is gone, and m and n no longer describe
            // them.
            return;
        }
}

void TVMFFaceList::GetMinMax(float& mix, float& miy, float& max, float& may) const
{
    if (faces_.empty()) {
        mix = miy = max = may = 0;
        return;
    }
    // If the faces hold no vertices, these inverted values are returned, and SetDimension
    // recognises them as nothing to measure.
    mix = miy = 2147483648.0f;
    max = may = -2147483648.0f;
    for (const auto& face : faces_)
        for (const Vec4f& v : face->Vertices) {
            mix = std::min(mix, v.x);
            miy = std::min(miy, v.y);
            max = std::max(max, v.x);
            may = std::max(may, v.y);
        }
}

void TVMFFaceList::OduZmiMinMax(float mix, float miy)
{
    for (auto& face : faces_)
        for (Vec4f& v : face->Vertices) {
            v.x -= mix;
            v.y -= miy;
        }
}

std::string TVMFFaceList::GetSaveString() const
{
    std::string s = IntLine("FCNT=", Count());
    for (const auto& face : faces_)
        s += face->GetSaveString();
    return s;
}

// ---- TVMObjects

TVMObjects::TVMObjects()
{
    // These are globals shared by all drawings: constructing a second one while the first is being
    // filled also resets the pen for the first one's next faces.
    CurLntype = 0;
    CurLnwidth = 1;
    CurLncolor = 0;
}

void TVMObjects::Ocisti()
{
    objects_.clear();
}

void TVMObjects::Kopiraj(const TVMObjects& Source)
{
    if (&Source == this)
        return;
    Ocisti();
    for (const auto& list : Source.objects_)
        objects_.push_back(list->CreateSelf());
}

TVMFFaceList& TVMObjects::NewFaceObject()
{
    objects_.push_back(std::make_unique<TVMFFaceList>());
    // Each group is allocated separately, so this reference stays valid when more groups are
    // added, until Ocisti or a load frees them.
    return *objects_.back();
}

void TVMObjects::SetDimension()
{
    Fminx = Fminy = 2147483648.0f;
    Fmaxx = Fmaxy = -2147483648.0f;
    for (const auto& list : objects_) {
        // GetMinMax reports zeros for such a list, which would stretch the extents to the origin.
        if (list->Count() == 0)
            continue;
        float mix, miy, max, may;
        list->GetMinMax(mix, miy, max, may);
        Fminx = std::min(Fminx, mix);
        Fminy = std::min(Fminy, miy);
        Fmaxx = std::max(Fmaxx, max);
        Fmaxy = std::max(Fmaxy, may);
    }
    if (Fmaxx < Fminx || Fmaxy < Fminy) {
        // Nothing to measure: an empty picture.
        FWidth = FHeight = 0;
        return;
    }
    // For X from 100 to 250 the extents become 80 to 270, the faces shift to 20 to 170, and the
    // width is 190. A second call then shifts by 0 and gives the same width.
    Fminx -= 20;
    Fminy -= 20;
    Fmaxx += 20;
    Fmaxy += 20;
    for (auto& list : objects_)
        list->OduZmiMinMax(Fminx, Fminy);
    FWidth = RoundToIntHalfEven(static_cast<double>(Fmaxx) - Fminx);
    FHeight = RoundToIntHalfEven(static_cast<double>(Fmaxy) - Fminy);
}

std::string TVMObjects::GetSaveString() const
{
    // SetLoaded does not use this count; it starts a group at each FCNT line.
    std::string s = IntLine("OCNT=", Count());
    for (const auto& list : objects_)
        s += list->GetSaveString();
    return s;
}

void TVMObjects::SetLoaded(const std::vector<std::string>& ts)
{
    Ocisti();
    TVMFFaceList* list = nullptr;
    TVMFface* face = nullptr;
    std::size_t vertex = 0;
    for (std::size_t line = 0; line < ts.size(); ++line) {
        const std::string& text = ts[line];
        const std::size_t eq = text.find('=');
        if (eq == std::string::npos)
            continue;
        // Only the first "=" separates, so "VTEXT=a=b" keeps the label "a=b".
        const std::string name = text.substr(0, eq), value = text.substr(eq + 1);
        // Numbers were written with the writer's decimal separator, "." or ",": each is
        // read with either, and nothing program-wide changes.
        const auto number = [&](float& target) {
            // An unreadable number is skipped, leaving the target with the value it had.
            try {
                target = static_cast<float>(StrToFloatAnySeparator(value));
            } catch (const std::invalid_argument&) {
            }
        };
        const auto integer = [&](auto& target) {
            long long n = 0;
            if (TextToInt(value, n))
                target = static_cast<std::remove_reference_t<decltype(target)>>(n);
        };
        if (name == "FCNT") {
            list = &NewFaceObject();
            // Without this, lines before the group's first VCNT would change the last face of the
            // previous group.
            face = nullptr;
        } else if (name == "VCNT") {
            if (!list)
                continue;
            long long count = 0;
            TextToInt(value, count);
            // Three lines per vertex follow: a count the rest of the text cannot fill
            // allocates no more than it can.
            count = std::clamp<long long>(count, 0, static_cast<long long>((ts.size() - line - 1) / 3));
            face = &list->NewFace(static_cast<int>(count));
            vertex = 0;
        } else if (!face) {
            continue;
        } else if (name == "X" || name == "Y" || name == "Z") {
            // Coordinates beyond the announced count are ignored.
            if (vertex >= face->Vertices.size())
                continue;
            Vec4f& v = face->Vertices[vertex];
            number(name == "X" ? v.x : name == "Y" ? v.y : v.z);
            // Z completes a vertex, so it has to come last of the three; X or Y after it belongs
            // to the next vertex.
            if (name == "Z")
                ++vertex;
        } else if (name == "VTEXT") {
            face->SetText(value);
        } else if (name == "VVAL") {
            number(face->Value);
        } else if (name == "VLNT") {
            integer(face->Lntype);
        } else if (name == "VLNW") {
            integer(face->Lnwidth);
        } else if (name == "VLNC") {
            integer(face->Lncolor);
        }
    }
}

bool TVMObjects::SaveToFile(const std::string& filename) const
{
    return WriteTextFile(filename, GetSaveString(), TextEncoding::Ansi);
}

void TVMObjects::LoadFromFile(const std::string& AFileName)
{
    std::string text;
    if (ReadTextFile(AFileName, text))
        SetLoaded(SplitLines(text));
}

void TVMObjects::SaveToStream(Stream& stream) const
{
    try {
        // Converted before anything is written, so the length counts the Windows-1250 bytes, which
        // can be fewer than the UTF-8 ones, and a failed conversion leaves the stream untouched.
        const std::string bytes = Utf8ToCp1250(GetSaveString());
        const std::uint32_t n = static_cast<std::uint32_t>(bytes.size());
        // The low byte goes first whatever the machine's byte order: 300 is stored as 44, 1, 0, 0.
        const unsigned char length[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                          static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
        stream.Write("[VE]", 4);
        stream.Write(length, 4);
        stream.Write(bytes.data(), bytes.size());
    } catch (const std::exception&) {
    }
}

void TVMObjects::LoadFromStream(Stream& stream)
{
    try {
        const std::int64_t start = stream.Position();
        char tag[4] = {};
        // Without the tag, the same four bytes are read again as the length.
        if (stream.Read(tag, 4) != 4 || std::memcmp(tag, "[VE]", 4) != 0)
            stream.Seek(start);
        unsigned char length[4] = {};
        if (stream.Read(length, 4) != 4)
            return;
        const std::uint32_t n = length[0] | length[1] << 8 | length[2] << 16 | std::uint32_t(length[3]) << 24;
        // Tested before the buffer is allocated, so a damaged length cannot ask for gigabytes, and
        // the present faces are kept.
        if (n > stream.Size() - stream.Position())
            return;
        std::string bytes(n, '\0');
        stream.Read(bytes.data(), n);
        SetLoaded(SplitLines(Cp1250ToUtf8(bytes)));
    } catch (const std::exception&) {
    }
}

} // namespace kastro
