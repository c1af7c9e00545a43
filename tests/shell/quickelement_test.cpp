// The program's quick element builder: carcasses of each kind with their names and
// sizes, and ready-made elements through the element reader.
#include "shell/quickelement.h"

#include "fakeproject.h"

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "model/element.h"
#include "model/recalcqueue.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Building a carcass stores its sizes in the global ProgramDefaults, so each test begins by
// filling that record with factory values.
class QuickBuilder : public ::testing::Test {
protected:
    QuickBuilder() { SetFactoryDefaults(ProgramDefaults); }
    ~QuickBuilder() override
    {
        // Recalculation may still be running for elements built in the test, so it has to end
        // before the reader is taken away.
        RecalcList.WaitFor();
        SetElementReader(nullptr);
    }
    TQuickElementBuilder builder;
};

TEST_F(QuickBuilder, CarcassesTakeTheirKindsNameAndTheSizesWhichBecomeTheDefaults)
{
    // Ties each carcass type to its expected name and to the defaults record that its sizes should
    // land in.
    const struct {
        int type;
        const char* name;
        TdefElm Tdefaultdata::*record;
    } cases[] = {{2, "Podni", &Tdefaultdata::PodniKO},
                 {3, "Podni_Kutni", &Tdefaultdata::PodniKU},
                 {4, "Viseci", &Tdefaultdata::ViseciKO},
                 {5, "Viseci_Kutni", &Tdefaultdata::ViseciKU}};
    for (const auto& c : cases) {
        TQuickElementRequest request;
        request.CarcassType = c.type;
        // The order is height, width, depth: 700 is expected in vis and 900 as Sirina.
        request.Sizes = {700, 900, 500};
        const std::unique_ptr<TElement> element = builder.BuildQuickElement(request);
        ASSERT_TRUE(element) << c.type;
        EXPECT_EQ(element->TipElementa, c.type);
        EXPECT_EQ(element->Naziv(), c.name);
        EXPECT_EQ(element->Sirina(), 900) << c.type;
        EXPECT_EQ((ProgramDefaults.*c.record).vis, 700) << c.type;
        // The element is destroyed at the end of this pass, so recalculation queued by the build
        // must be over first.
        RecalcList.WaitFor();
    }
    TQuickElementRequest none;
    // Type 0 stands for no carcass and yields null instead of an element.
    none.CarcassType = 0;
    EXPECT_EQ(builder.BuildQuickElement(none), nullptr);
}

TEST_F(QuickBuilder, AReadyMadeElementIsReadAndTakesTheSizes)
{
    TQuickElementRequest request;
    request.Choice = TQuickChoice::Gotovi;
    request.ReadyFile = "/elements/Sudoper.e3d";
    request.Sizes = {720, 450, 560};
    EXPECT_EQ(builder.BuildQuickElement(request), nullptr);  // no reader yet

    testing::FakeReader reader;
    SetElementReader(&reader);
    const std::unique_ptr<TElement> element = builder.BuildQuickElement(request);
    ASSERT_TRUE(element);
    // A single entry: the earlier attempt without a reader left nothing behind, and this one read
    // the file once.
    EXPECT_EQ(reader.files, std::vector<std::string>{"/elements/Sudoper.e3d|0"});
    EXPECT_EQ(element->Visina(), 720);
    EXPECT_EQ(element->Sirina(), 450);
    EXPECT_EQ(element->Dubina(), 560);
}

} // namespace
} // namespace kastro
