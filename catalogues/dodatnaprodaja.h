#pragma once
// Extra-sale rows: free lines of goods or work with description, code, unit,
// quantity, price and discount that a project or an element carries besides its
// boards and hardware. The same rows serve as the user's overrides of hardware items
// (code, description, unit and price), kept for all users of the computer.

#include "foundation/persistent.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TPotrosniData;

class TredDodatneProdaje : public TFileWorker {
public:
    TredDodatneProdaje();
    const char* ClassName() const override { return "TredDodatneProdaje"; }

    // Price less the discount in per cent.
    double GetJedinicnaCijena() const { return cijena - cijena * rabat / 100; }
    double GetIznos() const { return GetJedinicnaCijena() * kolicina; }

    // The overridden item's GUID; empty for an extra-sale row.
    std::string GUID;
    double rabat = 0, kolicina = 0, cijena = 0;
    std::string Sifra, Opis, jmj;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

class TdodatnaProdaja : public TFileWorker {
public:
    TdodatnaProdaja();
    const char* ClassName() const override { return "TdodatnaProdaja"; }

    int GetCount() const { return int(fList.size()); }
    // None out of range.
    TredDodatneProdaje* GetRed(int index) const;
    int getindexReda(const TredDodatneProdaje* row) const;
    TredDodatneProdaje* NoviRed();
    // None and indexes out of range are ignored.
    void ObrisiRed(int index);
    void ObrisiRed(TredDodatneProdaje* row);
    void Ocisti() { fList.clear(); }
    double GetIznos() const;
    // Appends the source's rows (through the stream) after the rows already here.
    void kopiraj(TdodatnaProdaja& source);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    std::vector<std::unique_ptr<TredDodatneProdaje>> fList;
};

class TRedItemList : public TdodatnaProdaja {};

// The user's overrides of hardware items, "UserPot.dat" in the shared application
// data folder.
class TUserEditRedItemList : public TRedItemList {
public:
    explicit TUserEditRedItemList(TPotrosniData* owner);
    const std::string& FileName() const { return FfileName; }
    const std::string& AppFolder() const { return fAppFolder; }
    void SetAppFolder(std::string value) { fAppFolder = std::move(value); }
    // Reads the file when it exists (a damaged file is ignored) and links every row
    // to the piece item of its GUID.
    void DoLoad();
    // Creates the folder when missing and writes the file; false, with the reason
    // shown to the user, when either cannot be done.
    bool DoSave();

private:
    // Each row overrides the catalogue's piece item of its GUID.
    void LinkRows();

    TPotrosniData* fOwner;
    std::string FfileName = "UserPot.dat";
    std::string fAppFolder;
};

} // namespace kastro
