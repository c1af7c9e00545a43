/*
 * Edits a project's description and work models in one modal window. SetProjectOpisData copies the
 * stored values into the controls, and BitBtn2Click writes them back once the advance has parsed.
 * Model choices don't wait for that: a changed combo goes straight into the shared catalogue and,
 * through the report hook, into the holder's elements. Closing by accept or reject passes through
 * done, where CanClose can refuse. The window height is shared by all windows of the run and
 * reaches Kastro.ini through StoreOpisHeight.
 */
#include "costing/ui/opisprojekta.h"

#include "costing/ui/costingwindowhooks.h"
#include "editor/ui/custonvaredit.h"
#include "foundation/datetext.h"
#include "foundation/defaultdata.h"
#include "foundation/editablevarlist.h"
#include "foundation/messagetexts.h"
#include "foundation/numformat.h"
#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "model/holder.h"
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/projectopisdata.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace kastro {

namespace {

constexpr int kOpisMaxChars = 1280;
constexpr qint64 kDateZeroJulianDay = 2415019;  // 30 December 1899
// The window's height while the program runs; from Kastro.ini at first.
int OpisHeight = -1;

bool CatalogueHoldsModels(const TmodelList* catalogue)
{
    return catalogue && catalogue->SistemActive && catalogue->Count() > 0;
}

// Returns a reference to the catalogue's own pointer, so callers can assign through it. Roles 0 to
// 3 follow the order of the four combos.
Tmodel*& WorkModel(TmodelList& catalogue, int role)
{
    switch (role) {
    case 0: return catalogue.Podni;
    case 1: return catalogue.viseci;
    case 2: return catalogue.kolone;
    default: return catalogue.ostalo;
    }
}

// Adding the first entry to an empty combo already selects it and fires its change signal, so
// callers fill under fFilling to keep that from counting as a choice.
void FillModelCombo(QComboBox& combo, const std::vector<TModelChoice>& models)
{
    combo.clear();
    for (const TModelChoice& choice : models)
        combo.addItem(QString::fromStdString(choice.Text), QVariant::fromValue(static_cast<void*>(choice.Model)));
}

void SelectModel(QComboBox& combo, const Tmodel* model)
{
    // Clearing first leaves the combo blank when the model isn't among its entries, instead of
    // showing the first one as if it were chosen.
    combo.setCurrentIndex(-1);
    for (int i = 0; i < combo.count(); ++i)
        if (combo.itemData(i).value<void*>() == model)
            combo.setCurrentIndex(i);
}

} // namespace

void StoreOpisHeight()
{
    // A height still at -1 means no window was made in this run, and the stored value stays as it
    // is.
    if (OpisHeight >= 0)
        KastroIniWriteInteger("Opis", "Height", OpisHeight);
}

// Counts whole days from the zero date: 1 January 1900 is Julian day 2415021, which gives 2.
double DescriptionDateOf(const QDate& date)
{
    return double(date.toJulianDay() - kDateZeroJulianDay);
}

QDate DescriptionDate(double days)
{
    // The floor drops the time of day, so 2.75 still gives 1 January 1900.
    return QDate::fromJulianDay(kDateZeroJulianDay + qint64(std::floor(days)));
}

TOpisProjekta::TOpisProjekta(QWidget* parent) : QDialog(parent)
{
    setObjectName("OpisProjekta");
    setWindowTitle("Kastro: Opis projekta");
    setMaximumSize(592, 839);
    auto* fields = new QFormLayout;
    const auto line = [&](const char* name, const char* caption) {
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
        fields->addRow(caption, edit);
        return edit;
    };
    Edit3 = line("Edit3", "broj ponude");
    Edit21 = line("Edit21", "RN broj");
    DateTimePicker1 = new QDateEdit;
    DateTimePicker1->setObjectName("DateTimePicker1");
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(kShortDateDisplayFormat);
    fields->addRow("datum izrade projekta", DateTimePicker1);
    IntegerEdit1 = new QSpinBox;
    IntegerEdit1->setObjectName("IntegerEdit1");
    IntegerEdit1->setSuffix(" %");
    // The spin box clamps what is put into it: with the fallback range of 0 to 100, a stored
    // discount of 120 shows as 100 and is saved as 100 on accepting.
    IntegerEdit1->setRange(KastroIniInteger("CPONUDA", "MINR", 0), KastroIniInteger("CPONUDA", "MAXR", 100));
    fields->addRow("Rabat:", IntegerEdit1);
    Edit2 = line("Edit2", "Avans:");
    Edit2->installEventFilter(this);

    Panel4 = new QWidget;
    Panel4->setObjectName("Panel4");
    // The layout stays empty until SetProjectOpisData adds the field editor to it.
    new QVBoxLayout(Panel4);
    Panel4->layout()->setContentsMargins(0, 0, 0, 0);

    auto* opisBox = new QGroupBox("Opis");
    Opis = new QPlainTextEdit;
    Opis->setObjectName("Opis");
    // setPlainText fires this signal again, but the text is then exactly at the limit, so the
    // second run does nothing. It also moves the cursor to the start, hence the move back to the
    // end.
    connect(Opis, &QPlainTextEdit::textChanged, this, [this] {
        if (Opis->toPlainText().size() > kOpisMaxChars) {
            Opis->setPlainText(Opis->toPlainText().left(kOpisMaxChars));
            Opis->moveCursor(QTextCursor::End);
        }
    });
    (new QVBoxLayout(opisBox))->addWidget(Opis);

    gbModel = new QGroupBox("Model");
    gbModel->setObjectName("gbModel");
    auto* models = new QGridLayout(gbModel);
    const char* captions[] = {"Podni", "Viseći", "Kolona", "Ostalo"};
    QLabel** labels[] = {&lbPodni, &lbViseci, &lbKolona, &lbOstalo};
    QComboBox** combos[] = {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4};
    for (int i = 0; i < 4; ++i) {
        *labels[i] = new QLabel(captions[i]);
        *combos[i] = new QComboBox;
        (*combos[i])->setObjectName(QString("ComboBox%1").arg(i + 1));
        (*combos[i])->setProperty("Tag", i);
        models->addWidget(*labels[i], 0, i);
        models->addWidget(*combos[i], 1, i);
        QComboBox* combo = *combos[i];
        // The combo is captured by value because the loop variable is gone when the signal comes.
        // Its "Tag" tells ComboBox1Change which role it stands for.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { ComboBox1Change(combo); });
    }

    BitBtn2 = new QPushButton("Prihvati");
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setDefault(true);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(Panel4, 1);
    layout->addWidget(opisBox);
    layout->addWidget(gbModel);
    layout->addLayout(buttons);
    // Kastro.ini is asked only by the first window of the run; later ones open at the height last
    // seen by resizeEvent. The height is capped at 839, the window's maximum.
    if (OpisHeight < 0)
        OpisHeight = KastroIniInteger("Opis", "Height", 690);
    resize(560, std::min(OpisHeight, 839));
    TranslateForm(this, "OpisProj");
}

TOpisProjekta::~TOpisProjekta()
{
    // The editor works on fCombinedVarList, so it goes before the list is emptied and freed.
    // Deleting it also takes it out of Panel4, which would otherwise delete it as a child.
    delete fCustonVarEdit;
    // The list shows the description's own fields: they are not freed with it.
    if (fCombinedVarList)
        while (fCombinedVarList->Count() > 0)
            fCombinedVarList->Remove(0);
}

void TOpisProjekta::SetProjectOpisData(TProjectOpisData* data, TElementHolder* holder)
{
    if (!data) {
        reject();
        return;
    }
    fProjectOpisData = data;
    fHolder = holder;
    // From here until the end of the method, combo signals are ignored; otherwise filling the
    // combos would replace the models of existing elements.
    fFilling = true;
    fCombinedVarList = std::make_unique<TEditableVarList>();
    // Standard fields come first and only when the program defaults use them; the project's custom
    // fields follow.
    if (ProgramDefaults.DefProjekt.KoristiStandardnaPolja)
        for (int i = 0; i < data->DefaultFieldList().Count(); ++i)
            fCombinedVarList->Add(data->DefaultFieldList().GetVar(i));
    for (int i = 0; data->HasCustomFields() && i < data->CustomFieldList().Count(); ++i)
        fCombinedVarList->Add(data->CustomFieldList().GetVar(i));
    if (!fCustonVarEdit) {
        fCustonVarEdit = new TCustonVarEdit(Panel4);
        // Qt::Widget lets the editor sit inside Panel4 instead of opening as its own window.
        // Changing the flags hides a widget, which is why show() follows.
        fCustonVarEdit->setWindowFlags(Qt::Widget);
        fCustonVarEdit->ShowOKButton(false);
        Panel4->layout()->addWidget(fCustonVarEdit);
    }
    fCustonVarEdit->SetEditableVarList(fCombinedVarList.get());
    fCustonVarEdit->show();
    FillModels();
    Edit3->setText(QString::fromStdString(data->BrojPonude()));
    Edit21->setText(QString::fromStdString(data->BrojRadnogNaloga()));
    const QDate made = DescriptionDate(data->DatumIzrade());
    // A date of zero or less counts as not set and shows today, which accepting then stores.
    DateTimePicker1->setDate(made.isValid() && data->DatumIzrade() > 0 ? made : QDate::currentDate());
    StringList lines;
    // The description is stored as comma text, one item for each line; BitBtn2Click packs it the
    // same way.
    lines.SetCommaText(data->Opis);
    QStringList memo;
    for (const std::string& l : lines.Lines())
        memo << QString::fromStdString(l);
    Opis->setPlainText(memo.join('\n'));
    IntegerEdit1->setValue(data->Rabat());
    Edit2->setText(QString::fromStdString(FormatFloatMask("####0.00", double(data->Avans()))));
    fFilling = false;
}

// Fills the model combos and settles the roles that leave no choice: one model is taken at once,
// none gives the dummy model, and only several need the user. It writes to the catalogue itself,
// so opening the window can already set work models.
void TOpisProjekta::FillModels()
{
    TmodelList* catalogue = ModelCatalogue();
    if (!CatalogueHoldsModels(catalogue)) {
        gbModel->setEnabled(false);
        return;
    }
    gbModel->setEnabled(true);
    if (catalogue->SamoJeadnModelUprojektu) {
        for (QWidget* w : std::initializer_list<QWidget*>{ComboBox2, ComboBox3, ComboBox4, lbViseci, lbKolona, lbOstalo})
            w->hide();
        lbPodni->setText(gbModel->title());
        // Type 0 is asked for when one model serves the whole project; the separate roles ask for
        // types 1 to 4, one above their role number.
        const auto models = catalogue->ListaModelaPoTipu(0);
        FillModelCombo(*ComboBox1, models);
        ComboBox1->setEnabled(models.size() > 1);
        if (models.size() == 1)
            catalogue->Podni = models.front().Model;
        else if (models.empty())
            catalogue->Podni = catalogue->DummyModel();
        SelectModel(*ComboBox1, catalogue->Podni);
        // The other three roles follow the floor model, so the checks for missing models work
        // alike in both modes.
        for (int role = 1; role < 4; ++role)
            WorkModel(*catalogue, role) = catalogue->Podni;
    } else {
        for (int role = 0; role < 4; ++role) {
            QComboBox& combo = *Combos()[std::size_t(role)];
            const auto models = catalogue->ListaModelaPoTipu(role + 1);
            FillModelCombo(combo, models);
            combo.hide();
            if (models.size() == 1)
                WorkModel(*catalogue, role) = models.front().Model;
            else if (models.empty())
                WorkModel(*catalogue, role) = catalogue->DummyModel();
            else {
                SelectModel(combo, WorkModel(*catalogue, role));
                combo.show();
            }
        }
    }
    // Once all roles are set and the project has elements, the models are locked unless the
    // catalogue permits a change. An empty project can still choose.
    const bool allSet = catalogue->Podni && catalogue->viseci && catalogue->kolone && catalogue->ostalo;
    if (allSet && !catalogue->DozvoliPromjenuModela && fHolder && !fHolder->Elements().empty())
        for (QComboBox* combo : Combos())
            combo->setEnabled(false);
}

void TOpisProjekta::ComboBox1Change(QComboBox* combo)
{
    TmodelList* catalogue = ModelCatalogue();
    if (fFilling || !catalogue)
        return;
    // A combo without a current entry gives null here; the role is then cleared and no elements
    // are replaced.
    auto* chosen = static_cast<Tmodel*>(combo->currentData().value<void*>());
    const auto replace = [this](Tmodel* former, int kinds, Tmodel* replacement) {
        // An unset role has no former model, so a first choice replaces nothing.
        if (former && replacement && fHolder && CostingWindowHooks().ZamjenaPoModelu)
            CostingWindowHooks().ZamjenaPoModelu(*fHolder, former, kinds, replacement);
    };
    if (catalogue->SamoJeadnModelUprojektu) {
        // The former model must be read before the roles are overwritten, since the replacement
        // looks for elements by it.
        Tmodel* former = catalogue->Podni;
        for (int role = 0; role < 4; ++role)
            WorkModel(*catalogue, role) = chosen;
        // 15 is 1 + 2 + 4 + 8, all four kinds at once.
        replace(former, 15, chosen);
    } else {
        const int role = combo->property("Tag").toInt();
        Tmodel* former = WorkModel(*catalogue, role);
        WorkModel(*catalogue, role) = chosen;
        // The role number is the bit's position: the column combo has role 2, and 1 << 2 gives 4.
        replace(former, 1 << role, chosen);
    }
}

bool TOpisProjekta::BitBtn2Click()
{
    if (!fProjectOpisData)
        return false;
    double avans = 0;
    // Parsed before the first setter runs, so a bad number leaves the description wholly
    // unchanged.
    if (!TextToFloat(Edit2->text().trimmed().toStdString(), avans)) {
        ShowMessage("'" + Edit2->text().toStdString() + "' is not a valid floating point value");
        Edit2->setFocus();
        return false;
    }
    TProjectOpisData& d = *fProjectOpisData;
    d.SetBrojPonude(Edit3->text().toStdString());
    d.SetBrojRadnogNaloga(Edit21->text().toStdString());
    d.SetDatumIzrade(DescriptionDateOf(DateTimePicker1->date()));
    StringList lines;
    lines.SetLines(SplitLines(Opis->toPlainText().toStdString()));
    d.Opis = lines.CommaText();
    d.SetRabat(IntegerEdit1->value());
    d.SetAvans(float(avans));
    // This goes through done, so CanClose still decides whether the window closes; the values are
    // stored by then.
    accept();
    return true;
}

bool TOpisProjekta::CanClose()
{
    if (fCustonVarEdit && !fCustonVarEdit->CheckRequiredFields())
        return false;
    const TmodelList* catalogue = ModelCatalogue();
    // Without an active catalogue that holds models there is nothing to choose, so missing models
    // don't block closing.
    if (CatalogueHoldsModels(catalogue) &&
        (!catalogue->Podni || !catalogue->viseci || !catalogue->kolone || !catalogue->ostalo)) {
        ShowMessage(M_MMBZ);
        return false;
    }
    return true;
}

// QDialog sends accept, reject and the title bar's close button through here, so one check covers
// them all, cancelling included.
void TOpisProjekta::done(int result)
{
    if (CanClose())
        QDialog::done(result);
}

bool TOpisProjekta::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty())
        return QDialog::eventFilter(watched, event);
    const QChar c = text.front();
    if (watched == Edit2) {
        // Control characters such as Backspace and Enter go on to the edit.
        if (c.unicode() <= 30)
            return false;
        // A comma is entered as a point, and a second separator is dropped: "12" and a comma give
        // "12.", after which both keys do nothing. Returning true keeps the typed character itself
        // out.
        if (c == ',' || c == '.') {
            if (!Edit2->text().contains('.'))
                Edit2->insert(".");
            return true;
        }
        // True swallows the key, so of the remaining characters only digits reach the edit.
        return !c.isDigit();
    }
    return QDialog::eventFilter(watched, event);
}

void TOpisProjekta::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    OpisHeight = height();
}

} // namespace kastro
