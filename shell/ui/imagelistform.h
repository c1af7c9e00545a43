#pragma once
// The image lists the toolbars share, cut from the icon strips of the System folder:
// per strip a hot, a normal and a disabled list.

#include "foundation/ui/imagelists.h"

#include <QObject>

namespace kastro {

class TImageLisTForm : public QObject {
    Q_OBJECT
public:
    explicit TImageLisTForm(QObject* parent = nullptr);

    // Loads every strip; a missing one is named to the user and leaves its lists empty.
    void FormCreate();

    TImageList Tool1On, Tool1Wait, Tool1Off;          // K2EO.bmp: element editor toolbar
    TImageList Tool2on, Tool2Wait, Tool2off;          // K2EDO.bmp: element editor
    TImageList Tool4On, Tool4Wait, Tool4Off;          // K2EPO.bmp: element editor
    TImageList Tool3On, Tool3Wait, Tool3Off;          // K2EUR.bmp: element editor
    TImageList CurveOn, curveWait, CurveOff;          // K2ERE.bmp: curve tools
    TImageList BusenjeOn, BusenjeWait, BusenjeOff;    // K2ERU.bmp: drilling tools
    TImageList KoteOn, koteWait, koteOff;             // K2EKO.bmp: dimension tools
    TImageList MainOn, MainWait, MainOff;             // K2OTG.bmp: main window, top
    TImageList Tool1OnMain, Tool1WaitMain, Tool1OffMain; // K2OTL.bmp: main window, left
};

// The shared lists; nullptr before the main routine makes them and after it ends.
extern TImageLisTForm* ImageLisTForm;

} // namespace kastro
