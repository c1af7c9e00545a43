/*
 * Passes a trimmed program path and its arguments to the launcher; a blank path returns false
 * without a start, and the launcher's messages go to the NC log.
 */
#include "cnc/writers/cncconverter.h"

#include "cnc/nclog.h"
#include "foundation/converterlauncher.h"
#include "foundation/textcase.h"

namespace kastro {

bool StartCncConverter(const std::string& exec, std::vector<std::string> arguments, bool wait, const std::string& what)
{
    const std::string program = TrimBlanks(exec);
    if (program.empty())
        return false;
    return LaunchProgram({program, std::move(arguments), wait,
                          [what](const std::string& text) { NcLog(what + ": converter: " + text); }});
}

} // namespace kastro
