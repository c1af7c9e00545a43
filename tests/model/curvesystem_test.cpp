// The curve system of a board: its text, checks of mode and side type, curve lists
// and editing across curves.
#include "curve_test_support.h"

#include "foundation/outlineinfo.h"
#include "foundation/stringlist.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/cncmillinfo.h"
#include "model/curveaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

namespace kastro {
namespace {

using test::BoardWithOutline;
using test::FreeCurve;
using test::SameVectors;

// Collects the messages shown while it lives.
struct MessageLog {
    MessageLog()
    {
        // The handler captures this, so the destructor has to take it out again; a message shown
        // later would otherwise be written into a destroyed vector.
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~MessageLog() { SetMessageHandler({}); }
    std::vector<std::string> messages;
};

// Gives one field as the writer puts it, with its trailing comma, so fields can be joined by plain
// concatenation. Quotes inside the value are not doubled here; the caller passes them already
// doubled, as the PTFFX check does.
std::string Field(const std::string& keyValue)
{
    return "\"" + keyValue + "\",";
}

// Reads the text into a cleared system of a board of the same size.
std::string RoundTrip(const std::string& text, TtockeSystem& into)
{
    // Clear also removes the outline a new system starts with, so the curves written afterwards
    // come from the text alone.
    into.Clear();
    into.ReadKastroFields(SplitCommaText(text));
    return into.GetKastrotString();
}

TEST(CurveSystemText, NewSystemWritesTheDefaultOutline)
{
    BoardWithOutline b(720, 560);
    TtockeSystem& system = b.board->TockeIRupe();
    EXPECT_EQ(system.CurveCount(), 1);
    EXPECT_EQ(system.Count(), 0);
    EXPECT_EQ(system.SideType(), TSFront);
    EXPECT_EQ(system.Mode(), RTDisable);
    EXPECT_EQ(system.SpeenStart(), 0);
    EXPECT_EQ(system.SpeenEnd(), 360);
    EXPECT_EQ(system.SpeenSeg(), 10);
    EXPECT_EQ(system.PathAction(), TPAYrot);

    const std::string text = system.GetKastrotString();
    EXPECT_TRUE(text.starts_with(
        "\"0\",\"G\",\"CUSYSMODE=0\",\"CUSTYPE=0\",\"CUSSPSEG=10\",\"CUSSPNULA=0\",\"CUSSPSTART=0\","
        "\"CUSSPEND=360\",\"CUSYROT=1\",\"CUSSPHERE=0\",\"INFDEF=0\",\"CLR=0\",\"CLG=0\",\"CLB=0\","
        "\"CLA=204\",\"INFSUN=-1\",\"INFSPOV=0\",\"INFSMAIN=-1\",\"INFSALL=0\",\"INFDONE=1\",\"CUSVARS=\","
        "\"CURVE=-1\",\"CNNAME=Outline\","))
        << text;
    // Point indices start at 0, so PTOCKA=3 is the fourth corner. The board's 560 mm are stored as
    // 0.56 m in single precision, which shows as 0.560000002384186 in fifteen digits.
    EXPECT_NE(text.find(Field("PTOCKA=3") + Field("PTSTYLE=0") + Field("PTANMODE=0") + Field("PTSEGCOUNT=10") +
                        Field("PTX=0") + Field("PTZ=0.560000002384186")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(Field("CMODE=2") + Field("CCENTARMODE=0")), std::string::npos);
    EXPECT_EQ(system.GetRubne()->Mode(), RTCurve);
    EXPECT_EQ(text.find("CLOPN"), std::string::npos);  // only in surface mode
    // The text ends with a comma like each field in it, so more fields can be appended without a
    // separator.
    EXPECT_EQ(text.back(), ',');
}

TEST(CurveSystemText, SettingsWriteAndReadBack)
{
    BoardWithOutline b;
    TtockeSystem& system = b.board->TockeIRupe();
    system.SetPathAction(TPAYrot | TPAZrot | TPAStrech);
    // 0.5 x 255 = 127.5 is written as 128, so the value read back is 128/255, about 0.502, and not
    // 0.5.
    system.EditOutlineInfo().Color().SetComponent(0, 0.5f);
    // An equals sign, a comma and quotes inside the values test that splitting at the first equals
    // sign and the quoting keep each line whole.
    system.Varijable().Lines = {"a=1", "b=max(1,2)", "c=\"x\" y"};
    const std::string text = system.GetKastrotString();
    EXPECT_NE(text.find(Field("CUSSPEND=360") + Field("CUSZROT=1") + Field("CUSYROT=1") + Field("CUSSPHERE=0")),
              std::string::npos);
    EXPECT_NE(text.find(Field("CLR=128")), std::string::npos);

    BoardWithOutline other;
    TtockeSystem& read = other.board->TockeIRupe();
    EXPECT_EQ(RoundTrip(text, read), text);
    EXPECT_EQ(read.PathAction(), TPAYrot | TPAZrot);  // stretching is not stored
    EXPECT_FLOAT_EQ(read.OutlineInfo().Color().R(), 128.0f / 255);
    EXPECT_EQ(read.Varijable().Lines, system.Varijable().Lines);
    // A text without variables clears those the system had.
    BoardWithOutline plain;
    // Clear is not called here, so the old variables have to be removed by the reading itself.
    read.ReadKastroFields(SplitCommaText(plain.board->TockeIRupe().GetKastrotString()));
    EXPECT_TRUE(read.Varijable().Lines.empty());
}

// The outline settings a text holds replace the system's, default ones included;
// settings without their closing field are dropped.
TEST(CurveSystemText, OutlineSettingsFollowEachTextRead)
{
    BoardWithOutline b;
    TtockeSystem& system = b.board->TockeIRupe();
    const std::string defaults = system.GetKastrotString();
    TOutlineInfo& edited = system.EditOutlineInfo();
    edited.SetUseThis(true);
    edited.SetShowPovrsinske(true);
    edited.SetShowUnutarnje(false);
    edited.Color().SetComponent(3, 1.0f);
    const std::string changed = system.GetKastrotString();
    // If the edits did not reach the text, the round trips below would pass without testing
    // anything.
    ASSERT_NE(changed, defaults);

    BoardWithOutline other;
    TtockeSystem& read = other.board->TockeIRupe();
    EXPECT_EQ(RoundTrip(changed, read), changed);
    EXPECT_TRUE(read.OutlineInfo().ShowPovrsinske());
    // The order matters: the system still holds the changed settings from the read before, so the
    // default text has to put the defaults back.
    EXPECT_EQ(RoundTrip(defaults, read), defaults);
    EXPECT_FALSE(read.OutlineInfo().UseThis());

    std::string unfinished = changed;
    // Without INFDONE the changed settings read before it are not taken over, and the system
    // writes the default text, INFDONE=1 included.
    unfinished.erase(unfinished.find(Field("INFDONE=1")), Field("INFDONE=1").size());
    EXPECT_EQ(RoundTrip(unfinished, read), defaults);
}

// A board with every kind of curve content: arcs, Bézier points with handles,
// formulas with quotes, an inner curve with a bevel and milling settings.
TEST(CurveSystemText, RichSystemRoundTripsByteIdentical)
{
    BoardWithOutline b(720, 560);
    TtockeSystem& system = b.board->TockeIRupe();
    system.GetRubne()->GetMainTocka(1)->SetAStyle(Rcurve);
    TrubneTocke& hole = FreeCurve(*b.board, {{0.1f, 0.1f, 0.005f}, {0.3f, 0.1f, 0}, {0.3f, 0.2f, 0}});
    hole.SetName("Rupa");
    hole.GetMainTocka(0)->SetAStyle(Rarc);
    hole.GetMainTocka(0)->SetArcRadius(0.25f);
    hole.GetMainTocka(1)->SetTangentMode(TaTangentEqual);
    // Index 0 is the X formula, written under PTFFX. Its quotes must come out doubled, or the
    // field would end at the first of them.
    hole.GetMainTocka(2)->SetFormulaText(0, "B/2-\"x\"");
    hole.GetMainTocka(2)->SetFormulaText(3, "rub*2");
    hole.SetDoCNC(true);
    // The comma in the tool name must survive inside the MILLINFO record and not split the field.
    hole.MillInfo().Tool = "T1, 8mm";
    hole.MillInfo().CncToolCompensation = ctcLeft;
    hole.MillInfo().CncZOffset = -1.5f;
    hole.SetCreator(3);
    hole.SetCentarMode(TcAuto);
    // The action gets a pointer to its curve, and the curve takes ownership of the action.
    hole.SetCurveAction(std::make_unique<TBevelAction>(&hole));
    FreeCurve(*b.board, {{0.4f, 0.1f, 0}, {0.45f, 0.1f, 0}}, true).SetName("Rupa3");

    const std::string text = system.GetKastrotString();
    EXPECT_NE(text.find("\"MILLINFO="), std::string::npos);
    EXPECT_NE(text.find("\"CCEDGACTBEVEL="), std::string::npos);
    EXPECT_NE(text.find(Field("PTFFX=B/2-\"\"x\"\"")), std::string::npos);

    BoardWithOutline other(720, 560);
    TtockeSystem& read = other.board->TockeIRupe();
    // Comparing the whole text covers each stored value at once; the checks after it look at what
    // the read objects hold, such as the type of the action.
    EXPECT_EQ(RoundTrip(text, read), text);
    ASSERT_EQ(read.CurveCount(), 3);
    // The hole, named first, holds "Rupa", so the second curve asking for "Rupa3" was named
    // "Rupa30". Reading that name back must not number it again.
    EXPECT_EQ(read.Curve(2)->Name(), "Rupa30");
    EXPECT_TRUE(read.Curve(2)->Otvorena());
    EXPECT_NE(dynamic_cast<TBevelAction*>(read.Curve(1)->CurveAction()), nullptr);
    EXPECT_EQ(read.Curve(1)->MillInfo().Tool, "T1, 8mm");
    EXPECT_EQ(read.Curve(1)->VectorList().size(), hole.VectorList().size());
}

TEST(CurveSystemText, DamagedFieldsAreSkipped)
{
    struct Case {
        const char* what;
        std::string text;
        int curves;
        int outlinePoints;
    };
    const std::string head = "\"0\",\"G\",";
    // The comma in PTX=0,1 stands inside quotes, so the field stays whole, and the number is read
    // as 0.1 with the comma as decimal sign.
    const std::string point = Field("PTOCKA=0") + Field("PTX=0,1") + Field("PTZ=0.2");
    // The two numbers are the curves expected and the main points of the first one. A field that
    // cannot be read is passed over while the ones around it still count: in "bad numbers" the
    // point stays although four of its neighbours are unusable.
    const Case cases[] = {
        {"empty", "", 0, 0},
        {"head only", head, 0, 0},
        {"points before any curve", head + point + Field("CNNAME=x"), 0, 0},
        {"comma decimal", head + Field("CURVE=-1") + point + Field("CMODE=2"), 1, 1},
        {"bad numbers", head + Field("CUSSPSEG=abc") + Field("CURVE=-1") + point + Field("PTX=1e999") +
                            Field("PTSEGCOUNT=99999999") + Field("PTSTYLE=7") + Field("CMODE=9"),
         1, 1},
        {"bad records", head + Field("CURVE=-1") + Field("MILLINFO=ZZ12") + Field("CCEDGACTBEVEL=0102"), 1, 0},
        {"no equals, unknown keys", head + "\"CURVE\",\"cusysmode=3\",\"??\",", 0, 0},
        {"unterminated quote", head + "\"CURVE=-1\",\"CNNAME=a", 1, 0},
    };
    for (const Case& c : cases) {
        BoardWithOutline b;
        TtockeSystem& system = b.board->TockeIRupe();
        system.Clear();
        system.ReadKastroFields(SplitCommaText(c.text));
        EXPECT_EQ(system.CurveCount(), c.curves) << c.what;
        // Keys are case-sensitive, so cusysmode=3 leaves the mode at its default.
        EXPECT_EQ(system.Mode(), RTDisable) << c.what;
        EXPECT_EQ(system.SpeenSeg(), 10) << c.what;
        // The flag set while reading must be cleared again, however damaged the text was.
        EXPECT_FALSE(system.Loading) << c.what;
        // Texts without a curve leave the system empty, so there is no Curve(0) to look at.
        if (c.curves > 0) {
            EXPECT_EQ(dynamic_cast<TrubneTocke*>(system.Curve(0))->Count(), c.outlinePoints) << c.what;
        }
    }
    BoardWithOutline b;
    TtockeSystem& system = b.board->TockeIRupe();
    system.Clear();
    system.ReadKastroFields(SplitCommaText(head + Field("CURVE=-1") + point + Field("PTSEGCOUNT=-3")));
    const TTocka& p = *dynamic_cast<TrubneTocke*>(system.Curve(0))->GetMainTocka(0);
    // Coordinates are kept in single precision, so the value to expect is 0.1f widened to double,
    // which differs from the double 0.1.
    EXPECT_EQ(p.x, double(0.1f));
    EXPECT_EQ(p.z, double(0.2f));
    // A count of -3 is refused and the point keeps its default of 10.
    EXPECT_EQ(p.Segments(), 10);
}

// A curve holds milling settings only once a value other than the default is read
// or set; one without them reads, writes, compares and copies as the defaults.
TEST(CurveSystemText, MillingSettingsAreMadeOnlyForOtherThanDefaultValues)
{
    const std::string head = "\"0\",\"G\",\"CURVE=-1\",";
    const std::string points = Field("PTOCKA=0") + Field("PTX=0.1") + Field("CMODE=2");
    // Each case pairs the milling fields with whether they should create settings. Negative zero
    // equals zero, so CncZOFS=-0 counts as the default and creates none.
    const std::pair<std::string, bool> cases[] = {
        {Field("TOOL=") + Field("CncZ=0") + Field("CncTC=0") + Field("CncZOFS=-0"), false},
        {Field("TOOL=T1"), true},
        {Field("CncZ=1"), true},
        {Field("CncTC=2"), true},
        {Field("CncZOFS=-0.5"), true},
        {Field("CncZ=7") + Field("CncTC=x"), false},  // unreadable values are skipped
    };
    for (const auto& [fields, made] : cases) {
        BoardWithOutline a, b, c;
        const std::string written = RoundTrip(head + fields + points, a.board->TockeIRupe());
        TBaseCurve& curve = *a.board->TockeIRupe().Curve(0);
        EXPECT_EQ(curve.HasMillInfo(), made) << fields;
        EXPECT_EQ(RoundTrip(written, b.board->TockeIRupe()), written) << fields;
        RoundTrip(head + points, c.board->TockeIRupe());
        TBaseCurve& plain = *c.board->TockeIRupe().Curve(0);
        plain.MillInfo();  // made with the defaults: no difference
        // The qualified call bypasses overrides and compares just what TBaseCurve itself holds.
        // Points therefore play no part, and the curves differ exactly when the fields brought in
        // a value other than the default.
        EXPECT_EQ(plain.TBaseCurve::Equals(&curve), !made) << fields;
    }
    BoardWithOutline set, unset;
    TrubneTocke& milled = FreeCurve(*set.board, {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}});
    milled.MillInfo().Tool = "T2";
    // The copy goes from the argument into milled: taking over an outline without settings must
    // clear T2, and must not create settings in the outline it reads from.
    milled.Kopiraj(unset.Outline());
    EXPECT_EQ(milled.MillSettings().Tool, "");
    EXPECT_FALSE(unset.Outline().HasMillInfo());
}

// Texts in unusual orders read into what they write, and what they write reads back
// into the same text.
TEST(CurveSystemText, WrittenTextsReadBackUnchanged)
{
    const std::string head = "\"0\",\"G\",\"CURVE=-1\",";
    const std::string points = Field("PTOCKA=0") + Field("PTX=0.1") + Field("PTOCKA=1") + Field("PTZ=0.2");
    // The key order matters in these texts: CMODE=2 builds the curve, so keys after it change a
    // curve that already has its output. The last case uses an offset that has no exact binary
    // form.
    const std::string cases[] = {
        head + points + Field("CncZOFS=-0") + Field("CMODE=2"),
        head + Field("PTOCKA=0") + Field("CMODE=2") + Field("CNOPEN=1") + Field("CMODE=2"),  // opened after building
        head + points + Field("CMODE=2") + Field("CMODE=0") + Field("PTX=0.3"),  // a point key after a remake
        head + points + Field("CMODE=2") + Field("CUSYSMODE=1") + Field("CUSYSMODE=0") + Field("PTX=0.3"),
        head + points + Field("CncZOFS=-1.588889") + Field("CncTC=4") + Field("CMODE=2"),
    };
    for (const std::string& text : cases) {
        BoardWithOutline a, b;
        // The first output may differ from the input, which can hold odd orders and unread values.
        // What has to stay stable is the second output against the first.
        const std::string written = RoundTrip(text, a.board->TockeIRupe());
        EXPECT_EQ(RoundTrip(written, b.board->TockeIRupe()), written) << text;
    }
}

TEST(CurveSystemText, PointsAreWrittenAsFifteenDigitsOfTheSingleTheyHold)
{
    const std::string text = "\"0\",\"G\",\"CURVE=-1\"," + Field("PTOCKA=0") + Field("PTSTYLE=1") +
                             Field("PTX=0.022") + Field("PTPR0=0.3") + Field("CMODE=2");
    BoardWithOutline a, b;
    const std::string written = RoundTrip(text, a.board->TockeIRupe());
    // The single nearest to 0.022 is slightly smaller, and fifteen digits show that. Nine
    // significant digits already identify a single, so reading the text gives back the same value.
    EXPECT_NE(written.find(Field("PTX=0.0219999998807907")), std::string::npos) << written;
    EXPECT_NE(written.find(Field("PTPR0=0.300000011920929")), std::string::npos) << written;
    EXPECT_EQ(RoundTrip(written, b.board->TockeIRupe()), written);
    // A point set from a double holds the same single as one read from its text.
    TTocka& point = *dynamic_cast<TrubneTocke&>(*b.board->TockeIRupe().Curve(0)).GetMainTocka(0);
    point.x = 0.022;
    EXPECT_EQ(b.board->TockeIRupe().GetKastrotString(), written);
}

// Two boards that read the same curve-system text: one leaves its curve's output
// list owed, the other builds it right after reading.
struct LazyAndBuiltCurves {
    // Both boards are constructed before this body runs and have the size of the source board, so
    // the one difference between them is the BildOutList call at the end. Reading the lazy curve's
    // output in here would build its list and spoil the comparison.
    explicit LazyAndBuiltCurves(const std::string& text)
    {
        for (BoardWithOutline* b : {&lazy, &built}) {
            b->board->TockeIRupe().Clear();
            b->board->TockeIRupe().ReadKastroFields(SplitCommaText(text));
        }
        Curve(built).BildOutList();
    }
    static TrubneTocke& Curve(BoardWithOutline& b)
    {
        // Index 0 is the outline, so the curve under test is at 1. The cast to a reference throws
        // if the curve is of another type, which ends the test instead of using a null pointer.
        return dynamic_cast<TrubneTocke&>(*b.board->TockeIRupe().Curve(1));
    }
    BoardWithOutline lazy{720, 560}, built{720, 560};
};

// A curve read from text makes its output list when it is first read: whichever
// reader comes first, and a change that keeps or moves the list as it is, sees what
// a list built right after reading holds.
TEST(CurveSystemText, EveryReaderOfAReadCurveSeesItsBuiltOutput)
{
    using Reader = std::function<TAffineVectorList(TtockeSystem&, TrubneTocke&)>;
    // A missing segment gives an empty list, which the check for a non-empty expectation then
    // reports.
    const auto segmentPoints = [](const TSegment* segment) {
        TAffineVectorList out;
        for (int k = 0; segment && k < segment->Count(); ++k)
            out.push_back(segment->gettocka(k)->GetOrg());
        return out;
    };
    // Each reader turns what it sees into a vector list so that one comparison serves them all.
    // Single numbers travel in the X coordinate. The pointer list is compared by its length,
    // because the addresses differ between the two boards.
    const std::pair<const char*, Reader> readers[] = {
        {"vector list", [](TtockeSystem&, TrubneTocke& c) { return c.VectorList(); }},
        {"output points",
         [](TtockeSystem&, TrubneTocke& c) {
             TAffineVectorList out;
             for (int i = 0; i < c.TockaCount(); ++i)
                 out.push_back(c.GetTocka(i)->GetOrg());
             return out;
         }},
        {"segments",
         [&](TtockeSystem&, TrubneTocke& c) {
             TAffineVectorList out;
             for (int i = 0; i < c.SegCount(); ++i)
                 for (const Vec3f& v : segmentPoints(c.GetSegment(i)))
                     out.push_back(v);
             return out;
         }},
        {"a point's segment",
         [&](TtockeSystem&, TrubneTocke& c) { return segmentPoints(c.GetMainTocka(1)->MojSegment()); }},
        {"the system's segment",
         [&](TtockeSystem& s, TrubneTocke& c) { return segmentPoints(s.GetSeg(c.GetMainTocka(0))); }},
        {"org list", [](TtockeSystem&, TrubneTocke& c) { return c.GetOrgVectorlist(false, false); }},
        {"board list", [](TtockeSystem&, TrubneTocke& c) { return c.GetVectorlist(VertFront); }},
        {"edge track", [](TtockeSystem&, TrubneTocke& c) { return c.GetORGTockeTrake(0); }},
        {"world curves", [](TtockeSystem& s, TrubneTocke&) { return s.getWorldCurveList()[1]; }},
        {"length",
         [](TtockeSystem&, TrubneTocke& c) { return TAffineVectorList{{float(c.GetSegmentLength(true)), 0, 0}}; }},
        {"copied points",
         [](TtockeSystem&, TrubneTocke& c) {
             std::vector<std::unique_ptr<TTocka>> copies;
             c.KopirajListu(copies);
             TAffineVectorList out;
             for (const auto& p : copies)
                 out.push_back(p->GetOrg());
             return out;
         }},
        {"pointer list",
         [](TtockeSystem& s, TrubneTocke&) {
             std::vector<const void*> pointers;
             s.BuildPointerList(pointers);
             return TAffineVectorList{{float(pointers.size()), 0, 0}};
         }},
        {"disabled",
         [](TtockeSystem&, TrubneTocke& c) {
             // The owed list must survive a change of mode made before anything has read it.
             c.SetMode(RTDisable);
             return c.VectorList();
         }},
        {"moved directly",
         [](TtockeSystem&, TrubneTocke& c) {
             // Moving shifts the list as it stands, so a list still owed has to end up with the
             // same offset as one built before the move.
             c.DeltaDirectMove({0.01f, 0, 0});
             return c.GetOrgVectorlist(false, false);
         }},
    };
    BoardWithOutline source(720, 560);
    TrubneTocke& curve =
        FreeCurve(*source.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}, {0.1f, 0.3f, 0}});
    // An arc, a curve and a radius make the output differ from the main points, so a reader
    // returning the bare main points would be noticed.
    curve.GetMainTocka(0)->SetAStyle(Rarc);
    curve.GetMainTocka(1)->SetAStyle(Rcurve);
    curve.GetMainTocka(2)->SetTangentMode(TaRadius);
    const std::string text = source.board->TockeIRupe().GetKastrotString();
    for (const auto& [what, read] : readers) {
        // A new pair for each reader is essential: the first reading builds the owed list, and a
        // shared pair would test the first reader only.
        LazyAndBuiltCurves c(text);
        const TAffineVectorList expected = read(c.built.board->TockeIRupe(), c.Curve(c.built));
        EXPECT_FALSE(expected.empty()) << what;
        EXPECT_TRUE(SameVectors(read(c.lazy.board->TockeIRupe(), c.Curve(c.lazy)), expected)) << what;
    }
}

// Removing doubled main points keeps the output list as it was: a curve read from
// text makes its owed list from the points it had, as one built right away holds.
TEST(CurveSystemText, RemovingDoubledPointsOfAReadCurveKeepsItsOutput)
{
    BoardWithOutline source(720, 560);
    // The second and third points coincide, so removal brings the four main points down to three.
    FreeCurve(*source.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    LazyAndBuiltCurves c(source.board->TockeIRupe().GetKastrotString());
    TrubneTocke &lazy = c.Curve(c.lazy), &built = c.Curve(c.built);
    lazy.RemoveDoubleMainPoints();
    built.RemoveDoubleMainPoints();
    ASSERT_EQ(built.Count(), 3);
    EXPECT_EQ(lazy.Count(), 3);
    // The lazy curve must make its segments from the four points it had before the removal, since
    // the built one made its own from them.
    EXPECT_EQ(lazy.SegCount(), built.SegCount());
    EXPECT_TRUE(SameVectors(lazy.VectorList(), built.VectorList()));
}

TEST(CurveSystemText, CurveFilesAddTheirCurves)
{
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("kastro_curvefile_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    BoardWithOutline b;
    TtockeSystem& system = b.board->TockeIRupe();
    FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.2f, 0.2f, 0}});
    const std::string file = (dir / "board.txt").string();
    ASSERT_TRUE(system.SaveKastroFile(file));

    BoardWithOutline other;
    TtockeSystem& into = other.board->TockeIRupe();
    ASSERT_TRUE(into.LoadKastroFile(file));
    EXPECT_EQ(into.CurveCount(), 3);  // its own outline and the file's two curves
    // A file that cannot be opened is a failure, while an empty one loads successfully and adds no
    // curve.
    EXPECT_FALSE(into.LoadKastroFile((dir / "missing.txt").string()));
    std::ofstream((dir / "empty.txt").string()).close();
    EXPECT_TRUE(into.LoadKastroFile((dir / "empty.txt").string()));
    EXPECT_EQ(into.CurveCount(), 3);
    std::filesystem::remove_all(dir);
}

TEST(CurveSystem, SideTypeAndModeChecks)
{
    MessageLog log;
    BoardWithOutline b;
    TtockeSystem& system = b.board->TockeIRupe();
    // Called for its side effect: it fills an outline without points with the board's rectangle.
    // The comparisons of point counts below rely on those four points.
    system.GetRubne();
    std::vector<int> sideEvents, modeEvents;
    system.SetOnSideTypeChange([&](TSideType t, TtockeSystem&) { sideEvents.push_back(t); });
    system.SetOnModeChange([&](TmodeRubneTocke m, TtockeSystem&) { modeEvents.push_back(m); });

    system.SetSideType(TSFront);  // unchanged
    system.SetSideType(TSBack);   // one curve: ignored silently
    EXPECT_EQ(system.SideType(), TSFront);
    EXPECT_TRUE(log.messages.empty());
    system.SetSideType(TsSpeen);
    EXPECT_EQ(system.SideType(), TsSpeen);
    system.SetSideType(TSFree);

    FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.2f, 0.2f, 0}});
    // Spinning needs exactly one curve. With two, the request is refused with a message and the
    // side type stays as it was.
    system.SetSideType(TsSpeen);
    EXPECT_EQ(system.SideType(), TSFree);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Mora postojati samo jedna krivulja !!!");
    // A path accepts curves with different numbers of points, unlike TSBoth below.
    system.SetSideType(TSPath);
    EXPECT_EQ(system.SideType(), TSPath);
    system.SetSideType(TSBoth);  // three points against the outline's four
    EXPECT_EQ(system.SideType(), TSPath);
    EXPECT_EQ(log.messages.back(), "Sve krivulje moraju imati jednaki broj točaka !!!");
    system.SetSideType(TSFree);
    // Four accepted changes give four events; the unchanged and the refused requests leave no
    // trace here.
    EXPECT_EQ(sideEvents, (std::vector<int>{TsSpeen, TSFree, TSPath, TSFree}));

    // Surface mode also needs equal point counts, and three against four is refused. Unlike a
    // refused side type, this still raises an event, carrying RTDisable, the mode that remains.
    system.SetMode(RTSurface);
    EXPECT_EQ(system.Mode(), RTDisable);
    EXPECT_EQ(modeEvents, std::vector<int>{RTDisable});
    EXPECT_EQ(log.messages.back(), "Sve krivulje moraju imati jednaki broj točaka !!!");
    system.Curve(1)->SetSel(true);
    system.Select(system.Curve(1));
    // The fourth point evens out the counts, so the same request for surface mode now succeeds and
    // is passed on to the curves.
    dynamic_cast<TrubneTocke*>(system.Curve(1))->AddNewTocka(-1, {0.1f, 0.2f, 0});
    system.SetMode(RTSurface);
    EXPECT_EQ(system.Mode(), RTSurface);
    EXPECT_EQ(dynamic_cast<TrubneTocke*>(system.Curve(1))->Mode(), RTSurface);

    // With one curve left a surface is no longer possible, so the mode falls back to RTCurve. The
    // removed curve was the selected one, so the selection must be emptied or it would point at a
    // deleted object.
    system.RemoveCurve(1);
    EXPECT_EQ(system.Mode(), RTCurve);
    EXPECT_EQ(system.SelectedCurve(), nullptr);
}

TEST(CurveSystem, SurfacePointEditsReachEveryCurve)
{
    BoardWithOutline b;
    TtockeSystem& system = b.board->TockeIRupe();
    system.GetRubne();
    TrubneTocke& inner = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}, {0.1f, 0.3f, 0}});
    system.SetMode(RTSurface);
    ASSERT_EQ(system.Mode(), RTSurface);
    TrubneTocke& outline = *system.GetRubne();
    system.Select(10001);
    ASSERT_EQ(system.SelectedCurve(), &inner);
    // Surface mode depends on equal point counts, so a point added to one curve has to be added to
    // the others too. Both go from four to five.
    system.AddTocku(inner.GetSegment(0), {0.2f, 0.1f, 0});
    EXPECT_EQ(inner.Count(), 5);
    EXPECT_EQ(outline.Count(), 5);

    // The edit goes by index: point 1 is selected on the inner curve, and point 1 of the outline
    // gets the new segment count and is deleted along with it.
    inner.Select(inner.GetMainTocka(1));
    system.SetSegmentQty(4);
    EXPECT_EQ(outline.GetMainTocka(1)->Segments(), 4);
    system.DeleteTocku();
    EXPECT_EQ(inner.Count(), 4);
    EXPECT_EQ(outline.Count(), 4);

    system.Select(-1);  // first empty click keeps the curve
    EXPECT_EQ(system.SelectedCurve(), &inner);
    system.Select(-1);
    EXPECT_EQ(system.SelectedCurve(), nullptr);
}

TEST(CurveSystem, CopiesShapesAndQueries)
{
    BoardWithOutline b(720, 560);
    TtockeSystem& system = b.board->TockeIRupe();
    system.GetRubne();
    TrubneTocke* box = system.DodajKocku({0.2f, 0.2f, 0}, 100, 50);
    EXPECT_EQ(system.SelectedCurve(), box);
    box->SetDoCNC(true);
    EXPECT_TRUE(system.HaveCNCCurve());
    // Lengths are in millimetres and add up over the curves: 2560 for the outline and 300 for the
    // box, 2860 in all.
    EXPECT_NEAR(system.GetCurveLength(true), 2 * (720 + 560) + 2 * (100 + 50), 1e-2);
    TBaseCurve* twice = system.Duplicate(2, 2, 2);
    ASSERT_EQ(system.Curve(2), twice);
    // The copy of the selected box is twice as large, so its length goes from 300 to 600.
    EXPECT_NEAR(twice->GetSegmentLength(true), 600, 1e-2);
    // Segment k starts at main point k, and the two lookups are each other's inverse.
    EXPECT_EQ(system.GetSeg(box->GetMainTocka(2)), box->GetSegment(2));
    EXPECT_EQ(system.GetTocku(box->GetSegment(3)), box->GetMainTocka(3));

    BoardWithOutline other(720, 560);
    other.board->TockeIRupe().Kopiraj(system);
    EXPECT_TRUE(other.board->TockeIRupe().Equals(&system));
    // The copied curves must belong to the board they were copied to, not keep pointing at the
    // source board.
    EXPECT_EQ(other.board->TockeIRupe().Curve(1)->ParentDaska, other.board.get());

    // The new points replace the four old ones. They are in metres while lengths are in
    // millimetres: two sides of 100 and a diagonal of 141.42 make 341.42.
    system.CreateOutlineFromList({{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}});
    EXPECT_EQ(system.GetRubne()->Count(), 3);
    EXPECT_NEAR(system.GetRubne()->GetSegmentLength(true), 200 + 100 * std::sqrt(2.0), 1e-2);
}

TEST(CurveSystem, UprightBoardsKeepTheBoardPlane)
{
    for (const TSmjerDaske smjer : {VertFront, Gore}) {
        BoardWithOutline b(720, 560);
        b.board->SetSmjer(smjer);
        const TAffineVectorList world = b.board->TockeIRupe().getOutlineWorldCurve();
        TAffineVectorList expected = b.board->TockeIRupe().GetRubne()->VectorList();
        ASSERT_EQ(world.size(), expected.size());
        // Curve points are in metres and board coordinates in millimetres, hence the factor 1000
        // before the board's own transformation.
        for (std::size_t i = 0; i < world.size(); ++i)
            test::ExpectVec(world[i], b.board->LocalToAbsolute(expected[i] * 1000.0f), 1e-3f);
    }
}

TEST(CurveSystem, WorldCurvesOfAPlacedBoardLieOnItsFaceInMillimetres)
{
    for (const TSmjerDaske smjer : {VertBok, VertFront, Horiz}) {
        BoardWithOutline b(720, 560);
        b.board->SetSmjer(smjer);
        // Three different offsets from the origin make a mixed-up axis or a missing shift visible.
        b.board->SetXPos(800);
        b.board->SetYPos(50);
        b.board->SetZPos(-20);
        const TAffineVectorList world = b.board->TockeIRupe().getOutlineWorldCurve();
        ASSERT_EQ(world.size(), 4u) << smjer;
        // Each corner of the outline is a corner of one of the board's two faces.
        for (const Vec3f& corner : world) {
            // The corner is compared with all eight corners of the two faces, to within 0.01 mm,
            // so the test does not fix which face the outline lies on.
            bool found = false;
            for (int face = 0; face < 2; ++face)
                for (int k = 0; k < 4; ++k)
                    found |= Length(corner - b.board->getSidePoint(face, k)) < 1e-2f;
            EXPECT_TRUE(found) << smjer << ": " << corner.x << " " << corner.y << " " << corner.z;
        }
    }
}

TEST(CurveSystem, TheOutlineComesFirstAndClearingRemovesIt)
{
    TtockeSystem fresh;
    auto inner = std::make_unique<TrubneTocke>(nullptr, &fresh);
    // The plain pointer is taken before ownership moves into the system, because inner is null
    // afterwards.
    TBaseCurve* added = inner.get();
    fresh.AddCurve(std::move(inner));
    // Adding a curve to a new system first puts the outline at index 0, so one call leaves two
    // curves.
    ASSERT_EQ(fresh.CurveCount(), 2);
    EXPECT_EQ(fresh.Curve(0)->Name(), "c");
    EXPECT_TRUE(fresh.Curve(0)->IsMain());
    EXPECT_EQ(fresh.Curve(1), added);

    TtockeSystem cleared;
    cleared.Clear();
    EXPECT_EQ(cleared.CurveCount(), 0);
    // After Clear there is no outline object, and GetRubne returns null instead of making one.
    // This differs from an outline that still exists but has lost its points, which it fills
    // again.
    EXPECT_EQ(cleared.GetRubne(), nullptr);
}

TEST(CurveSystem, AnOutlineEmptiedPointByPointIsMadeAgain)
{
    BoardWithOutline b;
    TrubneTocke& outline = b.Outline();
    ASSERT_EQ(outline.Count(), 4);
    while (outline.Count() > 0)
        outline.ObrisiTocku(0);
    // These checks must come before GetRubne, which would put the points back.
    EXPECT_EQ(outline.TockaCount(), 0) << "no output without main points";
    EXPECT_TRUE(outline.VectorList().empty());
    TrubneTocke* again = b.board->TockeIRupe().GetRubne();
    // The same object is refilled, so references to the outline taken earlier stay valid.
    ASSERT_EQ(again, &outline);
    EXPECT_EQ(again->Count(), 4) << "the board's rectangle again";
}

TEST(CurveSystem, AnOutlineEmptiedInACurveModeIsMadeAgainWithItsOutput)
{
    BoardWithOutline b(720, 560);
    TrubneTocke& outline = b.Outline();
    // Set before the points are removed, so that the refilled outline has to build its output as
    // well and not just its main points.
    outline.SetMode(RTCurve);
    while (outline.Count() > 0)
        outline.ObrisiTocku(0);
    TrubneTocke* again = b.board->TockeIRupe().GetRubne();
    ASSERT_EQ(again, &outline);
    EXPECT_EQ(again->Mode(), RTCurve);
    EXPECT_EQ(again->Count(), 4);
    // Four straight edges with a start and an end each make 8 output points. Neighbouring edges
    // share a corner, and the vector list holds each corner once, hence 4.
    EXPECT_EQ(again->TockaCount(), 8) << "two output points per straight edge";
    EXPECT_EQ(again->VectorList().size(), 4u);
}

TEST(CurveSystem, RenamingKeepsNamesUnique)
{
    BoardWithOutline b;
    TrubneTocke& a = FreeCurve(*b.board, {{0.1f, 0.1f, 0}});
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}});
    TrubneTocke& d = FreeCurve(*b.board, {{0.1f, 0.1f, 0}});
    a.SetName("Rupa3");
    // The trailing digit is dropped while the bare name "Rupa" is free. Once it is taken, the full
    // requested name gets a counter starting at 0: "Rupa30", then "Rupa31".
    EXPECT_EQ(a.Name(), "Rupa");
    c.SetName("Rupa3");
    EXPECT_EQ(c.Name(), "Rupa30");
    d.SetName("Rupa3");
    EXPECT_EQ(d.Name(), "Rupa31");
}

} // namespace
} // namespace kastro
