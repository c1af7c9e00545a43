/*
 * Keeps the open project's top elements, and everything that mirrors them, in agreement. An
 * element enters through DodajElement, InsertLoadElement or an undo callback and leaves through
 * TakeOutElement or RemoveZadani; these update the element list, the renderer and the wall list
 * together. Most edits then end in ElementChg, which marks the project changed, lines up the
 * walls, waits for the recalculation queue and runs the project rules and the collision test. Undo
 * steps and the holder pass ownership of elements between them, so the order of taking out,
 * recording and freeing matters. A light holder has no undo, selection, tree or mover, which is
 * why so many methods test those pointers first.
 */
#include "model/holder.h"

#include "catalogues/dodatnaprodaja.h"
#include "foundation/activewall.h"
#include "foundation/baseinterfaces.h"
#include "foundation/costrowtemplates.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/plangeometry.h"
#include "foundation/pointhelpers.h"
#include "foundation/settings.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "model/boxmoveandsnap.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementcollisions.h"
#include "model/objectboxes.h"
#include "model/placing.h"
#include "model/potrosni.h"
#include "model/projectrules.h"
#include "model/projectservices.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "model/walllist.h"
#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kastro {

// Neither global owns what it points to. MakeCurrent sets both, the full constructor already sets
// CurrentSelection, and the destructor clears them while they still point to the holder being
// destroyed.
TElementHolder* CurrentHolder = nullptr;
Tselection* CurrentSelection = nullptr;
bool SkipAutoPlace = false;

bool IsLowerType(int tip)
{
    // The range test relies on MojElement to PK being consecutive values; a kind inserted between
    // them would count as lower too.
    return (tip >= MojElement && tip <= PK) || tip == CAparat || tip == Ekolona;
}

namespace {

// Kinds that arrangement mode places: the lower kinds and VC, VK.
bool IsPlacedType(int tip)
{
    return IsLowerType(tip) || tip == VC || tip == VK;
}

bool IsUpperCabinet(int tip)
{
    return tip == VC || tip == VK;
}

// The element's place in its wall row now, as undo puts a deleted element back by it.
void KeepWallPlace(const TListaZidova& walls, TElement& e)
{
    e.IndexOnWall = walls.GetIndexOnWall(&e);
}

const char* const RemoveAddedFailed = "Nemogu maknuti dodani element";
const char* const RestoreDeletedFailed = "Nemogu vratiti obrisani element";

} // namespace

// Builds what both forms of holder need. The undo system, selection, tree, mover, accessories and
// creator data stay null here, and the full constructor adds them afterwards.
TElementHolder::TElementHolder(Light)
    : FListaZidova(std::make_unique<TListaZidova>(this)), Fvisina_Nogica(float(ProgramDefaults.DefNogice.vis)),
      FdodatnaProdaja(std::make_unique<TdodatnaProdaja>())
{
    if (const auto& make = ProjectServices().NewProjectDescription)
        FProjectOpisData = make();
}

std::unique_ptr<TElementHolder> TElementHolder::CreateZaRucniUnos()
{
    return std::unique_ptr<TElementHolder>(new TElementHolder(Light{}));
}

// The light constructor runs first, so the wall list and the project description already exist
// when this body uses them.
TElementHolder::TElementHolder(IProjectTree* St) : TElementHolder(Light{})
{
    const auto& services = ProjectServices();
    if (FProjectOpisData && !ProgramDefaults.DefProjekt.VarFieldFileName.empty())
        FProjectOpisData->LoadCustomFile(ProgramFolder + ProgramDefaults.DefProjekt.VarFieldFileName);
    fStablo = St;
    // The undo object exists even when undo is switched off, so a null test is not enough to know
    // whether steps are kept; ObrisiZadani also asks Enabled().
    UndoSystem = std::make_unique<TUndo>(!(WConfig && WConfig->DisableUndo));
    // The callbacks capture this. The holder owns the undo system and destroys it in its own
    // destructor, so they cannot outlive the holder.
    UndoSystem->MakniDodani = [this](TUndoable* o) { UndoRemoveAdded(o); };
    UndoSystem->VratiObrisani = [this](TUndoable* o) { UndoRestoreDeleted(o); };
    Fselekcija = std::make_unique<Tselection>();
    // Creating a full project already redirects the commands to its selection, before any call of
    // MakeCurrent.
    CurrentSelection = Fselekcija.get();
    FListaZidova->OnNeadRefresh = [this](TKastroObject* o) { NeadRefresh(o); };
    Fpotmat = std::make_unique<Tpotrosni>(nullptr);
    FCreator = std::make_unique<TProject_Creator>();
    LoadCijene();
    FMoveAndSnap = services.NewMoveAndSnap ? services.NewMoveAndSnap(*this) : std::make_unique<TBoxMoveAndSnap>(*this);
    if (services.NewPlaneCollection)
        FPlanes = services.NewPlaneCollection(*this);
    if (services.NewCameraPath)
        FAPath = services.NewCameraPath();
    RegisterElementCollisionCheck();
    RefreshTree();
}

// The order counts: first the globals let go, then the renderer, then the helpers that may refer
// to elements, and the elements themselves go last.
TElementHolder::~TElementHolder()
{
    // Each global is cleared just when it still refers to this project, since another project may
    // have taken it over in the meantime.
    if (CurrentHolder == this)
        CurrentHolder = nullptr;
    if (CurrentProjectInfo() == this)
        SetCurrentProjectInfo(nullptr);
    if (CurrentSelection == Fselekcija.get())
        CurrentSelection = nullptr;
    // Must run while Elementi is still filled, because it walks that list to take each element out
    // of the renderer.
    SetBaseRender(nullptr);
    FMoveAndSnap.reset();
    UndoSystem.reset();
    Fselekcija.reset();
    // The list is moved to a local and the member emptied before the first delete, so code that
    // asks for the top elements meanwhile finds none instead of freed ones.
    const std::vector<TElement*> elements = std::move(Elementi);
    Elementi.clear();
    for (TElement* e : elements) {
        FListaZidova->RemoveElement(e);
        // The queue holds plain pointers, so the element has to leave it before the delete.
        RecalcList.Remove(e);
        delete e;
    }
}

void TElementHolder::TellCount()
{
    if (BrojElemenata)
        BrojElemenata(int(Elementi.size()));
}

void TElementHolder::AddToList(TElement* e)
{
    Elementi.push_back(e);
    if (fbaseRender)
        fbaseRender->Objects().Add(e);
}

void TElementHolder::RemoveFromList(TElement* e)
{
    Elementi.erase(std::remove(Elementi.begin(), Elementi.end(), e), Elementi.end());
    if (fbaseRender)
        fbaseRender->Objects().Remove(e);
}

// A chosen placement direction wins over the SmartPlace service; with neither, the element keeps
// its position. DodajElement calls this before the element joins Elementi, so the placer's list
// holds just its neighbours.
void TElementHolder::Place(TElement* ELM)
{
    if (CurrentPlacementDirection) {
        TStavljanjeElementa placer;
        placer.ElementList = Elementi;
        placer.Place(ELM, CurrentPlacementDirection, aPlus, ELM->TipElementa == TEZid);
    } else if (const auto& smart = ProjectServices().SmartPlace) {
        smart(*this, *ELM);
    }
}

// Takes over ownership of ELM. The steps are: place it, record the undo step, add the tree node,
// join the list and the walls, correct its height, then report the change through ElementChg.
void TElementHolder::DodajElement(TElement* ELM, bool KeepPosition)
{
    if (!ELM)
        return;
    const int tip = ELM->TipElementa;
    // A TEZid element is placed automatically just when a direction is set; without one it stays
    // where it was created.
    const bool placed = IsPlacedType(tip) || (tip == TEZid && CurrentPlacementDirection);
    if (Slaganje == 1 && !KeepPosition && !SkipAutoPlace && placed)
        Place(ELM);
    ELM->ParentHolder = this;
    // The first argument is the object added, the second the one deleted; ObrisiZadani passes them
    // the other way round.
    if (UndoSystem)
        UndoSystem->Add(ELM, nullptr);
    if (fStablo)
        fStablo->AddNode(nullptr, ELM, TranslatePartName(ELM->Naziv()), ELM->Visible());
    // In free placement the element belongs to no wall row, so this has to be set before the wall
    // list receives it.
    if (Slaganje == 1)
        ELM->ZidIndex = kFreePlacementWall;
    AddToList(ELM);
    FListaZidova->AddElement(ELM);
    ELM->ParentHolder = this;
    if (WConfig && WConfig->VisinaNogicaPick)
        ELM->InternaVisinaNogica = Fvisina_Nogica;
    // PolozajUcitanog 1 puts the bottom of the element at this height, 2 puts its top there. With
    // a height of 2100 and an element 720 high, 2 gives Y 1380; an element 2200 high would give
    // -100, so its Y is left alone.
    const double top = ProgramDefaults.DefOstalo.visvis;
    if (ELM->PolozajUcitanog == 1)
        ELM->SetYPos(top);
    else if (ELM->PolozajUcitanog == 2 && top - ELM->Visina() >= 0)
        ELM->SetYPos(top - ELM->Visina());
    ElementChg();
    // The last placed elements are remembered in free placement mode alone. The kind was read at
    // the start of the method.
    if (Slaganje == 1) {
        if (IsUpperCabinet(tip))
            FlastTop = ELM;
        else if (IsLowerType(tip))
            FlastLow = ELM;
    }
}

// For elements that already have their place: unlike DodajElement it does not place them, records
// no undo step and does not call ElementChg, so Saved and the other change flags keep their
// values.
void TElementHolder::InsertLoadElement(TElement* ELM)
{
    if (!ELM)
        return;
    ELM->ParentHolder = this;
    if (fStablo)
        fStablo->AddNode(nullptr, ELM, ELM->Naziv(), ELM->Visible());
    AddToList(ELM);
    FListaZidova->InsertElement(ELM);
    if (WConfig && WConfig->VisinaNogicaPick)
        ELM->InternaVisinaNogica = Fvisina_Nogica;
    TellCount();
}

// The search in Elementi comes first, so a null, a nested element or one already taken out changes
// nothing and gives false. Callers rely on that before they free the element or hand it to an undo
// step.
bool TElementHolder::TakeOutElement(TElement* ELM)
{
    if (!ELM || std::find(Elementi.begin(), Elementi.end(), ELM) == Elementi.end())
        return false;
    ELM->ParentHolder = nullptr;
    RemoveFromList(ELM);
    // The index has to be read before the wall list drops the element, as it can no longer be
    // looked up there afterwards.
    KeepWallPlace(*FListaZidova, *ELM);
    FListaZidova->RemoveElement(ELM);
    if (fStablo)
        fStablo->RemoveNode(ELM);
    if (Fselekcija)
        Fselekcija->RemoveFromList(ELM, nullptr);
    ForgetLastPlaced(ELM);
    // Out of the queue, also while its own "OnChange=" script deletes it.
    RecalcList.Remove(ELM);
    return true;
}

// Compares the topmost parent by pointer, so a nested element counts through the top element it
// lies in.
bool TElementHolder::Holds(TElement& element) const
{
    const TKastroObject* top = element.TopParent();
    return std::find(Elementi.begin(), Elementi.end(), top) != Elementi.end();
}

void TElementHolder::ObrisiZadani(TElement* ELM)
{
    if (!TakeOutElement(ELM))
        return;
    // The undo step keeps it whole so that undo can put it back.
    ELM->EntryPoint = false;
    // Exactly one side takes ownership: the undo step, or the queue, which puts off freeing the
    // element because a recalculation may still be using it.
    if (UndoSystem && UndoSystem->Enabled())
        UndoSystem->Add(nullptr, ELM);
    else
        RecalcList.FreeWhenIdle(std::unique_ptr<TKastroObject>(ELM));
    ElementChg();
}

// Does less than TakeOutElement: the tree, the selection and the queue are not touched, so the
// caller has to look after them. TrebaSjena is set even when the object is not an element.
void TElementHolder::RemoveZadani(TKastroObject* object)
{
    TrebaSjena = true;
    auto* ELM = dynamic_cast<TElement*>(object);
    if (!ELM)
        return;
    ELM->ParentHolder = nullptr;
    RemoveFromList(ELM);
    KeepWallPlace(*FListaZidova, *ELM);
    FListaZidova->RemoveElement(ELM);
    FListaZidova->LineUpElements();
    ForgetLastPlaced(ELM);
}

// When the remembered element leaves, the nearest one of the same group from the end of Elementi
// takes over, or null when none is left. With lower A, upper B and lower C, removing C makes A the
// last lower one. The search follows list order, which MoveInOrder can change, not the time of
// adding.
void TElementHolder::ForgetLastPlaced(TElement* E)
{
    if (E != FlastLow && E != FlastTop)
        return;
    const bool lower = IsLowerType(E->TipElementa), upper = IsUpperCabinet(E->TipElementa);
    for (auto it = Elementi.rbegin(); it != Elementi.rend(); ++it) {
        TElement* e = *it;
        if (e == E)
            continue;
        if (lower && IsLowerType(e->TipElementa)) {
            FlastLow = e;
            return;
        }
        if (upper && IsUpperCabinet(e->TipElementa)) {
            FlastTop = e;
            return;
        }
    }
    if (upper)
        FlastTop = nullptr;
    if (lower)
        FlastLow = nullptr;
}

// Undoing an addition destroys the element, once the queue is idle. An object that is not an
// element, or is no longer held, is ignored. Standard exceptions are logged and shown here so that
// they do not escape into the undo system.
void TElementHolder::UndoRemoveAdded(TUndoable* object)
{
    try {
        auto* e = dynamic_cast<TElement*>(object);
        if (!TakeOutElement(e))
            return;
        RecalcList.FreeWhenIdle(std::unique_ptr<TKastroObject>(e));
        ElementChg();
    } catch (const std::exception& ex) {
        LogError(std::string(RemoveAddedFailed) + ": " + ex.what());
        ShowMessage(RemoveAddedFailed);
    }
}

// Takes ownership back from the undo step. IndexOnWall is stored when an element leaves, and just
// for that element, so the indexes of those still held are refreshed before InsertElement.
void TElementHolder::UndoRestoreDeleted(TUndoable* object)
{
    try {
        auto* e = dynamic_cast<TElement*>(object);
        if (!e)
            return;
        if (fStablo)
            fStablo->AddNode(nullptr, e, e->Naziv(), e->Visible());
        // Back to the place in its row it was deleted from, not to the row's end.
        for (TElement* other : Elementi)
            KeepWallPlace(*FListaZidova, *other);
        AddToList(e);
        FListaZidova->InsertElement(e);
        e->ParentHolder = this;
        ElementChg();
    } catch (const std::exception& ex) {
        LogError(std::string(RestoreDeletedFailed) + ": " + ex.what());
        ShowMessage(RestoreDeletedFailed);
    }
}

// With OnWhat 0 the step covers the selection alone; with any other value it covers the top
// elements when nothing is selected.
void TElementHolder::AddToUndoList(Toperation UnodType, int OnWhat)
{
    if (!UndoSystem || !Fselekcija)
        return;
    // A copy, because DeleteProc and PasteProc below work on the selection while the step still
    // needs the original set of objects.
    const std::vector<TKastroObject*> list = OnWhat ? SelEctedElementList() : Fselekcija->Items();
    // A deleted step owns its objects, so they leave the project first.
    if (UnodType == obrisan)
        Fselekcija->DeleteProc(this, fStablo, false);
    UndoSystem->AddList(std::vector<TUndoable*>(list.begin(), list.end()), UnodType);
    if (UnodType == dodan)
        Fselekcija->PasteProc(*this);
    TellCount();
}

// Gives null without a selection or when the clone is not a TElement; in that case ElementChg is
// not called.
TElement* TElementHolder::GetClone()
{
    if (!Fselekcija)
        return nullptr;
    auto* clone = dynamic_cast<TElement*>(Fselekcija->CloneProc(this, fStablo));
    if (clone)
        ElementChg();
    return clone;
}

namespace {
// A vector of derived pointers does not convert to a vector of base pointers, so a new one is
// built pointer by pointer.
std::vector<TKastroObject*> AsObjects(const std::vector<TElement*>& elements)
{
    return {elements.begin(), elements.end()};
}
} // namespace

void TElementHolder::SelectAll()
{
    if (Fselekcija)
        Fselekcija->SelectAll(AsObjects(Elementi), fStablo);
}

void TElementHolder::DeSelect()
{
    if (Fselekcija)
        Fselekcija->ClearList(fStablo);
}

void TElementHolder::SelectObrnuto()
{
    if (Fselekcija)
        Fselekcija->SelectObrnuto(AsObjects(Elementi), fStablo);
}

void TElementHolder::SelectTipElm(std::uint32_t typeMask)
{
    if (Fselekcija)
        Fselekcija->SelectTipElm(typeMask, AsObjects(Elementi), fStablo);
}

void TElementHolder::PostaviDimenzije()
{
    if (!Fselekcija)
        return;
    // Recorded before the dimensions change, so that the step is made from the old state.
    AddToUndoList(izmjena, 0);
    Fselekcija->PostaviDimenzije();
    ElementChg();
}

TKastroObject* TElementHolder::GetSelected(int value) const
{
    if (!Fselekcija || value < 0 || value >= Fselekcija->Count())
        return nullptr;
    return Fselekcija->Items()[std::size_t(value)];
}

int TElementHolder::SelectedCount() const
{
    return Fselekcija ? Fselekcija->Count() : 0;
}

std::vector<TKastroObject*> TElementHolder::SelEctedElementList() const
{
    if (Fselekcija && Fselekcija->Count() > 0)
        return Fselekcija->Items();
    return AsObjects(Elementi);
}

bool TElementHolder::CanPaste() const
{
    return Fselekcija && Fselekcija->CanPaste();
}

void TElementHolder::setMasterSelect()
{
    if (Fselekcija)
        CurrentSelection = Fselekcija.get();
}

void TElementHolder::MakeCurrent()
{
    CurrentHolder = this;
    SetCurrentProjectInfo(this);
    setMasterSelect();
}

// With lined-up elements and an active wall the selection moves the object itself and a full
// ElementChg follows. Otherwise the whole selection goes to the mover, and a successful move runs
// just the project rules, without lining up the walls. An empty selection counts as handled.
bool TElementHolder::Move(TKastroObject* e, Vec3f& Mouse, double x, double y, double z, TShiftState Shift)
{
    if (Slaganje == 0 && ActiveWall != kFreePlacementWall) {
        if (Fselekcija)
            Fselekcija->Move(e, x, y, z);
        ElementChg();
        return true;
    }
    if (SelectedCount() == 0)
        return true;
    if (!FMoveAndSnap)
        return false;
    const bool moved = FMoveAndSnap->Move(Fselekcija->Items(), Mouse, Shift, Vec3f{float(x), float(y), float(z)});
    if (moved)
        ExecuteElementChg();
    return moved;
}

void TElementHolder::StartMove()
{
    if (FMoveAndSnap)
        FMoveAndSnap->StartMove();
}

void TElementHolder::EndMove()
{
    if (FMoveAndSnap)
        FMoveAndSnap->EndMove();
}

void TElementHolder::AutosnapSetup(double distance)
{
    if (FMoveAndSnap)
        FMoveAndSnap->SetAutoSnapPos(distance);
}

// Waits for the queue first so that the test sees finished dimensions. The test runs in any case,
// but true is returned just when BlockCollision is on, so false does not prove that nothing
// collides.
bool TElementHolder::CheckIntersect(TElement* e)
{
    RecalcList.WaitFor();
    if (!FMoveAndSnap || !e)
        return false;
    FMoveAndSnap->RedoCollisionTest(e);
    return WConfig && WConfig->BlockCollision && FMoveAndSnap->InCollision();
}

void TElementHolder::RedoCollisionTest()
{
    if (FMoveAndSnap)
        FMoveAndSnap->RedoCollisionTest(nullptr);
}

namespace {
// Works down recursively: the element, its own boards, then each nested element with its boards.
void ColourTree(TElement& e, const Vec4f& colour)
{
    e.SetBoundingBoxColor(colour);
    for (int i = 0; i < e.ChildDaska().Count(); ++i)
        if (Tdaska* board = e.ChildDaska().GetDaska(i))
            board->SetBoundingBoxColor(colour);
    for (int i = 0; i < e.ElmList().Count(); ++i)
        if (TElement* child = e.ElmList().GetElement(i))
            ColourTree(*child, colour);
}
} // namespace

void TElementHolder::SetCollisionColor(const Vec4f& acolor)
{
    for (TElement* e : Elementi)
        ColourTree(*e, acolor);
}

// Tests the plan box the element would have at NewAng; the element's own angle is not changed
// here. In a room 4000 wide, a box reaching from 3500 to 4050 sticks out by 50.
bool TElementHolder::CheckIsOutside(TElement* e, float NewAng, bool PutInside)
{
    if (!e)
        return false;
    TPlanBox box;
    // Sizes and position are passed in Z, Y, X order: depth, height, width, then ZPos, YPos, XPos.
    GetPlacedBoxCorners(box, NewAng, float(e->Dubina()), float(e->Visina()), float(e->Sirina()), float(e->ZPos()),
                        float(e->YPos()), float(e->XPos()));
    TClipLimits limits;
    limits.RoomXMin = 0;
    limits.RoomXMax = float(FListaZidova->RoomWidth());
    limits.RoomZMin = 0;
    limits.RoomZMax = float(FListaZidova->RoomDepth());
    limits.BoxXMin = box.MinX;
    limits.BoxXMax = box.MaxX;
    limits.BoxZMin = box.MinZ;
    limits.BoxZMax = box.MaxZ;
    float x = float(e->XPos()), y = float(e->YPos()), z = float(e->ZPos());
    const bool moved = ClipBoxToLimits(x, y, z, limits);
    if (moved && PutInside) {
        e->SetXPos(x);
        e->SetZPos(z);
        e->SetYPos(y);
    }
    return moved;
}

// Builds a new element around copies of the selected ones, in the frame of the first one's wall,
// adds it, and then deletes the originals through the undo list. Fewer than two selected elements
// leave the project unchanged.
void TElementHolder::GroupSelected()
{
    if (!Fselekcija)
        return;
    std::vector<TElement*> selected;
    for (TKastroObject* p : Fselekcija->Items())
        if (auto* e = dynamic_cast<TElement*>(p))
            selected.push_back(e);
    if (selected.size() < 2)
        return;
    // The limits start inverted so that the first box replaces them.
    Vec3f mn{99999, 99999, 99999}, mx{-99999, -99999, -99999};
    for (TElement* e : selected) {
        TPlanBox box;
        rotateBox(*e, box);
        mn = {std::min(mn.x, box.MinX), std::min(mn.y, float(e->YPos())), std::min(mn.z, box.MinZ)};
        mx = {std::max(mx.x, box.MaxX), std::max(mx.y, float(e->YPos() + e->Visina())), std::max(mx.z, box.MaxZ)};
    }
    TElement* first = selected.front();
    const Vec3f P = first->getPositionVector();
    const double A = first->ParentObject() ? 0 : WallAngle(first->ZidIndex);
    // Turns a point about the first element's position into its wall's frame. Only Y gets its
    // offset back, so X and Z stay relative to P while Y is a project height; the code below adds
    // P.x and P.z where it needs them.
    const auto turn = [&](Vec3f v) {
        Vec3f out;
        RotateVectorAboutAxis(v - P, 1, out, -A);
        out.y += P.y;
        return out;
    };
    // Turning can swap which corner is the smaller, so the limits are sorted again. At a wall
    // angle of 90 degrees, width and depth change places.
    const Vec3f a = turn(mn), b = turn(mx);
    const float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const float minZ = std::min(a.z, b.z), maxZ = std::max(a.z, b.z);
    auto* group = new TElement();
    group->Initialize(minX + P.x, a.y, maxZ + P.z, std::fabs(b.y - a.y), maxX - minX, maxZ - minZ, 18);
    group->SetNaziv("Grupa");
    group->HibridniIzracun = true;
    group->ZidIndex = first->ZidIndex;
    for (TElement* e : selected) {
        TElement* child = e->CreateParented(group, e->Visina(), e->GetDebljina());
        child->Kopiraj(*e);
        // The element's whole angle, wall plus its own, less the group's wall angle. On a wall at
        // 90 degrees in a group at 90, an element with angle 0 keeps 0; one from a wall at 0 gets
        // -90.
        child->SetKut(1, WallAngle(e->ZidIndex) + e->Kut() - A);
        Vec3f local;
        RotateVectorAboutAxis(e->getPositionVector() - P, 1, local, -A);
        child->SetXPos(local.x - group->XPos() + P.x);
        // The group's origin lies at its largest Z, and minZ plus the depth is that edge. With
        // minZ -400 and maxZ 200 the depth is 600, so a local Z of 50 becomes -150.
        child->SetZPos(local.z - (minZ + group->Dubina()));
        child->SetYPos(e->YPos() - group->YPos());
    }
    group->TransformChanged();
    // The position is kept, since automatic placement would move the group away from the elements
    // it replaces.
    DodajElement(group, true);
    // The grouped elements leave the project as one restorable step.
    Fselekcija->ClearList(fStablo);
    for (TElement* e : selected)
        Fselekcija->AddToList(e, nullptr);
    AddToUndoList(obrisan, 0);
}

// Works on a single selected element that has nested elements and no boards of its own, since such
// boards would have no element to go to.
void TElementHolder::UnGroupSelected()
{
    if (!Fselekcija || Fselekcija->Count() != 1)
        return;
    auto* group = dynamic_cast<TElement*>(Fselekcija->Items().front());
    if (!group || group->ChildDaska().Count() > 0 || group->ElmList().Count() == 0)
        return;
    const double groupWall = WallAngle(group->ZidIndex);
    for (int i = 0; i < group->ElmList().Count(); ++i) {
        TElement* child = group->ElmList().GetElement(i);
        if (!child)
            continue;
        // The children are duplicated, not moved out, so the group goes into the undo step whole.
        // DodajElement takes over the released copy.
        TElement* copy = child->DuplicateElement().release();
        copy->ZidIndex = group->ZidIndex;
        copy->SetKut(1, child->Kut() - WallAngle(child->ZidIndex) + groupWall);
        copy->Move(child->getPositionVector() + group->getPositionVector());
        DodajElement(copy, true);
    }
    Fselekcija->ClearList(fStablo);
    Fselekcija->AddToList(group, nullptr);
    AddToUndoList(obrisan, 0);
}

void TElementHolder::RefreshTree()
{
    if (!fStablo)
        return;
    fStablo->Clear();
    fStablo->AddRoot("Projekt");
    for (TElement* e : Elementi)
        fStablo->AddNode(nullptr, e, e->Naziv(), e->Visible());
}

// Only pointers within Elementi are rearranged; the walls and the renderer are not told.
void TElementHolder::MoveInOrder(const std::vector<TKastroObject*>& which, TOrderMove move)
{
    const auto moved = [&which](TElement* e) {
        return std::find(which.begin(), which.end(), static_cast<TKastroObject*>(e)) != which.end();
    };
    // Kept for comparison, so a move that changes nothing neither marks the project unsaved nor
    // rebuilds the tree.
    const std::vector<TElement*> before = Elementi;
    switch (move) {
    case TOrderMove::ToTop:
        std::stable_partition(Elementi.begin(), Elementi.end(), moved);
        break;
    case TOrderMove::ToBottom:
        std::stable_partition(Elementi.begin(), Elementi.end(), [&moved](TElement* e) { return !moved(e); });
        break;
    // Walking from the front lets neighbours move together: with B and C chosen, A B C D becomes B
    // A C D and then B C A D.
    case TOrderMove::Up:
        // One that already stands at the top, or behind one that could not move, stays.
        for (std::size_t i = 1; i < Elementi.size(); ++i)
            if (moved(Elementi[i]) && !moved(Elementi[i - 1]))
                std::swap(Elementi[i], Elementi[i - 1]);
        break;
    // Walks from the end for the same reason: B and C in A B C D give A B D C, then A D B C. From
    // the front, one chosen element would be carried all the way to the end. The loop body does
    // not run for lists of fewer than two.
    case TOrderMove::Down:
        for (std::size_t i = Elementi.size(); i-- > 1;)
            if (moved(Elementi[i - 1]) && !moved(Elementi[i]))
                std::swap(Elementi[i], Elementi[i - 1]);
        break;
    }
    if (Elementi == before)
        return;
    Saved = false;
    RefreshTree();
}

void TElementHolder::NeadRefresh(TKastroObject* Aobject)
{
    if (OnNeadRefresh)
        OnNeadRefresh(Aobject);
}

// BeginUpdate sets a flag and does not count, so the first EndUpdate ends the batch even when
// calls are nested.
void TElementHolder::EndUpdate()
{
    fUpdating = false;
    ElementChg();
}

// The flags, the walls and the count are brought up to date even within a batch. The rest waits
// for EndUpdate: the queue must finish before the rules read the elements, and the collision test
// comes after the rules.
void TElementHolder::ElementChg()
{
    TrebaSjena = true;
    Izmjena = true;
    Saved = false;
    FListaZidova->LineUpElements();
    TellCount();
    if (fUpdating)
        return;
    RecalcList.WaitFor();
    ExecuteElementChg();
    RedoCollisionTest();
}

// The project rules alone, without change flags, lining up or waiting for the queue. Move and
// Setvisina_Nogica call it directly.
void TElementHolder::ExecuteElementChg()
{
    TscanElmList::NapraviRupuZaSudoper(*this);
    TSetVisinaZidneLetve::UpdateLajsne(*this);
}

// A null aList means all top elements. The value also becomes the project's own leg height when a
// list is given, and later elements receive it if VisinaNogicaPick is on. Negative values are
// ignored, zero is accepted.
void TElementHolder::Setvisina_Nogica(const std::vector<TElement*>* aList, float value)
{
    if (value < 0)
        return;
    Fvisina_Nogica = value;
    for (TElement* e : aList ? *aList : Elementi)
        e->InternaVisinaNogica = value;
    ExecuteElementChg();
}

TElement* TElementHolder::RayHit(const Vec4f& origin, const Vec4f& dir, Vec4f& coord)
{
    TElement* hit = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (TElement* e : Elementi) {
        Vec4f point{};
        if (!e->RayHit(origin, dir, point, nullptr))
            continue;
        const float d = Length(Vec3f{point.x - origin.x, point.y - origin.y, point.z - origin.z});
        // Strictly nearer, so of two hits at the same distance the earlier one in the list wins.
        if (d < nearest) {
            nearest = d;
            hit = e;
            coord = point;
        }
    }
    return hit;
}

std::vector<std::string> TElementHolder::ListaModela() const
{
    const auto& names = ProjectServices().ModelNames;
    if (!names)
        return {};
    std::vector<std::string> ids;
    for (TElement* e : Elementi)
        ids.push_back(e->Model);
    return names(ids);
}

void TElementHolder::SetModel(const std::string& NewModelName, int FTip)
{
    if (const auto& set = ProjectServices().SetModel)
        set(NewModelName, FTip);
}

// Copies the project's settings and sales data, not its elements or walls. Parts that a light
// holder lacks are copied just when both projects have them.
void TElementHolder::kopiraj(const TElementHolder& source)
{
    if (FProjectOpisData && source.FProjectOpisData)
        FProjectOpisData->CopyFrom(*source.FProjectOpisData);
    Setup_id = source.Setup_id;
    if (FCreator && source.FCreator)
        FCreator->kopiraj(*source.FCreator);
    Slaganje = source.Slaganje;
    if (Fpotmat && source.Fpotmat)
        Fpotmat->Assign(*source.Fpotmat);
    FdodatnaProdaja->Ocisti();
    FdodatnaProdaja->kopiraj(*source.FdodatnaProdaja);
    Fvisina_Nogica = source.Fvisina_Nogica;
    ProjectName = source.ProjectName;
}

void TElementHolder::AddKVarsToAll(const TVarToKalk& Kvars)
{
    for (TElement* e : Elementi)
        e->FormuleToKalk().Kopiraj(Kvars);
}

void TElementHolder::SetBaseRender(TbaseRender* value)
{
    // The held elements leave the old renderer's object list before the pointer changes;
    // afterwards they could no longer be reached there.
    if (fbaseRender)
        for (TElement* e : Elementi)
            fbaseRender->Objects().Remove(e);
    fbaseRender = value;
}

double TElementHolder::WallAngle(int wall) const
{
    return FListaZidova->getangle(wall);
}

std::string TElementHolder::WallPrefix(int wall) const
{
    return FListaZidova->getprefix(wall);
}

std::string TElementHolder::WorkOrderNumber() const
{
    return FProjectOpisData ? FProjectOpisData->GetBrojRadnogNaloga() : std::string();
}

} // namespace kastro
