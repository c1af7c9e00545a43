#include "costing/colines.h"
#include "costing/sawpath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace kastro {
namespace {

struct Recorder : ISawPathReceiver {
    void Post(int message, int64_t first, int64_t second) override { posted.push_back({message, first, second}); }
    void ProcessMessages() override { ++processed; }
    struct Message {
        int id;
        int64_t first, second;
    };
    std::vector<Message> posted;
    int processed = 0;
};

// A sheet's lines as the layout gives them: a frame, a cut across it and a cut from it.
void AddSheet(TCoLines& lines, float dx)
{
    lines.AddRect(dx + 0, 0, dx + 1000, 2000);
    lines.AddLine(dx + 400, 0, dx + 400, 2000);
    lines.AddLine(dx + 0, 300, dx + 400, 300);
}

TEST(CutLinesTest, LinesAreSplitAtInnerEndsAndOverlapsCountOnce)
{
    TCoLines lines(0, nullptr);
    AddSheet(lines, 0);
    lines.AddLine(0, 300, 400, 300);            // a duplicate of the cut
    lines.AddLine(1000, 2000, 1000, 1000);      // lies on the frame
    lines.BuildLines();
    // Frame 6000 + cut across 2000 + cut from it 400.
    EXPECT_FLOAT_EQ(lines.GetCuTLength(), 8400);
    // The frame split in two on every side (top and bottom at 400, left at 300, right at
    // the end of the line lying on it), the cut across split at 300, and the cut from it.
    EXPECT_EQ(lines.Count(), 8 + 2 + 1);
    EXPECT_EQ(lines.PointCount(), 9);
    for (int i = 1; i < lines.Count(); ++i)
        EXPECT_EQ(lines.Segment(i).Rb, i);
}

TEST(CutLinesTest, TheSawPathCutsEveryLineAndReportsItsProgress)
{
    Recorder receiver;
    TCoLines lines(1, &receiver);
    AddSheet(lines, 0);
    lines.BuildLines();
    const Tputanja* path = lines.Putanja();
    ASSERT_NE(path, nullptr);

    std::set<const TLineSegment*> cut;
    float sum = 0;
    for (int i = 0; i < path->StepCount(); ++i) {
        const TLineSegment* s = path->GetSegment(i);
        ASSERT_NE(s, nullptr) << "connected lines need no move without cutting";
        cut.insert(s);
        sum += s->Length();
        // Each step runs from the point before it to the point after it.
        const std::set<const TCpoint*> ends{s->Fp, s->Lp};
        EXPECT_TRUE(ends.count(path->GetPoint(i)) && ends.count(path->GetPoint(i + 1)));
    }
    EXPECT_EQ(int(cut.size()), lines.Count());
    EXPECT_FLOAT_EQ(path->Duljina(), sum);
    EXPECT_FLOAT_EQ(lines.GetCuTLength(), path->Duljina());
    EXPECT_GE(path->Duljina(), 8400);

    ASSERT_FALSE(receiver.posted.empty());
    const auto last = receiver.posted.back();
    EXPECT_EQ(last.id, kSawPathLengthMessage);
    EXPECT_EQ(last.first, std::lround(path->Duljina()));
    const auto progress = receiver.posted[receiver.posted.size() - 2];
    EXPECT_EQ(progress.id, kSawPathProgressMessage);
    EXPECT_EQ(progress.first, progress.second);
    EXPECT_EQ(receiver.processed, int(receiver.posted.size()));
}

TEST(CutLinesTest, ATargetNoRouteReachesIsMovedToWithoutCutting)
{
    TCoLines lines(1, nullptr);
    AddSheet(lines, 0);
    AddSheet(lines, 3000);
    lines.BuildLines();
    const Tputanja* path = lines.Putanja();
    ASSERT_NE(path, nullptr);
    int moves = 0;
    std::set<const TLineSegment*> cut;
    for (int i = 0; i < path->StepCount(); ++i) {
        if (!path->GetSegment(i))
            ++moves;
        else
            cut.insert(path->GetSegment(i));
    }
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(int(cut.size()), lines.Count());
    EXPECT_GE(path->GetLiftCnt(), 1);

    // As polylines: the move starts a new one; breaking also drops the stretches cut before.
    const TCurveOutline whole = path->GetPath(false, false);
    const TCurveOutline broken = path->GetPath(true, true);
    int wholeSteps = 0;
    for (int i = 0; i < whole.Count(); ++i)
        wholeSteps += int(whole.getOutLinePart(i).size()) - 1;
    EXPECT_EQ(wholeSteps, path->StepCount() - moves);
    EXPECT_GE(whole.Count(), 2);
    EXPECT_GE(broken.Count(), whole.Count());
    Vec3f lo, hi;
    broken.GetExtents(lo, hi);
    EXPECT_FLOAT_EQ(hi.x, 2000);  // x and y exchanged
    EXPECT_FLOAT_EQ(hi.y, 4000);
    EXPECT_FLOAT_EQ(hi.z, 0);
}

TEST(CutLinesTest, ManyPointsStartFromSeededPointsAndGiveTheSamePathEachTime)
{
    const auto build = [] {
        auto lines = std::make_unique<TCoLines>(1, nullptr);
        for (int k = 1; k <= 12; ++k)
            lines->AddLine(0, float(k) * 150, 400, float(k) * 150);
        AddSheet(*lines, 0);
        lines->BuildLines();
        return lines;
    };
    const auto a = build(), b = build();
    ASSERT_GE(a->PointCount(), 21);
    ASSERT_EQ(a->Putanja()->StepCount(), b->Putanja()->StepCount());
    for (int i = 0; i <= a->Putanja()->StepCount(); ++i) {
        EXPECT_EQ(a->Putanja()->GetPoint(i)->x, b->Putanja()->GetPoint(i)->x);
        EXPECT_EQ(a->Putanja()->GetPoint(i)->y, b->Putanja()->GetPoint(i)->y);
    }
}

} // namespace
} // namespace kastro
