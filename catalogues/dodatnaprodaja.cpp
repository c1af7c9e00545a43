/*
 * Keeps a list of sale rows, totals them and stores them as named properties. The list owns its
 * rows, so a pointer from GetRed or NoviRed is valid only until that row is deleted or the list
 * cleared. Writing nests each row as an object under "Items", and reading adds a row for each
 * object found there. Copying between lists goes through this same write and read path, so a field
 * left out of either one is lost in copies as well as in files.
 */
#include "catalogues/dodatnaprodaja.h"

#include "foundation/streams.h"

#include <algorithm>

namespace kastro {
namespace {

void WriteText(TcWriter& writer, const char* name, const std::string& value)
{
    // An empty text is left out altogether; a newly created row already has it empty, so reading
    // gives the same result.
    if (value.empty())
        return;
    writer.WritePropertyName(name);
    writer.WriteString(value);
}

} // namespace

TredDodatneProdaje::TredDodatneProdaje()
{
    SetMyObjectName("TREDDP");
}

void TredDodatneProdaje::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("RAB");
    writer.WriteFloat(rabat);
    writer.WritePropertyName("KOL");
    writer.WriteFloat(kolicina);
    writer.WritePropertyName("CIJ");
    writer.WriteFloat(cijena);
    WriteText(writer, "SIF", Sifra);
    WriteText(writer, "OPIS", Opis);
    WriteText(writer, "JMJ", jmj);
    WriteText(writer, "GUID", GUID);
}

void TredDodatneProdaje::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // A value of another revision must still be consumed, or the reader would take it for the next
    // property name.
    if (fRevision != 0)
        reader.SkipValue();
    else if (name == "RAB")
        rabat = reader.ReadFloat();
    else if (name == "KOL")
        kolicina = reader.ReadFloat();
    else if (name == "CIJ")
        cijena = reader.ReadFloat();
    else if (name == "SIF")
        Sifra = reader.ReadString();
    else if (name == "OPIS")
        Opis = reader.ReadString();
    else if (name == "JMJ")
        jmj = reader.ReadString();
    else if (name == "GUID")
        GUID = reader.ReadString();
    else
        TFileWorker::ReadMyProperty(name, reader);
}

TdodatnaProdaja::TdodatnaProdaja()
{
    SetMyObjectName("TLIRDP");
}

TredDodatneProdaje* TdodatnaProdaja::GetRed(int index) const
{
    return index >= 0 && index < GetCount() ? fList[size_t(index)].get() : nullptr;
}

int TdodatnaProdaja::getindexReda(const TredDodatneProdaje* row) const
{
    for (size_t i = 0; i < fList.size(); ++i)
        if (fList[i].get() == row)
            return int(i);
    return -1;
}

TredDodatneProdaje* TdodatnaProdaja::NoviRed()
{
    fList.push_back(std::make_unique<TredDodatneProdaje>());
    return fList.back().get();
}

void TdodatnaProdaja::ObrisiRed(int index)
{
    // Erasing destroys the row and moves later rows down by one, so indexes held by callers shift.
    if (index >= 0 && index < GetCount())
        fList.erase(fList.begin() + index);
}

void TdodatnaProdaja::ObrisiRed(TredDodatneProdaje* row)
{
    // A row that is not in this list, or null, gives index -1, which the overload above ignores.
    ObrisiRed(getindexReda(row));
}

double TdodatnaProdaja::GetIznos() const
{
    double sum = 0;
    // A row with price 200, discount 10 and quantity 3 adds 180 * 3 = 540; an empty list gives 0.
    for (const auto& row : fList)
        sum += row->GetIznos();
    return sum;
}

void TdodatnaProdaja::kopiraj(TdodatnaProdaja& source)
{
    MemoryStream stream;
    source.SaveTostream(stream);
    // Writing leaves the position at the end, so the stream is rewound before it is read back.
    stream.Seek(0);
    LoadFromStream(stream);
}

void TdodatnaProdaja::WriteMyProperties(TcWriter& writer)
{
    // No "Items" property is written for an empty list, so loading it adds nothing.
    if (fList.empty())
        return;
    writer.WritePropertyName("Items");
    writer.WriteListBegin();
    for (const auto& row : fList)
        row->WriteMyObject(writer);
    writer.WriteListEnd();
}

void TdodatnaProdaja::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (fRevision != 0 || name != "Items") {
        TFileWorker::ReadMyProperty(name, reader);
        return;
    }
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        // The row joins the list before it is read, and rows already present are kept, which is
        // why loading appends.
        TredDodatneProdaje* row = NoviRed();
        try {
            row->ReadMyObject(reader);
        } catch (...) {
            // The half-read row is taken out again before the error goes on to the caller; rows
            // completed earlier stay in the list.
            ObrisiRed(row);
            throw;
        }
    }
    reader.ReadListEnd();
}

} // namespace kastro
