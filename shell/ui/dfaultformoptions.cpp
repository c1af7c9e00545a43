// The pages of the defaults dialog for oversizes, labels, placing, price kinds, the
// cut list, the project description, the checks, the project options, CNC and
// services.
#include "shell/ui/dfaultform.h"

#include "editor/ui/curveoutlineform.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/numtext.h"
#include "foundation/outlineinfo.h"
#include "foundation/settings.h"
#include "foundation/ui/folderdialog.h"
#include "foundation/ui/integeredit.h"
#include "foundation/useralerts.h"
#include "joints/ui/obradarubaform.h"
#include "foundation/programfolders.h"
#include "shell/ui/defaultsbinder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <filesystem>

namespace kastro {

namespace {

namespace fs = std::filesystem;

// The element kinds whose labels can be shown, in the order of their enumeration.
constexpr const char* kLabelKinds[] = {
    "Element", "Aparat", "Podni", "Podni kutni", "Viseci", "Viseci kutni", "Ladica", "Fronta elementa",
    "Radna ploca", "Vrata", "Prozor", "Svjetiljka", "Zid", "Kastro Aparat", "Ruckica", "Kolona", "Nogica",
    "Sudoper", "Ledna maska", "Cokla", "Zidna letva", "Bocna ploha"};

// The least program name length of each CNC program naming.
constexpr int kLeastNameLength[] = {10, 1, 1, 12, 12};

// Enables the controls of those names, and their labels, while the condition holds.
void EnableWith(QWidget* form, bool on, std::initializer_list<const char*> names)
{
    // Each control's label is found by the prefix "lbl" before the control's own name, so
    // "edPovecajNa" also covers "lbledPovecajNa". Names without a widget are skipped, which lets
    // check boxes and groups pass through the same loop. Renaming a control on a page without
    // renaming it in the rules therefore ends its enabling without any error.
    for (const char* name : names) {
        for (const QString& objectName : {QString(name), QString("lbl") + name})
            if (auto* control = form->findChild<QWidget*>(objectName))
                control->setEnabled(on);
    }
}

// The path relative to the folder when it lies inside it; empty otherwise.
std::string InsideFolder(const std::string& path, const std::string& folder)
{
    // An empty folder would give nothing to measure against, so it counts as "not inside".
    if (folder.empty())
        return {};
    // The comparison works on the text of the paths alone: the disk is not read, links are not
    // resolved and the path need not exist. With folder "/k/lib", the path "/k/lib/a/../b" is
    // first reduced to "/k/lib/b" and gives "b".
    const fs::path relative = fs::path(path).lexically_normal().lexically_relative(fs::path(folder).lexically_normal());
    // The result is empty when the two paths share no root, for instance on different drives. A
    // leading ".." means the path leaves the folder: "/k/x" against "/k/lib" gives "../x" and is
    // refused.
    if (relative.empty() || *relative.begin() == "..")
        return {};
    // The folder itself compares as "." and is returned as empty, so callers treat it like a path
    // outside.
    return relative.string() == "." ? std::string() : relative.string();
}

} // namespace

// Builds the pages from oversizes to the project description. Each AddPage opens a page and the
// binder calls after it fill that page, so moving a call moves its control. Plain fields are
// handed to the binder directly; lines and lists it has no kind for are made by hand and get their
// own store handler and a filler that shows the record again.
void TDfaultform::BuildListPages()
{
    // The handlers, fillers and rules below keep these references long after the method has
    // returned. They refer to the program-wide record and to the binder the dialog owns, so
    // neither may be replaced while the pages exist.
    TDefaultsBinder& b = *binder_;
    Tdefaultdata& d = ProgramDefaults;

    AddPage("tsNadmjera", "Nadmjera");
    b.Group("gbNadmjeraPloce", " ploce");
    b.Check("cbNadmjeraDaske", "Koristi nadmjeru", d.NadmjeraDaske.Koristi);
    b.Int("edNadmjeraDaske", "mm po stranici", d.NadmjeraDaske.koliko, 0, 100);
    b.Int("edMinimalnaDimenzija", "Minimalna dimenzija", d.NadmjeraDaske.MinimalnaDimenzija, 0, 10000);
    b.Int("edPovecajNa", "Povecaj na", d.NadmjeraDaske.PovecajNa, 0, 10000);
    b.EndGroup();
    b.Group("gbNadmjeraTrake", " rubne trake ");
    b.Check("cbNadmjeraTrake", "Koristi nadmjeru", d.NadmjeraTrake.Koristi);
    b.Int("edNadmjeraTrake", "mm po stranici", d.NadmjeraTrake.koliko, 0, 100);
    // Both boxes are kept as pointers because the handlers further down let each one clear the
    // other.
    QCheckBox* before = b.Check("cbFreza", "Freza prije ABSa", d.FrezaData.Freza);
    QCheckBox* fixed = b.Check("cbFixnaFreza", "Fiksna freza", d.FrezaData.FixnaFreza);
    auto* amount = new QLineEdit(b.Parent());
    amount->setObjectName("edKolikoFrezaFixno");
    amount->setMaximumWidth(90);
    // The pattern lets through digits and dots only, so a minus sign or a decimal comma cannot be
    // typed. It does not ensure a number: an empty line or "1.2.3" also passes, and the parsing in
    // the store handler decides.
    amount->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), amount));
    b.AddRow("lblKolikoFrezaFixno", "", amount);
    auto* widest = new QLineEdit(b.Parent());
    widest->setObjectName("edTrakaMaxSira");
    widest->setMaximumWidth(90);
    widest->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), widest));
    b.AddRow("lblTrakaMaxSira", "Traka maksimalno šira:", widest);
    b.EndGroup();
    // Text that does not parse leaves the last good value in the record, so a half-typed number
    // does no harm to it.
    auto storeAmount = [amount, &d] {
        double value = 0;
        if (TextToFloat(amount->text().toStdString(), value))
            d.FrezaData.KolikoFrezaFixno = static_cast<float>(value);
    };
    // textEdited reports typing only, not setText. The filler shows the amount with two decimals,
    // and with textChanged that shortened text would be stored back: a record value of 0.125 would
    // lose its last digit merely by being shown.
    QObject::connect(amount, &QLineEdit::textEdited, amount, storeAmount);
    QObject::connect(amount, &QLineEdit::returnPressed, amount, storeAmount);
    QObject::connect(widest, &QLineEdit::textEdited, widest, [widest, &d] {
        long long value = 0;
        if (TextToInt(widest->text().toStdString(), value))
            d.TrakaMaxSira = static_cast<std::int32_t>(value);
    });
    // The filler is the only way back from the record to these two lines, so a newly read defaults
    // file shows here through it.
    b.AddFiller([amount, widest, &d] {
        amount->setText(QString::fromStdString(FloatToFixed(d.FrezaData.KolikoFrezaFixno, 2)));
        widest->setText(QString::number(d.TrakaMaxSira));
    });
    // The two pre-milling kinds exclude each other.
    QObject::connect(before, &QCheckBox::clicked, before, [fixed](bool on) { if (on) fixed->setChecked(false); });
    // setChecked does not emit clicked, so clearing the other box does not start that box's
    // handler in turn. Both boxes may be off; only both on is prevented.
    QObject::connect(fixed, &QCheckBox::clicked, fixed, [before](bool on) { if (on) before->setChecked(false); });
    // The conditions are read from the record, not from the check boxes, so a field has to be
    // written before its rule runs. Disabled controls keep their values.
    b.AddRule([this, &d] {
        EnableWith(this, d.NadmjeraDaske.Koristi, {"edNadmjeraDaske", "edMinimalnaDimenzija", "edPovecajNa"});
        EnableWith(this, d.NadmjeraTrake.Koristi, {"edNadmjeraTrake"});
        EnableWith(this, d.FrezaData.FixnaFreza, {"edKolikoFrezaFixno"});
    });
    // The enlarging of small boards is a program setting, not part of the defaults record. Without
    // settings or with it off, the two lines and their labels are hidden, yet their record fields
    // stay as they are. The names must match the controls built above, since the found widgets are
    // used directly.
    const bool enlarge = WConfig && WConfig->PovecajDaskuAkoJePremala;
    for (const char* name : {"edMinimalnaDimenzija", "lbledMinimalnaDimenzija", "edPovecajNa", "lbledPovecajNa"})
        findChild<QWidget*>(name)->setVisible(enlarge);

    AddPage("tsLabele", "Labele");
    b.Check("cbLabele", "Labele i kote vidljive na", d.Deflabele.Labele);
    b.Group("gbLabele", "");
    auto* kinds = new QListWidget(b.Parent());
    kinds->setObjectName("clbVidljivi");
    // The row of an item is also its bit in Vidljivi, so the order of kLabelKinds is part of the
    // stored data: "Vrata" is the tenth name, row 9, and switches bit 9. Inserting a name in the
    // middle would shift the meaning of the later bits.
    for (const char* kind : kLabelKinds) {
        auto* item = new QListWidgetItem(kind, kinds);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    b.AddWidget(kinds);
    // Connected only after the items exist: itemChanged also fires for changes made by code, and
    // the unchecking in the loop above would otherwise clear the bits of the record.
    QObject::connect(kinds, &QListWidget::itemChanged, kinds, [kinds, &b, &d](QListWidgetItem* item) {
        // While the binder fills the controls, the check marks come from the record and must not
        // be written back to it.
        if (!b.Filling())
            d.Deflabele.Vidljivi.set(kinds->row(item), item->checkState() == Qt::Checked);
    });
    b.AddFiller([kinds, &d] {
        for (int i = 0; i < kinds->count(); ++i)
            kinds->item(i)->setCheckState(d.Deflabele.Vidljivi.test(i) ? Qt::Checked : Qt::Unchecked);
    });
    b.Choice("gbTipPrikaza", "pokaži:", {"Redni broj", "Naziv elementa", "Šifra elementa", "Širina elementa", "Model"},
             d.Deflabele.TipPrikaza);
    b.Int("edVelcinaFonta", "Velicina:", d.Deflabele.VelcinaFonta, 1, 100);
    b.EndGroup();
    // Disabling the group box is enough, because Qt disables the children of a disabled widget
    // with it: the list, the choice and the font size.
    b.AddRule([this, &d] { EnableWith(this, d.Deflabele.Labele, {"gbLabele"}); });

    TDefProjekt& pr = d.DefProjekt;
    AddPage("tsSlaganje", "Slaganje i pomicanje");
    QCheckBox* ordered = b.Check("cbSlaganjePoredosljedu", "Slaganje elemenata po redosljedu", pr.SlaganjePoredosljedu);
    auto* free = new QCheckBox("Proizvoljno slaganje elemenata", b.Parent());
    free->setObjectName("cbProizvoljno");
    b.AddWidget(free);
    // This box has no field of its own; it is the reverse of the ordered box and works through it.
    // The rule below brings it back in step with SlaganjePoredosljedu when the other box or a read
    // file changes that field.
    QObject::connect(free, &QCheckBox::clicked, free, [ordered](bool on) { ordered->setChecked(!on); });
    b.AddRule([free, &pr] { free->setChecked(!pr.SlaganjePoredosljedu); });
    b.Check("cbKutniSkrece", "Kutni podni mijenja smjer slaganja", pr.KutniSkrece);
    b.Check("cbKutniViseciSkrece", "Kutni viseci mijenja smjer slaganja", pr.KutniViseciSkrece);
    // The turning at corner elements is offered only with ordered placing; the two fields keep
    // their values while disabled.
    b.AddRule([this, &pr] { EnableWith(this, pr.SlaganjePoredosljedu, {"cbKutniSkrece", "cbKutniViseciSkrece"}); });
    b.Check("cbUkljucenSnap", "Ukljuci snap", pr.UkljucenSnap);
    // The snap distance lives in the program settings rather than in the defaults record, hence
    // the getter and setter instead of a field. Without settings it shows 0 and a change is
    // dropped.
    TIntegerEdit* snap = b.Int(
        "edSnapDistance", "Udaljenost za snap:", [] { return WConfig ? WConfig->SnapDistance : 0; },
        [](int v) { if (WConfig) WConfig->SnapDistance = v; }, 0, 10000);
    snap->setEnabled(WConfig != nullptr);
    b.Label("lblSnapKeys", "CTRL + micanje - privremeno iskljucuje snap\n"
                           "ALT + micanje - privremeno dozvoljava prolazak kroz elemente\n"
                           "SHIFT + micanje - udaljenost za snap samo po osi micanja");

    AddPage("tsIzracun", "Izracun");
    // One list of texts serves all seven price kind choices, so a change of its order changes the
    // meaning of the stored number in each of them.
    const auto kinds3 = {"Po utrošenom materijalu", "Po zadanoj formuli", "Iz vanjske datoteke"};
    b.Choice("gbIzracunRp", "Radna ploca", kinds3, d.DefPolice.RpTipizracuna, 1);
    b.Choice("gbIzracunStropne", "Stropna ploha", kinds3, d.DefPolice.IzracunStropne, 1);
    b.Choice("gbIzracunPodne", "Podna ploha", kinds3, d.DefPolice.IzracunPodne, 1);
    b.Choice("gbIzracunCokla", "Cokla", kinds3, d.DefIzracun.cokla, 1);
    b.NewColumn();
    b.Choice("gbIzracunAlzatina", "Alzatina (zidna lajsna)", kinds3, d.DefIzracun.alzatina, 1);
    b.Choice("gbIzracunMaska", "Ledna maska", kinds3, d.DefIzracun.ledjnamaska, 1);
    b.Choice("gbIzracunElement", "Element", kinds3, d.DefIzracun.Element, 1);

    AddPage("tsReznaLista", "Rezna lista");
    b.Check("cbZbrojiDaske", "Zbroji iste daske", pr.ZbrojiDaske);
    b.Check("cbZanemariIme", "Ignoriraj naziv daske", pr.ZanemariIme);
    b.Check("cbZanemariImeE", "Ignoriraj naziv elementa", pr.ZanemariImeE);
    b.Check("cbZanemariSifru", "Ignoriraj šifru daske i elementa", pr.ZanemariSifru);
    b.Check("cbZanemariPrimjedbu", "Ignoriraj primjedbe", pr.ZanemariPrimjedbu);
    b.Check("cbGrupirajPoSifri", "Grupiraj materijale po šifri", pr.GrupirajPoSifri);
    // The ignore options say which differences do not matter when equal boards are summed, so they
    // are disabled without summing. Grouping by code is independent of it and stays enabled.
    b.AddRule([this, &pr] {
        EnableWith(this, pr.ZbrojiDaske, {"cbZanemariIme", "cbZanemariImeE", "cbZanemariSifru", "cbZanemariPrimjedbu"});
    });
    TdefLjepljenje& glue = d.DefLjepljenje;
    b.NewColumn();
    b.Group("gbLjepljenje", "Ljelpljenje i nadmjera daske");
    b.Check("cbChangeEdgeCodeOnGluing", "Dodaj poruku o ljeljenju u rubnu traku", glue.ChangeEdgeCodeOnGluing);
    b.Check("cbAddMessageOnGluing", "Dodaj poruku o ljeljenju u primjedbe", glue.AddMessageOnGluing);
    // Remarks are numbered from 1 on screen and from 0 in the record.
    b.Int("edGluingMessageNum", "Primjedba broj:", [&glue] { return glue.GluingMessageNum + 1; },
          [&glue](int v) { glue.GluingMessageNum = v - 1; }, 1, 10);
    b.Check("cbAddMessageOnOversize", "Dodaj poruku o nadmjeri u primjedbe", glue.AddMessageOnOversize);
    // The same shift as for the gluing remark: 1 to 10 on screen is 0 to 9 in the record, so a
    // stored 2 shows as 3.
    b.Int("edOversizeMessageNum", "Primjedba broj:", [&glue] { return glue.OversizeMessageNum + 1; },
          [&glue](int v) { glue.OversizeMessageNum = v - 1; }, 1, 10);
    b.EndGroup();
    b.AddRule([this, &glue] {
        EnableWith(this, glue.AddMessageOnGluing, {"edGluingMessageNum"});
        EnableWith(this, glue.AddMessageOnOversize, {"edOversizeMessageNum"});
    });

    const TDfaultformLinks& links = DfaultformLinks();
    AddPage("tsOpisProjekta", "Opis projekta");
    b.Group("gbDodatnaPolja", "Dodatna polja");
    QLabel* fieldsLabel = b.Label("lblDodatnaPolja", "Dodatna polja");
    QPushButton* editFields = b.Button("btnEditPolja", " Edit");
    // The state is set once, while the page is built, so the program has to fill in the links
    // before it creates the dialog. The handler calls the editor without testing it, relying on
    // the button being disabled when there is none; calling an empty std::function throws.
    editFields->setEnabled(static_cast<bool>(links.EditProjectFields));
    QObject::connect(editFields, &QPushButton::clicked, this, [this, fieldsLabel] {
        const TDfaultformLinks& l = DfaultformLinks();
        // Whether a project is open is asked at each click and not when the page is built. A
        // missing HasProject counts as no project.
        if (!l.HasProject || !l.HasProject()) {
            ShowMessage("Nema projekta !!!");
            return;
        }
        l.EditProjectFields(this, fieldsLabel->text().toStdString());
    });
    b.EndGroup();
    b.Group("gbNoviProjekt", "Dodijeli novom projektu");
    auto* varFile = new QLineEdit(b.Parent());
    varFile->setObjectName("VarFieldFileName");
    b.AddRow("lblVarFieldFileName", "", varFile);
    QPushButton* chooseVarFile = b.Button("btnVarFieldFileName", "...");
    chooseVarFile->setMaximumWidth(30);
    b.EndGroup();
    b.AddFiller([varFile, &pr] { varFile->setText(QString::fromStdString(pr.VarFieldFileName)); });
    QObject::connect(chooseVarFile, &QPushButton::clicked, this, [this, varFile, &pr] {
        QFileDialog chooser(this, {}, QString::fromStdString(ProgramFolder), "Kastro var (*.kvar)");
        chooser.setDefaultSuffix("kvar");
        if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
            return;
        // Only the part below the program folder is kept, so the record stays valid when the whole
        // folder moves. A file chosen elsewhere is ignored and the earlier name stays, unlike a
        // typed name, which is cleared when it does not fit.
        const std::string inside = InsideFolder(chooser.selectedFiles().first().toStdString(), ProgramFolder);
        if (inside.empty())
            return;
        pr.VarFieldFileName = inside;
        varFile->setText(QString::fromStdString(inside));
    });
    // A typed name stays when it is empty or names a file of the program folder.
    QObject::connect(varFile, &QLineEdit::editingFinished, varFile, [varFile, &pr] {
        const std::string typed = varFile->text().toStdString();
        // The inside test comes before the look at the disk, so a name such as "../a.kvar" is
        // refused even when that file exists. The typed text is appended to ProgramFolder with
        // nothing between, so that folder has to end in a separator.
        if (typed.empty() || (!InsideFolder(ProgramFolder + typed, ProgramFolder).empty() &&
                              fs::is_regular_file(ProgramFolder + typed))) {
            pr.VarFieldFileName = typed;
            return;
        }
        varFile->clear();
        pr.VarFieldFileName.clear();
    });
    QPushButton* macroVars = b.Button("btnMakroVarijable", "Postavke Makro Variabli");
    macroVars->setEnabled(static_cast<bool>(links.EditMacroVariables));
    QObject::connect(macroVars, &QPushButton::clicked, this,
                     [this] { DfaultformLinks().EditMacroVariables(this, ConfigFolder + "MakroVarValues.dat"); });
    b.Check("cbKoristiStandardnaPolja", "Koristi standardna polja", pr.KoristiStandardnaPolja);
}

// Builds the checks page and the hardware page. The checks depend on each other in levels, and one
// rule works out the enabling of all of them.
void TDfaultform::BuildCheckPages()
{
    TDefaultsBinder& b = *binder_;
    TErrorChk& c = ProgramDefaults.ErrorChk;
    AddPage("tsProvjera", "Provjera", -1);
    b.Check("cbErrorSystem", "Provjera grešaka", c.ErrorSystem);
    b.Check("cbChkDebljina", "Debljina", c.ChkDebljina);
    b.Check("cbAskIfOnlyOne", "Pitaj ako ima samo jedna debljina", c.AskIfOnlyOne);
    b.Check("cbChkDimenzije", "Provjeri dimenzije", c.ChkDimenzije);
    b.Check("cbShowerrorMsg", "Pokazuj greške", c.ShowerrorMsg);
    b.Check("cbSetNullMatOnError", "Postavi nulti materijal u slucaju greške", c.SetNullMatOnError);
    b.Check("cbTPromjeniDebljinu", "Promjeni debljinu", c.TPromjeniDebljinu);
    b.Check("cbChkSirinaTrake", "Rubne trake", c.ChkSirinaTrake);
    b.Check("cbTakeClosestOne", "Uzmi najbližu debljinu", c.TakeClosestOne);
    b.Check("cbTurnOfRotGod", "Iskljuci rotirani god", c.TurnOfRotGod);
    b.Check("cbChkMatNemaGod", "Iskljuci rotiran god ako materijal nema god", c.ChkMatNemaGod);
    // ErrorSystem governs everything, then ChkDebljina governs the thickness options, and two of
    // those govern one more each. The last line needs either check: with thickness off and
    // ChkSirinaTrake on, the messages and the null material stay available while the other
    // thickness options are disabled. Only the enabling changes, not the stored values.
    b.AddRule([this, &c] {
        const bool on = c.ErrorSystem, thickness = c.ChkDebljina;
        EnableWith(this, on, {"cbChkDebljina", "cbChkSirinaTrake", "cbChkMatNemaGod"});
        EnableWith(this, on && thickness, {"cbChkDimenzije", "cbAskIfOnlyOne", "cbTPromjeniDebljinu"});
        EnableWith(this, on && thickness && c.ChkDimenzije, {"cbTurnOfRotGod"});
        EnableWith(this, on && thickness && c.TPromjeniDebljinu, {"cbTakeClosestOne"});
        EnableWith(this, on && (thickness || c.ChkSirinaTrake), {"cbSetNullMatOnError", "cbShowerrorMsg"});
    });

    // The default hardware per board role, from the element editor's dialogs.
    QWidget* hardware = AddPage("tsPotrosni", "Potrošni materijal", -1);
    // The page stays empty when the program supplies no filler for it; the page itself is added
    // either way.
    if (DfaultformLinks().HardwarePage)
        DfaultformLinks().HardwarePage(*hardware);
}

// Asks for a folder until one below ElementLibFolder is chosen or the choice is left empty. Only
// the part below the library is stored in the field, and the label shows the full path.
void TDfaultform::ChooseFolder(std::string& field, const char* title, const char* fallback, QLabel* label)
{
    // An empty field starts the search in the usual subfolder; the fallback is only a starting
    // point and is not stored.
    std::string start = ElementLibFolder + (field.empty() ? std::string(fallback) : field);
    for (;;) {
        std::string chosen;
        BrowseForFolder(title, start, chosen);
        if (chosen.empty())
            return;
        // The library folder itself also fails this test, because InsideFolder returns empty for
        // it, so the user is asked again.
        if (!InsideFolder(chosen, ElementLibFolder).empty()) {
            field = InsideFolder(chosen, ElementLibFolder);
            label->setText(QString::fromStdString(ElementLibFolder + field));
            return;
        }
        // The next round opens at the refused folder, so the user goes on from there and not from
        // the beginning.
        start = chosen;
    }
}

// Builds the pages from the project options to the services. Buttons for editors outside the shell
// follow the links as on the description page, while the controls bound to the record go through
// the binder.
void TDfaultform::BuildProjectPages()
{
    TDefaultsBinder& b = *binder_;
    Tdefaultdata& d = ProgramDefaults;
    TDefProjekt& pr = d.DefProjekt;
    const TDfaultformLinks& links = DfaultformLinks();

    AddPage("tsProjekt", "Projekt", -1);
    struct FolderRow {
        const char* name;
        const char* caption;
        const char* title;
        const char* fallback;
        std::string& field;
    };
    for (const FolderRow& row : {FolderRow{"Ruckice", "Ruckice:", "Folder Ručkica", "Ruckice/", pr.RuckiceFolder},
                                 FolderRow{"Nogice", "Nogice:", "Folder Nogica", "Nogice/", pr.NogiceFolder},
                                 FolderRow{"Ladice", "Ladice:", "Folder Ladica", "Ladice/", pr.LadiceFolder}}) {
        auto* path = new QLabel(b.Parent());
        path->setObjectName(QString("lblFolder") + row.name);
        auto* choose = new QPushButton("...", b.Parent());
        choose->setObjectName(QString("btnFolder") + row.name);
        // Push buttons in a QDialog are auto-default, so without this Return in a line edit could
        // open the folder choice.
        choose->setAutoDefault(false);
        choose->setMaximumWidth(30);
        b.AddRow((QString("lbl") + row.name).toUtf8().constData(), row.caption, choose);
        b.AddWidget(path);
        // The row is a temporary of the loop, but the handlers run much later. They therefore take
        // the record's string by reference and the literals by pointer, and nothing of the row
        // itself.
        std::string& field = row.field;
        const char* title = row.title;
        const char* fallback = row.fallback;
        QObject::connect(choose, &QPushButton::clicked, this,
                         [this, &field, title, fallback, path] { ChooseFolder(field, title, fallback, path); });
        b.AddFiller([path, &field] { path->setText(QString::fromStdString(ElementLibFolder + field)); });
    }
    QPushButton* joints = b.Button("btnDinamickiSpojevi", "Dinamicki spojevi");
    joints->setEnabled(static_cast<bool>(links.EditDynamicJoints));
    QObject::connect(joints, &QPushButton::clicked, this, [this] { DfaultformLinks().EditDynamicJoints(this); });
    QPushButton* edges = b.Button("btnObradaRubova", "Obrada rubova");
    // This editor is called directly and not through a link, so its button needs no test and stays
    // enabled.
    QObject::connect(edges, &QPushButton::clicked, this, [this] { ShowObradaRubaForm(this); });
    // A negative count in the record is shown as 0, and showing it does not change the record. A
    // new count is stored and also handed to the program at once, where it applies before the
    // dialog closes.
    b.Int("edBrojDecimala", "Broj decimala:", [&pr] { return std::max(0, static_cast<int>(pr.BrojDecimala)); },
          [&pr](int v) {
              pr.BrojDecimala = std::max(0, v);
              if (const auto& setDecimals = DfaultformLinks().FileLinks.setProgramDecimals)
                  setDecimals(pr.BrojDecimala);
          },
          0, 3);
    b.Check("cbOPP", "Pokreni Opis projekta za novi projekt", pr.OPP);
    b.Check("cbPromjenaBojeBoka", "Promjena boje boka", pr.PromjenaBojeBoka);
    b.Choice("gbZamjenaNogica", "Zamjena nogica u projektu",
             {"Podiže elemente", "Ne podiže elemente", "Pita dali smije podici"}, pr.ZamjenaNogica);
    b.Check("cbUcitajMakro", "Ucitaj makro ako postoji", pr.UcitajMakro);
    b.NewColumn();
    QGroupBox* edgesBox = b.Group("gbBridovi", "Bridovi");
    edgesBox->setMinimumSize(420, 170);
    b.EndGroup();
    // The box is given its size here because no layout has run yet while the pages are built, and
    // the outline form is created inside it on the next line.
    edgesBox->resize(420, 170);
    OutlineForm = CreateCurveOutlineForm(edgesBox, DefaultOutlineInfo());
    // Set after the form is created, so that only changes from then on reach OutlineChanged.
    OutlineForm->SetOnchange([this](TFileWorker*) { OutlineChanged(); });

    AddPage("tsMarze", "Marže", -1);
    for (const char* name : {"Panel1", "Panel2", "Panel3"}) {
        auto* panel = new QFrame(b.Parent());
        panel->setObjectName(name);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setMinimumHeight(120);
        b.AddWidget(panel);
    }

    AddPage("tsBusenje", "Bušenje", -1);
    b.Check("cbIzbaciRupeIzvanDaske", "Izbaci rupe izvan krivulje daske", pr.IzbaciRupeIzvanDaske);

    AddPage("tsCNC", "CNC", -1);
    QButtonGroup* naming = b.Choice("gbGeneriranjeCnCPrograma", "Generiranje CNC programa",
                                    {"Tip 1", "Redni broj", "Rn.br. +Rb.", "Jedinstveni broj", "Rn.br. +Jedinstveni broj"},
                                    pr.GeneriranjeCnCPrograma);
    TIntegerEdit* length = b.Int("edDuljinaPrograma", "Duljina naziva:", pr.DuljinaPrograma, 1, 30);
    // The button ids index kLeastNameLength, so the texts above and that table must keep the same
    // order and count: "Jedinstveni broj" has id 3 and needs at least 12 characters, "Redni broj"
    // has id 1 and needs 1. The new minimum is set first, then the stored length is put in again
    // under it.
    QObject::connect(naming, &QButtonGroup::idClicked, length, [length, &pr](int id) {
        length->SetMin(kLeastNameLength[id]);
        length->SetValue(pr.DuljinaPrograma);
    });
    b.Check("cbCncOffsetAlata", "Napravi offset putanje po diametru alata", d.defCNC.CncOffsetAlata);
    b.Text("edNestingAlat", "Nesting alat", d.defCNC.NestingAlat);
    b.Check("cbNestingToolOnly", "Ignoriraj zadani alat krivulje", d.defCNC.NestingToolOnly);

    AddPage("tsUsluge", "Kalkulacija usluga", -1);
    QPushButton* services = b.Button("btnUsluge", "Definiraj posebne usluge");
    // Both service editors are links, so each button is enabled only when its editor was supplied
    // before the dialog was built.
    services->setEnabled(static_cast<bool>(links.EditServices));
    QObject::connect(services, &QPushButton::clicked, this, [this] { DfaultformLinks().EditServices(this); });
    QPushButton* templates = b.Button("btnPredlosci", "Predlošci izračuna usluga");
    templates->setEnabled(static_cast<bool>(links.EditCalcTemplates));
    QObject::connect(templates, &QPushButton::clicked, this, [this] { DfaultformLinks().EditCalcTemplates(this); });
}

} // namespace kastro
