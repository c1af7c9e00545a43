/*
 * Builds a table from rows of text cells and fills it with a list of an element and its parts. The
 * table owns its rows and a row owns its cells, each pointing back to its owner so that changes
 * climb. The table's height is not free: Recompute derives it from the rows and has to run after
 * rows are added, removed or loaded. FillFromList expands a template row into one row per part,
 * using FillRed to exchange placeholder cells for values. Saving nests the blocks the same way,
 * cells within rows within the table.
 */
#include "plugins/plotnik/sastavnica.h"

#include "foundation/delimitedtext.h"
#include "foundation/textcase.h"
#include "plugins/plotnik/pkpbytes.h"

#include <algorithm>

namespace kastro {

namespace {

template <class T>
std::unique_ptr<TplotPrintableObject> TakeFrom(std::vector<std::unique_ptr<T>>& list, TplotPrintableObject* item)
{
    // Found by address, not by content. Ownership moves to the caller before the erase, which then
    // removes only an empty slot; an item not in the list gives null and leaves the list as it is.
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == item; });
    if (at == list.end())
        return nullptr;
    std::unique_ptr<TplotPrintableObject> taken = std::move(*at);
    list.erase(at);
    return taken;
}

// Index in the list, or -1.
int PlaceholderIndex(const std::string& text, std::initializer_list<const char*> names)
{
    // The position of a name in the list is also the position of its value in the line that
    // FillRed splits.
    int index = 0;
    for (const char* name : names) {
        if (text == name)
            return index;
        ++index;
    }
    return -1;
}

} // namespace

// ---- TSastRed

TSastRed::TSastRed(TPlotNode* Aparent) : TplotPrintableObject(Aparent)
{
    FAlign = 1;
}

Ttext& TSastRed::NewText(int index)
{
    SetChanged(true);
    auto cell = std::make_unique<Ttext>(this);
    cell->SetAlign(3);
    cell->SetHeight(Height());
    // The first cell fills the row; later ones start 100 wide.
    cell->SetWidth(TtextList.empty() ? Width() : 100);
    cell->SetSingleline(true);
    cell->SetFrame(FrAll);
    cell->SetLineWidth(1);
    // Taken before the cell is moved into the list. It stays valid when the vector grows, since
    // only the pointers move, not the texts.
    Ttext& made = *cell;
    // An index outside the list, such as -1 or Count(), appends.
    if (index >= 0 && index < Count())
        TtextList.insert(TtextList.begin() + index, std::move(cell));
    else
        TtextList.push_back(std::move(cell));
    return made;
}

Ttext* TSastRed::GetText(int index) const
{
    return index >= 0 && index < Count() ? TtextList[index].get() : nullptr;
}

std::unique_ptr<TplotPrintableObject> TSastRed::Remove(TplotPrintableObject* cell)
{
    return TakeFrom(TtextList, cell);
}

namespace {
template <class List>
bool MoveWithin(List& list, int from, int to)
{
    const int count = static_cast<int>(list.size());
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return false;
    // The target is the position after removal: moving 0 to 2 in A, B, C gives B, C, A. Equal or
    // outside positions return false, so the callers mark no change.
    auto taken = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(taken));
    return true;
}
} // namespace

void TSastRed::Move(int from, int to)
{
    if (MoveWithin(TtextList, from, to))
        SetChanged(true);
}

void Tsastavnica::Move(int from, int to)
{
    if (MoveWithin(TRedList, from, to))
        SetChanged(true);
}

void TSastRed::SetHeight(int Value)
{
    TplotPrintableObject::SetHeight(Value);
    // Cells are as high as their row, so a new height is passed on to them.
    for (auto& cell : TtextList)
        cell->SetHeight(Value);
}

void TSastRed::FillRed(const std::string& Avalue)
{
    if (Avalue.empty() || TtextList.empty())
        return;
    const std::vector<std::string> values = SplitDelimitedText(Avalue, ';');
    // With "1;Side;A12", a cell reading "%sifra%" has index 2 in the part names and becomes "A12".
    // The second set of names counts from 0 again, so "%EVISINA%" also takes the value at index 2,
    // but from an element's line. A cell without a matching name or value keeps its text, and a
    // filled one has lost its placeholder.
    for (auto& cell : TtextList) {
        const std::string key = UpperUtf8(cell->Text());
        int index = PlaceholderIndex(key, {"%RB%", "%NAZIV%", "%SIFRA%", "%VISINA%", "%SIRINA%", "%DEBLJINA%",
                                           "%PROGRAM%", "%PROGRAM1%", "%MATERIJAL%", "%PRIMJEDBA%", "%PRIMJEDBA1%"});
        if (index < 0)
            index = PlaceholderIndex(key, {"%ENAZIV%", "%ESIFRA%", "%EVISINA%", "%ESIRINA%", "%EDUBINA%", "%EOPIS%",
                                           "%ENAPOMENA%"});
        if (index >= 0 && index < static_cast<int>(values.size()))
            cell->SetText(values[index]);
    }
}

void TSastRed::Kopiraj(const TplotPrintableObject& source)
{
    FCoordinates = source.Coordinates();
    FAlign = source.Align();
    const auto* row = dynamic_cast<const TSastRed*>(&source);
    // Copying a row onto itself stops here, because clearing the list would destroy the cells
    // about to be copied.
    if (!row || row == this)
        return;
    TtextList.clear();
    for (const auto& cell : row->TtextList) {
        // Made directly rather than by CreateSelf, so the cells keep their exact positions without
        // passing through KeptInside.
        auto copy = std::make_unique<Ttext>(this);
        copy->Kopiraj(*cell);
        TtextList.push_back(std::move(copy));
    }
}

std::unique_ptr<TplotPrintableObject> TSastRed::CreateSelf(TPlotNode* AParent) const
{
    auto copy = std::make_unique<TSastRed>(AParent);
    copy->Kopiraj(*this);
    return KeptInside(std::move(copy));
}

void TSastRed::SaveToStream(TPkpWriter& stream) const
{
    stream.Tag("[SR]");
    stream.U32(static_cast<std::uint32_t>(TtextList.size()));
    for (const auto& cell : TtextList)
        cell->SaveToStream(stream);
    SaveCoordinates(stream);
}

void TSastRed::LoadFromStream(TPkpReader& stream)
{
    stream.SkipTag("[SR]");
    TtextList.clear();
    const std::uint32_t count = stream.Count(4);
    for (std::uint32_t i = 0; i < count; ++i) {
        // An entry with another tag uses up one of the counted turns without making a cell.
        if (stream.ReadTag() != "[TX]")
            continue;
        auto cell = std::make_unique<Ttext>(this);
        cell->LoadFromStream(stream);
        TtextList.push_back(std::move(cell));
    }
    LoadCoordinates(stream);
}

std::unique_ptr<TplotPrintableObject> TSastRed::RemoveSelf()
{
    return Fparent ? Fparent->TakeChild(this) : nullptr;
}

// ---- Tsastavnica

Tsastavnica::Tsastavnica(TPlotNode* Aparent) : TplotPrintableObject(Aparent)
{
    Recompute();
}

void Tsastavnica::Recompute()
{
    // Two rows of 40 give 1 + 40 + 40 = 81; a table without rows is 51 high. The base setter is
    // named explicitly because this class's SetHeight calls Recompute and would recurse without
    // end.
    int height = 1;
    for (const auto& row : TRedList)
        height += row->Height();
    TplotPrintableObject::SetHeight(TRedList.empty() ? 51 : height);
}

TSastRed& Tsastavnica::NewRed(int index)
{
    SetChanged(true);
    auto row = std::make_unique<TSastRed>(this);
    row->SetWidth(Width());
    row->SetHeight(40);
    TSastRed& made = *row;
    if (index >= 0 && index < Count())
        TRedList.insert(TRedList.begin() + index, std::move(row));
    else
        TRedList.push_back(std::move(row));
    // Needs the row in the list with its height set, or the sum would miss it.
    Recompute();
    return made;
}

TSastRed* Tsastavnica::GetRed(int index) const
{
    return index >= 0 && index < Count() ? TRedList[index].get() : nullptr;
}

std::unique_ptr<TplotPrintableObject> Tsastavnica::Remove(TplotPrintableObject* row)
{
    auto taken = TakeFrom(TRedList, row);
    // Runs after the row has left the list, so its height no longer counts.
    Recompute();
    return taken;
}

void Tsastavnica::SetWidth(int Value)
{
    TplotPrintableObject::SetWidth(Value);
    for (auto& row : TRedList)
        row->SetWidth(Value);
}

// The requested height is ignored, since the rows alone decide it.
void Tsastavnica::SetHeight(int)
{
    Recompute();
}

void Tsastavnica::FillFromList(const std::vector<std::string>& ts)
{
    // 1. The template rows leave the table; the topmost one marks the place of the parts.
    std::unique_ptr<TSastRed> templateRow;
    int place = -1;
    // Running backwards keeps the indexes still to be visited valid after an erase. Each further
    // template found replaces the one before, so the topmost is left at the end, and place is its
    // index in the shortened list.
    for (int i = Count() - 1; i >= 0; --i) {
        const Ttext* first = TRedList[i]->GetText(0);
        if (!first || UpperUtf8(first->Text()) != "%RB%")
            continue;
        templateRow = std::move(TRedList[i]);
        TRedList.erase(TRedList.begin() + i);
        place = i;
    }
    // 2. What is left carries the element's data.
    if (!ts.empty())
        for (auto& row : TRedList)
            row->FillRed(ts[0]);
    // 3. One copy of the template per part.
    if (templateRow) {
        for (std::size_t line = 1; line < ts.size(); ++line) {
            std::unique_ptr<TplotPrintableObject> copy = templateRow->CreateSelf(this);
            // The cast relies on TSastRed::CreateSelf making a TSastRed; the list becomes the
            // owner at the insert below.
            auto* row = static_cast<TSastRed*>(copy.release());
            row->FillRed(ts[line]);
            TRedList.insert(TRedList.begin() + place++, std::unique_ptr<TSastRed>(row));
        }
    }
    SetChanged(true);
    Recompute();
}

void Tsastavnica::Kopiraj(const TplotPrintableObject& source)
{
    FCoordinates = source.Coordinates();
    FAlign = source.Align();
    const auto* table = dynamic_cast<const Tsastavnica*>(&source);
    // As with rows, a table copied onto itself must not reach the clear.
    if (!table || table == this)
        return;
    TRedList.clear();
    for (const auto& row : table->TRedList) {
        auto copy = std::make_unique<TSastRed>(this);
        copy->Kopiraj(*row);
        TRedList.push_back(std::move(copy));
    }
    // Replaces the copied height with the one that follows from the copied rows.
    Recompute();
}

std::unique_ptr<TplotPrintableObject> Tsastavnica::CreateSelf(TPlotNode* AParent) const
{
    auto copy = std::make_unique<Tsastavnica>(AParent);
    copy->Kopiraj(*this);
    return KeptInside(std::move(copy));
}

void Tsastavnica::SaveToStream(TPkpWriter& stream) const
{
    stream.Tag("[SA]");
    stream.U32(static_cast<std::uint32_t>(TRedList.size()));
    for (const auto& row : TRedList)
        row->SaveToStream(stream);
    SaveCoordinates(stream);
}

void Tsastavnica::LoadFromStream(TPkpReader& stream)
{
    stream.SkipTag("[SA]");
    TRedList.clear();
    const std::uint32_t count = stream.Count(4);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (stream.ReadTag() != "[SR]")
            continue;
        auto row = std::make_unique<TSastRed>(this);
        row->LoadFromStream(stream);
        TRedList.push_back(std::move(row));
    }
    LoadCoordinates(stream);
    // Must follow LoadCoordinates, which overwrites the height with the stored one; the rows just
    // read have the last word.
    Recompute();
}

std::unique_ptr<TplotPrintableObject> Tsastavnica::RemoveSelf()
{
    // Marks the table and its parents while it is still attached; the caller then owns what
    // TakeChild returns.
    SetChanged(true);
    return Fparent ? Fparent->TakeChild(this) : nullptr;
}

} // namespace kastro
