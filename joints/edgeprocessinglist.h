#pragma once
// Edge-processing definitions: named, numbered ways of working one edge of a board,
// each with a description and ordered pass lines ("description=tool number"), and
// the list that owns them. Boards refer to definitions of the program-wide list
// `ListaObradaRuba` through `TObradaRuba`, which holds weak references: a definition
// deleted from the list turns every reference to it into none.

#include "foundation/stringlist.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class Tobrada : public std::enable_shared_from_this<Tobrada> {
public:
    std::int32_t Id = 0;
    std::string Naziv;
    std::string Opis;
    StringList Lines; // pass lines, "name=value"

    // The value of the first "PASS" line (name compared upper-cased) that reads as a
    // whole number; -1 when none does.
    int GetPassNum() const;
    // The name part of the first line; without lines the user is told that the
    // definition has no values and the name is empty.
    std::string GetPassName() const;
};

// What reading ObradeRuba.DAT came to. Every status but Loaded and Missing means
// the file was not (wholly) read.
struct EdgeProcessingLoad {
    enum class Status { Loaded, Missing, NewerVersion, NotXml, BadNumber };
    Status status = Status::Loaded;
    std::string message; // for the user and the log; empty when loaded or missing

    bool Unread() const { return status != Status::Loaded && status != Status::Missing; }
};

class TlistaObrada {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // None outside 0..Count()-1.
    Tobrada* getObrada(int index) const;
    int IndexOf(const Tobrada* obrada) const;
    // The first definition whose name equals the name ignoring case.
    Tobrada* getObradaByName(std::string_view name) const;
    // The last definition carrying the id.
    Tobrada* GetObradaByID(std::int32_t id) const;

    // True when no definition other than `except` (may be none) has exactly this name.
    bool ChkName(const Tobrada* except, std::string_view name) const;
    // True when no definition other than `except` (may be none) carries this id.
    bool ChkID(const Tobrada* except, std::int32_t id) const;

    // Appends a new definition with this name; none, and nothing changes, when the
    // name is taken.
    Tobrada* NewObrada(std::string_view name);
    // Removes the first definition named so (ignoring case); nothing when none is.
    void DeleteObrada(std::string_view name);
    void DeleteObrada(const Tobrada* obrada);
    void ClearAll() { items_.clear(); }

    // Writes the list to ObradeRuba.DAT's XML; false (logged) when it cannot.
    bool Spremi(const std::string& fileName) const;
    // Replaces the list by the file's definitions; a missing file changes nothing.
    // Definitions read before an error stay.
    EdgeProcessingLoad Ucitaj(const std::string& fileName);

private:
    std::vector<std::shared_ptr<Tobrada>> items_;
};

// The program-wide list of edge-processing definitions.
extern TlistaObrada ListaObradaRuba;

} // namespace kastro
