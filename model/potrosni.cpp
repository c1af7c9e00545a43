/*
 * Keeps the hardware pieces and edge bands that belong to a board or element, each item pointing
 * to its catalogue entry. Tpotrosni owns the items in PotMatList, while FTraka and FDuzni only
 * borrow bands from it; FDefault owns separate band copies, one per edge. Adding, replacing and
 * removing pieces also runs the entry's scripts on the element concerned. Changes to an item's
 * entry or edge flags travel up through UpdateParent to the owning object. A piece may also own a
 * 3D model, which hangs in the owner's scene tree once the piece is in a list.
 */
#include "model/potrosni.h"

#include "catalogues/mattexlist.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/textcase.h"
#include "catalogues/potrosnidata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/projectservices.h"
#include "render/originmarkers.h"

#include <algorithm>
#include <utility>

namespace kastro {

// Two entries count as the same when the pointers match, two nulls included, or when both GUID and
// index agree. Quantity, material and edge flags play no part here.
bool TPotrosniOsnovni::Equals(const TPotrosniOsnovni& other) const
{
    const bool sameEntry = Data() == other.Data() || (Data() && other.Data() && Data()->GUID() == other.Data()->GUID() &&
                                                      Data()->Index() == other.Data()->Index());
    return Ftip == other.Ftip && sameEntry && Active == other.Active;
}

void TPotrosniOsnovni::SetData(TPotDataRef data)
{
    // Compared before the move empties data; the parent is told only after the new entry is
    // stored, so its update finds that one.
    const bool changed = data != fDataObj;
    fDataObj = std::move(data);
    if (changed && Fparent)
        Fparent->UpdateParent();
}

// Copies the fields directly instead of going through SetData, so copying by itself sends no
// update to the parent.
void TPotrosniOsnovni::Assign(const TPotrosniOsnovni& source)
{
    fDataObj = source.fDataObj;
    Active = source.Active;
}

void TDuzni::SetStranica(int edge, bool value)
{
    // An unchanged flag returns early, which spares the owning object a needless update.
    if (edge < 0 || edge > 3 || Fstranice[std::size_t(edge)] == value)
        return;
    Fstranice[std::size_t(edge)] = value;
    if (Parent())
        Parent()->UpdateParent();
}

void TDuzni::SetData(TPotDataRef data)
{
    TPotrosniOsnovni::SetData(std::move(data));
}

std::unique_ptr<TPotrosniOsnovni> TDuzni::Novi() const
{
    return std::make_unique<TDuzni>(DataRef());
}

void TDuzni::Assign(const TPotrosniOsnovni& source)
{
    TPotrosniOsnovni::Assign(source);
    // A source that is not a band gives only the base fields; this band then keeps its own edge
    // flags and material.
    if (const auto* band = dynamic_cast<const TDuzni*>(&source)) {
        Fstranice = band->Fstranice;
        fMatindex = band->fMatindex;
        FMatName = band->FMatName;
        shortname = band->shortname;
    }
}

// The index and both names are kept in step, so the material should be changed through the setters
// and not by writing fMatindex alone.
void TDuzni::SetMatindex(int value)
{
    fMatindex = value;
    FMatName = Materijali().GetNameFromId(value);
    shortname = Materijali().GetShortNameFromId(value);
}

void TDuzni::SetMatName(std::string_view value)
{
    FMatName = value;
    // A name that yields a negative id falls back to index 0, while FMatName keeps the text as it
    // was given.
    fMatindex = std::max(0, Materijali().GetIdFromName(value, true));
    shortname = Materijali().GetShortNameFromId(fMatindex);
}

std::string TDuzni::MaterialUID() const
{
    const TMatTex* material = Materijali().GetMatTex(fMatindex);
    return material ? material->GetUID() : std::string();
}

void TDuzni::SetMaterialUID(std::string_view guid)
{
    // An empty or unknown guid leaves the present material untouched.
    if (const int index = guid.empty() ? -1 : Materijali().GetIdFromUID(guid, false); index >= 0)
        SetMatindex(index);
}

const TCjPotobj* TDuzni::GetCjPot(double sirina) const
{
    return Data() ? Data()->data->GetCjPot(fMatindex, float(sirina)) : nullptr;
}

std::string TDuzni::Getsifra(double sirina) const
{
    return Data() ? Data()->Getsifra(fMatindex, float(sirina)) : "????";
}

double TKomadni::PotParam(const std::string& name) const
{
    return Data() ? Data()->data->PotParam(name) : 0;
}

// The stored quantity counts only when the entry has neither a formula nor a chosen side, or when
// there is no entry or owning object. Otherwise the quantity is worked out from the owner's
// present size at each call, so it follows a resize without being stored again.
float TKomadni::Kolicina() const
{
    TKastroObject* object = Parent() ? Parent()->Parent() : nullptr;
    const TPotDataObj* entry = Data();
    if (!entry || !object || (entry->data->FFormula.empty() && entry->data->FCalcSide == pcsNone))
        return FKolicina;
    double base = FKolicina;
    switch (entry->data->FCalcSide) {
    case pcsSir: base = object->Sirina(); break;
    case pcsVis: base = object->Visina(); break;
    // A board has its thickness taken here; other objects give their depth.
    case pcsDub: base = dynamic_cast<Tdaska*>(object) ? object->GetDebljina() : object->Dubina(); break;
    case pcsNone: break;
    }
    std::string formula = TrimBlanks(entry->data->FFormula);
    if (formula.empty())
        return float(base);
    // A formula without a leading operator is added to the base. With a width of 600, "/2" is
    // calculated as "600/2" and gives 300, while "10" becomes "600+10" and gives 610.
    if (std::string_view("+-*/").find(formula.front()) == std::string_view::npos)
        formula.insert(formula.begin(), '+');
    return float(object->DoCalcSingleFormula(FloatToText(base) + formula));
}

// The model hangs in a scene tree and may be destroyed from there. This watcher then clears
// fModel, so that DropModel does not delete the same model a second time.
class TKomadni::ModelWatch final : public TCFreeNotification {
public:
    explicit ModelWatch(TKomadni& piece) : piece_(piece) {}
    void FreeNotify(TCFreeNotification* object) override
    {
        TCFreeNotification::FreeNotify(object);
        if (object == piece_.fModel)
            piece_.fModel = nullptr;
    }

private:
    TKomadni& piece_;
};

TKomadni::TKomadni(TPotDataRef data) : TPotrosniOsnovni(Komadni, std::move(data))
{
    LoadModel();
}

TKomadni::~TKomadni()
{
    // Must run while fModelWatch still exists, since DropModel takes that watcher off the model.
    DropModel();
}

void TKomadni::DropModel()
{
    // fModel is emptied first, so nothing reached during the deletion finds the dying model
    // through this piece. The watcher and the holder are then detached before the delete, leaving
    // neither with a pointer to freed memory.
    TSideRenderingObject* model = std::exchange(fModel, nullptr);
    if (!model)
        return;
    model->RemoveNotification(fModelWatch.get());
    if (TPositonObject* holder = model->Parent())
        holder->RemoveChild(model);
    delete model;
}

void TKomadni::LoadModel()
{
    // The old model goes even when the new entry has none or no loader is installed, so a piece
    // does not show the model of an earlier entry.
    DropModel();
    const auto& load = ModelServices().LoadFittingModel;
    if (!HasModel() || !load)
        return;
    // From release on, the piece owns the raw pointer, and DropModel is the place that frees it.
    fModel = load(Data()->DPKSExtra().ModelFile, Naziv()).release();
    if (!fModel)
        return;
    if (!fModelWatch)
        fModelWatch = std::make_unique<ModelWatch>(*this);
    fModel->AddNotification(fModelWatch.get());
    // A piece outside a list has nowhere to hang its model yet; Tpotrosni::Add does it later.
    if (Parent())
        Parent()->InsertModel(*fModel);
}

void TKomadni::SetData(TPotDataRef data)
{
    // The comparison has to precede the call below, which moves data away and changes the stored
    // entry.
    const bool changed = data != DataRef();
    TPotrosniOsnovni::SetData(std::move(data));
    if (changed)
        LoadModel();
}

std::unique_ptr<TPotrosniOsnovni> TKomadni::Novi() const
{
    // The constructor already loads the model for this entry, so Assign sees no entry change and
    // only copies the remaining state onto it.
    auto piece = std::make_unique<TKomadni>(DataRef());
    piece->Assign(*this);
    return piece;
}

void TKomadni::Assign(const TPotrosniOsnovni& source)
{
    // Taken before the base Assign overwrites the entry; afterwards the two would always look
    // equal and the model would not be reloaded.
    const bool newEntry = source.DataRef() != DataRef();
    TPotrosniOsnovni::Assign(source);
    if (newEntry)
        LoadModel();
    if (const auto* piece = dynamic_cast<const TKomadni*>(&source)) {
        FKolicina = piece->FKolicina;
        Creator = piece->Creator;
        // Model state is copied only when both sides have a model, as either load may have
        // produced none.
        if (fModel && piece->fModel)
            fModel->Kopiraj(*piece->fModel);
        ModelText = piece->ModelText;
    }
}

Tpotrosni::~Tpotrosni() = default;

TPotrosniOsnovni* Tpotrosni::GetItem(int index) const
{
    return index >= 0 && index < Count() ? PotMatList[size_t(index)].get() : nullptr;
}

int Tpotrosni::GetIndex(const TPotrosniOsnovni* value) const
{
    for (int i = 0; i < Count(); ++i)
        if (PotMatList[size_t(i)].get() == value)
            return i;
    return 0;
}

int Tpotrosni::Add(std::unique_ptr<TPotrosniOsnovni> item)
{
    // The parent is set first, then a model loaded while the piece stood alone is hung on the
    // owning object. The list takes ownership, and the returned index is that of the last place.
    item->Fparent = this;
    if (auto* piece = dynamic_cast<TKomadni*>(item.get()); piece && piece->fModel)
        InsertModel(*piece->fModel);
    PotMatList.push_back(std::move(item));
    return Count() - 1;
}

void Tpotrosni::InsertModel(TSideRenderingObject& aModel)
{
    // A model that already has a holder is left where it is, so calling this twice does not add
    // the child twice.
    if (!Fparent || aModel.Parent())
        return;
    TKastroObject* object = Fparent;
    // The callback has to be in place before UpdateOrigin at the end. It captures the owning
    // object by plain pointer, so that object must outlive the model's use of it.
    aModel.OnOriginChange = [object](int index) { return object->GetPointPosition(index); };
    if (auto* board = dynamic_cast<Tdaska*>(object))
        aModel.SetOrientation(int(board->Smjer()));
    object->AddChild(&aModel);
    aModel.UpdateOrigin();
}

bool Tpotrosni::Equals(const Tpotrosni& other) const
{
    if (Count() != other.Count())
        return false;
    // Items are compared place by place, so the same items in another order make the lists
    // unequal.
    for (int i = 0; i < Count(); ++i)
        if (!GetItem(i)->Equals(*other.GetItem(i)))
            return false;
    return true;
}

void Tpotrosni::ClearAll()
{
    // The borrowed band pointers are dropped before the list destroys the bands they point to. No
    // delete scripts run on this path.
    FTraka = {};
    FDuzni = nullptr;
    PotMatList.clear();
    for (auto& band : FDefault)
        band.reset();
}

// Adds deep copies behind whatever is already here and clears nothing itself. The source must be
// another list, since Add would grow the vector being walked.
void Tpotrosni::CopyItemsFrom(const Tpotrosni& source)
{
    for (const auto& item : source.PotMatList) {
        auto copy = item->Novi();
        copy->Assign(*item);
        // The plain pointer is taken before ownership moves into Add; it stays valid because the
        // list holds pointers to the items, not the items themselves.
        auto* band = dynamic_cast<TDuzni*>(copy.get());
        Add(std::move(copy));
        if (!band)
            continue;
        FDuzni = band;
        // The source's edge pointers refer to its own items, so each edge that used the original
        // is pointed at the copy. One band may serve several edges.
        for (int edge = 0; edge < 4; ++edge)
            if (source.FTraka[size_t(edge)] == item.get())
                FTraka[size_t(edge)] = band;
    }
    for (int edge = 0; edge < 4; ++edge) {
        const TDuzni* def = source.FDefault[size_t(edge)].get();
        if (!def)
            continue;
        auto copy = std::make_unique<TDuzni>(def->DataRef());
        copy->Assign(*def);
        FDefault[size_t(edge)] = std::move(copy);
    }
}

void Tpotrosni::Assign(const Tpotrosni& source)
{
    // Without this check ClearAll would destroy the very items about to be copied.
    if (&source == this)
        return;
    ClearAll();
    CopyItemsFrom(source);
}

// Appends to the present items instead of replacing them, and copies bands as well as pieces. A
// source without items changes nothing, even if it has default bands.
void Tpotrosni::AssignKomadni(const Tpotrosni& source)
{
    if (&source != this && source.Count() > 0)
        CopyItemsFrom(source);
}

void Tpotrosni::RunItemScript(const std::string& script) const
{
    const auto& run = ProjectServices().RunScript;
    if (script.empty() || !run || !Fparent)
        return;
    // Scripts run on an element: the owner itself, or the parent element when the owner is a
    // board. A board without one runs no script.
    TElement* element = dynamic_cast<TElement*>(Fparent);
    if (!element)
        if (auto* board = dynamic_cast<Tdaska*>(Fparent))
            element = board->ParentElement();
    if (element)
        run(*element, script);
}

// Hands the item out of the list and clears the edge and current-band pointers to it, which would
// otherwise dangle. Null means the item was not here. A caller that ignores the result destroys
// the item; the default bands stay.
std::unique_ptr<TPotrosniOsnovni> Tpotrosni::Take(TPotrosniOsnovni* item)
{
    const auto it = std::find_if(PotMatList.begin(), PotMatList.end(), [item](const auto& p) { return p.get() == item; });
    if (it == PotMatList.end())
        return nullptr;
    std::unique_ptr<TPotrosniOsnovni> owned = std::move(*it);
    PotMatList.erase(it);
    for (auto& edge : FTraka)
        if (edge == item)
            edge = nullptr;
    if (FDuzni == item)
        FDuzni = nullptr;
    owned->Fparent = nullptr;
    return owned;
}

// Makes a new row without looking for an equal piece, and needs a non-null data. The piece is in
// the list with its quantity and fitted accessories before the add script runs, so the script can
// find it.
TKomadni* Tpotrosni::AppendPiece(const TPotDataRef& data, float komada, int creator)
{
    auto piece = std::make_unique<TKomadni>(data);
    piece->SetKolicina(komada);
    piece->Creator = creator;
    TKomadni* result = piece.get();
    Add(std::move(piece));
    SetAcceptableAccessories(result);
    RunItemScript(data->data->FOnAddScript);
    return result;
}

// Returns null when the piece has been removed, so callers must go on with the result and not with
// the pointer they passed. A plain quantity of 2 with -2 added gives 0 and removes the piece.
TKomadni* Tpotrosni::AddQuantity(TKomadni* piece, float komada)
{
    piece->SetKolicina(piece->Kolicina() + komada);
    if (piece->Kolicina() > 0)
        return piece;
    // Copied out before Take, because dropping its result destroys the piece.
    const std::string script = piece->Data() ? piece->Data()->data->FOnDeleteScript : std::string();
    Take(piece);
    RunItemScript(script);
    return nullptr;
}

// Gives the index of the piece, or -1 for an unknown entry, for a set, which has no single row,
// and for a piece whose quantity fell to 0 or below.
int Tpotrosni::AddKomadni(int PotIndex, float komada)
{
    const TPotDataRef entry = RefOf(PotrosniData().GetData(Komadni, PotIndex));
    if (!entry)
        return -1;
    if (entry->data->IsSetP) {
        AddSet(*entry, komada, 0);
        return -1;
    }
    TKomadni* piece = nullptr;
    for (const auto& item : PotMatList)
        if (auto* p = dynamic_cast<TKomadni*>(item.get()); p && p->Index() == PotIndex) {
            piece = p;
            break;
        }
    // A piece with a model is not counted up; a further one gets its own row and with it its own
    // model.
    if (!piece || piece->HasModel())
        piece = AppendPiece(entry, 0, 0);
    piece = AddQuantity(piece, komada);
    return piece ? GetIndex(piece) : -1;
}

TKomadni* Tpotrosni::AddKomadniBySifra(int Acreator, const std::string& Asifra, float komada)
{
    TKomadni* piece = nullptr;
    for (const auto& item : PotMatList)
        if (auto* p = dynamic_cast<TKomadni*>(item.get()); p && p->Sifra() == Asifra && p->Creator == 1) {
            piece = p->HasModel() ? nullptr : p;
            break;
        }
    if (!piece) {
        const TPotDataRef entry = RefOf(PotrosniData().GetDataBySifra(Asifra, Komadni));
        if (!entry)
            return nullptr;
        if (entry->data->IsSetP) {
            AddSet(*entry, komada, Acreator);
            return nullptr;
        }
        piece = AppendPiece(entry, 0, Acreator);
    }
    return AddQuantity(piece, komada);
}

// Only a piece of the same creator is counted up, so ClearAddedFromCreator can later remove one
// creator's pieces without touching those of another.
TKomadni* Tpotrosni::AddKomadniByOznaka(const TPotDataRef& AData, float komada, int Acreator)
{
    if (!AData)
        return nullptr;
    if (AData->data->IsSetP) {
        AddSet(*AData, komada, Acreator);
        return nullptr;
    }
    for (const auto& item : PotMatList)
        if (auto* p = dynamic_cast<TKomadni*>(item.get());
            p && p->Creator == Acreator && p->Data() == AData.get() && !p->HasModel())
            return AddQuantity(p, komada);
    return AppendPiece(AData, komada, Acreator);
}

// The expanding list starts empty for each call and holds the sets opened on the way down to the
// current one.
void Tpotrosni::AddSet(const TPotDataObj& AData, float komada, int Acreator)
{
    std::vector<const TPotDataObj*> expanding;
    AddSetMembers(AData, komada, Acreator, expanding);
}

void Tpotrosni::AddSetMembers(const TPotDataObj& AData, float komada, int Acreator,
                              std::vector<const TPotDataObj*>& expanding)
{
    // A set among its own members, directly or through other sets, would be expanded
    // without end: it gives its members once.
    if (std::find(expanding.begin(), expanding.end(), &AData) != expanding.end()) {
        LogWarning("Hardware set \"" + AData.GetNaziv() + "\" holds itself; its members are added once");
        return;
    }
    expanding.push_back(&AData);
    for (int m = 0; m < AData.FSetList.Count(); ++m) {
        const TpColItem& member = *AData.FSetList.GetPot(m);
        if (!member.FPot)
            continue;
        if (member.FPot->data->IsSetP) {
            AddSetMembers(*member.FPot, komada, Acreator, expanding);
            continue;
        }
        // Two sets whose member has FKol 4 give 8 of that member.
        const float quantity = komada * member.FKol;
        TKomadni* piece = nullptr;
        for (const auto& item : PotMatList)
            if (auto* p = dynamic_cast<TKomadni*>(item.get()); p && p->Data() == member.FPot) {
                piece = p;
                break;
            }
        // Counted onto the first row with this entry, whoever created it, unless that row has a
        // model; then a new row is made.
        if (piece && !piece->HasModel())
            piece->SetKolicina(piece->Kolicina() + quantity);
        else
            AppendPiece(RefOf(member.FPot), quantity, Acreator);
    }
    // Leaving the set takes it off the path, so the same set may still be reached through another
    // branch and is expanded there too.
    expanding.pop_back();
}

// Ignores an OldK that is not in this list. If another row already has the new entry, OldK is
// merged into it and destroyed, so the caller must not use OldK afterwards.
void Tpotrosni::ReplaceKomadni(const TPotDataRef& NewK, float komada, TKomadni* OldK)
{
    if (!NewK || !OldK || OldK->Parent() != this)
        return;
    // Copied now, because after SetData the piece no longer leads to the old entry.
    const std::string oldScript = OldK->Data() ? OldK->Data()->data->FOnDeleteScript : std::string();
    for (const auto& item : PotMatList)
        if (auto* p = dynamic_cast<TKomadni*>(item.get()); p && p != OldK && p->Data() == NewK.get()) {
            p->SetKolicina(p->Kolicina() + OldK->Kolicina());
            RunItemScript(oldScript);
            Take(OldK);
            return;
        }
    // The old entry's delete script runs while the piece still holds that entry, and the new
    // entry's add script runs once SetData has swapped the entry and model.
    RunItemScript(oldScript);
    OldK->SetData(NewK);
    RunItemScript(NewK->data->FOnAddScript);
    OldK->SetKolicina(komada);
}

void Tpotrosni::ReplaceKomadniByOznaka(const std::string& Oznaka, TKomadni* OldK)
{
    if (OldK)
        if (const TPotDataRef entry = RefOf(PotrosniData().GetDataByGUID(Oznaka, Komadni)))
            ReplaceKomadni(entry, OldK->Kolicina(), OldK);
}

void Tpotrosni::ClearAddedFromCreator(int acreator)
{
    // Walks backwards because Take erases from the list, which moves later items down. Should a
    // script shorten the list, GetItem gives null for an index past the end and the loop goes on.
    for (int i = Count() - 1; i >= 0; --i)
        if (auto* p = dynamic_cast<TKomadni*>(GetItem(i)); p && p->Creator == acreator) {
            const std::string script = p->Data() ? p->Data()->data->FOnDeleteScript : std::string();
            // Held until the end of this turn, so the piece is out of the list but not yet
            // destroyed while its script runs.
            auto owned = Take(p);
            RunItemScript(script);
        }
}

void Tpotrosni::RemoveItem(int index)
{
    RemoveAItem(GetItem(index));
}

void Tpotrosni::RemoveAItem(TPotrosniOsnovni* value)
{
    // Null, which GetItem gives for a bad index, and items of another list are ignored.
    if (!value || value->Parent() != this)
        return;
    if (auto* piece = dynamic_cast<TKomadni*>(value); piece && piece->Data())
        RunItemScript(piece->Data()->data->FOnDeleteScript);
    Take(value);
}

TDuzni* Tpotrosni::GetTraka(int index) const
{
    return index >= 0 && index < 4 ? FTraka[size_t(index)] : nullptr;
}

TDuzni* Tpotrosni::GetDefault(int index) const
{
    return index >= 0 && index < 4 ? FDefault[size_t(index)].get() : nullptr;
}

void Tpotrosni::SetDefault(int index, std::unique_ptr<TDuzni> band)
{
    if (index < 0 || index >= 4)
        return;
    // A default band is not in PotMatList, so its parent is set here by hand to let its changes
    // reach the owning object.
    if (band)
        band->Fparent = this;
    FDefault[size_t(index)] = std::move(band);
}

void Tpotrosni::PutTraka(int index, TDuzni* band)
{
    if (index < 0 || index >= 4)
        return;
    // The edge only borrows this pointer, so the band has to be kept alive elsewhere, normally as
    // an item of this list.
    FTraka[size_t(index)] = band;
    // The default band is a copy the edge owns, so the item is never freed twice.
    if (band) {
        auto copy = std::make_unique<TDuzni>(band->DataRef());
        copy->Assign(*band);
        FDefault[size_t(index)] = std::move(copy);
    } else {
        FDefault[size_t(index)].reset();
    }
}

TDuzni* Tpotrosni::InsertBand(const TPotDataRef& data)
{
    auto band = std::make_unique<TDuzni>(data);
    band->Fparent = this;
    TDuzni* result = band.get();
    // At the front, after the bands already there: the bands keep the order they were
    // made in, so a list read back in its written order is the list that was written.
    const auto firstOther = std::find_if(PotMatList.begin(), PotMatList.end(),
                                         [](const auto& item) { return !dynamic_cast<const TDuzni*>(item.get()); });
    // Bands [a, b] before a piece become [a, b, new] before it, which shifts the index of every
    // later item by one.
    PotMatList.insert(firstOther, std::move(band));
    return result;
}

namespace {
// The edges a band call works on, first and past the last: one edge, or all four for -1.
std::pair<int, int> EdgesOf(int stranica)
{
    if (stranica == -1)
        return {0, 4};
    if (stranica >= 0 && stranica < 4)
        return {stranica, stranica + 1};
    // Any other number gives an empty range, so the loops over it do nothing.
    return {0, 0};
}
} // namespace

int Tpotrosni::SetOldTraka(int stranica, int materijal)
{
    const auto [first, last] = EdgesOf(stranica);
    for (int edge = first; edge < last; ++edge) {
        TDuzni*& band = FTraka[size_t(edge)];
        // An edge that already has a band keeps it unchanged; only a bare edge gets a new one from
        // the entry.
        if (!band) {
            const TPotDataRef entry = RefOf(PotrosniData().GetData(Duzni, materijal));
            if (!entry)
                continue;
            band = InsertBand(entry);
        }
        FDuzni = band;
    }
    // FDuzni is the band last touched, so after a call for all four edges this is the index of the
    // last one handled.
    return FDuzni ? GetIndex(FDuzni) : -1;
}

int Tpotrosni::SetTraka(int stranica, const TPotDataRef& Adata)
{
    if (!Adata)
        return -1;
    const auto* board = dynamic_cast<const Tdaska*>(Fparent);
    const auto [first, last] = EdgesOf(stranica);
    for (int edge = first; edge < last; ++edge) {
        TDuzni*& band = FTraka[size_t(edge)];
        std::unique_ptr<TDuzni>& def = FDefault[size_t(edge)];
        if (band) {
            // An existing band changes its entry but keeps its material; only a new band, below,
            // takes the material of the board.
            band->SetData(Adata);
            if (!def)
                def = std::make_unique<TDuzni>();
            def->SetData(Adata);
        } else {
            band = InsertBand(Adata);
            def = NewDefaultBand(Adata);
            if (board)
                band->SetMatindex(board->TexIndex());
        }
        FDuzni = band;
    }
    return FDuzni ? GetIndex(FDuzni) : -1;
}

void Tpotrosni::LeaveDefault(int index, const TPotDataRef& data)
{
    if (data)
        LeaveDefault(index, NewDefaultBand(data));
}

void Tpotrosni::LeaveDefault(int index, std::unique_ptr<TDuzni> band)
{
    // A default is left only on an edge without a real band, and only if it has an entry.
    if (index < 0 || index >= 4 || FTraka[size_t(index)] || !band || !band->DataRef())
        return;
    FDefault[size_t(index)] = std::move(band);
    FDuzni = nullptr;
}

std::unique_ptr<TDuzni> Tpotrosni::NewDefaultBand(const TPotDataRef& data) const
{
    auto def = std::make_unique<TDuzni>(data);
    // The copy takes the board's material here; under any other owner it keeps the one it was
    // built with.
    if (const auto* board = KindCast<Tdaska>(Fparent))
        def->SetMatindex(board->TexIndex());
    return def;
}

void Tpotrosni::KantirajRub(const std::vector<int>& Rub, const std::string& Atraka)
{
    const auto* board = dynamic_cast<const Tdaska*>(Fparent);
    if (!board)
        return;
    // Atraka is tried as a name first and as a GUID second; if neither is found, no edge changes.
    TPotDataRef entry = RefOf(PotrosniData().GetDataByNaziv(Atraka, Duzni));
    if (!entry)
        entry = RefOf(PotrosniData().GetDataByGUID(Atraka, Duzni));
    if (!entry)
        return;
    for (int edge : Rub) {
        if (edge < 0 || edge > 3)
            continue;
        SetTraka(edge, entry);
        TDuzni* band = FTraka[size_t(edge)];
        // Set again because SetTraka leaves the material of a band that was already there. The
        // band cannot be null here: the entry exists and the edge is in range.
        band->SetMatindex(board->TexIndex());
        band->SetStranica(edge, true);
    }
}

// Changes the bands on the edges only; the default bands keep their material.
void Tpotrosni::SetDekorTrake(int dekor)
{
    for (TDuzni* band : FTraka)
        if (band)
            band->SetMatindex(dekor);
}

// Writes front and back, a blank, then left and right. A front band of type 1 and a left band of
// type 0, both switched on, give "A0 M0"; with nothing to show the text is empty rather than "00
// 00".
std::string Tpotrosni::GetKantiranjeOznaka() const
{
    const auto letter = [this](int edge) {
        const TDuzni* band = FTraka[size_t(edge)];
        if (!band || !band->Fstranice[size_t(edge)] || !band->Data())
            return '0';
        switch (band->Data()->data->TipDuznog) {
        case 0: return 'M';
        case 1: return 'A';
        case 2: return 'K';
        default: return '0';
        }
    };
    const std::string frontBack{letter(rtPrednja), letter(rtZadnja)};
    const std::string leftRight{letter(rtLijeva), letter(rtDesna)};
    if (frontBack == "00" && leftRight == "00")
        return {};
    return frontBack + " " + leftRight;
}

// Gives the first non-zero value among the matching pieces; a negative subCategory matches every
// piece. found tells a matching piece whose value is 0 from no matching piece at all.
double Tpotrosni::GetPieceParam(int subCategory, const std::string& name, bool& found) const
{
    found = false;
    for (const auto& item : PotMatList) {
        const auto* piece = dynamic_cast<const TKomadni*>(item.get());
        if (!piece || !piece->Data())
            continue;
        if (subCategory >= 0 && piece->Data()->data->FpodKategorija != subCategory)
            continue;
        found = true;
        if (const double value = piece->PotParam(name); value != 0)
            return value;
    }
    return 0;
}

void Tpotrosni::SetAcceptableAccessories(TKomadni* potr)
{
    const auto& fit = ModelServices().FitAccessory;
    // Most objects hold no accessory: their sizes are not even read then.
    if (!Fparent || !fit || PotMatList.empty())
        return;
    const Vec3f space = Fparent->getSizeVector();
    for (const auto& item : PotMatList) {
        auto* piece = dynamic_cast<TKomadni*>(item.get());
        // A null potr fits every piece, otherwise only the given one is fitted.
        if (piece && (!potr || potr == piece))
            fit(*piece, space);
    }
}

void Tpotrosni::OnVarChange(const std::string& VarName, const std::string& Varvalue)
{
    for (int i = 0; i < Count(); ++i) {
        auto* piece = dynamic_cast<TKomadni*>(GetItem(i));
        if (!piece || !piece->Data())
            continue;
        // The entry itself names its substitute for this variable and value. No substitute, or the
        // entry already in use, leaves the piece alone and runs no scripts.
        const TPotDataObj* replacement = piece->Data()->TVEQL.GetZamjenski(VarName, Varvalue);
        if (!replacement || replacement == piece->Data())
            continue;
        // Saved before SetData swaps the entry. Here both scripts run after the swap, the old
        // entry's delete script first.
        const std::string oldScript = piece->Data()->data->FOnDeleteScript;
        piece->SetData(RefOf(replacement));
        RunItemScript(oldScript);
        RunItemScript(piece->Data()->data->FOnAddScript);
    }
}

void Tpotrosni::UpdateParent()
{
    // A list without an owning object has nobody to notify, so changes to its items stay silent.
    if (Fparent)
        Fparent->NeadUpdate(Fparent);
}

} // namespace kastro
