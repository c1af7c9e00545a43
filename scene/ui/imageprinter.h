#pragma once
// Pictures of one cabinet alone for reports: centred on white in one of four views
// (0 = 3D, 1 = plan, 2 = front, 3 = side), drawn off screen through a picture window.

#include "foundation/vectormath.h"
#include "scene/scenetools.h"

#include <QImage>

#include <memory>

namespace kastro {

class TbaseRender;
class TElement;
class TGLCamera;
class TSimpleGlScene;
class TTmpIspisForma;
class TViewSetupList;

class TElementImagePrintAbstract {
public:
    TElementImagePrintAbstract(int aW, int aH);
    virtual ~TElementImagePrintAbstract();
    TElementImagePrintAbstract(const TElementImagePrintAbstract&) = delete;
    TElementImagePrintAbstract& operator=(const TElementImagePrintAbstract&) = delete;

    // Bmp becomes a 24-bit picture of the printer's size holding view aPogled of fElement.
    virtual void Print(QImage& Bmp, int aPogled) = 0;

    // The cabinet to draw; set before each picture, not owned.
    TElement* fElement = nullptr;
    TViewSetupList& ViewSetups() const { return *fViewSetups; }

protected:
    // Draws view aPogled of the cabinet on the current target.
    void RenderView(int aPogled);

    int fWidth, fHeight;
    std::unique_ptr<TViewSetupList> fViewSetups;
    std::unique_ptr<TSimpleGlScene> SimpleGlScene;
    TbaseRender* fRenderer = nullptr;
    TGLCamera* fCamera = nullptr;

private:
    void BuildScene();
    // Moves the camera back along its line to the target until every corner of the box
    // of half sizes half around the origin lies inside the picture.
    void PullBackToShow(const Vec3f& half);
    void DrawElement(TbaseRender& render);
};

class TImagePrinter : public TElementImagePrintAbstract, public IElementImagePrinter {
public:
    TImagePrinter(int aW, int aH);
    ~TImagePrinter() override;
    void Print(QImage& Bmp, int aPogled) override;
    void Print(TSceneBitmap& bmp, int aPogled) override;
    void SetElement(TElement* element) override { fElement = element; }
    void ShowProgress(int acurrent, int aMax) override;
    TTmpIspisForma& TmpIspisForma() const { return *fTmpIspisForma; }

private:
    static TTmpIspisForma* MakeWindow(int aW, int aH);
    std::unique_ptr<TTmpIspisForma> fTmpIspisForma;
};

// Makes the picture window the tile target of the views' pictures and the image
// printer the reports' cabinet pictures.
void RegisterOffscreenPictures();

} // namespace kastro
