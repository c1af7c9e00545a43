/*
 * Keeps a plane's dimensions as children of a scene node and lines up a dragged one with its
 * neighbours. There is no separate list: lookup, selection, drawing, storing and clearing each
 * collect the children afresh. A drag enters through TKotaList::Move, which puts the dimension at
 * the mouse and then lets the snapper shift it. New dimensions come from callers or from stored
 * records, and the list frees them.
 */
#include "drafting/sketch/kotalist.h"

#include "drafting/sketch/shapepoints.h"

#include <cmath>

namespace kastro {

// ---------------------------------------------------------------- TKotaSnap

bool TKotaSnap::SnapTest(TBaseKota* obj)
{
    // Works in obj's own frame, where z is the offset to a neighbour's line end. Only the smallest
    // offset counts: ends at z 30, -12 and 80 give best 12 and the candidate (0, 0, -12), a point
    // on obj's own z axis.
    float best = 3.4e38f;
    Vec3f candidate;
    for (int i = 0; i < fowner->Count(); ++i) {
        TBaseKota* other = fowner->getKota(i);
        if (other == obj || dynamic_cast<TKutKota*>(other))
            continue;
        Vec3f ends[2];
        other->GetLineStart(ends[0]);
        other->GetLineEnd(ends[1]);
        for (const Vec3f& end : ends) {
            const float z = obj->AbsoluteToLocal(end).z;
            if (std::fabs(z) < best) {
                best = std::fabs(z);
                candidate = obj->LocalToAbsolute(Vec3f{0, 0, z});
            }
        }
    }
    // An offset equal to fSnapdistance no longer snaps. With no other dimension best keeps its
    // huge start value and fails here too.
    if (best >= fSnapdistance)
        return false;
    fInsnap = true;
    obj->Move(candidate);
    return true;
}

void TKotaSnap::Dosnap(TBaseKota* obj, const Vec3f& CurrentMousepos, int)
{
    // SnapTest runs first because it sets fInsnap. The flag remembers that a snap took place, so
    // the step back to the mouse is made once, on leaving it.
    if (!SnapTest(obj) && fInsnap) {
        obj->Move(CurrentMousepos);
        fInsnap = false;
    }
}

// ---------------------------------------------------------------- TKotaList

TKotaList::TKotaList(TFileWorker* aOwner) : TrenderingObject(aOwner), fKotaSnap(std::make_unique<TKotaSnap>(this)) {}

TKotaList::~TKotaList()
{
    Clear();
}

std::vector<TBaseKota*> TKotaList::Kotas() const
{
    // A copy of the pointers, so Clear can delete dimensions while it walks the result.
    std::vector<TBaseKota*> kotas;
    for (TFileWorker* child : const_cast<TKotaList*>(this)->Children().List())
        if (auto* kota = dynamic_cast<TBaseKota*>(child))
            kotas.push_back(kota);
    return kotas;
}

int TKotaList::Count() const
{
    return int(Kotas().size());
}

TBaseKota* TKotaList::getKota(int index) const
{
    const std::vector<TBaseKota*> kotas = Kotas();
    return index >= 0 && index < int(kotas.size()) ? kotas[std::size_t(index)] : nullptr;
}

TBaseKota* TKotaList::AddKota(TBaseKota* aKota)
{
    AddChild(aKota);
    aKota->OnKotaSet = [this](TFileWorker*) { TestCIrcular(); };
    return nullptr;
}

TOjectKota* TKotaList::AddKota(TPositonObject* aobj, const Vec3f& apos, int, const std::string& KotaClass)
{
    TOjectKota* kota = FindKotaClassByName(KotaClass);
    if (!kota)
        return nullptr;
    AddChild(kota);
    kota->SetObject(aobj, apos);
    kota->OnKotaSet = [this](TFileWorker*) { TestCIrcular(); };
    return kota;
}

TOjectKota* TKotaList::AddKota(TPositonObject* aobj, TPositonObject* aobj1, float Distance,
                               const std::string& KotaClass)
{
    TOjectKota* kota = AddKota(aobj, Vec3f{}, 0, KotaClass);
    if (!kota)
        return nullptr;
    kota->SetObject(aobj1, Vec3f{});
    if (auto* measure = dynamic_cast<TMeasureKota*>(kota)) {
        measure->Distance = Distance;
        measure->UpdateFromObjects();
    }
    return kota;
}

void TKotaList::Move(TBaseKota* akota, const Vec3f& apos, int Shift)
{
    // The snapper measures from the new place, so this move comes first. Radius, mark and TKutKota
    // dimensions do not snap themselves, though the first two still serve as targets for others.
    akota->Move(apos);
    if (!dynamic_cast<TRadiusKota*>(akota) && !dynamic_cast<TMarkKota*>(akota) && !dynamic_cast<TKutKota*>(akota))
        fKotaSnap->Dosnap(akota, apos, Shift);
}

void TKotaList::Select(TBaseKota* aKota)
{
    // Null, or a dimension of another list, matches none and so clears the selection.
    for (TBaseKota* kota : Kotas())
        kota->SetSelected(kota == aKota);
}

void TKotaList::UnSelectAll()
{
    for (TBaseKota* kota : Kotas())
        kota->SetSelected(false);
}

void TKotaList::SetPickEnable(bool value)
{
    for (TBaseKota* kota : Kotas())
        kota->SetPickable(value);
}

void TKotaList::DeleteKota(TBaseKota* akota)
{
    delete akota;
    TestCIrcular();
}

void TKotaList::Clear()
{
    for (TBaseKota* kota : Kotas())
        delete kota;
}

void TKotaList::Render(TbaseRender* rci)
{
    if (!rci || !Visible() || !RenderChildren)
        return;
    for (TBaseKota* kota : Kotas())
        kota->Render(rci);
}

void TKotaList::WriteMyProperties(TcWriter& writer)
{
    TrenderingObject::WriteMyProperties(writer);
    const std::vector<TBaseKota*> kotas = Kotas();
    writer.WritePropertyName("ktcnt");
    writer.WriteInteger(std::int32_t(kotas.size()));
    writer.WriteListBegin();
    for (TBaseKota* kota : kotas)
        kota->WriteMyObject(writer);
    writer.WriteListEnd();
}

void TKotaList::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name != "ktcnt") {
        TrenderingObject::ReadMyProperty(name, reader);
        return;
    }
    // The count is read only to get past it; the end of the list stops the loop.
    reader.ReadInteger();
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        const std::string className = reader.ReadObjectName();
        std::unique_ptr<TOjectKota> kota(FindKotaClassByName(className));
        if (!kota) {
            TKutKota scratch;
            SkipUnknownRecord(reader, className, scratch);
            continue;
        }
        kota->ReadMyObjectProperties(reader);
        // A dimension whose first object is not found is dropped.
        if (!kota->First() || !kota->First()->Bound())
            continue;
        // Until here the unique_ptr frees a dropped dimension; from here the list owns it.
        TOjectKota* kept = kota.release();
        AddKota(kept);
        kept->UpdateFromObjects();
    }
    reader.ReadListEnd();
}

} // namespace kastro
