// Element labels: numbering from the parent's label, sticking to the outline while
// dragged, and the label and dimension records of a saved element.
#include "dimensiontesthelpers.h"

#include "drafting/dimensions/kastromark.h"
#include "drafting/dimensions/markfactory.h"
#include "projectfiles/xmlelementnode.h"
#include "render/scene_fixture.h"

#include <pugixml.hpp>

#include <gmock/gmock.h>

#include <sstream>

namespace kastro {
namespace {

// Gives each test a drawing context and the three-board element. The services are saved before the
// dimension hooks are registered and put back only after the element is gone, so it is destroyed
// with the hooks it was built with. The camera looks straight at the middle of the element: 0.3,
// 0.36 and -0.28 m are half of 600, 720 and 560 mm.
class ElementMarksTest : public test::SceneFixture {
protected:
    void SetUp() override
    {
        test::SceneFixture::SetUp();
        saved = ModelServices();
        RegisterElementDimensions();
        element = test::MakeDimensionElement();
        LookAt({0.3f, 0.36f, 3}, {0.3f, 0.36f, -0.28f});
    }
    void TearDown() override
    {
        element.reset();
        ModelServices() = saved;
    }
    // Asking for the label also creates it, so some tests call this and drop the result.
    // ExistingMark is the way to look without creating one.
    TKastroMark* MarkOf(TKastroObject* o) { return static_cast<TKastroMark*>(o->MArk()); }
    std::string DrawnText(int board)
    {
        return MarkOf(element->ChildDaska().Item(board))->Text();
    }
    void DrawMarks()
    {
        TContextActivation active(window.Context());
        DrawElementMarks(renderer.get(), GL_RENDER, element.get());
    }

    TModelServices saved;
    std::unique_ptr<TElement> element;
};

TEST_F(ElementMarksTest, LabelsAreNumberedFromTheParentsLabel)
{
    // Board 1 gets no label, so board 2 being numbered 2 shows that labels are counted, not board
    // positions.
    MarkOf(element->ChildDaska().Item(0));
    MarkOf(element->ChildDaska().Item(2));
    DrawMarks();
    EXPECT_EQ(DrawnText(0), "1");
    EXPECT_EQ(DrawnText(2), "2");
    MarkOf(element.get())->SetText("2");
    // The numbers are given out while drawing, so a new parent text shows in the boards' labels
    // only after another pass.
    DrawMarks();
    EXPECT_EQ(DrawnText(0), "2.1");
    EXPECT_EQ(DrawnText(2), "2.2");
}

TEST_F(ElementMarksTest, ADraggedLabelSticksToTheOutlineOnlyWhenClose)
{
    TKastroMark* mark = MarkOf(element->ChildDaska().Item(1));
    // The anchor is inside the board: 0.009 m is half its 18 mm thickness and 0.28 m half its 560
    // mm depth.
    TMarkFactory::Initialize(element.get(), mark, {0.009f, 0.5f, -0.28f}, 0.05f, renderer.get());
    const Vec3f placed = mark->EndV();
    EXPECT_GT(Length(placed - mark->StartV()), 0.01f) << "the label starts on the outline, off its anchor";

    // Far from the outline the label goes where it is dragged.
    TMarkFactory::SetStartPoint({});
    TMarkFactory::MoveMark(element.get(), mark, 0.05f, {-0.3f, -0.3f, 0}, renderer.get());
    const Vec3f far = mark->EndV();
    EXPECT_NEAR(far.x, placed.x - 0.3f, 1e-3);
    EXPECT_NEAR(far.y, placed.y - 0.3f, 1e-3);
    // Back to 1 cm beside the outline, it lies on the outline again.
    TMarkFactory::MoveMark(element.get(), mark, 0.05f, {0.29f, 0.31f, 0}, renderer.get());
    EXPECT_NEAR(mark->EndV().y, placed.y, 1e-3);
}

TEST_F(ElementMarksTest, LabelsAndRowsSurviveSavingAndReading)
{
    auto& kote = static_cast<TkotaSystem&>(*element->KotaSystem());
    for (int b : {0, 1, 2})
        kote.StartLine(element->ChildDaska().Item(b), 0, 1);
    kote.FinishLine();
    TKastroMark* mark = MarkOf(element->ChildDaska().Item(1));
    mark->SetStartV({0.1f, 0.2f, 0.3f});
    mark->SetEndV({0.4f, 0.5f, 0.6f});
    mark->SetText("1");
    MarkOf(element->ChildDaska().Item(2));  // a default label is left out

    // Returns both the text, for comparing, and the document, for reading back. The raw format
    // adds no indentation or line breaks.
    const auto save = [](TElement& e) {
        pugi::xml_document doc;
        WriteElementNode(doc.append_child("ELEMENT"), e, 0);
        std::ostringstream out;
        doc.save(out, "", pugi::format_raw);
        return std::make_pair(out.str(), std::move(doc));
    };
    auto [first, doc] = save(*element);
    EXPECT_THAT(first, ::testing::HasSubstr("<EKOTE DATA="));
    // The predicate accepts any node, so this is the first child of DASKE.
    EXPECT_EQ(doc.child("ELEMENT").child("DASKE").find_child([](pugi::xml_node n) { return true; }).name(),
              std::string("AD"));
    // The caller owns the element that is returned, hence the unique_ptr.
    std::unique_ptr<TElement> read(ReadElementNode(doc.child("ELEMENT"), nullptr, false));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(save(*read).first, first);
    auto* readMark = static_cast<TKastroMark*>(read->ChildDaska().Item(1)->ExistingMark());
    ASSERT_NE(readMark, nullptr);
    EXPECT_EQ(readMark->EndV().y, 0.5f);
    // Checked after the element was saved again, so it also shows that saving does not create a
    // label on a board without one.
    EXPECT_EQ(read->ChildDaska().Item(2)->ExistingMark(), nullptr);
}

// A label record damaged in a project file is read as far as it goes: reading never
// fails the element it belongs to.
TEST(ElementMarkRecord, ADamagedRecordIsReadAsFarAsItGoes)
{
    TKastroMark stored;
    stored.SetStartV({0.1f, 0.2f, 0.3f});
    stored.SetEndV({0.4f, 0.5f, 0.6f});
    stored.SetText("2.1");
    const std::string whole = stored.RecordText();
    // One record stops after six characters and the other is no record at all; neither may throw.
    for (const std::string& text : {whole.substr(0, 6), std::string("zz")}) {
        TKastroMark read;
        EXPECT_NO_THROW(read.LoadRecordText(text)) << text;
        EXPECT_EQ(read.Revision(), 1);
    }
    TKastroMark cut;
    // Losing the last four characters damages only the end of the record, behind both points.
    EXPECT_NO_THROW(cut.LoadRecordText(whole.substr(0, whole.size() - 4)));
    EXPECT_EQ(cut.EndV().y, 0.5f) << "the points read before the damage stay";
    TKastroMark read;
    read.LoadRecordText(whole);
    EXPECT_EQ(read.EndV().y, 0.5f);
    EXPECT_EQ(read.Text(), "2.1");
}

} // namespace
} // namespace kastro
