#pragma once
// A drawing plane with a 100 mm line and a linear dimension along it, for the
// dimension windows' tests.

#include "drafting/sketch/kotalist.h"
#include "drafting/sketch/plane.h"
#include "support/screenshot.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace kastro::testing {

class DimensionWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        line = TShapeFactory::AddLine(plane.ShapeCollection(), {0, 0, 0}, {0.1f, 0, 0});
        kota = plane.KotaList().AddKota(line->FirstPoint(), line->LastPoint(), 0, "TOjectKota");
        ASSERT_NE(kota, nullptr);
    }

    template <class T>
    static T* Control(QWidget& window, const char* name)
    {
        T* control = window.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static void SaveShot(QWidget& window, const char* name)
    {
        EXPECT_TRUE(SaveScreenshot(window, QString("%1.png").arg(name)));
    }

    TBasePlane plane;
    TShapeLine* line = nullptr;
    TOjectKota* kota = nullptr;
};

} // namespace kastro::testing
