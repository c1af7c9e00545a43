/*
 * Leads the user through the pages of a drawer wizard and has a builder make the result. Typed
 * sizes go into the builder at once, while radio buttons, check boxes and lists are read together
 * when the last page opens. That page builds a preview drawer from both, and the real drawers are
 * made only after the dialog was accepted. A timer draws the sample drawer on the first page and
 * the preview on the last. The bounds of the opening pass through MinMaxObj, which is cleared
 * before the measuring and read after it.
 */
#include "construction/ui/ladicaform.h"

#include "construction/carcass/carcasswords.h"
#include "construction/carcass/doors.h"
#include "construction/openingservices.h"
#include "construction/ui/drawerpreview.h"
#include "foundation/numtext.h"
#include "construction/ui/namedwidget.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/integeredit.h"
#include "catalogues/potrosnidata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/innerbox.h"
#include "model/recalcqueue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// Step numbers are names, not positions: the pages follow as 10, 3, 5, 1, 2, 4, 9. Step 3 has no
// way back, so the welcome page doesn't return once left.
struct TPageInfo {
    int step;
    const char* title;
    int next;  // 0: accept
    int back;  // -1: none
};
const TPageInfo Pages[] = {
    {10, "Dobrodošli u pomocnik za izradu ladice.", 3, -1},
    {3, "1. Odredivanje vanjskih dimenzija", 5, -1},
    {5, "2. Karakteristike bocnih ploha", 1, 3},
    {1, "3. Karakteristike ledne plohe", 2, 5},
    {2, "4. Karakteristike dna", 4, 1},
    {4, "5. Karakteristike fronte", 9, 2},
    {9, "6. Ladica je dovršena", 0, 4},
};

// An unknown step gives the first entry, the welcome page, so the reference is valid in any case.
const TPageInfo& PageOf(int step)
{
    for (const TPageInfo& page : Pages)
        if (page.step == step)
            return page;
    return Pages[0];
}

// A drawer without parent may still wait for its recalculation.
void FreeDrawer(std::unique_ptr<TElement>& drawer)
{
    if (!drawer)
        return;
    RecalcList.WaitFor();
    drawer.reset();
}

QCheckBox* BandBox(QHBoxLayout* row, const char* name, const char* caption)
{
    auto* box = Named(new QCheckBox(caption), name);
    row->addWidget(box);
    return box;
}

// The whole number at the start of an edit's text; 0 when there is none.
int WholeNumberIn(const QString& text)
{
    // Only the leading digits count: "18.5" and "18mm" give 18, " -3" gives -3. A number too large
    // for int gives 0 as well, since toInt returns 0 when it fails.
    const QRegularExpressionMatch match = QRegularExpression("^\\s*-?\\d+").match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toInt() : 0;
}

} // namespace

// All pages have to exist before the lists are filled and before imabocneClick and ShowValues run,
// because these reach into widgets of several pages.
TLadicaForm::TLadicaForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("LadicaForm");
    setWindowTitle("Pomocnik");
    auto* layout = new QVBoxLayout(this);
    Naslov = Named(new QLabel, "Naslov");
    QFont titleFont = Naslov->font();
    titleFont.setBold(true);
    Naslov->setFont(titleFont);
    layout->addWidget(Naslov);
    Stranice = Named(new QStackedWidget, "Stranice");
    layout->addWidget(Stranice, 1);
    // addWidget returns the place in the stack, which differs from the step: step 10 gets 0, step
    // 3 gets 1 and step 9 gets 6. ShowStep looks it up in fPageOfStep.
    const std::pair<int, QWidget*> pages[] = {{10, WelcomePage()}, {3, OuterSizePage()}, {5, SidesPage()},
                                              {1, BackPage()},     {2, BottomPage()},    {4, FrontPage()},
                                              {9, FinishedPage()}};
    for (const auto& [step, page] : pages)
        fPageOfStep[step] = Stranice->addWidget(page);

    auto* buttons = new QHBoxLayout;
    Pomoc = Named(new QPushButton("Pomoc"), "Pomoc");
    Pomoc->setEnabled(false);
    Natrag = Named(new QPushButton("Korak natrag..."), "Natrag");
    Nastavak = Named(new QPushButton("Nastavak..."), "Nastavak");
    Odustajem = Named(new QPushButton("Odustajem"), "Odustajem");
    buttons->addWidget(Pomoc);
    buttons->addStretch();
    buttons->addWidget(Natrag);
    buttons->addWidget(Nastavak);
    buttons->addWidget(Odustajem);
    layout->addLayout(buttons);
    connect(Nastavak, &QPushButton::clicked, this, [this] { NextClick(); });
    connect(Natrag, &QPushButton::clicked, this, [this] { BackClick(); });
    connect(Odustajem, &QPushButton::clicked, this, &QDialog::reject);

    fTimer = new QTimer(this);
    fTimer->setInterval(10);
    connect(fTimer, &QTimer::timeout, this, [this] { TimerTick(); });

    TranslateForm(this, "WizLadica");
    FrontOverlap = TFrontOverlap();
    FillCatalogueLists();
    // The radio buttons were set before their signals were connected, so the panels are brought in
    // line with them once by hand.
    imabocneClick();
    ShowValues();
    // The sample drawer for the welcome page comes from the builder's starting values, before any
    // element is known. If they allow none, tmplad stays null and TimerTick draws nothing.
    if (fBuilder.CanBuild())
        tmplad.reset(fBuilder.BuildDrawer(nullptr));
    ShowStep(10);
}

// The timer stops first, so no tick reaches a drawer being freed. Leaving the drawers to the
// members' own destruction would skip the wait for their recalculation.
TLadicaForm::~TLadicaForm()
{
    fTimer->stop();
    FreeDrawer(fPreviewLad);
    FreeDrawer(tmplad);
}

// The tag ties an edit to its value: ShowValues writes and sirinaladiceChange reads by the same
// number. A tag used twice would push the first edit out of fEdits.
QLineEdit* TLadicaForm::ValueEdit(const char* name, int tag, bool readOnly)
{
    auto* edit = Named(new QLineEdit, name);
    edit->setProperty("Tag", tag);
    edit->setReadOnly(readOnly);
    fEdits[tag] = edit;
    if (!readOnly) {
        // textEdited comes only from the user, unlike textChanged, so texts written by ShowValues
        // don't return as input.
        connect(edit, &QLineEdit::textEdited, this, [this, tag](const QString& text) { sirinaladiceChange(tag, text); });
        // Once the user leaves it, the edit shows the value it gave.
        connect(edit, &QLineEdit::editingFinished, this, [this] { ShowValues(); });
    }
    return edit;
}

QWidget* TLadicaForm::WelcomePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Named(new QLabel("Pomocnik vodi kroz izradu ladice korak po korak: vanjske dimenzije, bocne plohe, leđa, dno i fronta."), "Uvod"));
    // With no factory registered, or one that returns null, the page gets a plain panel and the
    // wizard works on without a picture.
    if (const auto& factory = DrawerPreviewFactory())
        fWelcomePreview = factory(page);
    QWidget* panel = fWelcomePreview ? fWelcomePreview->Panel() : new QWidget;
    panel->setObjectName("GLPanel1");
    panel->setMinimumSize(240, 180);
    layout->addWidget(panel, 1);
    return page;
}

QWidget* TLadicaForm::OuterSizePage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow("Širina fronte:", ValueEdit("sirinafronte", 4));
    form->addRow("Visina fronte:", ValueEdit("visinarfonte", 5));
    form->addRow("Dubina ladice:", ValueEdit("dubinaladice", 3));
    form->addRow("Broj ladica:", ValueEdit("Edit1", 14));
    form->addRow("Slobodni prostor:", ValueEdit("Prostor", 13, true));
    form->addRow("Unutarnja visina:", ValueEdit("UnutraV", 18, true));
    form->addRow("Širina ladice:", ValueEdit("sirinaladice", 1));
    // Not typed by the user: sirinaladiceChange has the builder update it when the front height
    // (5) or one of the box offsets (16, 17) changes.
    form->addRow("Visina ladice:", ValueEdit("visinaladice", 2, true));
    form->addRow("Širina vodilice:", ValueEdit("Sirinav", 15));
    form->addRow("Box od doljnjeg ruba:", ValueEdit("Boxpodig", 16));
    form->addRow("Box od gornjeg ruba:", ValueEdit("BoxSpusten", 17));
    RubButton = Named(new QPushButton("Položaj rubova..."), "RubButton");
    connect(RubButton, &QPushButton::clicked, this, [this] { RubClick(); });
    form->addRow(RubButton);
    return page;
}

QWidget* TLadicaForm::SidesPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    imabocne = Named(new QRadioButton("Izrada bocnih stranica"), "imabocne");
    gotovebocne = Named(new QRadioButton("Gotove bocne stranice"), "gotovebocne");
    // Checked before the signals are connected further down, because imabocneClick uses panels of
    // later pages that don't exist yet.
    imabocne->setChecked(true);
    layout->addWidget(imabocne);
    layout->addWidget(gotovebocne);

    SidePanel = Named(new QGroupBox("Bocne stranice"), "SidePanel");
    auto* sides = new QFormLayout(SidePanel);
    sides->addRow("Debljina:", ValueEdit("debljinabocnih", 6));
    Bocnatraka = Named(new QComboBox, "Bocnatraka");
    sides->addRow("Traka:", Bocnatraka);
    auto* bands = new QHBoxLayout;
    btd = BandBox(bands, "btd", "Dolje");
    btg = BandBox(bands, "btg", "Gore");
    bto = BandBox(bands, "bto", "Otraga");
    sides->addRow(bands);
    vodilice = Named(new QComboBox, "vodilice");
    sides->addRow("Vodilice:", vodilice);
    layout->addWidget(SidePanel);

    // Stays visible beside SidePanel; imabocneClick enables one of the two, depending on the radio
    // button that is checked.
    MetalPanel = Named(new QGroupBox("Metalni box"), "MetalPanel");
    auto* metal = new QFormLayout(MetalPanel);
    MetalBoxList = Named(new QComboBox, "MetalBoxList");
    metal->addRow("Box:", MetalBoxList);
    layout->addWidget(MetalPanel);

    // Radio buttons with the same parent exclude each other. The group box is a parent of its own
    // for this pair, so choosing a joint doesn't clear the choice of sides above.
    auto* joining = Named(new QGroupBox(" spajanje "), "Spajanje");
    auto* joinRow = new QHBoxLayout(joining);
    Bokchkbut = Named(new QRadioButton("Bok"), "Bokchkbut");
    ledjachkbut = Named(new QRadioButton("leda"), "ledjachkbut");
    Bokchkbut->setChecked(true);
    joinRow->addWidget(Bokchkbut);
    joinRow->addWidget(ledjachkbut);
    layout->addWidget(joining);
    layout->addStretch();
    for (QRadioButton* radio : {imabocne, gotovebocne})
        connect(radio, &QRadioButton::toggled, this, [this] { imabocneClick(); });
    return page;
}

QWidget* TLadicaForm::BackPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow("Debljina leđa:", ValueEdit("debljinaledja", 7));
    zadnjatraka = Named(new QComboBox, "zadnjatraka");
    form->addRow("Traka:", zadnjatraka);
    auto* bands = new QHBoxLayout;
    ztd = BandBox(bands, "ztd", "Dolje");
    ztg = BandBox(bands, "ztg", "Gore");
    form->addRow(bands);
    return page;
}

QWidget* TLadicaForm::BottomPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    Obicnodno = Named(new QRadioButton("Obicno dno"), "Obicnodno");
    Urezanodno = Named(new QRadioButton("Urezano dno"), "Urezanodno");
    PodDno = Named(new QRadioButton("Nosivo dno"), "PodDno");
    Obicnodno->setChecked(true);
    for (QRadioButton* radio : {Obicnodno, Urezanodno, PodDno}) {
        layout->addWidget(radio);
        connect(radio, &QRadioButton::toggled, this, [this] { imabocneClick(); });
    }
    auto* thickness = new QFormLayout;
    thickness->addRow("Debljina dna:", ValueEdit("debljinadna", 8));
    layout->addLayout(thickness);
    // Enabled only for the grooved bottom. Its two numbers go into the builder as they are typed
    // and stay there when another bottom is chosen.
    GroovePanel = Named(new QGroupBox("Utor"), "GroovePanel");
    auto* groove = new QFormLayout(GroovePanel);
    groove->addRow("Odmak od dolje:", ValueEdit("odmakodzdola", 9));
    groove->addRow("Dubina utora:", ValueEdit("dubinaureza", 12));
    layout->addWidget(GroovePanel);
    auto* insets = new QFormLayout;
    ie1 = Named(new TIntegerEdit, "ie1");
    ie2 = Named(new TIntegerEdit, "ie2");
    // Both insets may be negative. They are enabled only for the load-bearing bottom, but
    // TakeChoices reads them for every kind.
    for (TIntegerEdit* edit : {ie1, ie2}) {
        edit->SetMin(-100);
        edit->SetMax(100);
        edit->SetValue(0);
    }
    ie1Label = Named(new QLabel("lijevo-desno"), "ie1Label");
    ie2Label = Named(new QLabel("naprjed-nazad"), "ie2Label");
    insets->addRow(ie1Label, ie1);
    insets->addRow(ie2Label, ie2);
    layout->addLayout(insets);
    layout->addStretch();
    return page;
}

QWidget* TLadicaForm::FrontPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    Jednostruka = Named(new QRadioButton("Jednostruka"), "Jednostruka");
    dvostruka = Named(new QRadioButton("Dvostruka"), "dvostruka");
    Jednostruka->setChecked(true);
    for (QRadioButton* radio : {Jednostruka, dvostruka}) {
        layout->addWidget(radio);
        connect(radio, &QRadioButton::toggled, this, [this] { imabocneClick(); });
    }
    InnerPanel = Named(new QGroupBox("Unutarnja fronta"), "InnerPanel");
    auto* inner = new QFormLayout(InnerPanel);
    inner->addRow("Debljina:", ValueEdit("debljinaunutarnje", 10));
    unuttraka = Named(new QComboBox, "unuttraka");
    inner->addRow("Traka:", unuttraka);
    auto* innerBands = new QHBoxLayout;
    utd = BandBox(innerBands, "utd", "Dolje");
    utg = BandBox(innerBands, "utg", "Gore");
    inner->addRow(innerBands);
    layout->addWidget(InnerPanel);

    // These rows stand outside InnerPanel, so they stay enabled for a single and a double front
    // alike.
    auto* outer = new QFormLayout;
    outer->addRow("Debljina fronte:", ValueEdit("debljinavanjske", 11));
    vanjskatraka = Named(new QComboBox, "vanjskatraka");
    outer->addRow("Traka:", vanjskatraka);
    auto* bands = new QHBoxLayout;
    vtd = BandBox(bands, "vtd", "Dolje");
    vtg = BandBox(bands, "vtg", "Gore");
    vtl = BandBox(bands, "vtl", "Lijevo");
    vtde = BandBox(bands, "vtde", "Desno");
    outer->addRow(bands);
    RuckicaCombo = Named(new QComboBox, "RuckicaCombo");
    outer->addRow("Ručica:", RuckicaCombo);
    GodOkrenut = Named(new QCheckBox("Okrenut god"), "GodOkrenut");
    outer->addRow(GodOkrenut);
    layout->addLayout(outer);
    layout->addStretch();
    return page;
}

QWidget* TLadicaForm::FinishedPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // A second preview is needed because its panel is made for one page and can't stand on two.
    if (const auto& factory = DrawerPreviewFactory())
        fFinishedPreview = factory(page);
    QWidget* panel = fFinishedPreview ? fFinishedPreview->Panel() : new QWidget;
    panel->setObjectName("GLPanel2");
    panel->setMinimumSize(240, 180);
    layout->addWidget(panel, 1);
    return page;
}

void TLadicaForm::FillCatalogueLists()
{
    const TPotrosniData& catalogue = PotrosniData();
    for (int i = 0; i < catalogue.GetCount(Duzni); ++i)
        if (const TPotDataObj* item = catalogue.GetData(Duzni, i))
            Bocnatraka->addItem(QString::fromStdString(item->GetNaziv()), item->Index());
    std::vector<std::pair<std::string, int>> pieces;
    for (int i = 0; i < catalogue.GetCount(Komadni); ++i)
        if (const TPotDataObj* item = catalogue.GetData(Komadni, i))
            pieces.emplace_back(item->GetNaziv(), item->Index());
    // Equal names keep their catalogue order, as the sort is stable. It compares bytes, so a name
    // starting with "Š" comes after one starting with "Z".
    std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, index] : pieces)
        vodilice->addItem(QString::fromStdString(name), index);
    // The catalogue index has to be copied along with the text; without it CatalogueIndexOf would
    // read 0 for any choice.
    const auto copy = [](const QComboBox* from, QComboBox* to) {
        for (int i = 0; i < from->count(); ++i)
            to->addItem(from->itemText(i), from->itemData(i));
    };
    for (QComboBox* list : {zadnjatraka, unuttraka, vanjskatraka})
        copy(Bocnatraka, list);
    for (QComboBox* list : {MetalBoxList, RuckicaCombo})
        copy(vodilice, list);
    // A combo box selects its first entry as soon as it gets one. Clearing that keeps "nothing
    // chosen" apart from a real choice of the first article.
    for (QComboBox* list : {Bocnatraka, zadnjatraka, unuttraka, vanjskatraka, vodilice, MetalBoxList, RuckicaCombo})
        list->setCurrentIndex(-1);
}

int TLadicaForm::CatalogueIndexOf(const QComboBox* list)
{
    return list && list->currentIndex() >= 0 ? list->currentData().toInt() : -1;
}

// Skips the edit with typingTag, so the text isn't replaced under the user's hands. at() throws
// for a tag without an edit, so every tag listed here has to be created on some page.
void TLadicaForm::ShowValues(int typingTag)
{
    const TLadicaBuilder& b = fBuilder;
    const std::pair<int, double> values[] = {
        {1, b.sirlad},   {2, b.vislad},     {3, b.dublad},   {4, b.sirfr},      {5, b.visfr},     {6, b.debbok},
        {7, b.debledja}, {8, b.debdno},     {9, b.pomakdno}, {10, b.debfrun},   {11, b.debfr},    {12, b.urezdno},
        {14, double(b.brojladica)},         {15, b.VodilicaW}, {16, b.BoxUp},   {17, b.BoxLow}};
    const auto show = [this, typingTag](int tag, const std::string& text) {
        QLineEdit* edit = fEdits.at(tag);
        // setText moves the cursor and drops the selection, so an edit that already shows the
        // value is left alone.
        if (tag != typingTag && edit->text() != QString::fromStdString(text))
            edit->setText(QString::fromStdString(text));
    };
    for (const auto& [tag, value] : values)
        show(tag, ValueText(value));
    show(13, std::to_string(b.PrazanProstor));
    show(18, WholeNumberText(b.InProstor));
}

// Stores the whole number at the start of the text, so 18.5 goes in as 18. Edits that other values
// depend on show the rest again at once; the others wait for editingFinished.
void TLadicaForm::sirinaladiceChange(int tag, const QString& text)
{
    TLadicaBuilder& b = fBuilder;
    const int value = WholeNumberIn(text);
    // Indexed by tag, with an empty slot for 0 because tags begin at 1. The order has to match the
    // pairs in ShowValues.
    float* fields[] = {nullptr,     &b.sirlad,   &b.vislad,  &b.dublad,  &b.sirfr,  &b.visfr,
                       &b.debbok,   &b.debledja, &b.debdno,  &b.pomakdno, &b.debfrun, &b.debfr,
                       &b.urezdno};
    if (tag >= 1 && tag <= 12) {
        *fields[tag] = float(value);
        if (tag == 5) {
            // The box height has to be updated before ShowValues, or its read-only edit would show
            // the old one.
            b.UpdateBoxHeight();
            ShowValues(tag);
        }
        return;
    }
    switch (tag) {
    case 13:
        b.PrazanProstor = value;
        break;
    case 14:
        b.SetDrawerCount(value);
        ShowValues(tag);
        break;
    case 15:
        b.VodilicaW = float(value);
        // A runner on each side takes its width from the drawer: with MaxSirLad at 560 and 13
        // typed, the width is 560 - 2 * 13 = 534.
        b.sirlad = b.MaxSirLad - 2 * b.VodilicaW;
        b.Measure();
        ShowValues(tag);
        break;
    case 16:
    case 17:
        (tag == 16 ? b.BoxUp : b.BoxLow) = float(value);
        b.UpdateBoxHeight();
        ShowValues(tag);
        break;
    default:
        break;
    }
}

// Sets all dependent panels from the radio buttons, whichever was clicked. A switch fires toggled
// for the button going off and the one going on; the second run sees the final state.
void TLadicaForm::imabocneClick()
{
    SidePanel->setEnabled(imabocne->isChecked());
    MetalPanel->setEnabled(gotovebocne->isChecked());
    GroovePanel->setEnabled(Urezanodno->isChecked());
    InnerPanel->setEnabled(dvostruka->isChecked());
    const bool loadBearing = PodDno->isChecked();
    for (QWidget* widget : std::initializer_list<QWidget*>{ie1, ie2, ie1Label, ie2Label})
        widget->setEnabled(loadBearing);
}

// ShowStep calls this on entering the last page. Until then the builder still holds the earlier
// choices, unlike the typed sizes.
void TLadicaForm::TakeChoices()
{
    TLadicaBuilder& b = fBuilder;
    b.Sides = gotovebocne->isChecked() ? lsMetalBox : lsOwnSides;
    b.Bottom = PodDno->isChecked() ? lbLoadBearing : Urezanodno->isChecked() ? lbGrooved : lbPlain;
    b.DoubleFront = dvostruka->isChecked();
    b.BackBehindSides = ledjachkbut->isChecked();
    b.ie1 = ie1->Value();
    b.ie2 = ie2->Value();
    b.GodOkrenut = GodOkrenut->isChecked();
    // The first value is the place in the list, -1 for no band. The flags follow the front's
    // boxes: bottom, top, left, right. Sides have their back edge in the fourth place and no box
    // for the third, which stays false.
    b.SideBands = {Bocnatraka->currentIndex(), {btd->isChecked(), btg->isChecked(), false, bto->isChecked()}};
    b.BackBands = {zadnjatraka->currentIndex(), {ztd->isChecked(), ztg->isChecked(), false, false}};
    b.InnerBands = {unuttraka->currentIndex(), {utd->isChecked(), utg->isChecked(), false, false}};
    b.FrontBands = {vanjskatraka->currentIndex(),
                    {vtd->isChecked(), vtg->isChecked(), vtl->isChecked(), vtde->isChecked()}};
    // These lists are sorted by name, so the place in the list says nothing about the catalogue
    // and the stored index is passed instead.
    b.Runner = CatalogueIndexOf(vodilice);
    b.MetalBox = CatalogueIndexOf(MetalBoxList);
    b.Handle = CatalogueIndexOf(RuckicaCombo);
}

void TLadicaForm::ShowStep(int k)
{
    fTimer->stop();
    const TPageInfo& page = PageOf(k);
    fStep = page.step;
    Stranice->setCurrentIndex(fPageOfStep.at(fStep));
    Naslov->setText(QString::fromUtf8(page.title));
    fNextTag = page.next;
    fBackTag = page.back;
    Natrag->setEnabled(fBackTag >= 0);
    // Switched on again for every page, since an earlier visit to the last one may have left it
    // off.
    Nastavak->setEnabled(true);
    if (fStep == 9) {
        // The choices have to reach the builder before it is asked whether it can build. The old
        // preview goes first, so a changed value shows in a newly built drawer.
        TakeChoices();
        FreeDrawer(fPreviewLad);
        // A drawer with no front or box height cannot be built, nor accepted.
        Nastavak->setEnabled(fBuilder.CanBuild());
        if (fBuilder.CanBuild())
            fPreviewLad.reset(fBuilder.BuildDrawer(nullptr));
    }
    if (fStep == 10 || fStep == 9)
        fTimer->start();
}

void TLadicaForm::NextClick()
{
    // The last page has 0 as its next step, which is no page: PageOf would turn it into the
    // welcome page, so this step accepts instead.
    if (fStep != 9) {
        ShowStep(fNextTag);
        return;
    }
    if (fBuilder.CanBuild())
        accept();
}

void TLadicaForm::BackClick()
{
    if (fBackTag < 0)
        return;
    if (fStep == 9)
        FreeDrawer(fPreviewLad);
    ShowStep(fBackTag);
}

void TLadicaForm::RubClick()
{
    if (const auto& dialog = OpeningServices().GetPolozajRuba) {
        // The depth passes through the dialog as a whole number: a Dubina of 18.6 goes in as 19
        // and is stored back whole, even when the user changes nothing.
        int depth = int(std::lround(FrontOverlap.Dubina));
        dialog(FrontOverlap.Left, FrontOverlap.Right, FrontOverlap.Top, FrontOverlap.Bottom, depth);
        FrontOverlap.Dubina = depth;
    }
    Remeasure();
}

// The edits are written last, so they show the outcome of both the measuring and the new heights.
void TLadicaForm::Remeasure()
{
    fBuilder.Measure();
    fBuilder.RecalcHeights();
    ShowValues();
}

void TLadicaForm::TimerTick()
{
    const bool welcome = fStep == 10;
    IDrawerPreview* preview = welcome ? fWelcomePreview.get() : fFinishedPreview.get();
    TElement* drawer = welcome ? tmplad.get() : fPreviewLad.get();
    if (!preview || !drawer)
        return;
    // Dividing millimetres by 2000 gives half the size in metres. A drawer 500 deep, 200 high and
    // 600 wide has its centre at (-0.25, 0.1, 0.3), with the depth running towards negative x.
    const Vec3f centre{float(-drawer->Dubina() / 2000), float(drawer->Visina() / 2000),
                       float(drawer->Sirina() / 2000)};
    preview->DrawFrame(*drawer, centre);
}

void TLadicaForm::FreePreview()
{
    FreeDrawer(fPreviewLad);
}

// The builder needs the element before Remeasure, and the side boards are taken after it, when
// MinMaxObj holds the bounds of this opening.
void TLadicaForm::Prepare(TElement* e)
{
    fBuilder.MasterE = e;
    ShowStep(10);
    Remeasure();
    // Only a board counts as a side. Another kind of object gives null, and so does a missing
    // bound, as dynamic_cast of a null pointer is null.
    fBuilder.bokl = dynamic_cast<Tdaska*>(MinMaxObj.Left) ? MinMaxObj.Left : nullptr;
    fBuilder.bokd = dynamic_cast<Tdaska*>(MinMaxObj.Right) ? MinMaxObj.Right : nullptr;
}

// Returns null when the user gives up. The timer stops before the preview is freed, and the
// preview is gone before the builder makes the real drawers.
TElement* TLadicaForm::StartWizard(TElement* e)
{
    Prepare(e);
    const bool accepted = exec() == QDialog::Accepted;
    fTimer->stop();
    FreePreview();
    return accepted ? fBuilder.AcceptDrawers() : nullptr;
}

TElement* RunLadicaWizard(TElement* element)
{
    // Bounds left by an earlier measurement could otherwise be taken for the sides of this element
    // in Prepare.
    MinMaxObj.Left = MinMaxObj.Right = MinMaxObj.Top = MinMaxObj.Bottom = nullptr;
    TLadicaForm form;
    return form.StartWizard(element);
}

} // namespace kastro
