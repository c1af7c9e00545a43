#include "model/daskasplitter.h"

#include "foundation/defaultdata.h"
#include "foundation/messagetexts.h"

#include <algorithm>
#include <cmath>

namespace kastro {

std::string LayerBoardName(const std::string& boardName, int layer, int layers)
{
    return boardName + "_" + std::to_string(layer) + "/" + std::to_string(layers);
}

int GluingNoteLine()
{
    const TdefLjepljenje& d = ProgramDefaults.DefLjepljenje;
    return d.AddMessageOnGluing ? std::clamp(d.GluingMessageNum, 0, 10) : 0;
}

void PutGluingNote(std::vector<std::string>& remarks, int line, double thickness)
{
    if (line < 0)
        return;
    if (remarks.size() <= std::size_t(line))
        remarks.resize(std::size_t(line) + 1);
    remarks[std::size_t(line)] =
        S_00015 + " (" + std::to_string(static_cast<long long>(std::nearbyint(thickness))) + ")";
}

} // namespace kastro
