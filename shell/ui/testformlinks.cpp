/*
 * Fills a test form's Links with callbacks that reach the active project window, its shadow
 * renderer, the shader and material lists and the hardware catalogue. The project window is looked
 * up again when a callback runs, so callbacks outlive a project and do nothing, or report false,
 * when none is open. LoadTemplate fills a template element that the destroy, board and recalc
 * passes share; they return at once until a load has succeeded.
 */
#include "shell/ui/testformlinks.h"

#include "catalogues/dodatnaprodaja.h"
#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "catalogues/potrosnidata.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementreader.h"
#include "model/holder.h"
#include "render/shaders.h"
#include "render/stencilshadow.h"
#include "render/texturebumpmode.h"
#include "scene/scene.h"
#include "shell/ui/form2.h"
#include "shell/ui/testform.h"

#include <memory>

namespace kastro {
namespace {

// Null when there is no active window, no renderer or a shadow maker of another class.
// dynamic_cast passes a null pointer through as null, so callers need a single check.
TGLStencilShadowRender* ProjectShadows()
{
    TForm2* window = ActiveForm2();
    TbaseRender* renderer = window ? window->Scene().Renderer() : nullptr;
    return renderer ? dynamic_cast<TGLStencilShadowRender*>(renderer->StencilShadowMaker()) : nullptr;
}

// Shader work runs in the project window's scene context.
template <class Work> void InProjectContext(Work work)
{
    // The two context calls must stay paired around the work. A return inside the work lambda ends
    // only that lambda, so DeAktivirajGl still runs.
    if (TForm2* window = ActiveForm2()) {
        window->AktivirajGl();
        work();
        window->DeAktivirajGl();
    }
}

} // namespace

void LinkTestForm(TTestForm& form)
{
    TTestFormLinks& links = form.Links;
    // The element the loops copy, read from the chosen file; it goes with the window.
    auto loopTemplate = std::make_shared<std::unique_ptr<TElement>>();
    links.HasProject = [] { return ActiveForm2() != nullptr; };
    links.RedrawAll = [] {
        if (TForm2* window = ActiveForm2())
            window->RedrawAll();
    };
    // Lays out 50 holes every 32 mm at 32 degrees twelve times in a group that is then
    // freed: the holes alive afterwards show whether layouts leak.
    links.MakeRupaTest = [] {
        {
            // The inner block ends the life of this group before the count below is taken.
            TgrupaRupa group;
            group.SetRasporedTip(1);
            if (auto* layout = dynamic_cast<TRasporedSvakih*>(group.Raspored())) {
                layout->SetBrojRupa("50");
                layout->SetSvakih("32");
                layout->SetAngle("32");
                for (int i = 0; i < 11; ++i)
                    layout->Rasporedi();
            }
        }
        return long(LiveHoleCount());
    };
    links.SetBumpMode = [](int mode) {
        // The mode is set before the materials are marked, so a refresh that follows the mark
        // already reads the new value.
        BoardTextureBumpMode = mode;
        for (int i = 0; i < Materijali().Count(); ++i)
            if (TMatTex* material = Materijali().GetMatTex(i))
                material->SetRefresh();
    };
    links.MakeShaderProgram = [](const std::string& vertexFile, const std::string& fragmentFile) {
        return Shaders().MakeNew(vertexFile, fragmentFile) != nullptr;
    };
    links.ResetShader = [] {
        InProjectContext([] {
            if (TshaderProgram* active = Shaders().Active())
                active->Reset();
        });
    };
    links.ActivateShader = [](int index) { InProjectContext([index] { Shaders().Activate(index); }); };
    links.LoadTemplate = [loopTemplate](const std::string& fileName) {
        IElementReader* reader = ElementReader();
        // Keeps the trailing slash: "/a/b/x.e3d" gives "/a/b/". Without a slash, npos + 1 wraps to
        // 0 and the folder is empty.
        const std::string folder = fileName.substr(0, fileName.find_last_of('/') + 1);
        *loopTemplate = reader ? reader->LoadElementFile(fileName, folder, 0) : nullptr;
        // The assignment has already freed the earlier template, so after a failed load there is
        // none and the passes below do nothing.
        return *loopTemplate != nullptr;
    };
    // A copy of the template joins the project and the project's first element goes.
    links.ElementDestroyPass = [loopTemplate] {
        TForm2* window = ActiveForm2();
        TElementHolder* holder = window ? window->Holder() : nullptr;
        if (!holder || !*loopTemplate)
            return;
        auto* copy = new TElement;
        copy->Kopiraj(**loopTemplate);
        // Adding comes before deleting, so the list has an entry when front() is read, even if the
        // project was empty. The holder receives a raw pointer that nothing here deletes.
        holder->DodajElement(copy);
        holder->ObrisiZadani(holder->Elements().front());
    };
    // A board copied from the template's first board lives for one redraw.
    links.BoardPass = [loopTemplate] {
        const TElement* element = loopTemplate->get();
        if (!element || element->ChildDaska().Count() == 0)
            return;
        // A local that is not attached to the project, so it is destroyed when the lambda returns.
        // Without an active window the copy is still made and only the redraw is skipped.
        Tdaska board;
        board.Kopiraj(*element->ChildDaska().GetDaska(0));
        if (TForm2* window = ActiveForm2())
            window->RedrawAll();
    };
    // The element's memory test: one joint pre pass and main pass, bracketed by the
    // window's memory probe.
    links.RecalcPass = [&form, loopTemplate] {
        // The macros run on the template itself, not on a copy, so whatever they change in it
        // stays for later passes.
        TElement* element = loopTemplate->get();
        if (!element)
            return;
        form.MemstartTest();
        element->RunPredMacro();
        element->RunPostMacro();
        form.MemEndTest();
    };
    links.UserEditedRows = [] {
        std::vector<std::string> rows;
        if (TPotrosniData* catalogue = PotrosniDataIfAny()) {
            const TUserEditRedItemList& list = catalogue->UserEditRedItemList();
            for (int i = 0; i < list.GetCount(); ++i)
                rows.push_back(list.GetRed(i)->Opis);
        }
        return rows;
    };
    links.ShadowsOn = [] {
        TForm2* window = ActiveForm2();
        return window && window->Scene().Sjene();
    };
    links.ShowShadowVolumes = [](bool on) {
        // Only the svoShowVolumes bit changes: or-ing sets it, and-ing with the complement clears
        // it, and the other options carry over.
        if (TGLStencilShadowRender* shadows = ProjectShadows())
            shadows->SetOptions(on ? shadows->Options() | svoShowVolumes : shadows->Options() & ~svoShowVolumes);
    };
    links.SetShadowAlpha = [](float alpha) {
        if (TGLStencilShadowRender* shadows = ProjectShadows())
            shadows->ShadowColor.w = alpha;
    };
}

} // namespace kastro
