// An element's joints, accessories and the cut-outs of imported models: the
// element's side; the joints, catalogue and model-import subsystems do the rest
// through the model services.
#include "foundation/folders.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementhelpers.h"
#include "model/modelservices.h"
#include "model/potrosni.h"

#include <cmath>

namespace kastro {

namespace {

bool Joinable(const TKastroObject* object)
{
    return dynamic_cast<const Tdaska*>(object) || dynamic_cast<const TElement*>(object);
}

std::string MacroFile(const std::string& name)
{
    return ProgramFolder + "Makro/" + name;
}

// The piece items of a hardware list that are accessories (dummies only when asked).
void AppendAccessories(const Tpotrosni* hardware, std::vector<TKomadni*>& list, bool includeDummies)
{
    if (!hardware)
        return;
    for (int i = 0; i < hardware->Count(); ++i) {
        auto* piece = dynamic_cast<TKomadni*>(hardware->GetItem(i));
        const TPotDataObj* data = piece ? piece->Data() : nullptr;
        if (data && data->data->Acessories && (includeDummies || !data->data->Fdummy))
            list.push_back(piece);
    }
}

} // namespace

// Gathers from this element's own hardware, then its boards and what hangs on them, then its
// visible child elements. The includeDummies flag covers this element, its boards and hanging
// objects that are not elements; nested elements are always asked without dummies.
void TElement::GetAccessoriesList(std::vector<TKomadni*>& list, bool includeDummies)
{
    AppendAccessories(Fpotmat.get(), list, includeDummies);
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        Tdaska* board = fChildDaska->GetDaska(i);
        // Skipping an unusable board also skips everything hanging on it.
        if (!board->GetCanBeUsed())
            continue;
        AppendAccessories(board->Potrosni(), list, includeDummies);
        for (int h = 0; h < board->RuckeList().Count(); ++h) {
            TKastroObject* hanging = board->RuckeList().Item(h);
            if (auto* element = dynamic_cast<TElement*>(hanging))
                element->GetAccessoriesList(list, false);
            else
                AppendAccessories(hanging->Potrosni(), list, includeDummies);
        }
    }
    for (int i = 0; i < fElmList->Count(); ++i)
        if (TElement* child = fElmList->GetElement(i); child->Visible())
            child->GetAccessoriesList(list, false);
}

// Parents come before their children in the order of the hook calls. The list is passed on by
// reference and never cleared here, so a caller can collect several elements into one.
void TElement::CollectMacros(std::vector<TFileWorker*>& list)
{
    if (const auto& joints = ModelServices().AppendJoints)
        joints(*this, list);
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->GetElement(i)->CollectMacros(list);
}

bool TElement::GetImaMakro() const
{
    // The element itself is asked first, then its children in depth; the first hit ends the
    // search.
    if (const auto& has = ModelServices().HasLinks; has && has(*this))
        return true;
    for (int i = 0; i < fElmList->Count(); ++i)
        if (fElmList->GetElement(i)->GetImaMakro())
            return true;
    return false;
}

void TElement::MakeJoint(const TJointRequest& request)
{
    // One board or element is enough: a null R1 with a board as R2 passes, while a pair with
    // neither is dropped before the service sees it.
    if (!(request.R1 || request.R2) || !(Joinable(request.R1) || Joinable(request.R2)))
        return;
    if (const auto& make = ModelServices().MakeJoint)
        make(*this, request);
}

void TElement::MakeSpoj(TKastroObject* r1, TKastroObject* r2, const std::string& m1, const std::string& m2)
{
    // The macro names are taken relative to the Makro folder under the program folder; MacroFile
    // puts that path in front, so a full path must not be passed.
    MakeJoint({.R1 = r1, .R2 = r2, .Macro1 = MacroFile(m1), .Macro2 = MacroFile(m2)});
}

void TElement::MakeSpojSetVars(TKastroObject* r1, TKastroObject* r2, const std::string& m1, const std::string& m2,
                               const std::string& avar1, const std::string& avar2)
{
    MakeJoint({.R1 = r1, .R2 = r2, .Macro1 = MacroFile(m1), .Macro2 = MacroFile(m2), .Vars1 = avar1, .Vars2 = avar2});
}

void TElement::MakeSpojSetEditVars(TKastroObject* r1, TKastroObject* r2, const std::string& m1,
                                   const std::string& m2, bool aedit1, bool aedit2)
{
    // Here m1 and m2 go on unchanged, without the Makro folder, and FromText tells the service so.
    MakeJoint({.R1 = r1, .R2 = r2, .Macro1 = m1, .Macro2 = m2, .FromText = true, .Edit1 = aedit1, .Edit2 = aedit2});
}

void TElement::DeleteSpoj(const std::string& Macroname, TKastroObject* KogaSpaja)
{
    if (const auto& remove = ModelServices().DeleteJointsByMacro)
        remove(*this, Macroname, KogaSpaja);
}

void TElement::DestroyLinks()
{
    // Each service may be missing without stopping the other; the links are handled first, the
    // joint macros after them.
    if (const auto& kill = ModelServices().KillLinks)
        kill(*this);
    if (const auto& run = ModelServices().RunJointMacros)
        run(*this);
}

namespace {

// Hands the cut-out to the horizontal boards of `element` that lie within the model
// element, turned against the model's angle and moved from the model into each board.
void CutOutBoards(TElement& element, const TElement& model, const std::vector<Vec3f>& cutOut)
{
    // An installed hook replaces the built-in extent test entirely; BoardFitsInOpening is used
    // only when none is set.
    const auto& fitsHook = ModelServices().BoardFitsInOpening;
    const auto fits = [&](const Tdaska& board) {
        return fitsHook ? fitsHook(board, model) : BoardFitsInOpening(board, model);
    };
    // Degrees become radians, with the sign turned for the rotation below.
    const double angle = -model.Kut() * M_PI / 180;
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        Tdaska* board = element.ChildDaska().GetDaska(i);
        if (board->Smjer() != Horiz || !fits(*board))
            continue;
        // Positions are divided by 1000 to reach the unit of the outline points: a model at XPos
        // 600 and a board at 100 give a dx of 0.5.
        const auto dx = float((model.XPos() - board->XPos()) / 1000);
        const auto dz = float((model.ZPos() - board->ZPos()) / 1000);
        // Every board gets a fresh copy, because the offset differs from board to board and the
        // points are changed in place.
        std::vector<Vec3f> points = cutOut;
        for (Vec3f& p : points) {
            // The turn must come before the shift, since it goes round the model's origin. At a
            // Kut of 90 the cosine is 0 and the sine -1, so a point with x 0.1 and z 0 moves to x
            // 0 and z 0.1; y stays.
            if (model.Kut() != 0) {
                const auto c = float(std::cos(angle)), s = float(std::sin(angle));
                p = {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
            }
            p.x += dx;
            p.z += dz;
        }
        board->SetRupaFromImp(std::move(points));
    }
}

} // namespace

// Cuts the outline of an imported model into the boards of this element and its direct children. A
// given model is asked for its outline directly; with null the children are searched for one.
// Nothing happens without the service, without points or when the model is not visible.
void TElement::GetRupaFromImp(TElement* model)
{
    const auto& cutOutOf = ModelServices().ImportedCutOut;
    if (!cutOutOf)
        return;
    std::optional<std::vector<Vec3f>> cutOut;
    if (model) {
        cutOut = cutOutOf(*model);
    } else {
        // Setting model ends the loop, so the first child that qualifies is used. A visible child
        // with an empty outline qualifies too, and the check below then stops the work.
        for (int i = 0; i < fElmList->Count() && !model; ++i) {
            TElement* child = fElmList->GetElement(i);
            if (std::optional<std::vector<Vec3f>> found = cutOutOf(*child); found && (!found->empty() || child->Visible())) {
                model = child;
                cutOut = std::move(found);
            }
        }
    }
    if (!model || !cutOut || cutOut->empty() || !model->Visible())
        return;
    // The same outline serves both levels; CutOutBoards copies it and does not go deeper by
    // itself, so boards of grandchildren are not reached.
    CutOutBoards(*this, *model, *cutOut);
    for (int i = 0; i < fElmList->Count(); ++i)
        CutOutBoards(*fElmList->GetElement(i), *model, *cutOut);
}

void TElement::ClearImpMaps()
{
    const auto& dropTextures = ModelServices().ClearImportedTextures;
    if (!dropTextures)
        return;
    // The service is called for the direct children, not for this element.
    for (int i = 0; i < fElmList->Count(); ++i)
        dropTextures(*fElmList->GetElement(i));
}

} // namespace kastro
