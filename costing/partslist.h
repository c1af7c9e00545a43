#pragma once
// The parts still to place on sheets (owned), with the order the optimiser keeps and the
// strips it builds: parts of one width stacked one below the other, or parts of one
// height side by side, so that one placement takes several parts at once.

#include <memory>
#include <vector>

namespace kastro {

class Tcd;

class TListaDasaka {
public:
    TListaDasaka();
    ~TListaDasaka();
    TListaDasaka(TListaDasaka&&) noexcept;
    TListaDasaka& operator=(TListaDasaka&&) noexcept;

    // A deep copy of every entry.
    std::unique_ptr<TListaDasaka> Copy() const;

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    Tcd& operator[](int i) const { return *items_[i]; }
    void Add(std::unique_ptr<Tcd> part);
    std::unique_ptr<Tcd> Take(int i);
    void Clear();

    // Larger keys first (0: area, 1: width, 2: height, 3: longer side, 4: perimeter);
    // equal keys keep their order.
    void Sort(int sortType);
    // Turns every part that may turn so that it lies (w >= h, `lying`) or stands.
    void TurnAll(bool lying);
    // Some part may turn.
    bool AnyTurnable() const;

    // Builds strips against a cell of height H and width W; strips end up at the end.
    void MakeVerticalStrip(float H, float W, int maxParts, float gap);
    void MakeHorizontalStrip(float H, float W, int maxParts, float gap);
    // Dissolves strips back into parts at the end of the list: every strip (nested ones
    // too), or only the strips of one kind (nested strips of the other kind stay whole).
    void BreakVst();
    void breakHHstOnly();
    void breakVVstOnly();

    // Parts held, strips counted by their parts.
    int PartCount() const;
    // Area of all entries, strips by their outer size.
    double GetImaDosta() const;

private:
    void MakeStrips(bool vertical, float H, float W, int maxParts, float gap);
    enum class Dissolve { All, Horizontal, Vertical };
    void BreakStrips(Dissolve which);

    std::vector<std::unique_ptr<Tcd>> items_;
};

} // namespace kastro
