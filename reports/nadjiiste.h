#pragma once
// The part list of a project as rows: elements, boards, hardware items and extra-sale
// rows, either grouped (identical parts summed into one row) or one row per part
// with a kind code ("E3", "UP", "AD" ...). List templates are filled from it.

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kastro {

class TElement;
class TElementHolder;
class TKastroObject;
class TKomadni;
class TPotrosniOsnovni;
class Tdaska;
class TredDodatneProdaje;

// The object a row lists; a hardware item that is not a piece item is "other".
using TERecObject =
    std::variant<std::monostate, TElement*, Tdaska*, TKomadni*, TredDodatneProdaje*, TPotrosniOsnovni*>;

// One row.
class TERec {
public:
    TElement* Element() const;
    Tdaska* Board() const;
    TKomadni* Piece() const;
    TredDodatneProdaje* Sale() const;

    TERecObject aobj;
    // Pieces, or metres for worktops and metre-measured parts.
    double kol = 0;
    // Kind code; empty in the grouped list.
    std::string Ftip;
};

class TNadjiIste {
public:
    // The grouped list of a project: top elements sorted by name, then (with the
    // article switch) their articles, then their accessories and the project's
    // hardware items.
    void MakeList(TElementHolder& project, bool artikli);
    // The grouped list of plain elements: only the elements themselves.
    void MakeList(const std::vector<TElement*>& elements, bool artikli);
    // One row per part in visiting order, with kind codes.
    void MakeListWithAccessories(TElementHolder& project, bool artikli);

    // Adds an object as a grouped row, or as a row of its own with a kind code.
    void dodaj(TERecObject object);
    void dodajSolo(TERecObject object, const std::string& kind);

    // Whether two rows hold the same part.
    static bool Usporedi(const TERec& a, const TERec& b);
    // A worktop element.
    static bool IsRp(const TKastroObject* object);
    // Plinths, wall edges, ceiling and floor parts (elements or boards), measured in metres.
    static bool IsJMJMetar(const TKastroObject* object);
    // Length in metres of a board, or of an element's boards of its own kind.
    static double GetDuljina(const TKastroObject* object);
    // Element types that part lists show.
    static bool IsListedType(int type);

    int Count() const { return static_cast<int>(fRows.size()); }
    const std::string& Name(int index) const { return fRows[std::size_t(index)].name; }
    TERec& Rec(int index) const { return *fRows[std::size_t(index)].rec; }
    void Clear() { fRows.clear(); }

    // The record last compared while adding.
    TERec* Frec = nullptr;

private:
    struct Row {
        std::string name;
        std::unique_ptr<TERec> rec;
    };
    void AddRow(std::string name, std::unique_ptr<TERec> rec);
    void AddTopElements(const std::vector<TElement*>& elements);
    // The articles of a top element: usable boards, visible handles on its boards and
    // article child elements, kind codes prefixed when solo.
    void AddArticles(TElement& element, bool solo);

    std::vector<Row> fRows;
    bool fSorted = false;
};

} // namespace kastro
