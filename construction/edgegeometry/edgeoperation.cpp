/*
 * Holds the state that edge operations share and passes copying, writing and reading up the class
 * chain. Each override calls its base for the part it does not handle itself, so a derived class
 * adds just its own fields. The kind and the object name are handed up through the protected
 * constructors.
 */
#include "construction/edgegeometry/edgeoperation.h"

namespace kastro {

TEdgeOperation::TEdgeOperation(TFileWorker* aOwner) : TEdgeOperation(aOwner, eoRadius, "teop") {}

TEdgeOperation::TEdgeOperation(TFileWorker* aOwner, TEdgeOperationType kind, const char* objectName)
    : TOwnedOnChangePersistent(aOwner), fEdgeOperationType(kind)
{
    SetMyObjectName(objectName);
}

void TEdgeOperation::Kopiraj(const TEdgeOperation& source)
{
    // The fields are set directly, so an override of SetPozitivan does not run during a copy.
    fFirstIndex = source.fFirstIndex;
    fLastIndex = source.fLastIndex;
    fPozitivan = source.fPozitivan;
}

void TEdgeOperation::WriteMyProperties(TcWriter& writer)
{
    TOwnedOnChangePersistent::WriteMyProperties(writer);
    // The name must match the one ReadMyProperty compares with, or the flag is not restored.
    writer.WritePropertyName("poz");
    writer.WriteBoolean(fPozitivan);
}

void TEdgeOperation::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // The flag is stored as it was; the profile read after it is already in its order.
    if (name == "poz")
        fPozitivan = reader.ReadBoolean();
    else
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
}

TPredefinedEdgeOperation::TPredefinedEdgeOperation(TFileWorker* aOwner)
    : TPredefinedEdgeOperation(aOwner, eoRadius, "teop")
{
}

TPredefinedEdgeOperation::TPredefinedEdgeOperation(TFileWorker* aOwner, TEdgeOperationType kind,
                                                   const char* objectName)
    : TEdgeOperation(aOwner, kind, objectName)
{
}

void TPredefinedEdgeOperation::Kopiraj(const TEdgeOperation& source)
{
    TEdgeOperation::Kopiraj(source);
    // A source of another branch still gives its shared fields, while the step count and extra
    // offset here stay as they were.
    if (const auto* s = dynamic_cast<const TPredefinedEdgeOperation*>(&source)) {
        fStepCount = s->fStepCount;
        fExtraOffset = s->fExtraOffset;
    }
}

} // namespace kastro
