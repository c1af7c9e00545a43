#include "cnc/writers/cncconverter.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/nclog.h"
#include "foundation/stringlist.h"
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

bool ConvertCncJob()
{
    TCncJobRecord* job = CncJobRecord();
    if (!job || !job->CncClass || job->Files.empty())
        return false;
    const TCnCClass* kind = job->CncClass;
    while (kind && !kind->DoConvertFiles)
        kind = kind->Parent;
    if (!kind)
        return false;
    StringList files;
    for (const std::string& file : job->Files)
        files.Add(file);
    job->Files.clear();
    kind->DoConvertFiles(job->IniSection, files);
    return true;
}

} // namespace kastro
