#pragma once
// The woodWOP blocks that the direct woodWOP writers share, with what differs
// between them given as values: the header, the comment pair, the axes of a hole
// block, the tail of a hole or hole-row block, the groove and the pocket.

#include <string>
#include <vector>

namespace kastro {

class StringList;
class TBaseCurve;
class TCcnPredlozak;
class TMprText;
class TgrupaRupa;
class Tdaska;
struct TWoodWopMarkers;

struct TMprHeader {
    int OP = 2;
    double l = 0, b = 0, d = 0;
    // The workpiece's LA and BR: "l" and "b", exchanged for a turned program.
    std::string LA = "l", BR = "b";
    // Variable lines after the thickness: name, value, expression.
    struct TVariable {
        std::string name, value, expression;
    };
    std::vector<TVariable> variables;
    // A printf pattern for l, b and d ("%5.2f"); general 5 when empty.
    std::string sizeFormat;
};
// The header of the writer's board: its sizes and the value of OP.
TMprHeader MprHeaderOf(const TCcnPredlozak& writer, int op);
// "[H" with its values, "[001" with l, b, d and the variables, and "<100".
void WriteMprHeader(TMprText& t, const TMprHeader& h);

// "[K" with the coordinate systems 04, 05 and 06; in the back program of the BHX500
// system 04 starts at (b, l) and is turned by 90 degrees.
void WriteMprCoordinateSystems(TMprText& t, bool backProgram);

// Two "<101 \Kommentar\" blocks, one per main face, each with "File created by
// KASTRO", the remarks, where the zero lies and the face's marker.
void WriteMprComments(TMprText& t, const std::vector<std::string>& remarks, const TWoodWopMarkers& markers);
// "Nula naprijed lijevo" for a marker that is not mirrored, else "Nula naprijed desno".
std::string ZeroComment(const std::string& marker);

// XA and YA of a hole on a face, or XA, YA and ZA of one in an edge (the edge's own
// coordinate "0", "l" or "b"; the height as it is when nula, else "d-(height)").
void WriteHoleAxes(TMprText& t, int face, const std::string& x, const std::string& y, bool nula);

// BM of an edge hole by its face.
std::string EdgeBM(int face);
// BM of a face hole by its pass type; false for a pass type that has none (above 3).
bool PassTypeBM(int passType, std::string& bm);
// The BM of a face hole's group; none, with an NC log line naming the board and the
// pass type, for a pass type that has none.
std::string PassBM(const TgrupaRupa& group, const Tdaska& board);

struct TMprHoleTail {
    std::string TI, DU, AN = "1", AB = "32";
    // The angle line after AB ("WI" or "CA"); none when the key is empty.
    std::string angleKey = "WI", angle = "0";
    int face = 0;
    // None when empty.
    std::string BM;
    // A whole line written after BM (a condition line); none when empty.
    std::string condition;
};
// TI, DU, AN, MI, AB, the angle, ANA on edges, BM, the condition, HP to MZ and the KO
// line (none when kor is empty).
void WriteHoleTail(TMprText& t, const TMprHoleTail& h, const std::string& kor);

struct TMprGroove {
    bool angled = false; // "<124 \Nut_R\" instead of "<109 \Nut\"
    std::string XA, YA, XE, YE;
    std::string W, ZA;   // angled only
    std::string marker;  // none when empty
    int strana = 0, mode = 0;
    // Empty values leave their line out.
    std::string T_, TV, MV, TI, MN, XY, NB;
};
void WriteMprGroove(TMprText& t, const TMprGroove& g, const std::string& kor);
// RK, EM, TI, XY and NB of a saw-cut group.
TMprGroove GrooveValues(const TgrupaRupa& group);

struct TMprPocket {
    std::string XA, YA, marker, LA, BR, RD, WI, TI, ZT, F_, T_;
    bool depthTwice = false;
};
void WriteMprPocket(TMprText& t, const TMprPocket& p, const std::string& kor);
// LA to F_ and T_ of a pocket group: the length is LA on a swapped table, else BR;
// T_ "101" before a main face is chosen, "1" on it, "3" on the other.
TMprPocket PocketValues(const TgrupaRupa& group, bool swapped, int masterPlane);

// The milling block of a contour: the lines of its tool's file (named by the tool
// text itself) with EA "contour:0", EE "contour:last element" and, when asked, RK by
// the curve's compensation, appended to toolPath. Nothing when the tool has no file.
void AddMillingBlock(const TCcnPredlozak& writer, const TBaseCurve& curve, int contour, int lastElement, bool withRK,
                     StringList& toolPath);

} // namespace kastro
