#pragma once
// The commercial description of a project: offer and work-order numbers, the date the
// project was made, advance and discount, the dealer's, customer's and delivery
// recipient's fields, a free description, the order service's order number and the
// user's own fields. Stored with the project as one record of the property stream.

#include "foundation/persistent.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace kastro {

class TEditableVarList;

// A delivery field whose text is not of its type (a floor that is no number).
class FieldConvertError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class TProjectOpisData : public TFileWorker {
public:
    TProjectOpisData();
    ~TProjectOpisData() override;
    const char* ClassName() const override { return "TProjectOpisData"; }

    // Loads the user's own fields from a saved field list; a missing file is ignored.
    void LoadCustomFile(const std::string& fileName);
    // The user's own fields from hexadecimal record text; nothing for an empty text.
    void LoadVarString(const std::string& text);
    // The user's own fields as hexadecimal record text; empty when there are none.
    std::string SaveVarString() const;
    // Copies everything but the change event, which is not raised.
    void Kopiraj(const TProjectOpisData& source);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    double DatumIzrade() const { return fDatumIzrade; }
    void SetDatumIzrade(double value) { fDatumIzrade = value; }
    const std::string& BrojPonude() const { return fBrojPonude; }
    void SetBrojPonude(const std::string& value);
    const std::string& BrojRadnogNaloga() const { return fBrojRadnogNaloga; }
    void SetBrojRadnogNaloga(const std::string& value);
    float Avans() const { return fAvans; }
    void SetAvans(float value) { fAvans = value; }
    std::int32_t Rabat() const { return fRabat; }
    void SetRabat(std::int32_t value) { fRabat = value; }

    std::string TrgovacProjektIzradio() const { return Field("TPRI"); }
    void SetTrgovacProjektIzradio(const std::string& v) { SetField("TPRI", v); }
    std::string TrgovacKontakt() const { return Field("TKON"); }
    void SetTrgovacKontakt(const std::string& v) { SetField("TKON", v); }
    std::string TrgovacProdajnoMjesto() const { return Field("TPRM"); }
    void SetTrgovacProdajnoMjesto(const std::string& v) { SetField("TPRM", v); }
    std::string KupacNaziv() const { return Field("KIME"); }
    void SetKupacNaziv(const std::string& v) { SetField("KIME", v); }
    std::string KupacMB() const { return Field("KOIB"); }
    void SetKupacMB(const std::string& v) { SetField("KOIB", v); }
    std::string KupacAdr() const { return Field("KADR"); }
    void SetKupacAdr(const std::string& v) { SetField("KADR", v); }
    std::string KupacGrad() const { return Field("KGRA"); }
    void SetKupacGrad(const std::string& v) { SetField("KGRA", v); }
    std::string KupacKontakt() const { return Field("KKON"); }
    void SetKupacKontakt(const std::string& v) { SetField("KKON", v); }
    // Telephone and mobile are one field.
    std::string KupacTelefon() const { return Field("KTEL"); }
    void SetKupacTelefon(const std::string& v) { SetField("KTEL", v); }
    std::string KupacMobitel() const { return Field("KTEL"); }
    void SetKupacMobitel(const std::string& v) { SetField("KTEL", v); }
    std::string KupacEMail() const { return Field("KEMA"); }
    void SetKupacEMail(const std::string& v) { SetField("KEMA", v); }
    std::string PrimaNaziv() const { return Field("PIME"); }
    void SetPrimaNaziv(const std::string& v) { SetField("PIME", v); }
    std::string PrimaAdresa() const { return Field("PADR"); }
    void SetPrimaAdresa(const std::string& v) { SetField("PADR", v); }
    std::string PrimaGrad() const { return Field("PGRA"); }
    void SetPrimaGrad(const std::string& v) { SetField("PGRA", v); }
    std::string PrimaTel() const { return Field("PTEL"); }
    void SetPrimaTel(const std::string& v) { SetField("PTEL", v); }
    std::string PrimaMob() const { return Field("PTEL"); }
    void SetPrimaMob(const std::string& v) { SetField("PTEL", v); }
    std::string PrimaVrijemeIsporuke() const { return Field("PVRI"); }
    void SetPrimaVrijemeIsporuke(const std::string& v) { SetField("PVRI", v); }
    // Throw FieldConvertError when the field's text is not a whole number.
    std::int32_t PrimaKatUZgradi() const { return IntField("PKAT"); }
    void SetPrimaKatUZgradi(std::int32_t v) { SetField("PKAT", std::to_string(v)); }
    std::int32_t PrimaLift() const { return IntField("PLIF"); }
    void SetPrimaLift(std::int32_t v) { SetField("PLIF", std::to_string(v)); }
    // Throws DateConvertError when the field's text is not a date.
    double PrimaDatumIsporuke() const;
    void SetPrimaDatumIsporuke(double date);

    TNotifyEvent OnChange;
    std::string Id_trell_Nar;
    std::string Opis;

    // The user's own fields, made on first use.
    TEditableVarList& CustomFieldList();
    bool HasCustomFields() const;
    TEditableVarList& DefaultFieldList() { return *fDefaultFieldList; }

private:
    void BuildDefaultFieldList();
    void MakeField(const char* name, const char* category, int dataType, int tag, const char* caption);
    std::string Field(const char* name) const;
    void SetField(const char* name, const std::string& value);
    std::int32_t IntField(const char* name) const;

    double fDatumIzrade;
    std::string fBrojPonude;
    std::string fBrojRadnogNaloga;
    float fAvans = 0;
    std::int32_t fRabat = 0;
    std::unique_ptr<TEditableVarList> fCustomFieldList;
    std::unique_ptr<TEditableVarList> fDefaultFieldList;
};

} // namespace kastro
