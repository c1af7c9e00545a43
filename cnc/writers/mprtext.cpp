/*
 * Appends woodWOP lines to a list owned by the caller, which must outlive the TMprText, and keeps
 * the table markers of the run. Lines are only ever added at the end, so End belongs after all
 * other calls. SetMarkers derives the markers from the board and SwapMarkers flips them, both
 * changing the one object from WoodWopMarkers when called on it.
 */
#include "cnc/writers/mprtext.h"

#include "foundation/stringlist.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "model/daska.h"

namespace kastro {

// The backslash keeps the two question marks and the equals sign from being read as a trigraph for
// "#"; it is not part of the text.
const std::string NonMirrorMark = "?\?=\"_nonmirror\"";
const std::string MirrorMark = "?\?=\"_mirror\"";

void TMprText::Section(const std::string& name)
{
    lines_.Add("[" + name);
}

void TMprText::Block(const std::string& number, const std::string& name)
{
    lines_.Add(name.empty() ? "<" + number : "<" + number + " \\" + name + "\\");
}

void TMprText::Value(const std::string& key, const std::string& value)
{
    // A quote or a line break from a remark or a name would end the value early.
    std::string safe = value;
    // Characters are replaced one for one, so a CR LF pair becomes two blanks.
    for (char& c : safe)
        if (c == '"')
            c = '\'';
        else if (c == '\r' || c == '\n')
            c = ' ';
    lines_.Add(key + "=\"" + safe + "\"");
}

void TMprText::Bare(const std::string& line)
{
    lines_.Add(line);
}

void TMprText::Contour(int number)
{
    lines_.Add("]" + std::to_string(number));
}

void TMprText::Element(int e, const char* type, const std::string& ko, const std::string& x, const std::string& y,
                       const std::string& z)
{
    lines_.Add("$E" + std::to_string(e));
    lines_.Add(type);
    if (e == 0)
        lines_.Add(ko);
    lines_.Add("X=" + x);
    lines_.Add("Y=" + y);
    lines_.Add("Z=" + z);
}

void TMprText::Arc(const std::string& radius, int ds)
{
    lines_.Add("R=" + radius);
    lines_.Add("DS=" + std::to_string(ds));
}

void TMprText::Marker(const std::string& marker)
{
    lines_.Add(marker);
}

void TMprText::End()
{
    lines_.Add("!");
}

bool TWoodWopMarkers::SetMarkers(const Tdaska& board, bool barkodStol)
{
    bool offFace0 = true;
    if (const TGrupaList* groups = FindListaRupa(board))
        for (int g = 0; g < groups->GetCount(); ++g)
            offFace0 = offFace0 && groups->GetGrupa(g)->Plane() != 0;
    // In table mode the markers stay as the previous board or swap left them; only the answer is
    // computed.
    if (barkodStol)
        return offFace0;
    const bool lying = board.Smjer() == Horiz;
    Face0Mark = lying ? NonMirrorMark : MirrorMark;
    Face1Mark = lying ? MirrorMark : NonMirrorMark;
    // Copies one of the face markers, so it has to come after both are set.
    EdgeMark = offFace0 ? Face1Mark : Face0Mark;
    return offFace0;
}

void TWoodWopMarkers::SwapMarkers()
{
    for (std::string* mark : {&Face0Mark, &Face1Mark, &EdgeMark})
        *mark = *mark == MirrorMark ? NonMirrorMark : MirrorMark;
}

TWoodWopMarkers& WoodWopMarkers()
{
    static TWoodWopMarkers markers;
    return markers;
}

} // namespace kastro
