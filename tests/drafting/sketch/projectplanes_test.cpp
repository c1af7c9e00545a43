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

// The project information carries the new project's time stamp, which differs
// between two new projects; the rest of the file must not.
std::string WithoutProjectInfo(std::string text)
{
    const std::size_t begin = text.find("<INFO>");
    const std::size_t end = text.find("</INFO>");
    if (begin != std::string::npos && end != std::string::npos && end > begin)
        text.erase(begin, end - begin);
    return text;
}

TEST_F(ProjectPlanes, PlanesAreSavedWithTheProjectAndWrittenAgainByteForByte)
{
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
