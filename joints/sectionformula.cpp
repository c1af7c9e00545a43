// The [FORMULE] section's exports: values that other joints and the element read.
#include "foundation/stringlist.h"
#include "joints/link.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "joints/spoj.h"

#include <exception>

namespace kastro {

void TSectionFormula::CalcSpecial(TlinkList& list)
{
    TMakro* makro = Parent() ? Parent()->Makro() : nullptr;
    Tspoj* joint = makro ? makro->Spoj() : nullptr;
    // Copied: evaluating may not change the lines, but the text is kept apart anyway.
    const std::vector<std::string> lines = Varijable().Lines;
    for (const std::string& line : lines) {
        const std::string name = NameOfLine(line);
        if (name.size() <= 2 || name[0] != '#')
            continue;
        std::string value;
        try {
            value = Varijable().ParseVarAsString(ValueOfLine(line));
        } catch (const std::exception&) {
            continue;
        }
        if (name[1] != '#')
            list.AddVar(name, value);
        else if (joint)
            joint->AddVar(name, value);
    }
}

} // namespace kastro
