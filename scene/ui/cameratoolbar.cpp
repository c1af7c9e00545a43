/*
 * Builds the view buttons and the combo box of named views, and keeps the combo's rows, the setup
 * list's item index and the enabled controls in step. Choosing a view by button or combo sets the
 * list's index, redraws through CurrentRenderSurface and then recomputes what is enabled. Combo
 * rows stand in the order of the setup list, so one index serves both. The list is held as a plain
 * pointer and may be null, as may CurrentRenderSurface, so the code tests them before use.
 */
#include "scene/ui/cameratoolbar.h"

#include "foundation/nametables.h"
#include "foundation/ui/formtranslator.h"
#include "scene/camerasetups.h"
#include "scene/messagemanager.h"
#include "model/activeproject.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>

namespace kastro {

TCameraToolbarForm* CameraToolbarForm = nullptr;

namespace {

QToolButton* CameraButton(QWidget* parent, const char* name, const QString& caption, const char* hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(QString::fromUtf8(hint));
    button->setAutoRaise(true);
    return button;
}

} // namespace

TCameraToolbarForm::TCameraToolbarForm(QWidget* parent)
    : QWidget(parent), Quad(CameraButton(this, "QuadView", "▦", "četiri pogleda")),
      Add(CameraButton(this, "NoviPogled", "+", "Napravi novi pogled")),
      Delete(CameraButton(this, "ObrisiPogled", "×", "Obriši pogled")), Pogledi(new QComboBox(this))
{
    setObjectName("CameraToolbarForm");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(Quad);
    connect(Quad, &QToolButton::clicked, this,
            [this] { GetMessageManager().Send(this, TSceneMessage(TSceneMessageKind::QuadView)); });
    const char* names[] = {"Pogled3D", "Tlocrt", "Nacrt", "Bokocrt"};
    for (int i = 0; i < 4; ++i) {
        // Button 0 is the 3D view; the others are shifted by one, so i = 2 takes ViewNames[1]. The
        // empty hint is replaced by the caption below.
        viewButtons_[i] = CameraButton(this, names[i], i == 0 ? QString("3D") : QString::fromStdString(ViewNames[i - 1]), "");
        viewButtons_[i]->setToolTip(viewButtons_[i]->text());
        connect(viewButtons_[i], &QToolButton::clicked, this, [this, i] { SelectView(i); });
        row->addWidget(viewButtons_[i]);
    }
    Pogledi->setObjectName("Pogledi");
    Pogledi->setToolTip("Odaberi pogled");
    Pogledi->setMinimumWidth(120);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so SelectView can
    // move the combo without coming back in here.
    connect(Pogledi, &QComboBox::activated, this, [this](int index) {
        if (!fViewSetups)
            return;
        fViewSetups->SetItemIndex(index);
        Redraw();
        UpdateEnabled();
    });
    row->addWidget(Pogledi);
    Add->setCheckable(true);
    // The surface gets the button's new state, true when it goes down. AddNewSetup raises the
    // button with setChecked, which emits no clicked, so MakeNewView is not called again from
    // there.
    connect(Add, &QToolButton::clicked, this, [this](bool down) {
        if (CurrentRenderSurface)
            CurrentRenderSurface->MakeNewView(down);
    });
    connect(Delete, &QToolButton::clicked, this, [this] { DeleteActiveView(); });
    // Not part of the delivered layout.
    Add->hide();
    Delete->hide();
    row->addWidget(Add);
    row->addWidget(Delete);
    TranslateForm(this, "CameraToolbar");
    UpdateEnabled();
    CameraToolbarForm = this;
}

TCameraToolbarForm::~TCameraToolbarForm()
{
    // A toolbar made later has taken over the global pointer, and destroying an older one must not
    // clear it.
    if (CameraToolbarForm == this)
        CameraToolbarForm = nullptr;
}

// With null the old rows stay in the combo, but UpdateEnabled disables it.
void TCameraToolbarForm::SetViewSetups(TViewSetupList* Value)
{
    fViewSetups = Value;
    if (Value)
        Refill();
    UpdateEnabled();
}

// Needs a non-null fViewSetups; SetViewSetups checks that before calling.
void TCameraToolbarForm::Refill()
{
    Pogledi->clear();
    for (int i = 0; i < fViewSetups->Count(); ++i)
        Pogledi->addItem(QString::fromStdString(fViewSetups->ViewSetup(i)->Name));
    Pogledi->setCurrentIndex(fViewSetups->ItemIndex());
}

void TCameraToolbarForm::UpdateEnabled()
{
    const bool on = fViewSetups && CurrentRenderSurface;
    for (QToolButton* button : viewButtons_)
        button->setEnabled(on);
    Pogledi->setEnabled(on);
    Quad->setEnabled(CurrentRenderSurface != nullptr);
    const TViewSetup* active = on ? fViewSetups->ActiveView() : nullptr;
    // -1 stands for no active view.
    const int type = active ? int(active->ViewType()) : -1;
    Add->setEnabled(type == vtTlocrt || type == vt3D || type == vt3DCustom);
    Delete->setEnabled(type == vtCustom || type == vt3DCustom);
}

void TCameraToolbarForm::Redraw()
{
    if (CurrentRenderSurface)
        CurrentRenderSurface->ReDrawSurface();
}

void TCameraToolbarForm::SelectView(int index)
{
    // A short list ignores the buttons beyond its end: with 3 setups, index 3 returns here.
    if (!fViewSetups || !CurrentRenderSurface || index >= fViewSetups->Count())
        return;
    fViewSetups->SetItemIndex(index);
    Pogledi->setCurrentIndex(index);
    Redraw();
    UpdateEnabled();
}

void TCameraToolbarForm::AddNewSetup(TViewSetup* aSetup)
{
    if (fViewSetups && aSetup) {
        Pogledi->addItem(QString::fromStdString(aSetup->Name));
        Pogledi->setCurrentIndex(Pogledi->count() - 1);
        fViewSetups->SetActiveView(aSetup);
    }
    // Done for a null aSetup too, which adds no view but still releases the button.
    Add->setChecked(false);
    UpdateEnabled();
}

void TCameraToolbarForm::DeleteActiveView()
{
    // The button's enabled state doubles as the permission: UpdateEnabled grants it for the two
    // custom view types, so a direct call on a standard view does nothing. Being hidden does not
    // disable the button.
    if (!fViewSetups || !Delete->isEnabled())
        return;
    TViewSetup* active = fViewSetups->ActiveView();
    if (!active)
        return;
    // The index is read before Remove, while it still points at the active view's row, and read
    // again afterwards because the removal can change it.
    Pogledi->removeItem(fViewSetups->ItemIndex());
    fViewSetups->Remove(active);
    Pogledi->setCurrentIndex(fViewSetups->ItemIndex());
    Redraw();
    UpdateEnabled();
}

} // namespace kastro
