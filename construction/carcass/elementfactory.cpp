/*
 * Builds fronts and handles as small trees: a front holds a door board, and a handle element under
 * the front holds a board of its own. Sizes are first set as plain numbers, then formulas are
 * written for them so that the parts follow the carcass when it is recalculated. A handle attaches
 * its setup to the front while it is being constructed, so CreateRuckica runs before the position
 * and opening are set through RuckicaNaFronti.
 */
#include "construction/carcass/elementfactory.h"

#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "construction/carcass/fronts.h"
#include "foundation/defaultdata.h"
#include "foundation/textnumbers.h"
#include "model/daska.h"
#include "model/hardwareroles.h"

#include <limits>

namespace kastro {

// Read at the moment a handle is made, so a later change does not reach handles that already
// exist.
int HandleMaterialIndex = 1;

namespace {

// The parent's lowest horizontal board (the first of equal ones) that a full front
// stands on; with none the bottom's default name at height 0.
struct TReference {
    double Y = 0;
    std::string Name;
};

TReference LowestHorizontalBoard(TElement& parent)
{
    // With no horizontal board this default name still goes into the y and height formulas of
    // CreateFullFronta.
    TReference reference{0, PartName(VNPOD)};
    double lowest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < parent.ChildDaska().Count(); ++i) {
        const Tdaska* board = parent.ChildDaska().GetDaska(i);
        if (board && board->Smjer() == Horiz && board->YPos() < lowest) {
            lowest = board->YPos();
            reference = {board->YPos(), board->Naziv()};
        }
    }
    return reference;
}

TfrontaElement* NewFront(TElement* parent)
{
    auto* front = new TfrontaElement(parent);
    const float fromEdge = ProgramDefaults.DefRuckice.OdRuba;
    front->RuckicaNaFronti().SetOdmak({fromEdge, fromEdge, 0});
    front->SetFdubina(ProgramDefaults.DefOstalo.debda);
    front->SetTipElementa(VRE);
    front->SetNaziv("FR");
    return front;
}

} // namespace

TfrontaElement* TelementFactory::CreateFullFronta(TElement* parent, TfrontaElement* front)
{
    if (!parent)
        return nullptr;
    const TReference reference = LowestHorizontalBoard(*parent);
    // Kept because front is non-null from here on. A front passed in keeps its own board, handles
    // and opening; it is placed, added to the parent and given the formulas.
    const bool created = !front;
    if (created)
        front = NewFront(parent);
    // Start values with 2 clear on each side: for a parent 720 high with its lowest board at 100,
    // y is 102 and the height 616, so the top edge lies at 718.
    front->SetXPos(2);
    front->SetYPos(reference.Y + 2);
    front->SetZPos(front->Dubina());
    front->SetFvisina(parent->Visina() - reference.Y - 4);
    front->SetFsirina(parent->Sirina() - 4);
    if (created)
        FillFronta(front);
    else
        parent->AddElement(front);

    const TdefVrata& gaps = ProgramDefaults.DefVrata;
    // The height loses both vertical gaps because the front already starts one gap above the
    // board. With the board at 100, V 720, d 2 and g 3, y is 102 and the height 615, which leaves
    // 3 at the top.
    SetFormulas(*front, {{fiX, FormatNumber(gaps.l)},
                         {fiY, reference.Name + ".y+" + FormatNumber(gaps.d)},
                         {fiH, "V-" + reference.Name + ".y-" + FormatNumber(double(gaps.g) + gaps.d)},
                         {fiS, SizeWords().S + "-" + FormatNumber(double(gaps.l) + gaps.de)}});
    if (gaps.ruckica && created) {
        CreateRuckica(front);
        front->RuckicaNaFronti().SetPolozajFromIndex(0);
        front->RuckicaNaFronti().SetOtvaranjeFronte(otvLijevo);
    }
    return front;
}

void TelementFactory::FillFronta(TfrontaElement* front)
{
    if (!front)
        return;
    TElement* owner = dynamic_cast<TElement*>(front->ParentObject());
    Tdaska* board = Tdaska::CreateDaska(front, 0, 0, -18, front->Visina(), front->Sirina(),
                                        ProgramDefaults.DefOstalo.debda);
    board->SetNaziv(PartName(VNFRONTA));
    GiveDefaultHardware(owner, board, PoFronta);
    SetBoardMaterial(*board, ProgramDefaults.DefElmTex[3]);
    board->SetCleanSifra("%TPNE%");
    board->SetSmjer(VertFront);
    board->FtipFronte = 1;
    // The board follows the front's client rectangle, which PostaviRuckice reduces by the mounted
    // profiles, and not the full front size.
    SetFormulas(*board, {{fiX, "CLRX"}, {fiY, "CLRY"}, {fiH, "CLRH"}, {fiS, "CLRW"}});
    front->AddVrata(board);
    if (AutomaticJointsExist())
        JoinBoard(6, board, nullptr, front, 4);
}

TfrontaElement* TelementFactory::CreateFrontaLadice(TElement* parent)
{
    TfrontaElement* front = NewFront(parent);
    FillFronta(front);
    CreateRuckica(front);
    // Index 4 is column 1, row 1 of the 3 by 3 grid that TFrontalnaHelper::CalcPosition uses, the
    // middle of the front.
    front->RuckicaNaFronti().SetPolozajFromIndex(4);
    front->RuckicaNaFronti().SetOtvaranjeFronte(otvSlide);
    front->RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja.Bits = OpeningBit(otvSlide);
    return front;
}

TRuckicaElement* TelementFactory::CreateRuckica(TfrontaElement* front)
{
    if (!front)
        return nullptr;
    auto* handle = new TRuckicaElement(front);
    const float length = ProgramDefaults.DefRuckice.Duljina;
    handle->Initialize(0, 0, 40, 22, length, 40, 18);
    handle->SetTipElementa(ERuckica);
    GiveDefaultHardware(front, front, PoRuckica);
    handle->SetNaziv(PartName(VNRUCKICA));
    const TSizeWords w = SizeWords();
    Tdaska* board = Tdaska::CreateDaska(handle, 0, 0, -10, handle->Visina(), handle->Sirina(), 10);
    // Tied to the handle's size, so the board follows when RuckicaSetupChange gives a mounted
    // profile a new width.
    SetFormulas(*board, {{fiH, w.V}, {fiS, w.S}});
    board->SetTexIndex(HandleMaterialIndex);
    board->SetSmjer(VertFront);
    board->Fixtex = true;
    board->SetNaziv("RU");
    return handle;
}

TElement* TelementFactory::GetKopija(TElement* element, TKastroObject* owner)
{
    if (!element)
        return nullptr;
    // The element's own virtual constructor: the copy is of its class whether or not
    // the class is registered.
    TElement* copy = element->CreateParented(owner, 0, 0);
    // The copy starts with zero sizes. Kopiraj is virtual too, so a front brings its handle
    // placement along and a handle its setup.
    copy->Kopiraj(*element);
    return copy;
}

} // namespace kastro
