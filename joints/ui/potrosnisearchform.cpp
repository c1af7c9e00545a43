/*
 * Offers two ways to pick a piece item, both feeding the same catalogue list to the general filter
 * form. OdaberiPotrosni reuses one shared window: Instance makes it, PrepareFilter docks or resets
 * the filter, and the result is read from the controls once exec() returns. OdaberiPotrosniPoSifri
 * runs a filter window of its own and yields a code. The shared window is freed when the
 * application is about to quit, with the holder's destructor as the fallback.
 */
#include "joints/ui/potrosnisearchform.h"

#include "catalogues/hardwareclassification.h"
#include "catalogues/potrosnidata.h"
#include "foundation/textnumbers.h"
#include "foundation/ui/formtranslator.h"
#include "joints/ui/generalfiltereditorform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cctype>
#include <utility>

namespace kastro {

namespace {

// A window may only go while the application lives; after it the process is ending.
struct TSearchWindowHolder {
    // Null before the first Instance call and again after FreeInstance.
    TPotrosniSearchForm* window = nullptr;
    ~TSearchWindowHolder()
    {
        if (QCoreApplication::instance())
            delete window;
    }
};

TSearchWindowHolder& SearchWindow()
{
    static TSearchWindowHolder holder;
    return holder;
}

} // namespace

std::optional<char> KolEditKey(const std::string& current, char key)
{
    // The cast matters: isdigit is undefined for negative values, which a plain char can hold.
    if (std::isdigit(static_cast<unsigned char>(key)) || key == '\b' || key == '\r' || key == '\n')
        return key;
    // With "15" in the field a comma gives "."; with "1.5" it falls through and is dropped.
    if ((key == ',' || key == '.') && current.find('.') == std::string::npos)
        return '.';
    return std::nullopt;
}

TPotrosniSearchForm::TPotrosniSearchForm()
    : kolEdit(new QLineEdit("0")), btnOdustani(new QPushButton("Odustani")), btnPrihvati(new QPushButton("Prihvati"))
{
    setObjectName("PotrosniSearchForm");
    setWindowFlags(Qt::Tool);
    setSizeGripEnabled(true);
    kolEdit->setObjectName("kolEdit");
    btnOdustani->setObjectName("btnOdustani");
    btnPrihvati->setObjectName("btnPrihvati");
    auto* column = new QVBoxLayout(this);
    auto* bottom = new QWidget;
    bottom->setObjectName("BottomPanel");
    auto* row = new QHBoxLayout(bottom);
    auto* label = new QLabel("Kolicina");
    label->setObjectName("Label1");
    row->addWidget(label);
    row->addWidget(kolEdit);
    row->addStretch();
    row->addWidget(btnOdustani);
    row->addWidget(btnPrihvati);
    column->addWidget(bottom);
    // Lets eventFilter see key presses before the quantity field handles them.
    kolEdit->installEventFilter(this);
    connect(btnOdustani, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrihvati, &QPushButton::clicked, this, &QDialog::accept);
    resize(800, 560);
    TranslateForm(this, "TRAZIPOTROSNI");
}

TPotrosniSearchForm& TPotrosniSearchForm::Instance()
{
    TSearchWindowHolder& holder = SearchWindow();
    if (!holder.window) {
        holder.window = new TPotrosniSearchForm;
        // Each newly made window adds this connection. Repeated calls are harmless, as
        // FreeInstance then finds null.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { FreeInstance(); });
    }
    return *holder.window;
}

void TPotrosniSearchForm::FreeInstance()
{
    // The holder is emptied before the deletion, so its destructor cannot delete the window twice
    // and a later Instance call makes a new one.
    delete std::exchange(SearchWindow().window, nullptr);
}

void TPotrosniSearchForm::PrepareFilter()
{
    if (!fGeneralFilterEditorForm) {
        fGeneralFilterEditorForm = new TGeneralFilterEditorForm(this);
        // As a plain widget the form is embedded here instead of opening as a window of its own.
        fGeneralFilterEditorForm->setWindowFlags(Qt::Widget);
        // The cast holds because the constructor installs a QVBoxLayout. Index 0 puts the filter
        // above the quantity panel, and the stretch gives it the spare height.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, fGeneralFilterEditorForm, 1);
        fGeneralFilterEditorForm->SetVisiblePanels(VPPanel(vpTop));
    } else {
        fGeneralFilterEditorForm->Reset();
    }
    fGeneralFilterEditorForm->AddIterableList(&PotrosniData().Lista(Komadni));
    fGeneralFilterEditorForm->SetDPKS(&PotrosniData().DPKS());
    // Changing window flags hides a widget, so it has to be shown explicitly.
    fGeneralFilterEditorForm->show();
}

bool TPotrosniSearchForm::OdaberiPotrosni(TPotDataObj*& item, float& quantity)
{
    TPotrosniSearchForm& window = Instance();
    window.kolEdit->setText(QString::fromStdString(FormatNumber(quantity)));
    window.PrepareFilter();
    // Must follow PrepareFilter, which creates the filter form on first use and resets it later.
    if (item)
        window.fGeneralFilterEditorForm->SearchField()->setText(QString::fromStdString(item->GetNaziv()));
    if (window.exec() != QDialog::Accepted) {
        // Cancelling also clears the item the caller passed in, so a caller that wants to keep it
        // needs its own copy.
        item = nullptr;
        quantity = 0;
        return false;
    }
    quantity = float(StrToFloatRounded(window.kolEdit->text().toStdString()));
    // Null when nothing is selected or the selection is of another type. The result is still true,
    // so callers must check the item too.
    item = dynamic_cast<TPotDataObj*>(window.fGeneralFilterEditorForm->GetCurrentSelected());
    return true;
}

bool TPotrosniSearchForm::OdaberiPotrosniPoSifri(std::string& code, double& quantity)
{
    code.clear();
    quantity = 0;
    auto* form = new TGeneralFilterEditorForm;
    form->setWindowFlag(Qt::WindowStaysOnTopHint);
    form->AddIterableList(&PotrosniData().Lista(Komadni));
    form->SetDPKS(&PotrosniData().DPKS());
    // Cancelling and accepting without a usable row both end as null here.
    auto* chosen = dynamic_cast<IDataProvider*>(form->GetSelected(VPPanel(vpBottom)));
    if (!chosen)
        return false;
    TProviderData data;
    chosen->ProvideParamData(0, data);
    code = data.col2;
    // This window has no quantity field, so one piece is assumed.
    quantity = 1;
    return true;
}

bool TPotrosniSearchForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == kolEdit && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Only single printable ASCII characters are judged; Backspace, Enter and the arrow keys
        // go on to the field untouched.
        if (typed.size() == 1 && typed[0].unicode() >= 32 && typed[0].unicode() < 128) {
            const std::optional<char> taken = KolEditKey(kolEdit->text().toStdString(), typed[0].toLatin1());
            // A comma typed after "12" inserts "." here, and the original key is swallowed below.
            // A digit comes back unchanged and passes through, while a letter is only swallowed.
            if (taken && *taken != typed[0].toLatin1())
                kolEdit->insert(QString(QChar(*taken)));
            if (!taken || *taken != typed[0].toLatin1())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kastro
