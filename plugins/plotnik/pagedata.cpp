/*
 * Keeps a layout document in memory and converts it to and from its file format. The document owns
 * its pages and each page owns its objects, while the pointers back up are plain ones that must be
 * reset when a page changes hands. A change marks the page, then the document, which calls its
 * listener. Saving writes tagged blocks in a fixed order; loading reads them in that order into a
 * separate document and takes the content over only after all of it was read.
 */
#include "plugins/plotnik/pagedata.h"

#include "foundation/streams.h"
#include "foundation/useralerts.h"
#include "foundation/vectordrawing.h"
#include "plugins/plotnik/pkpbytes.h"
#include "plugins/plotnik/pkpfile.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"

#include <algorithm>
#include <optional>

namespace kastro {

// ---- TpageData

TpageData::TpageData(TPageSList* Aparent) : Fparent(Aparent)
{
    FPagedef.ImaZaglavlje = true;
    FPagedef.ImaPodnozje = true;
    // Needs the header and footer flags set above, since the footer's height counts in placing the
    // table. Kopiraj and LoadFromStream empty the page again, so a table added here does not
    // survive them.
    DefaultSastavnica();
}

// Only true travels upwards; clearing a page's flag leaves the document's flag as it is.
void TpageData::SetChanged(bool Value)
{
    Fchanged = Value;
    if (Value && Fparent)
        Fparent->SetChanged(true);
}

void TpageData::SetPagedef(const TPagedef& Value)
{
    FPagedef = Value;
    SetChanged(true);
    // The limits come from the page set just stored, so this has to follow the assignment.
    CheckIsOut();
}

void TpageData::Ocisti()
{
    SetChanged(true);
    objects_.clear();
}

void TpageData::Kopiraj(const TpageData& Source)
{
    // Without this test Ocisti would empty the source before it is copied.
    if (&Source == this)
        return;
    Ocisti();
    FFcoord = Source.FFcoord;
    FPagedef = Source.FPagedef;
    // Ocisti has already marked the change, so the copies go in without Add.
    for (const auto& object : Source.objects_)
        objects_.push_back(object->CreateSelf(this));
}

// Takes ownership; the object must not be null.
void TpageData::Add(std::unique_ptr<TplotPrintableObject> object)
{
    object->SetParent(this);
    objects_.push_back(std::move(object));
    SetChanged(true);
}

namespace {
template <class T>
T& Appended(TpageData& page, std::unique_ptr<T> object, const TCoordinates& coordinates)
{
    object->SetCoordinates(coordinates);
    // The object stays at its heap address when the pointer moves into the page, so the reference
    // holds for as long as the page keeps the object.
    T& made = *object;
    page.Add(std::move(object));
    return made;
}

// A page outside any document uses the global defaults.
const TCoordinates& DefaultCoordinatesOf(const TPageSList* document)
{
    return document ? document->FDefaultcoord : DefaultCoordinates;
}
} // namespace

TPrintablePic& TpageData::NewPic()
{
    return Appended(*this, TPrintablePic::CreatePic(this), DefaultCoordinatesOf(Fparent));
}

TPrintablePic& TpageData::Newvec()
{
    return Appended(*this, TPrintablePic::CreateVec(this), DefaultCoordinatesOf(Fparent));
}

Ttext& TpageData::NewText()
{
    return Appended(*this, std::make_unique<Ttext>(this), DefaultCoordinatesOf(Fparent));
}

TplotPrintableObject* TpageData::GetElement(int index) const
{
    return index >= 0 && index < Count() ? objects_[index].get() : nullptr;
}

// The caller becomes the owner. A child that is not on this page gives null, and the page's
// changed flag is left alone.
std::unique_ptr<TplotPrintableObject> TpageData::TakeChild(TplotPrintableObject* child)
{
    const auto at = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == child; });
    if (at == objects_.end())
        return nullptr;
    auto taken = std::move(*at);
    objects_.erase(at);
    return taken;
}

// The result owns this very page, so dropping it deletes the page. A page without a document gives
// null.
std::unique_ptr<TpageData> TpageData::RemoveFromParent()
{
    return Fparent ? Fparent->Remove(this) : nullptr;
}

TPlotPoint TpageData::GetMarginOrigin(double Fscale) const
{
    return {RoundToIntHalfEven(FPagedef.Margine.lijevo * Fscale), RoundToIntHalfEven(FPagedef.Margine.Gore * Fscale)};
}

TPlotRect TpageData::GetmarginRect(double Fscale) const
{
    const TPlotPoint origin = GetMarginOrigin(Fscale);
    // Right and bottom are edges, not sizes: paper 210 wide with a right margin of 10 gives 400 at
    // scale 2.
    return {origin.X, origin.Y, RoundToIntHalfEven(Fscale * (double(FPagedef.Papir.sirina) - FPagedef.Margine.desno)),
            RoundToIntHalfEven(Fscale * (double(FPagedef.Papir.visina) - FPagedef.Margine.dolje))};
}

int TpageData::PrintableRight(const TPagedef& pagedef) const
{
    // Rounds to whole millimetres before taking thirds, so the result is a multiple of 3: 210 - 10
    // gives 600.
    return 3 * RoundToIntHalfEven(double(pagedef.Papir.sirina) - pagedef.Margine.desno);
}

int TpageData::PrintableBottom(const TPagedef& pagedef) const
{
    const int bottom = 3 * RoundToIntHalfEven(double(pagedef.Papir.visina) - pagedef.Margine.dolje);
    // The footer flag is this page's own, even when another page set is passed in. Paper 297 high,
    // margin 10 and a footer of 60 give 861 - 60 = 801.
    return HasFooter() && Fparent ? bottom - Fparent->Footer().Height() : bottom;
}

void TpageData::CheckIsOut()
{
    const int right = PrintableRight(FPagedef), bottom = PrintableBottom(FPagedef);
    for (auto& object : objects_) {
        // With the limit at 600, an object at 500 that is 150 wide moves to 450. Left and top are
        // not tested, so one wider than the limit gets a negative position.
        if (object->XTop() + object->Width() > right)
            object->SetXTop(right - object->Width());
        if (object->YTop() + object->Height() > bottom)
            object->SetYTop(bottom - object->Height());
    }
}

void TpageData::DefaultSastavnica()
{
    if (!SastDefault.SvakaNova || !SastTemplate || !Fparent)
        return;
    auto table = std::make_unique<Tsastavnica>(this);
    table->Kopiraj(*SastTemplate);
    // Measured by the document's default page set, because the constructor calls this before the
    // page has received its own.
    table->SetXTop(PrintableRight(Fparent->FdefaultPageSet) - table->Width());
    table->SetYTop(PrintableBottom(Fparent->FdefaultPageSet) - table->Height());
    Add(std::move(table));
}

void TpageData::SaveToStream(TPkpWriter& stream) const
{
    stream.Tag("[PG]");
    // The count and the order of the blocks must match LoadFromStream.
    stream.U32(static_cast<std::uint32_t>(objects_.size()));
    Put(stream, FPagedef);
    Put(stream, FFcoord);
    for (const auto& object : objects_)
        object->SaveToStream(stream);
}

void TpageData::LoadFromStream(TPkpReader& stream)
{
    // Also removes the table the constructor may have added, which would otherwise join the stored
    // objects.
    Ocisti();
    const std::uint32_t count = stream.Count(4);
    Get(stream, FPagedef);
    Get(stream, FFcoord);
    for (std::uint32_t i = 0; i < count; ++i) {
        // The tag is only peeked at, so it is still in the stream when the object loads itself. A
        // tag without an object type ends the page; unless this is the last page, LoadFromBytes
        // then refuses the file if no "[PG]" follows.
        auto object = NewObjectForTag(stream.PeekTag(), this, true);
        if (!object)
            break;
        object->LoadFromStream(stream);
        objects_.push_back(std::move(object));
    }
}

// ---- TPageSList

TPageSList::TPageSList()
{
    // Has to come first: the bands and the counter below take FDefaultcoord.
    SeTdefaultPage();
    const auto band = [this](const TPlotPrintableHeader* from, std::uint8_t align) {
        auto made = std::make_unique<TPlotPrintableHeader>(this);
        made->SetCoordinates(FDefaultcoord);
        if (from)
            made->Kopiraj(*from);
        // Set after the copy, so that the template's own alignment cannot replace it.
        made->SetAlign(align);
        return made;
    };
    Fheader = band(HeaderTemplate.get(), 1);
    FFooter = band(FooterTemplate.get(), 2);
    FPageCounter = std::make_unique<TPageCounter>(FFooter.get());
    FPageCounter->SetCoordinates(FDefaultcoord);
    FPageCounter->SetHeight(20);
    const TNumeracija& numbering = FPageCounter->NumData();
    // The bands get a plain pointer; the document owns the counter. With both NaPod and NaZag set,
    // both bands know the counter, but the counter's own band is the header, which is set last.
    if (numbering.Dane) {
        if (numbering.NaPod) {
            FFooter->SetPageCounter(FPageCounter.get());
            FPageCounter->SetHeader(FFooter.get());
        }
        if (numbering.NaZag) {
            Fheader->SetPageCounter(FPageCounter.get());
            FPageCounter->SetHeader(Fheader.get());
        }
    }
    // The set-up above may have marked the document; a new one starts as unchanged.
    Fchanged = false;
}

TPageSList::~TPageSList()
{
    // No listener hears of the document going.
    OnChange = nullptr;
    // Members are destroyed in reverse order, which would take the bands before the pages;
    // clearing here lets the pages go while the bands still exist.
    pages_.clear();
}

void TPageSList::SeTdefaultPage()
{
    FdefaultPageSet = DefaultPagedef;
    FDefaultcoord = DefaultCoordinates;
}

void TPageSList::Move(int from, int to)
{
    const int count = Count();
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    auto page = std::move(pages_[from]);
    pages_.erase(pages_.begin() + from);
    // `to` is the index after the move: in A B C D, moving 0 to 2 leaves B C D and then gives B C
    // A D.
    pages_.insert(pages_.begin() + to, std::move(page));
    SetChanged(true);
}

TpageData& TPageSList::NewPage(int index)
{
    auto page = std::make_unique<TpageData>(this);
    page->SetFcoord(FDefaultcoord);
    TpageData& made = *page;
    made.SetPagedef(FdefaultPageSet);
    if (index >= 0 && index < Count())
        pages_.insert(pages_.begin() + index, std::move(page));
    else
        pages_.push_back(std::move(page));
    // SetPagedef already called the listener, but before the page was in the list; this call lets
    // it find the page there.
    SetChanged(true);
    return made;
}

TpageData* TPageSList::GetPageData(int index) const
{
    return index >= 0 && index < Count() ? pages_[index].get() : nullptr;
}

int TPageSList::IndexOf(const TpageData* page) const
{
    for (int i = 0; i < Count(); ++i)
        if (pages_[i].get() == page)
            return i;
    return -1;
}

std::unique_ptr<TpageData> TPageSList::Remove(TpageData* page)
{
    const int at = IndexOf(page);
    if (at < 0)
        return nullptr;
    auto taken = std::move(pages_[at]);
    pages_.erase(pages_.begin() + at);
    // Cut off from the document, so later changes to the page no longer mark it.
    taken->SetParent(nullptr);
    SetChanged(true);
    return taken;
}

// Does not mark the change itself; Kopiraj and LoadFromBytes do so once the new pages are in.
void TPageSList::Ocisti()
{
    pages_.clear();
}

// Copies the pages only; bands, counter and default page set stay those of this document.
void TPageSList::Kopiraj(const TPageSList& source)
{
    if (&source == this)
        return;
    Ocisti();
    for (const auto& page : source.pages_) {
        auto copy = std::make_unique<TpageData>(this);
        copy->Kopiraj(*page);
        pages_.push_back(std::move(copy));
    }
    SetChanged(true);
}

void TPageSList::SetChanged(bool Value)
{
    Fchanged = Value;
    if (Value && OnChange)
        OnChange(*this);
}

// Saving does not clear the changed flag; that is left to the caller.
bool TPageSList::SaveToFile(const std::string& Fname) const
{
    TPkpWriter stream;
    const std::size_t lengthAt = WriteDocument(stream);
    return WritePkpFile(Fname, stream, lengthAt);
}

std::string TPageSList::SaveToBytes() const
{
    TPkpWriter stream;
    const std::size_t lengthAt = WriteDocument(stream);
    // The length is known only at the end, so the place left for it in the file header is filled
    // in now with the size of the whole file.
    stream.PatchU32(lengthAt, static_cast<std::uint32_t>(stream.Size()));
    return stream.Bytes();
}

std::size_t TPageSList::WriteDocument(TPkpWriter& stream) const
{
    const std::size_t lengthAt = WritePkpFileHeader(stream);
    // The loader accepts a file without "[PD]" or "[FC]", but needs the bands, the counter and
    // "[PL]" in just this order.
    stream.Tag("[PD]");
    stream.U32(TPagedef::kSize);
    Put(stream, FdefaultPageSet);
    stream.Tag("[FC]");
    stream.U32(TCoordinates::kSize);
    Put(stream, FDefaultcoord);
    Fheader->SaveToStream(stream);
    FFooter->SaveToStream(stream);
    FPageCounter->SaveToStream(stream);
    stream.Tag("[PL]");
    stream.U32(static_cast<std::uint32_t>(pages_.size()));
    for (const auto& page : pages_)
        page->SaveToStream(stream);
    return lengthAt;
}

bool TPageSList::LoadFromFile(const std::string& Fname, int index)
{
    std::string bytes;
    if (!ReadPkpFile(Fname, bytes))
        throw FileOpenError("Cannot open " + Fname);
    return LoadFromBytes(bytes, index);
}

bool TPageSList::LoadFromBytes(std::string_view bytes, int index)
{
    // Everything is read aside first: a damaged file leaves the document as it was.
    TPageSList read;
    std::optional<TPagedef> pagedef;
    std::optional<TCoordinates> coordinates;
    std::vector<std::unique_ptr<TpageData>> pages;
    try {
        TPkpReader stream(bytes);
        CheckPkpFileHeader(stream);
        if (stream.SkipTag("[PD]"))
            GetSized(stream, pagedef.emplace());
        if (stream.SkipTag("[FC]"))
            GetSized(stream, coordinates.emplace());
        read.Fheader->LoadFromStream(stream);
        read.FFooter->LoadFromStream(stream);
        read.FPageCounter->LoadFromStream(stream);
        if (!stream.SkipTag("[PL]"))
            throw EPkpInvalid();
        const std::uint32_t count = stream.Count(4);
        for (std::uint32_t k = 0; k < count; ++k) {
            if (!stream.SkipTag("[PG]"))
                throw EPkpInvalid();
            pages.push_back(std::make_unique<TpageData>(&read));
            pages.back()->LoadFromStream(stream);
        }
    } catch (const EPkpInvalid& e) {
        ShowMessage(e.what());
        return false;
    }
    // From here on this document changes. Page set, coordinates, bands and counter are taken from
    // the file even when its pages are only inserted.
    if (pagedef)
        FdefaultPageSet = *pagedef;
    if (coordinates)
        FDefaultcoord = *coordinates;
    Fheader->MoveContentFrom(*read.Fheader);
    FFooter->MoveContentFrom(*read.FFooter);
    // All the file's counter holds, page number and count too; it stays in the band
    // it was attached to when the document was made.
    TPlotPrintableHeader* attachedTo = FPageCounter->Header();
    FPageCounter->Kopiraj(*read.FPageCounter);
    FPageCounter->SetHeader(attachedTo);
    if (index < 0)
        Ocisti();
    // Worked out after Ocisti, so a replacement starts at 0. With 3 pages and index 1, two loaded
    // pages land at 1 and 2; index 9 is cut to 3 and appends.
    std::size_t at = index < 0 ? pages_.size() : std::min<std::size_t>(std::size_t(index), pages_.size());
    for (auto& page : pages) {
        // The pages still point to `read`, which is destroyed when this method returns.
        page->SetParent(this);
        pages_.insert(pages_.begin() + static_cast<long>(at++), std::move(page));
    }
    SetChanged(true);
    return true;
}

} // namespace kastro
