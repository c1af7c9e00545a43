#include "drafting/sketch/kotalist.h"
#include "drafting/sketch/plane.h"
#include "drafting/sketch/sketchservices.h"
#include "projectfiles/projectwindow_fixture.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

using ::testing::HasSubstr;
using testing::ReadBytes;

class ProjectPlanes : public testing::ProjectWindowTest {
protected:
    TPlaneCollection* Planes()
    {
        if (!dynamic_cast<TPlaneCollection*>(holder->Planes())) {
            RegisterSketchServices();
            NewProject();
        }
        return dynamic_cast<TPlaneCollection*>(holder->Planes());
    }
};

TEST_F(ProjectPlanes, PlanesAreSavedWithTheProjectAndWrittenAgainByteForByte)
{
    const std::string empty = ReadBytes(Saved("empty.S3D"));
    TPlaneCollection* planes = Planes();
    ASSERT_NE(planes, nullptr);
    // A project without planes writes the node as before.
    EXPECT_EQ(ReadBytes(Saved("empty.S3D")), empty);

    TBasePlane* plane = planes->MakeNewPlane();
    TShapeLine* line = TShapeFactory::AddLine(plane->ShapeCollection(), {0, 0, 0}, {0.1f, 0, 0});
    plane->KotaList().AddKota(line->FirstPoint(), line->LastPoint(), 0.02f, "TMeasureKota");
    const std::string first = ReadBytes(Saved("p.S3D"));
    EXPECT_THAT(first, HasSubstr("<PLANES>"));

    NewProject();
    LoadProjectFile(&scene, (folder / "p.S3D").string());
    TPlaneCollection* read = Planes();
    ASSERT_EQ(read->Count(), 1);
    EXPECT_EQ(read->getPlane(0)->ShapeCollection().Count(), 1);
    EXPECT_EQ(read->getPlane(0)->KotaList().Count(), 1);
    EXPECT_EQ(ReadBytes(Saved("p.S3D")), first);
}

} // namespace
} // namespace kastro
