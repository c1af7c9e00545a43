#pragma once
// The cutting data of a take-off piece: a full copy of what the part lists, reports
// and exports read of the board (names, codes, programs, remarks, the four edge-band
// slots and the outline), so that the piece can outlive the board.

#include "costing/takeoffrecords.h"

#include <vector>

namespace kastro {

class TElementHolder;
class Tdaska;

struct TDataPovrsine {
    TPodaciPovrsine Bdata;
    std::vector<TPovTocke> Tdata;  // the outline points
    bool Rot = false;              // the board's grain is turned
    int DataCount() const { return int(Tdata.size()); }
};

class TReznaPovData {
public:
    // Empty texts, no element, no points, no board.
    TReznaPovData() = default;
    // The data of the board; the project gives the work-order number and the element's
    // place among its top elements.
    TReznaPovData(Tdaska* board, const TElementHolder* project) { MakeFromDaska(board, project); }
    TReznaPovData(const TReznaPovData& source) { Kopija(source); }
    TReznaPovData& operator=(const TReznaPovData&) = delete;

    void MakeFromDaska(Tdaska* board, const TElementHolder* project);
    void Kopija(const TReznaPovData& source);
    // A split part: the whole data of the source board, with the part's own name and
    // board; the bands count no thickness, and with the defaults' gluing text their
    // codes tell that they are glued after the layers.
    void PostaviOriginalnuDasku(Tdaska* fOriginalnaDaska, bool fIsFirst, const TElementHolder* project);
    // Re-reads the two program names from the board.
    void UpdateProgram();

    TDataPovrsine Povdata;
    Tdaska* Daska = nullptr;             // not owned; none for data read from a file
    Tdaska* OriginalnaDaska = nullptr;   // a split part's whole board
    bool IsFirst = true;
};

} // namespace kastro
