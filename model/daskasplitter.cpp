/*
 * Breaks a glued board into separate layer boards that its CNC set-up owns. A request for the list
 * first discards the old layers, then builds new ones from the produced thickness, so the result
 * follows the board's current state. Pointers to layers or to the list from an earlier request
 * must not be kept across a rebuild. Helpers supply the layer names and the gluing remark.
 */
#include "model/daskasplitter.h"

#include "foundation/childrenlist.h"
#include "foundation/defaultdata.h"
#include "foundation/messagetexts.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/element.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace kastro {

bool isMultiPart(Tdaska& board)
{
    // Tested first because CncSetupDaske() would create a missing set-up.
    if (!board.HasCncSetupDaske())
        return false;
    const TCncSetupDaske& setup = board.CncSetupDaske();
    return setup.ImafProizvedenaDebljina() && setup.ProizvedenaDebljina()->Enabled();
}

TChildrenList* GetMultiPartList(Tdaska& board)
{
    if (!isMultiPart(board))
        return nullptr;
    TDaskaSplitter::DoSplit(&board);
    return board.CncSetupDaske().SplitList();
}

void TDaskaSplitter::DoSplit(Tdaska* adaska)
{
    if (!adaska || !adaska->HasCncSetupDaske())
        return;
    // Cleared before the test, so a board that is no longer glued also loses its old layers.
    adaska->CncSetupDaske().SetSplitList(nullptr);
    if (isMultiPart(*adaska))
        TDaskaSplitter(*adaska).BuildParts();
}

void TDaskaSplitter::BuildParts()
{
    TCncSetupDaske& setup = fdaska.CncSetupDaske();
    auto list = std::make_unique<TChildrenList>();
    // The set-up takes ownership on the next line; this plain pointer remains for adding the
    // layers.
    Flist = list.get();
    setup.SetSplitList(std::move(list));

    // Layers take the cutting size, so any oversize or raised minimum is already included in them.
    const float length = fdaska.GetCutLength();
    const float width = fdaska.GetCutWidth();
    const bool noteOn = ProgramDefaults.DefLjepljenje.AddMessageOnGluing;
    const int noteLine = GluingNoteLine();
    const std::array<std::string, 2> programs = {BProgram(fdaska, 0), BProgram(fdaska, 1)};
    const TProizvedenaDebljina& produced = setup.GetProizvedenaDebljina();
    const int layers = int(produced.Count());
    for (int i = 0; i < layers; ++i) {
        const TDioZaProivodnjuDebljine& part = *produced.getPart(std::size_t(i));
        // Built without a parent, so no setter asks an element to recalculate; the
        // list owns the board from the start.
        Tdaska* layer = Tdaska::CreateDaska(nullptr, 0, 0, 0, length, width, part.Debljina());
        Flist->Add(layer);
        layer->StoreGeneratedName(LayerBoardName(fdaska.Naziv(), i + 1, layers));
        layer->BProgram = programs;
        // A negative material index means the layer has none of its own and takes the glued
        // board's.
        layer->StoreTexIndex(part.GetMaterijal() >= 0 ? part.GetMaterijal() : fdaska.TexIndex());
        layer->SetTipDaske(fdaska.TipDaske());
        layer->RotiranGod = fdaska.RotiranGod;
        // Both notes give the thickness of the whole glued board, not of the layer. The board's
        // own line is rewritten with the same text for each layer, so it does not pile up.
        if (noteOn) {
            PutGluingNote(layer->PrimjedbaList, noteLine, fdaska.GetDebljina());
            PutGluingNote(fdaska.PrimjedbaList, noteLine, fdaska.GetDebljina());
        }
        // The element is known to the layer, but the layer is not one of its boards.
        layer->SetParent(fdaska.ParentElement());
    }
}

std::string LayerBoardName(const std::string& boardName, int layer, int layers)
{
    return boardName + "_" + std::to_string(layer) + "/" + std::to_string(layers);
}

int GluingNoteLine()
{
    const TdefLjepljenje& d = ProgramDefaults.DefLjepljenje;
    // A configured 12 becomes 10 and -3 becomes 0.
    return d.AddMessageOnGluing ? std::clamp(d.GluingMessageNum, 0, 10) : 0;
}

void PutGluingNote(std::vector<std::string>& remarks, int line, double thickness)
{
    if (line < 0)
        return;
    if (remarks.size() <= std::size_t(line))
        remarks.resize(std::size_t(line) + 1);
    // With the default rounding mode 18.5 is written as 18 and 19.5 as 20.
    remarks[std::size_t(line)] =
        S_00015 + " (" + std::to_string(static_cast<long long>(std::nearbyint(thickness))) + ")";
}

} // namespace kastro
