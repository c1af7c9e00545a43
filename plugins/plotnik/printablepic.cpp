/*
 * Implements pictures as a frame that owns two parts: exchangeable content, raster or vector, and
 * a caption text. TPrintablePic compares the kind of its content with what arrives from another
 * picture, a file or a stream; the same kind is filled in place, another kind is replaced. In a
 * stream the content block comes first, then the caption, then the frame's coordinates, and the
 * content's tag decides which class reads it. Raster content keeps the JPEG bytes beside the
 * decoded image, and both must change together.
 */
#include "plugins/plotnik/printablepic.h"

#include "foundation/codepage.h"
#include "foundation/textfile.h"
#include "plugins/plotnik/pkpbytes.h"
#include "plugins/plotnik/plotdefaults.h"

#include <QBuffer>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kastro {

namespace {
bool SameKind(const _TAPrintablePic& a, const _TAPrintablePic& b)
{
    // Compares the objects' actual classes, so a match means that Kopiraj's cast to the same class
    // will succeed.
    return typeid(a) == typeid(b);
}
} // namespace

bool IsVecFile(const std::string& FileName)
{
    std::string extension = std::filesystem::path(FileName).extension().string();
    // "plan.Vec" gives ".VEC" and matches; "plan.vec.png" gives ".PNG" and does not. The cast to
    // unsigned char is needed because toupper is undefined for negative values.
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension == ".VEC";
}

// ---- TAPic

void TAPic::SetPicture(const QImage& Value)
{
    Apic = Value;
    // SaveToStream prefers these bytes to the image, so leaving them would write the previous
    // picture.
    jpeg_.clear();
}

void TAPic::Kopiraj(const _TAPrintablePic& source)
{
    if (const auto* raster = dynamic_cast<const TAPic*>(&source)) {
        Apic = raster->Apic;
        jpeg_ = raster->jpeg_;
    }
}

std::unique_ptr<_TAPrintablePic> TAPic::CreateSelf() const
{
    auto copy = std::make_unique<TAPic>();
    copy->Kopiraj(*this);
    // Kopiraj leaves transparency out, so a full copy has to carry it over separately.
    copy->SetTransparent(FTransparent);
    return copy;
}

void TAPic::LoadFromFile(const std::string& FileName)
{
    std::ifstream in(FileName, std::ios::binary);
    if (!in)
        return;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Decoding into a local image keeps the present picture and its bytes when the data cannot be
    // read.
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())))
        return;
    Apic = image;
    // A JPEG file is kept as it is; another picture is converted when saved.
    const bool jpeg = bytes.size() > 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0;
    // For a PNG this empties the kept bytes, so saving encodes the image. Keeping a JPEG's own
    // bytes spares it another lossy encoding.
    jpeg_ = jpeg ? bytes : std::string();
}

void TAPic::SaveToStream(TPkpWriter& stream) const
{
    // Kept bytes are written as they are, otherwise the image is encoded on each save; a null
    // image gives a block of length 0.
    std::string bytes = jpeg_;
    if (bytes.empty() && !Apic.isNull()) {
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        Apic.save(&buffer, "JPG");
        bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    }
    stream.Tag("[PI]");
    stream.U32(static_cast<std::uint32_t>(bytes.size()));
    stream.Raw(bytes);
}

void TAPic::LoadFromStream(TPkpReader& stream)
{
    stream.SkipTag("[PI]");
    const std::int32_t n = stream.I32();
    // Length 0 is what SaveToStream writes for a null image, and no picture bytes follow it.
    if (n <= 0)
        return;
    if (static_cast<std::uint32_t>(n) > stream.Left())
        throw EPkpInvalid();
    // The bytes leave the stream before decoding, so after a failed decode reading goes on at the
    // caption.
    const std::string_view bytes = stream.Raw(static_cast<std::size_t>(n));
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), n, "JPG"))
        return; // an unreadable picture stays empty; the rest of the document reads on
    Apic = image;
    jpeg_.assign(bytes);
}

int TAPic::GetHW(int index) const
{
    // A null image reports -1, whereas TPrintablePic::GetHW reports 0 when there is no content
    // object.
    if (Apic.isNull())
        return -1;
    return index == 0 ? Apic.height() : index == 1 ? Apic.width() : 0;
}

// ---- TAVec

void TAVec::SetVec(const TVMObjects& Value)
{
    AVec.Kopiraj(Value);
    // Height and width are read by GetHW, so the drawing is measured again after its objects are
    // replaced.
    AVec.SetDimension();
}

void TAVec::Kopiraj(const _TAPrintablePic& source)
{
    if (const auto* vector = dynamic_cast<const TAVec*>(&source))
        SetVec(vector->AVec);
}

std::unique_ptr<_TAPrintablePic> TAVec::CreateSelf() const
{
    auto copy = std::make_unique<TAVec>();
    copy->Kopiraj(*this);
    copy->SetTransparent(FTransparent);
    return copy;
}

void TAVec::LoadFromFile(const std::string& FileName)
{
    if (!IsVecFile(FileName) || !std::filesystem::exists(FileName))
        return;
    AVec.LoadFromFile(FileName);
    AVec.SetDimension();
}

void TAVec::SaveToStream(TPkpWriter& stream) const
{
    // Converted before the length is taken, because the length must count the bytes written: "š"
    // takes two bytes in UTF-8 but one in code page 1250.
    const std::string text = Utf8ToCp1250(AVec.GetSaveString());
    stream.Tag("[VE]");
    stream.U32(static_cast<std::uint32_t>(text.size()));
    stream.Raw(text);
}

void TAVec::LoadFromStream(TPkpReader& stream)
{
    stream.SkipTag("[VE]");
    const std::uint32_t n = stream.Count(1);
    AVec.SetLoaded(SplitLines(Cp1250ToUtf8(stream.Raw(n))));
    AVec.SetDimension();
}

int TAVec::GetHW(int index) const
{
    return index == 0 ? AVec.Height() : index == 1 ? AVec.Width() : 0;
}

// ---- TPrintablePic

TPrintablePic::TPrintablePic(TPlotNode* Aparent) : TplotPrintableObject(Aparent), Atext(std::make_unique<Ttext>(this))
{
    // The caption was created with this picture as its parent, so a change to it climbs through
    // the picture. It exists for the picture's whole life, which is why it is used without a null
    // test.
    FCoordinates = DefaultCoordinates;
    FpropResize = true;
}

std::unique_ptr<TPrintablePic> TPrintablePic::CreatePic(TPlotNode* Aparent)
{
    auto picture = std::make_unique<TPrintablePic>(Aparent);
    picture->Apic = std::make_unique<TAPic>();
    return picture;
}

std::unique_ptr<TPrintablePic> TPrintablePic::CreateVec(TPlotNode* Aparent)
{
    auto picture = std::make_unique<TPrintablePic>(Aparent);
    picture->Apic = std::make_unique<TAVec>();
    return picture;
}

void TPrintablePic::SetPic(const _TAPrintablePic* value)
{
    // Filling the present content keeps its address and its own transparency; a replacement brings
    // the transparency of value. Null removes the content.
    if (value && Apic && SameKind(*value, *Apic))
        Apic->Kopiraj(*value);
    else
        Apic = value ? value->CreateSelf() : nullptr;
    SetChanged(true);
}

void TPrintablePic::SetWidth(int Value)
{
    TplotPrintableObject::SetWidth(Value);
    // The caption gets what is left beside its offset: a picture 300 wide with the caption at 20
    // gives it 280.
    Atext->SetWidth(Value - Atext->XTop());
}

void TPrintablePic::SetHeight(int Value)
{
    TplotPrintableObject::SetHeight(Value);
    Atext->SetHeight(Value - Atext->YTop());
}

void TPrintablePic::Kopiraj(const TplotPrintableObject& source)
{
    FCoordinates = source.Coordinates();
    FAlign = source.Align();
    const auto* picture = dynamic_cast<const TPrintablePic*>(&source);
    if (!picture)
        return;
    // A source without content leaves the present content in place; its caption is still copied.
    if (picture->Apic) {
        if (Apic && SameKind(*Apic, *picture->Apic))
            Apic->Kopiraj(*picture->Apic);
        else
            Apic = picture->Apic->CreateSelf();
    }
    Atext->Kopiraj(*picture->Atext);
}

std::unique_ptr<TplotPrintableObject> TPrintablePic::CreateSelf(TPlotNode* AParent) const
{
    auto copy = std::make_unique<TPrintablePic>(AParent);
    copy->Kopiraj(*this);
    return KeptInside(std::move(copy));
}

void TPrintablePic::LoadPicFromFile(const std::string& FileName)
{
    if (!std::filesystem::exists(FileName))
        return;
    // Marked once the file is known to exist, whether or not its content can then be read.
    SetChanged(true);
    const bool vector = IsVecFile(FileName);
    // True when the content is of the file's kind, vector for vector or raster for raster.
    if (Apic && (dynamic_cast<TAVec*>(Apic.get()) != nullptr) == vector) {
        Apic->LoadFromFile(FileName);
        return;
    }
    std::unique_ptr<_TAPrintablePic> content;
    if (vector)
        content = std::make_unique<TAVec>();
    else
        content = std::make_unique<TAPic>();
    content->LoadFromFile(FileName);
    // New content starts opaque, so it takes over the setting of the content it replaces.
    if (Apic)
        content->SetTransparent(Apic->Transparent());
    Apic = std::move(content);
}

void TPrintablePic::SaveToStream(TPkpWriter& stream) const
{
    if (Apic)
        Apic->SaveToStream(stream);
    else
        TAPic().SaveToStream(stream); // a picture without content: an empty raster block
    Atext->SaveToStream(stream);
    SaveCoordinates(stream);
}

void TPrintablePic::LoadFromStream(TPkpReader& stream)
{
    // Only peeked at, since the content's own LoadFromStream deals with the tag. Any tag but
    // "[VE]" leads to raster content, which matches the empty raster block saved for a picture
    // without content.
    const bool vector = stream.PeekTag() == "[VE]";
    if (!Apic || (dynamic_cast<TAVec*>(Apic.get()) != nullptr) != vector) {
        if (vector)
            Apic = std::make_unique<TAVec>();
        else
            Apic = std::make_unique<TAPic>();
    }
    Apic->LoadFromStream(stream);
    Atext->LoadFromStream(stream);
    LoadCoordinates(stream);
}

std::unique_ptr<TplotPrintableObject> TPrintablePic::RemoveSelf()
{
    SetChanged(true);
    return Fparent ? Fparent->TakeChild(this) : nullptr;
}

} // namespace kastro
