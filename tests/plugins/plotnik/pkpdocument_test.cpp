#include "foundation/vectordrawing.h"
#include "plugins/plotnik/pagedata.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"
#include "tests/foundation/commalocale.h"
#include "tests/foundation/tempdir.h"
#include "tests/plugins/plotnik/plotmessages.h"

#include <QImage>
#include <algorithm>
#include <csignal>
#include <functional>
#include <iomanip>
#include <sstream>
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

// Every field of a document, its pages and objects, as text: a document and its
// reopened copy must describe alike.
std::string Show(const TCoordinates& c)
{
    std::ostringstream o;
    o << c.XTop << ',' << c.YTop << ',' << c.Width << ',' << c.Height << " fill " << c.Shading << " line "
      << c.LineColor << '/' << c.LineWidth << " frame " << int(c.FFrame);
    return o.str();
}

std::string Show(const TFontRec& f)
{
    std::ostringstream o;
    o << f.Name << ' ' << f.Charset << ' ' << f.Color << ' ' << int(f.Pitch) << ' ' << f.Size << ' ' << int(f.Style);
    return o.str();
}

std::string Show(const TPagedef& d)
{
    std::ostringstream o;
    o << std::setprecision(9) << d.Margine.lijevo << ' ' << d.Margine.desno << ' ' << d.Margine.Gore << ' '
      << d.Margine.dolje << " paper " << int(d.Papir.Orjentacija) << ' ' << d.Papir.visina << ' ' << d.Papir.sirina
      << ' ' << d.Papir.APaper.Name << ' ' << d.Papir.APaper.Paper << ' ' << d.Papir.APaper.SizeX << ' '
      << d.Papir.APaper.SizeY << " bands " << d.ImaZaglavlje << d.ImaPodnozje;
    return o.str();
}

void ShowObject(std::ostream& o, const TplotPrintableObject& object, const std::string& indent)
{
    o << indent << Show(object.Coordinates()) << " align " << int(object.Align()) << '\n';
    if (const auto* text = dynamic_cast<const Ttext*>(&object))
        o << indent << "text [" << text->Text() << "] " << text->Singleline() << ' ' << int(text->Alignment()) << ' '
          << Show(text->Font()) << '\n';
    if (const auto* counter = dynamic_cast<const TPageCounter*>(&object)) {
        const TNumeracija& n = counter->NumData();
        o << indent << "numbering " << n.Dane << n.NaZag << n.NaPod << ' ' << int(n.Align) << ' ' << Show(n.Font)
          << ' ' << n.OdStrane << ' ' << n.OdBroja << " [" << n.Formula << "] page " << counter->PageNum() << '/'
          << counter->MaxPage() << '\n';
    }
    if (const auto* picture = dynamic_cast<const TPrintablePic*>(&object)) {
        if (const auto* raster = dynamic_cast<const TAPic*>(picture->Picture())) {
            const QImage& image = raster->Picture();
            o << indent << "raster " << image.width() << 'x' << image.height() << ' '
              << std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(image.constBits()),
                                                                std::size_t(image.sizeInBytes())))
              << '\n';
        }
        if (const auto* vector = dynamic_cast<const TAVec*>(picture->Picture()))
            o << indent << "vector " << vector->Picture().Width() << 'x' << vector->Picture().Height() << '\n'
              << vector->Picture().GetSaveString();
        ShowObject(o, picture->Text(), indent + "  caption ");
    }
    if (const auto* band = dynamic_cast<const TPlotPrintableHeader*>(&object))
        for (int i = 0; i < band->Count(); ++i)
            ShowObject(o, *band->GetElement(i), indent + "  ");
    if (const auto* table = dynamic_cast<const Tsastavnica*>(&object))
        for (int i = 0; i < table->Count(); ++i)
            ShowObject(o, *table->GetRed(i), indent + "  row ");
    if (const auto* row = dynamic_cast<const TSastRed*>(&object))
        for (int i = 0; i < row->Count(); ++i)
            ShowObject(o, *row->GetText(i), indent + "  cell ");
}

std::string Describe(const TplotPrintableObject& object)
{
    std::ostringstream o;
    ShowObject(o, object, "");
    return o.str();
}

std::string Describe(const TPageSList& doc)
{
    std::ostringstream o;
    o << "defaults " << Show(doc.FdefaultPageSet) << " / " << Show(doc.FDefaultcoord) << '\n';
    ShowObject(o, doc.Header(), "header ");
    ShowObject(o, doc.Footer(), "footer ");
    ShowObject(o, doc.PageCounter(), "counter ");
    for (int p = 0; p < doc.Count(); ++p) {
        const TpageData& page = *doc.GetPageData(p);
        o << "page " << Show(page.Pagedef()) << " / " << Show(page.Fcoord()) << '\n';
        for (int i = 0; i < page.Count(); ++i)
            ShowObject(o, *page.GetElement(i), "  ");
    }
    return o.str();
}

// The first line where two descriptions part, both versions; empty when they are alike.
std::string FirstDifference(const std::string& read, const std::string& saved)
{
    std::istringstream a(read), b(saved);
    std::string lineA, lineB;
    while (true) {
        const bool moreA = bool(std::getline(a, lineA)), moreB = bool(std::getline(b, lineB));
        if (!moreA && !moreB)
            return "";
        if (!moreA || !moreB || lineA != lineB)
            return "read [" + (moreA ? lineA : "") + "] saved [" + (moreB ? lineB : "") + "]";
    }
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

// One field after another is changed, and each change is kept for the next: after every
// change the document is saved and reopened, and the copy must hold every field as the
// document does and write the same bytes again.
TEST_F(PkpDocumentFixture, EveryFieldSurvivesSaveAndReopen)
{
    using Object = std::function<TplotPrintableObject&(TPageSList&)>;
    const auto element = [](int page, int index) {
        return [=](TPageSList& d) -> TplotPrintableObject& { return *d.GetPageData(page)->GetElement(index); };
    };
    const auto table = [](TPageSList& d) -> Tsastavnica& {
        return dynamic_cast<Tsastavnica&>(*d.GetPageData(0)->GetElement(3));
    };
    const auto picture = [](TPageSList& d) -> TPrintablePic& {
        return dynamic_cast<TPrintablePic&>(*d.GetPageData(0)->GetElement(1));
    };
    const struct {
        const char* name;
        Object get;
    } objects[] = {
        {"text", element(0, 0)},
        {"picture", element(0, 1)},
        {"caption", [&](TPageSList& d) -> TplotPrintableObject& { return picture(d).Text(); }},
        {"drawing", element(0, 2)},
        {"part list", [&](TPageSList& d) -> TplotPrintableObject& { return table(d); }},
        {"row", [&](TPageSList& d) -> TplotPrintableObject& { return *table(d).GetRed(0); }},
        {"cell", [&](TPageSList& d) -> TplotPrintableObject& { return *table(d).GetRed(1)->GetText(0); }},
        {"header", [](TPageSList& d) -> TplotPrintableObject& { return d.Header(); }},
        {"header text", [](TPageSList& d) -> TplotPrintableObject& { return *d.Header().GetElement(0); }},
        {"footer", [](TPageSList& d) -> TplotPrintableObject& { return d.Footer(); }},
        {"page counter", [](TPageSList& d) -> TplotPrintableObject& { return d.PageCounter(); }},
    };
    const struct {
        const char* name;
        void (*set)(TplotPrintableObject&);
    } coordinates[] = {
        {"XTop", [](TplotPrintableObject& o) { o.SetXTop(o.XTop() + 41); }},
        {"YTop", [](TplotPrintableObject& o) { o.SetYTop(o.YTop() + 52); }},
        {"Width", [](TplotPrintableObject& o) { o.SetWidth(o.Width() + 63); }},
        {"Height", [](TplotPrintableObject& o) { o.SetHeight(o.Height() + 74); }},
        {"Shading", [](TplotPrintableObject& o) { o.SetShading(o.Shading() ^ 0x00123456); }},
        {"LineColor", [](TplotPrintableObject& o) { o.SetLineColor(o.LineColor() ^ 0x00654321); }},
        {"LineWidth", [](TplotPrintableObject& o) { o.SetLineWidth(o.LineWidth() + 7); }},
        {"Frame", [](TplotPrintableObject& o) { o.SetFrame(o.Frame() ^ (FrLeft | FrBottom)); }},
        {"Align", [](TplotPrintableObject& o) { o.SetAlign((o.Align() + 1) % 5); }},
    };
    const struct {
        const char* name;
        void (*set)(Ttext&);
    } texts[] = {
        {"Text", [](Ttext& t) { t.SetText("Žuta – ploča 𝄞"); }},
        {"Singleline", [](Ttext& t) { t.SetSingleline(!t.Singleline()); }},
        {"Alignment", [](Ttext& t) { t.SetAlignment(2); }},
        {"font Name", [](Ttext& t) { TFontRec f = t.Font(); f.Name = "Šrift"; t.SetFont(f); }},
        {"font Charset", [](Ttext& t) { TFontRec f = t.Font(); f.Charset = 238; t.SetFont(f); }},
        {"font Color", [](Ttext& t) { TFontRec f = t.Font(); f.Color = 0x0000FF00; t.SetFont(f); }},
        {"font Pitch", [](Ttext& t) { TFontRec f = t.Font(); f.Pitch = 2; t.SetFont(f); }},
        {"font Size", [](Ttext& t) { TFontRec f = t.Font(); f.Size = 17; t.SetFont(f); }},
        {"font Style", [](Ttext& t) { TFontRec f = t.Font(); f.Style = 10; t.SetFont(f); }},
    };
    const struct {
        const char* name;
        void (*set)(TPagedef&);
    } pagedefs[] = {
        {"lijevo", [](TPagedef& d) { d.Margine.lijevo = 11.5f; }},
        {"desno", [](TPagedef& d) { d.Margine.desno = 12.25f; }},
        {"Gore", [](TPagedef& d) { d.Margine.Gore = 13.125f; }},
        {"dolje", [](TPagedef& d) { d.Margine.dolje = 14.75f; }},
        {"Orjentacija", [](TPagedef& d) { d.Papir.Orjentacija = 1; }},
        {"visina", [](TPagedef& d) { d.Papir.visina = 301.5f; }},
        {"sirina", [](TPagedef& d) { d.Papir.sirina = 211.25f; }},
        {"paper Name", [](TPagedef& d) { d.Papir.APaper.Name = "A4 – Ž"; }},
        {"paper code", [](TPagedef& d) { d.Papir.APaper.Paper = 9; }},
        {"paper width", [](TPagedef& d) { d.Papir.APaper.SizeX = 2101; }},
        {"paper height", [](TPagedef& d) { d.Papir.APaper.SizeY = 2971; }},
        {"ImaZaglavlje", [](TPagedef& d) { d.ImaZaglavlje = !d.ImaZaglavlje; }},
        {"ImaPodnozje", [](TPagedef& d) { d.ImaPodnozje = !d.ImaPodnozje; }},
    };
    const auto numbering = [](void (*set)(TNumeracija&)) {
        return [=](TPageSList& d) {
            TNumeracija n = d.PageCounter().NumData();
            set(n);
            d.PageCounter().SetNumData(n);
        };
    };

    std::vector<std::pair<std::string, std::function<void(TPageSList&)>>> changes;
    for (const auto& object : objects)
        for (const auto& field : coordinates) {
            // A part list is as high as its rows; a row's height is its cells'.
            if (field.name == "Height"s && (object.name == "part list"s || object.name == "row"s))
                continue;
            changes.emplace_back(object.name + " "s + field.name, [&](TPageSList& d) { field.set(object.get(d)); });
        }
    for (const char* name : {"text", "caption", "cell", "header text", "page counter"}) {
        const auto& object = *std::find_if(std::begin(objects), std::end(objects),
                                           [&](const auto& o) { return o.name == std::string(name); });
        for (const auto& field : texts)
            changes.emplace_back(name + " "s + field.name,
                                 [&](TPageSList& d) { field.set(dynamic_cast<Ttext&>(object.get(d))); });
    }
    for (const auto& field : pagedefs) {
        changes.emplace_back("page "s + field.name, [&](TPageSList& d) {
            TPagedef def = d.GetPageData(1)->Pagedef();
            field.set(def);
            d.GetPageData(1)->SetPagedef(def);
        });
        changes.emplace_back("default page "s + field.name, [&](TPageSList& d) { field.set(d.FdefaultPageSet); });
    }
    for (const auto& field : coordinates) {
        if (field.name == "Align"s)
            continue;
        const auto onRecord = [&](TCoordinates& c) {
            Ttext scratch(nullptr);
            scratch.SetCoordinates(c);
            field.set(scratch);
            c = scratch.Coordinates();
        };
        changes.emplace_back("page frame "s + field.name, [=](TPageSList& d) {
            TCoordinates c = d.GetPageData(0)->Fcoord();
            onRecord(c);
            d.GetPageData(0)->SetFcoord(c);
        });
        changes.emplace_back("default coordinates "s + field.name, [=](TPageSList& d) { onRecord(d.FDefaultcoord); });
    }
    changes.insert(changes.end(), {
        {"numbering Dane", numbering([](TNumeracija& n) { n.Dane = !n.Dane; })},
        {"numbering NaZag", numbering([](TNumeracija& n) { n.NaZag = !n.NaZag; })},
        {"numbering NaPod", numbering([](TNumeracija& n) { n.NaPod = !n.NaPod; })},
        {"numbering Align", numbering([](TNumeracija& n) { n.Align = (n.Align + 1) % 3; })},
        {"numbering font", numbering([](TNumeracija& n) { n.Font.Name = "Čas"; n.Font.Style = 3; })},
        {"numbering OdStrane", numbering([](TNumeracija& n) { n.OdStrane = 3; })},
        {"numbering OdBroja", numbering([](TNumeracija& n) { n.OdBroja = 5; })},
        {"numbering Formula", numbering([](TNumeracija& n) { n.Formula = "str. %bs%/%us% – č"; })},
        {"page number last drawn", [](TPageSList& d) { d.PageCounter().SetPage(d.GetPageData(1)); }},
        {"another JPEG picture", [&](TPageSList& d) {
            QImage image(7, 9, QImage::Format_RGB32);
            image.fill(Qt::blue);
            ASSERT_TRUE(image.save(QString::fromStdString(dir.File("druga.jpg")), "JPG"));
            picture(d).LoadPicFromFile(dir.File("druga.jpg"));
        }},
        {"another drawing with pens, labels and values", [&](TPageSList& d) {
            TVMObjects drawing;
            TVMFface& line = drawing.NewFaceObject().NewFace(2);
            line.Vertices[1] = {55.5f, -12.25f, 3, 1};
            line.Value = 1234.5f;
            line.SetText("kota č");
            line.Lntype = 3;
            line.Lnwidth = 4;
            line.Lncolor = 0x00ABCDEF;
            TAVec vec;
            vec.SetVec(drawing);
            dynamic_cast<TPrintablePic&>(element(0, 2)(d)).SetPic(&vec);
        }},
        {"a row of two cells", [&](TPageSList& d) {
            TSastRed& row = table(d).NewRed(-1);
            row.NewText(-1).SetText("%NAZIV%");
            row.NewText(-1).SetText("%SIFRA%");
        }},
        {"a band with a picture on a page", [&](TPageSList& d) {
            auto band = std::make_unique<TPlotPrintableHeader>(d.GetPageData(1));
            band->Add(picture(d).CreateSelf(band.get()));
            d.GetPageData(1)->Add(std::move(band));
        }},
        {"a page counter on a page", [](TPageSList& d) {
            d.GetPageData(1)->Add(d.PageCounter().CreateSelf(d.GetPageData(1)));
        }},
        {"a part list in the footer", [&](TPageSList& d) { d.Footer().Add(table(d).CreateSelf(&d.Footer())); }},
    });

    for (const auto& [what, change] : changes) {
        const std::string before = Describe(document);
        change(document);
        ASSERT_NE(Describe(document), before) << what << " changes nothing to compare";
        const std::string bytes = document.SaveToBytes();
        TPageSList read;
        PlotMessages messages;
        ASSERT_TRUE(read.LoadFromBytes(bytes, -1)) << what;
        EXPECT_EQ(FirstDifference(Describe(read), Describe(document)), "") << what;
        EXPECT_TRUE(read.SaveToBytes() == bytes) << what << " is not written back as it was read";
    }

    // Band and part-list files hold all of their object too.
    const struct {
        const char* file;
        const TplotPrintableObject& saved;
        std::unique_ptr<TplotPrintableObject> read;
    } singles[] = {
        {"zaglavlje.pkh", document.Header(), std::make_unique<TPlotPrintableHeader>(nullptr)},
        {"podnozje.pkh", document.Footer(), std::make_unique<TPlotPrintableHeader>(nullptr)},
        {"sastavnica.pks", table(document), std::make_unique<Tsastavnica>(nullptr)},
    };
    for (const auto& single : singles) {
        ASSERT_TRUE(single.saved.SaveToFile(dir.File(single.file)));
        single.read->LoadFromFile(dir.File(single.file));
        EXPECT_EQ(FirstDifference(Describe(*single.read), Describe(single.saved)), "") << single.file;
    }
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

// "Duplicate object" on the page counter puts a copy into the band that holds it: the
// copy comes back as a counter, and the band, the footer and the pages after it as saved.
TEST_F(PkpDocumentFixture, ACounterCopiedIntoABandComesBackAsACounter)
{
    TNumeracija numbering = document.PageCounter().NumData();
    numbering.Formula = "Str. %bs%/%us%";
    document.PageCounter().SetNumData(numbering);
    document.Header().Add(document.PageCounter().CreateSelf(&document.Header()));
    const std::string bytes = Saved(document);

    TPageSList read;
    PlotMessages messages;
    ASSERT_TRUE(read.LoadFromFile(dir.File("doc.pkp"), -1));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(read.Header().Count(), 2);
    EXPECT_NE(dynamic_cast<const TPageCounter*>(read.Header().GetElement(1)), nullptr);
    EXPECT_EQ(FirstDifference(Describe(read), Describe(document)), "");
    EXPECT_EQ(Saved(read), bytes);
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
