// Drawing the dimension rows: the values a chain shows, the levels rows stack at,
// which views draw a row, and the tokens a vector export reads in feedback mode.
#include "dimensiontesthelpers.h"

#include "render/scene_fixture.h"

#include <gmock/gmock.h>

#include <vector>

namespace kastro {
namespace {

using ::testing::ElementsAre;

class KotaDrawingTest : public test::SceneFixture {
protected:
    void SetUp() override
    {
        test::SceneFixture::SetUp();
        saved = ModelServices();
        RegisterElementDimensions();
        element = test::MakeDimensionElement();
    }
    void TearDown() override
    {
        element.reset();
        ModelServices() = saved;
    }
    TkotaSystem& Kote() { return static_cast<TkotaSystem&>(*element->KotaSystem()); }
    TRedKotaElementa* Row(std::initializer_list<int> boards, int view = 1)
    {
        for (int b : boards)
            Kote().StartLine(element->ChildDaska().Item(b), 0, view);
        TRedKotaElementa* row = Kote().ActiveLine();
        Kote().FinishLine();
        return row;
    }
    // The pass-through tokens of one drawing of the view in feedback mode.
    std::vector<float> Tokens(int view)
    {
        TContextActivation active(window.Context());
        std::vector<GLfloat> buffer(1 << 16);
        glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        Kote().DrawKoteElementa(view, renderer.get());
        const GLint used = glRenderMode(GL_RENDER);
        std::vector<float> tokens;
        for (GLint i = 0; i < used;) {
            const GLint kind = GLint(buffer[size_t(i)]);
            if (kind == GL_PASS_THROUGH_TOKEN) {
                tokens.push_back(buffer[size_t(i) + 1]);
                i += 2;
            } else if (kind == GL_POINT_TOKEN) {
                i += 4;
            } else if (kind == GL_LINE_TOKEN || kind == GL_LINE_RESET_TOKEN) {
                i += 7;
            } else if (kind == GL_POLYGON_TOKEN) {
                i += 2 + 3 * GLint(buffer[size_t(i) + 1]);
            } else {
                i += 1;
            }
        }
        return tokens;
    }
    // The values of the chain dimensions among the tokens (what follows each 1).
    static std::vector<float> ChainValues(const std::vector<float>& tokens)
    {
        std::vector<float> values;
        for (size_t i = 0; i + 2 < tokens.size(); ++i)
            if (tokens[i] == 1 && tokens[i + 2] == 0)
                values.push_back(tokens[i + 1]);
        return values;
    }

    TModelServices saved;
    std::unique_ptr<TElement> element;
};

TEST_F(KotaDrawingTest, AChainShowsItsSegmentsAndAFixedRowStartsAtTheElementOrigin)
{
    Row({0, 1, 2});
    const std::vector<float> tokens = Tokens(0);
    EXPECT_THAT(ChainValues(tokens), ElementsAre(300, 300));
    // Each dimension opens with 5, announces its extension lines with 11 and closes with 0.
    EXPECT_THAT(std::vector<float>(tokens.begin(), tokens.begin() + 5), ElementsAre(5, 11, 1, 300, 0));

    Tdaska::CreateDaska(element.get(), 100, 0, 0, 720, 560, 18)->SetSmjer(VertBok);
    Kote().Clear();
    Row({3, 1, 2});
    EXPECT_THAT(ChainValues(Tokens(0)), ElementsAre(100, 200, 300));
}

TEST_F(KotaDrawingTest, RowsOfOneViewAxisAndSideStackOutwardByLevel)
{
    TRedKotaElementa* first = Row({0, 1});
    TRedKotaElementa* second = Row({1, 2});
    first->PN = second->PN = 1;
    Tokens(2);
    // Above the element's top (720 mm) in the front view: 0.05 and 0.10 m beyond it.
    EXPECT_FLOAT_EQ(first->LineAcross(first->ListaNivoa[0].get(), 0), 0.72f + 0.05f);
    EXPECT_FLOAT_EQ(second->LineAcross(second->ListaNivoa[0].get(), 0), 0.72f + 0.10f);
}

TEST_F(KotaDrawingTest, ARowDrawsInItsOwnViewOrWhenAllViewsAreAsked)
{
    Row({0, 1});  // a front-view row (view 1)
    for (const auto& [view, drawn] : std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, true}, {3, false}})
        EXPECT_EQ(ChainValues(Tokens(view)).size(), drawn ? 1u : 0u) << view;
}

} // namespace
} // namespace kastro
