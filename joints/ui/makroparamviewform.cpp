/*
 * Shows the parameters of catalogue items, one representative item per FpodKategorija number. The
 * constructor collects the numbers into fParamSubCatList and the combo box, whose indexes must
 * stay in step. Choosing a number sends that item's parameters to the viewer, while the filter
 * dialog can swap the item behind a number. The viewer comes from a registered factory, which has
 * to be set before the window is built. One shared window is tracked in g_view.
 */
#include "joints/ui/makroparamviewform.h"

#include "catalogues/hardwareclassification.h"
#include "catalogues/potrosnidata.h"
#include "joints/ui/generalfiltereditorform.h"
#include "catalogues/potrosnidata.h"

#include "foundation/textcase.h"
#include "foundation/ui/formtranslator.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kastro {
namespace {

TMacroParameterViewerFactory& ViewerFactory()
{
    // Created on first use, so registration also works during static initialisation.
    static TMacroParameterViewerFactory factory;
    return factory;
}

TMakroParamViewForm* g_view = nullptr;

} // namespace

void RegisterMacroParameterViewer(TMacroParameterViewerFactory factory) { ViewerFactory() = std::move(factory); }

TMakroParamViewForm* TMakroParamViewForm::CreateAsChild(QWidget* parent) { return new TMakroParamViewForm(parent); }

TMakroParamViewForm::TMakroParamViewForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("MakroParamViewForm");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName("ToolBar1");
    QAction* filter = bar->addAction("Filter");
    filter->setObjectName("actFilter");
    connect(filter, &QAction::triggered, this, &TMakroParamViewForm::FilterExecute);
    bar->addSeparator();
    ComboBox1 = new QComboBox(bar);
    ComboBox1->setObjectName("ComboBox1");
    bar->addWidget(ComboBox1);
    layout->addWidget(bar);
    // Without a factory the window still opens, and SubCategoryChosen then returns at once.
    if (ViewerFactory()) {
        farameterEditorForm = ViewerFactory()(this);
        layout->addWidget(farameterEditorForm->Widget(), 1);
    }

    const TPotrosniData& catalogue = PotrosniData();
    for (int i = 0; i < catalogue.GetCount(Komadni); ++i) {
        const TPotDataRef item = RefOf(catalogue.GetData(Komadni, i));
        if (!item || item->data->FpodKategorija <= 0)
            continue;
        const std::string number = std::to_string(item->data->FpodKategorija);
        // The first item with a number represents it: 3, 7, 3 gives two entries, with the first
        // item behind 3.
        const bool listed = std::any_of(fParamSubCatList.begin(), fParamSubCatList.end(),
                                        [&](const auto& entry) { return entry.first == number; });
        if (!listed)
            fParamSubCatList.emplace_back(number, item);
    }
    // Numbers sort as text, so "10" comes before "2".
    std::stable_sort(fParamSubCatList.begin(), fParamSubCatList.end(), [](const auto& a, const auto& b) {
        return UpperUtf8(a.first) < UpperUtf8(b.first);
    });
    for (const auto& entry : fParamSubCatList)
        ComboBox1->addItem(QString::fromStdString(entry.first));
    // Adding the first entry selects it, so the selection is cleared before the signal is
    // connected.
    ComboBox1->setCurrentIndex(-1);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TMakroParamViewForm::SubCategoryChosen);
    TranslateForm(this, "MakroParamViewForm");
    resize(360, 420);
}

TMakroParamViewForm::~TMakroParamViewForm()
{
    // Closing the window or destroying its parent both end here, so g_view never keeps a dangling
    // pointer.
    if (g_view == this)
        g_view = nullptr;
}

void TMakroParamViewForm::SubCategoryChosen(int index)
{
    if (!farameterEditorForm)
        return;
    const bool chosen = index >= 0 && index < int(fParamSubCatList.size());
    // The viewer receives a pointer to this member, so the map outlives the call, but the next
    // choice replaces its contents. Keys are upper-cased, so of names differing only in case the
    // last value wins.
    fShownParameters.clear();
    if (chosen) {
        const TparameterList& list = fParamSubCatList[size_t(index)].second->data->FParameterList;
        for (std::size_t i = 0; i < list.Count(); ++i)
            fShownParameters[UpperUtf8(list.getParametar(i)->Name())] = list.getParametar(i)->Value();
    }
    farameterEditorForm->ShowParameters(chosen ? &fShownParameters : nullptr);
}

void TMakroParamViewForm::FilterExecute()
{
    // The pointer stays set while GetSelected runs, which blocks a second filter dialog.
    if (fGeneralFilterEditorForm)
        return;
    fGeneralFilterEditorForm = new TGeneralFilterEditorForm(this);
    fGeneralFilterEditorForm->AddIterableList(&PotrosniData().Lista(Komadni));
    fGeneralFilterEditorForm->SetDPKS(&PotrosniData().DPKS());
    fGeneralFilterEditorForm->OnSelect = [this](TFileWorker* item) {
        if (auto* entry = dynamic_cast<TPotDataObj*>(item))
            FilterItemSelected(RefOf(entry));
    };
    // Starts the search with the name of the item behind the current number.
    const int index = ComboBox1->currentIndex();
    if (index >= 0 && index < int(fParamSubCatList.size()))
        fGeneralFilterEditorForm->SearchField()->setText(QString::fromStdString(fParamSubCatList[index].second->GetNaziv()));
    fGeneralFilterEditorForm->GetSelected(VPPanel(vpTop));
    fGeneralFilterEditorForm = nullptr;
}

void TMakroParamViewForm::FilterItemSelected(const TPotDataRef& item)
{
    if (!item)
        return;
    // Zero means no number, so the selection is cleared; a number not in the list leaves
    // everything as it was.
    if (item->data->FpodKategorija == 0) {
        ComboBox1->setCurrentIndex(-1);
        return;
    }
    const std::string number = std::to_string(item->data->FpodKategorija);
    const auto at = std::find_if(fParamSubCatList.begin(), fParamSubCatList.end(),
                                 [&](const auto& entry) { return entry.first == number; });
    if (at == fParamSubCatList.end())
        return;
    const int index = int(at - fParamSubCatList.begin());
    // Replaced before the index is set, because the change signal reads this entry.
    at->second = item;
    ComboBox1->setCurrentIndex(index);
    // Qt sends no signal when the index stays the same, for example a different item of the number
    // already shown, so the refresh is called directly.
    SubCategoryChosen(index);
}

// The editor becomes the parent only when a window is created; later calls raise the existing one.
void ShowMakroParamView(QWidget* editor)
{
    if (!g_view) {
        g_view = TMakroParamViewForm::CreateAsChild(editor);
        g_view->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_view->show();
    g_view->raise();
}

// Null while no window exists.
TMakroParamViewForm* MakroParamView() { return g_view; }

} // namespace kastro
