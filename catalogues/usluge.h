#pragma once
// Services: work charged apart from material and hardware (milling, connecting,
// mounting or the user's own), each with a name, a description, a kind, an active flag
// and a whole-number quantity. Board curves carry lists of them; one program-wide list
// lives in KUsluge.dat of the System folder.

#include "foundation/childrenlist.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

namespace kastro {

enum TUslugeTipovi : std::uint8_t { utCustom, utMilling, utConnecting, utMounting };
constexpr int kUslugeTipoviCount = 4;
using TUslugeTipoviset = std::bitset<kUslugeTipoviCount>;

// The display name of each kind, which a new service takes as its name: "Proizvoljni",
// "Glodanje", "Spajanje", "Ugradnja" until the services editor puts its translated
// captions in.
std::array<std::string, kUslugeTipoviCount>& UslugeTipoviNazivi();

// One service; its visibility is its active flag.
class TUslugeAbstract : public THidableObject {
public:
    // A custom service named by its kind, value 1.
    explicit TUslugeAbstract(TFileWorker* aOwner = nullptr) : TUslugeAbstract(aOwner, utCustom) {}
    const char* ClassName() const override { return "TUslugeAbstract"; }

    TUslugeTipovi InternalTipUsluge() const { return fInternalTipUsluge; }
    void SetInternalTipUsluge(TUslugeTipovi Value) { fInternalTipUsluge = Value; }
    const std::string& Description() const { return fdescription; }
    void SetDescription(const std::string& Value) { fdescription = Value; }
    std::int32_t UslugaValue() const { return fUslugaValue; }
    void SetUslugaValue(std::int32_t Value) { fUslugaValue = Value; }

    std::unique_ptr<TUndoable> Dupliciraj(TFileWorker* aowner) override;
    // Name and active flag, kind, description and value.
    void Kopiraj(const TFileWorker& asource) override;
    // Same kind and value; names and descriptions do not count.
    bool Equals(const TFileWorker* Obj) const override;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

protected:
    TUslugeAbstract(TFileWorker* aOwner, TUslugeTipovi kind);

private:
    TUslugeTipovi fInternalTipUsluge;
    std::string fdescription;
    std::int32_t fUslugaValue = 1;
};

class TUslugaMilling : public TUslugeAbstract {
public:
    explicit TUslugaMilling(TFileWorker* aOwner = nullptr) : TUslugeAbstract(aOwner, utMilling) {}
    const char* ClassName() const override { return "TUslugaMilling"; }
    std::unique_ptr<TUndoable> Dupliciraj(TFileWorker* aowner) override;
};

class TUslugaConnecting : public TUslugeAbstract {
public:
    explicit TUslugaConnecting(TFileWorker* aOwner = nullptr) : TUslugeAbstract(aOwner, utConnecting) {}
    const char* ClassName() const override { return "TUslugaConnecting"; }
    std::unique_ptr<TUndoable> Dupliciraj(TFileWorker* aowner) override;
};

class TUslugaMounting : public TUslugeAbstract {
public:
    explicit TUslugaMounting(TFileWorker* aOwner = nullptr) : TUslugeAbstract(aOwner, utMounting) {}
    const char* ClassName() const override { return "TUslugaMounting"; }
    std::unique_ptr<TUndoable> Dupliciraj(TFileWorker* aowner) override;
};

// A list that owns its services.
class TUslugeItemsList : public TChildrenList {
public:
    using TChildrenList::TChildrenList;
    const char* ClassName() const override { return "TUslugeItemsList"; }

    // Null outside the list.
    TUslugeAbstract* getUslugeItem(std::size_t index) const;
    // Independent copies of the source's services, in order, in place of these.
    void Kopiraj(const TFileWorker& asource);
    void Move(std::size_t fromindex, std::size_t toIndex);
    // Same count and equal services one by one.
    bool Equals(const TFileWorker* Obj) const override;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    void ReadServices(TcReader& reader);
};

// The program-wide list, made on the first call and loaded from KUsluge.dat of the
// System folder when that file exists (as far as it is readable).
TUslugeItemsList& GetUslugeList();
// Writes the program-wide list to KUsluge.dat when the list exists; throws
// FileOpenError when the file cannot be written.
void SaveUslugeList();
void FreeUslugeList();

} // namespace kastro
