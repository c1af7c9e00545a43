/*
 * Converts, stores and reads the times of the working-time norms. Tables of tags and member
 * pointers drive the work: the same table writes a norm's times, recognises them on reading and
 * converts them to another unit. Each kind of norm handles its own table and leaves the common
 * times and the unit to the base class.
 */
#include "costing/timetemplate.h"

#include <array>

namespace kastro {

// A tag and the time it stores.
template <class Norm>
struct TimeNormTag {
    const char* tag;
    // A pointer to member, so one constant table serves every object of the class.
    double Norm::*time;
};

namespace {

// Indexed by TTimeMeasureUnit, so the order must stay that of the enum: milliseconds, seconds,
// minutes, hours.
constexpr std::array<double, kTimeMeasureUnitCount> kMillisecondsIn = {1, 1000, 60000, 3600000};

// The factor from each source unit to each target unit, indexed by target, then source.
constexpr auto kTimeFactors = [] {
    std::array<std::array<double, kTimeMeasureUnitCount>, kTimeMeasureUnitCount> factors{};
    // From hours to minutes, for example, the factor is 3600000 / 60000 = 60.
    for (std::size_t to = 0; to < factors.size(); ++to)
        for (std::size_t from = 0; from < factors.size(); ++from)
            factors[to][from] = kMillisecondsIn[from] / kMillisecondsIn[to];
    return factors;
}();

// N is deduced from the table, so a new row is written without any change here.
template <class Norm, std::size_t N>
void WriteTimes(TcWriter& writer, const Norm& norm, const TimeNormTag<Norm> (&times)[N])
{
    for (const TimeNormTag<Norm>& t : times) {
        writer.WritePropertyName(t.tag);
        writer.WriteFloat(norm.*t.time);
    }
}

// True when the tag is one of the times, which is then read.
template <class Norm, std::size_t N>
bool ReadTime(const std::string& name, TcReader& reader, Norm& norm, const TimeNormTag<Norm> (&times)[N])
{
    for (const TimeNormTag<Norm>& t : times)
        if (name == t.tag) {
            norm.*t.time = reader.ReadFloat();
            return true;
        }
    return false;
}

} // namespace

// The tables reach the private times as the classes' friend.
struct TimeTemplateTags {
    // The tags are the names in the stored data, so renaming one makes times stored under the old
    // name go unrecognised. A derived table must not reuse a tag from here, because the derived
    // class looks in its own table first.
    static constexpr TimeNormTag<TTimeTemplate> kCommon[] = {
        {"tipu", &TTimeTemplate::FtimePerUnit},
        {"tipp", &TTimeTemplate::ftimeperPart},
        {"fti", &TTimeTemplate::fFixedTime},
    };
    static constexpr TimeNormTag<TEdgeingTimeTemplate> kEdge[] = {
        {"tpru", &TEdgeingTimeTemplate::FtimePoRubu},
        {"tpiz", &TEdgeingTimeTemplate::FtimePoIzmjeni},
    };
    // This table also drives Kopiraj, so a row added here is copied too; the common and
    // edge-banding times are copied by name and need a line there as well.
    static constexpr TimeNormTag<TPaintTimeTemplate> kPaint[] = {
        {"tisb", &TPaintTimeTemplate::fTimeSurfaceB},   {"tisr", &TPaintTimeTemplate::fTimeSurfaceRub},
        {"tiba", &TPaintTimeTemplate::fTimeBrusenjeA},  {"tibb", &TPaintTimeTemplate::fTimeBrusenjeB},
        {"tibr", &TPaintTimeTemplate::fTimeBrusenjeRub},
    };
};

// ---------------------------------------------------------------- TTimeTemplate

double TTimeTemplate::ConvertValue(double x, TTimeMeasureUnit fromUnit, TTimeMeasureUnit toUnit)
{
    // The target unit comes first in the index: 90 seconds in minutes is 90 × 1000 / 60000 = 1.5.
    return x * kTimeFactors[toUnit][fromUnit];
}

// Setters come through here, so that a change is reported only when the value really differs.
void TTimeTemplate::SetTime(double& time, double value)
{
    if (time == value)
        return;
    time = value;
    Change();
}

// Ignores the present unit and values outside the enum, which would index past the factor table.
void TTimeTemplate::SetTimeMeasureUnit(TTimeMeasureUnit value)
{
    if (value == FTimeMeasureUnit || value >= kTimeMeasureUnitCount)
        return;
    // The virtual call also converts the times a derived norm adds. It writes the fields directly,
    // so the whole switch is reported by one Change, after times and unit agree again.
    ConvertTimes(FTimeMeasureUnit, value);
    FTimeMeasureUnit = value;
    Change();
}

// Changes the numbers only; the norm's unit is left to the caller.
void TTimeTemplate::ConvertTimes(TTimeMeasureUnit fromUnit, TTimeMeasureUnit toUnit)
{
    for (const auto& t : TimeTemplateTags::kCommon)
        Convert(this->*t.time, fromUnit, toUnit);
}

void TTimeTemplate::Kopiraj(const TTimeTemplate& asource)
{
    FtimePerUnit = asource.FtimePerUnit;
    ftimeperPart = asource.ftimeperPart;
    fFixedTime = asource.fFixedTime;
    // The times are copied unconverted, so the unit has to come with them for the durations to
    // hold.
    FTimeMeasureUnit = asource.FTimeMeasureUnit;
}

void TTimeTemplate::WriteMyProperties(TcWriter& writer)
{
    TOwnedOnChangePersistent::WriteMyProperties(writer);
    WriteTimes(writer, *this, TimeTemplateTags::kCommon);
    writer.WritePropertyName("tmu");
    writer.WriteInteger(std::int32_t{FTimeMeasureUnit});
}

void TTimeTemplate::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (ReadTime(name, reader, *this, TimeTemplateTags::kCommon))
        return;
    // Times and unit are both taken as stored, so their order in the stream does not matter.
    if (name == "tmu") {
        // Taken as stored, without converting the times; a unit that does not exist
        // leaves the norm's own.
        const std::int32_t unit = reader.ReadInteger();
        if (unit >= 0 && unit < kTimeMeasureUnitCount)
            FTimeMeasureUnit = static_cast<TTimeMeasureUnit>(unit);
        return;
    }
    TOwnedOnChangePersistent::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- TEdgeingTimeTemplate

void TEdgeingTimeTemplate::ConvertTimes(TTimeMeasureUnit fromUnit, TTimeMeasureUnit toUnit)
{
    // The base converts the common times; leaving it out would leave them in the old unit while
    // the unit itself changes.
    TTimeTemplate::ConvertTimes(fromUnit, toUnit);
    for (const auto& t : TimeTemplateTags::kEdge)
        Convert(this->*t.time, fromUnit, toUnit);
}

// Hides the base Kopiraj and copies no unit, so the numbers keep their durations only between
// norms in the same unit. The base version, called by its qualified name, brings the common times
// and the unit.
void TEdgeingTimeTemplate::Kopiraj(const TEdgeingTimeTemplate& asource)
{
    FtimePoIzmjeni = asource.FtimePoIzmjeni;
    FtimePoRubu = asource.FtimePoRubu;
}

void TEdgeingTimeTemplate::WriteMyProperties(TcWriter& writer)
{
    TTimeTemplate::WriteMyProperties(writer);
    WriteTimes(writer, *this, TimeTemplateTags::kEdge);
}

void TEdgeingTimeTemplate::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // A tag that is not in this table goes on to the base class, which tries the common times,
    // then the unit, then its own base.
    if (!ReadTime(name, reader, *this, TimeTemplateTags::kEdge))
        TTimeTemplate::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- TPaintTimeTemplate

void TPaintTimeTemplate::ConvertTimes(TTimeMeasureUnit fromUnit, TTimeMeasureUnit toUnit)
{
    TTimeTemplate::ConvertTimes(fromUnit, toUnit);
    for (const auto& t : TimeTemplateTags::kPaint)
        Convert(this->*t.time, fromUnit, toUnit);
}

// As with edge banding, the values are taken as plain numbers and the unit is not copied.
void TPaintTimeTemplate::Kopiraj(const TPaintTimeTemplate& asource)
{
    for (const auto& t : TimeTemplateTags::kPaint)
        this->*t.time = asource.*t.time;
}

void TPaintTimeTemplate::WriteMyProperties(TcWriter& writer)
{
    TTimeTemplate::WriteMyProperties(writer);
    WriteTimes(writer, *this, TimeTemplateTags::kPaint);
}

void TPaintTimeTemplate::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (!ReadTime(name, reader, *this, TimeTemplateTags::kPaint))
        TTimeTemplate::ReadMyProperty(name, reader);
}

} // namespace kastro
