/*
 * Holds one curve's milling settings, works out the tool depth from them, and copies, compares and
 * stores them. The services list is made by GetUsluge on first need, also when one is read or
 * copied; a missing list and an empty one count as the same when comparing and writing. Reading
 * goes by property name, and names not known here pass to the base class.
 */
#include "model/cncmillinfo.h"

#include "catalogues/usluge.h"
#include "foundation/propertystream.h"

namespace kastro {

TcncMillInfo::TcncMillInfo(TFileWorker* aOwner) : TOwnedOnChangePersistent(aOwner) {}

// Defaulted here, where TUslugeItemsList is a complete type: the header just declares it, and
// unique_ptr needs the full type to delete it.
TcncMillInfo::~TcncMillInfo() = default;

TUslugeItemsList& TcncMillInfo::GetUsluge()
{
    if (!fUsluge)
        fUsluge = std::make_unique<TUslugeItemsList>(this, TPartOfOwner{});
    return *fUsluge;
}

bool TcncMillInfo::HasUsluge() const
{
    return fUsluge && fUsluge->GetCount() > 0;
}

double TcncMillInfo::getMillDepth(double aZ) const
{
    // With offset 2 and aZ 5, following the curve gives 7; board depth on an 18 mm board gives 20
    // whatever aZ is. With no thickness function the thickness counts as 0.
    switch (CncZbehavior) {
    case cncZFollowCurve: return aZ + CncZOffset;
    case cncZBoardDepth: return (BoardThicknessFunc ? BoardThicknessFunc() : 0.0f) + CncZOffset;
    default: return aZ;
    }
}

bool TcncMillInfo::isDefault() const
{
    return CncZbehavior == cncZFollowCurve && CncZOffset == 0 && CncToolCompensation == ctcCenter && Tool.empty() &&
           !HasUsluge();
}

void TcncMillInfo::Kopiraj(const TcncMillInfo& Source)
{
    CncZbehavior = Source.CncZbehavior;
    CncZOffset = Source.CncZOffset;
    CncToolCompensation = Source.CncToolCompensation;
    Tool = Source.Tool;
    if (Source.fUsluge)
        GetUsluge().Kopiraj(*Source.fUsluge);
}

bool TcncMillInfo::SameServices(const TcncMillInfo& other) const
{
    // A list never made holds no services.
    if (!HasUsluge() || !other.HasUsluge())
        return HasUsluge() == other.HasUsluge();
    // Both lists hold items here, so neither pointer is null.
    return fUsluge->Equals(other.fUsluge.get());
}

bool TcncMillInfo::Equals(const TFileWorker* Obj) const
{
    const auto* o = dynamic_cast<const TcncMillInfo*>(Obj);
    return o && CncZbehavior == o->CncZbehavior && CncZOffset == o->CncZOffset &&
           CncToolCompensation == o->CncToolCompensation && Tool == o->Tool && Startoffset == o->Startoffset &&
           StartOnHalfLongestLine == o->StartOnHalfLongestLine && LeadIn == o->LeadIn && LeadOut == o->LeadOut &&
           SameServices(*o);
}

void TcncMillInfo::WriteMyProperties(TcWriter& writer)
{
    TOwnedOnChangePersistent::WriteMyProperties(writer);
    writer.WritePropertyName("czb");
    writer.WriteInteger(std::int32_t(CncZbehavior));
    writer.WritePropertyName("czof");
    writer.WriteSingle(CncZOffset);
    writer.WritePropertyName("ctcom");
    writer.WriteInteger(std::int32_t(CncToolCompensation));
    // An empty tool is left out; a newly made object already has an empty one.
    if (!Tool.empty()) {
        writer.WritePropertyName("ctol");
        writer.WriteString(Tool);
    }
    if (HasUsluge()) {
        writer.WritePropertyName("ccusl");
        fUsluge->WriteMyObject(writer);
    }
}

void TcncMillInfo::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "czb")
        CncZbehavior = TcncZbehavior(reader.ReadInteger());
    else if (name == "czof")
        CncZOffset = reader.ReadSingle();
    else if (name == "ctcom")
        CncToolCompensation = TcncToolCompenzation(reader.ReadInteger());
    else if (name == "ctol")
        Tool = reader.ReadString();
    else if (name == "ccusl")
        GetUsluge().ReadMyObject(reader);
    else
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
}

} // namespace kastro
