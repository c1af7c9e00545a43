#pragma once
// The dimensions of one drawing plane, in creation order, with the snapping that
// lines up a dragged linear dimension with the others.

#include "drafting/sketch/dimensions.h"

#include <memory>

namespace kastro {

class TKotaList;

class TKotaSnap {
public:
    explicit TKotaSnap(TKotaList* aOwner) : fowner(aOwner) {}
    void Dosnap(TBaseKota* obj, const Vec3f& CurrentMousepos, int Shift);
    float fSnapdistance = 50;
    bool fInsnap = false;

private:
    bool SnapTest(TBaseKota* obj);
    TKotaList* fowner;
};

class TKotaList : public TrenderingObject {
public:
    explicit TKotaList(TFileWorker* aOwner = nullptr);
    ~TKotaList() override;
    const char* ClassName() const override { return "TKotaList"; }

    // Takes an existing dimension; returns null.
    TBaseKota* AddKota(TBaseKota* aKota);
    // A new dimension of the class (a TOjectKota descendant's stored name) bound to aobj.
    TOjectKota* AddKota(TPositonObject* aobj, const Vec3f& apos, int asubindex, const std::string& KotaClass);
    TOjectKota* AddKota(TPositonObject* aobj, TPositonObject* aobj1, float Distance, const std::string& KotaClass);
    void Move(TBaseKota* akota, const Vec3f& apos, int Shift);
    void Select(TBaseKota* aKota);
    void UnSelectAll();
    void SetPickEnable(bool value);
    int Count() const;
    TBaseKota* getKota(int index) const;
    void DeleteKota(TBaseKota* akota);
    // Frees every dimension.
    void Clear();
    void TestCIrcular() {}
    TKotaSnap& KotaSnap() { return *fKotaSnap; }

    void Render(TbaseRender* rci) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    std::vector<TBaseKota*> Kotas() const;
    std::unique_ptr<TKotaSnap> fKotaSnap;
};

} // namespace kastro
