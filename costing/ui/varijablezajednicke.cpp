/*
 * Builds and runs the closing window of a project: a scrolling page of variable pickers, model
 * boxes, decor fields and accessories above a fixed bar with the price and the offer button.
 * StartForm drives it. It filters the holder's elements, has the sum worker total them, and keeps
 * the worker's list in fElmList, which the fill steps and the offer button then read. Changes in
 * the accessories come back through NotifyChange, which refreshes the price. The offer button
 * refuses to go on while inactive accessories remain; otherwise it hands the holder to a script, a
 * print hook or the spreadsheet hook, depending on the configured script name.
 */
#include "costing/ui/varijablezajednicke.h"

#include "costing/finalwindowdata.h"
#include "costing/lengthsums.h"
#include "costing/ui/costingwindowhooks.h"
#include "editor/ui/oadbiraccessoriaform.h"
#include "foundation/costrowtemplates.h"
#include "foundation/editvar.h"
#include "foundation/editvarholder.h"
#include "foundation/folders.h"
#include "foundation/numformat.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/textcase.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/windowclosing.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/modelcatalogue.h"
#include "scripting/scripthostservices.h"
#include "scripting/scriptrunner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <filesystem>

namespace kastro {

namespace {

// A scroll box that answers each wheel step with one line up or down.
class TLineScrollArea : public QScrollArea {
protected:
    // The base class is not called, so its own scroll distance per wheel step never applies.
    // Accepting the event keeps it from travelling on to the parent widget.
    void wheelEvent(QWheelEvent* event) override
    {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(bar->value() + (event->angleDelta().y() < 0 ? bar->singleStep() : -bar->singleStep()));
        event->accept();
    }
};

// Shown unless the setting is 0, since a missing entry counts as 1. The constructor asks this for
// the field's visibility and NotifyChange for its text.
bool FinalWindowShowsPrice()
{
    return KastroIniInteger("ProjectComp", "ZVSC", 1) != 0;
}

bool FinalWindowElementType(TTipElementa type)
{
    return type != Import && type != VRZ && type != PRO && type != LAM && type != TEZid && type != Esudoper &&
           type != EDekor;
}

// Returned without a parent; the layout it is added to passes ownership to the window.
QLineEdit* DecorField(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TVarijableZajednickeForma::TVarijableZajednickeForma(QWidget* parent) : QDialog(parent)
{
    setObjectName("VarijableZajednickeForma");
    setWindowTitle("Završni prozor");
    setFixedWidth(812);
    Panel1 = new QWidget;
    Panel1->setObjectName("Panel1");
    // The layout installs itself on the panel. FillVariables casts Panel1's layout to QGridLayout
    // unchecked, so it has to stay a grid.
    new QGridLayout(Panel1);
    Panel2 = new QWidget;
    Panel2->setObjectName("Panel2");
    auto* models = new QGridLayout(Panel2);
    const char* modelCaptions[] = {"Model donjih:", "Model gornjih:", "Model kolona:", "Model ostalo:"};
    const char* decorCaptions[] = {"Dekor korpusa:", "Dekor fronte donjih:", "Dekor fronte gornjih:",
                                   "Dekor fronte kolona:"};
    // Addresses of the members, so that the loop can create and assign each one. Row i gets
    // ComboBox and Edit number i + 1, and the caption arrays must keep the same order. The combos
    // stay disabled: they only display.
    QComboBox** combos[] = {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
    for (int i = 0; i < 4; ++i) {
        *combos[i] = new QComboBox;
        (*combos[i])->setObjectName(QString("ComboBox%1").arg(i + 1));
        (*combos[i])->setEnabled(false);
        *edits[i] = DecorField(QString("Edit%1").arg(i + 1).toLatin1().constData());
        models->addWidget(new QLabel(modelCaptions[i]), i, 0);
        models->addWidget(*combos[i], i, 1);
        models->addWidget(new QLabel(decorCaptions[i]), i, 2);
        models->addWidget(*edits[i], i, 3);
    }
    Panel4 = new QWidget;
    Panel4->setObjectName("Panel4");
    new QVBoxLayout(Panel4);
    Panel4->layout()->setContentsMargins(0, 0, 0, 0);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->addWidget(Panel1);
    stack->addWidget(Panel2);
    stack->addWidget(Panel4);
    stack->addStretch();
    ScrollBox1 = new TLineScrollArea;
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setWidget(content);

    Panel3 = new QWidget;
    Panel3->setObjectName("Panel3");
    auto* bottom = new QHBoxLayout(Panel3);
    Edit5 = DecorField("Edit5");
    Edit5->setVisible(FinalWindowShowsPrice());
    btnPonuda = new QPushButton("Ponuda");
    btnPonuda->setObjectName("btnPonuda");
    connect(btnPonuda, &QPushButton::clicked, this, [this] { btnPonudaClick(); });
    // The filter sees the mouse press before the release that emits clicked, so the keys held are
    // already stored when btnPonudaClick runs.
    btnPonuda->installEventFilter(this);
    bottom->addWidget(Edit5);
    bottom->addStretch();
    bottom->addWidget(btnPonuda);
    AddCloseButton(*this, *bottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(Panel3);
    TranslateForm(this, "ZAVAR");
    btnPonuda->setText(QString::fromStdString(TranslateText(btnPonuda->text().toStdString())));
    aSumm_Worker = std::make_unique<TSumm_Worker>();
    // The size has to be set before centring, as the move subtracts half of it. On a 1920 x 1040
    // area the centre is (959, 519), the window's own is (405, 299), and the corner lands at (554,
    // 220).
    resize(812, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TVarijableZajednickeForma::~TVarijableZajednickeForma() = default;

// The holder is kept as a plain pointer for the offer button, so it must outlive the window's use
// of it. A null holder gives an empty list. FitHeight comes after the panels are filled or hidden,
// because it measures them.
void TVarijableZajednickeForma::StartForm(TElementHolder* holder)
{
    EHold = holder;
    std::vector<TElement*> shown;
    for (TElement* e : holder ? holder->Elements() : std::vector<TElement*>{})
        if (e && e->Visible() && FinalWindowElementType(e->TipElementa))
            shown.push_back(e);
    aSumm_Worker->SetList(&shown);
    aSumm_Worker->DoSumAll();
    fElmList = aSumm_Worker->List();
    FillDecors();
    FillVariables();
    FillModels();
    AccessoriaForm = TOadbirAccessoriaForm::ShowAccessoriesParented(*Panel4, holder,
                                                                    holder ? &holder->DodatnaProdaja() : nullptr, fElmList,
                                                                    [this](QWidget*) { NotifyChange(); });
    if (AccessoriaForm)
        AccessoriaForm->OnMoveToView = [this](QWidget* control) { ScrollBox1->ensureWidgetVisible(control); };
    FitHeight();
    // A change reported while the accessories form is still being made finds AccessoriaForm
    // unassigned, so the first price is written here.
    NotifyChange();
}

void TVarijableZajednickeForma::FillDecors()
{
    const std::pair<QLineEdit*, TDecorKind> decors[] = {{Edit1, TDecorKind::Korpus},
                                                        {Edit2, TDecorKind::FrontDonji},
                                                        {Edit3, TDecorKind::FrontGornji},
                                                        {Edit4, TDecorKind::FrontKolona}};
    for (const auto& [edit, kind] : decors)
        edit->setText(QString::fromStdString(DecorText(fElmList, kind)));
}

// The old pickers go first: their handlers point at variables of the current Holder, which is
// destroyed when the new one replaces it. The new handlers hold plain element pointers, so the
// elements must outlive Holder.
void TVarijableZajednickeForma::FillVariables()
{
    QLayout* old = Panel1->layout();
    while (QLayoutItem* item = old->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    Holder = std::make_unique<TeditVarHolder>(ConfigFolder);
    Holder->ReadPreDefinedVarNames();
    for (TElement* e : fElmList) {
        // A chosen value goes through the element's own change handling and recalculation.
        Holder->FillListWithNumbers(
            e->Varijable(), [e](TFileWorker*) { e->RecalcFormula(nullptr); },
            [e](const std::string& name, const std::string& value) { e->OnVarChange(name, TextToFloatDef(value, 0)); });
        if (TVarToKalk* costing = e->FindFormuleToKalk(); costing && costing->Fvar)
            Holder->FillListFrom(*costing->Fvar, {}, {});
    }
    Holder->ReadVarValues(5);
    auto* grid = static_cast<QGridLayout*>(old);
    // Counts only the variables shown, so skipped ones leave no gap in the grid, while i remains
    // the index in Holder. Two variables share a row: place 3 goes to row 1, columns 2 and 3.
    int place = 0;
    for (int i = 0; i < Holder->Count(); ++i) {
        TEditVar* var = Holder->GetVar(i);
        const StringList* values = var ? var->ValuesList() : nullptr;
        if (!values || values->Count() == 0)
            continue;
        auto* caption = new QLineEdit(QString::fromStdString(var->Caption()));
        caption->setEnabled(false);
        caption->setFrame(false);
        auto* pick = new QComboBox;
        pick->setObjectName(QString::fromStdString("Var" + var->VarName()));
        pick->setProperty("Tag", i);
        for (int v = 0; v < values->Count(); ++v) {
            const std::string& line = (*values)[v];
            // A line reads caption=value: "Bijela=3" shows "Bijela" and is matched by the value
            // "3". Without an equals sign the whole line is the caption and cannot match. The
            // comparison is of text, so "3.0" would not match "3".
            const std::size_t eq = line.find('=');
            pick->addItem(QString::fromStdString(line.substr(0, eq)));
            // A combo box selects row 0 by itself on its first item, so an index below 1 may still
            // mean nothing was found. Once a row past 0 is chosen, later duplicates are ignored.
            if (eq != std::string::npos && line.substr(eq + 1) == var->VarValue() && pick->currentIndex() < 1)
                pick->setCurrentIndex(v);
        }
        pick->setEnabled(!var->ReadOnly());
        // The activated signal comes only from the user's choice, so the preselection above
        // triggers no recalculation. Each line adds exactly one item, so the picker's index is
        // also the index in the values list.
        connect(pick, &QComboBox::activated, this, [var](int index) { var->PostaviIndex(index); });
        grid->addWidget(caption, place / 2, (place % 2) * 2);
        grid->addWidget(pick, place / 2, (place % 2) * 2 + 1);
        ++place;
    }
    Panel1->setVisible(place > 0);
}

// The panel is shown only for an active catalogue with a work model and at least one listed
// element whose model is in it. The work array must follow the order of the captions set in the
// constructor.
void TVarijableZajednickeForma::FillModels()
{
    TmodelList* catalogue = ModelCatalogue();
    bool inProject = false;
    for (TElement* e : fElmList)
        inProject |= catalogue && catalogue->GetModelByGuid(e->Model) != nullptr;
    if (!catalogue || !catalogue->SistemActive || !catalogue->GetHaveWorkModel() || !inProject) {
        Panel2->hide();
        return;
    }
    Tmodel* work[] = {catalogue->Podni, catalogue->viseci, catalogue->kolone, catalogue->ostalo};
    QComboBox* combos[] = {ComboBox1, ComboBox2, ComboBox3, ComboBox4};
    for (int role = 0; role < 4; ++role) {
        combos[role]->clear();
        for (int m = 0; m < catalogue->Count(); ++m) {
            combos[role]->addItem(QString::fromStdString(catalogue->GetModelByIndex(m)->Naziv));
            if (catalogue->GetModelByIndex(m) == work[role])
                combos[role]->setCurrentIndex(m);
        }
    }
}

// Only ever shrinks the window; taller content is left to the scroll box. With a bar of 45 and
// panels of 150 and 200 the result is 45 + 40 + 152 + 202 = 439, below 600, so it is applied. The
// test is isHidden because panels of a window not yet shown are not visible either, though nobody
// hid them.
void TVarijableZajednickeForma::FitHeight()
{
    int wanted = Panel3->sizeHint().height() + 40;
    for (QWidget* panel : {Panel2, Panel1, Panel4})
        if (!panel->isHidden())
            wanted += panel->sizeHint().height() + 2;
    if (wanted < height())
        resize(width(), wanted);
}

void TVarijableZajednickeForma::NotifyChange()
{
    // The total of the listed prices, to the cent however large (six significant digits
    // would drop the cents of a project above 10,000).
    if (FinalWindowShowsPrice() && AccessoriaForm)
        Edit5->setText(QString::fromStdString(FloatToStrF(AccessoriaForm->GetCijena(), 3, 15, 2)));
}

// An empty script name, or no configuration, leads to the spreadsheet hook; otherwise the
// extension picks the route. An unset hook or another extension ends the click without effect.
void TVarijableZajednickeForma::btnPonudaClick()
{
    const auto inactive = InactiveAccessories(fElmList);
    if (!inactive.empty()) {
        ShowMessage(InactiveAccessoriesMessage(inactive));
        return;
    }
    if (!EHold)
        return;
    const std::string script = WConfig ? WConfig->SkriptaPonude : std::string();
    const TCostingWindowHooks& hooks = CostingWindowHooks();
    if (script.empty()) {
        if (hooks.BuildAcc)
            hooks.BuildAcc(*EHold, fElmList, FindPathNoCase(SystemFolder, "ExcelTemp.xls"));
        return;
    }
    // Upper-cased so that "ponuda.fr3" and "ponuda.FR3" take the same route.
    const std::string ext = UpperUtf8(std::filesystem::path(script).extension().string());
    if (ext == ".KPS") {
        const auto& folder = ScriptHostServices().ScriptFolder;
        TScriptRunner::RunScriptHolder(EHold, FindPathNoCase(folder ? folder() : ProgramFolder + "Skripte/", script));
    } else if (ext == ".FR3" && hooks.PonudaPrint) {
        hooks.PonudaPrint(*EHold, script);
    }
}

// Translates Qt's flags into the shift-state bits that scripts read from RunShift. Ctrl with the
// left button gives ssCtrl | ssLeft.
void TVarijableZajednickeForma::btnPonudaMouseDown(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons)
{
    TShiftState shift = 0;
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    ScriptHostServices().RunShift = shift;
}

bool TVarijableZajednickeForma::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnPonuda && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        btnPonudaMouseDown(press->modifiers(), press->buttons());
    }
    // The press is only observed. Returning true here would keep it from the button, and clicked
    // would never follow.
    return QDialog::eventFilter(watched, event);
}

} // namespace kastro
