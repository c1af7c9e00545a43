#pragma once
// A kitchen of N base cabinets for tests and benchmarks: each cabinet has 20 boards
// (sides, bottom, top rails, back, shelves, plinth, legs), two doors with a handle
// each and a drawer with its own five boards and a handle on its front. Positions and
// sizes are set and also written as formulas over V, S, D, DE and part names, so
// recalculation has real work once the formula evaluator runs.

#include "model/daska.h"
#include "model/element.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace kastro::testkitchen {

inline Tdaska* AddBoard(TKastroObject* parent, const char* name, TSmjerDaske smjer, double x, double y,
                        double z, double v, double s, double de,
                        std::initializer_list<std::pair<int, std::string>> formulas)
{
    Tdaska* board = Tdaska::CreateDaska(parent, x, y, z, v, s, de);
    board->SetSmjer(smjer);
    board->SetNaziv(name);
    for (const auto& [index, text] : formulas)
        board->SetFormulaText(index, text);
    return board;
}

inline void AddHandle(Tdaska* front, const char* name)
{
    Tdaska* handle = Tdaska::CreateRucka(front);
    handle->SetNaziv(name);
    handle->SetFormulaText(fiX, "S/2-50");
    handle->SetFormulaText(fiY, "V-80");
}

// A square cut-out 50 mm wide at (x, y) metres in the board's outline plane.
inline void AddCutOut(Tdaska& board, float x, float y)
{
    auto curve = std::make_unique<TrubneTocke>(&board, &board.TockeIRupe());
    TrubneTocke& c = *curve;
    board.TockeIRupe().AddCurve(std::move(curve));
    for (Vec3f p : {Vec3f{x, y, 0}, Vec3f{x + 0.05f, y, 0}, Vec3f{x + 0.05f, y + 0.05f, 0}, Vec3f{x, y + 0.05f, 0}})
        c.AddNewTocka(-1, p);
    c.SetOtvorenaDirect(false);
    c.SetMode(RTCurve);
}

// One 600 x 720 x 560 cabinet at x; 20 boards, two doors, one drawer.
inline TElement* AddCabinet(TElement* kitchen, int index)
{
    auto* cab = new TElement(kitchen);
    cab->Initialize(600.0 * index, 100, 0, 720, 600, 560, 18);
    cab->SetNaziv("K" + std::to_string(index + 1));
    cab->TipElementa = PC;
    cab->SetFormulaText(fiX, index == 0 ? "0" : "K" + std::to_string(index) + ".X+600");
    AddBoard(cab, "LBok", VertBok, 0, 0, 0, 720, 560, 18, {{fiH, "V"}, {fiS, "D"}});
    AddBoard(cab, "DBok", VertBok, 582, 0, 0, 720, 560, 18, {{fiX, "S-DE"}, {fiH, "V"}, {fiS, "D"}});
    AddBoard(cab, "Dno", Horiz, 18, 0, 0, 564, 560, 18, {{fiX, "LBok.DE"}, {fiH, "S-2*DE"}, {fiS, "D"}});
    AddBoard(cab, "Trav1", Horiz, 18, 702, 0, 564, 100, 18, {{fiY, "V-DE"}, {fiH, "S-2*DE"}});
    AddBoard(cab, "Trav2", Horiz, 18, 702, -460, 564, 100, 18, {{fiY, "V-DE"}, {fiZ, "-D+100"}});
    AddBoard(cab, "Ledja", VertFront, 0, 0, -560, 720, 600, 3, {{fiZ, "-D"}, {fiH, "V"}, {fiS, "S"}});
    for (int shelf = 0; shelf < 5; ++shelf)
        AddBoard(cab, "Polica", Horiz, 18, 100.0 + 100 * shelf, -20, 564, 520, 18,
                 {{fiY, "Dno.Y+(V-2*DE)/6*" + std::to_string(shelf + 1)}, {fiS, "D-40"}});
    AddBoard(cab, "CKL", VertFront, 0, -100, -18, 100, 600, 18, {{fiS, "S"}});
    for (int leg = 0; leg < 4; ++leg)
        AddBoard(cab, "Nogica", Gore, 50.0 + 500 * (leg % 2), -100, -50.0 - 460 * (leg / 2), 100, 40, 18,
                 {{fiX, leg % 2 ? "S-50" : "50"}});
    AddBoard(cab, "Pregrada", VertBok, 291, 18, -20, 300, 520, 18, {{fiX, "S/2-DE/2"}});
    AddBoard(cab, "Ojacanje", VertFront, 18, 18, -540, 300, 564, 18, {{fiS, "S-2*DE"}});
    for (int door = 0; door < 2; ++door) {
        Tdaska* front = AddBoard(cab, "Vrata", VertFront, 300.0 * door, 0, 0, 560, 298, 18,
                                 {{fiX, door ? "S/2+1" : "1"}, {fiH, "V-160"}, {fiS, "S/2-2"}});
        front->SetTipDaske(1);
        AddHandle(front, "R");
    }
    auto* drawer = new TElement(cab);
    drawer->Initialize(18, 570, 0, 150, 564, 500, 18);
    drawer->SetNaziv("Ladica");
    drawer->TipElementa = LA;
    drawer->SetFormulaText(fiY, "V-150");
    drawer->SetFormulaText(fiS, "S-2*DE");
    AddBoard(drawer, "LStr", VertBok, 0, 0, 0, 120, 480, 16, {{fiS, "D-20"}});
    AddBoard(drawer, "DStr", VertBok, 548, 0, 0, 120, 480, 16, {{fiX, "S-DE"}});
    AddBoard(drawer, "Dno", Horiz, 16, 0, 0, 532, 480, 8, {{fiH, "S-2*LStr.DE"}});
    AddBoard(drawer, "Zad", VertFront, 16, 0, -480, 120, 532, 16, {{fiZ, "-LStr.S"}});
    Tdaska* front = AddBoard(drawer, "Front", VertFront, 0, 0, 18, 150, 596, 18, {{fiS, "S+32"}});
    front->SetTipDaske(1);
    AddHandle(front, "R");
    return cab;
}

// A room element holding the cabinets in a row.
inline std::unique_ptr<TElement> MakeKitchen(int cabinets)
{
    auto kitchen = std::make_unique<TElement>();
    kitchen->Initialize(0, 0, 0, 2600, 600.0 * cabinets, 600, 18);
    kitchen->SetNaziv("Kuhinja");
    for (int i = 0; i < cabinets; ++i)
        AddCabinet(kitchen.get(), i);
    return kitchen;
}

} // namespace kastro::testkitchen
