#pragma once
// Drill lists: an ordered list of single drills with one drilling direction, three
// rotation angles and an on/off switch; the origin marker that anchors a list to a
// point of its owner; and the collection of such markers that a board, element or
// imported model owns.

#include "joints/drills.h"
#include "render/originmarkers.h"

#include <vector>

namespace kastro {

class TDrilListObject : public TrenderProc {
public:
    explicit TDrilListObject(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TDrilListObject"; }

    TSingleDrill* NewSingleDrill();
    // Appends the drill as a child, not pickable; gives its index.
    int AddSingleDrill(TSingleDrill* aDrill);
    TSingleDrill* getDril(int index);
    int GetCount() { return int(Children().Count()); }

    TdrillDir DrillDir() const { return fdrillDir; }
    // Direction and up from the table, then the non-zero angles (roll, pitch, turn),
    // each times the direction's sign.
    void SetDrillDir(TdrillDir Value);
    float RollAngle() const { return fRollAngle; }
    float PitchAngle() const { return fPitchAngle; }
    float TurnAngle() const { return fTurnAngle; }
    // Rotate by the difference; a stored angle of 360 or more loses 360 once.
    void SetRollAngle(float value);
    void SetPitchAngle(float value);
    void SetTurnAngle(float value);
    bool DrillActive() const { return fDrillActive; }
    // Switching off frees what the drill calculator made from the drills.
    void SetDrillActive(bool Value);

    // Appends every drill when a list is given and this list is active.
    void CollectSingleDrill(std::vector<TSingleDrill*>* aList);
    void DoMirror(TAxis axis);
    void DoTipProlaza(int aTipProlaza);
    void FreeDrills();

    void Kopiraj(const TFileWorker& Source) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    void Rotate(float& stored, float value, void (TPositonObject::*rotate)(float));

    TdrillDir fdrillDir = ddZplus;
    float fRollAngle = 0, fPitchAngle = 0, fTurnAngle = 0;
    bool fDrillActive = true;
};

class TOriginDrilListObject : public TOriginRenderingObject {
public:
    explicit TOriginDrilListObject(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TOriginDrilListObject"; }

    TDrilListObject& DrilListObject() const { return *fDrilListObject; }
    bool DrillActive() const { return fDrilListObject->DrillActive(); }
    void SetDrillActive(bool value) { fDrilListObject->SetDrillActive(value); }
    void CollectSingleDrill(std::vector<TSingleDrill*>* aList) { fDrilListObject->CollectSingleDrill(aList); }

    void Kopiraj(const TFileWorker& Source) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    TDrilListObject* fDrilListObject;  // a position child, freed with the marker
};

class TDrillListCollection : public TOriginRenderingObject {
public:
    explicit TDrillListCollection(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TDrillListCollection"; }

    TOriginDrilListObject* NewDrillObject();
    TOriginDrilListObject* getDrillObject(int index);
    int GetCount() { return int(Children().Count()); }

    void CollectSingleDrill(std::vector<TSingleDrill*>* aList);
    void DoMirror(TAxis axis);
    // True for an empty collection, else the first list's switch.
    bool GetDrillActive();
    void SetDrillActive(bool Value);
    void SetPickableChildren(bool Value);
    // Every marker takes its origin point from the source; nothing without one.
    void UpdateOrigin(const TGetPointPosition& OriginProc = nullptr) override;
    void FreeChildren();
    // Outside picking the drills are drawn with their materials, whatever pass left
    // material use off.
    void Render(TbaseRender* rci) override;

    void Kopiraj(const TFileWorker& aSource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

} // namespace kastro
