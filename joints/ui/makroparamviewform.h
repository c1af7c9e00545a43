#pragma once
// The macro author's look-up of the parameters that the hardware articles of one
// sub-category carry: a drop-down list of the sub-categories in the catalogue, each
// represented by one article, and a read-only view of that article's parameters.

#include "model/potrosni.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QComboBox;

namespace kastro {

class TGeneralFilterEditorForm;

// The read-only parameter list viewer embedded in the window; the shell's parameter
// editor registers it.
class IMacroParameterViewer {
public:
    virtual ~IMacroParameterViewer() = default;
    virtual QWidget* Widget() = 0;
    // None shows no rows.
    virtual void ShowParameters(const std::map<std::string, double>* parameters) = 0;
};
using TMacroParameterViewerFactory = std::function<std::unique_ptr<IMacroParameterViewer>(QWidget* owner)>;
void RegisterMacroParameterViewer(TMacroParameterViewerFactory factory);

class TMakroParamViewForm : public QDialog {
    Q_OBJECT

public:
    static TMakroParamViewForm* CreateAsChild(QWidget* parent);
    explicit TMakroParamViewForm(QWidget* parent = nullptr);
    ~TMakroParamViewForm() override;

    // The sub-category numbers as listed, each with its representative article.
    const std::vector<std::pair<std::string, TPotDataRef>>& SubCategories() const { return fParamSubCatList; }
    // The article chosen in the hardware filter window.
    void FilterItemSelected(const TPotDataRef& item);

private:
    void SubCategoryChosen(int index);
    // The filter window over the catalogue's piece items, modal, top panel only; the
    // article focused there becomes its sub-category's representative.
    void FilterExecute();

    std::vector<std::pair<std::string, TPotDataRef>> fParamSubCatList;

    // The parameters shown for the chosen sub-category, by upper-case name.

    std::map<std::string, double> fShownParameters;
    std::unique_ptr<IMacroParameterViewer> farameterEditorForm;
    // While open.
    TGeneralFilterEditorForm* fGeneralFilterEditorForm = nullptr;
    QComboBox* ComboBox1 = nullptr;
};

// The program-wide parameter view, made on first use with the editor as its owner and
// shown without blocking.
void ShowMakroParamView(QWidget* editor);
TMakroParamViewForm* MakroParamView();

} // namespace kastro
