#pragma once
// The walls of a project as the holder needs them: the top elements standing on each
// wall row (10000 to 10007) and the free ones (10008), the angle and prefix of each
// wall, and the room's width and depth. The walls subsystem derives from it to line
// elements up along its walls and to measure the room.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;

class TListaZidova {
public:
    virtual ~TListaZidova() = default;
    // In free arrangement (slaganje 0) an element of a wall code 10000 to 10007 goes to
    // that wall's list, otherwise to the free list; then the walls are lined up.
    virtual void AddElement(TElement* element, int slaganje);
    // The element goes to its own wall's list before the first element whose stored
    // IndexOnWall is not smaller (appended for -1 or the largest); then the walls are
    // lined up.
    virtual void InsertElement(TElement* element);
    // Out of every list.
    virtual void RemoveElement(TElement* element);
    virtual void LineUpElements() {}
    // Angle in degrees of a wall by index (0 to 8) or code (10000 and up); 0 unknown.
    virtual double getangle(int wall) const;
    // "err" for an index outside 0 to 8.
    virtual std::string getprefix(int wall) const;
    virtual double RoomWidth() const { return Width; }
    virtual double RoomDepth() const { return Depth; }
    // The room's sizes in millimetres, as the 3D room sets them.
    virtual void SetSirinaSobe(double value) { Width = value; }
    virtual void SetDubinaSobe(double value) { Depth = value; }
    // The elements on a wall code, in order.
    std::vector<TElement*> Row(int wallCode) const;
    // The element's position in the row it stands in; -1 when it is in none.
    virtual int GetIndexOnWall(const TElement* element) const;

    // The direction (+1 or -1) elements line up along wall 0 to 8; 0 outside.
    int GetSmjerNaZidu(int wall) const;
    // Ignored outside walls 0 to 8.
    void SetSmjerNaZidu(int wall, int value);

    std::function<void(TKastroObject*)> OnNeadRefresh;
    std::array<double, 9> Angles{};
    std::array<int, 9> Smjerovi{1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<std::string, 9> Prefixes{};
    double Width = 0, Depth = 0;

private:
    std::map<int, std::vector<TElement*>> rows_;
};

} // namespace kastro
