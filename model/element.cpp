#include "model/element.h"

#include "foundation/variables.h"
#include "model/daska.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"

#include <algorithm>

namespace kastro {

TElement::TElement(TFileWorker* aowner)
    : TKastroObject(aowner),
      fElmList(std::make_unique<Tchildelement>(this)),
      fChildDaska(std::make_unique<Tchildelement>(this)),
      fVarijable(std::make_unique<Tvarijable>(this))
{
    Fsifra = "%NE%";
    Fpotmat = std::make_unique<Tpotrosni>(this);
    fVarijable->GetOutVarValue = [this](const std::string& name, bool& found) {
        found = false;
        TKastroObject* p = ParentObject();
        return p ? p->FindVariableByName(name, found) : 0.0;
    };
    if (auto* parent = dynamic_cast<TElement*>(aowner))
        parent->AddElement(this);
}

TElement::TElement(TFileWorker* aparent, double v, double de) : TElement(aparent)
{
    FFvisina = v;
    Fdebljina = de;
    TransformChanged();
}

TElement::~TElement()
{
    Destroying = true;
}

void TElement::Initialize(double x, double y, double z, double v, double s, double d, double de)
{
    FXpos = x;
    FyPos = y;
    FzPos = z;
    FFvisina = v;
    FFsirina = s;
    FFdubina = d;
    Fdebljina = de;
    UpdateScenePosition();
    TransformChanged();
}

void TElement::AddElement(TElement* child)
{
    if (child && fElmList->IndexOf(child) < 0)
        fElmList->AddNew(child);
}

void TElement::AddDaska(Tdaska* board)
{
    if (board && fChildDaska->IndexOf(board) < 0)
        fChildDaska->AddNew(board);
}

void TElement::MakeListForIndex(std::vector<TFileWorker*>& list)
{
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        Tdaska* board = fChildDaska->GetDaska(i);
        list.push_back(board);
        board->AppendHeldObjects(list);
    }
    for (int i = 0; i < fElmList->Count(); ++i) {
        TElement* child = fElmList->GetElement(i);
        list.push_back(child);
        child->MakeListForIndex(list);
    }
}

int TElement::GetMyObjectIndex(const TFileWorker* object)
{
    std::vector<TFileWorker*> list;
    MakeListForIndex(list);
    const auto it = std::find(list.begin(), list.end(), object);
    return it == list.end() ? -1 : int(it - list.begin());
}

TFileWorker* TElement::GetMyObject(int index)
{
    std::vector<TFileWorker*> list;
    MakeListForIndex(list);
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

Vec3f TElement::GetPointPosition(int index) const
{
    const int k = index % 4;
    return {index >= 4 ? float(FFsirina) : 0.0f, k == 1 || k == 2 ? float(FFvisina) : 0.0f,
            k == 2 || k == 3 ? -float(FFdubina) : 0.0f};
}

void TElement::TransformChanged()
{
    TKastroObject::TransformChanged();
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->Item(i)->TransformChanged();
    for (int i = 0; i < fChildDaska->Count(); ++i)
        fChildDaska->Item(i)->TransformChanged();
    if (const auto& check = ModelServices().CollisionCheck)
        check(*this);
}

void TElement::RecalcFormula(TKastroObject* caller)
{
    if (!RecalcEnabled || !RecalcFromTop())
        return;
    for (int i = 0; i < fChildDaska->Count(); ++i)
        fChildDaska->Item(i)->DoThredRecalcFormula(caller);
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->Item(i)->DoThredRecalcFormula(caller);
}

void TElement::RunPredMacro()
{
    if (const auto& run = ModelServices().RunJointPreMacros)
        run(*this);
    Fpotmat->SetAcceptableAccessories(nullptr);
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->Item(i)->RunPredMacro();
}

void TElement::RunPostMacro()
{
    if (const auto& run = ModelServices().RunJointMacros)
        run(*this);
    Fpotmat->SetAcceptableAccessories(nullptr);
    for (int i = 0; i < fChildDaska->Count(); ++i)
        fChildDaska->Item(i)->Potrosni()->SetAcceptableAccessories(nullptr);
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->Item(i)->RunPostMacro();
}

void TElement::RunPostEvent()
{
    if (Loading || BlockPostEvent)
        return;
    if (const auto& run = ModelServices().RunEvent)
        run(*this, EonChangeEvent);
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->Item(i)->RunPostEvent();
}

void TElement::RunUpdateKrivula()
{
    for (int i = 0; i < fChildDaska->Count(); ++i)
        fChildDaska->Item(i)->RunUpdateKrivula();
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->Item(i)->RunUpdateKrivula();
}

double TElement::FindVariableByName(const std::string& Avalue, bool& found)
{
    found = false;
    if (fVarijable->IsVar(Avalue)) {
        double value = 0;
        fVarijable->GetVarValue(Avalue, value, found);
        if (found)
            return value;
    }
    return TKastroObject::FindVariableByName(Avalue, found);
}

void TElement::RemoveFromFormula(const std::string& value, TKastroObject* caller,
                                 const std::vector<TKastroObject*>& excludeList)
{
    const auto skipped = [&](TKastroObject* o) {
        return o == caller || std::find(excludeList.begin(), excludeList.end(), o) != excludeList.end();
    };
    for (int i = 0; i < fChildDaska->Count() && !Destroying; ++i)
        if (TKastroObject* board = fChildDaska->Item(i); !skipped(board))
            board->RemoveFromFormula(value, caller, excludeList);
    for (int i = 0; i < fElmList->Count(); ++i)
        if (TKastroObject* child = fElmList->Item(i); !skipped(child))
            child->RemoveFromOwnFormulas(value);
}

} // namespace kastro
