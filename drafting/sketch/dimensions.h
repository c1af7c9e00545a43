#pragma once
// Plane dimensions: linear, aligned, radius, mark and angle dimensions whose ends are
// bound to objects of a drawing plane (as a rule shape grip points). A dimension
// follows its objects, shows its value as a plane text, and a value typed for it
// moves the bound object so that the measure becomes that value.

#include "drafting/sketch/planetext.h"
#include "foundation/observer.h"

#include <array>
#include <cstdint>

namespace kastro {

enum TkotaEndType : std::uint8_t { keLine, keLine45, keArrow };
// Stored as these bits.
enum TShowing : std::uint8_t { swValue = 1, swText = 2, swHelpLines = 4 };
using TShowingset = std::uint8_t;
enum TKotaValueType : std::int32_t { kvCalculated, kvFixed, kvManual };
enum TkotaErrorState : std::uint8_t { ksCircular = 1, ksunknown = 2 };
using TsetkotaErrorState = std::uint8_t;
using TkotaEndData = std::array<Vec3f, 4>;

// The one program-wide style every new dimension takes.
struct TdefaultKotaRec {
    TkotaEndType kotaEndType = keArrow;
    Vec4f Boja{0.7882f, 0.7529f, 0.7330f, 1.0f};
    std::int32_t debljinaLinije = 1;
    std::int32_t EndScale = 100;
    bool ShowPomocne = true;
};
TdefaultKotaRec& DefaultKotaRec();

// The value as the dimensions show it: at most two decimals, no trailing zeros.
std::string KotaValueText(double value);

class TBaseKota;

// One end of a dimension: a bound object, or a free absolute point.
class TkotaPart : public TOwnedOnChangePersistent {
public:
    explicit TkotaPart(TBaseKota* aOwner);
    ~TkotaPart() override;
    const char* ClassName() const override { return "TkotaPart"; }

    void Bind(TPositonObject* aobj, const Vec3f& apos);
    // The bound object's absolute origin, else the stored point.
    Vec3f GetValue() const;
    // Hands the point to the bound object when it can be moved by a dimension.
    void setValue(const Vec3f& value);
    bool Bound() const { return PObject != nullptr; }
    // The bound object is going: the part lets go of it without touching it.
    void ObjectGone() { PObject = nullptr; }

    void FreeNotify(TCFreeNotification* object) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    TPositonObject* PObject = nullptr;
    Vec3f fposition{};
};

class TBaseKota : public TrenderingObject, public IObserver {
public:
    explicit TBaseKota(TFileWorker* aOwner = nullptr);
    ~TBaseKota() override;
    const char* ClassName() const override { return "TBaseKota"; }

    virtual double GetValueAsFloat();
    virtual void GetFirstPoint(Vec3f& p) { p = {}; }
    virtual void GetSecondPoint(Vec3f& p) { p = {}; }
    virtual void GetLineStart(Vec3f& p);
    virtual void GetLineEnd(Vec3f& p);
    virtual void DoMove(const Vec3f&) {}
    virtual void SetValueAsFloat(double value) { fValue = value; }
    virtual void UpdateFromObjects() {}
    virtual void ChangeDirrection() {}

    void Move(const Vec3f& apos) { DoMove(apos); }
    std::string ValueAsString();
    // A text that is no number sets 0.
    void SetValueAsString(const std::string& value);
    // The value part and the extra text, as drawn.
    std::string DisplayText();

    TkotaEndType KotaEndType() const { return fkotaEndType; }
    void SetKotaEndType(TkotaEndType value);
    std::int32_t EndScale() const { return fEndScale; }
    void SetEndScale(std::int32_t value);
    const TkotaEndData& KotaEndArr() const { return fKotaEndArr; }
    TShowingset Showing = 0;
    Vec4f Boja{};
    std::int32_t DebljinaLinije = 1;
    std::string DodatniText;
    TKotaValueType KotaValueType = kvCalculated;
    TsetkotaErrorState ErrorState = 0;
    TNotifyEvent OnKotaSet;
    TCText& Text() { return *fCText; }

    void ObservbleNotify(const void*, TobserverData&, Toperatoins) override { UpdateFromObjects(); }
    // A part's object is going: every part bound to it lets go first.
    void PartObjectGone(TPositonObject* object);
    void FreeNotify(TCFreeNotification* object) override;
    void Render(TbaseRender* rci) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
    void ReadMyObjectProperties(TcReader& reader) override;

protected:
    // Parts in their stored order; the dimension owns them.
    virtual std::vector<TkotaPart*> Parts() const { return {}; }
    void Observe(TPositonObject* object);
    void Completed();
    // Lets go of the observed objects and frees the parts; the most derived
    // destructor calls it, so that every part is still known.
    void ReleaseParts();
    void RecalcEnd();
    // The view scale of the end symbols.
    static float ViewScale(TbaseRender* rci, bool orthogonalOnly);
    // Line style, picking registration; false when nothing is to be drawn.
    bool BeginLines(TbaseRender* rci);
    void DrawText(TbaseRender* rci, const Vec3f& at, const std::string& text);
    // The arrow that marks a selected dimension's direction.
    static const TkotaEndData& MiddleArrowShape();

    TkotaEndType fkotaEndType = keArrow;
    std::int32_t fEndScale = 100;
    TkotaEndData fKotaEndArr{};
    double fValue = 0;
    TCText* fCText;  // a position child
    bool fDestroying = false;
};

class TOjectKota : public TBaseKota {
public:
    explicit TOjectKota(TFileWorker* aOwner = nullptr);
    ~TOjectKota() override;
    const char* ClassName() const override { return "TOjectKota"; }
    virtual bool GetisDefined() const;
    virtual void SetObject(TPositonObject* aobj, const Vec3f& apos);
    TkotaPart* First() const { return fFirst; }
    TkotaPart* Second() const { return fSecond; }

    void GetFirstPoint(Vec3f& p) override;
    void GetSecondPoint(Vec3f& p) override;
    void DoMove(const Vec3f& P) override;
    void SetValueAsFloat(double value) override;
    void ChangeDirrection() override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
    void FreeNotify(TCFreeNotification* object) override;

protected:
    std::vector<TkotaPart*> Parts() const override;
    // Clears the slot of a freed part; false when it is none of this dimension's.
    virtual bool ForgetPart(TCFreeNotification* object);
    Vec3f InParentFrame(const Vec3f& absolute);
    // Binds the first or second part as the linear dimensions do; false when neither was free.
    bool BindNext(TPositonObject* aobj, const Vec3f& apos);
    // Binds both parts to one object and stands the dimension at the object's foot, as the
    // one-object dimensions (radius, mark) do.
    void BindBothToOne(TPositonObject* aobj, const Vec3f& apos);

    TkotaPart* fFirst;
    TkotaPart* fSecond;
};

class TMeasureKota : public TOjectKota {
public:
    using TOjectKota::TOjectKota;
    const char* ClassName() const override { return "TMeasureKota"; }
    float Distance = 0.2f;
    void UpdateDirection();
    void DoMove(const Vec3f& P) override;
    void UpdateFromObjects() override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

class TRadiusKota : public TOjectKota {
public:
    using TOjectKota::TOjectKota;
    const char* ClassName() const override { return "TRadiusKota"; }
    void SetObject(TPositonObject* aobj, const Vec3f& apos) override;
    double GetValueAsFloat() override;
    void SetValueAsFloat(double value) override;
    void DoMove(const Vec3f& P) override;
    void UpdateFromObjects() override;
    void Render(TbaseRender* rci) override;

private:
    void UpdateDirection();
};

class TMarkKota : public TOjectKota {
public:
    explicit TMarkKota(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TMarkKota"; }
    void SetObject(TPositonObject* aobj, const Vec3f& apos) override;
    double GetValueAsFloat() override { return 0; }
    void SetValueAsFloat(double) override {}
    void DoMove(const Vec3f& P) override;
    void UpdateFromObjects() override;
    void Render(TbaseRender* rci) override;
};

class TKutKota : public TOjectKota {
public:
    explicit TKutKota(TFileWorker* aOwner = nullptr);
    ~TKutKota() override;
    const char* ClassName() const override { return "TKutKota"; }
    bool GetisDefined() const override;
    void SetObject(TPositonObject* aobj, const Vec3f& apos) override;
    TkotaPart* Third() const { return fThird; }
    double GetValueAsFloat() override;
    void GetLineStart(Vec3f& p) override;
    void GetLineEnd(Vec3f& p) override { GetLineStart(p); }
    void DoMove(const Vec3f& P) override;
    void SetValueAsFloat(double value) override;
    void UpdateFromObjects() override { UpdateAngleGeometry(); }
    void ChangeDirrection() override;
    void ZavrsiKotu();
    const TAffineVectorList& Arc() const { return farc; }
    void Render(TbaseRender* rci) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

protected:
    std::vector<TkotaPart*> Parts() const override;
    bool ForgetPart(TCFreeNotification* object) override;

private:
    void ArmDirections(Vec3f& A, Vec3f& B);
    void UpdateAngleGeometry();
    void BuildArc();

    TkotaPart* fThird;
    TAffineVectorList farc;
    Vec3f fDistancePoint{};
    float fR = 0;
};

// A dimension of the stored class name; null for any other name.
TOjectKota* FindKotaClassByName(const std::string& className, TFileWorker* aOwner = nullptr);

} // namespace kastro
