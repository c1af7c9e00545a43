#pragma once
// A project of plain cabinets for the adders and panels: the factory defaults with
// the worktop, plinth and leg values the cases are worked out with, a 4000 x 3000
// room, the project current, and every accessory described in one line.

#include "construction/adderservices.h"
#include "construction/carcass/carcass_test_support.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/hardwareroles.h"
#include "model/daska.h"
#include "model/holder.h"
#include "model/selection.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace kastro::adderstest {

class AdderProject : public carcasstest::CarcassState {
protected:
    AdderProject()
    {
        TdefPoliceRp& rp = ProgramDefaults.DefPolice;
        rp.rpdeb = 40;
        rp.RPizvucena = 50;
        rp.RpIzucenaNazad = 0;
        rp.RpIzucenaBocno = 20;
        rp.RpDoZidaManjeOd = 30;
        rp.RpMinEH = 400;
        rp.RpMaxEH = 1000;
        rp.SifraRP = "RP01";
        ProgramDefaults.DefNogice = {100, 40, 50, 50, 50, 50};  // height, diameter, insets L, D, P, Z
        ProgramDefaults.DefOstalo.DebCokl = 18;
        ProgramDefaults.DefOstalo.debda = 18;
        AdderServices().ActiveRoom = [] { return TRoomExtent{4000, 3000}; };
        SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
        holder.MakeCurrent();
    }
    ~AdderProject() override
    {
        RecalcList.WaitFor();
        AdderServices() = {};
        SetMessageHandler({});
        CurrentHolder = nullptr;
        CurrentSelection = nullptr;
    }

    // A plain element of the kind standing at (x, y, z), added to the project.
    TElement* Add(TTipElementa kind, double x, double z, double width, double depth, double height = 720,
                  double y = 0, double angle = 0)
    {
        auto* e = new TElement();
        e->Initialize(x, y, z, height, width, depth, 18);
        e->SetTipElementa(kind);
        e->SetKut(1, angle);
        e->SetNaziv("E" + std::to_string(holder.Elements().size() + 1));
        holder.DodajElement(e, true);
        return e;
    }

    std::vector<TElement*> OfType(TTipElementa kind) const
    {
        std::vector<TElement*> found;
        for (TElement* e : holder.Elements())
            if (e->TipElementa == kind)
                found.push_back(e);
        return found;
    }

    // "X Y Z width height depth angle | variables" with whole or two-decimal numbers.
    static std::string Describe(TElement& e)
    {
        std::ostringstream out;
        const auto num = [&](double v) {
            const double r = std::round(v * 100) / 100;
            out << (r == 0 ? 0.0 : r) << ' ';
        };
        for (double v : {e.XPos(), e.YPos(), e.ZPos(), e.Sirina(), e.Visina(), e.Dubina(), e.Kut()})
            num(v);
        out << '|';
        for (int i = 0; i < e.Varijable().Count(); ++i)
            out << ' ' << e.Varijable()[i];
        return out.str();
    }

    std::vector<std::string> DescribeAll(TTipElementa kind) const
    {
        std::vector<std::string> lines;
        for (TElement* e : OfType(kind))
            lines.push_back(Describe(*e));
        return lines;
    }

    static Tdaska& Board(TElement& e, int index = 0)
    {
        return *static_cast<Tdaska*>(e.ChildDaska().Item(index));
    }

    TElementHolder holder{nullptr};
    std::vector<std::string> messages;
};

} // namespace kastro::adderstest
