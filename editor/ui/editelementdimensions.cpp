// The element editor's dimension rows: the page "Kote i oznake" and the
// dimension-adding mode. In the mode a press on a board adds its corner nearest to
// the press to the active row (a new row starts when none is active), the cursor
// drags the row's side and texts, a right press or a press beside the boards ends
// the row, a press on a drawn row picks it for editing and "Obriši kotu" deletes it.

#include "editor/ui/editelement.h"

#include "drafting/dimensions/kotasystem.h"
#include "foundation/undo.h"
#include "model/daska.h"
#include "model/element.h"
#include "render/renderer.h"
#include "render/ui/glpanel12.h"
#include "scene/camerasetups.h"
#include "scene/ui/simpleglscene.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <limits>

namespace kastro {

namespace {

// The two axes a view shows: plan (along Y) X and Z, front (along Z) X and Y, side
// (along X) Y and Z.
float ViewDistance2(int view, const Vec3f& a, const Vec3f& b)
{
    const Vec3f d = a - b;
    switch (view) {
    case 0: return d.x * d.x + d.z * d.z;
    case 1: return d.x * d.x + d.y * d.y;
    default: return d.y * d.y + d.z * d.z;
    }
}

} // namespace

void Teditelement::BuildDimensionCommands(QWidget* page)
{
    btnDodajKotu = AddButton(page, "btnDodajKotu", "Dodaj kotu");
    btnDodajKotu->setCheckable(true);
    cbSmjerKote = new QComboBox(page);
    cbSmjerKote->setObjectName("cbSmjerKote");
    cbSmjerKote->addItems({QString::fromUtf8("Okomita"), QString::fromUtf8("Vodoravna")});
    page->layout()->addWidget(cbSmjerKote);
    cbSlobodnaKota = new QCheckBox(QString::fromUtf8("Slobodna kota"), page);
    cbSlobodnaKota->setObjectName("cbSlobodnaKota");
    cbSlobodnaKota->setChecked(FreeDimensionMode);
    page->layout()->addWidget(cbSlobodnaKota);
    btnObrisiKotu = AddButton(page, "btnObrisiKotu", "Obriši kotu");
    connect(btnDodajKotu, &QToolButton::toggled, this, [this](bool on) {
        if (on && btnDodajOznaku)
            btnDodajOznaku->setChecked(false);
        if (!on)
            if (TkotaSystem* system = DimensionSystem())
                system->FinishLine();
        Redraw();
    });
    connect(cbSlobodnaKota, &QCheckBox::toggled, this, [](bool on) { FreeDimensionMode = on; });
    connect(btnObrisiKotu, &QToolButton::clicked, this, [this] {
        TkotaSystem* system = DimensionSystem();
        if (!system || !system->ActiveLine())
            return;
        UndoSystem->Add(eedit, eedit);
        system->DeleteKota();
        Redraw();
    });
}

TkotaSystem* Teditelement::DimensionSystem() const
{
    return eedit ? dynamic_cast<TkotaSystem*>(eedit->KotaSystem()) : nullptr;
}

int Teditelement::DimensionView() const
{
    const TViewSetup* view = fViewSetups ? fViewSetups->ActiveView() : nullptr;
    return view && view->ViewType() < vtCustom ? int(view->ViewType()) % 3 : -1;
}

Vec3f Teditelement::ViewPointAt(int x, int y) const
{
    const int view = DimensionView();
    if (view < 0)
        return WorldAt(x, y);
    const TbaseRender& rci = SimpleGlScene->Renderer();
    // At the depth of the element's origin on screen.
    const float depth = rci.WorldToScreen({0, 0, 0}).z;
    Vec3f p = rci.ScreenPointToWorld({float(x), float(rci.FViewPort.height - y), depth});
    // On the plane of the element's side that faces the view.
    static const int viewAxis[3] = {1, 2, 0};
    p[viewAxis[view]] = 0;
    return p;
}

bool Teditelement::DimensionMouseDown(Qt::MouseButton button, int x, int y)
{
    if (!btnDodajKotu || !btnDodajKotu->isChecked())
        return false;
    TkotaSystem* system = DimensionSystem();
    if (!system)
        return true;
    const int view = DimensionView();
    if (view < 0) {
        StatusPanels[0]->setText(QString::fromUtf8("Kote se dodaju u tlocrtu, nacrtu ili bokocrtu"));
        return true;
    }
    if (button == Qt::RightButton) {
        system->FinishLine();
        return true;
    }
    // The point before the pick: a pick pass leaves the camera's projection its own.
    const Vec3f at = ViewPointAt(x, y) * 1000.0f;
    auto* board = dynamic_cast<Tdaska*>(ObjectAt(x, y));
    if (!board) {
        // Beside the boards: the row ends, or, with none being drawn, a drawn row is picked.
        if (system->ActiveLine()) {
            system->FinishLine();
            return true;
        }
        fPickRows = system->PutNames = true;
        int name = -1;
        auto* row = dynamic_cast<TRedKotaElementa*>(SimpleGlScene->Renderer().GlGetHitTarget(x, y, name));
        fPickRows = system->PutNames = false;
        for (int i = 0; row && i < system->RowCount(); ++i)
            if (system->Row(i) == row)
                system->SetActiveIndex(i);
        return true;
    }
    int corner = 0;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < Tdaska::CornerCount; ++i) {
        const Vec3f p = eedit->AbsoluteToLocal(board->LocalToAbsolute(board->GetPointPosition(i) * 0.001f)) * 1000.0f;
        if (const float d = ViewDistance2(view, p, at); d < best) {
            best = d;
            corner = i;

        }
    }
    if (!system->ActiveLine())
        UndoSystem->Add(eedit, eedit);
    system->AddTipKote = cbSmjerKote->currentIndex() == 1 ? TKHor : TKVert;
    system->StartLine(board, corner, view);
    return true;
}

bool Teditelement::DimensionMouseMove(TShiftState shift, int x, int y)
{
    TkotaSystem* system = btnDodajKotu && btnDodajKotu->isChecked() ? DimensionSystem() : nullptr;
    if (!system || !system->ActiveLine())
        return false;
    const Vec3f p = ViewPointAt(x, y);
    system->Decide(p.x, p.y, p.z, (shift & ssCtrl) != 0);
    return true;
}

} // namespace kastro
