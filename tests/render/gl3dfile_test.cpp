// The 3D file registry: a reader per extension, found whatever the letter case.
#include "render/gl3dfile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kastro {
namespace {

TEST(Load3DFile, PicksTheReaderByTheFilesExtension)
{
    std::string seen;
    Register3DFileReader(".3d1", [&seen](const std::string& fn) {
        seen = fn;
        return std::make_unique<TGl3DVBO>();
    });
    Register3DFileReader(".bad", [](const std::string&) -> std::unique_ptr<TGl3DFile> {
        throw std::runtime_error("damaged");
    });
    auto model = Load3DFile("/models/dir.obj/Hinge.v2.3D1");
    ASSERT_NE(model, nullptr);
    EXPECT_STREQ(model->ClassName(), "TGl3DVBO");
    EXPECT_EQ(seen, "/models/dir.obj/Hinge.v2.3D1");
    EXPECT_EQ(Load3DFile("/models/dir.3d1/Hinge"), nullptr);
    EXPECT_EQ(Load3DFile("/models/x.bad"), nullptr);

    Register3DFileReader(".3D1", nullptr);
    EXPECT_EQ(Load3DFile("/models/Hinge.3d1"), nullptr);
    Register3DFileReader(".bad", nullptr);
}

} // namespace
} // namespace kastro
