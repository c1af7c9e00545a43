#pragma once
// Tool lists for the writer tests: a drill for each direction, a named mill and a saw
// for each table axis, added in the order the calls come.

#include "cnc/cncalatlist.h"
#include "cnc/cnctools.h"

#include <string>
#include <vector>

namespace kastro {

// Drills of the diameter, one for each direction, numbered 1 + the direction.
inline std::vector<TCncToolDrill*> AddDirectionDrills(TCncAlatList& tools, double diameter)
{
    std::vector<TCncToolDrill*> drills;
    for (TToolOrientation o : {toZminus, toXminus, toXplus, toYminus, toYplus}) {
        auto* drill = new TCncToolDrill(&tools);
        drill->SetToolNumber(1 + int(o));
        drill->SetDIAMeter(diameter);
        drill->SetToolOrientation(o);
        drill->SetDrillType(0);
        tools.Add(drill);
        drills.push_back(drill);
    }
    return drills;
}

inline TCncToolMill& AddNamedMill(TCncAlatList& tools, int number, const std::string& name, double diameter)
{
    auto* mill = new TCncToolMill(&tools);
    mill->SetToolNumber(number);
    mill->SetName(name);
    mill->SetDIAMeter(diameter);
    tools.Add(mill);
    return *mill;
}

// Saws of the diameter along X and along Y, numbered firstNumber and the next one.
inline std::vector<TCncToolSaw*> AddAxisSaws(TCncAlatList& tools, int firstNumber, double diameter)
{
    std::vector<TCncToolSaw*> saws;
    for (int axis : {0, 1}) {
        auto* saw = new TCncToolSaw(&tools);
        saw->SetToolNumber(firstNumber + axis);
        saw->SetDIAMeter(diameter);
        saw->SetAxis(axis);
        tools.Add(saw);
        saws.push_back(saw);
    }
    return saws;
}

} // namespace kastro
