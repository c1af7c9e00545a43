/*
 * Fills the shared table of board callbacks with lambdas that read the material list and run the
 * material checks. The lookups ask Materijali() anew at each call, so no material pointer is kept
 * between calls. Lookups by index turn a null material into an empty result, while the checks and
 * edge rules work directly on the board they are handed. The category callback for formulas reads
 * back through the same table, so it depends on the count and data entries set here.
 */
#include "model/boardmaterialcatalogue.h"

#include "catalogues/mattexlist.h"
#include "model/boardmaterials.h"
#include "model/daska.h"
#include "model/materialchecks.h"
#include "model/modelservices.h"

namespace kastro {

namespace {

// Kinds without a case of their own become Other; Tip in the data entry still tells them apart by
// number.
TMaterialKind KindOf(TTipmaterijala tip)
{
    switch (tip) {
    case Staklo:
        return TMaterialKind::Staklo;
    case Fronte:
        return TMaterialKind::Fronte;
    case Postforming:
        return TMaterialKind::Postforming;
    default:
        return TMaterialKind::Other;
    }
}

} // namespace

void RegisterBoardMaterialCatalogue()
{
    TBoardMaterials& entries = BoardMaterials();
    entries.Count = [] { return Materijali().Count(); };
    entries.Data = [](int index) -> std::optional<TMaterialData> {
        const TMaterijalObj* material = Materijali().GetMatData(index);
        if (!material)
            return std::nullopt;
        TMaterialData data;
        data.Tip = int(material->Tip);
        data.Kind = KindOf(material->Tip);
        data.God = material->God;
        data.HorizontalniGod = material->HorizontalniGod;
        data.VertikalniGod = material->VertikalniGod;
        data.KategorijaCijene = material->KategorijaCijene;
        data.KategorijaStrojneObrade = material->KategorijaStrojneObrade;
        data.KategorijaPovrsinskeObrade = material->KategorijaPovrsinskeObrade;
        data.Potrosni = material->Potrosni.Text();
        return data;
    };
    // The thickness is narrowed to float before the price rows are asked, and a missing material
    // answers false.
    entries.MatHaveDebljina = [](int index, double thickness) {
        const TMaterijalObj* material = Materijali().GetMatData(index);
        return material && material->CijeneIDimenzije().MatHaveDebljina(float(thickness));
    };
    entries.Uid = [](int index) {
        const TMaterijalObj* material = Materijali().GetMatData(index);
        return material ? material->UID() : std::string();
    };
    entries.Name = [](int index) {
        const TMaterijalObj* material = Materijali().GetMatData(index);
        return material ? material->Naziv : std::string();
    };
    entries.IndexOfUid = [](const std::string& uid) { return Materijali().GetIdFromUID(uid, false); };
    entries.IndexOfName = [](const std::string& name) { return Materijali().GetIdFromShortName(name); };

    entries.CheckBoardMaterial = [](Tdaska& board, int index) {
        // The problems list lives only for this call, so the caller learns the outcome from the
        // returned index and from the board itself.
        TMatProblems problems;
        CheckBoardMaterial(board, index, problems);
        return index;
    };
    entries.CheckThicknessAgainstMaterial = [](Tdaska& board, double thickness) {
        TMatProblems problems;
        CheckNewThickness(board, thickness, problems);
        return thickness;
    };
    entries.CheckEdgeBandsForThickness = [](Tdaska& board, double thickness) {
        TMatProblems problems;
        CheckEdgeBandsForThickness(board, problems, thickness);
    };
    entries.ApplyPostformingEdges = [](Tdaska& board, bool wasPostformed, bool isPostformed) {
        ApplyPostformingEdgeRule(wasPostformed, isPostformed, board);
    };
    entries.AdjustEdgeBandsForMaterial = [](Tdaska& board, bool hadSurface, bool hasSurface) {
        ApplySurfaceEdgeRule(hadSurface, hasSurface, board);
    };
    entries.RemoveHardwareOfCreator = [](Tdaska& board, int creator) {
        // A board may have no hardware list; there is then nothing to remove and the call does
        // nothing.
        if (Tpotrosni* hardware = board.Potrosni())
            hardware->ClearAddedFromCreator(creator);
    };
    entries.AddHardwareByCode = [](Tdaska& board, int creator, const std::string& code, float quantity) {
        if (Tpotrosni* hardware = board.Potrosni())
            hardware->AddKomadniBySifra(creator, code, quantity);
    };
    // The formula words KMC, KMSO and KMPO: the price, machining and surface categories.
    ModelServices().MaterialCategory = [](const Tdaska& board, int category) -> double {
        // BoardMaterialData tests the index against the count first, so a board whose index is -1
        // gets 0 for every category.
        const std::optional<TMaterialData> material = BoardMaterialData(board.GetTexIndex());
        if (!material)
            return 0;
        // Category 0 is the price and 1 the machining; any other number falls through to the
        // surface category.
        return category == 0   ? material->KategorijaCijene
               : category == 1 ? material->KategorijaStrojneObrade
                               : material->KategorijaPovrsinskeObrade;
    };
}

} // namespace kastro
