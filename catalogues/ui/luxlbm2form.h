#pragma once
// The render-material library browser: the library's materials under their categories,
// and for the material in focus its name, metadata and scene-file text, with its
// preview picture when that is a local file and its address as a link otherwise (the
// program downloads nothing).

#include <QDialog>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace kastro {

class TluxMaterial;
class TLuxMaterialDataBase;

// The library's materials by category name, categories sorted by name, materials in
// library order.
class TKategorije {
public:
    std::vector<TluxMaterial*>& getOrCreateCat(const std::string& name) { return cats_[name]; }
    int Count() const { return int(cats_.size()); }
    const std::map<std::string, std::vector<TluxMaterial*>>& Categories() const { return cats_; }
    void Clear() { cats_.clear(); }

private:
    std::map<std::string, std::vector<TluxMaterial*>> cats_;
};

class TLuxLBM2Form : public QDialog {
    Q_OBJECT
public:
    explicit TLuxLBM2Form(QWidget* parent = nullptr);

    // Keeps the library (not owned) and rebuilds the categories and the tree.
    void SetLuxMaterialDataBase(TLuxMaterialDataBase* library);
    // Shows a material (the focus on its node does the same).
    void ShowMaterial(TluxMaterial* material);
    const std::string& SelectedMat() const { return fSelectedMat; }

    std::function<void(TLuxLBM2Form&)> fOnSelect;
    TKategorije Kategorije;
    QPlainTextEdit* Memo1;
    QTreeWidget* VTS;
    QPushButton* Button1;
    QLabel* WebBrowser1;

private:
    void ToggleSource();

    TLuxMaterialDataBase* fLuxMaterialDataBase = nullptr;
    std::string fSelectedMat;
    bool fviewSource = false;
};

} // namespace kastro
