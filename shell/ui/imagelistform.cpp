/*
 * Fills the toolbars' shared image lists on construction, walking a table that pairs each icon
 * strip with the three lists cut from it.
 */
#include "shell/ui/imagelistform.h"

namespace kastro {

TImageLisTForm* ImageLisTForm = nullptr;

TImageLisTForm::TImageLisTForm(QObject* parent)
    : QObject(parent)
{
    setObjectName("ImageLisTForm");
    FormCreate();
}

void TImageLisTForm::FormCreate()
{
    struct Strip {
        const char* file;
        // Pointers to this object's own lists, in the order LoadImageListFromBitmap is given them;
        // swapping two in a row would show the icons of the wrong state.
        TImageList *hot, *normal, *disabled;
    };
    const Strip strips[] = {
        {"K2EO.bmp", &Tool1On, &Tool1Wait, &Tool1Off},
        {"K2EDO.bmp", &Tool2on, &Tool2Wait, &Tool2off},
        {"K2EPO.bmp", &Tool4On, &Tool4Wait, &Tool4Off},
        {"K2EUR.bmp", &Tool3On, &Tool3Wait, &Tool3Off},
        {"K2ERE.bmp", &CurveOn, &curveWait, &CurveOff},
        {"K2ERU.bmp", &BusenjeOn, &BusenjeWait, &BusenjeOff},
        {"K2EKO.bmp", &KoteOn, &koteWait, &koteOff},
        {"K2OTG.bmp", &MainOn, &MainWait, &MainOff},
        {"K2OTL.bmp", &Tool1OnMain, &Tool1WaitMain, &Tool1OffMain},
    };
    for (const Strip& strip : strips)
        LoadImageListFromBitmap(strip.file, strip.hot, strip.normal, strip.disabled);
}

} // namespace kastro
