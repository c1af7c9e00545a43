/*
 * Keeps named float values in a list searchable by name and carries them to and from a property
 * stream. Dodaj, Kopiraj and the list reader create each entry with the list as owner, and that
 * link lets a renamed entry find its slot and register again. Writing omits an empty description
 * and a zero value; reading into a fresh entry leaves those at the same defaults.
 */
#include "catalogues/potparametri.h"

#include "foundation/numtext.h"
#include "foundation/stringlist.h"

namespace kastro {

TParametar::TParametar(TFileWorker* owner) : TOwnedOnChangePersistent(owner)
{
    SetMyObjectName("TPARA");
}

void TParametar::Kopiraj(const TParametar& source)
{
    fValue = source.fValue;
    fdescription = source.fdescription;
    SetName(source.Name());
}

void TParametar::SetName(const std::string& value)
{
    TOnChangePersistent::SetName(value);
    // Putting the entry back into its own slot makes the hashed list take up the new name, so the
    // base must have stored that name first. An entry not yet added matches no slot and nothing
    // happens.
    if (auto* list = dynamic_cast<THashedChildrenList*>(Owner()))
        for (std::size_t i = 0; i < list->Count(); ++i)
            if (list->getChild(i) == this)
                list->SetChild(i, this);
}

void TParametar::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("Name");
    writer.WriteString(Name());
    if (!fdescription.empty()) {
        writer.WritePropertyName("Dsc");
        writer.WriteString(fdescription);
    }
    if (fValue != 0) {
        writer.WritePropertyName("Val");
        writer.WriteFloat(fValue);
    }
}

void TParametar::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // With a non-zero revision the value is still consumed, which keeps the reader in step for the
    // next property.
    if (fRevision != 0)
        reader.SkipValue();
    else if (name == "Name")
        SetName(reader.ReadString());
    else if (name == "Dsc")
        fdescription = reader.ReadString();
    else if (name == "Val")
        fValue = float(reader.ReadFloat());
    else
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
}

TparameterList::TparameterList(TFileWorker* owner) : THashedChildrenList(owner)
{
    SetMyObjectName("TPARLIST");
}

TParametar* TparameterList::Dodaj(const std::string& name, float value)
{
    auto* parametar = new TParametar(this);
    parametar->SetName(name);
    parametar->SetValue(value);
    Add(parametar);
    return parametar;
}

void TparameterList::Kopiraj(const TparameterList& source)
{
    for (std::size_t i = 0; i < source.Count(); ++i) {
        auto* copy = new TParametar(this);
        copy->Kopiraj(*source.getParametar(i));
        Add(copy);
    }
}

void TparameterList::SetCommaText(const std::string& text)
{
    StringList pairs;
    pairs.SetCommaText(text);
    for (int i = 0; i < pairs.Count(); ++i) {
        const std::string name = pairs.Name(i);
        if (name.empty())
            continue;
        // For example, "A=2,=5,B=x" adds A with 2 and B with 0.
        Dodaj(name, float(TextToFloatDef(pairs.ValueFromIndex(i), 0)));
    }
}

void TparameterList::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("List");
    writer.WriteListBegin();
    writer.WriteInteger(std::int32_t(Count()));
    for (std::size_t i = 0; i < Count(); ++i)
        getParametar(i)->WriteMyObject(writer);
    writer.WriteListEnd();
}

void TparameterList::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (fRevision != 0 || name != "List") {
        THashedChildrenList::ReadMyProperty(name, reader);
        return;
    }
    reader.ReadListBegin();
    // The stored count is read past and not used; the end of the list decides how many entries
    // follow.
    if (!reader.EndOfList())
        reader.ReadInteger();
    while (!reader.EndOfList()) {
        auto* parametar = new TParametar(this);
        // Added before it is read, so SetName finds the entry in its slot when the name arrives.
        Add(parametar);
        parametar->ReadMyObject(reader);
    }
    reader.ReadListEnd();
}

void TparameterList::LoadFromStream(Stream& stream)
{
    // Needed because reading a "List" property appends to the entries already there.
    Clear();
    THashedChildrenList::LoadFromStream(stream);
}

} // namespace kastro
