/*
 * Checks the editable field, which holds a typed value with its caption, limits and choices, and
 * the list that owns such fields and mirrors them as NAME=value lines. A field tied to a variable
 * list through VarObj and an index writes accepted values back to its line. Fields and lists are
 * stored as named records with a revision number and properties, and several tests build or take
 * apart such records by hand to pin down the format.
 */
#include "foundation/datetext.h"
#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/tempdir.h"
#include "foundation/variables.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace kastro;

namespace {

using Names = std::vector<std::string>;

std::unique_ptr<StringList> ListOf(const Names& lines)
{
    auto list = std::make_unique<StringList>();
    list->SetLines(lines);
    return list;
}

// The property names of the first record in the stream, nested lists skipped.
Names PropertyNames(TFileWorker& object, std::string* identifier = nullptr)
{
    MemoryStream stream;
    object.SaveTostream(stream);
    // Saving leaves the position behind the record, so reading has to start over from the
    // beginning.
    stream.Seek(0);
    TcReader reader(stream);
    const std::string name = reader.ReadObjectName();
    if (identifier)
        *identifier = name;
    // The revision number stands between the record's name and its properties, and must be
    // consumed before the first property name can be read.
    reader.ReadInteger();
    Names names;
    while (!reader.EndOfList()) {
        names.push_back(reader.ReadPropertyName());
        // Steps over the whole value, including a nested list, so that the next read meets a
        // property name or the end of the record.
        reader.SkipValue();
    }
    return names;
}

} // namespace

TEST(EditVar, ValuesAreCheckedByTypeAndLimits)
{
    struct Case {
        TVarDataType type;
        double min, max;
        std::string text;
        bool accepted;
    };
    // Limits of 0 and 0 mean that there are none, which is why -5 passes. With limits 1 to 10, the
    // 10 itself is allowed and 11 is refused. The decimal sign is a point, so "1,5" is no number,
    // and a text field ignores its limits.
    const Case cases[] = {
        {dtvInteger, 1, 10, "11", false}, {dtvInteger, 1, 10, "x", false},   {dtvInteger, 1, 10, "10", true},
        {dtvInteger, 0, 0, "-5", true},   {dtvInteger, 0, 0, "2.5", false},  {dtvExtended, 0, 1, "0.5", true},
        {dtvExtended, 0, 1, "1.5", false}, {dtvExtended, 0, 0, "1,5", false}, {dtvString, 1, 2, "any", true},
        {dtvDate, 0, 0, "29.02.2024", true},
    };
    for (const auto& c : cases) {
        Tvarijable vars;
        vars.Lines = {"_OTHER=1", "_V=7"};
        TEditVar field;
        field.VarObj = &vars;
        field.SetVarDataType(c.type);
        // Ties the field to the second line and takes over its value 7. The object and the type
        // are set first, and the limits come afterwards, so a 7 outside them stays until a valid
        // value replaces it.
        field.SetIndex(1);
        field.SetMinValue(c.min);
        field.SetMaxValue(c.max);
        field.SetVarValue(c.text);
        // A refused text changes neither the field nor its line: 1.5 against the limits 0 to 1
        // leaves both at 7.
        const std::string expected = c.accepted ? c.text : "7";
        EXPECT_EQ(field.VarValue(), expected) << c.text;
        EXPECT_EQ(vars.Lines[1], "_V=" + expected) << c.text;
        EXPECT_EQ(vars.Lines[0], "_OTHER=1");
    }
    TEditVar date;
    date.SetVarDataType(dtvDate);
    // A date field that was given no value holds the current day.
    EXPECT_EQ(date.VarValue(), DateToText(TodayAsDate()));
    // An impossible date is reported by an exception, unlike a bad number, which is refused
    // silently.
    EXPECT_THROW(date.SetVarValue("31.02.2026"), DateConvertError);
}

TEST(EditVar, GlobalNameKeepsItsMarkerInTheLine)
{
    Tvarijable vars;
    vars.Lines = {"#L#price=5"};
    TEditVar field;
    field.SetColor(7);
    field.VarObj = &vars;
    field.SetIndex(0);
    // The name is given in capitals and without the #L# marker, while the caption shows the line's
    // name as written. Taking on the line also resets the colour from 7 to 0.
    EXPECT_EQ(field.VarName(), "PRICE");
    EXPECT_EQ(field.Caption(), "#L#price");
    EXPECT_EQ(field.Color(), 0);
    field.SetVarValue("6");
    // The line must keep its marker and its spelling when the value changes, or the variable would
    // stop being a global one.
    EXPECT_EQ(vars.Lines[0], "#L#price=6");
}

TEST(EditVar, TextShowsTheChoice)
{
    TEditVar check;
    check.SetVarDataType(dtvCheck);
    // A check field starts out ticked. The texts Da and Ne belong to the values 1 and 0; another
    // value is shown as it is.
    EXPECT_EQ(check.VarValue(), "1");
    EXPECT_EQ(check.Text(), "Da");
    check.SetVarValue("0");
    EXPECT_EQ(check.Text(), "Ne");
    check.SetVarValue("5");
    EXPECT_EQ(check.Text(), "5");

    TEditVar combo;
    combo.SetVarDataType(dtvCombo);
    // Each choice line holds the shown text before the equals sign and the stored value after it,
    // so the value 2 is displayed as Beech.
    combo.SetValuesList(ListOf({"Oak=1", "Beech=2"}));
    combo.SetVarValue("2");
    EXPECT_EQ(combo.Text(), "Beech");
    combo.PostaviIndex(0);
    EXPECT_EQ(combo.VarValue(), "1");
    // There is no tenth choice, so the value chosen before stays.
    combo.PostaviIndex(9);
    EXPECT_EQ(combo.VarValue(), "1");
    combo.SetVarValue("3");
    // A value without a matching choice is still accepted and shows as itself.
    EXPECT_EQ(combo.Text(), "3");

    TEditVar numbered;
    numbered.SetValuesList(ListOf({"1=first", "2=second"}));
    // Works the other way round from the combo above: the number is looked up among the names of
    // the list, and the text behind the equals sign becomes the value.
    numbered.PostaviVrijednost(2);
    EXPECT_EQ(numbered.VarValue(), "second");
    numbered.PostaviVrijednost(3);
    // A number missing from the list clears the value, whereas an index out of range keeps it.
    EXPECT_EQ(numbered.VarValue(), "");
}

TEST(EditVar, ValueChangesReachLinkedFieldsAndListeners)
{
    TEditVar field;
    field.SetVarName("_w");
    field.SetVarDataType(dtvInteger);
    field.SetMaxValue(100);
    auto linked = std::make_unique<TEditVar>();
    TEditVar* second = linked.get();
    // The field takes ownership of the linked one; the plain pointer taken above stays usable as
    // long as the field lives.
    field.Add(std::move(linked));

    Names heard;
    int changes = 0, refreshes = 0;
    field.FOnVarChangeEvent = [&](const std::string& name, const std::string& value) { heard.push_back(name + "=" + value); };
    field.FOnChange = [&](TFileWorker*) { ++changes; };
    field.FRefreshOnEdit = [&](TFileWorker*) { ++refreshes; };

    field.SetVarValue("50");
    EXPECT_EQ(second->VarValue(), "50");
    EXPECT_TRUE(field.IsValuesEQ());
    field.SetVarValue("50");
    // Refused by the limits, yet listeners and linked fields hear of it.
    field.SetVarValue("500");
    EXPECT_EQ(field.VarValue(), "50");
    // The linked field has its own type and limits. It was given neither here, so it accepts the
    // 500 that the first field refuses, and the two values drift apart.
    EXPECT_EQ(second->VarValue(), "500");
    EXPECT_FALSE(field.IsValuesEQ());
    field.SetVarValue("");
    // Four values were set but three were announced: repeating 50 counts as a change, as does the
    // refused 500, while an empty text on this integer field raises none of the three events.
    EXPECT_EQ(heard, (Names{"_W=50", "_W=50", "_W=500"}));
    EXPECT_EQ(refreshes, 3);
    EXPECT_EQ(changes, 3);
}

TEST(EditVar, RecordRoundTripsEveryValueKind)
{
    struct Case {
        TVarDataType type;
        std::string value;
    };
    const Case cases[] = {{dtvInteger, "42"}, {dtvExtended, "2.5"}, {dtvString, "two words"},
                          {dtvDate, "14.12.2026"}, {dtvCombo, "2"}, {dtvCheck, "0"}};
    for (const auto& c : cases) {
        TEditVar field;
        // The type comes before the value, because it decides how the text is checked and in which
        // form the value is written.
        field.SetVarDataType(c.type);
        field.SetVarName("_size");
        // Set before the choices exist, so the combo's 2 is taken without a list to compare it
        // with.
        field.SetVarValue(c.value);
        field.SetColor(255);
        field.SetCaption("Size");
        field.SetTip(4);
        field.SetReadOnly(true);
        field.SetCategory("Carcass");
        field.SetVisible(false);
        field.SetHint("mm");
        field.SetTag(9);
        field.SetRequired(true);
        field.SetMinValue(-1);
        field.SetMaxValue(1000);
        if (c.type == dtvCombo)
            field.SetValuesList(ListOf({"Oak=1", "Beech=2"}));

        TEditVar read;
        read.LoadFromString(field.SaveToString());
        EXPECT_EQ(read.VarDataType(), c.type);
        // Names are kept in capitals, so the record holds _SIZE although _size was set.
        EXPECT_EQ(read.VarName(), "_SIZE");
        EXPECT_EQ(read.VarValue(), c.value);
        EXPECT_EQ(read.Color(), 255);
        EXPECT_EQ(read.Caption(), "Size");
        EXPECT_EQ(read.Tip(), 4);
        EXPECT_TRUE(read.ReadOnly());
        EXPECT_EQ(read.Category(), "Carcass");
        EXPECT_FALSE(read.Visible());
        EXPECT_EQ(read.Hint(), "mm");
        EXPECT_EQ(read.Tag(), 9);
        EXPECT_TRUE(read.Required());
        EXPECT_EQ(read.MinValue(), -1);
        EXPECT_EQ(read.MaxValue(), 1000);
        // Either both fields have a choice list or neither has one; stopping here on a mismatch
        // keeps the next lines from following a null pointer.
        ASSERT_EQ(read.ValuesList() != nullptr, field.ValuesList() != nullptr);
        if (field.ValuesList()) {
            EXPECT_EQ(read.ValuesList()->Lines(), field.ValuesList()->Lines());
        }
    }
}

TEST(EditVar, RecordWritesLimitsAndChoicesOnlyWhenThereAreSome)
{
    TEditVar plain;
    std::string identifier;
    // A field without limits and choices is written as the one property Group, which carries the
    // basic settings.
    EXPECT_EQ(PropertyNames(plain, &identifier), (Names{"Group"}));
    EXPECT_EQ(identifier, "Var");
    plain.SetMaxValue(3);
    plain.SetValuesList(ListOf({"a=1"}));
    // The lower limit is still 0 and is left out, although the upper one is written; a reader has
    // to treat a missing limit as 0.
    EXPECT_EQ(PropertyNames(plain), (Names{"Group", "max", "list"}));
}

TEST(EditVar, AStoredDateThatIsNoDateReadsAsToday)
{
    // These are day counts that cannot be turned into a calendar date: not a number, far too large
    // either way, and 3e6 days, which is more than 8000 years.
    for (const double days : {std::nan(""), 1e300, -1e300, 3e6}) {
        MemoryStream stream;
        {
            TcWriter writer(stream);
            writer.WriteObjectStart("Var");
            writer.WriteInteger(std::int32_t{0});
            writer.WritePropertyName("Group");
            writer.WriteListBegin();
            // Values inside the group carry no names, so their order and kinds are the format:
            // type, name, value in the form of that type, then the settings down to the required
            // flag. A change in the order breaks records already stored.
            writer.WriteInteger(std::int32_t{dtvDate});
            writer.WriteString("DUE");
            writer.WriteDate(days);
            writer.WriteInteger(std::int32_t{0}); // colour
            writer.WriteString("Due");
            writer.WriteInteger(std::int32_t{0}); // tip
            writer.WriteBoolean(false);           // read-only
            writer.WriteString("");               // category
            writer.WriteBoolean(true);            // visible
            writer.WriteString("");               // hint
            writer.WriteInteger(std::int32_t{0}); // tag
            writer.WriteBoolean(false);           // required
            writer.WriteListEnd();
            writer.WriteObjectEnd();
        }
        stream.Seek(0);
        TEditVar read;
        read.LoadFromStream(stream);
        // The caption stands behind the date in the group, so finding it shows that the bad date
        // did not cut the reading short.
        EXPECT_EQ(read.Caption(), "Due") << days;
        EXPECT_EQ(read.VarValue(), DateToText(TodayAsDate())) << days;
    }
}

TEST(EditVar, RecordsOfAnotherNameOrRevisionLoadNothing)
{
    TEditVar source;
    source.SetVarName("A");
    source.SetCaption("Shown");
    MemoryStream stream;
    {
        TcWriter writer(stream);
        // Two records follow each other: one with a foreign name and one with the right name but
        // revision 1. Each gets its own load call below, and the limit of 5 in the second must not
        // reach the field.
        writer.WriteObjectStart("Other");
        writer.WriteInteger(std::int32_t{0});
        writer.WriteObjectEnd();
        writer.WriteObjectStart("Var");
        writer.WriteInteger(std::int32_t{1});
        writer.WritePropertyName("min");
        writer.WriteFloat(5);
        writer.WriteObjectEnd();
    }
    stream.Seek(0);
    TEditVar read;
    read.LoadFromStream(stream);
    read.LoadFromStream(stream);
    EXPECT_EQ(read.MinValue(), 0);
    EXPECT_EQ(read.Caption(), "");
}

TEST(EditableVarList, RecordRoundTripsItsFieldsInOrder)
{
    TEditableVarList list;
    std::string identifier;
    // An empty list writes its record without the Items property.
    EXPECT_TRUE(PropertyNames(list, &identifier).empty());
    EXPECT_EQ(identifier, "EVarList");

    for (const char* name : {"B", "A", "C"}) {
        auto field = std::make_unique<TEditVar>();
        field->SetVarName(name);
        field->SetVarValue(std::string(name) + "1");
        // The list takes ownership of the raw pointer, hence the release.
        list.Add(field.release());
    }
    // Editing a field that belongs to the list rewrites the matching line, so the lines and the
    // fields stay in step.
    list.GetVar(1)->SetVarValue("changed");
    EXPECT_EQ(list.Lines, (Names{"B=B1", "A=changed", "C=C1"}));
    EXPECT_EQ(PropertyNames(list), (Names{"Items"}));

    TEditableVarList read;
    // Gives the target a field of its own, to show that loading replaces the content and does not
    // append to it.
    auto stale = std::make_unique<TEditVar>();
    stale->SetVarName("STALE");
    read.Add(stale.release());
    read.LoadFromString(list.SaveToString());
    EXPECT_EQ(read.Lines, list.Lines);
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.GetVar(2)->VarValue(), "C1");
    // Loaded fields must point to the list that now holds them; otherwise later edits would not
    // reach its lines.
    EXPECT_EQ(read.GetVar(2)->VarObj, &read);
}

TEST(EditableVarList, SkipsItemsOfAnotherKind)
{
    MemoryStream stream;
    {
        TcWriter writer(stream);
        writer.WriteObjectStart("EVarList");
        writer.WriteInteger(std::int32_t{0});
        writer.WritePropertyName("Items");
        writer.WriteListBegin();
        // An item the list does not know, with a property inside it. It has to be passed over as a
        // whole, so that the next read starts exactly at the field's record.
        writer.WriteObjectStart("Stranger");
        writer.WriteInteger(std::int32_t{0});
        writer.WritePropertyName("x");
        writer.WriteString("y");
        writer.WriteObjectEnd();
        TEditVar field;
        field.SetVarName("KEPT");
        // Writes the field's record into the list that is already open, not into a stream of its
        // own.
        field.WriteMyObject(writer);
        writer.WriteListEnd();
        writer.WriteObjectEnd();
    }
    stream.Seek(0);
    TEditableVarList read;
    read.LoadFromStream(stream);
    EXPECT_EQ(read.Lines, (Names{"KEPT="}));
}

TEST(EditableVarList, CategoriesRequiredFieldsAndLookups)
{
    TEditableVarList list;
    const struct {
        const char* name;
        const char* category;
        const char* value;
        bool required;
    } fields[] = {{"a", "Doors", "1", true}, {"b", "base", "  ", false}, {"c", "Base", "  ", true}, {"d", "", "x", true}};
    for (const auto& f : fields) {
        auto field = std::make_unique<TEditVar>();
        field->SetVarName(f.name);
        field->SetCategory(f.category);
        field->SetVarValue(f.value);
        field->SetRequired(f.required);
        list.Add(field.release());
    }
    EXPECT_EQ(list.RequiredFieldFilled(), 2);
    EXPECT_EQ(list.getEditVarByName("c"), list.GetVar(2));
    EXPECT_EQ(list.getEditVarByName("e"), nullptr);
    // Categories are found here without regard to case, so BASE matches both base and Base.
    EXPECT_TRUE(list.getHaveCategory("BASE"));
    EXPECT_FALSE(list.getHaveCategory("Top"));
    // This lookup compares the case exactly and finds C but not B, whose category is base. An
    // empty category selects all four fields.
    EXPECT_EQ(list.getNameValueList("Base").Lines(), (Names{"C=  "}));
    EXPECT_EQ(list.getNameValueList("").Count(), 4);
    EXPECT_EQ(list.GetCategoryList("Top"), nullptr);
    {
        // Holds the fields without owning them.
        auto base = list.GetCategoryList("base");
        ASSERT_NE(base, nullptr);
        // Unlike the name and value list above, this one ignores case and returns both fields. An
        // unknown category gives null, not an empty list.
        EXPECT_EQ(base->Lines, (Names{"B=  ", "C=  "}));
    }
    // The temporary list is gone by now, and the fields must have survived it.
    EXPECT_EQ(list.GetVar(1)->VarName(), "B");

    list.SortByCategory();
    // Code unit order, descending: "base" > "Doors" > "Base" > "".
    EXPECT_EQ(list.Lines, (Names{"B=  ", "A=1", "C=  ", "D=x"}));
    TEditableVarList copy;
    copy.Kopiraj(list);
    EXPECT_EQ(copy.Lines, list.Lines);
    // The copy makes fields of its own, so the two lists can be changed and destroyed
    // independently.
    EXPECT_NE(copy.GetVar(0), list.GetVar(0));
    list.RemoveAndFree(0);
    EXPECT_EQ(list.Count(), 3);
    // Removing a variable's line takes its field with it.
    EXPECT_TRUE(list.SetVarValue("a", ""));
    EXPECT_EQ(list.Lines, (Names{"C=  ", "D=x"}));
    EXPECT_EQ(list.GetVar(0)->VarName(), "C");
    // Two fields are left, so index 2 lies past the end and gives null.
    EXPECT_EQ(list.GetVar(2), nullptr);
}

TEST(EditableVarList, CreatedFromAVariableListWithDefinitions)
{
    // A variable list without lines produces no field list at all, so callers have to expect null.
    EXPECT_EQ(CreateEditableVarList(Tvarijable(), "Cat", "", false), nullptr);

    TEditableVarList definitions;
    auto width = std::make_unique<TEditVar>();
    width->SetVarDataType(dtvInteger);
    width->SetVarName("_W");
    width->SetCaption("Width");
    width->SetCategory("Defined");
    definitions.Add(width.release());
    const test::TempDir scratch;
    const std::string file = scratch.File("editvar_definitions.kvar");
    definitions.SaveToFile(file);

    Tvarijable vars;
    // The first name differs from the definition in case and still matches it. The second line has
    // no name and yields no field, which leaves two.
    vars.Lines = {"_w=600", "=9", "plain=x"};
    for (const bool useCategory : {false, true}) {
        auto list = CreateEditableVarList(vars, "Cat", file, useCategory);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->Count(), 2);
        const TEditVar& w = *list->GetVar(0);
        EXPECT_EQ(w.VarDataType(), dtvInteger);
        EXPECT_EQ(w.Caption(), "Width");
        EXPECT_EQ(w.VarValue(), "600");
        // The flag decides who names the category of a defined field: the caller's Cat when set,
        // the definition file's Defined otherwise.
        EXPECT_EQ(w.Category(), useCategory ? "Cat" : "Defined");
        const TEditVar& plain = *list->GetVar(1);
        // Without a definition the field becomes a text field captioned with the name as written,
        // and the caller's category applies whatever the flag says.
        EXPECT_EQ(plain.VarDataType(), dtvString);
        EXPECT_EQ(plain.Caption(), "plain");
        EXPECT_EQ(plain.Category(), "Cat");
        EXPECT_EQ(list->Lines, (Names{"_W=600", "PLAIN=x"}));
    }
}
