/*
 * Builds the accessories window from three folding sections and puts an editor into each one it
 * needs. Docked, RunOdabir fills the sections for a project and FitHeight fixes the total height.
 * As a dialog, RunOdabir1 hides two sections and fills only the cabinet tree. The editors report
 * changes through the shared CallBackFn, and GetCijena sums what they hold. The settings decide
 * which prices, discounts and sections appear.
 */
#include "editor/ui/oadbiraccessoriaform.h"

#include "catalogues/potrosnidata.h"
#include "editor/accessories.h"
#include "editor/ui/editopremaform.h"
#include "editor/ui/editostaloform.h"
#include "editor/ui/elementaccessorieseditform.h"
#include "foundation/settings.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/tipkapanel.h"
#include "model/holder.h"

#include <QVBoxLayout>

namespace kastro {

namespace {

constexpr int kSectionHeight = 200;
constexpr int kDialogHeight = 400;

// An empty folding section. Its top margin leaves room for the panel's own button strip, which
// stays in view when the section is folded.
TTipkaPanel* Section(const char* name, const char* caption)
{
    auto* panel = new TTipkaPanel;
    panel->setObjectName(name);
    panel->SetCaption(caption);
    panel->SetParentResize(false);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, panel->ButtonHeight() + 2, 2, 2);
    QObject::connect(panel, &TTipkaPanel::OnStateChange, panel, [panel](QObject*, bool opened) {
        // Only the direct children are switched; whatever lies inside them follows its parent.
        for (QWidget* body : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            body->setVisible(opened);
        panel->setFixedHeight(opened ? panel->H() : panel->ButtonHeight());
    });
    return panel;
}

// Puts the editor into the section. The height is also stored as H, since the state handler in
// Section returns to H when the section is opened again.
void Fill(TTipkaPanel& section, QWidget* body, int height)
{
    section.layout()->addWidget(body);
    section.SetH(height);
    section.setFixedHeight(height);
}

// Reads a flag of the settings; without loaded settings it counts as off.
bool Setting(bool TKastroSettings::*flag)
{
    return WConfig && WConfig.get()->*flag;
}

} // namespace

TOadbirAccessoriaForm::TOadbirAccessoriaForm(QWidget* parent)
    : QDialog(parent),
      tpOprema(Section("tpOprema", "Oprema")),
      tpOstalo(Section("tpOstalo", "Ostalo")),
      tpElementi(Section("tpElementi", "Elementi")),
      fPotrosniMatCjene(&PotrosniData())
{
    setObjectName("OadbirAccessoriaForm");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (TTipkaPanel* section : {tpOprema, tpOstalo, tpElementi})
        column->addWidget(section);
    column->addStretch();
    TranslateForm(this, "ZADNJIPROZOR");
}

TOadbirAccessoriaForm* TOadbirAccessoriaForm::ShowAccessoriesParented(QWidget& host, TElementHolder* holder,
                                                                       TdodatnaProdaja* ostalo,
                                                                       const std::vector<TElement*>& elements,
                                                                       TChange callBack)
{
    auto* form = new TOadbirAccessoriaForm(&host);
    // Without the dialog window flags the form is an ordinary child that a layout can hold.
    form->setWindowFlags(Qt::Widget);
    if (!host.layout())
        new QVBoxLayout(&host);
    host.layout()->addWidget(form);
    host.layout()->setAlignment(form, Qt::AlignTop);
    form->tpElementi->setVisible(Setting(&TKastroSettings::ZavShowElemente));
    // Must come before RunOdabir, which copies the callback into each editor it makes.
    form->CallBackFn = std::move(callBack);
    form->RunOdabir(holder, ostalo, elements);
    form->FitHeight();
    form->show();
    return form;
}

// Blocks until the dialog closes. The result is the same however it is closed; changes reach the
// caller through callBack.
bool TOadbirAccessoriaForm::RunAccessoriesDialog(const std::vector<TElement*>& elements, TChange callBack,
                                                 QWidget* parent)
{
    TOadbirAccessoriaForm form(parent);
    form.CallBackFn = std::move(callBack);
    form.RunOdabir1(elements);
    form.exec();
    return false;
}

void TOadbirAccessoriaForm::RunOdabir(TElementHolder* holder, TdodatnaProdaja* ostalo,
                                      const std::vector<TElement*>& elements)
{
    EHold = holder;
    ListaElemenata = elements;
    // Without a holder there is no project hardware, and the target stays null.
    Fpotmat = holder ? holder->Potrosni() : nullptr;
    const bool prices = Setting(&TKastroSettings::ZavShowCjene);
    const bool discounts = Setting(&TKastroSettings::ZavShowRabat);

    fEditOstaloForm = new TEditOstaloForm;
    fEditOstaloForm->SetDodatnaProdaja(ostalo);
    if (!discounts)
        fEditOstaloForm->SetVIMode(viuTool);
    fEditOstaloForm->OnChange = CallBackFn;
    Fill(*tpOstalo, fEditOstaloForm, kSectionHeight);

    fEditOpremaForm = new TEditOpremaForm;
    fEditOpremaForm->SetSource(&fPotrosniMatCjene->ListaGrupaPotrosnog());
    fEditOpremaForm->SetTarget(Fpotmat);
    fEditOpremaForm->OnChange = CallBackFn;
    // OnMoveToView is looked up at the time of the call, so it may be assigned after the sections
    // are filled.
    fEditOpremaForm->OnMoveToView = [this](QWidget* control) {
        if (OnMoveToView)
            OnMoveToView(control);
    };
    // Discounts show only together with prices: with discounts on but prices off the mode is
    // vioTool alone.
    fEditOpremaForm->SetVIMode(prices && discounts ? vioTool | vioRabat | vioPrice : prices ? vioTool | vioPrice : vioTool);
    Fill(*tpOprema, fEditOpremaForm, kSectionHeight);

    if (Setting(&TKastroSettings::ZavShowElemente))
        MakeElementTree(elements);
    else
        tpElementi->hide();
}

void TOadbirAccessoriaForm::RunOdabir1(const std::vector<TElement*>& elements)
{
    setWindowTitle("");
    EHold = nullptr;
    ListaElemenata = elements;
    tpOstalo->hide();
    tpOprema->hide();
    MakeElementTree(elements);
    // MakeElementTree has set the section to kSectionHeight, so the taller dialog height has to be
    // set after it.
    tpElementi->SetH(kDialogHeight);
    tpElementi->setFixedHeight(kDialogHeight);
    resize(std::max(width(), 640), kDialogHeight);
    fElementAccessoriesEditForm->ShowOdabir();
}

void TOadbirAccessoriaForm::MakeElementTree(const std::vector<TElement*>& elements)
{
    fElementAccessoriesEditForm = new TElementAccessoriesEditForm;
    fElementAccessoriesEditForm->SetElmList(elements);
    fElementAccessoriesEditForm->OnChange = CallBackFn;
    fElementAccessoriesEditForm->SetVIMode(Setting(&TKastroSettings::ZavShowCjene) ? viTool | viPrice : viTool);
    Fill(*tpElementi, fElementAccessoriesEditForm, kSectionHeight);
    // Shown explicitly, as the section may have been hidden before it was filled.
    tpElementi->show();
}

// Each section not hidden adds its height and the 2 pixel spacing: three open ones give 3 * (200 +
// 2) = 606. isHidden is asked, not isVisible, because the form is not yet on screen and its
// children would all count as invisible.
void TOadbirAccessoriaForm::FitHeight()
{
    int height = 0;
    for (TTipkaPanel* section : {tpOprema, tpOstalo, tpElementi})
        if (!section->isHidden())
            height += section->height() + 2;
    setFixedHeight(height);
}

double TOadbirAccessoriaForm::GetCijena() const
{
    // In the dialog there is no free sale editor and no project hardware, so the first counts as 0
    // and the second is passed as null.
    return AccessoriesTotal(ListaElemenata, Fpotmat, fEditOstaloForm ? fEditOstaloForm->Iznos() : 0,
                            Setting(&TKastroSettings::ZavShowCjene));
}

} // namespace kastro
