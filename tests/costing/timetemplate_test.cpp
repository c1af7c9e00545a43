/*
 * Checks how time norms keep durations in a measure unit, convert them, copy them and stream them.
 * A stored number means nothing without its unit, so the cases watch the two together: changing
 * the unit rescales the stored times, while a stream has to give back both as they were. The
 * edging and painting norms add times of their own to those of the base class, and both sets are
 * exercised. TimeNormReadBack does the round trip for the three derived kinds.
 */
#include "costing/timetemplate.h"
#include "foundation/streams.h"

#include <gtest/gtest.h>

#include <memory>

namespace kastro {
namespace {

TEST(TTimeTemplate, ConvertsGivenValuesIntoSecondsAndMinutes)
{
    TTimeTemplate norm;
    EXPECT_EQ(norm.TimeMeasureUnit(), tmuMin);
    norm.SetTimePerUnit(2);
    // Three units at 2 min each; the caller multiplies, the norm converts.
    EXPECT_DOUBLE_EQ(norm.AsSecond(norm.TimePerUnit() * 3), 360);
    EXPECT_DOUBLE_EQ(norm.AsMinute(norm.TimePerUnit() * 3), 6);
    // A bare number is read in the norm's own unit and is not multiplied by TimePerUnit: 3 min is
    // 180 s, although the norm holds 2.
    EXPECT_DOUBLE_EQ(norm.AsSecond(3), 180);
    EXPECT_DOUBLE_EQ(TTimeTemplate::ConvertValue(1, tmuSec, tmuHR), 1.0 / 3600);
    // An hour has 3,600,000 ms, so 1.5 h gives 5,400,000.
    EXPECT_DOUBLE_EQ(TTimeTemplate::ConvertValue(1.5, tmuHR, tmuMsec), 5400000);
    EXPECT_DOUBLE_EQ(TTimeTemplate::ConvertValue(7, tmuMsec, tmuMsec), 7);
}

TEST(TTimeTemplate, ChangingTheUnitKeepsEveryDuration)
{
    TEdgeingTimeTemplate norm;
    norm.SetTimePerUnit(2);
    norm.SetTimePerPart(1);
    norm.SetFixedTime(0.5);
    norm.SetTimePoRubu(0.25);
    norm.SetTimePoIzmjeni(3);
    int changes = 0;
    // Attached after the setters, so the counter sees only what follows; choosing the unit already
    // in force must report nothing.
    norm.SetOnChange([&](TFileWorker*) { ++changes; });
    norm.SetTimeMeasureUnit(tmuMin);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(norm.TimePerUnit(), 2);

    // Every time is multiplied by 60, those of the derived class included: 0.25 min becomes 15 s.
    // A field left out here would keep its number and so change its duration.
    norm.SetTimeMeasureUnit(tmuSec);
    EXPECT_DOUBLE_EQ(norm.TimePerUnit(), 120);
    EXPECT_DOUBLE_EQ(norm.TimePerPart(), 60);
    EXPECT_DOUBLE_EQ(norm.FixedTime(), 30);
    EXPECT_DOUBLE_EQ(norm.TimePoRubu(), 15);
    EXPECT_DOUBLE_EQ(norm.TimePoIzmjeni(), 180);
    norm.SetTimeMeasureUnit(tmuMin);
    EXPECT_DOUBLE_EQ(norm.TimePerUnit(), 2);
    EXPECT_DOUBLE_EQ(norm.FixedTime(), 0.5);
    EXPECT_DOUBLE_EQ(norm.TimePoIzmjeni(), 3);

    TPaintTimeTemplate paint;
    paint.SetTimeBrusenjeRub(1);
    paint.SetTimeSurfaceB(2);
    paint.SetTimeMeasureUnit(tmuHR);
    EXPECT_DOUBLE_EQ(paint.TimeBrusenjeRub(), 1.0 / 60);
    EXPECT_DOUBLE_EQ(paint.TimeSurfaceB(), 2.0 / 60);
}

TEST(TTimeTemplate, CopiesTakeTheirOwnClassesValuesOnly)
{
    TEdgeingTimeTemplate source, target;
    source.SetTimePerUnit(4);
    source.SetTimePoRubu(5);
    // Rescales the source to 240 s per unit and 300 s for TimePoRubu before the copy.
    source.SetTimeMeasureUnit(tmuSec);
    target.Kopiraj(source);
    EXPECT_EQ(target.TimePoRubu(), source.TimePoRubu());
    // The derived Kopiraj leaves the base's time and unit alone, so the target now holds 300 under
    // tmuMin until the base copy follows.
    EXPECT_EQ(target.TimePerUnit(), 0);
    EXPECT_EQ(target.TimeMeasureUnit(), tmuMin);
    // The cast selects the base class's Kopiraj, which brings the time per unit together with its
    // unit.
    static_cast<TTimeTemplate&>(target).Kopiraj(source);
    EXPECT_EQ(target.TimePerUnit(), source.TimePerUnit());
    EXPECT_EQ(target.TimeMeasureUnit(), tmuSec);
}

// The norm after a write and a read into a fresh one of its class.
template <class Norm>
std::unique_ptr<Norm> TimeNormReadBack(Norm& norm)
{
    MemoryStream stream;
    norm.SaveTostream(stream);
    // Writing leaves the position at the end; without the rewind the read would find nothing.
    stream.Seek(0);
    auto read = std::make_unique<Norm>();
    read->LoadFromStream(stream);
    return read;
}

TEST(TTimeTemplate, StreamedNormsOfEachKindReadBackUnconverted)
{
    TcutTimeTemplate cut;
    cut.SetTimePerUnit(1.25);
    cut.SetTimePerPart(0.1);
    cut.SetFixedTime(30);
    // Turns the fixed 30 min into 0.5 h before writing; the exact comparisons below would catch a
    // second conversion on loading.
    cut.SetTimeMeasureUnit(tmuHR);
    const auto cutRead = TimeNormReadBack(cut);
    EXPECT_EQ(cutRead->TimePerUnit(), cut.TimePerUnit());
    EXPECT_EQ(cutRead->TimePerPart(), cut.TimePerPart());
    EXPECT_EQ(cutRead->FixedTime(), cut.FixedTime());
    EXPECT_EQ(cutRead->TimeMeasureUnit(), tmuHR);

    TEdgeingTimeTemplate edge;
    edge.SetTimePoRubu(0.3);
    edge.SetTimePoIzmjeni(12);
    edge.SetTimeMeasureUnit(tmuSec);
    const auto edgeRead = TimeNormReadBack(edge);
    EXPECT_EQ(edgeRead->TimePoRubu(), edge.TimePoRubu());
    EXPECT_EQ(edgeRead->TimePoIzmjeni(), edge.TimePoIzmjeni());
    EXPECT_EQ(edgeRead->TimeMeasureUnit(), tmuSec);

    TPaintTimeTemplate paint;
    // Five different numbers, so two fields swapped between writing and reading would show.
    const double values[] = {1, 2, 3, 4, 5};
    paint.SetTimeSurfaceB(values[0]);
    paint.SetTimeSurfaceRub(values[1]);
    paint.SetTimeBrusenjeA(values[2]);
    paint.SetTimeBrusenjeB(values[3]);
    paint.SetTimeBrusenjeRub(values[4]);
    paint.SetTimePerUnit(6);
    const auto paintRead = TimeNormReadBack(paint);
    EXPECT_EQ(paintRead->TimeSurfaceB(), 1);
    EXPECT_EQ(paintRead->TimeSurfaceRub(), 2);
    EXPECT_EQ(paintRead->TimeBrusenjeA(), 3);
    EXPECT_EQ(paintRead->TimeBrusenjeB(), 4);
    EXPECT_EQ(paintRead->TimeBrusenjeRub(), 5);
    EXPECT_EQ(paintRead->TimePerUnit(), 6);
    EXPECT_EQ(paintRead->TimeMeasureUnit(), tmuMin);
}

TEST(TTimeTemplate, AStoredUnitThatDoesNotExistLeavesTheNormsOwn)
{
    MemoryStream stream;
    {
        TcWriter writer(stream);
        writer.WriteObjectStart("TTimeTemplate");
        writer.WriteInteger(std::int32_t{0});
        writer.WritePropertyName("tipu");
        writer.WriteFloat(2);
        writer.WritePropertyName("tmu");
        // No unit has the number 9. The load ignores it but still keeps the time of 2 stored
        // before it.
        writer.WriteInteger(std::int32_t{9});
        writer.WriteObjectEnd();
    }
    stream.Seek(0);
    TTimeTemplate norm;
    norm.LoadFromStream(stream);
    EXPECT_EQ(norm.TimePerUnit(), 2);
    EXPECT_EQ(norm.TimeMeasureUnit(), tmuMin);
    EXPECT_DOUBLE_EQ(norm.AsSecond(1), 60);
}

} // namespace
} // namespace kastro
