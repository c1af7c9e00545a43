// Handle placement: the opening-change rules, positions and orientations, the two
// position calculators, the fixed tables and the stored records.

#include "construction/carcass/handlehelpers.h"
#include "construction/carcass/handleplacement.h"
#include "construction/carcass/handlesetup.h"
#include "construction/carcass/handletables.h"
#include "foundation/propertystream.h"
#include "foundation/streams.h"

#include <gtest/gtest.h>

#include <string>

namespace kastro {
namespace {

// Checks how a handle finds its place on a front, from the rules down to the stored bytes. The
// placement kept by the front holds the opening, the orientation and the permitted positions,
// while the handle's setup holds its kind, position and turn flags; when a setup is attached, the
// position is read from and written to it. A change of opening moves the handle through a lookup
// table, and the two calculators then turn position and sizes into coordinates, an angle and, for
// edge profiles, the area they take. Counting change notifications shows which calls really
// altered something and which were refused.
struct ChangeCounter {
    explicit ChangeCounter(TOnChangePersistent& object)
    {
        // The callback captures this counter, so the object must not report changes after the
        // counter is gone. The tests create it after their preparation calls, so only later
        // changes are counted.
        object.SetOnChange([this](TFileWorker*) { ++count; });
    }
    int count = 0;
};

TEST(BoolBits, RangeCheckedAndWrapping)
{
    TBoolBits bits;
    // 31 is the highest bit of the 32 and still valid; 32 is the first that raises the error, for
    // reading as for writing.
    bits.SetBitInSet(31, true);
    EXPECT_TRUE(bits.BitInSet(31));
    EXPECT_EQ(bits.Bits, 0x80000000u);
    try {
        bits.BitInSet(32);
        FAIL() << "no error for bit 32";
    } catch (const EBitsError& e) {
        EXPECT_STREQ(e.what(), "Bit overflow");
    }
    EXPECT_THROW(bits.SetBitInSet(40, true), EBitsError);
    // Unlike the checked calls, this one wraps: 33 lands on bit 1, which adds 2 to the value.
    bits.ChangeBit(33, true);
    EXPECT_EQ(bits.Bits, 0x80000002u);
    bits.ChangeBit(31, false);
    EXPECT_EQ(bits.Bits, 2u);
}

TEST(HandlePlacement, NewPlacement)
{
    TRuckicaNaFronti f;
    EXPECT_EQ(f.OtvaranjeFronte(), otvDesno);
    EXPECT_EQ(f.OrjntacijaRuckice(), roHorizontal);
    EXPECT_EQ(f.GetCurrentPolozaj(), 0);
    // 0x1FFF has its lowest 13 bits set, one for each position from 0 to 12, so a new placement
    // permits them all in both orientations.
    EXPECT_EQ(f.MoguciPolozajiHorizontalno(), 0x1FFFu);
    EXPECT_EQ(f.MoguciPolozajiVertikalno(), 0x1FFFu);
    // Bits 0 and 1: opening to the left and to the right.
    EXPECT_EQ(f.DozvoleFronte().fDozvoljenaOtvaranja.Bits, 3u);
    EXPECT_TRUE(f.DozvoleFronte().fPolozajiRuckicePremaOtvaranju);
    EXPECT_EQ(f.OtvaranjaFronteAsSet(), 1u << otvLijevo);
}

TEST(HandlePlacement, OpeningChangeMovesTheHandle)
{
    struct Case {
        TotvaranjeFronte from, to;
        int before, after;
    };
    // Positions 0 to 8 run up the left column, then the middle, then the right. Going from left to
    // right opening mirrors 6, the lower right, to 0, the lower left; going from down to up lowers
    // 8, the upper right, to 6.
    const Case cases[] = {{otvLijevo, otvDesno, 6, 0}, {otvDesno, otvLijevo, 0, 6},
                          {otvDolje, otvGore, 8, 6}, {otvGore, otvDolje, 4, 5}};
    for (const Case& c : cases) {
        TRuckicaNaFronti f;
        f.SetOtvaranjeFronte(c.from);
        f.SetPolozajFromIndex(c.before);
        ChangeCounter changes(f);
        f.SetOtvaranjeFronte(c.to);
        EXPECT_EQ(f.OtvaranjeFronte(), c.to);
        EXPECT_EQ(f.GetCurrentPolozaj(), c.after) << c.from << "->" << c.to;
        // Opening and position both change, so the number of notifications is left open and only
        // silence fails.
        EXPECT_GT(changes.count, 0);
    }
}

TEST(HandlePlacement, OpeningChangeToAPositionAllowedNowhereIsRefused)
{
    TRuckicaNaFronti f;
    f.SetPolozajFromIndex(0);
    // Removes position 6 alone, the place a handle at 0 would move to when the opening turns left.
    // With 6 barred in both orientations the change is dropped as a whole: opening and position
    // stay and nothing is reported.
    f.SetMoguciPolozajiHorizontalno(0x1FFF & ~(1u << 6));
    f.SetMoguciPolozajiVertikalno(0x1FFF & ~(1u << 6));
    ChangeCounter changes(f);
    f.SetOtvaranjeFronte(otvLijevo);
    EXPECT_EQ(f.OtvaranjeFronte(), otvDesno);
    EXPECT_EQ(f.GetCurrentPolozaj(), 0);
    EXPECT_EQ(changes.count, 0);
}

TEST(HandlePlacement, PositionSwitchesOrientationOnlyWhenTheOtherAllowsIt)
{
    TRuckicaNaFronti f;
    f.SetMoguciPolozajiHorizontalno(0x1FFF & ~(1u << 7));
    // 7 is barred horizontally but permitted vertically, so the placement takes it by changing its
    // orientation.
    f.SetPolozajFromIndex(7);
    EXPECT_EQ(f.OrjntacijaRuckice(), roVertical);
    EXPECT_EQ(f.GetCurrentPolozaj(), 7);

    TRuckicaNaFronti g;
    g.SetMoguciPolozajiHorizontalno(0x1FFF & ~(1u << 7));
    g.SetMoguciPolozajiVertikalno(0x1FFF & ~(1u << 7));
    // Barred in both orientations, the position is still taken and the orientation stays. This is
    // more lenient than a change of opening, which is refused in the same situation.
    g.SetPolozajFromIndex(7);
    EXPECT_EQ(g.OrjntacijaRuckice(), roHorizontal);
    EXPECT_EQ(g.GetCurrentPolozaj(), 7);

    ChangeCounter changes(g);
    // 12 is the last position, so 13 is ignored without a notification.
    g.SetPolozajFromIndex(13);
    EXPECT_EQ(g.GetCurrentPolozaj(), 7);
    EXPECT_EQ(changes.count, 0);

    // Edge and frontal positions are remembered apart: 11 is stored as the bottom edge, and the
    // earlier 7 survives for a later return to a frontal handle.
    g.SetPolozajFromIndex(11);
    EXPECT_EQ(g.ZadnjiPolozajRuckice().ZadnjiNasadnaPolozaj, pnBottom);
    EXPECT_EQ(g.ZadnjiPolozajRuckice().ZadnjiFrontalniPolozaj, 7);
}

TEST(HandlePlacement, AttachedSetupTakesThePosition)
{
    TRuckicaNaFronti f;
    TRuckicaSetup s;
    f.SetRuckicaSetup(&s);
    f.SetPolozajFromIndex(10);
    EXPECT_EQ(s.GetPolozaj(), 10);
    EXPECT_EQ(f.GetCurrentPolozaj(), 10);
    s.SetTipRuckice(trNasadna);
    // Position 10 is the right edge, whose table entry 0x12 has bits 1 and 4 set: opening to the
    // right and sliding.
    EXPECT_EQ(f.GetMogucaOtvaranja(&s), (1u << otvDesno) | (1u << otvSlide));
    // Detached because the setup, declared later, is destroyed before the placement that points to
    // it.
    f.SetRuckicaSetup(nullptr);
}

TEST(HandlePlacement, OrientationNeedsTheCurrentPositionAllowed)
{
    TRuckicaNaFronti f;
    f.SetPolozajFromIndex(2);
    f.SetMoguciPolozajiVertikalno(0x1FFF & ~(1u << 2));
    ChangeCounter changes(f);
    f.SetOrjntacijaRuckice(roVertical);
    EXPECT_EQ(f.OrjntacijaRuckice(), roHorizontal);
    EXPECT_EQ(changes.count, 0);
    f.SetMoguciPolozajiVertikalno(0x1FFF);
    f.SetOrjntacijaRuckice(roVertical);
    EXPECT_EQ(f.OrjntacijaRuckice(), roVertical);
    // The count covers both calls since the last check, so permitting the position and turning the
    // handle together report one change.
    EXPECT_EQ(changes.count, 1);
}

class FrontalPlacement : public ::testing::Test {
protected:
    FrontalPlacement()
    {
        front.SetOdmak({50, 50, 0});
        setup.aSize = {128, 20, 0};
    }
    // Besides the returned point, the calculation leaves the angle in the setup. Front and setup
    // are reused from call to call, so what a test sets stays in force for its later placements.
    Vec3f Place(int position)
    {
        setup.SetPolozaj(std::uint8_t(position));
        Vec3f result{};
        front.CalcPosition({600, 700, 19}, setup, result);
        return result;
    }
    TRuckicaNaFronti front;
    TRuckicaSetup setup;
};

TEST_F(FrontalPlacement, CornerAndCentre)
{
    Vec3f p = Place(8);
    // 600 - 50 - 128 = 422 across and 700 - 50 - 20 = 630 up.
    EXPECT_FLOAT_EQ(p.x, 422);
    EXPECT_FLOAT_EQ(p.y, 630);
    EXPECT_FLOAT_EQ(setup.ZAngle(), 0);
    p = Place(4);
    // Centred: (600 - 128) / 2 = 236 and (700 - 20) / 2 = 340, with the edge offset playing no
    // part.
    EXPECT_FLOAT_EQ(p.x, 236);
    EXPECT_FLOAT_EQ(p.y, 340);
    front.SetMiddleYOffset(300);
    // The middle offset fixes the handle's centre line, not its lower edge: 300 - 20 / 2 = 290.
    EXPECT_FLOAT_EQ(Place(4).y, 290);
    p = Place(0);
    EXPECT_FLOAT_EQ(p.x, 50);
    EXPECT_FLOAT_EQ(p.y, 50);
}

TEST_F(FrontalPlacement, TurnedAndVerticalHandlesStayInsideTheirCorner)
{
    // The turned outline must cover the same rectangle as the plain one.
    setup.setRotacijeAsBoolean(roHorizontal, otvDesno, 8, true);
    Vec3f p = Place(8);
    EXPECT_FLOAT_EQ(setup.ZAngle(), 180);
    // A half turn swings the handle back over its origin, so the origin moves to the opposite
    // corner: 422 + 128 = 550 and 630 + 20 = 650.
    EXPECT_FLOAT_EQ(p.x, 550);
    EXPECT_FLOAT_EQ(p.y, 650);
    front.SetOrjntacijaRuckice(roVertical);
    p = Place(0);
    EXPECT_FLOAT_EQ(setup.ZAngle(), 90);
    EXPECT_FLOAT_EQ(p.x, 70); // x - height turned into width
    EXPECT_FLOAT_EQ(p.y, 50);
    // The flag set earlier was for the horizontal orientation at position 8, so it had no effect
    // here; the vertical one needs its own.
    setup.setRotacijeAsBoolean(roVertical, otvDesno, 0, true);
    p = Place(0);
    EXPECT_FLOAT_EQ(setup.ZAngle(), -90);
    EXPECT_FLOAT_EQ(p.x, 50);
    // Turned by -90 the handle hangs down from its origin, so y starts a full length higher, at 50
    // + 128 = 178, while x needs no correction.
    EXPECT_FLOAT_EQ(p.y, 178);
}

TEST_F(FrontalPlacement, AnEdgePositionIsPlacedAtItsFrontalCounterpart)
{
    // The opening decides the counterpart: the right edge becomes 7 on this front but would become
    // 1 on one opening to the right.
    front.SetOtvaranjeFronte(otvLijevo);
    const Vec3f converted = Place(10); // right edge on a left-opening front: position 7
    EXPECT_EQ(setup.GetPolozaj(), 10) << "the conversion is not stored";
    const Vec3f direct = Place(7);
    EXPECT_FLOAT_EQ(converted.x, direct.x);
    EXPECT_FLOAT_EQ(converted.y, direct.y);
}

TEST(EdgePlacement, BottomAndOtherEdges)
{
    TRuckicaNaFronti front;
    TRuckicaSetup setup;
    setup.SetTipRuckice(trNasadna);
    setup.aSize = {600, 20, 30};
    ChangeCounter changes(setup);
    struct Case {
        int position;
        float angle, x, y, length;
        // How far the free area's origin moves, and how much is taken off its size.
        Vec3f shift, reduction;
    };
    // The point is the turned profile's origin, not always its lower left corner. At the bottom
    // edge the half turn puts it at (600, 20); on the right it is (580, 700) with the length
    // running down; on the left it is (20, 0) with the 20 running back to 0. Only the bottom and
    // left edges shift the free area, since the others lie at its far end.
    const Case cases[] = {
        {11, 180, 600, 20, 600, {0, 20, 0}, {0, 20, 0}},
        {9, 0, 0, 680, 600, {0, 0, 0}, {0, 20, 0}},
        {10, -90, 580, 700, 700, {0, 0, 0}, {20, 0, 0}},
        {12, 90, 20, 0, 700, {20, 0, 0}, {20, 0, 0}},
    };
    for (const Case& c : cases) {
        setup.SetPolozaj(std::uint8_t(c.position));
        // Starts at 1 so that the expected z of 0 proves the calculator writes all three values.
        Vec3f result{1, 1, 1};
        front.CalcPosition({600, 700, 19}, setup, result);
        EXPECT_FLOAT_EQ(setup.ZAngle(), c.angle) << c.position;
        EXPECT_FLOAT_EQ(result.x, c.x) << c.position;
        EXPECT_FLOAT_EQ(result.y, c.y) << c.position;
        EXPECT_FLOAT_EQ(result.z, 0) << c.position;
        EXPECT_FLOAT_EQ(setup.NewNasadnaSirina(), c.length) << c.position;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(setup.FrontaClientRect.position[i], c.shift[i]) << c.position;
            EXPECT_FLOAT_EQ(setup.FrontaClientRect.size[i], c.reduction[i]) << c.position;
        }
    }
    // The counter also covers four calls that set the position, so only the new lengths are
    // reported. The count depends on the equal lengths standing next to each other in the table.
    EXPECT_EQ(changes.count, 2) << "600, 600 again, 700, 700 again: the length changed twice";
}

TEST(EdgePlacement, AFrontalPositionIsPlacedOnItsEdge)
{
    TRuckicaNaFronti front;
    TRuckicaSetup setup;
    setup.SetTipRuckice(trNasadna);
    setup.aSize = {600, 20, 30};
    setup.SetPolozaj(1); // left middle: the left edge
    Vec3f result{};
    front.CalcPosition({600, 700, 19}, setup, result);
    EXPECT_FLOAT_EQ(setup.ZAngle(), 90);
    EXPECT_EQ(setup.GetPolozaj(), 1);
    front.SetRuckicaSetup(&setup);
    // The answer follows the edge the handle really lies on. Left edge gives 0x11, left and
    // sliding, whereas the frontal entry for position 1 permits only the right.
    EXPECT_EQ(front.GetMogucaOtvaranja(&setup), (1u << otvLijevo) | (1u << otvSlide));
    front.SetRuckicaSetup(nullptr);
}

TEST(HandleTables, MatchTheHandTypedCopy)
{
    // Indexed by old opening, new opening and position. Where old and new opening agree nothing
    // moves, and a front that used to slide keeps its position whatever it changes to.
    const std::uint8_t changes[5][5][13] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 1, 2, 3, 4, 5, 0, 1, 2, 9, 12, 11, 12},
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 11, 11, 11, 11}, {5, 5, 5, 5, 5, 5, 5, 5, 5, 9, 9, 9, 9},
         {4, 4, 4, 3, 4, 5, 4, 4, 4, 9, 9, 11, 11}},
        {{6, 7, 8, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 11, 11, 11, 11}, {5, 5, 5, 5, 5, 5, 5, 5, 5, 9, 9, 9, 9},
         {4, 4, 4, 3, 4, 5, 4, 4, 4, 9, 9, 11, 11}},
        {{6, 7, 8, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10}, {0, 1, 2, 3, 4, 5, 0, 1, 2, 9, 12, 11, 12},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {2, 2, 2, 5, 5, 5, 8, 8, 8, 9, 9, 9, 9},
         {4, 4, 4, 3, 4, 5, 4, 4, 4, 9, 9, 11, 11}},
        {{6, 7, 8, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10}, {0, 1, 2, 3, 4, 5, 0, 1, 2, 9, 12, 11, 12},
         {0, 0, 0, 3, 3, 3, 6, 6, 6, 11, 11, 11, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {4, 4, 4, 3, 4, 5, 4, 4, 4, 9, 9, 11, 11}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
            for (int p = 0; p < 13; ++p)
                EXPECT_EQ(PromjenaPolozaja[a][b][p], changes[a][b][p]) << a << " " << b << " " << p;

    // One bit per position that suits an opening. For the left, 0x0FE8 holds 3, 5 to 8 and the
    // edges 9 to 11, leaving out the left column 0 to 2, the centre 4 and the left edge 12.
    const std::uint32_t suits[5] = {0x0FE8, 0x1A2F, 0x0849, 0x0324, 0x0ABA};
    const std::uint8_t toEdge[9] = {11, 12, 9, 11, 9, 9, 11, 10, 9};
    // By opening, then by edge counted from 9. Edge 10 on a left-opening front is entry [0][1],
    // which is 7.
    const std::uint8_t toFrontal[5][4] = {{8, 7, 6, 0}, {2, 1, 0, 1}, {3, 3, 3, 3}, {5, 5, 5, 5}, {4, 4, 4, 4}};
    const std::uint8_t frontalOpenings[9] = {0x02, 0x02, 0x02, 0x07, 0x10, 0x0B, 0x01, 0x01, 0x01};
    const std::uint8_t edgeOpenings[4] = {0x1B, 0x12, 0x17, 0x11};
    for (int o = 0; o < 5; ++o) {
        EXPECT_EQ(PolozajiPoOtvaranju[o].Bits, suits[o]) << o;
        for (int e = 0; e < 4; ++e)
            EXPECT_EQ(NasadnaUFrontalnu[o][e], toFrontal[o][e]) << o << " " << e;
    }
    for (int p = 0; p < 9; ++p) {
        EXPECT_EQ(FrontalnaUNasadnu[p], toEdge[p]) << p;
        EXPECT_EQ(OtvaranjaZaFrontalnu[p], frontalOpenings[p]) << p;
    }
    for (int e = 0; e < 4; ++e)
        EXPECT_EQ(OtvaranjaZaNasadnu[e], edgeOpenings[e]) << e;
    EXPECT_STREQ(NaziviTipovaRuckice[trUkopna], "Ukopna");
}

// Returns the record as a string so the tests can search it for property names; zero bytes are
// kept because the string is built from a range.
std::string Saved(TFileWorker& object)
{
    MemoryStream stream;
    object.SaveTostream(stream);
    return {stream.Bytes().begin(), stream.Bytes().end()};
}

void Load(TFileWorker& object, const std::string& bytes)
{
    MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    object.LoadFromStream(stream);
}

// Returns the bytes right behind the first occurrence of the name. A missing name gives an empty
// string and a record that ends early gives a shorter one, so either case shows up as a failed
// comparison.
std::string BytesAfter(const std::string& record, const std::string& name, std::size_t count)
{
    const std::size_t at = record.find(name);
    if (at == std::string::npos)
        return {};
    return record.substr(at + name.size(), count);
}

TEST(HandleRecords, PlacementBytesAndRoundTrip)
{
    TRuckicaNaFronti f;
    f.SetOdmak({50, 50, 0});
    const std::string record = Saved(f);
    EXPECT_NE(record.find("TRNF"), std::string::npos);
    // 50 as a little-endian float is 00 00 48 42, twice, followed by a zero. The length is passed
    // because the literal itself contains zero bytes.
    EXPECT_EQ(BytesAfter(record, "odm", 12), std::string("\x00\x00\x48\x42\x00\x00\x48\x42\x00\x00\x00\x00", 12));
    EXPECT_EQ(BytesAfter(record, "mph", 4), std::string("\xFF\x1F\x00\x00", 4));
    // The permitted openings take four bytes and the flag after them another four.
    EXPECT_EQ(BytesAfter(record, "dof", 8), std::string("\x03\x00\x00\x00\x01\x00\x00\x00", 8));

    f.SetOtvaranjeFronte(otvLijevo);
    // The change to a left opening has just moved the frontal position from 0 to 6. Choosing edge
    // 12 now fills only the edge memory, as 12 - 9 = 3, so the record must carry both.
    f.SetPolozajFromIndex(12);
    f.SetMiddleYOffset(310);
    f.SetMoguciPolozajiVertikalno(0x0123);
    f.DozvoleFronte() = {TBoolBits{0x1C}, false};
    TRuckicaNaFronti g;
    Load(g, Saved(f));
    EXPECT_EQ(g.OtvaranjeFronte(), otvLijevo);
    EXPECT_EQ(g.ZadnjiPolozajRuckice().ZadnjiFrontalniPolozaj, 6);
    EXPECT_EQ(g.ZadnjiPolozajRuckice().ZadnjiNasadnaPolozaj, 3);
    EXPECT_FLOAT_EQ(g.Odmak().x, 50);
    EXPECT_FLOAT_EQ(g.MiddleYOffset(), 310);
    EXPECT_EQ(g.MoguciPolozajiVertikalno(), 0x0123u);
    EXPECT_EQ(g.DozvoleFronte().fDozvoljenaOtvaranja.Bits, 0x1Cu);
    EXPECT_FALSE(g.DozvoleFronte().fPolozajiRuckicePremaOtvaranju);
}

TEST(HandleRecords, BadPropertyLeavesTheRestRead)
{
    TRuckicaNaFronti f;
    f.SetMiddleYOffset(120);
    std::string record = Saved(f);
    // An opening outside the table.
    const std::size_t otf = record.find("otf");
    ASSERT_NE(otf, std::string::npos);
    record[otf + 4] = 9;
    TRuckicaNaFronti g;
    Load(g, record);
    // The invalid opening is dropped and the new placement keeps the one it was constructed with,
    // while the offset from the same record is still read.
    EXPECT_EQ(g.OtvaranjeFronte(), otvDesno);
    EXPECT_FLOAT_EQ(g.MiddleYOffset(), 120);
}

TEST(HandleRecords, CutRecordsLoadWhatTheyHold)
{
    TRuckicaNaFronti f;
    f.SetOtvaranjeFronte(otvLijevo);
    const std::string record = Saved(f);
    // Cut anywhere after the record's header.
    for (std::size_t n = record.find("orr"); n < record.size(); ++n) {
        // A new object for each length, so values from a longer or shorter cut cannot hide a bad
        // one.
        TRuckicaNaFronti g;
        Load(g, record.substr(0, n));
        // Whatever was cut, the opening must remain usable as a table index and the position must
        // stay within the frontal range.
        EXPECT_LT(g.OtvaranjeFronte(), OpeningCount);
        EXPECT_LE(g.GetCurrentPolozaj(), 8);
    }
}

TEST(HandleRecords, SetupWritesTurnFlagsOnlyWhenSet)
{
    TRuckicaSetup s;
    s.SetPolozaj(5);
    s.SetTipRuckice(trUkopna);
    // Without any turn flag the property is left out, and loading such a record has to yield flags
    // that are all off.
    EXPECT_EQ(Saved(s).find("rot"), std::string::npos);
    TRuckicaSetup plain;
    Load(plain, Saved(s));
    EXPECT_EQ(plain.GetPolozaj(), 5);
    EXPECT_EQ(plain.TipRuckice(), trUkopna);
    EXPECT_FALSE(plain.getRotacijeAsBoolean(roVertical, otvSlide, 5));

    s.setRotacijeAsBoolean(roVertical, otvSlide, 5, true);
    TRuckicaSetup turned;
    Load(turned, Saved(s));
    EXPECT_TRUE(turned.getRotacijeAsBoolean(roVertical, otvSlide, 5));
    // The flag sets lie in one flat array with five openings for each orientation, and each set
    // has one bit per position.
    EXPECT_EQ(turned.Rotacije()[roVertical * 5 + otvSlide].Bits, 1u << 5);
}

TEST(HandleSetup, CopyAndReplace)
{
    TRuckicaSetup a;
    a.SetTipRuckice(trNasadna);
    a.SetPolozaj(11);
    a.setRotacijeAsBoolean(roHorizontal, otvLijevo, 3, true);
    a.SetNewNasadnaSirina(450);
    TRuckicaSetup b;
    // Replacing takes over the kind and the turn flags but leaves the position alone; copying
    // below also brings the position and the profile length.
    b.Zamjeni(&a);
    EXPECT_EQ(b.TipRuckice(), trNasadna);
    EXPECT_EQ(b.GetPolozaj(), 0);
    EXPECT_TRUE(b.getRotacijeAsBoolean(roHorizontal, otvLijevo, 3));
    b.Kopiraj(&a);
    EXPECT_EQ(b.GetPolozaj(), 11);
    EXPECT_FLOAT_EQ(b.NewNasadnaSirina(), 450);
    // Neither a null source nor a position past 12 changes anything, so 11 from the copy is still
    // there.
    b.Kopiraj(nullptr);
    b.SetPolozaj(13);
    EXPECT_EQ(b.GetPolozaj(), 11);
}

} // namespace
} // namespace kastro
