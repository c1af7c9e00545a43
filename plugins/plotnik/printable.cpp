/*
 * Gives page objects their shared geometry, change flag and block format, and builds the text and
 * the page number on top of them. A change sets the object's own flag and then the parent's, so it
 * climbs as far as the parent pointers lead. Copies are made by CreateSelf, which fills a new
 * object through Kopiraj and hands it to KeptInside. Saving and loading mirror each other: a class
 * writes its own fields first and its base's block after them, so both orders must be altered
 * together. LoadFromFile uses the copying to undo a load that throws halfway.
 */
#include "plugins/plotnik/printable.h"

#include "foundation/safefilewrite.h"
#include "foundation/textfile.h"
#include "foundation/useralerts.h"
#include "plugins/plotnik/pagedata.h"
#include "plugins/plotnik/pkpbytes.h"
#include "plugins/plotnik/pkpfile.h"
#include "plugins/plotnik/plotdefaults.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kastro {

std::unique_ptr<TplotPrintableObject> TPlotNode::TakeChild(TplotPrintableObject*)
{
    // Empty means nothing was taken; RemoveSelf hands this result straight to its caller.
    return nullptr;
}

// ---- TplotPrintableObject

TplotPrintableObject::TplotPrintableObject(TPlotNode* AParent) : Fparent(AParent) {}

namespace {
template <class T>
void SetField(TplotPrintableObject& object, T& field, T value)
{
    // Storing an equal value leaves the flags alone, so setting a width of 200 to 200 does not
    // mark the parents changed.
    if (field != value)
        object.SetChanged(true);
    field = value;
}
} // namespace

void TplotPrintableObject::SetXTop(int Value) { SetField(*this, FCoordinates.XTop, Value); }
void TplotPrintableObject::SetYTop(int Value) { SetField(*this, FCoordinates.YTop, Value); }
void TplotPrintableObject::SetWidth(int Value) { SetField(*this, FCoordinates.Width, Value); }
void TplotPrintableObject::SetHeight(int Value) { SetField(*this, FCoordinates.Height, Value); }
void TplotPrintableObject::SetShading(std::uint32_t Value) { SetField(*this, FCoordinates.Shading, Value); }
void TplotPrintableObject::SetLineColor(std::uint32_t Value) { SetField(*this, FCoordinates.LineColor, Value); }
void TplotPrintableObject::SetLineWidth(int Value)
{
    // The cast gives both arguments the field's type, which the deduction of T needs, and the
    // comparison then sees the narrowed value.
    SetField(*this, FCoordinates.LineWidth, static_cast<std::uint16_t>(Value));
}
void TplotPrintableObject::SetFrame(std::uint8_t Value) { SetField(*this, FCoordinates.FFrame, Value); }

void TplotPrintableObject::SetCoordinates(const TCoordinates& Value)
{
    // Marks the change without comparing, and fills the record directly, so the virtual SetWidth
    // and SetHeight do not run and nested objects are not resized.
    SetChanged(true);
    FCoordinates = Value;
}

void TplotPrintableObject::SetChanged(bool Value)
{
    Fchanged = Value;
    // Only true climbs; clearing the flag here leaves the parents as they are.
    if (Value && Fparent)
        Fparent->SetChanged(true);
}

void TplotPrintableObject::SaveCoordinates(TPkpWriter& stream) const
{
    stream.Tag("[FC]");
    // The size stands before the record for GetSized to read back; the alignment byte lies outside
    // it.
    stream.U32(TCoordinates::kSize);
    Put(stream, FCoordinates);
    stream.U8(FAlign);
}

void TplotPrintableObject::LoadCoordinates(TPkpReader& stream)
{
    stream.SkipTag("[FC]");
    GetSized(stream, FCoordinates);
    FAlign = stream.U8();
    SetChanged(true);
}

std::unique_ptr<TplotPrintableObject> TplotPrintableObject::KeptInside(std::unique_ptr<TplotPrintableObject> copy)
{
    // A parent that is not itself a printable object sets no bounds. Otherwise each axis is tested
    // alone: in a parent 100 high and 300 wide, a copy at top 120, left 50 moves to top 10 and
    // keeps left 50. Only the corner is tested, not the size.
    if (const auto* parent = dynamic_cast<const TplotPrintableObject*>(copy->Parent())) {
        if (copy->YTop() >= parent->Height())
            copy->SetYTop(10);
        if (copy->XTop() >= parent->Width())
            copy->SetXTop(10);
    }
    return copy;
}

bool TplotPrintableObject::SaveToFile(const std::string& fname) const
{
    TPkpWriter stream;
    const std::size_t lengthAt = WritePkpFileHeader(stream);
    SaveToStream(stream);
    return WritePkpFile(fname, stream, lengthAt);
}

void TplotPrintableObject::LoadFromFile(const std::string& fname)
{
    std::string bytes;
    if (fname.empty() || !ReadPkpFile(fname, bytes))
        return;
    // LoadFromStream writes into the members while it reads, so the copy has to exist before
    // parsing starts.
    const std::unique_ptr<TplotPrintableObject> before = CreateSelf(Fparent);
    try {
        TPkpReader stream(bytes);
        CheckPkpFileHeader(stream);
        LoadFromStream(stream);
    } catch (const EPkpInvalid& e) {
        Kopiraj(*before);
        ShowMessage(e.what());
    }
}

// ---- Ttext

Ttext::Ttext(TPlotNode* Aparent) : TplotPrintableObject(Aparent)
{
    FCoordinates = DefaultCoordinates;
    // Marks the parent too, so merely creating a text, also as a copy, counts as a change there.
    SetChanged(true);
}

void Ttext::SetText(const std::string& Value)
{
    Fdata.Text = Value;
    SetChanged(true);
}

void Ttext::SetFont(const TFontRec& Value)
{
    Fdata.Font = Value;
    SetChanged(true);
}

void Ttext::Kopiraj(const TplotPrintableObject& source)
{
    // Position and alignment come from any kind of source, the text record only from another text.
    // The parent and the change flag are not copied.
    FCoordinates = source.Coordinates();
    FAlign = source.Align();
    if (const auto* text = dynamic_cast<const Ttext*>(&source))
        Fdata = text->Fdata;
}

std::unique_ptr<TplotPrintableObject> Ttext::CreateSelf(TPlotNode* AParent) const
{
    auto copy = std::make_unique<Ttext>(AParent);
    copy->Kopiraj(*this);
    return KeptInside(std::move(copy));
}

void Ttext::SaveToStream(TPkpWriter& stream) const
{
    stream.Tag("[TX]");
    // The length counts bytes, not characters.
    stream.U32(static_cast<std::uint32_t>(Fdata.Text.size()));
    stream.Raw(Fdata.Text);
    stream.U8(Fdata.Singleline);
    stream.U8(Fdata.Align);
    stream.U32(TFontRec::kSize);
    Put(stream, Fdata.Font);
    SaveCoordinates(stream);
}

void Ttext::LoadFromStream(TPkpReader& stream)
{
    stream.SkipTag("[TX]");
    const std::uint32_t n = stream.Count(1);
    // UTF-8 unless a byte-order mark names another encoding.
    Fdata.Text = DecodeText(stream.Raw(n));
    Fdata.Singleline = stream.U8() != 0;
    Fdata.Align = stream.U8();
    GetSized(stream, Fdata.Font);
    LoadCoordinates(stream);
}

std::unique_ptr<TplotPrintableObject> Ttext::RemoveSelf()
{
    // Must come before TakeChild, while the object still hangs in the tree. The returned pointer
    // owns this object, so dropping it destroys the object.
    SetChanged(true);
    return Fparent ? Fparent->TakeChild(this) : nullptr;
}

// ---- TPageCounter

TPageCounter::TPageCounter(TPlotNode* Aparent) : Ttext(Aparent), FnumData(DefaultNumeracija)
{
    FAlign = 2;
    FCoordinates.Width = 200;
    FCoordinates.Height = 50;
}

std::string PageNumberText(const std::string& formula, int number, int pageCount, int OdStrane, int OdBroja)
{
    // Example: "%bs%/%us%" with number 3, pageCount 10, OdStrane 2 and OdBroja 5 gives 3 + 5 - 2 =
    // 6, so "6/10". The search runs over the formula, not the result, so inserted digits are not
    // scanned again.
    std::string text;
    std::size_t at = 0;
    for (;;) {
        const std::size_t bs = formula.find("%bs%", at), us = formula.find("%us%", at);
        if (bs == std::string::npos && us == std::string::npos) {
            text += formula.substr(at);
            return text;
        }
        const bool pageNumber = bs < us; // npos is larger than any position
        const std::size_t found = pageNumber ? bs : us;
        text += formula.substr(at, found - at);
        text += std::to_string(pageNumber ? number + OdBroja - OdStrane : pageCount);
        // Both placeholders are four characters long.
        at = found + 4;
    }
}

void TPageCounter::SetPage(TpageData* Value)
{
    Fpage = Value;
    // Without a page or its document the text is emptied, while both numbers keep their last
    // values.
    TPageSList* document = Value ? Value->Parent() : nullptr;
    if (!document) {
        Fdata.Text.clear();
        return;
    }
    const int number = document->IndexOf(Value) + 1;
    // With 10 pages, OdStrane 3 and OdBroja 1, the fifth page gets 5 + 1 - 3 = 3 and the maximum
    // is 8. PageNumberText shifts the page number itself, so it is given the unshifted number but
    // the shifted maximum. The text is stored without SetText, so showing another page does not
    // mark a change.
    FmaxPage = document->Count() + FnumData.OdBroja - FnumData.OdStrane;
    FpageNum = number + FnumData.OdBroja - FnumData.OdStrane;
    Fdata.Text = PageNumberText(FnumData.Formula, number, FmaxPage, FnumData.OdStrane, FnumData.OdBroja);
}

void TPageCounter::Kopiraj(const TplotPrintableObject& source)
{
    Ttext::Kopiraj(source);
    if (const auto* counter = dynamic_cast<const TPageCounter*>(&source)) {
        // Page and header are plain pointers: the copy refers to the same ones and owns neither.
        Fpage = counter->Fpage;
        Fheader = counter->Fheader;
        FnumData = counter->FnumData;
        FpageNum = counter->FpageNum;
        FmaxPage = counter->FmaxPage;
    }
}

std::unique_ptr<TplotPrintableObject> TPageCounter::CreateSelf(TPlotNode* AParent) const
{
    auto copy = std::make_unique<TPageCounter>(AParent);
    copy->Kopiraj(*this);
    return KeptInside(std::move(copy));
}

void TPageCounter::SaveToStream(TPkpWriter& stream) const
{
    stream.Tag("[NM]");
    stream.I32(FpageNum);
    stream.I32(FmaxPage);
    stream.U32(TNumeracija::kSize);
    Put(stream, FnumData);
    Ttext::SaveToStream(stream);
}

void TPageCounter::LoadFromStream(TPkpReader& stream)
{
    stream.SkipTag("[NM]");
    FpageNum = stream.I32();
    FmaxPage = stream.I32();
    GetSized(stream, FnumData);
    // The text read here is the one last built before saving; it stands until SetPage builds a new
    // one.
    Ttext::LoadFromStream(stream);
}

} // namespace kastro
