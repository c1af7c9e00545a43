/*
 * Checks how a model narrows the material choice. MaterialGroupTabs starts from the catalogue's
 * groups and keeps those that every ticked kind of the model lists. ModelLetsPaint compares the
 * model of a cabinet with the current one to decide whether it may be painted. The first test
 * needs a catalogue folder on disk, the second only objects in memory.
 */
#include "catalogues/ui/materialmodelfilter.h"

#include "catalogues/matcatalogue.h"
#include "model/element.h"
#include "projectfiles/modelcatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kastro {
namespace {

std::vector<std::string> ModelTabNames(const std::vector<TMaterialGroupTab>& tabs)
{
    std::vector<std::string> names;
    for (const TMaterialGroupTab& tab : tabs)
        names.push_back(tab.Name);
    return names;
}

// A model whose carcass kind (1) lists "Iveral" and "Hrast", whose front kind (2)
// lists "Hrast", "MDF" and a group missing in the catalogue.
TEST(MaterialModelFilter, TabsAreTheGroupsEveryChangedKindAllows)
{
    const auto root = std::filesystem::temp_directory_path() / ("modelfilter-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    Tmaterijal catalogue(root.string() + "/");
    // The group whose name starts with a dollar sign is there to be left out: it gets no tab even
    // when no model narrows the list.
    for (const char* group : {"Iveral", "Hrast", "MDF", "$Skriveno"})
        catalogue.NovaGrupa(group);
    Tmodel model("Linija");
    // Clears whatever kinds a new model comes with, so the two added below are the only ones.
    model.MatFolderList().Clear();
    TVrsta* carcass = model.MatFolderList().Add(std::make_unique<TVrsta>("Korpus", 1, false));
    TVrsta* fronts = model.MatFolderList().Add(std::make_unique<TVrsta>("Fronte", 2, false));
    carcass->NewVrstaItem("Iveral");
    TVrstaItem* carcassOak = carcass->NewVrstaItem("Hrast");
    fronts->NewVrstaItem("Hrast");
    fronts->NewVrstaItem("MDF");
    fronts->NewVrstaItem("Nema");
    // Without a model or without kinds nothing is narrowed. A kind the model lacks allows no
    // group, so kinds 1 and 9 together give no tabs although kind 1 alone gives two.
    const struct {
        const char* what;
        const Tmodel* model;
        std::set<int> kinds;
        std::vector<std::string> tabs;
    } cases[] = {
        {"no model", nullptr, {1}, {"Iveral", "Hrast", "MDF"}},
        {"no kinds", &model, {}, {"Iveral", "Hrast", "MDF"}},
        {"carcass", &model, {1}, {"Iveral", "Hrast"}},
        {"fronts, a missing group left out", &model, {2}, {"Hrast", "MDF"}},
        {"both: the intersection", &model, {1, 2}, {"Hrast"}},
        {"a kind the model lacks", &model, {1, 9}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModelTabNames(MaterialGroupTabs(catalogue, c.model, c.kinds)), c.tabs) << c.what;
    // Both kinds have an item named Hrast, so only comparing the pointer shows which one the tab
    // carries.
    EXPECT_EQ(MaterialGroupTabs(catalogue, &model, {1, 2}).front().Kind, carcassOak) << "the lowest kind's item";
    std::filesystem::remove_all(root);
}

TEST(MaterialModelFilter, ACabinetOfAnotherModelIsPaintedOnlyWhenTheModelIgnoresTargets)
{
    Tmodel model("Linija");
    model.GUid = "A";
    TElement ours, none, other, otherDecor;
    // The cabinet named none keeps its model empty and counts as paintable under any model.
    ours.Model = "A";
    other.Model = otherDecor.Model = "B";
    otherDecor.DekorModelaOnly = true;
    EXPECT_TRUE(ModelLetsPaint(nullptr, other));
    EXPECT_TRUE(ModelLetsPaint(&model, ours));
    EXPECT_TRUE(ModelLetsPaint(&model, none));
    EXPECT_FALSE(ModelLetsPaint(&model, other));
    model.IgnoreTargetModel = true;
    EXPECT_TRUE(ModelLetsPaint(&model, other));
    // DekorModelaOnly on the cabinet outweighs IgnoreTargetModel on the model, so the check for
    // the cabinet's flag has to survive the model's permission.
    EXPECT_FALSE(ModelLetsPaint(&model, otherDecor));
}

} // namespace
} // namespace kastro
