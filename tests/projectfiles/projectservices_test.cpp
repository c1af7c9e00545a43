/*
 * Checks, in one fixture that registers the global project services and empties them again, that
 * description records are reached by property name and copied whole, and that model names follow
 * whichever catalogue is set.
 */
#include "projectfiles/projectservicesregistration.h"

#include "projectfiles/modelcatalogue.h"
#include "projectfiles/projectopisdata.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

using ::testing::ElementsAre;

class ProjectServicesTest : public ::testing::Test {
protected:
    ProjectServicesTest() { RegisterProjectFileServices(); }
    ~ProjectServicesTest() override
    {
        ProjectServices() = {};
        // The catalogue is a local of the test body and is gone by now, so the global pointer to
        // it must not reach the next test.
        SetModelCatalogue(nullptr);
    }
};

TEST_F(ProjectServicesTest, ProjectsGetADescriptionRecordReachedByPropertyNames)
{
    const auto description = ProjectServices().NewProjectDescription();
    // Written as KupacMobitel and read back below as KupacTelefon: both names lead to the same
    // text.
    description->SetText("KupacMobitel", "091 123");
    description->SetText("PrimaGrad", "Split");
    description->SetText("NoSuchProperty", "x");
    EXPECT_EQ(description->GetText("KupacTelefon"), "091 123");
    EXPECT_EQ(description->GetText("PrimaGrad"), "Split");
    EXPECT_EQ(description->GetText("NoSuchProperty"), "");

    static_cast<TProjectDescription&>(*description).Record().SetBrojRadnogNaloga("RN-7");
    const auto copy = ProjectServices().NewProjectDescription();
    copy->CopyFrom(*description);
    EXPECT_EQ(copy->GetBrojRadnogNaloga(), "RN-7");
    EXPECT_EQ(copy->GetText("PrimaGrad"), "Split");
}

TEST_F(ProjectServicesTest, ModelNamesOfTheProjectAndItsWorkModelsComeFromTheCatalogue)
{
    TmodelList models;
    Tmodel* oak = models.NewModel("Oak");
    Tmodel* white = models.NewModel("White");
    const auto& services = ProjectServices();
    EXPECT_TRUE(services.ModelNames({oak->GUid}).empty()) << "no catalogue registered";
    SetModelCatalogue(&models);
    // Names come in order of first appearance; the repeated White, "-1" and the unknown id add
    // nothing.
    EXPECT_THAT(services.ModelNames({white->GUid, "-1", oak->GUid, white->GUid, "unknown"}),
                ElementsAre("White", "Oak"));
    services.SetModel("Oak", mtPodni);
    EXPECT_EQ(models.Podni, oak);
}

} // namespace
} // namespace kastro
