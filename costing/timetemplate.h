#pragma once
// Working-time norms of costing operations: how long an operation takes per unit of
// its measured quantity, per counted part and once per job, in a time unit the user
// picks. Edge banding and painting add times of their own.

#include "foundation/persistent.h"

#include <cstdint>

namespace kastro {

struct TimeTemplateTags;

enum TTimeMeasureUnit : std::uint8_t { tmuMsec, tmuSec, tmuMin, tmuHR };
constexpr int kTimeMeasureUnitCount = 4;

class TTimeTemplate : public TOwnedOnChangePersistent {
public:
    // All times 0, in minutes.
    explicit TTimeTemplate(TFileWorker* aOwner = nullptr) : TOwnedOnChangePersistent(aOwner) {}
    const char* ClassName() const override { return "TTimeTemplate"; }

    double TimePerUnit() const { return FtimePerUnit; }
    void SetTimePerUnit(double value) { SetTime(FtimePerUnit, value); }
    double TimePerPart() const { return ftimeperPart; }
    void SetTimePerPart(double value) { SetTime(ftimeperPart, value); }
    double FixedTime() const { return fFixedTime; }
    void SetFixedTime(double value) { SetTime(fFixedTime, value); }
    TTimeMeasureUnit TimeMeasureUnit() const { return FTimeMeasureUnit; }
    // Converts every time of the norm to the new unit, so each keeps its duration.
    void SetTimeMeasureUnit(TTimeMeasureUnit value);

    // x multiplied by the factor from one unit to the other.
    static double ConvertValue(double x, TTimeMeasureUnit fromUnit, TTimeMeasureUnit toUnit);
    // aValue, given in the norm's unit, in seconds or in minutes.
    double AsSecond(double aValue) const { return ConvertValue(aValue, FTimeMeasureUnit, tmuSec); }
    double AsMinute(double aValue) const { return ConvertValue(aValue, FTimeMeasureUnit, tmuMin); }
    // Replaces each time of the norm by its value in the other unit.
    virtual void ConvertTimes(TTimeMeasureUnit fromUnit, TTimeMeasureUnit toUnit);

    // The three common times and the unit; what the kinds add is not copied.
    void Kopiraj(const TTimeTemplate& asource);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

protected:
    void SetTime(double& time, double value);
    static void Convert(double& time, TTimeMeasureUnit fromUnit, TTimeMeasureUnit toUnit)
    {
        time = ConvertValue(time, fromUnit, toUnit);
    }

private:
    friend TimeTemplateTags;
    double FtimePerUnit = 0;
    double ftimeperPart = 0;
    double fFixedTime = 0;
    TTimeMeasureUnit FTimeMeasureUnit = tmuMin;
};

// The norm of cutting templates; the class name is what the stream stores.
class TcutTimeTemplate : public TTimeTemplate {
public:
    using TTimeTemplate::TTimeTemplate;
    const char* ClassName() const override { return "TcutTimeTemplate"; }
};

// Edge banding: time per band change and per banded edge.
class TEdgeingTimeTemplate : public TTimeTemplate {
public:
    using TTimeTemplate::TTimeTemplate;
    const char* ClassName() const override { return "TEdgeingTimeTemplate"; }

    double TimePoIzmjeni() const { return FtimePoIzmjeni; }
    void SetTimePoIzmjeni(double value) { SetTime(FtimePoIzmjeni, value); }
    double TimePoRubu() const { return FtimePoRubu; }
    void SetTimePoRubu(double value) { SetTime(FtimePoRubu, value); }

    void ConvertTimes(TTimeMeasureUnit fromUnit, TTimeMeasureUnit toUnit) override;
    // The two edge-banding times only.
    void Kopiraj(const TEdgeingTimeTemplate& asource);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    friend TimeTemplateTags;
    double FtimePoIzmjeni = 0;
    double FtimePoRubu = 0;
};

// Painting: TimePerUnit is painting side A per m²; these are per m² of painting side
// B and the edges, and of sanding sides A and B and the edges.
class TPaintTimeTemplate : public TTimeTemplate {
public:
    using TTimeTemplate::TTimeTemplate;
    const char* ClassName() const override { return "TPaintTimeTemplate"; }

    double TimeSurfaceB() const { return fTimeSurfaceB; }
    void SetTimeSurfaceB(double value) { SetTime(fTimeSurfaceB, value); }
    double TimeSurfaceRub() const { return fTimeSurfaceRub; }
    void SetTimeSurfaceRub(double value) { SetTime(fTimeSurfaceRub, value); }
    double TimeBrusenjeA() const { return fTimeBrusenjeA; }
    void SetTimeBrusenjeA(double value) { SetTime(fTimeBrusenjeA, value); }
    double TimeBrusenjeB() const { return fTimeBrusenjeB; }
    void SetTimeBrusenjeB(double value) { SetTime(fTimeBrusenjeB, value); }
    double TimeBrusenjeRub() const { return fTimeBrusenjeRub; }
    void SetTimeBrusenjeRub(double value) { SetTime(fTimeBrusenjeRub, value); }

    void ConvertTimes(TTimeMeasureUnit fromUnit, TTimeMeasureUnit toUnit) override;
    // The five painting and sanding times only.
    void Kopiraj(const TPaintTimeTemplate& asource);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    friend TimeTemplateTags;
    double fTimeSurfaceB = 0;
    double fTimeSurfaceRub = 0;
    double fTimeBrusenjeA = 0;
    double fTimeBrusenjeB = 0;
    double fTimeBrusenjeRub = 0;
};

} // namespace kastro
