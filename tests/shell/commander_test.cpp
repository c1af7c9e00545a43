/*
 * Checks how TCommander registers, finds and runs named actions, with a new commander for each
 * test. Names are kept in upper case and matched in any spelling, so one that differs only in case
 * counts as taken.
 */
#include "shell/commander.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kastro {
namespace {

TEST(TCommander, NamesIgnoreLetterCaseAndDisabledCommandsDoNotRun)
{
    TCommander commander;
    int runs = 0;
    TDataAction& action = commander.AddNewAction("ispisElementa");
    action.OnExecute = [&](const TDataAction&) { ++runs; };
    EXPECT_EQ(action.Name, "ISPISELEMENTA");

    commander.Execute("ISPISELEMENTA");
    commander.Execute("ispiselementa");
    // An unknown name is passed over without an exception and without a run.
    commander.Execute("nepoznato");
    EXPECT_EQ(runs, 2);

    action.Enabled = false;
    commander.Execute("IspisElementa");
    EXPECT_EQ(runs, 2);
}

TEST(TCommander, InsertedActionIsRenamedAndFoundByAnySpelling)
{
    TCommander commander;
    auto owned = std::make_unique<TDataAction>("NoviProjekt");
    // The pointer is taken before the move and stays valid, since the commander then holds the
    // same object.
    TDataAction* action = owned.get();
    commander.InsertAction(std::move(owned));
    EXPECT_EQ(commander.FindAction("noviprojekt"), action);
    EXPECT_EQ(action->Name, "NOVIPROJEKT");
}

TEST(TCommander, InvalidOrTakenNamesAreRefused)
{
    TCommander commander;
    commander.AddNewAction("Spremi");
    for (const char* name : {"spremi", "", "1abc", "ima razmak", "a-b"})
        EXPECT_THROW(commander.AddNewAction(name), std::invalid_argument) << name;
    EXPECT_EQ(commander.Count(), 1);
}

} // namespace
} // namespace kastro
