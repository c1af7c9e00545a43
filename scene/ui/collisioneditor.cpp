/*
 * Runs a one-button toolbar with a floating drop-down, and carries each switch into WConfig and on
 * to the receiver in FonChange. A handler stores its value first and calls Changed last, so the
 * receiver already sees the new setting. WConfig may be null; the switches then still report, but
 * store nothing. The colour set-up lives as long as the drop-down, while the collision list exists
 * just between two calls of ToggleList.
 */
#include "scene/ui/collisioneditor.h"

#include "foundation/settings.h"
#include "foundation/ui/formtranslator.h"
#include "render/boxobjects.h"
#include "scene/ui/collisionsetup.h"
#include "scene/ui/collisionviewer.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kastro {

namespace {

// Added to the drop-down's height when the list opens and taken off again when it closes, so both
// places must use the same value.
constexpr int kListHeight = 400;

// The default action supplies text, icon, checked and enabled state, and a click triggers it; code
// therefore changes the action and not the button.
QToolButton* ButtonFor(QAction* action, QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

// Red sits in the low byte, then green, then blue: 33023 is 0x0080FF and gives red 255, green 128,
// blue 0. Without settings, 255 gives pure red.
QColor CollisionBoxColor()
{
    const int c = WConfig ? WConfig->CollisionBoxColor : 255;
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

// Packs the channels in the order CollisionBoxColor unpacks them: 255, 128, 0 becomes 255 + 128 *
// 256 = 33023. The default box colour is set even when there are no settings to store it in.
void SetCollisionBoxColor(const QColor& colour, float alpha)
{
    const unsigned rgb = unsigned(colour.red()) | unsigned(colour.green()) << 8 | unsigned(colour.blue()) << 16;
    if (WConfig) {
        WConfig->CollisionBoxColor = int(rgb);
        WConfig->CollisionBoxTransparency = alpha;
    }
    SetDefaultBoundingBoxColor(rgb, alpha);
}

TCollisionEditorForm::TCollisionEditorForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("CollisionEditorForm");
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    SetupButton = new QToolButton(this);
    SetupButton->setObjectName("SetupButton");
    SetupButton->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    SetupButton->setToolTip("Postavke sudara");
    bar->addWidget(SetupButton);
    connect(SetupButton, &QToolButton::clicked, this, &TCollisionEditorForm::ToggleDropDown);

    // The Tool flag makes this child a window of its own, so the small toolbar does not clip it.
    dropDown_ = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint);
    dropDown_->setObjectName("CollisionDropDown");
    auto* column = new QVBoxLayout(dropDown_);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    const auto action = [this](const char* name, const char* caption, const char* hint) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        a->setToolTip(hint);
        a->setCheckable(true);
        return a;
    };
    acBlokiraj = action("acBlokiraj", "Blokiraj prolaz", "Dozvoli ili blokiraj prolaz elementa kroz drugi element");
    acPokaziSudar = action("acPokaziSudar", "Pokaži sudar", "Označi objekte u sudaru");
    acDijelovi = action("acDijelovi", "Dijelovi", "Pokazuj dijelove u sudaru");
    acCijeli = action("acCijeli", "Cijeli", "Označi cijeli objekt u sudaru");
    acLista = action("acLista", "", "");
    acLista->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // An action group is exclusive by default, so checking one of the two unchecks the other.
    auto* parts = new QActionGroup(this);
    parts->addAction(acDijelovi);
    parts->addAction(acCijeli);
    buttons->addWidget(ButtonFor(acBlokiraj, dropDown_, "Blokiraj"));
    buttons->addWidget(ButtonFor(acPokaziSudar, dropDown_, "PokaziSudar"));
    buttons->addWidget(ButtonFor(acDijelovi, dropDown_, "Dijelovi"));
    buttons->addWidget(ButtonFor(acCijeli, dropDown_, "Cijeli"));
    buttons->addWidget(ButtonFor(acLista, dropDown_, "Lista"));
    setup_ = new TCollisionSetupForm(dropDown_);
    column->addWidget(setup_);

    // The handlers below listen to triggered, which setChecked does not emit, so loading or
    // restoring the switches is not reported as a change.
    if (WConfig) {
        acBlokiraj->setChecked(WConfig->BlockCollision);
        acPokaziSudar->setChecked(WConfig->ShowCollisionBoxProject);
        acDijelovi->setChecked(WConfig->CollisionShowParts);
        acCijeli->setChecked(!WConfig->CollisionShowParts);
    }
    UpdatePartsButtons();
    ShowSetupValues();

    connect(acBlokiraj, &QAction::triggered, this, [this](bool on) {
        if (WConfig)
            WConfig->BlockCollision = on;
        Changed();
    });
    connect(acPokaziSudar, &QAction::triggered, this, [this](bool on) {
        if (WConfig)
            WConfig->ShowCollisionBoxProject = on;
        // Takes the pair from the setting again, so that exactly one of the two is checked when
        // they become usable.
        if (on && WConfig) {
            acDijelovi->setChecked(WConfig->CollisionShowParts);
            acCijeli->setChecked(!WConfig->CollisionShowParts);
        }
        UpdatePartsButtons();
        Changed();
    });
    connect(acDijelovi, &QAction::triggered, this, [this](bool down) {
        if (WConfig)
            WConfig->CollisionShowParts = down;
        Changed();
    });
    // Writes the same setting as acDijelovi, inverted: the clicked action of the group ends up
    // checked, so down is true and CollisionShowParts becomes false.
    connect(acCijeli, &QAction::triggered, this, [this](bool down) {
        if (WConfig)
            WConfig->CollisionShowParts = !down;
        Changed();
    });
    connect(acLista, &QAction::triggered, this, &TCollisionEditorForm::ToggleList);
    // The colour must be in force before Changed, since the receiver redraws with it.
    setup_->FonChange = [this] {
        SetCollisionBoxColor(setup_->Boja(), setup_->Prozirnost());
        Changed();
    };
    TranslateOwnTexts();
}

// Deleting the drop-down here destroys the set-up and the list while this object's members still
// exist. A deleted child leaves its parent's list, so ~QWidget does not free it again.
TCollisionEditorForm::~TCollisionEditorForm() { delete dropDown_; }

void TCollisionEditorForm::DoTranslate()
{
    setup_->DoTranslate();
    TranslateOwnTexts();
}

void TCollisionEditorForm::TranslateOwnTexts()
{
    TranslateForm(this, "COLEDIT");
    TranslateForm(dropDown_, "COLEDIT");
}

void TCollisionEditorForm::AttachTo(QWidget* aControl, const QPoint& Pt)
{
    setParent(aControl);
    move(Pt);
    // setParent hides a widget, so it has to be shown again even if it was visible before.
    show();
}

void TCollisionEditorForm::Changed()
{
    if (FonChange)
        FonChange();
}

// The colour comes from the settings, the alpha from the program-wide default. Neither setter
// calls the set-up's FonChange, so showing the values cannot store them again.
void TCollisionEditorForm::ShowSetupValues()
{
    setup_->SetBoja(CollisionBoxColor());
    setup_->SetProzirnost(DefaultBoundingBoxColor().w);
}

void TCollisionEditorForm::UpdatePartsButtons()
{
    const bool shown = acPokaziSudar->isChecked();
    acDijelovi->setEnabled(shown);
    acCijeli->setEnabled(shown);
}

void TCollisionEditorForm::ToggleDropDown()
{
    if (dropDown_->isVisible()) {
        dropDown_->hide();
        return;
    }
    // Reads the values afresh on each opening, as they may have been changed elsewhere in the
    // meantime.
    ShowSetupValues();
    dropDown_->adjustSize();
    // Below the toolbar's bottom-left corner, 13 pixels further left; kept on the screen.
    QPoint at = mapToGlobal(QPoint(-13, height()));
    // If the drop-down would cross the right edge, its right side is lined up with the button's.
    // On a screen ending at x = 1919, a 300 wide window at 1800 would reach 2100; with the button
    // ending at 1840 it moves to 1540. A point on no screen gives null and is left alone.
    if (const QScreen* screen = QGuiApplication::screenAt(at))
        if (at.x() + dropDown_->width() > screen->geometry().right())
            at.setX(SetupButton->mapToGlobal(QPoint(SetupButton->width(), 0)).x() - dropDown_->width());
    dropDown_->move(at);
    dropDown_->show();
}

// list_ tells the two states apart, so it must go back to null after the delete; CollisionList
// then reports no list.
void TCollisionEditorForm::ToggleList()
{
    if (list_) {
        delete list_;
        list_ = nullptr;
        dropDown_->resize(dropDown_->width(), dropDown_->height() - kListHeight);
    } else {
        list_ = new TCollisionViewerForm(dropDown_);
        list_->fOnChange = [this] { Changed(); };
        dropDown_->layout()->addWidget(list_);
        dropDown_->resize(dropDown_->width(), dropDown_->height() + kListHeight);
    }
    // A new list starts empty. Reporting a change makes the receiver run the collision test, which
    // fills the list through the hooks its constructor installed.
    Changed();
}

} // namespace kastro
