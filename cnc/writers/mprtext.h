#pragma once
// The woodWOP ".mpr" text as every woodWOP writer writes it: section lines ("[H"),
// block lines ("<102 \Veritkalno\"), value lines (KEY="value"), bare lines ("KO=00"),
// contours ("]1" and their "$E" elements), the table markers and the closing "!".
// Also the three table markers that every woodWOP writer shares for the whole run:
// they carry over from one board to the next.

#include <string>

namespace kastro {

class StringList;
class Tdaska;

// The two marker lines: the block belongs to the table variant that is not mirrored,
// or to the mirrored one.
extern const std::string NonMirrorMark;
extern const std::string MirrorMark;

class TMprText {
public:
    explicit TMprText(StringList& lines) : lines_(lines) {}

    // "[" + name.
    void Section(const std::string& name);
    // "<" + number, then " \name\" when a name is given.
    void Block(const std::string& number, const std::string& name = {});
    // key="value"; a double quote in the value becomes "'" and a line break a blank.
    void Value(const std::string& key, const std::string& value);
    // A line written whole.
    void Bare(const std::string& line);
    // "]" + the contour number.
    void Contour(int number);
    // "$E" + e, the element type ("KP", "KL", "KA"), for the start point the
    // coordinate-system line, then X=, Y= and Z= with the texts appended.
    void Element(int e, const char* type, const std::string& ko, const std::string& x, const std::string& y,
                 const std::string& z);
    // The radius and the arc-direction line of a "KA" element.
    void Arc(const std::string& radius, int ds);
    // A marker line (NonMirrorMark or MirrorMark).
    void Marker(const std::string& marker);
    void End();

    StringList& Lines() { return lines_; }

private:
    StringList& lines_;
};

// The table markers of the woodWOP writers: face 0 starts not mirrored, face 1
// mirrored, the edges not mirrored; face 0 and face 1 always differ.
struct TWoodWopMarkers {
    std::string Face0Mark = NonMirrorMark;
    std::string Face1Mark = MirrorMark;
    std::string EdgeMark = NonMirrorMark;

    // Whether every hole group of the board lies off face 0 (true without groups).
    // Outside table mode a lying board gets face 0 not mirrored and face 1 mirrored,
    // any other board the other way round, and the edges take face 1's marker when
    // the result is true, else face 0's.
    bool SetMarkers(const Tdaska& board, bool barkodStol);
    // Each marker takes the other value.
    void SwapMarkers();
    // The marker of face 0 or 1.
    const std::string& FaceMark(int face) const { return face == 1 ? Face1Mark : Face0Mark; }
};

// The one set of markers of the run.
TWoodWopMarkers& WoodWopMarkers();

} // namespace kastro
