// The label's own record: anchor, box centre, kind and text, revision 1.
#include "drafting/dimensions/kastromark.h"

#include "foundation/propertystream.h"
#include "model/kastroobject.h"

namespace kastro {

TKastroMark::TKastroMark(TKastroObject* aOwner) : fOwner(aOwner)
{
    SetMyObjectName("Kmark");
    SetRevision(1);
}

// The end point and the label's position must move together, so reading and copying go through
// here too instead of setting FendV.
void TKastroMark::SetEndV(const Vec3f& v)
{
    FendV = v;
    Position().SetVektor(v);
}

Mat4f TKastroMark::Model() const
{
    return fOwner ? fOwner->AbsoluteMatrix() : Mat4f::Identity();
}

bool TKastroMark::isDefault() const
{
    return Ftip == 0 && Ftext.empty() && Length(FstartV) == 0 && Length(FendV) == 0;
}

void TKastroMark::Kopiraj(const IKastroMark& source)
{
    // A label of this class gives its points and text; another implementation of the interface can
    // give only its text. The owner stays this label's own.
    if (const auto* s = dynamic_cast<const TKastroMark*>(&source)) {
        FstartV = s->FstartV;
        SetEndV(s->FendV);
        Ftext = s->Ftext;
    } else {
        Ftext = source.Text();
    }
}

void TKastroMark::LoadRecordText(std::string_view text)
{
    // A damaged record keeps what was read before the damage; its element still loads.
    try {
        LoadFromString(text);
    } catch (const ReadError&) {
        // The load may have stopped after it took over another revision number; ReadMyProperty
        // accepts the label's names only at revision 1.
        SetRevision(1);
    }
}

Aabb TKastroMark::AxisAlignedBoundingBoxUnscaled(bool) const
{
    Aabb box;
    // A fixed cube with sides of 0.1 around the end point, whatever the length of the text.
    box.Include(FendV - Vec3f{0.05f, 0.05f, 0.05f});
    box.Include(FendV + Vec3f{0.05f, 0.05f, 0.05f});
    return box;
}

void TKastroMark::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("st");
    WriteRawVector(writer, FstartV);
    writer.WritePropertyName("end");
    WriteRawVector(writer, FendV);
    // Kind and text are written only when they differ from the defaults, so an absent property
    // leaves the field as it was.
    if (Ftip != 0) {
        writer.WritePropertyName("tip");
        writer.WriteInteger(std::int32_t(Ftip));
    }
    if (!Ftext.empty()) {
        writer.WritePropertyName("txt");
        writer.WriteString(Ftext);
    }
}

void TKastroMark::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // With another revision the same names may hold other values, so they all go to the base
    // class.
    if (Revision() != 1)
        TFileWorker::ReadMyProperty(name, reader);
    else if (name == "st")
        FstartV = ReadRawVector(reader);
    else if (name == "end")
        SetEndV(ReadRawVector(reader));
    else if (name == "tip")
        Ftip = std::uint8_t(reader.ReadInteger());
    else if (name == "txt")
        Ftext = reader.ReadString();
    else
        TFileWorker::ReadMyProperty(name, reader);
}

void TKastroMark::ReadMyObject(TcReader& reader)
{
    TFileWorker::ReadMyObject(reader);
    // Another revision's values were skipped; the label writes its own again.
    SetRevision(1);
}

} // namespace kastro
