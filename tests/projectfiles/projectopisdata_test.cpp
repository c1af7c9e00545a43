/*
 * Checks how a project description is saved, loaded and copied. The description is written as an
 * object record: a name, an integer, then property names each followed by a value. Some tests read
 * that record directly through RecordOf to see which keys are written. Others write one by hand
 * with TcWriter to see how loading treats repeated, unknown or unusable values. The rest go
 * through the string forms and Kopiraj, including the custom fields, which travel as a nested
 * list.
 */
#include "projectfiles/projectopisdata.h"

#include "foundation/datetext.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/streams.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

namespace kastro {
namespace {

using ::testing::ElementsAre;

// The record's property names in order, each with its value.
std::vector<std::pair<std::string, PropValue>> RecordOf(TProjectOpisData& data)
{
    // Reads in exactly the order of writing: object name, integer, then pairs until the end of the
    // list. The stream must be rewound first, since saving leaves it at its end.
    MemoryStream stream;
    data.SaveTostream(stream);
    stream.Seek(0);
    TcReader reader(stream);
    EXPECT_EQ(reader.ReadObjectName(), "TProjectOpisData");
    reader.ReadInteger();
    std::vector<std::pair<std::string, PropValue>> properties;
    while (!reader.EndOfList()) {
        std::string name = reader.ReadPropertyName();
        // This key holds a whole nested object, not a simple value, so the list has to read it
        // itself. Otherwise the next property name would be read from the middle of it. An empty
        // value is stored to keep the key's place in the order.
        if (name == "cuva") {
            TEditableVarList nested;
            nested.ReadMyObject(reader);
            properties.emplace_back(name, PropValue());
            continue;
        }
        properties.emplace_back(name, reader.GetPropValue());
    }
    return properties;
}

std::vector<std::string> NamesOf(const std::vector<std::pair<std::string, PropValue>>& record)
{
    std::vector<std::string> names;
    // Leaves out UQ so that the expected lists below need not mention it.
    for (const auto& [name, value] : record)
        if (name != "UQ")
            names.push_back(name);
    return names;
}

TEST(ProjectDescription, ANewDescriptionWritesTheAlwaysWrittenKeysOnly)
{
    TProjectOpisData data;
    auto record = RecordOf(data);
    // ElementsAre checks the order as well as the names, and fails on an additional key. With no
    // custom fields, "cuva" must not appear.
    EXPECT_THAT(NamesOf(record),
                ElementsAre("dat", "ava", "rab", "brp", "brrn", "idtn", "opi", "pkuz", "pil", "pdin"));
    std::map<std::string, PropValue> values(record.begin(), record.end());
    // std::get throws if the value has another type, so these lines check the stored type along
    // with the value.
    EXPECT_EQ(std::get<std::int32_t>(values["pkuz"]), 0);
    EXPECT_EQ(std::get<std::int32_t>(values["pil"]), 1);
    EXPECT_EQ(std::get<DateValue>(values["pdin"]).days, TodayAsDate());
    EXPECT_EQ(data.SaveVarString(), "");
}

TEST(ProjectDescription, EveryFieldRoundTripsAndSharedFieldsAreWrittenUnderBothKeys)
{
    TProjectOpisData data;
    data.SetBrojPonude("P-12");
    data.SetBrojRadnogNaloga("RN 7");
    // 150.5 has an exact binary form, so the value read back can be compared with plain equality.
    data.SetAvans(150.5f);
    data.SetRabat(10);
    data.Id_trell_Nar = "T99";
    data.Opis = "Kuhinja";
    data.SetTrgovacProjektIzradio("Ana");
    data.SetKupacNaziv("Ivo Ivić");
    // The mobile and telephone setters and getters share one field: what is set here is read by
    // KupacTelefon. The same holds for the recipient's number below, and each field is written
    // under two keys.
    data.SetKupacMobitel("091 111");
    data.SetPrimaMob("098 222");
    data.SetPrimaKatUZgradi(4);
    // A new description has 1 here, so only a value that was really saved and loaded can come back
    // as 0.
    data.SetPrimaLift(0);
    data.SetPrimaDatumIsporuke(TextToDate("15.3.2027"));
    data.SetPrimaVrijemeIsporuke("9-12");
    data.CustomFieldList().Add(new TEditVar());
    data.CustomFieldList().GetVar(0)->SetVarName("BOJA");
    data.CustomFieldList().GetVar(0)->SetVarValue("bijela");

    EXPECT_EQ(data.KupacTelefon(), "091 111");
    auto names = NamesOf(RecordOf(data));
    EXPECT_THAT(names, ::testing::IsSupersetOf({"ktel", "kmob", "ptel", "pmob", "cuva", "pvj"}));

    TProjectOpisData back;
    back.LoadFromString(data.SaveToString());
    EXPECT_EQ(back.BrojPonude(), "P-12");
    EXPECT_EQ(back.BrojRadnogNaloga(), "RN 7");
    EXPECT_EQ(back.Avans(), 150.5f);
    EXPECT_EQ(back.Rabat(), 10);
    EXPECT_EQ(back.Id_trell_Nar, "T99");
    EXPECT_EQ(back.Opis, "Kuhinja");
    EXPECT_EQ(back.TrgovacProjektIzradio(), "Ana");
    EXPECT_EQ(back.KupacNaziv(), "Ivo Ivić");
    EXPECT_EQ(back.KupacTelefon(), "091 111");
    EXPECT_EQ(back.PrimaTel(), "098 222");
    EXPECT_EQ(back.PrimaKatUZgradi(), 4);
    EXPECT_EQ(back.PrimaLift(), 0);
    EXPECT_EQ(DateToText(back.PrimaDatumIsporuke()), "15.03.2027");
    EXPECT_EQ(back.PrimaVrijemeIsporuke(), "9-12");
    EXPECT_EQ(back.DatumIzrade(), data.DatumIzrade());
    ASSERT_TRUE(back.HasCustomFields());
    EXPECT_EQ(back.CustomFieldList().getEditVarByName("BOJA")->VarValue(), "bijela");
}

TEST(ProjectDescription, TheLaterOfTwoKeysForOneFieldWins)
{
    MemoryStream stream;
    {
        // The writer buffers its output, so it is flushed and goes out of scope before the stream
        // is rewound and read.
        TcWriter writer(stream);
        writer.WriteObjectStart("TProjectOpisData");
        writer.WriteInteger(std::int32_t{0});
        writer.WritePropertyName("ktel");
        writer.WriteString("1");
        writer.WritePropertyName("kmob");
        writer.WriteString("2");
        // The unknown key stands between known ones. If its value were not consumed along with its
        // name, "brp" after it would not be found.
        writer.WritePropertyName("zzz");
        writer.WriteString("unknown keys are skipped");
        writer.WritePropertyName("brp");
        writer.WriteString("after");
        writer.WriteObjectEnd();
        writer.FlushBuffer();
    }
    stream.Seek(0);
    TProjectOpisData data;
    int changes = 0;
    // Loading assigns the fields without reporting a change, while a setter called afterwards
    // reports exactly one.
    data.OnChange = [&](TFileWorker*) { ++changes; };
    data.LoadFromStream(stream);
    EXPECT_EQ(data.KupacTelefon(), "2");
    EXPECT_EQ(data.BrojPonude(), "after");
    EXPECT_EQ(changes, 0);
    data.SetBrojRadnogNaloga("x");
    EXPECT_EQ(changes, 1);
}

TEST(ProjectDescription, NumbersTheirFieldsCannotHoldLeaveTheFieldsAsTheyWere)
{
    MemoryStream stream;
    {
        TcWriter writer(stream);
        writer.WriteObjectStart("TProjectOpisData");
        writer.WriteInteger(std::int32_t{0});
        for (const char* key : {"ava", "rab", "pkuz", "pil"}) {
            writer.WritePropertyName(key);
            // Far outside both the float range, about 3.4e38, and the 32-bit integer range, so
            // none of the four fields can hold it. The second "pil" tries a NaN, which has no
            // integer value either.
            writer.WriteFloat(-3.4e69);
        }
        writer.WritePropertyName("pil");
        writer.WriteFloat(std::nan(""));
        writer.WriteObjectEnd();
        writer.FlushBuffer();
    }
    stream.Seek(0);
    TProjectOpisData data;
    // Values other than those of a new description show that the load keeps what was there and
    // does not reset it. The two delivery fields are left at their initial 0 and 1.
    data.SetAvans(5);
    data.SetRabat(10);
    data.LoadFromStream(stream);
    EXPECT_EQ(data.Avans(), 5);
    EXPECT_EQ(data.Rabat(), 10);
    EXPECT_EQ(data.PrimaKatUZgradi(), 0);
    EXPECT_EQ(data.PrimaLift(), 1);
}

TEST(ProjectDescription, DeliveryFieldsThatDoNotConvertAreSavedWithTheirInitialValues)
{
    TProjectOpisData data;
    // Texts the typed fields would refuse, as an editor of plain texts leaves them.
    for (auto [name, text] : {std::pair{"PKAT", "prizemlje"}, std::pair{"PLIF", "da"}, std::pair{"PDAT", "sutra"}}) {
        TEditVar* field = data.DefaultFieldList().getEditVarByName(name);
        // The type is changed to string before the text is set, because the typed field would not
        // take the text.
        field->SetVarDataType(dtvString);
        field->SetVarValue(text);
    }
    // The getters throw on such text, but saving must not: it writes the initial value instead, so
    // the record stays loadable.
    EXPECT_THROW(data.PrimaKatUZgradi(), FieldConvertError);
    EXPECT_THROW(data.PrimaDatumIsporuke(), DateConvertError);
    TProjectOpisData back;
    ASSERT_NO_THROW(back.LoadFromString(data.SaveToString()));
    EXPECT_EQ(back.PrimaKatUZgradi(), 0);
    EXPECT_EQ(back.PrimaLift(), 1);
    // The delivery date falls back to the day the description was made. floor removes the time of
    // day, which is the fraction of the date number.
    EXPECT_EQ(back.PrimaDatumIsporuke(), std::floor(data.DatumIzrade()));
}

TEST(ProjectDescription, CopyGivesATargetWithoutOwnFieldsACopyOfTheSourcesFields)
{
    TProjectOpisData source;
    source.SetKupacGrad("Split");
    source.CustomFieldList().Add(new TEditVar());
    source.CustomFieldList().GetVar(0)->SetVarName("NAPOMENA");
    TProjectOpisData target;
    // Confirms that the fields found after Kopiraj came from the source and were not there before.
    ASSERT_FALSE(target.HasCustomFields());
    target.Kopiraj(source);
    EXPECT_EQ(target.KupacGrad(), "Split");
    ASSERT_TRUE(target.HasCustomFields());
    EXPECT_NE(target.CustomFieldList().getEditVarByName("NAPOMENA"), nullptr);
    // Comparing the saved text covers the whole custom list, not only the one name looked up
    // above.
    EXPECT_EQ(target.SaveVarString(), source.SaveVarString());

    TProjectOpisData fromText;
    fromText.LoadVarString(source.SaveVarString());
    EXPECT_NE(fromText.CustomFieldList().getEditVarByName("NAPOMENA"), nullptr);
    // The path does not exist and the call must simply return; an exception here would fail the
    // test.
    fromText.LoadCustomFile("/nonexistent/fields.kvar");
}

} // namespace
} // namespace kastro
