/*
 * Connects the shared list of joint makers to the program: one function fills it from the settings
 * file, another hooks it into the model services. A failed load is reported but does not stop the
 * start.
 */
#include "joints/makrospojstartup.h"

#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "joints/makrospoj.h"
#include "model/modelservices.h"

#include <exception>

namespace kastro {

std::string DefaultKdsFile()
{
    return FindPathNoCase(SystemFolder, DefaultKdsFileName);
}

void LoadAutomaticJointsAtStart(const std::function<void(const std::string& message)>& tellUser)
{
    try {
        PocetniSpojevi().Ucitaj(DefaultKdsFile());
    } catch (const std::exception& error) {
        LogError(std::string("Automatic joints read only in part: ") + error.what());
        if (tellUser)
            tellUser(std::string("Dinamički spojevi nisu učitani do kraja.\n") + error.what());
    }
}

void RegisterAutomaticJoints()
{
    // The list is fetched at each call, so makers loaded or edited after registration take effect.
    ModelServices().DINASpoji = [](int role, TKastroObject* board, TKastroObject* partner, TElement* owner,
                                   int side) { PocetniSpojevi().DINASpoji(role, board, partner, owner, side); };
}

} // namespace kastro
