/*
 * Connects model files to drawable scene objects: factories keyed by extension make the object,
 * and its reader then fills it. The OBJ, COLLADA and VRML classes hand the path to a static loader
 * and pass its mesh on. TGL3Ds instead owns a T3DObject, made by load and dropped when loading
 * throws, so its methods test the pointer before they draw, measure or collect faces.
 */
#include "scene/import/modelobjects.h"

#include "render/primitives.h"
#include "render/renderer.h"
#include "render/vboobject.h"
#include "scene/import/daeimporter.h"
#include "scene/import/objfile.h"
#include "scene/import/vrmlfile.h"

#include <exception>

namespace kastro {

std::unique_ptr<TVBOObject> TGL3DOBJ::ReadVbo(const std::string& fileName)
{
    return TOBJFile::LoadObj(fileName);
}

std::unique_ptr<TVBOObject> TGL3DDAE::ReadVbo(const std::string& fileName)
{
    return TDAEModelImporter::LoadDAE(fileName);
}

std::unique_ptr<TVBOObject> TGL3DVRML::ReadVbo(const std::string& fileName)
{
    return TVRMLFile::LoadVrml(fileName);
}

TGL3Ds::TGL3Ds(TFileWorker* aowner) : TGl3DFile(aowner)
{
    // The box is drawn after the mesh, by Render.
    RenderChildren = false;
}

// A file with another signature does not throw, so it leaves a model without meshes rather than a
// null pointer.
void TGL3Ds::load(const std::string& fileName)
{
    fImport = std::make_unique<T3DObject>();
    try {
        fImport->LoadImport(fileName);
        UpdateBounds();
    } catch (const std::exception& error) {
        LogLoadError(error.what(), fileName);
        fImport.reset();
    }
}

void TGL3Ds::Render(TbaseRender* rci)
{
    TGl3DFile::Render(rci);
    if (!Visible() || !rci)
        return;
    if (fImport) {
        // Draw only multiplies the model's own offset onto the current matrix, so placement and
        // view must be loaded first.
        rci->GLStates.SetGLModeViewMatrix(AbsoluteMatrixAsAddress() * rci->ViewMatrix);
        fImport->Draw(rci, false);
    }
    Box().Render(rci);
}

void TGL3Ds::RenderOld(bool refresh, TbaseRender* rci)
{
    if (!fImport)
        return;
    fImport->Draw(rci, refresh);
    if (refresh)
        fImport->ClearMaps();
}

void TGL3Ds::GetConnectivity(std::unique_ptr<TConnectivity>& connectivity)
{
    if (fImport)
        fImport->GetConnectivity(connectivity);
}

void TGL3Ds::UpdateBounds()
{
    if (fImport) {
        fDimension = fImport->Dimension();
        fMinPoint = fImport->MinPoint();
        // The minimum already holds the origin offset: minimum -0.5 and size 2 give maximum 1.5.
        fMaxPoint = fDimension + fMinPoint;
    }
    TGl3DFile::UpdateBounds();
}

void RegisterModelImporters()
{
    Register3DFileClass("3d1", [] { return std::make_unique<TGL3Ds>(); });
    Register3DFileClass("obj", [] { return std::make_unique<TGL3DOBJ>(); });
    Register3DFileClass("dae", [] { return std::make_unique<TGL3DDAE>(); });
    Register3DFileClass("wrl", [] { return std::make_unique<TGL3DVRML>(); });
    Register3DFileClass("ase", [] { return std::make_unique<TGL3DASE>(); });
}

} // namespace kastro
