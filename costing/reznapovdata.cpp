/*
 * Flattens a board into the plain values of Povdata: names and codes, remarks, two board programs,
 * the edge bands and the points of its outline. MakeFromDaska starts from an empty record each
 * time and keeps a pointer to the board, which must still be valid when UpdateProgram runs.
 * PostaviOriginalnuDasku refills the record from another board while keeping the part's own name
 * and pointer, and UpdateProgram renews only the two programs from the part.
 */
#include "costing/reznapovdata.h"

#include "catalogues/potdataobj.h"
#include "foundation/defaultdata.h"
#include "foundation/messagetexts.h"
#include "foundation/translator.h"
#include "model/boardprogram.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "model/projectservices.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"
#include "model/tockesystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kastro {

namespace {

// "%g" with seven significant digits, as the band texts print thicknesses.
std::string GeneralFormat(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

std::string WorkOrderNumber(const TElementHolder* project)
{
    const IProjectDescription* description = project ? project->ProjectOpisData() : nullptr;
    return description ? description->GetBrojRadnogNaloga() : std::string();
}

int TopElementIndex(const TElement* element, const TElementHolder* project)
{
    if (!element || !project)
        return -1;
    // Climbs until the parent is no TElement; the index is that of the outermost element, -1 when
    // the project does not list it.
    const TElement* top = element;
    while (auto* parent = dynamic_cast<const TElement*>(top->Parent()))
        top = parent;
    const std::vector<TElement*>& tops = project->Elements();
    const auto at = std::find(tops.begin(), tops.end(), top);
    return at == tops.end() ? -1 : int(at - tops.begin());
}

void ClearSlot(TPodaciPovrsine& d, int a)
{
    d.TrakaDeb[a] = 0;
    d.TrakaSirina[a] = 0;
    d.TrakaNaziv[a] = "";
    d.TrNaz[a] = "";
    d.NazMatTrake[a] = "";
    d.TrTip[a] = 0;
    d.TrIndex[a] = -1;
    d.MatIndex[a] = -1;
    d.UpisanaSifraTrake[a] = "0";
    d.SifraTrake[a] = "";
    d.TrakaColor[a] = 0;
}

// The band on side i of the board into slot a.
void FillSlot(TPodaciPovrsine& d, int a, const TDuzni* band, int side, double boardThickness)
{
    // side counts in the board's own order, a is the slot written; the two differ when the grain
    // is turned.
    if (!band || !band->Data() || !band->Fstranice[std::size_t(side)]) {
        ClearSlot(d, a);
        return;
    }
    const TPotDatarecObj& item = *band->Data()->data;
    const double thickness = item.debljina;
    const std::string shortName = band->SMatName();
    d.TrakaDeb[a] = float(thickness);
    d.TrakaColor[a] = item.Boja;
    // Rounds to a whole number; under the default rounding mode a half goes to the even one, so
    // 22.5 becomes 22.
    d.TrakaSirina[a] = std::int32_t(std::nearbyint(item.GetSirinaTrake(band->Matindex(), float(boardThickness))));
    d.TrakaNaziv[a] = band->Naziv() + "( " + GeneralFormat(thickness) + " ) " + shortName;
    // A thickness of 0 leaves out the brackets; 0.5 gives the short name followed by (0.5).
    d.TrNaz[a] = thickness != 0 ? shortName + " (" + GeneralFormat(thickness) + ")" : shortName;
    d.NazMatTrake[a] = shortName;
    d.TrTip[a] = item.TipDuznog;
    d.TrIndex[a] = band->Index();
    d.MatIndex[a] = band->Matindex();
    d.UpisanaSifraTrake[a] = band->Sifra();
    d.SifraTrake[a] = band->Getsifra(boardThickness);
}

} // namespace

void TReznaPovData::MakeFromDaska(Tdaska* board, const TElementHolder* project)
{
    // Clears what an earlier board left, also when board is null; OriginalnaDaska and IsFirst stay
    // as they are.
    Povdata = TDataPovrsine();
    Daska = board;
    if (!board)
        return;
    TPodaciPovrsine& d = Povdata.Bdata;
    if (const TElement* element = board->ParentElement()) {
        d.ImeE = TranslatePartName(element->Naziv());
        d.ElementId = TopElementIndex(element, project);
        d.SifraEl = element->GetSifra();
        d.OpisElementa = element->Opis;
        d.NapomenaElementa = element->Napomena;
    }
    d.SifraD = board->GetSifra();
    d.Projekt = WorkOrderNumber(project);
    d.Ime = TranslatePartName(board->Naziv());
    d.Primjedba = board->Primjedba;
    d.Bprogram = BProgram(*board, 0);
    d.Bprogram1 = BProgram(*board, 1);
    for (int i = 0; i < kRemarkLines && i < int(board->PrimjedbaList.size()); ++i)
        d.Primjedbaarray[std::size_t(i)] = board->PrimjedbaList[std::size_t(i)];
    // A turned grain turns the band slots with the board: left and right become
    // front and back.
    static constexpr int kTurnedSlot[kBandSlots] = {2, 3, 0, 1};
    const Tpotrosni* hardware = board->Potrosni();
    for (int i = 0; i < kBandSlots; ++i) {
        // With RotiranGod side 0 goes to slot 2 and side 2 to slot 0. The table is a permutation,
        // so each slot is written once; without hardware all are cleared.
        const int a = board->RotiranGod ? kTurnedSlot[i] : i;
        FillSlot(d, a, hardware ? hardware->GetTraka(i) : nullptr, i, board->GetDebljina());
    }
    // An outline never made has no points of its own; it is not made here.
    if (auto* outline = dynamic_cast<const TrubneTocke*>(board->TockeIRupe().Curve(0)))
        for (int i = 0; i < outline->Count(); ++i)
            if (const TTocka* p = outline->GetMainTocka(i))
                Povdata.Tdata.push_back({double(p->x), double(p->depth), double(p->z)});
    Povdata.Rot = board->RotiranGod;
}

void TReznaPovData::Kopija(const TReznaPovData& source)
{
    // The boards are shared by pointer, so both records then point to the same ones.
    Povdata = source.Povdata;
    Daska = source.Daska;
    OriginalnaDaska = source.OriginalnaDaska;
    IsFirst = source.IsFirst;
}

void TReznaPovData::PostaviOriginalnuDasku(Tdaska* fOriginalnaDaska, bool fIsFirst, const TElementHolder* project)
{
    OriginalnaDaska = fOriginalnaDaska;
    IsFirst = fIsFirst;
    if (!fOriginalnaDaska)
        return;
    // MakeFromDaska overwrites Daska and the name, so both are saved here and put back after it.
    // Without an original board Povdata stays untouched.
    Tdaska* part = Daska;
    const std::string ownName = Povdata.Bdata.Ime;
    MakeFromDaska(fOriginalnaDaska, project);
    Daska = part;
    Povdata.Bdata.Ime = ownName;
    TPodaciPovrsine& d = Povdata.Bdata;
    const double wholeThickness = std::nearbyint(fOriginalnaDaska->GetDebljina());
    for (int a = 0; a < kBandSlots; ++a) {
        if (ProgramDefaults.DefLjepljenje.ChangeEdgeCodeOnGluing) {
            char text[600];
            // The text ends in board thickness and band thickness: 36 and 2 print as 36/2.0. It
            // has to be built before TrakaDeb is set to 0 below.
            std::snprintf(text, sizeof text, "%s %s %d/%2.1f", S_00014.c_str(), d.SifraTrake[a].c_str(),
                          int(wholeThickness), double(d.TrakaDeb[a]));
            d.TrNaz[a] = text;
            d.SifraTrake[a] = text;
        }
        d.TrakaDeb[a] = 0;
    }
}

void TReznaPovData::UpdateProgram()
{
    if (!Daska)
        return;
    // After PostaviOriginalnuDasku this replaces the programs of the original board with those of
    // the part itself.
    Povdata.Bdata.Bprogram = BProgram(*Daska, 0);
    Povdata.Bdata.Bprogram1 = BProgram(*Daska, 1);
}

} // namespace kastro
