#pragma once
// Cost rows of elements (description, unit, quantity formula, unit-price formula) and
// the program-wide manager of named cost-row templates with its file DefaultKC.fvk.

#include "foundation/variables.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kastro {

// The common shape of a template: lines and a name.
class TVarHandAbstract {
public:
    explicit TVarHandAbstract(void* parent = nullptr) : Fparent(parent) {}
    virtual ~TVarHandAbstract() = default;

    virtual void Kopiraj(const TVarHandAbstract& source) { FName = source.FName; }
    virtual std::string GetKastroSaveString() const { return {}; }
    virtual void SetKastroLoadString(const std::string& text) {}
    virtual void LoadFromFile(const std::string& fileName) = 0;

    std::vector<std::string> Lines;
    void* Fparent;
    std::string FName;
};

// Makes a template of a chosen class for an owner.
using TVarHandAbstractClass = std::function<std::unique_ptr<TVarHandAbstract>(void* parent)>;

// Cost rows evaluated against the template's own variables (and, for a template owned
// by an element, the element's names through the variables' outside resolver).
class TVarToKalk : public TVarHandAbstract {
public:
    explicit TVarToKalk(void* parent = nullptr, Tvarijable::TGetOutVarValue ownerNames = {});

    static TVarHandAbstractClass Class();

    void Prepare(void* parent, Tvarijable::TGetOutVarValue ownerNames = {});
    void Kopiraj(const TVarHandAbstract& source) override;
    std::string GetKastroSaveString() const override;
    void SetKastroLoadString(const std::string& text) override;
    void LoadFromFile(const std::string& fileName) override;

    double ParseVar(const std::string& formula) { return Fvar->ParseVar(formula); }
    // Columns 0 and 1 as stored, formula columns as the value's text; empty outside the row.
    std::string getCelija(int row, int column);
    double GetCelijaExtended(int row, int column);
    // The sum of quantity times unit price over the rows.
    float UkupnaCijena();

    std::unique_ptr<Tvarijable> Fvar;
};

class TPredlozak {
public:
    // Asks for a name (caption, prompt, text shown and returned); false when cancelled.
    using TAskName = std::function<bool(const std::string& caption, const std::string& prompt, std::string& text)>;

    explicit TPredlozak(TVarHandAbstractClass templateClass);

    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& Name(int index) const { return FItems.at(index).first; }
    TVarHandAbstract* GetPredlozak(int index) const;
    TVarHandAbstract* DefaultP() const { return GetPredlozak(Ftmp); }
    int DefaultIndex() const { return Ftmp; }
    int StandardIndex() const { return FStandard; }
    TVarHandAbstract* Standard() const { return GetPredlozak(FStandard); }
    int ItemIndex() const { return Ftmp; }
    // An index out of range changes nothing.
    void SetItemIndex(int index);
    void PostaviStandard() { FStandard = Ftmp; }
    void ClearP();

    TVarHandAbstract* NewPredlozak(const TAskName& askName);
    void KopirajAktivni();
    void Rename(const TAskName& askName);

    std::string GetSaveString() const;
    bool SaveFile(const std::string& fileName) const;
    // A missing file changes nothing. A "STAND" value that is not a whole number throws.
    void LoadFile(const std::string& fileName);

private:
    int Append(const std::string& name, std::unique_ptr<TVarHandAbstract> item);

    TVarHandAbstractClass FClass;
    std::vector<std::pair<std::string, std::unique_ptr<TVarHandAbstract>>> FItems;
    int Ftmp = -1;
    int FStandard = -1;
};

} // namespace kastro
