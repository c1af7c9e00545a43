#pragma once
// An element with three upright boards whose front-left corners lie at 0, 300 and
// 600 mm along X, with the dimension and label hooks of the drafting subsystem.

#include "drafting/dimensions/dimensionservices.h"
#include "drafting/dimensions/kotasystem.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"

#include <gtest/gtest.h>

#include <memory>

namespace kastro::test {

inline std::unique_ptr<TElement> MakeDimensionElement()
{
    auto e = std::make_unique<TElement>();
    e->Initialize(0, 0, 0, 720, 600, 560, 18);
    for (double x : {0.0, 300.0, 600.0})
        Tdaska::CreateDaska(e.get(), x, 0, 0, 720, 560, 18)->SetSmjer(VertBok);
    return e;
}

class DimensionElementFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = ModelServices();
        RegisterElementDimensions();
        element = MakeElement();
    }
    void TearDown() override
    {
        element.reset();
        ModelServices() = saved;
    }

    static std::unique_ptr<TElement> MakeElement() { return MakeDimensionElement(); }
    Tdaska* Board(int i) { return static_cast<Tdaska*>(element->ChildDaska().Item(i)); }
    TkotaSystem& Kote() { return static_cast<TkotaSystem&>(*element->KotaSystem()); }
    // A fixed chain row of the front view along X over the boards' corner 0.
    TRedKotaElementa* ChainRow(int view = 1, std::initializer_list<int> boards = {0, 1, 2})
    {
        TkotaSystem& k = Kote();
        k.FinishLine();
        for (int b : boards)
            k.StartLine(Board(b), 0, view);
        TRedKotaElementa* row = k.ActiveLine();
        k.FinishLine();
        return row;
    }

    TModelServices saved;
    std::unique_ptr<TElement> element;
};

} // namespace kastro::test
