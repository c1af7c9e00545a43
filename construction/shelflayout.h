#pragma once
// Shelf and partition layouts: formulas that tie each shelf (a horizontal board) or
// partition (a vertical one) to the objects bounding the opening it sits in
// (MinMaxObj), spaced equally or by a spacing text, so that the shelves follow later
// changes of the carcass when the element is recalculated. The layouts compute no
// positions themselves, apart from the equal clear distance the dialog shows: they
// store the formula texts, and the board is recalculated once before the board behind
// it is looked up; the element's recalculation does the rest.

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TComplexNumberExtractor;
class TElement;
class TKastroObject;
class TPolicaData;
class Tdaska;

using TPolicaList = std::vector<std::unique_ptr<TPolicaData>>;

enum TRasporedAddType { atHorizontalne, atVertikalne };

// "%4.1f" and "%4.2f": fixed decimals with "." and leading blanks up to four characters.
std::string PaddedFixed(double value, int decimals);

// One bound of the opening: the bounding object and the face of its bounding box
// ("XMIN", "XMAX", "YMIN", "YMAX"), or none.
struct TOpeningBound {
    TKastroObject* Object = nullptr;
    const char* Face = "";
    explicit operator bool() const { return Object != nullptr; }
    // "name.AABB.face", or the fallback without an object.
    std::string Term(const std::string& fallback) const;
    // The face in millimetres, or the fallback without an object.
    double Value(double fallback) const;
};

// The primary object when it is set and is neither cross object; otherwise the first
// cross object that is set when the primary is none or that object; else none.
TOpeningBound ChooseBound(TKastroObject* primary, const char* face, TKastroObject* cross1, const char* face1,
                          TKastroObject* cross2, const char* face2);

// The bounds of MinMaxObj for each side, as the shelf table picks them.
TOpeningBound ShelfLowerBound();
TOpeningBound ShelfUpperBound();
TOpeningBound PartitionLeftBound();
TOpeningBound PartitionRightBound();

class TPoliceRaspored {
public:
    TPoliceRaspored(TElement* parent, TPolicaList& list, TComplexNumberExtractor& parser);
    virtual ~TPoliceRaspored() = default;
    TPoliceRaspored(const TPoliceRaspored&) = delete;
    TPoliceRaspored& operator=(const TPoliceRaspored&) = delete;

    // The board takes the shelf's thickness, is prepared and laid out.
    void Raspored(TPolicaData& data, int index, bool jednakiRaspored);
    double GetEqualDistanceSize() { return EqualDistance(); }

    bool JednakiRaspored = true;
    bool Rounded = true;
    // The dynamic-joint role of the boards prepared.
    int DinaTip = 2;

protected:
    virtual void ApplyXAxis(TPolicaData& data, int index) = 0;
    virtual void ApplyYAxis(TPolicaData& data, int index) = 0;
    virtual void ApplyDepth(TPolicaData& data, int index) = 0;
    virtual void PrepareDaska(TPolicaData& data, int index) = 0;
    virtual void ApplyAll(TPolicaData& data, int index);
    // The equal clear distance between the shelves; 0 without equal spacing.
    virtual double EqualDistance() = 0;

    // The spacing formula of shelf `index` between the lower (left) and upper (right)
    // terms: equal (its numbers with `equalDecimals` decimals unless rounded), rounded
    // or from the spacing text; `face` is the face of the previous shelf that "+"
    // entries count from.
    std::string SpacingFormula(TPolicaData& data, int index, const std::string& low, const std::string& high,
                               int equalDecimals, const char* face);
    // Common board set-up before a layout: hardware and links cleared, orientation,
    // name unless renamed, board type, material, default hardware and joints.
    void PrepareBoard(TPolicaData& data, int orientation, const char* name, int type, int slot, int hardware);
    // SF from the board found behind it, or from the depth.
    void ApplyDepthFromBehind(Tdaska& board);
    // The equal clear distance over `span` with the first shelf's thickness.
    double EqualOver(double span) const;
    int Count() const { return int(fNewDaskaList.size()); }

    TElement* FParentElement;
    TPolicaList& fNewDaskaList;
    TComplexNumberExtractor& fNumberParser;
};

// Horizontal shelves, stacked from the lower bound to the upper one.
class THorizontalneRaspored : public TPoliceRaspored {
public:
    using TPoliceRaspored::TPoliceRaspored;
    // From the top of the board to the upper bound of its own element; 0 for none.
    static double getSirinaOdZadneDoKraja(Tdaska* board);

protected:
    void ApplyXAxis(TPolicaData& data, int index) override;
    void ApplyYAxis(TPolicaData& data, int index) override;
    void ApplyDepth(TPolicaData& data, int index) override;
    void PrepareDaska(TPolicaData& data, int index) override;
    double EqualDistance() override;
};

// Vertical partitions, side by side from the left bound to the right one.
class TVertikalneRaspored : public TPoliceRaspored {
public:
    using TPoliceRaspored::TPoliceRaspored;
    // From the board's X to the right bound of its own element; 0 for none.
    static double getSirinaOdZadneDoKraja(Tdaska* board);

protected:
    void ApplyXAxis(TPolicaData& data, int index) override;
    void ApplyYAxis(TPolicaData& data, int index) override;
    void ApplyDepth(TPolicaData& data, int index) override;
    void PrepareDaska(TPolicaData& data, int index) override;
    double EqualDistance() override;
};

// The layout of the add type.
std::unique_ptr<TPoliceRaspored> NewRaspored(TRasporedAddType type, TElement* parent, TPolicaList& list,
                                             TComplexNumberExtractor& parser);

} // namespace kastro
