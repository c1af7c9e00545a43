#include "foundation/vectordrawing.h"
#include "plugins/plotnik/pagedata.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"
#include "tests/foundation/commalocale.h"
#include "tests/foundation/tempdir.h"
#include "tests/plugins/plotnik/plotmessages.h"

#include <QImage>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace kastro {
namespace {

using namespace std::string_literals;
using test::PlotMessages;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

std::uint32_t U32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = v << 8 | std::uint8_t(bytes[at + k]);
    return v;
}

void SetU32At(std::string& bytes, std::size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = char(v >> (8 * k));
}

// The length field of the file header kept right after a change.
std::string WithLength(std::string bytes)
{
    SetU32At(bytes, 78, std::uint32_t(bytes.size()));
    return bytes;
}

// A document with every kind of object: texts outside ASCII, a JPEG picture, a vector
// drawing, a band with a text, a part list and the page counter.
class PkpDocumentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetPlotDefaults();
        TpageData& page = document.NewPage(-1);
        Ttext& text = page.NewText();
        text.SetText("Kuhinja Šćepanović – đak ž");
        TFontRec font;
        font.Name = "Čitko";
        font.Style = 5;
        font.Size = 14;
        text.SetFont(font);
        text.SetXTop(33);

        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(dir.File("slika.jpg")), "JPG"));
        TPrintablePic& picture = page.NewPic();
        picture.LoadPicFromFile(dir.File("slika.jpg"));
        picture.Text().SetText("Pogled sprijeda");

        TVMObjects drawing;
        TVMFface& face = drawing.NewFaceObject().NewFace(3);
        face.Vertices[1] = {100, 0, 0, 1};
        face.Vertices[2] = {0, 50, 0, 0};
        drawing.GetFaceObject(0).NewFace(1).SetText("Š 35");
        TAVec vec;
        vec.SetVec(drawing);
        page.Newvec().SetPic(&vec);

        auto table = std::make_unique<Tsastavnica>(&page);
        table->SetWidth(300);
        table->NewRed(-1).NewText(-1).SetText("%ENAZIV%");
        table->NewRed(-1).NewText(-1).SetText("%RB%");
        page.Add(std::move(table));

        auto bandText = std::make_unique<Ttext>(&document.Header());
        bandText->SetText("Zaglavlje");
        document.Header().Add(std::move(bandText));
        TNumeracija numbering = document.PageCounter().NumData();
        numbering.OdStrane = 2;
        document.PageCounter().SetNumData(numbering);
        document.NewPage(-1).NewText().SetText("druga");
    }

    std::string Saved(const TPageSList& doc)
    {
        const std::string path = dir.File("doc.pkp");
        EXPECT_TRUE(doc.SaveToFile(path));
        return ReadBytes(path);
    }

    TempDir dir;
    TPageSList document;
};

TEST_F(PkpDocumentFixture, SavesAndReadsBackEqual)
{
    const std::string bytes = Saved(document);
    EXPECT_EQ(U32At(bytes, 0), 78u);
    EXPECT_EQ(bytes.substr(4, 17), "\x10Kastro Plotniker");
    EXPECT_EQ(U32At(bytes, 78), bytes.size());
    EXPECT_NE(bytes.find("\xC5\xA0\xC4\x87"), std::string::npos); // texts in UTF-8
    EXPECT_NE(bytes.find("\x05\xC8itko"), std::string::npos);     // font names in Windows-1250

    TPageSList read;
    PlotMessages messages;
    ASSERT_TRUE(read.LoadFromFile(dir.File("doc.pkp"), -1));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(read.Count(), 2);
    const TpageData& page = *read.GetPageData(0);
    ASSERT_EQ(page.Count(), 4);
    const auto& text = dynamic_cast<const Ttext&>(*page.GetElement(0));
    EXPECT_EQ(text.Text(), "Kuhinja Šćepanović – đak ž");
    EXPECT_EQ(text.Font().Name, "Čitko");
    EXPECT_EQ(text.Font().Style, 5);
    EXPECT_EQ(text.XTop(), 33);
    const auto& picture = dynamic_cast<const TPrintablePic&>(*page.GetElement(1));
    EXPECT_EQ(picture.DeFWidth(), 16);
    EXPECT_EQ(picture.Text().Text(), "Pogled sprijeda");
    const auto& vec = dynamic_cast<const TPrintablePic&>(*page.GetElement(2));
    const auto* drawing = dynamic_cast<const TAVec*>(vec.Picture());
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->Picture().Width(), 140);
    EXPECT_EQ(drawing->Picture().GetFaceObject(0).getFace(1).text, "Š 35");
    const auto& table = dynamic_cast<const Tsastavnica&>(*page.GetElement(3));
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Height(), 81);
    EXPECT_EQ(read.Header().Count(), 1);
    EXPECT_EQ(read.PageCounter().NumData().OdStrane, 2);
    EXPECT_EQ(read.GetPageData(1)->Parent(), &read);
    // Everything that was read writes the same bytes again.
    EXPECT_EQ(Saved(read), bytes);
}

TEST_F(PkpDocumentFixture, NumbersReadWithEitherSeparatorAreWrittenWithAFullStop)
{
    // A host whose locale writes decimal commas changes none of the document's numbers.
    test::CommaLocale comma;
    const std::string vec = "OCNT=1\r\nFCNT=1\r\nVCNT=3\r\n"
                            "X=12,25\r\nY=0\r\nZ=0\r\nX=100,75\r\nY=50,5\r\nZ=0\r\nX=12.25\r\nY=0\r\nZ=0\r\n"
                            "VTEXT=kota\r\nVVAL=1234,5\r\nVLNT=0\r\nVLNW=1\r\nVLNC=0\r\n";
    WriteBytes(dir.File("crtez.VEC"), vec);
    TPrintablePic& picture = document.GetPageData(1)->Newvec();
    picture.LoadPicFromFile(dir.File("crtez.VEC"));
    const auto* loaded = dynamic_cast<const TAVec*>(picture.Picture());
    ASSERT_NE(loaded, nullptr);
    const TVMFface& face = loaded->Picture().GetFaceObject(0).getFace(0);
    EXPECT_FLOAT_EQ(face.Vertices[1].x, 108.5f); // moved by the drawing's margin of 20
    EXPECT_FLOAT_EQ(face.Vertices[1].y, 70.5f);
    EXPECT_EQ(face.LabelText(), "kota1,234.5");

    const std::string bytes = Saved(document);
    EXPECT_NE(bytes.find("X=108.5\r\nY=70.5\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("108,5"), std::string::npos);
    EXPECT_NE(bytes.find("VVAL=1234.5\r\n"), std::string::npos);
    TPageSList read;
    ASSERT_TRUE(read.LoadFromFile(dir.File("doc.pkp"), -1));
    const auto& back = dynamic_cast<const TPrintablePic&>(*read.GetPageData(1)->GetElement(1));
    EXPECT_FLOAT_EQ(dynamic_cast<const TAVec*>(back.Picture())->Picture().GetFaceObject(0).getFace(0).Vertices[1].x,
                    108.5f);
}

TEST_F(PkpDocumentFixture, AFileCutByOneByteIsRefusedAndChangesNothing)
{
    const std::string bytes = Saved(document);
    WriteBytes(dir.File("cut.pkp"), bytes.substr(0, bytes.size() - 1));
    const std::string before = Saved(document);
    PlotMessages messages;
    EXPECT_FALSE(document.LoadFromFile(dir.File("cut.pkp"), -1));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Neispravna duzina datoteke !!!"});
    EXPECT_EQ(Saved(document), before);
    EXPECT_THROW(document.LoadFromFile(dir.File("nema.pkp"), -1), std::exception);
}

TEST_F(PkpDocumentFixture, DamagedBlocksAreRefusedAndChangeNothing)
{
    const std::string good = Saved(document);
    const std::size_t pl = good.find("[PL]");
    const std::size_t headerCoordinates = good.find("[FC]\x1B\0\0\0"s, good.find("[HE]"));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not 78", [&] { std::string b = good; b[0] = 77; return b; }()},
        {"coordinates of 28", [&] { std::string b = good; b[headerCoordinates + 4] = 28; return WithLength(b); }()},
        {"font of 166", [&] { std::string b = good; b[good.find("\xA5\0\0\0"s, 82)] = char(0xA6); return WithLength(b); }()},
        {"numbering of 327", [&] { std::string b = good; SetU32At(b, good.find("[NM]") + 12, 327); return WithLength(b); }()},
        {"text beyond the end", [&] { std::string b = good; SetU32At(b, good.find("[TX]") + 4, 0x7FFFFFFF); return WithLength(b); }()},
        {"page count beyond the end", [&] { std::string b = good; SetU32At(b, pl + 4, 0xFFFFFFF0); return WithLength(b); }()},
        {"rows beyond the end", [&] { std::string b = good; SetU32At(b, good.find("[SA]") + 4, 1000000); return WithLength(b); }()},
        {"picture beyond the end", [&] { std::string b = good; SetU32At(b, good.find("[PI]") + 4, 0x10000000); return WithLength(b); }()},
        {"drawing beyond the end", [&] { std::string b = good; SetU32At(b, good.find("[VE]") + 4, 0x10000000); return WithLength(b); }()},
        {"no page list", [&] { std::string b = good; b.replace(pl, 4, "[XX]"); return WithLength(b); }()},
        {"no page tag", [&] { std::string b = good; b.replace(good.find("[PG]"), 4, "[XX]"); return WithLength(b); }()},
        {"only the header", WithLength(good.substr(0, 82))},
    };
    for (const auto& c : cases) {
        PlotMessages messages;
        EXPECT_FALSE(document.LoadFromBytes(c.bytes, -1)) << c.what;
        EXPECT_EQ(messages.shown, std::vector<std::string>{"Neispravna datoteka !!!"}) << c.what;
        EXPECT_EQ(Saved(document), good) << c.what;
    }
}

TEST_F(PkpDocumentFixture, PagesAreInsertedAtAnIndexOrReplaceTheDocument)
{
    TPageSList single;
    single.NewPage(-1).NewText().SetText("iz datoteke");
    const std::string file = Saved(single);
    const auto firstText = [](const TPageSList& doc, int page) {
        return dynamic_cast<const Ttext&>(*doc.GetPageData(page)->GetElement(0)).Text();
    };
    ASSERT_TRUE(document.LoadFromBytes(file, 1));
    ASSERT_EQ(document.Count(), 3);
    EXPECT_EQ(firstText(document, 1), "iz datoteke");
    EXPECT_EQ(firstText(document, 2), "druga");
    ASSERT_TRUE(document.LoadFromBytes(file, 0));
    EXPECT_EQ(document.Count(), 4);
    EXPECT_EQ(firstText(document, 0), "iz datoteke");
    ASSERT_TRUE(document.LoadFromBytes(file, -1));
    ASSERT_EQ(document.Count(), 1);
    EXPECT_EQ(firstText(document, 0), "iz datoteke");
    EXPECT_EQ(document.Header().Count(), 0); // the file's bands came with it
}

TEST_F(PkpDocumentFixture, AFileWithoutDefaultSectionsKeepsTheDefaults)
{
    std::string bytes = Saved(document);
    bytes.erase(82, 4 + 4 + 103 + 4 + 4 + 27);
    TPageSList read;
    read.FdefaultPageSet.Margine.lijevo = 7;
    read.FDefaultcoord.Width = 77;
    ASSERT_TRUE(read.LoadFromBytes(WithLength(bytes), -1));
    EXPECT_EQ(read.Count(), 2);
    EXPECT_EQ(read.FdefaultPageSet.Margine.lijevo, 7.0f);
    EXPECT_EQ(read.FDefaultcoord.Width, 77);
}

TEST_F(PkpDocumentFixture, AFailingSaveKeepsTheOldFile)
{
    const std::string path = dir.File("doc.pkp");
    WriteBytes(path, "stara datoteka");
    // A file-size limit fails the write after 1024 bytes, even for root.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    PlotMessages messages;
    const bool saved = document.SaveToFile(path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"nije zapisano"});
    EXPECT_EQ(ReadBytes(path), "stara datoteka");
}

TEST_F(PkpDocumentFixture, SingleObjectFilesRoundTripAndRefuseDamage)
{
    const TPlotPrintableHeader& band = document.Header();
    ASSERT_TRUE(band.SaveToFile(dir.File("zaglavlje.pkh")));
    TPlotPrintableHeader read(nullptr);
    read.LoadFromFile(dir.File("zaglavlje.pkh"));
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(dynamic_cast<const Ttext&>(*read.GetElement(0)).Text(), "Zaglavlje");

    std::string bytes = ReadBytes(dir.File("zaglavlje.pkh"));
    bytes[bytes.find("\xA5\0\0\0"s, 82)] = 1;
    WriteBytes(dir.File("losa.pkh"), bytes);
    PlotMessages messages;
    read.LoadFromFile(dir.File("losa.pkh"));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Neispravna datoteka !!!"});
    ASSERT_EQ(read.Count(), 1);
    read.LoadFromFile(dir.File("nema.pkh"));
    read.LoadFromFile("");
    EXPECT_EQ(read.Count(), 1);
}

} // namespace
} // namespace kastro
