#include "model/cncmillinfo.h"

#include "foundation/propertystream.h"

namespace kastro {

double TcncMillInfo::getMillDepth(double aZ) const
{
    switch (CncZbehavior) {
    case cncZFollowCurve: return aZ + CncZOffset;
    case cncZBoardDepth: return (BoardThicknessFunc ? BoardThicknessFunc() : 0.0f) + CncZOffset;
    default: return aZ;
    }
}

bool TcncMillInfo::isDefault() const
{
    return CncZbehavior == cncZFollowCurve && CncZOffset == 0 && CncToolCompensation == ctcCenter && Tool.empty();
}

void TcncMillInfo::Kopiraj(const TcncMillInfo& Source)
{
    CncZbehavior = Source.CncZbehavior;
    CncZOffset = Source.CncZOffset;
    CncToolCompensation = Source.CncToolCompensation;
    Tool = Source.Tool;
}

bool TcncMillInfo::Equals(const TFileWorker* Obj) const
{
    const auto* o = dynamic_cast<const TcncMillInfo*>(Obj);
    return o && CncZbehavior == o->CncZbehavior && CncZOffset == o->CncZOffset &&
           CncToolCompensation == o->CncToolCompensation && Tool == o->Tool && Startoffset == o->Startoffset &&
           StartOnHalfLongestLine == o->StartOnHalfLongestLine && LeadIn == o->LeadIn && LeadOut == o->LeadOut;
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
    if (!Tool.empty()) {
        writer.WritePropertyName("ctol");
        writer.WriteString(Tool);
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
    else
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
}

} // namespace kastro
