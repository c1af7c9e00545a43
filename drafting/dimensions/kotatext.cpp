// The dimension system as project text: a line of system keys, then one line per
// row with its keys and those of its points, each item quoted and followed by a
// comma, every line starting with the level and the owner mark.
#include "drafting/dimensions/kotasystem.h"

#include "foundation/log.h"
#include "foundation/numformat.h"
#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "foundation/textnumbers.h"
#include "model/daska.h"
#include "model/element.h"

#include <stdexcept>

namespace kastro {

namespace {

// Quotes one item and ends it with a comma: a"b becomes "a""b", and the last item of a line keeps
// its comma too.
void Item(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        out += c;
        if (c == '"')
            out += '"';  // inner quotes doubled, as comma text reads them back
    }
    out += "\",";
}

void Key(std::string& out, std::string_view key, const std::string& value)
{
    // Name and value share one quoted item, so a comma inside a value, as in a marker's text, does
    // not split it on reading.
    Item(out, std::string(key) + "=" + value);
}

std::string Real(float v)
{
    return FloatToText(double(v));
}

// Text that is no integer, or one outside the 32-bit range, throws; SetLoadKastroString catches it
// and decides how much of the line is lost.
int ReadInt(std::string_view value)
{
    long long v = 0;
    if (!TextToInt(value, v) || v < INT32_MIN || v > INT32_MAX)
        throw std::invalid_argument("'" + std::string(value) + "' is not an integer");
    return int(v);
}

float ReadReal(std::string_view value)
{
    return float(StrToFloatAnySeparator(value));
}

} // namespace

std::string TkotaSystem::GetKastroSaveString(int lvl)
{
    std::string head = std::to_string(lvl);
    // The board test comes first. An owner that is neither board nor element has no mark, and its
    // lines then start straight with the keys, without the level.
    const char* mark = KindCast<Tdaska>(fParent) ? "KD" : KindCast<TElement>(fParent) ? "KO" : nullptr;
    const auto lineStart = [&](std::string& out) {
        if (!mark)
            return;
        Item(out, head);
        Item(out, mark);
    };
    std::string out;
    lineStart(out);
    Key(out, "KOTRZK", Real(RazmakKote));
    Key(out, "KOTNOF", Real(NullOffset));
    Key(out, "KOTFXY", Real(FNtXY));
    out += "\r\n";
    // A row both starts and ends with a line break, so an empty line stands before it.
    for (const auto& row : ListaRedova) {
        out += "\r\n";
        lineStart(out);
        Key(out, "KOTLPOL", std::to_string(row->Polozaj));
        Key(out, "KOTLPN", std::to_string(row->PN));
        Key(out, "KOTLPOG", std::to_string(row->Pogled));
        Key(out, "KOTLNV", std::to_string(row->Nivo));
        Key(out, "KOTOFFS", FloatGeneral(double(row->Offset), 10));
        Key(out, "KOTTIP", std::to_string(int(row->ATipKote)));
        Key(out, "KOTVTIP", std::to_string(int(row->AvrstaKote)));
        Key(out, "KOTSLOB", row->SlobobnaKota ? "1" : "0");
        for (const auto& p : row->ListaNivoa) {
            // A point is stored by its object's index among the owner's objects. KOTTPI must come
            // before KOTTII, because the reader creates the point at KOTTII with the index read
            // last; the point's other keys must follow KOTTII for the same reason.
            Key(out, "KOTTPI", std::to_string(ObjectIndex(fParent, p->Parent())));
            Key(out, "KOTTTI", "-1");
            Key(out, "KOTTII", std::to_string(p->Index));
            // Written just for turned arrows; without the key a point read back keeps its default,
            // false.
            if (p->StrelicaOkrenuta)
                Key(out, "KOTTSO", "1");
            Key(out, "KOTTFO", Real(p->FntOffset));
            // Text and extra point are written for marker rows alone, while the reader accepts
            // them in a row of any kind.
            if (row->AvrstaKote == TVMarker) {
                Key(out, "KOTTOP", p->Opis);
                Key(out, "KOTTEPX", Real(p->ExtraPoint.x));
                Key(out, "KOTTEPY", Real(p->ExtraPoint.y));
                Key(out, "KOTTEPZ", Real(p->ExtraPoint.z));
            }
        }
        out += "\r\n";
    }
    return out;
}

void TkotaSystem::SetLoadKastroString(std::string_view line)
{
    const std::vector<std::string> items = SplitCommaText(line);
    // The presence of KOTRZK marks the settings line, which sets the three system values and adds
    // no row.
    if (line.find("KOTRZK") != std::string_view::npos) {
        for (const std::string& item : items) {
            const std::string name = NameOfLine(item), value = ValueOfLine(item);
            try {
                if (name == "KOTRZK")
                    RazmakKote = ReadReal(value);
                else if (name == "KOTNOF")
                    NullOffset = ReadReal(value);
                else if (name == "KOTFXY")
                    FNtXY = ReadReal(value);
            } catch (const std::invalid_argument& e) {
                // A bad number costs just its own setting; the loop goes on with the remaining
                // ones.
                LogWarning(std::string("Dimension settings: ") + name + " " + e.what() + ", default kept");
            }
        }
        return;
    }
    // The row stays in this local pointer until it is complete, so an early return or an exception
    // frees it and ListaRedova never holds a half-read row.
    auto row = std::make_unique<TRedKotaElementa>(this, -1);
    TTockaKote* point = nullptr;
    int objectIndex = -1;
    bool skipping = false;
    try {
        for (const std::string& item : items) {
            const std::string name = NameOfLine(item), value = ValueOfLine(item);
            if (name == "KOTLPOL")
                row->Polozaj = std::uint8_t(ReadInt(value));
            else if (name == "KOTLPN")
                row->PN = std::int8_t(ReadInt(value));
            else if (name == "KOTLPOG")
                row->Pogled = ReadInt(value);
            else if (name == "KOTLNV")
                row->Nivo = std::int8_t(ReadInt(value));
            else if (name == "KOTTIP")
                row->ATipKote = TtipKote(ReadInt(value));
            else if (name == "KOTVTIP")
                row->AvrstaKote = TVrstaKote(ReadInt(value));
            else if (name == "KOTSLOB")
                row->SlobobnaKota = ReadInt(value) != 0;
            else if (name == "KOTOFFS") {
                row->Offset = ReadReal(value);
                // An offset above 10000 is replaced, not clamped: 25000 becomes 1000, while 10000
                // stays as it is.
                if (row->Offset > 10000)
                    row->Offset = 1000;
            } else if (name == "KOTTPI")
                objectIndex = ReadInt(value);
            else if (name == "KOTTTI")
                ReadInt(value);
            else if (name == "KOTTII") {
                const int index = ReadInt(value);
                TFileWorker* object = ObjectAt(fParent, objectIndex);
                // When the index finds no object, the point is left out and its following keys are
                // ignored until the next KOTTII; the rest of the row is still read.
                skipping = !object;
                point = object ? row->AppendStored(object, index) : nullptr;
            } else if (skipping || !point) {
                // Point keys need a current point. The level, the owner mark and unknown keys
                // ahead of the first point also end here.
                continue;
            } else if (name == "KOTTOP")
                point->Opis = value.substr(0, 255);
            else if (name == "KOTTSO")
                point->StrelicaOkrenuta = ReadInt(value) != 0;
            else if (name == "KOTTFO")
                point->FntOffset = ReadReal(value);
            else if (name == "KOTTEPX")
                point->ExtraPoint.x = ReadReal(value);
            else if (name == "KOTTEPY")
                point->ExtraPoint.y = ReadReal(value);
            else if (name == "KOTTEPZ")
                point->ExtraPoint.z = ReadReal(value);
        }
    } catch (const std::invalid_argument& e) {
        // Unlike in the settings line, one unreadable number gives up the whole row, including
        // points already read.
        LogWarning(std::string("Dimension row dropped: ") + e.what());
        return;
    }
    // Points left out above can leave a chain row with a single point, which goes here. An empty
    // row goes too, so back() below has a point to return.
    if (row->MustBeDropped())
        return;
    // LastPoint refers to a point owned by the row's own list; moving the row's pointer into
    // ListaRedova does not move the point.
    row->LastPoint = row->ListaNivoa.back().get();
    ListaRedova.push_back(std::move(row));
}

} // namespace kastro
