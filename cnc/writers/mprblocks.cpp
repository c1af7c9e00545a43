/*
 * Turns ready values into the lines of woodWOP blocks through TMprText, which appends each line at
 * once, so the order of the calls is the order of the lines in the program. The Write functions
 * take small structs of formatted texts. MprHeaderOf, GrooveValues and PocketValues fill part of
 * such a struct from a board or a hole group, and the caller sets the rest, such as coordinates
 * and markers, before writing. AddMillingBlock works differently: it edits the key lines of a
 * tool's own list and appends them to a separate list.
 */
#include "cnc/writers/mprblocks.h"

#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "cnc/predlozak.h"
#include "cnc/writers/mprtext.h"
#include "foundation/stringlist.h"
#include "foundation/textnumbers.h"
#include "joints/holegroup.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"

#include <initializer_list>

namespace kastro {
namespace {

// Values that close most blocks: each key with "0".
void Zeros(TMprText& t, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        t.Value(key, "0");
}

} // namespace

// LA, BR, the variables and sizeFormat keep their defaults here; a caller with a turned program
// has to exchange LA and BR itself.
TMprHeader MprHeaderOf(const TCcnPredlozak& w, int op)
{
    TMprHeader h;
    h.OP = op;
    h.l = w.SizeX;
    h.b = w.SizeY;
    h.d = w.Debljina();
    return h;
}

void WriteMprHeader(TMprText& t, const TMprHeader& h)
{
    t.Section("H");
    t.Value("VERSION", "4.0 Alpha");
    t.Value("HP", "1");
    Zeros(t, {"IN", "GX", "GY", "GXY", "UP"});
    t.Value("FM", "1");
    t.Value("FW", "500");
    t.Value("HS", "0");
    t.Value("OP", std::to_string(h.OP));
    t.Section("001");
    // With the pattern "%5.2f" a thickness of 18 comes out as 18.00; without a pattern G5 decides
    // the digits.
    const auto size = [&h](double v) {
        return h.sizeFormat.empty() ? G5(v) : FormatText(h.sizeFormat, {FormatArg::Of(v)});
    };
    // l, b and d become named variables of the program. Later blocks refer to them by name ("d" in
    // DI, "l" and "b" in the axes of edge holes, "d-(...)" in heights), so these keys must not
    // change alone.
    t.Value("l", size(h.l));
    t.Value("KM", "Širina");
    t.Value("b", size(h.b));
    t.Value("KM", "dužina");
    t.Value("d", size(h.d));
    t.Value("KM", "Debljina");
    for (const TMprHeader::TVariable& v : h.variables) {
        t.Value(v.name, v.value);
        t.Value("KM", v.expression);
    }
    t.Block("100");
    // These are names of variables or expressions, not numbers, so the workpiece follows the sizes
    // declared above.
    t.Value("LA", h.LA);
    t.Value("BR", h.BR);
    t.Value("DI", "d");
    Zeros(t, {"FNX", "FNY", "AX", "AY"});
}

void WriteMprCoordinateSystems(TMprText& t, bool backProgram)
{
    struct TSystem {
        const char *nr, *xp, *yp, *d1, *mi;
    };
    // Only the row for 04 depends on backProgram; 05 and 06 come out the same in both programs.
    const TSystem systems[] = {{"04", backProgram ? "b" : "0", backProgram ? "l" : "0.0", backProgram ? "90" : "270", "1"},
                               {"05", "0", "b", "180", "1"},
                               {"06", "0", "l", "270", "0"}};
    t.Section("K");
    for (const TSystem& k : systems) {
        t.Block("00", "Koordinatensystem");
        t.Value("NR", k.nr);
        t.Value("XP", k.xp);
        t.Value("XF", "1.0");
        t.Value("YP", k.yp);
        t.Value("YF", "1.0");
        t.Value("ZP", "0.0");
        t.Value("ZF", "1.0");
        t.Value("D1", k.d1);
        t.Value("KI", "0.0");
        t.Value("D2", "0.0");
        t.Value("MI", k.mi);
    }
}

std::string ZeroComment(const std::string& marker)
{
    // The whole marker line is compared, so any other text, an empty one included, counts as
    // mirrored.
    return marker == NonMirrorMark ? "Nula naprijed lijevo" : "Nula naprijed desno";
}

void WriteMprComments(TMprText& t, const std::vector<std::string>& remarks, const TWoodWopMarkers& markers)
{
    // Both blocks are written whether or not the face has holes. They differ only in the zero text
    // and the marker.
    for (int face : {0, 1}) {
        t.Block("101", "Kommentar");
        t.Value("KM", "File created by KASTRO");
        for (const std::string& remark : remarks)
            t.Value("KM", remark);
        t.Value("KM", ZeroComment(markers.FaceMark(face)));
        t.Marker(markers.FaceMark(face));
    }
}

void WriteHoleAxes(TMprText& t, int face, const std::string& x, const std::string& y, bool nula)
{
    // The parentheses keep an expression whole when it is subtracted: the height "a+5" becomes
    // "d-(a+5)", not "d-a+5".
    const auto height = [nula](const std::string& h) { return nula ? h : "d-(" + h + ")"; };
    // On edges 2 and 3 x is the position along the edge and y the height; on edges 4 and 5 it is
    // the other way round. The comma operator runs the calls from left to right, which keeps the
    // lines in the order XA, YA, ZA.
    switch (face) {
    case 2: t.Value("XA", x), t.Value("YA", "b"), t.Value("ZA", height(y)); break;
    case 3: t.Value("XA", x), t.Value("YA", "0"), t.Value("ZA", height(y)); break;
    case 4: t.Value("XA", "0"), t.Value("YA", y), t.Value("ZA", height(x)); break;
    case 5: t.Value("XA", "l"), t.Value("YA", y), t.Value("ZA", height(x)); break;
    default: t.Value("XA", x), t.Value("YA", y); break;
    }
}

// The faces must match the edges in WriteHoleAxes: face 2 lies at YA "b" and gets YM, face 3 at YA
// "0" and gets YP. Other faces get an empty text, for which WriteHoleTail writes no BM line.
std::string EdgeBM(int face)
{
    switch (face) {
    case 2: return "YM";
    case 3: return "YP";
    case 4: return "XP";
    case 5: return "XM";
    default: return {};
    }
}

// On failure bm is left untouched; PassBM relies on this to return an empty text.
bool PassTypeBM(int passType, std::string& bm)
{
    static const char* const codes[] = {"LS", "SS", "LSL", "SSS"};
    if (passType < 0 || passType > 3)
        return false;
    bm = codes[passType];
    return true;
}

std::string PassBM(const TgrupaRupa& group, const Tdaska& board)
{
    // A group without a layout counts as pass type 0 and so gets "LS".
    const int tip = group.Raspored() ? group.Raspored()->TipProlaza : 0;
    std::string bm;
    if (!PassTypeBM(tip, bm))
        NcLog(board.getNamePath("/", 0) + ": pass type " + std::to_string(tip) +
              " has no BM code; the hole block is written without BM");
    return bm;
}

void WriteHoleTail(TMprText& t, const TMprHoleTail& h, const std::string& kor)
{
    t.Value("TI", h.TI);
    t.Value("DU", h.DU);
    t.Value("AN", h.AN);
    t.Value("MI", "0");
    t.Value("AB", h.AB);
    if (!h.angleKey.empty())
        t.Value(h.angleKey, h.angle);
    // Faces 0 and 1 are the main faces, so ANA goes out for edge holes only.
    if (h.face > 1)
        t.Value("ANA", "10");
    if (!h.BM.empty())
        t.Value("BM", h.BM);
    // The condition and kor are complete lines, so they go through Bare, which adds no key and
    // replaces no quotes.
    if (!h.condition.empty())
        t.Bare(h.condition);
    Zeros(t, {"HP", "SP", "MX", "MY", "MZ"});
    if (!kor.empty())
        t.Bare(kor);
}

void WriteMprGroove(TMprText& t, const TMprGroove& g, const std::string& kor)
{
    if (g.angled)
        t.Block("124", "Nut_R");
    else
        t.Block("109", "Nut");
    t.Value("XA", g.XA);
    t.Value("YA", g.YA);
    t.Value("XE", g.XE);
    t.Value("YE", g.YE);
    if (g.angled) {
        t.Value("WI", g.W);
        t.Value("WI2", g.W);
        t.Value("XY", "0");
        t.Value("ZA", g.ZA);
    }
    if (!g.marker.empty())
        t.Marker(g.marker);
    static const char* const sides[] = {"NOWRK", "WRKR", "WRKL"};
    static const char* const modes[] = {"MOD0", "MOD1", "MOD2"};
    // A side or mode outside 0 to 2 leaves its line out, which also keeps the index inside the
    // table.
    if (g.strana >= 0 && g.strana <= 2)
        t.Value("RK", sides[g.strana]);
    if (g.mode >= 0 && g.mode <= 2)
        t.Value("EM", modes[g.mode]);
    const auto optional = [&t](const char* key, const std::string& value) {
        if (!value.empty())
            t.Value(key, value);
    };
    optional("T_", g.T_);
    optional("TV", g.TV);
    optional("MV", g.MV);
    t.Value("TI", g.TI);
    optional("MN", g.MN);
    // The angled block already has XY written as "0" above, so there the value goes out under XY2.
    t.Value(g.angled ? "XY2" : "XY", g.XY);
    optional("NB", g.NB);
    // Unlike in WriteHoleTail, kor is written even when empty, so the caller has to pass a real
    // line.
    t.Bare(kor);
}

void WriteMprPocket(TMprText& t, const TMprPocket& p, const std::string& kor)
{
    t.Block("112", "Tasche");
    t.Value("XA", p.XA);
    t.Value("YA", p.YA);
    if (!p.marker.empty())
        t.Marker(p.marker);
    t.Value("LA", p.LA);
    t.Value("BR", p.BR);
    t.Value("RD", p.RD);
    t.Value("WI", p.WI);
    t.Value("TI", p.TI);
    // Repeats the same depth line directly after the first one.
    if (p.depthTwice)
        t.Value("TI", p.TI);
    t.Value("ZT", p.ZT);
    t.Value("F_", p.F_);
    t.Value("DS", "1");
    Zeros(t, {"HP", "SP", "YVE"});
    t.Value("WW", "1,2,3,401,402,403");
    t.Value("ASG", "2");
    t.Value("KAT", "Pocket");
    t.Value("MNM", "Pocket");
    Zeros(t, {"MX", "MY", "MZ"});
    for (const char* key : {"MXF", "MYF", "MZF"})
        t.Value(key, "1");
    t.Value("T_", p.T_);
    t.Bare(kor);
}

// The group's layout must exist and be a saw cut, because the cast is not checked. The
// coordinates, the marker and the tool texts stay empty for the caller to fill.
TMprGroove GrooveValues(const TgrupaRupa& group)
{
    const auto& saw = static_cast<const TrasporedPila&>(*group.Raspored());
    TMprGroove g;
    g.strana = saw.Strana();
    g.mode = saw.Mode();
    g.TI = G5(saw.GetByIndex(5));
    g.XY = G5(saw.GetByIndex(6));
    // An automatic cut leaves NB empty, and WriteMprGroove then skips the line.
    if (!saw.Fautomatic)
        g.NB = G5(saw.GetByIndex(4));
    return g;
}

// The group's layout must exist and be a pocket, because the cast is not checked. A pocket of
// length 300 and width 100 gives LA 300 and BR 100 when swapped, otherwise LA 100 and BR 300.
TMprPocket PocketValues(const TgrupaRupa& group, bool swapped, int masterPlane)
{
    const auto& pocket = static_cast<const TrasporedPocket&>(*group.Raspored());
    TMprPocket p;
    const std::string length = FormatNumber(pocket.GetNumLength()), width = FormatNumber(pocket.GetNumWidth());
    p.LA = swapped ? length : width;
    p.BR = swapped ? width : length;
    p.RD = FormatNumber(pocket.GetNum(TrasporedPocket::fCornerrad));
    // The sign is turned round: a layout angle of 30 is written as -30.
    p.WI = FormatNumber(-pocket.GetNumAngle());
    p.TI = FormatNumber(group.Dubina());
    p.ZT = FormatNumber(pocket.GetNum(TrasporedPocket::fStepDepth));
    p.F_ = FormatNumber(pocket.GetNum(TrasporedPocket::fFeed));
    p.T_ = masterPlane < 0 ? "101" : group.Plane() == masterPlane ? "1" : "3";
    return p;
}

void AddMillingBlock(const TCcnPredlozak& writer, const TBaseCurve& curve, int contour, int lastElement, bool withRK,
                     StringList& toolPath)
{
    const TcncMillInfo& mill = curve.MillSettings();
    if (mill.Tool.empty())
        return;
    const std::unique_ptr<StringList> block = writer.GetToolData(mill.Tool);
    if (!block)
        return;
    const std::string n = std::to_string(contour);
    // The quotes are part of the value here, since these lines do not pass through
    // TMprText::Value. Contour 3 with last element 5 gives EA="3:0" and EE="3:5", where element 0
    // is the start point.
    block->SetValue("EA", "\"" + n + ":0\"");
    block->SetValue("EE", "\"" + n + ":" + std::to_string(lastElement) + "\"");
    if (withRK) {
        const TcncToolCompenzation c = mill.CncToolCompensation;
        // The depth variants count as their plain side; every other compensation gets the text for
        // none.
        const char* rk = c == ctcLeft || c == ctcLeftDepth     ? "WRKL"
                         : c == ctcRight || c == ctcRightDepth ? "WRKR"
                                                               : "NoWRK";
        block->SetValue("RK", std::string("\"") + rk + "\"");
    }
    TCcnPredlozak::AppendLines(*block, toolPath);
}

} // namespace kastro
