/*
 * Holds the description of a project and reads and writes it as named properties. Dealer, customer
 * and delivery values are kept as text in a default field list and found by field name, while
 * typed accessors convert them on each call. Writing replaces delivery values that do not convert,
 * and reading keeps the present value when a number or date is out of range. A second list for
 * custom fields exists only once it is needed.
 */
#include "projectfiles/projectopisdata.h"

#include "foundation/datetext.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/propvaluenumber.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

namespace kastro {

namespace {

const char* const Dealer = "Podaci o trgovcu";
const char* const Customer = "Podaci o kupcu";
const char* const Recipient = "Podaci o primatelju";

// Optional text keys of the record and the field each one stores, in writing order.
struct TextKey {
    // The key is the property name in the saved record, the field the name in the default field
    // list.
    const char* key;
    const char* field;
};
// KTEL and PTEL each stand under two keys. Writing puts the same text under both; in reading,
// whichever key comes later in the record decides.
constexpr TextKey DealerAndCustomerKeys[] = {
    {"tpi", "TPRI"}, {"otk", "TKON"}, {"tpm", "TPRM"}, {"knaz", "KIME"}, {"kmb", "KOIB"},
    {"kadr", "KADR"}, {"kgra", "KGRA"}, {"kko", "KKON"}, {"ktel", "KTEL"}, {"kmob", "KTEL"},
    {"kem", "KEMA"}, {"pnaz", "PIME"}, {"padr", "PADR"}, {"pgr", "PGRA"}, {"ptel", "PTEL"},
    {"pmob", "PTEL"}};
// Kept apart from the table because it is written later, after "pil".
constexpr TextKey DeliveryTimeKey{"pvj", "PVRI"};

// A date counts as its number of days, and a value without a number as 0. Callers therefore see 0,
// not a failure, for such a value.
double NumberOf(const PropValue& value)
{
    if (const auto* date = std::get_if<DateValue>(&value))
        return date->days;
    return PropValueNumber(value).value_or(0);
}

// The number when the type can hold it; a record from outside may carry any value.
template <class T>
std::optional<T> NumberAs(const PropValue& value)
{
    const double number = NumberOf(value);
    const double low = std::numeric_limits<T>::lowest(), high = std::numeric_limits<T>::max();
    // A whole-number type drops the fraction, so anything strictly between low - 1 and high + 1
    // fits: for 32 bits 2147483647.9 becomes 2147483647, while 2147483648 is refused. NaN fails
    // every comparison and is refused too. Without the test the cast would be undefined for values
    // out of range.
    const bool fits = std::is_integral_v<T> ? number > low - 1 && number < high + 1 : number >= low && number <= high;
    return fits ? std::optional<T>(static_cast<T>(number)) : std::nullopt;
}

} // namespace

TProjectOpisData::TProjectOpisData() : fDatumIzrade(NowAsDate())
{
    // Runs in the constructor because the field accessors use the list without testing the
    // pointer.
    BuildDefaultFieldList();
}

TProjectOpisData::~TProjectOpisData() = default;

void TProjectOpisData::MakeField(const char* name, const char* category, int dataType, int tag, const char* caption)
{
    auto field = std::make_unique<TEditVar>();
    field->SetVarName(name);
    field->SetCategory(category);
    field->SetVarDataType(static_cast<TVarDataType>(dataType));
    field->SetTag(tag);
    field->SetCaption(caption);
    // Compared as string_view, since comparing the bare pointers would compare addresses and not
    // the text.
    if (std::string_view(name) == "PKAT")
        field->SetMaxValue(100);
    // Until this point the unique_ptr frees the field if a setter throws; from here the list has
    // it.
    fDefaultFieldList->Add(field.release());
}

// Field names are the link to the key table and the accessors, so a rename has to be made in all
// of them. PKAT, PLIF and PDAT are missing from the key table because they are saved as numbers
// and a date by code of their own.
void TProjectOpisData::BuildDefaultFieldList()
{
    fDefaultFieldList = std::make_unique<TEditableVarList>();
    MakeField("TPRI", Dealer, dtvString, 0, "Projekt izradio");
    MakeField("TKON", Dealer, dtvString, 1, "Kontakt tel/mob");
    MakeField("TPRM", Dealer, dtvString, 2, "Prodajno mjesto");
    MakeField("KIME", Customer, dtvString, 3, "Ime i prezime / trvtka");
    MakeField("KOIB", Customer, dtvString, 4, "Oib");
    MakeField("KADR", Customer, dtvString, 5, "Adresa");
    MakeField("KGRA", Customer, dtvString, 6, "Grad/Mjesto");
    MakeField("KKON", Customer, dtvString, 7, "Kontakt osoba");
    MakeField("KTEL", Customer, dtvString, 8, "Tel/Mob");
    MakeField("KEMA", Customer, dtvString, 9, "Email");
    MakeField("PIME", Recipient, dtvString, 10, "Ime i prezime");
    MakeField("PADR", Recipient, dtvString, 11, "Adresa dostave");
    MakeField("PGRA", Recipient, dtvString, 12, "Grad/Mjesto");
    MakeField("PTEL", Recipient, dtvString, 13, "Tel/Mob");
    MakeField("PKAT", Recipient, dtvInteger, 14, "Kat u zgradi");
    MakeField("PLIF", Recipient, dtvCheck, 15, "Ima lift");
    MakeField("PDAT", Recipient, dtvDate, 16, "Datum isporuke");
    MakeField("PVRI", Recipient, dtvString, 17, "Vrijeme isporuke");
}

std::string TProjectOpisData::Field(const char* name) const
{
    // An unknown name gives empty text, the same as a field that is empty.
    TEditVar* field = fDefaultFieldList->getEditVarByName(name);
    return field ? field->VarValue() : std::string();
}

void TProjectOpisData::SetField(const char* name, const std::string& value)
{
    // An unknown name is ignored without an error.
    if (TEditVar* field = fDefaultFieldList->getEditVarByName(name))
        field->SetVarValue(value);
}

std::int32_t TProjectOpisData::IntField(const char* name) const
{
    int value = 0;
    const std::string text = Field(name);
    // Throws instead of giving 0, so that the caller chooses the substitute, as WriteMyProperties
    // does.
    if (!TextToInt(text, value))
        throw FieldConvertError("'" + text + "' is not a valid integer value");
    return value;
}

double TProjectOpisData::PrimaDatumIsporuke() const
{
    return TextToDate(Field("PDAT"));
}

void TProjectOpisData::SetPrimaDatumIsporuke(double date)
{
    // Stored as text, which PrimaDatumIsporuke must be able to convert back, so the two formats
    // have to match.
    SetField("PDAT", DateToText(date));
}

// Tells the listener on every call, even when the value is the same. Kopiraj and ReadMyProperty
// assign the member directly, so copying and loading do not raise OnChange.
void TProjectOpisData::SetBrojPonude(const std::string& value)
{
    fBrojPonude = value;
    if (OnChange)
        OnChange(this);
}

void TProjectOpisData::SetBrojRadnogNaloga(const std::string& value)
{
    fBrojRadnogNaloga = value;
    if (OnChange)
        OnChange(this);
}

// Creates the list on first use. Code that only asks whether there are custom fields should call
// HasCustomFields, which creates nothing.
TEditableVarList& TProjectOpisData::CustomFieldList()
{
    if (!fCustomFieldList)
        fCustomFieldList = std::make_unique<TEditableVarList>();
    return *fCustomFieldList;
}

bool TProjectOpisData::HasCustomFields() const
{
    return fCustomFieldList && fCustomFieldList->Count() > 0;
}

void TProjectOpisData::LoadCustomFile(const std::string& fileName)
{
    // With an error code the file test does not throw. An empty name, a missing file or a folder
    // simply leaves the list as it is.
    std::error_code error;
    if (fileName.empty() || !std::filesystem::is_regular_file(fileName, error))
        return;
    CustomFieldList().LoadFromFile(fileName);
}

void TProjectOpisData::LoadVarString(const std::string& text)
{
    // Empty text changes nothing; in particular it does not clear fields already there.
    if (!text.empty())
        CustomFieldList().LoadFromString(text);
}

std::string TProjectOpisData::SaveVarString() const
{
    return HasCustomFields() ? fCustomFieldList->SaveToString() : std::string();
}

void TProjectOpisData::Kopiraj(const TProjectOpisData& source)
{
    fDatumIzrade = source.fDatumIzrade;
    fBrojPonude = source.fBrojPonude;
    fBrojRadnogNaloga = source.fBrojRadnogNaloga;
    fAvans = source.fAvans;
    fRabat = source.fRabat;
    // When the source has no custom list, one that exists here is emptied but kept, so old custom
    // fields do not survive the copy. OnChange is neither copied nor called.
    if (source.fCustomFieldList)
        CustomFieldList().Kopiraj(*source.fCustomFieldList);
    else if (fCustomFieldList)
        fCustomFieldList->Clear();
    fDefaultFieldList->Kopiraj(*source.fDefaultFieldList);
    Id_trell_Nar = source.Id_trell_Nar;
    Opis = source.Opis;
}

void TProjectOpisData::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("dat");
    writer.WriteDate(fDatumIzrade);
    writer.WritePropertyName("ava");
    writer.WriteFloat(fAvans);
    writer.WritePropertyName("rab");
    writer.WriteInteger(fRabat);
    // Pointers avoid copying the strings. These four are written even when empty, unlike the
    // fields in the loop below.
    for (auto [key, value] : {std::pair{"brp", &fBrojPonude}, std::pair{"brrn", &fBrojRadnogNaloga},
                              std::pair{"idtn", &Id_trell_Nar}, std::pair{"opi", &Opis}}) {
        writer.WritePropertyName(key);
        writer.WriteString(*value);
    }
    for (const TextKey& k : DealerAndCustomerKeys) {
        const std::string value = Field(k.field);
        if (!value.empty()) {
            writer.WritePropertyName(k.key);
            writer.WriteString(value);
        }
    }
    // A delivery field whose text does not convert must not make the project
    // unsaveable: its initial value is written instead.
    auto integerOr = [this](const char* name, std::int32_t initial) {
        try {
            return IntField(name);
        } catch (const FieldConvertError& e) {
            LogWarning(std::string("Project description: field ") + name + " " + e.what() + ", saved as " +
                       std::to_string(initial));
            return initial;
        }
    };
    writer.WritePropertyName("pkuz");
    // A PKAT text that does not convert is logged and saved as 0; PLIF falls back to 1 instead.
    writer.WriteInteger(integerOr("PKAT", 0));
    writer.WritePropertyName("pil");
    writer.WriteInteger(integerOr("PLIF", 1));
    if (const std::string value = Field(DeliveryTimeKey.field); !value.empty()) {
        writer.WritePropertyName(DeliveryTimeKey.key);
        writer.WriteString(value);
    }
    // The substitute is ready before the conversion is tried: the creation date without its time
    // of day, so 45000.75 gives 45000, or today when that date is not valid.
    double delivery = IsValidDate(fDatumIzrade) ? std::floor(fDatumIzrade) : TodayAsDate();
    try {
        // If this throws, the assignment does not happen and the substitute goes into both the log
        // and the record.
        delivery = PrimaDatumIsporuke();
    } catch (const DateConvertError&) {
        LogWarning("Project description: delivery date '" + Field("PDAT") + "' is not a date, saved as " +
                   DateToText(delivery));
    }
    writer.WritePropertyName("pdin");
    writer.WriteDate(delivery);
    // Also guards the pointer used below, which is null until the custom list is first needed.
    if (HasCustomFields()) {
        writer.WritePropertyName("cuva");
        fCustomFieldList->WriteMyObject(writer);
    }
}

void TProjectOpisData::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Each branch takes its value from the reader before judging it, so a refused value is still
    // consumed and the next property can follow.
    if (name == "dat") {
        // A date outside the calendar keeps the one the description has.
        if (const double date = NumberOf(reader.GetPropValue()); IsValidDate(date))
            fDatumIzrade = date;
    }
    else if (name == "ava")
        fAvans = NumberAs<float>(reader.GetPropValue()).value_or(fAvans);
    else if (name == "rab")
        fRabat = NumberAs<std::int32_t>(reader.GetPropValue()).value_or(fRabat);
    else if (name == "brp")
        fBrojPonude = reader.ReadString();
    else if (name == "brrn")
        fBrojRadnogNaloga = reader.ReadString();
    else if (name == "idtn")
        Id_trell_Nar = reader.ReadString();
    else if (name == "opi")
        Opis = reader.ReadString();
    else if (name == "pkuz") {
        // A number outside the 32-bit range leaves the field alone, but a value that is no number
        // arrives as 0 and is stored.
        if (const auto floor = NumberAs<std::int32_t>(reader.GetPropValue()))
            SetPrimaKatUZgradi(*floor);
    } else if (name == "pil") {
        if (const auto lift = NumberAs<std::int32_t>(reader.GetPropValue()))
            SetPrimaLift(*lift);
    } else if (name == "pdin") {
        if (const double date = NumberOf(reader.GetPropValue()); IsValidDate(date))
            SetPrimaDatumIsporuke(date);
    } else if (name == "cuva") {
        // The call creates the list if there is none, which makes the pointer on the next line
        // valid. Clearing keeps the loaded fields from joining earlier ones.
        CustomFieldList().Clear();
        fCustomFieldList->ReadMyObject(reader);
    } else if (name == DeliveryTimeKey.key)
        SetField(DeliveryTimeKey.field, reader.ReadString());
    else {
        for (const TextKey& k : DealerAndCustomerKeys)
            if (name == k.key) {
                SetField(k.field, reader.ReadString());
                // Leaves at once because the value has been consumed; going on would hand the same
                // name to the base class.
                return;
            }
        // Only names that match no key of the description reach the base class.
        TFileWorker::ReadMyProperty(name, reader);
    }
}

} // namespace kastro
