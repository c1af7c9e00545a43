#pragma once
// The part-list table: rows of single-line text cells whose placeholder texts
// ("%NAZIV%", "%ENAZIV%", ...) are filled from the parts of an element.

#include "plugins/plotnik/printable.h"

#include <vector>

namespace kastro {

class TSastRed : public TplotPrintableObject {
public:
    explicit TSastRed(TPlotNode* Aparent);

    // A new cell (left aligned, the row's height, 100 wide, single-line, framed) at
    // index, or appended outside the range; the first cell takes the row's width.
    Ttext& NewText(int index);
    Ttext* GetText(int index) const;
    std::unique_ptr<TplotPrintableObject> Remove(TplotPrintableObject* cell);
    int Count() const { return static_cast<int>(TtextList.size()); }
    // The cell at `from` goes to `to`; indexes outside the row change nothing.
    void Move(int from, int to);

    void SetHeight(int Value) override;
    // Each cell whose text is a placeholder takes the value of its index in the
    // ";"-separated values.
    void FillRed(const std::string& Avalue);

    std::unique_ptr<TplotPrintableObject> TakeChild(TplotPrintableObject* child) override { return Remove(child); }
    void Kopiraj(const TplotPrintableObject& source) override;
    std::unique_ptr<TplotPrintableObject> CreateSelf(TPlotNode* AParent) const override;
    void LoadPicFromFile(const std::string&) override {}
    void SaveToStream(TPkpWriter& stream) const override;
    void LoadFromStream(TPkpReader& stream) override;
    std::unique_ptr<TplotPrintableObject> RemoveSelf() override;

private:
    std::vector<std::unique_ptr<Ttext>> TtextList;
};

class Tsastavnica : public TplotPrintableObject {
public:
    explicit Tsastavnica(TPlotNode* Aparent);

    // A new row (top aligned, the table's width, 40 high) at index, or appended.
    TSastRed& NewRed(int index);
    TSastRed* GetRed(int index) const;
    std::unique_ptr<TplotPrintableObject> Remove(TplotPrintableObject* row);
    int Count() const { return static_cast<int>(TRedList.size()); }
    // The row at `from` goes to `to`; indexes outside the table change nothing.
    void Move(int from, int to);

    void SetWidth(int Value) override;
    // The height is always the rows' heights + 1, or 51 without rows.
    void SetHeight(int Value) override;
    // Line 0 fills the rows; every later line becomes a copy of the "%RB%" template row.
    void FillFromList(const std::vector<std::string>& ts);

    std::unique_ptr<TplotPrintableObject> TakeChild(TplotPrintableObject* child) override { return Remove(child); }
    void Kopiraj(const TplotPrintableObject& source) override;
    std::unique_ptr<TplotPrintableObject> CreateSelf(TPlotNode* AParent) const override;
    void LoadPicFromFile(const std::string&) override {}
    void SaveToStream(TPkpWriter& stream) const override;
    void LoadFromStream(TPkpReader& stream) override;
    std::unique_ptr<TplotPrintableObject> RemoveSelf() override;

private:
    void Recompute();
    std::vector<std::unique_ptr<TSastRed>> TRedList;
};

} // namespace kastro
