// The export template: settings before the header, the three sections with their row
// blocks, keywords and comments, integer keys, token replacement and the choice of
// the template file in its folder.

#include "cnc/fileexport.h"
#include "shell/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

using Lines = std::vector<std::string>;

// The entries of a section, a row block as "[line|line]".
Lines SectionEntries(const TFileBody* section)
{
    Lines out;
    // A section that was never opened gives one entry "(none)", so it can't be mistaken for a
    // section that exists and holds nothing, which gives no entries.
    if (!section)
        return {"(none)"};
    for (int k = 0; k < section->Count(); ++k) {
        // Plain lines and row blocks share one index range. Getred gives null where a plain line
        // stands, and Line is asked for just those indexes.
        if (const TFileRed* red = section->Getred(k)) {
            std::string text = "[";
            for (int i = 0; i < red->Count(); ++i)
                text += (i ? "|" : "") + (*red)[i];
            out.push_back(text + "]");
        } else {
            out.push_back(section->Line(k));
        }
    }
    return out;
}

TEST(FileExportTemplate, SectionsKeywordsAndComments)
{
    TFileExport t;
    // Keywords appear here in mixed case, and comments stand both before the header and inside a
    // row block, so the lists expected below show that neither changes how a section is split.
    t.SetFileData({"/ a comment",
                   "EDIM=10",
                   "edimdec=3",
                   "XPOS=x1",
                   "Razdvoji",
                   "Zaglavlje",
                   "HEAD ANAME",
                   "/ dropped",
                   "redak",
                   "ROW1",
                   "/ dropped too",
                   "ROW2",
                   "EndRedak",
                   "ENDZAGLAVLJE",
                   "FOOTER",
                   "REDAK",
                   "END",
                   "ENDFOOTER",
                   "BODY",
                   "BODY ",
                   "REDAK",
                   "RUPE",
                   "ENDREDAK",
                   "REDAK",
                   "ENDREDAK",
                   "ENDBODY"});
    t.PrepareExport();
    // Neither the comment nor the Razdvoji switch stays among the settings. "edimdec=3" keeps its
    // spelling here although it is matched to Edimdec without regard to case.
    EXPECT_EQ(t.Settings.Lines(), (Lines{"EDIM=10", "edimdec=3", "XPOS=x1"}));
    EXPECT_TRUE(t.Razdvoji);
    EXPECT_EQ(t.Edim, 10);
    EXPECT_EQ(t.Edimdec, 3);
    EXPECT_EQ(t.EkolDec, 2); // untouched keys keep their defaults
    EXPECT_EQ(SectionEntries(t.FZagl.get()), (Lines{"HEAD ANAME", "[ROW1|ROW2]"}));
    // "BODY " with its blank is a plain line; an empty block stays an empty block
    EXPECT_EQ(SectionEntries(t.Fbody.get()), (Lines{"BODY ", "[RUPE]", "[]"}));
    // the footer knows no row blocks
    EXPECT_EQ(SectionEntries(t.FFoot.get()), (Lines{"REDAK", "END"}));
    // Null has two causes: index 0 is the plain line "BODY ", while index 3 lies past the three
    // entries 0 to 2.
    EXPECT_EQ(t.Fbody->Getred(0), nullptr);
    EXPECT_EQ(t.Fbody->Getred(3), nullptr);

    // a token set as "x1" replaces only "X1"
    EXPECT_EQ(t.GetNameLine("xpos"), "X1");
    // The new text contains the token itself, so inserted text must not be searched again: two
    // tokens become "X1+X1 X1+X1" and no more.
    std::string line = "x1 X1 X1";
    t.DoSwap(line, "XPOS", "X1+X1");
    EXPECT_EQ(line, "x1 X1+X1 X1+X1");
    t.DoSwap(line, "MISSING", "7");
    EXPECT_EQ(line, "x1 X1+X1 X1+X1");
}

TEST(FileExportTemplate, WithoutHeaderEverythingIsSettingsAndBadIntegersAreErrors)
{
    TFileExport t;
    t.SetFileData({"EKOLDEC=4", "PLAIN", "BODY", "B", "ENDBODY"});
    t.PrepareExport();
    // Without a header, "B" from inside the body lands in the settings too. The section keywords
    // themselves are left out, and EKOLDEC is still read as 4.
    EXPECT_EQ(t.Settings.Lines(), (Lines{"EKOLDEC=4", "PLAIN", "B"}));
    EXPECT_EQ(t.EkolDec, 4);
    EXPECT_EQ(t.FZagl, nullptr);
    EXPECT_EQ(t.FFoot, nullptr);

    for (const char* bad : {"EDIM=abc", "INCA=1.5", "EKOL="}) {
        TFileExport b;
        // The header has to follow, because it is what makes the line before it a setting.
        b.SetFileData({bad, "ZAGLAVLJE", "ENDZAGLAVLJE"});
        try {
            b.PrepareExport();
            ADD_FAILURE() << bad << " was taken";
        } catch (const TTemplateError& e) {
            // The message must quote the whole faulty line, key and value, so that it can be found
            // in the template.
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

TEST(FileExportTemplate, SetFormatPatterns)
{
    const TFileExport t;
    // The number of zeros after the point is the number of decimals; zero and negative counts both
    // drop the point.
    const std::pair<int, const char*> cases[] = {
        {3, "############0.000"}, {1, "############0.0"}, {0, "############0"}, {-1, "############0"}};
    for (const auto& [decimals, pattern] : cases)
        EXPECT_EQ(t.setFormat(decimals), pattern) << decimals;
}

TEST(FileExportTemplate, FirstTemplateByNameReadByFullPathInItsEncoding)
{
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "ansi");
    std::filesystem::create_directories(folder.path() / "utf8");
    // Windows-1250 without a byte-order mark; "B.XNC" sorts before "c.xnc"
    folder.Write("ansi/c.xnc", "SECOND\r\n");
    // The literal is split after \xE8 because the "e" of "ep" is a hex digit and would be taken
    // into the escape. The upper-case extension must still match the "xnc" asked for.
    folder.Write("ansi/B.XNC", "ZAGLAVLJE\r\n\xE8" "ep\r\nENDZAGLAVLJE\r\n");
    folder.Write("ansi/a.txt", "NOT A TEMPLATE\r\n");
    folder.Write("utf8/t.xnc", "\xEF\xBB\xBF" "čep\n");
    const auto before = std::filesystem::current_path();
    TFileExport t;
    ASSERT_TRUE(t.ChekExportFiles((folder.path() / "ansi").string() + "/", "xnc"));
    // The working folder belongs to the whole process, so the search must leave it unchanged.
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_EQ(t.FileData, (Lines{"ZAGLAVLJE", "čep", "ENDZAGLAVLJE"}));

    ASSERT_TRUE(t.ChekExportFiles((folder.path() / "utf8").string(), "xnc"));
    EXPECT_EQ(t.FileData, Lines{"čep"});

    // Finding no template is a plain false and also empties the lines of the previous call; a
    // folder that doesn't exist throws instead.
    EXPECT_FALSE(t.ChekExportFiles((folder.path() / "utf8").string(), "tlf"));
    EXPECT_TRUE(t.FileData.empty());
    EXPECT_THROW(t.ChekExportFiles((folder.path() / "missing").string(), "xnc"), TTemplateError);
}

} // namespace
} // namespace kastro
