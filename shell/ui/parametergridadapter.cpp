/*
 * Shows a map of named values in the parameter editor by wrapping it as a parameter list. The
 * registered factory makes one viewer per call for the given owner widget, and ShowParameters
 * wraps the map it is given in a new TArticleParameters for the grid to read.
 */
#include "shell/ui/parametergridadapter.h"

#include "joints/ui/makroparamviewform.h"
#include "shell/ui/parametereditorform.h"
#include "shell/ui/parameterlist.h"

#include <iterator>

namespace kastro {
namespace {

// An article's parameters as the grid reads them. The grid is never editable here,
// so the writing operations are never called and change nothing.
class TArticleParameters : public IParameterList {
public:
    // Keeps a reference, not a copy, so the map must outlive this object.
    explicit TArticleParameters(const std::map<std::string, double>& parameters) : parameters_(parameters) {}

    int Count() const override { return int(parameters_.size()); }
    std::string Name(int index) const override { return At(index).first; }
    float Value(int index) const override { return float(At(index).second); }
    std::string Description(int) const override { return {}; }
    void SetName(int, const std::string&) override {}
    void SetValue(int, float) override {}
    void SetDescription(int, const std::string&) override {}
    void Add(const std::string&, float, const std::string&) override {}
    void Delete(int) override {}
    void SaveToFile(const std::string&) override {}
    void LoadFromFile(const std::string&) override {}

private:
    const std::pair<const std::string, double>& At(int index) const
    {
        // Walks the map in key order, so of the names b and a, index 0 is a. The index must be
        // below Count(), which the grid checks before asking.
        return *std::next(parameters_.begin(), index);
    }

    const std::map<std::string, double>& parameters_;
};

class TParameterGridViewer : public IMacroParameterViewer {
public:
    explicit TParameterGridViewer(QWidget* owner) : grid_(new TParameterEditorForm(owner))
    {
        grid_->SetEditable(false);
    }
    QWidget* Widget() override { return grid_; }
    void ShowParameters(const std::map<std::string, double>* parameters) override
    {
        // Takes the old list away from the grid first, because the next line frees it. Null
        // parameters leave the grid empty.
        grid_->SetParameterList(nullptr);
        shown_ = parameters ? std::make_unique<TArticleParameters>(*parameters) : nullptr;
        grid_->SetParameterList(shown_.get());
    }

private:
    TParameterEditorForm* grid_;  // owned by the owner window
    std::unique_ptr<TArticleParameters> shown_;
};

} // namespace

void RegisterParameterGridAdapter()
{
    RegisterMacroParameterViewer([](QWidget* owner) { return std::make_unique<TParameterGridViewer>(owner); });
}

} // namespace kastro
