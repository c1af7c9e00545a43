/*
 * Checks that sketch planes survive a trip through a project file. Each test builds a plane with a
 * dimension on it, saves, loads the file again and compares the planes that come back. Saving once
 * more must give the same bytes, which catches anything lost or changed on loading. The fixture
 * supplies the project, the scene and the folder used for saving.
 */
#include "drafting/sketch/dimensions.h"
#include "drafting/sketch/kotalist.h"
#include "drafting/sketch/plane.h"
#include "drafting/sketch/sketchservices.h"
#include "model/element.h"
#include "projectfiles/projectwindow_fixture.h"
#include "render/boxobjects.h"

#include <gmock/gmock.h>

#include <cmath>

namespace kastro {
namespace {

using ::testing::HasSubstr;
using testing::ReadBytes;

class ProjectPlanes : public testing::ProjectWindowTest {
protected:
    // Gives the project's plane collection. If the project holds another kind, the sketch services
    // are registered and a new project is started to get one, so call this before adding elements.
    // A null result means that this did not help.
    TPlaneCollection* Planes()
    {
        if (!dynamic_cast<TPlaneCollection*>(holder->Planes())) {
            RegisterSketchServices();
            NewProject();
        }
        return dynamic_cast<TPlaneCollection*>(holder->Planes());
    }
};

// The project information carries the new project's time stamp, which differs
// between two new projects; the rest of the file must not.
std::string WithoutProjectInfo(std::string text)
{
    // Cuts from the opening tag up to the closing one, which stays in the text. Without both tags
    // in that order the text comes back unchanged.
    const std::size_t begin = text.find("<INFO>");
    const std::size_t end = text.find("</INFO>");
    if (begin != std::string::npos && end != std::string::npos && end > begin)
        text.erase(begin, end - begin);
    return text;
}

TEST_F(ProjectPlanes, PlanesAreSavedWithTheProjectAndWrittenAgainByteForByte)
{
    // Saved before Planes() is called, since that call may register the sketch services and start
    // a new project.
    const std::string empty = ReadBytes(Saved("empty.S3D"));
    TPlaneCollection* planes = Planes();
    ASSERT_NE(planes, nullptr);
    // A project without planes writes the node as before.
    EXPECT_EQ(WithoutProjectInfo(ReadBytes(Saved("empty.S3D"))), WithoutProjectInfo(empty));

    TBasePlane* plane = planes->MakeNewPlane();
    TShapeLine* line = TShapeFactory::AddLine(plane->ShapeCollection(), {0, 0, 0}, {0.1f, 0, 0});
    plane->KotaList().AddKota(line->FirstPoint(), line->LastPoint(), 0.02f, "TMeasureKota");
    const std::string first = ReadBytes(Saved("p.S3D"));
    EXPECT_THAT(first, HasSubstr("<PLANES>"));

    // Starting from a new project means that the plane counted below comes from the file.
    NewProject();
    LoadProjectFile(&scene, (folder / "p.S3D").string());
    TPlaneCollection* read = Planes();
    ASSERT_EQ(read->Count(), 1);
    EXPECT_EQ(read->getPlane(0)->ShapeCollection().Count(), 1);
    EXPECT_EQ(read->getPlane(0)->KotaList().Count(), 1);
    EXPECT_EQ(ReadBytes(Saved("p.S3D")), first);
}

// A dimension between two cabinets' grips stays bound to them after reopening, and
// the file reads back the same.
TEST_F(ProjectPlanes, ADimensionBetweenCabinetsGripsComesBackBoundToThem)
{
    TPlaneCollection* planes = Planes();
    ASSERT_NE(planes, nullptr);
    for (double x : {0.0, 600.0}) {
        auto* cabinet = new TElement();
        cabinet->Initialize(x, 0, 0, 720, 600, 560, 18);
        holder->DodajElement(cabinet, false);
        cabinet->UpdateSelectionBox();
    }
    TBasePlane* plane = planes->MakeNewPlane();
    // Looks the element up at each call, so after reopening the same lambda gives the grips of the
    // reloaded cabinets.
    const auto grip = [&](int element) { return TopElement(element)->SelectionBox().getSelectionObject(0); };
    auto* kota = dynamic_cast<TOjectKota*>(plane->KotaList().AddKota(grip(0), grip(1), 0.02f, "TMeasureKota"));
    ASSERT_TRUE(kota);
    const double value = kota->GetValueAsFloat();
    ASSERT_GT(value, 0);
    const std::string first = ReadBytes(Saved("grips.S3D"));

    Reopen((folder / "grips.S3D").string());
    TPlaneCollection* read = Planes();
    ASSERT_EQ(read->Count(), 1);
    ASSERT_EQ(read->getPlane(0)->KotaList().Count(), 1);
    auto* reread = dynamic_cast<TOjectKota*>(read->getPlane(0)->KotaList().getKota(0));
    ASSERT_TRUE(reread);
    ASSERT_TRUE(reread->First()->Bound() && reread->Second()->Bound());
    // Sums the coordinate differences without their signs, so a shift along any axis shows.
    const auto at = [](const Vec3f& a, const Vec3f& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z); };
    EXPECT_LT(at(reread->First()->GetValue(), grip(0)->AbsoluteAffinePosition()), 1e-4f);
    EXPECT_LT(at(reread->Second()->GetValue(), grip(1)->AbsoluteAffinePosition()), 1e-4f);
    EXPECT_DOUBLE_EQ(reread->GetValueAsFloat(), value);
    EXPECT_EQ(ReadBytes(Saved("grips.S3D")), first);
}

} // namespace
} // namespace kastro
