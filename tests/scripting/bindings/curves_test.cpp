// A board's curve system, its curves and points.
#include "bindingsfixture.h"

#include "model/tockesystem.h"

namespace kastro::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(BindingScript, CurvesOfABoardAnswerAsTheModelHoldsThem)
{
    auto element = MakeBindingElement({"A"});
    // An index with no curve behind it, Rupa[0] or Segment[999], reads as nil instead of stopping
    // the script. AddNewTocka puts the new point at the end, so its index in MainTocke is the
    // count taken before, n, and its x is v[1], 0.25, not v[0].
    ASSERT_TRUE(Run("var d: Tdaska; s: TtockeSystem; r, c: TrubneTocke; t: TTocka; v: TVector3f; n: Integer;\n"
                    "begin\n"
                    "  d := E.ChildDaska.Daska[0];\n"
                    "  s := d.TockeIRupe;\n"
                    "  Writeln(IntToStr(s.Count));\n"
                    "  if s.Rupa[0] = nil then Writeln('no hole');\n"
                    "  r := s.Rubne;\n"
                    "  r.Otvorena := True; if r.Fotvorena then Writeln('open');\n"
                    "  r.Fotvorena := False; if not r.Otvorena then Writeln('closed');\n"
                    "  n := r.Count;\n"
                    "  v[0] := 0.1; v[1] := 0.25; v[2] := 0;\n"
                    "  t := r.AddNewTocka(-1, v);\n"
                    "  if (r.Count = n + 1) and (r.MainTocke[n] = t) then Writeln('appended');\n"
                    "  if Abs(t.x - 0.25) < 1e-6 then Writeln('x from the second component');\n"
                    "  s.DodajKocku(v);\n"
                    "  c := TrubneTocke.CreateParented(d, s);\n"
                    "  s.AddLine(c);\n"
                    "  Writeln(IntToStr(s.Count));\n"
                    "  if r.Segment[999] = nil then Writeln('no segment');\n"
                    "end.",
                    element.get()))
        << error;
    EXPECT_THAT(output, ElementsAre("0", "no hole", "open", "closed", "appended", "x from the second component", "2",
                                    "no segment"));
    // Read from the model after the run: the 2 shows that DodajKocku and AddLine changed the
    // board's own curve system and that the added curve stays there once the script has ended.
    EXPECT_EQ(element->ChildDaska().GetDaska(0)->TockeIRupe().Count(), 2);
}

TEST_F(BindingScript, ReadOnlyAndUnboundCurveMembersAreRefused)
{
    auto element = MakeBindingElement({"A"});
    // Declarations, begin and the first read are in the head, so a script built from it only adds
    // its statement and end.
    const std::string head = "var t: TTocka; v: TVector3f; begin t := E.ChildDaska.Daska[0].TockeIRupe.Rubne.MainTocke[0]; ";
    EXPECT_FALSE(Run(head + "t.OrgCoord1 := v; end.", element.get()));
    EXPECT_THAT(error, HasSubstr("Compiler: ")) << "assigning OrgCoord1 does not compile";
    // A curve without its board is not made: even a call never reached refuses the
    // script at load, and TObject's constructor does not answer in its place.
    EXPECT_FALSE(Run("var c: TrubneTocke; begin Writeln('ran'); if False then c := TrubneTocke.Create(nil); end.",
                     element.get()));
    EXPECT_THAT(error, HasSubstr("Create"));
    // Writeln('ran') is the first statement, so an empty output proves that the script was turned
    // away before it started, not stopped at the constructor call.
    EXPECT_TRUE(output.empty());
}

} // namespace
} // namespace kastro::testing
