#pragma once
// The cut lines of one sheet: segments shared between neighbouring cells are merged and
// counted once, and for flat-bed cutting a saw path runs over all of them.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kastro {

class Tputanja;

struct TCpoint {
    float x = 0, y = 0;
    bool selected = false;
};

struct TLineSegment {
    TCpoint* Fp = nullptr;
    TCpoint* Lp = nullptr;
    bool Double = false;     // a duplicate of another segment
    bool selected = false;
    int32_t Rb = 0;          // number in the line order
    float Length() const;
};

// Where the saw-path search reports: 5025 (segments done, total) while it runs and 5026
// (rounded length) for the path kept; the receiver lets the program handle its events.
constexpr int kSawPathProgressMessage = 5025;
constexpr int kSawPathLengthMessage = 5026;

class ISawPathReceiver {
public:
    virtual ~ISawPathReceiver() = default;
    virtual void Post(int message, int64_t first, int64_t second) = 0;
    virtual void ProcessMessages() = 0;
};

class TCoLines {
public:
    // Build type 0: cut lines only; 1 and 2 also build a saw path (2 from the parts' sides).
    TCoLines(int32_t buildType, ISawPathReceiver* receiver, uint32_t seed = 1);
    ~TCoLines();

    int32_t BuildType() const { return BuildType_; }

    // A straight line; its ends are rounded to 0.001 and shared with equal ends.
    void AddLine(float x1, float y1, float x2, float y2);
    // The four sides of a rectangle.
    void AddRect(float left, float top, float right, float bottom);

    // Splits lines at every end point lying inside them, removes duplicates and unused
    // points, orders the lines nose to tail and, for build types 1 and 2, finds the saw path.
    void BuildLines();

    int Count() const { return static_cast<int>(segments_.size()); }
    TLineSegment& Segment(int i) const { return *segments_[i]; }
    int PointCount() const { return static_cast<int>(Pointlist.size()); }
    const Tputanja* Putanja() const { return putanja_.get(); }

    // Build type 0: the lines' total length; 1 and 2: the saw path's length (0 without one).
    float GetCuTLength() const;

    std::vector<std::unique_ptr<TCpoint>> Pointlist;

private:
    TCpoint* SharedPoint(float x, float y);
    void Split();
    void RemoveDuplicates();
    void Order();
    void BuildSawPath();

    int32_t BuildType_;
    ISawPathReceiver* fmsgwnd;
    uint32_t seed_;
    std::vector<std::unique_ptr<TLineSegment>> segments_;
    std::unique_ptr<Tputanja> putanja_;
    std::map<std::pair<int64_t, int64_t>, TCpoint*> pointByPlace_;
};

} // namespace kastro
