/*
 * Checks that part pictures are kept as files in a folder only the user can enter, that a
 * duplicated part can still read its picture after the original is gone, and that a file
 * disappears with its owner.
 */
#include "costing/cutpart.h"
#include "costing/partpicturefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;

TEST(PartPictureFileTest, PicturesLiveInAPrivateFolderUnderOwnNamesWhileTheirPartLives)
{
    struct stat folder {};
    ASSERT_EQ(::stat(PartPictureFolder().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    auto part = std::make_unique<Tcd>();
    // The length is given because the data has a zero byte after PNG; without it the string would
    // end after four characters instead of ten.
    part->SetImage(std::string("\x89PNG\0bytes", 10));
    auto copy = part->Dupliraj();
    EXPECT_EQ(copy->GetImage(), part->GetImage());
    EXPECT_EQ(part->GetImage().size(), 10u);

    Tcd other;
    other.SetImage("other");
    EXPECT_EQ(other.GetImage(), "other");

    // A name planted in the folder is never taken over.
    const TPartPictureFile probe("probe");
    // File names are numbers, so the probe's number plus one is the likely next name: after 7.pic
    // the test plants 8.pic, and the next picture must go elsewhere.
    const fs::path planted = fs::path(PartPictureFolder()) / (std::to_string(std::stoul(fs::path(probe.Path()).stem().string()) + 1) + ".pic");
    { std::ofstream(planted) << "planted"; }
    const TPartPictureFile next("mine");
    EXPECT_NE(next.Path(), planted.string());
    EXPECT_EQ(next.Load(), "mine");

    part.reset();
    EXPECT_EQ(copy->GetImage().size(), 10u);  // the copy still holds the picture
    EXPECT_EQ(Tcd().GetImage(), "");
    fs::remove(planted);

    std::string gone;
    {
        const TPartPictureFile scoped("scoped");
        gone = scoped.Path();
        EXPECT_TRUE(fs::exists(gone));
    }
    EXPECT_FALSE(fs::exists(gone));
}

} // namespace
} // namespace kastro
