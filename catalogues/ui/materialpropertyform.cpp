/*
 * Builds the material pop-up and keeps its controls and one TMatTex in step. SetMaterial copies
 * the material into the controls with fFilling raised, so the signals this causes write nothing
 * back. An edit by the user goes the other way, through a small setter into the material and then,
 * for the property controls and swatches, through Changed to the caller's callback. PopUpMaterijal
 * is the entry point that creates, refills, places and shows the shared window. The material is
 * held as a plain pointer, so it must outlive its stay in the window or be replaced through
 * SetMaterial.
 */
#include "catalogues/ui/materialpropertyform.h"

#include "catalogues/luxmaterial.h"
#include "catalogues/matcatalogue.h"
#include "catalogues/ui/luxlbm2form.h"
#include "foundation/ui/formtranslator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kastro {

namespace {

// A QPointer turns null by itself when the window is deleted, whether by PopUpMaterijal or by its
// owner as a Qt child, so the tests on it never see a dangling pointer.
QPointer<TMaterialPropertyEditForm> PropertyWindow;

// Returns a reference into the material itself, so writing to the result changes the material.
// Tags 0 to 2 pick ambient, diffuse and specular, and every other tag gives emission; the swatches
// use the same numbering.
std::array<float, 4>& MaterialColour(TMatTex& m, int tag)
{
    TMatPropObj& p = m.Materijal().MatProp;
    switch (tag) {
    case 0: return p.Ambient;
    case 1: return p.Diffuse;
    case 2: return p.Specular;
    default: return p.Emission;
    }
}

// Scales channels from 0..1 to 0..255 with rounding, so 0.5 becomes 128. The fourth value, which
// holds the transparency in the diffuse colour, is left out.
QColor ColourOf(const std::array<float, 4>& c)
{
    return QColor(int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255)));
}

// Keeps the colour in the "Colour" property besides painting it, because SwatchClicked reads that
// property back as the dialog's starting colour.
void ShowSwatch(QPushButton& swatch, const QColor& colour)
{
    swatch.setStyleSheet(QString("background-color: %1;").arg(colour.name()));
    swatch.setProperty("Colour", colour);
}

// The button ids are the positions in the list, starting at 0, and these ids are what the material
// stores. Reordering the captions would therefore change the meaning of stored values.
QButtonGroup* RadioGroup(QGroupBox& box, const QStringList& items)
{
    auto* group = new QButtonGroup(&box);
    auto* layout = new QVBoxLayout(&box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i]);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return group;
}

QSpinBox* IntegerEdit(const char* name, int value, int max)
{
    auto* edit = new QSpinBox;
    edit->setObjectName(name);
    // The range must come before the value: a new QSpinBox accepts only 0 to 99 and would clamp
    // anything larger.
    edit->setRange(0, max);
    edit->setValue(value);
    return edit;
}

} // namespace

TMaterialPropertyEditForm::TMaterialPropertyEditForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint), fOwner(owner)
{
    setObjectName("MaterialPropertyEditForm");
    // Closing only hides the window, so the next pop-up finds the same instance and reuses it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* prozirnost = new QGroupBox("Prozirnost");
    auto* pLayout = new QGridLayout(prozirnost);
    edTranparecy = IntegerEdit("edTranparecy", 0, 255);
    pLayout->addWidget(new QLabel("Jacina: "), 0, 0);
    pLayout->addWidget(edTranparecy, 0, 1);
    auto* blend = new QGroupBox("Tip");
    blend->setObjectName("rgBlendType");
    rgBlendType = RadioGroup(*blend, {"Djelomicna  (blend)", "Potpuna"});
    pLayout->addWidget(blend, 1, 0, 1, 2);

    auto* refleksija = new QGroupBox("Refleksija");
    auto* rLayout = new QGridLayout(refleksija);
    Reflekt = new QCheckBox;
    Reflekt->setObjectName("Reflekt");
    edFacinaRefleksije = IntegerEdit("edFacinaRefleksije", 0, 255);
    rLayout->addWidget(Reflekt, 0, 0);
    rLayout->addWidget(new QLabel("Jacina:"), 0, 1);
    rLayout->addWidget(edFacinaRefleksije, 0, 2);
    auto* tip = new QGroupBox("Tip");
    tip->setObjectName("rgTipRefleksije");
    rgTipRefleksije = RadioGroup(*tip, {"1", "2", "3", "4", "5", "6"});
    rLayout->addWidget(tip, 1, 0, 1, 3);

    auto* boja = new QGroupBox("Boja");
    auto* bLayout = new QGridLayout(boja);
    const char* names[] = {"shpAmbient", "shpDiffuse", "shpSpecular", "shpEmmision"};
    const char* captions[] = {"Ambijent", "Diffuse", "Specular", "Emission"};
    for (int i = 0; i < 4; ++i) {
        Swatches[std::size_t(i)] = new QPushButton;
        Swatches[std::size_t(i)]->setObjectName(names[i]);
        Swatches[std::size_t(i)]->setProperty("Tag", i);
        Swatches[std::size_t(i)]->setFixedSize(40, 20);
        bLayout->addWidget(new QLabel(captions[i]), i, 0);
        bLayout->addWidget(Swatches[std::size_t(i)], i, 1);
        // The index is captured by value, since the loop variable is gone by the time of a click;
        // it is also the tag that MaterialColour and SetMatColor expect.
        connect(Swatches[std::size_t(i)], &QPushButton::clicked, this, [this, i] { SwatchClicked(i); });
    }
    edShininess = IntegerEdit("edShininess", 25, 128);
    bLayout->addWidget(new QLabel("Shininess"), 4, 0);
    bLayout->addWidget(edShininess, 4, 1);

    ToolBar2 = new QToolBar;
    ToolBar2->setObjectName("ToolBar2");
    ToolButton7 = new QToolButton;
    ToolButton7->setObjectName("ToolButton7");
    ToolButton7->setToolTip("Primjeni na sve");
    ToolButton7->setText("Primjeni na sve");
    ToolBar2->addWidget(ToolButton7);
    ToolBar2->hide();
    connect(ToolButton7, &QToolButton::clicked, this, &TMaterialPropertyEditForm::ApplyToGroup);

    LuxBox = new QGroupBox;
    LuxBox->setObjectName("LuxBox");
    auto* lLayout = new QHBoxLayout(LuxBox);
    LuxEdit = new QLineEdit;
    LuxEdit->setObjectName("LuxEdit");
    Button1 = new QPushButton("Odaberi");
    Button1->setObjectName("Button1");
    lLayout->addWidget(new QLabel("LuxRender"));
    lLayout->addWidget(LuxEdit, 1);
    lLayout->addWidget(Button1);
    connect(Button1, &QPushButton::clicked, this, &TMaterialPropertyEditForm::ChooseLuxMaterial);
    // textEdited reports typing only, not setText, so ChooseLuxMaterial has to store its selection
    // itself.
    connect(LuxEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (fMaterial && !fFilling)
            fMaterial->Materijal().FLuxMatName = text.toStdString();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar2);
    auto* row = new QHBoxLayout;
    row->addWidget(prozirnost);
    row->addWidget(refleksija);
    row->addWidget(boja);
    layout->addLayout(row);
    layout->addWidget(LuxBox);

    // Wraps a setter into a slot that does nothing without a material or during filling, and
    // otherwise applies it and reports the change. fMaterial is read when the signal arrives, so
    // these connections stay right when SetMaterial switches materials.
    const auto edited = [this](auto apply) {
        return [this, apply] {
            if (!fMaterial || fFilling)
                return;
            apply(fMaterial->Materijal());
            Changed();
        };
    };
    // The control shows transparency while the material stores opacity in the diffuse alpha, so
    // the scale is inverted: 51 gives 1 - 51/255 = 0.8, and 255 gives 0. SetMaterial applies the
    // reverse formula.
    connect(edTranparecy, &QSpinBox::valueChanged, this,
            edited([this](TMaterijalObj& m) { m.MatProp.Diffuse[3] = 1.0f - float(edTranparecy->value()) / 255.0f; }));
    // The strength is kept in Tiprefleksije, and the type chosen below in TipBlendanja.
    // SetMaterial and ApplyToGroup use the same pairing, so these must change together.
    connect(edFacinaRefleksije, &QSpinBox::valueChanged, this,
            edited([this](TMaterijalObj& m) { m.AddonData.Tiprefleksije = edFacinaRefleksije->value(); }));
    connect(edShininess, &QSpinBox::valueChanged, this,
            edited([this](TMaterijalObj& m) { m.MatProp.Shininess = edShininess->value(); }));
    connect(rgBlendType, &QButtonGroup::idClicked, this,
            edited([this](TMaterijalObj& m) { m.MatProp.AlfaMode = rgBlendType->checkedId(); }));
    connect(Reflekt, &QCheckBox::toggled, this,
            edited([this](TMaterijalObj& m) { m.AddonData.Refleksija = Reflekt->isChecked(); }));
    connect(rgTipRefleksije, &QButtonGroup::idClicked, this,
            edited([this](TMaterijalObj& m) { m.AddonData.TipBlendanja = rgTipRefleksije->checkedId(); }));

    // Held in a public function object so that a caller can replace the modal dialog. A cancelled
    // QColorDialog returns an invalid colour, which becomes an empty optional here.
    ChooseColor = [this](const QColor& current) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(current, this);
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    };
    // The owner's hiding hides this window first.
    if (owner)
        owner->installEventFilter(this);
    TranslateForm(this, "MatProp");
    SetMaterial(nullptr);
}

TMaterialPropertyEditForm::~TMaterialPropertyEditForm()
{
    // fOwner is a QPointer and reads null once the owner is gone, in which case there is no filter
    // left to remove.
    if (fOwner)
        fOwner->removeEventFilter(this);
}

TMaterialPropertyEditForm* TMaterialPropertyEditForm::Instance()
{
    return PropertyWindow.data();
}

// Prefers the place above and to the right of the point, and flips an axis that does not fit. With
// a 300 by 200 window on a screen 1920 wide, the point (1900, 500) gives (1600, 300), because 2200
// passes the right edge. A point with y = 100 keeps y = 100, since 100 - 200 is negative, and the
// window opens downwards.
QPoint TMaterialPropertyEditForm::PopUpPlace(QPoint point, QSize window, int screenWidth)
{
    const int x = point.x() + window.width() > screenWidth ? point.x() - window.width() : point.x();
    const int y = point.y() - window.height() >= 0 ? point.y() - window.height() : point.y();
    return {x, y};
}

TMaterialPropertyEditForm* TMaterialPropertyEditForm::PopUpMaterijal(QPoint point, TMatTex* material, QWidget* owner,
                                                                     TChange onChange)
{
    // The parent and the event filter are set up in the constructor, so another owner needs a new
    // window. Pointers obtained earlier from Instance or from this method are invalid after the
    // delete.
    if (PropertyWindow && PropertyWindow->Owner() != owner)
        delete PropertyWindow.data();
    if (!PropertyWindow)
        PropertyWindow = new TMaterialPropertyEditForm(owner);
    TMaterialPropertyEditForm& w = *PropertyWindow;
    w.SetMaterial(material);
    w.fOnChange = std::move(onChange);
    w.setWindowTitle(material ? QString::fromStdString(material->Materijal().Naziv) : QString());
    // The size has to be settled before the move, because PopUpPlace works from it.
    w.adjustSize();
    const QScreen* screen = QGuiApplication::screenAt(point) ? QGuiApplication::screenAt(point)
                                                             : QGuiApplication::primaryScreen();
    // Without any screen the width is taken as 1048576, so that the window practically never flips
    // to the left.
    w.move(PopUpPlace(point, w.size(), screen ? screen->geometry().width() : 1 << 20));
    w.show();
    return &w;
}

void TMaterialPropertyEditForm::SetMaterial(TMatTex* material)
{
    fMaterial = material;
    // Setting a spin box or check box emits the same signals as a user's edit. Without this flag,
    // filling would write rounded values back and call the callback for each control.
    fFilling = true;
    // Only the direct children are switched; Qt disables the controls inside the group boxes along
    // with them.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(material != nullptr);
    if (material) {
        const TMaterijalObj& m = material->Materijal();
        edTranparecy->setValue(int(std::lround((1.0f - m.MatProp.Diffuse[3]) * 255)));
        // button returns null for an id that has no radio button, so a stored mode outside the
        // list selects nothing here.
        if (QAbstractButton* b = rgBlendType->button(m.MatProp.AlfaMode))
            b->setChecked(true);
        Reflekt->setChecked(m.AddonData.Refleksija);
        edFacinaRefleksije->setValue(m.AddonData.Tiprefleksije);
        if (QAbstractButton* b = rgTipRefleksije->button(m.AddonData.TipBlendanja))
            b->setChecked(true);
        edShininess->setValue(m.MatProp.Shininess);
        LuxEdit->setText(QString::fromStdString(m.FLuxMatName));
        for (int tag = 0; tag < 4; ++tag)
            ShowSwatch(*Swatches[std::size_t(tag)], ColourOf(MaterialColour(*material, tag)));
    }
    fFilling = false;
}

void TMaterialPropertyEditForm::SwatchClicked(int tag)
{
    if (!fMaterial)
        return;
    QPushButton& swatch = *Swatches[std::size_t(tag)];
    if (const auto chosen = ChooseColor(swatch.property("Colour").value<QColor>())) {
        ShowSwatch(swatch, *chosen);
        // SetMatColor is given the colour with red in the lowest byte: red 255, green 128, blue 0
        // packs to 0x0080FF.
        const std::uint32_t bgr = std::uint32_t(chosen->red()) | std::uint32_t(chosen->green()) << 8 |
                                  std::uint32_t(chosen->blue()) << 16;
        Tmaterijal::SetMatColor(fMaterial, bgr, tag);
    }
    Changed();
}

void TMaterialPropertyEditForm::Changed()
{
    if (fOnChange)
        fOnChange(fMaterial);
}

// Copies the colours, shininess, blend mode and reflection settings to the other materials of the
// same group. Diffuse carries the transparency with it. Names and the render material stay each
// material's own. A material without an owner has no group, and nothing happens.
void TMaterialPropertyEditForm::ApplyToGroup()
{
    if (!fMaterial || !fMaterial->Owner())
        return;
    const TMaterijalObj& source = fMaterial->Materijal();
    Tmatdata& group = *fMaterial->Owner();
    for (int i = 0; i < group.Count(); ++i)
        if (TMatTex* other = group.GetMatTex(i); other && other != fMaterial) {
            TMaterijalObj& m = other->Materijal();
            m.MatProp.Ambient = source.MatProp.Ambient;
            m.MatProp.Diffuse = source.MatProp.Diffuse;
            m.MatProp.Specular = source.MatProp.Specular;
            m.MatProp.Emission = source.MatProp.Emission;
            m.MatProp.Shininess = source.MatProp.Shininess;
            m.MatProp.AlfaMode = source.MatProp.AlfaMode;
            m.AddonData.Refleksija = source.AddonData.Refleksija;
            m.AddonData.Tiprefleksije = source.AddonData.Tiprefleksije;
            m.AddonData.TipBlendanja = source.AddonData.TipBlendanja;
        }
}

void TMaterialPropertyEditForm::ChooseLuxMaterial()
{
    // Declared before the browser so that it is destroyed after it; the browser holds only a raw
    // pointer to the library.
    const auto library = CreateLuxDataBase();
    TLuxLBM2Form browser(this);
    browser.SetLuxMaterialDataBase(library.get());
    browser.fOnSelect = [this](TLuxLBM2Form& form) {
        LuxEdit->setText(QString::fromStdString(form.SelectedMat()));
        if (fMaterial)
            fMaterial->Materijal().FLuxMatName = form.SelectedMat();
    };
    browser.exec();
}

bool TMaterialPropertyEditForm::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed, never consumed, so the owner still handles its own hiding.
    if (watched == fOwner && event->type() == QEvent::Hide)
        hide();
    return QWidget::eventFilter(watched, event);
}

} // namespace kastro
