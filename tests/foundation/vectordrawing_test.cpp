/*
 * Checks the vector drawing, in which groups hold faces and faces hold vertices, a label and a
 * pen. The saved text is the common yardstick: lines, streams and files count as read correctly
 * when GetSaveString gives the same text again. The geometry tests instead edit faces through
 * references taken from the list and compare coordinates. The current pen is global state that new
 * faces copy, so the order of setting it and creating a drawing matters.
 */
#include "foundation/vectordrawing.h"

#include "foundation/streams.h"
#include "foundation/textfile.h"
#include "tests/foundation/tempdir.h"

#include <gtest/gtest.h>

using namespace kastro;

namespace {

// One group: triangle A B C and triangle C B D, sharing the edge B C.
void AddTwoTriangles(TVMObjects& drawing)
{
    TVMFFaceList& list = drawing.NewFaceObject();
    TVMFface& f1 = list.NewFace(3);
    f1.Vertices[0] = {0, 0, 1, 1};
    f1.Vertices[1] = {10, 0, 2, 1};
    f1.Vertices[2] = {10, 10, 3, 1};
    TVMFface& f2 = list.NewFace(3);
    // This C lies 0.0005 above the C of the first triangle, so the shared edge is found only if
    // corners are compared with a tolerance. The edge also runs the opposite way here, C to B.
    f2.Vertices[0] = {10, 10.0005f, 3, 1};
    f2.Vertices[1] = {10, 0, 2, 1};
    f2.Vertices[2] = {0, 10, 4, 1};
}

MemoryStream StreamOf(std::string_view bytes)
{
    return MemoryStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace

TEST(VectorDrawing, OneTriangleWritesItsLines)
{
    TVMObjects drawing;
    TVMFface& face = drawing.NewFaceObject().NewFace(3);
    face.Vertices[1] = {12.5f, 0, 0, 1};
    face.Vertices[2] = {0, 7, -1.25f, 1};
    EXPECT_EQ(drawing.GetSaveString(), "OCNT=1\r\nFCNT=1\r\nVCNT=3\r\n"
                                       "X=0\r\nY=0\r\nZ=0\r\nX=12.5\r\nY=0\r\nZ=0\r\nX=0\r\nY=7\r\nZ=-1.25\r\n"
                                       "VTEXT=\r\nVVAL=0\r\nVLNT=0\r\nVLNW=1\r\nVLNC=0\r\n");
}

TEST(VectorDrawing, FacesTakeThePenInForceAndANewDrawingResetsIt)
{
    // Set before the drawing exists, so the width of 1 expected below can only come from the
    // reset, not from the 4 left here.
    CurLntype = 2;
    CurLnwidth = 4;
    CurLncolor = 0x0000FF;
    TVMObjects drawing;
    EXPECT_EQ(drawing.NewFaceObject().NewFace(1).Lnwidth, 1);
    CurLntype = 3;
    CurLncolor = 0xFF000000u; // written as a signed number and read back
    TVMFface& face = drawing.GetFaceObject(0).NewFace(2);
    EXPECT_EQ(face.Lntype, 3);
    EXPECT_EQ(face.Vertices[1].w, 1.0f);
    TVMObjects back;
    back.SetLoaded(SplitLines(drawing.GetSaveString()));
    // 0xFF000000 is 4278190080 unsigned; less 4294967296 it gives the -16777216 looked for here.
    EXPECT_NE(drawing.GetSaveString().find("VLNC=-16777216"), std::string::npos);
    EXPECT_EQ(back.GetSaveString(), drawing.GetSaveString());
}

TEST(VectorDrawing, NumbersReadWithEitherSeparatorAndLaterWritesUseThePoint)
{
    TVMObjects drawing;
    drawing.NewFaceObject();
    drawing.NewFaceObject();
    // A key ends at the first equals sign, so VTEXT keeps "a=b" whole. -1,5E2 is -1.5 times 100,
    // and the unknown key NEKO is passed over.
    drawing.SetLoaded({"OCNT=1", "FCNT=1", "VCNT=2", "X=12,5", "Y=3.25", "Z=0", "X=-1,5E2", "Y=1", "Z=2",
                       "VTEXT=a=b", "VVAL=2,5", "VLNT=1", "VLNW=3", "VLNC=255", "NEKO=7"});
    ASSERT_EQ(drawing.Count(), 1); // the two groups before are gone
    const TVMFface& face = drawing.GetFaceObject(0).getFace(0);
    EXPECT_EQ(face.Vertices[0].x, 12.5f);
    EXPECT_EQ(face.Vertices[0].y, 3.25f);
    EXPECT_EQ(face.Vertices[1].x, -150.0f);
    EXPECT_EQ(face.Vertices[1].z, 2.0f);
    EXPECT_EQ(face.text, "a=b");
    EXPECT_EQ(face.Value, 2.5f);
    EXPECT_EQ(face.Lntype, 1);
    EXPECT_EQ(face.Lnwidth, 3);
    EXPECT_EQ(face.Lncolor, 255u);
    EXPECT_NE(drawing.GetSaveString().find("X=12.5\r\n"), std::string::npos);
    EXPECT_NE(drawing.GetSaveString().find("VVAL=2.5\r\n"), std::string::npos);
}

TEST(VectorDrawing, BrokenNestingAndHugeCountsStayBounded)
{
    TVMObjects drawing;
    // a vertex before any face, a face before any group, a count far beyond the text,
    // more coordinate triples than the count
    drawing.SetLoaded({"X=1", "VCNT=3", "FCNT=0", "VCNT=2000000000", "X=1", "Y=2", "Z=3", "X=4", "Y=5", "Z=6",
                       "VCNT=1", "X=7", "Y=8", "Z=9", "X=10", "Y=11", "Z=12"});
    // X=1 and VCNT=3 come before any group and are dropped, while FCNT=0 opens one despite its
    // zero. The two later VCNT lines each add a face to it.
    ASSERT_EQ(drawing.Count(), 1);
    ASSERT_EQ(drawing.GetFaceObject(0).Count(), 2);
    // The count named in the text must not decide the allocation. The exact limit is left open, as
    // long as the two triples given fit.
    EXPECT_LE(drawing.GetFaceObject(0).getFace(0).vcount(), 5);
    EXPECT_EQ(drawing.GetFaceObject(0).getFace(0).Vertices[1].y, 5.0f);
    EXPECT_EQ(drawing.GetFaceObject(0).getFace(1).vcount(), 1);
    EXPECT_EQ(drawing.GetFaceObject(0).getFace(1).Vertices[0].x, 7.0f);
}

TEST(VectorDrawing, StreamsWithAndWithoutTheTagReadTheSame)
{
    TVMObjects source;
    AddTwoTriangles(source);
    source.GetFaceObject(0).getFace(0).SetText("Ladica čćž");
    MemoryStream written;
    source.SaveToStream(written);
    const std::string bytes(written.Bytes().begin(), written.Bytes().end());
    ASSERT_EQ(bytes.substr(0, 4), "[VE]");
    EXPECT_NE(bytes.find("VTEXT=Ladica \xE8\xE6\x9E\r\n"), std::string::npos); // Windows-1250 in the stream

    // The second input lacks the four tag bytes and begins at the length. The "tail" must stay
    // unread in both cases, so that data following the drawing in a stream can still be read.
    for (const std::string& input : {bytes, bytes.substr(4)}) {
        TVMObjects read;
        MemoryStream stream = StreamOf(input + "tail");
        read.LoadFromStream(stream);
        EXPECT_EQ(read.GetSaveString(), source.GetSaveString());
        EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(input.size()));
    }
    // A length beyond the end reads nothing and leaves the drawing as it was.
    TVMObjects kept;
    kept.NewFaceObject().NewFace(2);
    const std::string before = kept.GetSaveString();
    // Cut short in three ways: the last byte missing, a single byte after the tag, and no bytes.
    // Clearing the drawing before the record is known to be whole would show up here.
    for (const std::string& input : {bytes.substr(0, bytes.size() - 1), std::string("[VE]\x01"), std::string()}) {
        MemoryStream stream = StreamOf(input);
        kept.LoadFromStream(stream);
        EXPECT_EQ(kept.GetSaveString(), before);
    }
}

TEST(VectorDrawing, FilesRoundTripAndAMissingFileChangesNothing)
{
    test::TempDir dir;
    TVMObjects source;
    AddTwoTriangles(source);
    ASSERT_TRUE(source.SaveToFile(dir.File("pogled.VEC")));
    TVMObjects read;
    read.LoadFromFile(dir.File("pogled.VEC"));
    EXPECT_EQ(read.GetSaveString(), source.GetSaveString());
    read.LoadFromFile(dir.File("nema.VEC"));
    EXPECT_EQ(read.Count(), 1);
}

TEST(VectorDrawing, SharedEdgeIsHiddenThenJoined)
{
    TVMObjects drawing;
    AddTwoTriangles(drawing);
    TVMFFaceList& list = drawing.GetFaceObject(0);
    TVMFface &f1 = list.getFace(0), &f2 = list.getFace(1);
    // The w of a vertex belongs to the edge from it to the next vertex, and 0 hides that edge.
    // Both faces must hide their own copy of it.
    list.RemoveDijagonalu(f1, f2);
    EXPECT_EQ(f1.Vertices[0].w, 1.0f);
    EXPECT_EQ(f1.Vertices[1].w, 0.0f); // B to C
    EXPECT_EQ(f1.Vertices[2].w, 1.0f);
    EXPECT_EQ(f2.Vertices[0].w, 0.0f); // C to B
    EXPECT_EQ(f2.Vertices[1].w, 1.0f);

    // D goes between B and C of the first face, giving A, B, D, C: 3 + 3 - 2 = 4 vertices. C keeps
    // the y of f1, 10 and not 10.0005. f2 leaves the list, so its reference must not be used
    // afterwards.
    list.JoinFace(f1, f2);
    ASSERT_EQ(list.Count(), 1);
    const TVMFface& joined = list.getFace(0);
    ASSERT_EQ(joined.vcount(), 4);
    const float xs[] = {0, 10, 0, 10}, ys[] = {0, 0, 10, 10};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(joined.Vertices[k].x, xs[k]) << k;
        EXPECT_EQ(joined.Vertices[k].y, ys[k]) << k;
    }
}

TEST(VectorDrawing, JoinOverTheLastEdgeOfTheSecondFace)
{
    TVMObjects drawing;
    TVMFFaceList& list = drawing.NewFaceObject();
    TVMFface& square = list.NewFace(4); // (0,0) (1,0) (1,1) (0,1)
    square.Vertices = {{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}};
    TVMFface& right = list.NewFace(4); // its last edge runs (1,1) back to (1,0)
    right.Vertices = {{1, 0, 0, 1}, {2, 0, 0, 1}, {2, 1, 0, 1}, {1, 1, 0, 1}};
    // The shared edge runs from vertex 3 back to 0 in the right face, so the search has to wrap
    // around. (2,0) and (2,1) go in after (1,0), and the first face keeps the result, which is why
    // square is still read below.
    list.JoinFace(square, right);
    ASSERT_EQ(list.Count(), 1);
    ASSERT_EQ(square.vcount(), 6);
    const float xs[] = {0, 1, 2, 2, 1, 0}, ys[] = {0, 0, 0, 1, 1, 1};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(square.Vertices[k].x, xs[k]) << k;
        EXPECT_EQ(square.Vertices[k].y, ys[k]) << k;
    }
}

TEST(VectorDrawing, SetDimensionShiftsWithAMarginAndCopiesKeepTheirOwnSize)
{
    TVMObjects drawing;
    AddTwoTriangles(drawing);
    drawing.NewFaceObject(); // an empty group counts for nothing
    drawing.GetFaceObject(0).getFace(0).Vertices[0] = {-5, 2.5f, 0, 1};
    // The smallest x, -5, moves to the margin of 20, a shift of 25. The smallest y is 0, so 2.5
    // becomes 22.5. The 40 in the size is the margin on both sides.
    drawing.SetDimension();
    EXPECT_EQ(drawing.Width(), 55);  // 10 - -5 + 40
    EXPECT_EQ(drawing.Height(), 50); // 10.0005 - 0 + 40, rounded
    EXPECT_EQ(drawing.GetFaceObject(0).getFace(0).Vertices[0].x, 20.0f);
    EXPECT_EQ(drawing.GetFaceObject(0).getFace(0).Vertices[0].y, 22.5f);
    drawing.SetDimension();
    EXPECT_EQ(drawing.Width(), 55);
    EXPECT_EQ(drawing.Fminx, 0.0f);

    TVMObjects copy;
    copy.scale = 3;
    copy.Kopiraj(drawing);
    EXPECT_EQ(copy.GetSaveString(), drawing.GetSaveString());
    EXPECT_EQ(copy.Width(), 0);
    EXPECT_EQ(copy.Height(), 0);
    EXPECT_EQ(copy.scale, 3.0f);
    // Comparing addresses shows that Parent leads to the copy's own list; a pointer carried over
    // from the source would reach the source's face.
    EXPECT_EQ(&copy.GetFaceObject(0).getFace(1).Parent->getFace(1), &copy.GetFaceObject(0).getFace(1));

    TVMObjects empty;
    empty.NewFaceObject().NewFace(0);
    empty.SetDimension();
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_EQ(empty.Height(), 0);
}

TEST(VectorDrawing, DepthNormalExtentsAndOrder)
{
    TVMObjects drawing;
    AddTwoTriangles(drawing);
    TVMFFaceList& list = drawing.GetFaceObject(0);
    list.getFace(0).AddVertice({0, 5, 10}, 0);
    // Depth is the mean z: (1 + 2 + 3 + 10) / 4 = 4 and (3 + 2 + 4) / 3 = 3. Sortiraj puts the
    // smaller depth first, so the four-vertex face is at index 1 afterwards.
    list.DODepth();
    EXPECT_DOUBLE_EQ(list.getFace(0).Depth, 4.0);
    EXPECT_DOUBLE_EQ(list.getFace(1).Depth, 3.0);
    list.Sortiraj();
    EXPECT_DOUBLE_EQ(list.getFace(0).Depth, 3.0);
    const Vec4f n = list.getFace(1).GetNorm();
    EXPECT_NEAR(n.z * n.z + n.x * n.x + n.y * n.y, 1.0f, 1e-5f);
    EXPECT_EQ(list.getFace(1).GetMax().z, 10.0f);
    const TVMFface none(0);
    EXPECT_EQ(none.GetMin().x, 9999999.0f);
    EXPECT_EQ(none.GetNorm().x, 0.0f);
}

TEST(VectorDrawing, LabelShowsItsValue)
{
    // A value of 0 adds nothing to the text. Others are rounded to one decimal, dropped when it is
    // zero, with a comma between thousands.
    const struct {
        float value;
        const char* label;
    } cases[] = {{0, "L"}, {2, "L2"}, {2.5f, "L2.5"}, {-1234.56f, "L-1,234.6"}};
    for (const auto& c : cases) {
        TVMFface face(1);
        face.text = "L";
        face.Value = c.value;
        EXPECT_EQ(face.LabelText(), c.label);
    }
}
