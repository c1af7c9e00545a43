#pragma once
// A program folder for the woodWOP-family collector writers: the drawing bench's
// CncSetup.ini, boards and holes, a streamed tool list in the Tool folder, the NC
// log, and the programs read back as UTF-8 text and as lines.

#include "cnc/cncalatlist.h"
#include "cnc/cnctools.h"
#include "cnc/gcodereader.h"
#include "cnc/nclog.h"
#include "dxfwriterbench.h"
#include "foundation/codepage.h"
#include "joints/raspored.h"

#include <string>
#include <vector>

namespace kastro {

struct CollectorWriterBench : DxfWriterBench {
    CollectorWriterBench() { CreateNcLogSession(); }
    ~CollectorWriterBench() { FreeNcLogSession(); }

    // Drills of that diameter for each pass type and every direction.
    void Drills(double diameter, std::initializer_list<int> passTypes)
    {
        for (int passType : passTypes)
            for (TToolOrientation o : {toZminus, toXminus, toXplus, toYminus, toYplus}) {
                auto* drill = new TCncToolDrill(&tools);
                drill->SetToolNumber(100 + int(tools.Count()));
                drill->SetName("D" + std::to_string(int(diameter)));
                drill->SetDIAMeter(diameter);
                drill->SetDrillType(passType);
                drill->SetToolOrientation(o);
                tools.Add(drill);
            }
    }
    TAbstractCncTool& Mill(int number, const std::string& name, double diameter)
    {
        auto* mill = new TCncToolMill(&tools);
        mill->SetToolNumber(number);
        mill->SetName(name);
        mill->SetDIAMeter(diameter);
        tools.Add(mill);
        return *mill;
    }
    TCncToolSaw& Saw(int number, const std::string& name, int axis, double thickness)
    {
        auto* saw = new TCncToolSaw(&tools);
        saw->SetToolNumber(number);
        saw->SetName(name);
        saw->SetAxis(axis);
        saw->SetThickness(thickness);
        tools.Add(saw);
        return *saw;
    }
    // The tool list as the TOOLFILENAME of the writers' sections.
    void SaveTools(const std::string& name = "tools.tls") { tools.SaveToFile((path() / "Tool" / name).string()); }
    static void PassType(TgrupaRupa& group, int passType) { group.Raspored()->TipProlaza = std::uint8_t(passType); }

    std::string Utf8(const std::string& name) const { return Cp1250ToUtf8(OutText(name)); }
    std::vector<std::string> Log() const { return NcLogSession()->Lines(); }

    TCncAlatList tools;
};

// The lines of a program text split at CR LF.
inline std::vector<std::string> CollectorTextLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Whether the text holds these lines one after the other.
inline bool HasCollectorLines(const std::string& text, const std::string& block)
{
    return ("\r\n" + text + "\r\n").find("\r\n" + block + "\r\n") != std::string::npos;
}

// Every line, the last one too, ends in CR LF.
inline bool AllLinesEndInCrLf(const std::string& raw)
{
    if (raw.empty() || raw.size() < 2 || raw.substr(raw.size() - 2) != "\r\n")
        return false;
    for (std::size_t k = 0; k < raw.size(); ++k)
        if (raw[k] == '\n' && (k == 0 || raw[k - 1] != '\r'))
            return false;
    return true;
}

} // namespace kastro
