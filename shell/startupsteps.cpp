/*
 * Runs start-up and shutdown as lists of steps, with steps from other subsystems merged in by the
 * number in their ids. Loading begins with the settings, because later steps read WConfig, and
 * shutdown saves those settings before it releases them. Steps share their results through
 * program-wide objects, not through return values, so their order is the one thing that makes each
 * step's data available to the next.
 */
#include "shell/startupsteps.h"

#include "catalogues/pricemargins.h"
#include "costing/optimizationsets.h"
#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/nametables.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/systemconstants.h"
#include "foundation/varmultinames.h"
#include "foundation/translator.h"
#include "render/glcontext.h"
#include "model/elementlibrary.h"
#include "foundation/exerunner.h"
#include "shell/languagetexts.h"
#include "shell/linksettings.h"
#include "shell/loadsettings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace kastro {

namespace {

StartupTrace& Trace()
{
    // Made on first use, so a trace can be set at any time without depending on the initialisation
    // order of globals.
    static StartupTrace trace;
    return trace;
}

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void ReadSettings()
{
    LoadSettings();
    // Needs WConfig, so LoadSettings has to run first.
    SetOptimizerSettingsDefaults(*WConfig);
    // Folder and name are joined as they are, with no separator added.
    LoadLinkSettings(WConfig->Folder() + WConfig->FileName());
}

// Colour and depth bits, anti-aliasing and vertical sync of every new rendering context.
void ApplyGraphicsSettings()
{
    TContextDefaults& defaults = ContextDefaults();
    defaults.ColorBits = WConfig->Colorbit;
    defaults.DepthBits = WConfig->DepthBit;
    // A setting outside the range goes to the nearer end before the cast: -1 becomes 0, and a
    // value above csa16xHQ becomes csa16xHQ.
    defaults.AntiAliasing = static_cast<TGLAntiAliasing>(std::clamp(WConfig->FSAA, 0, static_cast<int>(csa16xHQ)));
    defaults.VSync = WConfig->Vsync ? vsmSync : vsmNoSync;
}

void LoadBoardTypes()
{
    const std::string file = FindPathNoCase(SystemFolder, "TipDaske.dat");
    // Without the file the list stays as it was and the start goes on.
    if (IsFile(file))
        BoardTypeList.LoadFromFile(file);
}

void SetTranslatorMode()
{
    // Keeps the low byte: 257 becomes 1.
    Translator->Mode = static_cast<uint8_t>(WConfig->TranslateMode & 0xFF);
    Translator->TRANSLATEPARTS = WConfig->TRANSLATEPARTS;
}

// The number of a step id: "D10" is 10.
int StepNumber(const std::string& id)
{
    // An id without digits counts as 0 and so goes ahead of the numbered steps.
    const auto digits = id.find_first_of("0123456789");
    return digits == std::string::npos ? 0 : std::atoi(id.c_str() + digits);
}

} // namespace

void SetStartupTrace(StartupTrace trace)
{
    Trace() = std::move(trace);
}

void RunStartupSteps(const TStartupSteps& steps)
{
    for (const TStartupStep& step : steps) {
        if (Trace())
            Trace()(step.Id);
        else
            LogDebug("Start-up step " + step.Id);
        // An exception thrown by a step leaves the loop, so the steps after it do not run.
        step.Run();
    }
}

TStartupSteps JoinStartupSteps(TStartupSteps steps, const TStartupSteps& added)
{
    for (const TStartupStep& step : added) {
        // Finds the first step with a larger number and inserts before it: an added D8 lands after
        // the base D8 and before D10. Added steps of equal number keep their own order, and one
        // beyond the last number goes to the end. This relies on the base list being in ascending
        // order.
        const auto after = std::find_if(steps.begin(), steps.end(), [&](const TStartupStep& s) {
            return StepNumber(s.Id) > StepNumber(step.Id);
        });
        steps.insert(after, step);
    }
    return steps;
}

TStartupSteps StartupDataSteps()
{
    // Keep the numbers ascending when adding a step, since joining searches by them. D1 has to
    // stay ahead of the steps that dereference WConfig.
    return {
        {"D1", ReadSettings},
        {"D2", ApplyGraphicsSettings},
        {"D3",
         [] {
             SetLanguageFolderName(WConfig->CurrentLang.Get() + "\\");
             LoadSystemVarNames();
         }},
        {"D4", LoadBoardTypes},
        {"D6", [] { LoadSystemConstants(FindPathNoCase(ConfigFolder, "SysConst.dat")); }},
        {"D7", SetTranslatorMode},
        {"D8", LoadLanguageTexts},
        {"D10", BindElementLibrary},
        {"D11", LoadPriceMarginDefaults},
        {"D14", [] { TExeRunner::RunListValues(&WConfig->RunnerFiles); }},
    };
}

void LoadStartupData(const TStartupSteps& added)
{
    RunStartupSteps(JoinStartupSteps(StartupDataSteps(), added));
}

TStartupSteps ShutdownSteps()
{
    // F5 must come before F6, which destroys the settings. On a second run F5 finds WConfig empty
    // and writes nothing. A step joined after F6 can no longer use the settings.
    return {
        {"F1", FreeSystemConstants},
        {"F3", [] { BoardTypeList.Clear(); }},
        {"F5", [] { if (WConfig) WConfig->SaveIniFile(); }},
        {"F6", [] { WConfig.reset(); }},
        {"F8", [] { ElementLibrary.reset(); }},
    };
}

void FreeStartupData(const TStartupSteps& added)
{
    RunStartupSteps(JoinStartupSteps(ShutdownSteps(), added));
}

} // namespace kastro
