#pragma once
// The hardware catalogue's entries as the filter window lists them. Each entry
// passes a filter on its name and codes, its kind (set, accessory or other), its
// classification and the space it fits, and shows its name, codes, classification
// and picture. A list walks one kind of the program-wide catalogue with one adapter
// per entry, kept while the entry stays at its place.

#include "foundation/filterobject.h"
#include "foundation/persistent.h"
#include "model/potrosni.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TPotrosniFilterItem : public TFileWorker, public IFilterable, public IDataProvider {
public:
    explicit TPotrosniFilterItem(TPotDataRef data);
    ~TPotrosniFilterItem() override;

    const TPotDataRef& Data() const { return data_; }

    bool test(TFilterInfo& info) override;
    // The name, the three codes on three lines in col2, the group ids and the picture.
    void ProvideData(TProviderData& data) override;
    // The name, then GUID, code, producer's and supplier's code in Col1 to col4.
    void ProvideParamData(int param, TProviderData& data) override;
    std::string getName() override;

private:
    // Read from the Katalog folder on first use; none without a readable file.
    const TPicture* Picture();

    TPotDataRef data_;
    std::unique_ptr<TPicture> picture_;
    bool pictureRead_ = false;
};

class TPotrosniFilterList : public IIterable {
public:
    explicit TPotrosniFilterList(TTipPotrosnog kind) : kind_(kind) {}
    ~TPotrosniFilterList() override;

    // Catches up with the catalogue first: an entry that moved or is new gets a new adapter.
    void start() override;
    bool next() override;
    TFileWorker* current() override;

private:
    TTipPotrosnog kind_;
    std::vector<std::unique_ptr<TPotrosniFilterItem>> items_;
    int at_ = -1;
};

class TDPKS;

// What the filter routine for scripts needs of the hardware catalogue: its piece
// items as one list of filterable objects and its classification.
struct TPotrosniFilterSource {
    IIterable* KomadniLista = nullptr;
    const TDPKS* fDPKS = nullptr;
};
TPotrosniFilterSource& PotrosniFilterSource();

// The piece items the filter windows list: those the catalogue handed to the filter
// source when it did, else the program-wide catalogue's through the adapters.
IIterable* PotrosniKomadniFilterItems();

} // namespace kastro
