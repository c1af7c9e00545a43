// The workshop's papers from the running program, as a user gets them: the main
// window's "Ispiši ..." offers the part list and the cutting plan of the project, and
// the element editor's "Ispiši" the element sheet; each is printed to a PDF through
// the report window and its preview, and read back with pdftotext and pdftoppm.

#include "shippedprintrun.h"

#include "construction/plinthadder.h"
#include "costing/optimizacija.h"
#include "costing/cocut.h"
#include "costing/takeoff.h"
#include "catalogues/mattex.h"
#include "editor/ui/editelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/selection.h"
#include "reports/printtakeoff.h"
#include "reports/reportservices.h"
#include "reports/ui/reportpreview.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "support/screenshot.h"

#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <map>
#include <set>

namespace kastro::shipped {
namespace {

// Millimetres as the papers print them: whole, or with one decimal.
QString Mm(double value)
{
    // Rounds to a tenth first and then drops a trailing ".0", so 18.04 becomes "18" and 18.46
    // becomes "18.5". Expected sizes go through here so that they read like the printed ones.
    return QString::number(std::round(value * 10) / 10, 'f', 1).remove(QRegularExpression("\\.0$"));
}

// Names go into regular expressions, so a bracket, dot or plus sign in one has to be made literal
// or it would change what the pattern matches.
QString Escaped(const std::string& text)
{
    return QRegularExpression::escape(QString::fromStdString(text));
}

// Every page of the PDF as pdftoppm draws it at 60 dots per inch; the first is also
// kept as a screenshot to be looked at.
std::vector<QImage> PdfPages(const QString& pdf, const QString& shot)
{
    // Cuts off the four characters of ".pdf": "plan.pdf" gives the stem "plan_page", to which
    // pdftoppm adds "-1.png" and so on. The images therefore lie beside the PDF, and two PDFs of
    // different names never share them.
    const QString stem = pdf.chopped(4) + "_page";
    QProcess process;
    process.start("pdftoppm", {"-png", "-r", "60", pdf, stem});
    EXPECT_TRUE(process.waitForFinished(60000));
    std::vector<QImage> pages;
    // The page count isn't known here, so pages are loaded until a number has no image. If
    // pdftoppm wrote nothing, the result is empty, which callers check before they use front() or
    // back().
    for (int n = 1;; ++n) {
        QImage page;
        // pdftoppm pads page numbers to the width of the last one: the first page is "-1" in a
        // document of up to nine pages and "-01" in one of ten to 99. Both spellings are tried,
        // the plain one first.
        for (const QString& digits : {QString::number(n), QString::number(n).rightJustified(2, '0')})
            if (page.isNull())
                page.load(stem + "-" + digits + ".png");
        if (page.isNull())
            break;
        pages.push_back(page);
    }
    if (!pages.empty()) {
        EXPECT_TRUE(SaveScreenshot(pages.front(), shot));
    }
    return pages;
}

// Pixels that are neither white nor near it, in the part of the page given in
// millimetres.
int InkIn(const QImage& page, double widthMm, QRectF areaMm)
{
    // Pixels per millimetre, taken from the image's own width. A page 210 mm wide at 60 dots per
    // inch is about 496 pixels, so the scale is near 2.36 and a left edge at 10 mm falls on pixel
    // 23.
    const double scale = page.width() / widthMm;
    // A QRect built from two points includes both corners, hence the "<=" in the loops below. They
    // also stop at the image's edge, because pixel() must not be asked for a point outside it.
    const QRect area(QPoint(int(areaMm.left() * scale), int(areaMm.top() * scale)),
                     QPoint(int(areaMm.right() * scale), int(areaMm.bottom() * scale)));
    int ink = 0;
    for (int y = area.top(); y <= area.bottom() && y < page.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < page.width(); ++x)
            ink += qGray(page.pixel(x, y)) < 200;
    return ink;
}

// The tests compare two routes to the same data: PrintFromIspisi goes through the program's own
// window and gives back a file, while ProjectCuttingPlan and ElementTakeOff compute directly from
// CurrentHolder what that file should contain. The project must not change between the two.
class ShippedPapers : public ShippedPrintRun {
protected:
    // Returns the path of the written file; the tests treat an empty path as a failed print. The
    // suffix picks the kind of file, "pdf" unless the caller asks for another such as "csv".
    QString PrintFromIspisi(const QString& report, const char* suffix = "pdf")
    {
        return PrintThroughWindow(report, [this] { Main().findChild<QAction*>("Ispisi1")->trigger(); }, nullptr, suffix);
    }

    // Base cabinets 2800 mm long along the wall with the plinth the adder makes under
    // them, longer than an anthracite sheet inside its trim margins.
    void BuildLongKitchen()
    {
        // ASSERT_TRUE leaves only this helper, not the test that called it. By their file names
        // the cabinets add up to 600 + 800 + 600 + 800 = 2800 mm, the length the left-out test
        // counts on.
        ASSERT_TRUE(PlaceRun({"Donji/Donji 600.E3D", "Donji/Sudoper 800.E3D", "Donji/Ladicar 600.E3D",
                              "Donji/Donji 800.E3D"}));
        TCoklaAdder(CurrentHolder).AutoCokla(3);
        // Recalculation is waited for twice: once so that the new plinth is settled before the
        // formulas of all elements are recalculated, and once more so that the take-off reads
        // final sizes.
        RecalcList.WaitFor();
        for (TElement* e : CurrentHolder->Elements())
            e->RecalcFormula(nullptr);
        RecalcList.WaitFor();
    }

    // The cutting plan the project print makes: the optimisation of the whole project's
    // take-off, which the plan's sheets point into and the fixture keeps.
    std::shared_ptr<TOptimizacija> ProjectCuttingPlan()
    {
        // Replaces the take-off of an earlier call, so a plan returned by that call must no longer
        // be used.
        takeoff = std::make_unique<TUtrosak>(true);
        {
            // The inner braces end these options before the optimisation runs; they apply to
            // generating the take-off only.
            TTakeOffOptionsScope options(false, false, false, false);
            takeoff->GenerirajPotroseno(CurrentHolder, CurrentHolder->Elements(), true, 1);
        }
        // A service that isn't set is reported as a failure and gives a null plan instead of being
        // called. Callers assert on the pointer before they read any sheet.
        EXPECT_TRUE(ReportServices().RunOptimisation);
        return ReportServices().RunOptimisation ? ReportServices().RunOptimisation(*takeoff) : nullptr;
    }

    // Null until ProjectCuttingPlan has run. It has to live as long as the plan made from it, and
    // the left-out test also reads its list of materials from here.
    std::unique_ptr<TUtrosak> takeoff;
};

QString MaterialName(const TpovList& list)
{
    return QString::fromStdString(list.Mat()->Materijal().Naziv);
}

// The first match of `pattern` in `text` for each line, summed over its first capture.
int SumOfCaptures(const QString& text, const QString& pattern)
{
    // The pattern's first group must be the number to add. Lines capturing "4" and "10" give 14,
    // and a text without a match gives 0.
    int sum = 0;
    for (const QRegularExpressionMatch& m :
         QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text))
        sum += m.captured(1).toInt();
    return sum;
}

// The take-off of one element as the project print makes it for its part list.
std::unique_ptr<TUtrosak> ElementTakeOff(TElement& element)
{
    // The options stay in force until the function returns, so they cover the generation below.
    // The first two are on here and off in ProjectCuttingPlan, so the two take-offs are not
    // interchangeable.
    TTakeOffOptionsScope options(true, true, false, false);
    auto takeoff = std::make_unique<TUtrosak>(true);
    takeoff->GenerirajPotroseno(&element, false, 1);
    return takeoff;
}

// The expected rows are rebuilt from each element's take-off and looked up in that element's own
// section of the text. The same loop adds up pieces and band metres, which are compared with the
// printed totals at the end.
TEST_F(ShippedPapers, PartListFromIspisiListsEveryBoardOfEachElementWithItsSizesBandsAndTotals)
{
    Start();
    BuildKitchen();
    const QString pdf = PrintFromIspisi(QString::fromUtf8("Popis dijelova"));
    ASSERT_FALSE(pdf.isEmpty());
    const std::vector<QImage> pages = PdfPages(pdf, "papers_part_list_page1.png");
    ASSERT_FALSE(pages.empty());
    EXPECT_GT(pages.front().width(), pages.front().height()) << "landscape";
    EXPECT_TRUE(SaveScreenshot(pages.back(), "papers_part_list_last_page.png"));
    const QString text = PdfText(pdf);

    // Each element's section: from its heading to the next one's.
    const std::vector<TElement*> elements = CurrentHolder->Elements();
    struct Totals {
        int pieces = 0;
        double bands = 0;
    };
    // Keyed by material name and thickness together, for instance "Antracit 18", because the
    // totals have one line for each such pair. Pieces from all elements add up under the same key.
    std::map<QString, Totals> perMaterial;
    int rows = 0;
    for (std::size_t p = 0; p < elements.size(); ++p) {
        TElement& element = *elements[p];
        SCOPED_TRACE(element.Naziv());
        // Headings count from 1 while p counts from 0, so the first element is looked up as "1."
        // followed by its name.
        const QRegularExpression heading("^\\s*" + QString::number(p + 1) + "\\.\\s+" + Escaped(element.Naziv()),
                                         QRegularExpression::MultilineOption);
        const QRegularExpressionMatch start = heading.match(text);
        ASSERT_TRUE(start.hasMatch()) << text.toStdString();
        // The search starts behind this heading and looks for the next number. For the last
        // element it finds nothing and returns -1, and the section then ends where the totals
        // begin.
        const qsizetype next = text.indexOf(QRegularExpression("^\\s*" + QString::number(p + 2) + "\\.\\s",
                                                               QRegularExpression::MultilineOption),
                                            start.capturedEnd());
        const qsizetype totals = text.indexOf("Ukupno po materijalu");
        const QString section = text.mid(start.capturedEnd(), (next > 0 ? next : totals) - start.capturedEnd());
        // This local take-off hides the fixture's member of the same name; it holds one element
        // only and is dropped after each round.
        const std::unique_ptr<TUtrosak> takeoff = ElementTakeOff(element);
        for (int g = 0; g < takeoff->Count(); ++g) {
            const TpovList& list = *takeoff->ListaPovrsina(g);
            const QString material = QString::fromStdString(list.Mat()->Materijal().Naziv);
            for (int i = 0; i < list.Count(); ++i) {
                const Tpovrsina& piece = *list.Povrsina(i);
                const TPodaciPovrsine& d = piece.Bdata();
                SCOPED_TRACE(piece.Ime());
                QStringList bands;
                double metres = 0;
                // Edges 2 and 3 run along the length y and edges 0 and 1 along the width x; the
                // paper prints the long ones first. A 720 × 560 piece banded on all four edges
                // counts 0.72 + 0.72 + 0.56 + 0.56 = 2.56 m, while an edge without a code prints
                // "-" and adds nothing.
                for (int edge : {2, 3, 0, 1}) {
                    const std::string& code = d.SifraTrake[std::size_t(edge)];
                    bands << (code.empty() ? QString("-") : QRegularExpression::escape(QString::fromStdString(code)));
                    if (!code.empty())
                        metres += (edge >= 2 ? piece.y : piece.x) / 1000.0;
                }
                // The row: name, material, length, width and thickness, grain, the bands of
                // the two long and the two short edges, and the quantity.
                const QRegularExpression row(
                    "^\\s*" + Escaped(piece.Ime()) + "\\s+" + QRegularExpression::escape(material) + "\\s+" + Mm(piece.y)
                        + "\\s+" + Mm(piece.x) + "\\s+" + Mm(list.Fd) + "\\s+po (dužini|širini)\\s+" + bands.join("\\s+")
                        + "\\s+" + QString::number(piece.Kom) + "\\s*$",
                    QRegularExpression::MultilineOption);
                // Matching against the section and not the whole text keeps a board of the same
                // name and size in another cabinet from standing in for a missing row.
                EXPECT_TRUE(row.match(section).hasMatch()) << row.pattern().toStdString() << "\n" << section.toStdString();
                ++rows;
                Totals& total = perMaterial[material + " " + Mm(list.Fd)];
                total.pieces += piece.Kom;
                // The metres are for one piece, so they are multiplied by the quantity: two pieces
                // with 0.72 m each add 1.44 m.
                total.bands += piece.Kom * metres;
            }
        }
    }
    // Without a lower bound, an empty take-off would skip every row check above and the test would
    // still pass.
    EXPECT_GT(rows, 15);
    // Per material and thickness: the pieces and the metres of band on them.
    const QString totals = text.mid(text.indexOf("Ukupno po materijalu"));
    for (const auto& [material, total] : perMaterial) {
        SCOPED_TRACE(material.toStdString());
        // The key is split at its blanks so that the words of a name and the thickness may stand
        // any distance apart in the extracted text. Each word is escaped by itself, since escaping
        // the joined pattern would spoil the "\s+" between them.
        QStringList words = material.split(' ');
        for (QString& word : words)
            word = QRegularExpression::escape(word);
        // Pieces and band metres are compared exactly as printed, the metres with two decimals.
        // The area is only required to be a number.
        const QRegularExpression line("^\\s*" + words.join("\\s+") + "\\s+"
                                      + QString::number(total.pieces) + "\\s+[0-9.]+ m²\\s+"
                                      + QString::number(total.bands, 'f', 2) + " m\\s*$",
                                      QRegularExpression::MultilineOption);
        EXPECT_TRUE(line.match(totals).hasMatch()) << line.pattern().toStdString() << "\n" << totals.toStdString();
    }
    EXPECT_TRUE(text.contains("RT-")) << "no edge band on any part";
    EXPECT_EQ(messages, std::vector<std::string>{});
}

// The test runs the optimisation itself and expects the print to show the same sheets in the same
// order, so the optimiser must give the same result for the same project each time.
TEST_F(ShippedPapers, CuttingPlanFromIspisiPrintsEachSheetOnItsOwnPageWithItsSizeAndPicture)
{
    Start();
    BuildKitchen();
    const std::shared_ptr<TOptimizacija> plan = ProjectCuttingPlan();
    ASSERT_TRUE(plan);
    const std::vector<TCoCut*>& sheets = plan->CoCutList();
    // With a single sheet the test could not show that each one gets its own page, and no second
    // page would be there to keep as a screenshot.
    ASSERT_GE(sheets.size(), 2u);
    const QString pdf = PrintFromIspisi(QStringLiteral("Krojna lista"));
    ASSERT_FALSE(pdf.isEmpty());
    // pdftotext ends each page with a form feed, so splitting there gives one text per page; the
    // empty remainder after the last one is skipped. The number of drawn pages is checked
    // separately below.
    const QStringList pages = PdfText(pdf).split('\f', Qt::SkipEmptyParts);
    const std::vector<QImage> pictures = PdfPages(pdf, "papers_cutting_plan_page1.png");
    ASSERT_EQ(pages.size(), qsizetype(sheets.size())) << PdfText(pdf).toStdString();
    ASSERT_EQ(pictures.size(), sheets.size());
    const QString project = QString::fromStdString(CurrentHolder->ProjectName);
    for (std::size_t n = 0; n < sheets.size(); ++n) {
        SCOPED_TRACE(n + 1);
        const QString& page = pages[qsizetype(n)];
        const TpovList& list = *sheets[n]->Radni;
        EXPECT_TRUE(page.contains(QString::fromUtf8("Ploča %1: %2").arg(n + 1).arg(QString::fromStdString(list.Mat()->Materijal().Naziv))))
            << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf8("Debljina %1 mm, ploča %2 × %3 mm")
                                      .arg(Mm(list.Fd), Mm(list.duzina), Mm(list.sirina))))
            << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf8("Iskorišteno"))) << page.toStdString();
        // The parts placed on it: number, name, length × width and element.
        EXPECT_GE(page.count(QRegularExpression(QString::fromUtf8("^\\s*\\d+\\s+\\S+\\s+[0-9.]+ × [0-9.]+\\s+\\S"),
                                                QRegularExpression::MultilineOption)),
                  1)
            << page.toStdString();
        // An empty name is contained in any text, so the check would say nothing for a project
        // without one.
        if (!project.isEmpty()) {
            EXPECT_TRUE(page.contains(project));
        }
        // The layout picture fills its frame below the sheet's heading.
        EXPECT_GT(InkIn(pictures[n], 210, QRectF(10, 37, 190, 100)), 400) << "no sheet picture";
        if (n == 1) {
            EXPECT_TRUE(SaveScreenshot(pictures[n], "papers_cutting_plan_page2.png"));
        }
    }
    EXPECT_EQ(messages, std::vector<std::string>{});
}

// Nothing may get lost between the two papers: for each material, the rows on the sheets plus the
// counts listed as left out must equal the pieces in the part list's totals.
TEST_F(ShippedPapers, CuttingPlanListsThePiecesNoSheetTakesSoThatWithThePlacedOnesTheyMakeUpThePartList)
{
    Start();
    BuildLongKitchen();
    // What the plan leaves out.
    const std::shared_ptr<TOptimizacija> plan = ProjectCuttingPlan();
    ASSERT_TRUE(plan);
    // The entries are copied, but each still points to its piece, so the plan and the fixture's
    // take-off must stay alive while they are read.
    std::vector<TColist::Unplaced> leftOut;
    for (int g = 0; g < plan->Count(); ++g)
        for (const TColist::Unplaced& piece : plan->GetCoList(g)->GetUnplaced())
            leftOut.push_back(piece);
    // Checks the setup before the paper: unless an "Antracit" piece longer than 2780 mm is left
    // out, the list this test is about would not be exercised.
    ASSERT_TRUE(std::any_of(leftOut.begin(), leftOut.end(), [](const TColist::Unplaced& u) {
        return u.piece->y > 2780 && QString::fromStdString(u.piece->Parent->Mat()->Materijal().Naziv) == "Antracit";
    })) << "the plinth fits its sheet";

    const QString pdf = PrintFromIspisi(QStringLiteral("Krojna lista"));
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = PdfText(pdf);
    const std::vector<QImage> pages = PdfPages(pdf, "papers_cutting_plan_left_out_first.png");
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(SaveScreenshot(pages.back(), "papers_cutting_plan_left_out.png"));
    // Per material: the parts on its sheets, then those listed as left out.
    std::map<QString, int> planned;
    // The greedy group takes all but the last word of the heading line, so a material name of
    // several words is captured whole and whatever is printed after it is left off.
    static const QRegularExpression sheetHeading(QString::fromUtf8("Ploča \\d+: (.+) \\S+\\s*$"),
                                                 QRegularExpression::MultilineOption);
    // Looser than the row pattern of the previous test: the part's name may contain blanks here,
    // because every placed row has to be counted and not just one found.
    static const QRegularExpression placedRow(QString::fromUtf8("^\\s*\\d+\\s+\\S.*\\s[0-9.]+ × [0-9.]+\\s+\\S"),
                                              QRegularExpression::MultilineOption);
    const qsizetype listed = text.indexOf("Izostavljeni dijelovi");
    ASSERT_GE(listed, 0) << text.toStdString();
    // Only the text before the left-out list is split into sheets, so its rows can't be counted as
    // placed. Sheets of the same material add to one count, one piece for each row.
    for (const QString& page : text.left(listed).split('\f', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch heading = sheetHeading.match(page);
        ASSERT_TRUE(heading.hasMatch()) << page.toStdString();
        planned[heading.captured(1).trimmed()] += int(page.count(placedRow));
    }
    const QString list = text.mid(listed);
    for (const TColist::Unplaced& left : leftOut) {
        const Tpovrsina& piece = *left.piece;
        SCOPED_TRACE(piece.Ime());
        const QString material = MaterialName(*piece.Parent);
        const QRegularExpression row("^\\s*" + Escaped(piece.Ime()) + "\\s+" + Escaped(piece.ImeE()) + "\\s+"
                                         + QRegularExpression::escape(material) + "\\s+" + Mm(piece.y)
                                         + QString::fromUtf8(" × ") + Mm(piece.x) + "\\s+" + QString::number(left.count)
                                         + QString::fromUtf8("\\s+veći od ploče"),
                                     QRegularExpression::MultilineOption);
        EXPECT_TRUE(row.match(list).hasMatch()) << row.pattern().toStdString() << "\n" << list.toStdString();
        // One row here can stand for several pieces, so its count is added, whereas a row on a
        // sheet adds one.
        planned[material] += left.count;
    }
    EXPECT_TRUE(list.contains(QString::fromUtf8("veći od ploče bez obruba"))) << list.toStdString();

    // The part list's totals per material, over its thicknesses.
    const QString parts = PdfText(PrintFromIspisi(QStringLiteral("Popis dijelova")));
    const QString totals = parts.mid(parts.indexOf("Ukupno po materijalu"));
    // A set, because a material used in several thicknesses has several lists in the take-off but
    // is compared once.
    std::set<QString> materials;
    for (int g = 0; g < takeoff->Count(); ++g)
        materials.insert(MaterialName(*takeoff->ListaPovrsina(g)));
    // Has to run before the next loop, which visits only the take-off's materials and would pass
    // over a heading read wrongly. That loop's planned[material] also adds a zero entry for a
    // material without any planned piece.
    for (const auto& [material, count] : planned)
        EXPECT_TRUE(materials.count(material)) << material.toStdString();
    for (const QString& material : materials) {
        SCOPED_TRACE(material.toStdString());
        // The pattern skips the thickness and captures the piece count before the area. Lines of 4
        // pieces at 16 mm and 10 at 18 mm give 14, to be compared with the material's planned
        // count.
        EXPECT_EQ(SumOfCaptures(totals, "^\\s*" + QRegularExpression::escape(material)
                                            + QString::fromUtf8("\\s+[0-9.]+\\s+(\\d+)\\s+[0-9.]+ m²")),
                  planned[material])
            << totals.toStdString();
    }
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(ShippedPapers, PartListExportedAsCsvHasEveryValueUnderItsHeading)
{
    Start();
    BuildKitchen();
    const QString csv = PrintFromIspisi(QStringLiteral("Popis dijelova"), "csv");
    ASSERT_FALSE(csv.isEmpty());
    // Python's csv module reads the file; the rows with a grain are the parts.
    QProcess python;
    // The script finds the columns by the names in the heading row, so a value shifted under
    // another heading changes the row it returns. It also reports every distinct number of fields,
    // to show whether all rows are as wide as the heading.
    python.start("python3", {"-c", QString::fromUtf8(R"(import csv, json, sys
rows = list(csv.reader(open(sys.argv[1], encoding='utf-8'), delimiter=';'))
head = next(r for r in rows if r and r[0] == 'Br.')
names = ['Dio', 'Materijal', 'Dužina', 'Širina', 'Deb.', 'God', 'Kom']
at = [head.index(n) for n in names]
parts = [[r[i] for i in at] for r in rows if len(r) == len(head) and r[at[5]] in ('po dužini', 'po širini')]
print(json.dumps({'fields': len(head), 'lengths': sorted({len(r) for r in rows}), 'parts': parts}))
)"), csv});
    ASSERT_TRUE(python.waitForFinished(30000));
    // Output that isn't JSON gives an empty object, so a script that failed is caught by the next
    // line, which prints Python's own error text.
    const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    ASSERT_FALSE(read.isEmpty()) << python.readAllStandardError().toStdString();
    // The distinct row lengths must be a single value equal to the heading's field count; one row
    // with a field too many or too few adds a second value.
    EXPECT_EQ(read["lengths"].toArray(), QJsonArray{read["fields"]});
    std::multiset<QString> rows;
    for (const QJsonValue& row : read["parts"].toArray()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        // Index 5 is "God" in the script's list of names. It served to pick out the part rows and
        // isn't in the expected rows, which hold name, material, length, width, thickness and
        // quantity in that order.
        fields.removeAt(5);  // grain
        rows.insert(fields.join('|'));
    }
    // Multisets ignore the order of rows but keep duplicates, so a row that is missing, extra or
    // printed twice makes the comparison fail.
    std::multiset<QString> expected;
    for (TElement* element : CurrentHolder->Elements()) {
        const std::unique_ptr<TUtrosak> takeoff = ElementTakeOff(*element);
        for (int g = 0; g < takeoff->Count(); ++g) {
            const TpovList& list = *takeoff->ListaPovrsina(g);
            for (int i = 0; i < list.Count(); ++i) {
                const Tpovrsina& piece = *list.Povrsina(i);
                expected.insert(QStringList{QString::fromStdString(piece.Ime()), MaterialName(list), Mm(piece.y),
                                            Mm(piece.x), Mm(list.Fd), QString::number(piece.Kom)}
                                    .join('|'));
            }
        }
    }
    EXPECT_GT(expected.size(), 15u);
    EXPECT_EQ(rows, expected);
}

// The offer of the open project as the final window prints it through its template.
QString PrintOffer(TForm1& main, const QString& pdf)
{
    bool printed = false;
    // Both handlers are set up before the click that opens their window, because a modal window
    // holds up trigger() or click() until it is closed. The inner one is registered while the
    // outer window is already open.
    OnShippedModalOf("kastro::TVarijableZajednickeForma", [&](QWidget* window) {
        OnShippedModalOf("kastro::TReportPreview", [&](QWidget* preview) {
            static_cast<TReportPreview*>(preview)->ExportTo(pdf);
            printed = true;
            static_cast<QDialog*>(preview)->reject();
        });
        if (auto* offer = window->findChild<QPushButton*>("btnPonuda"))
            offer->click();
        // Closes the window even when the offer button wasn't found. The action can then return,
        // and the unset flag reports the failure.
        static_cast<QDialog*>(window)->reject();
    });
    main.findChild<QAction*>("ZavrsniProzor1")->trigger();
    EXPECT_TRUE(printed);
    return printed ? PdfText(pdf) : QString();
}

// The checks run twice, on the project as just saved and again after opening it from its file. The
// name expected on the papers is the file's name without its suffix.
TEST_F(ShippedPapers, PapersAndOfferOfASavedProjectWithoutADescriptionCarryTheProjectsName)
{
    Start();
    BuildKitchen();
    const fs::path file = folder / "Kuhinja Horvat.S3D";
    // SaveToFile gets no path, so the project window must know the file name beforehand.
    Main().ProjectWindow()->Filename = file.string();
    ASSERT_TRUE(Main().SaveToFile());
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened" : "saved");
        if (reopened) {
            Main().OpenProjectFile(file.string());
            RecalcList.WaitFor();
        }
        for (const char* report : {"Krojna lista", "Popis dijelova"}) {
            SCOPED_TRACE(report);
            const QString text = PdfText(PrintFromIspisi(QString::fromUtf8(report)));
            EXPECT_TRUE(text.contains(QRegularExpression("Projekt: +Kuhinja Horvat"))) << text.toStdString();
        }
        const QString offer = PrintOffer(Main(), QString::fromStdString((folder / "ponuda.pdf").string()));
        EXPECT_TRUE(offer.contains(QRegularExpression("Ponuda br\\. +Kuhinja Horvat"))) << offer.toStdString();
        EXPECT_TRUE(offer.contains(QRegularExpression("Projekt: +Kuhinja Horvat"))) << offer.toStdString();
    }
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(ShippedPapers, EditorIspisGivesTheElementSheetWithItsPictureInBothDisplayModes)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the editor's GL view needs a window system";
    Start();
    TElement* cabinet = Place("Donji/Donji 600.E3D", 0);
    ASSERT_TRUE(cabinet);
    // The edit action takes no argument, so the cabinet has to be the selected element before it
    // is triggered.
    CurrentHolder->Selekcija()->SelectOne(cabinet, nullptr);
    // Set inside the handler and checked after the action returns. If no editor came up, none of
    // the checks in the handler would have run, and only this flag would tell.
    bool opened = false;
    OnShippedModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<Teditelement*>(modal);
        ASSERT_TRUE(editor) << modal->metaObject()->className();
        opened = true;
        // Wire model (thin lines), then the textured view, each with the least ink its
        // picture leaves at 60 dots per inch.
        for (const auto& [mode, ink] : {std::pair{"ToolButton53", 60}, std::pair{"ToolButton28", 2000}}) {
            SCOPED_TRACE(mode);
            editor->findChild<QToolButton*>(mode)->click();
            // Lets the view handle the mode change before the sheet is printed.
            QApplication::processEvents();
            const QString pdf = PrintThroughWindow(QStringLiteral("Element"),
                                            [&] { editor->findChild<QToolButton*>("ToolButton34")->click(); });
            ASSERT_FALSE(pdf.isEmpty());
            // Each mode keeps its PDF under its own name, and PdfPages derives the image names
            // from it, so the second round doesn't overwrite the first. An old copy is removed
            // because QFile::rename refuses an existing target.
            const QString copy = pdf.chopped(4) + "_" + mode + ".pdf";
            QFile::remove(copy);
            ASSERT_TRUE(QFile::rename(pdf, copy));
            const std::vector<QImage> pages = PdfPages(copy, QString("papers_element_sheet_%1.png").arg(mode));
            ASSERT_FALSE(pages.empty());
            // The element's picture in its frame below the heading.
            EXPECT_GT(InkIn(pages.front(), 210, QRectF(10, 30, 190, 78)), ink) << "no element picture";
            const QString text = PdfText(copy);
            EXPECT_TRUE(text.contains(QString::fromStdString(cabinet->Naziv()))) << text.toStdString();
            // Every board cut from a material has its row with its material and thickness.
            const std::unique_ptr<TUtrosak> takeoff = ElementTakeOff(*cabinet);
            int rows = 0;
            for (int g = 0; g < takeoff->Count(); ++g) {
                const TpovList& list = *takeoff->ListaPovrsina(g);
                for (int i = 0; i < list.Count(); ++i) {
                    const Tpovrsina& piece = *list.Povrsina(i);
                    // The element sheet prints x before y, the other way round from the part list,
                    // followed by the thickness and the quantity.
                    const QRegularExpression row("^\\s*" + Escaped(piece.Ime()) + "\\s+"
                                                     + Escaped(list.Mat()->Materijal().Naziv) + "\\s+" + Mm(piece.x)
                                                     + " × " + Mm(piece.y) + " × " + Mm(list.Fd) + "\\s+"
                                                     + QString::number(piece.Kom) + "\\s*$",
                                                 QRegularExpression::MultilineOption);
                    EXPECT_TRUE(row.match(text).hasMatch()) << row.pattern().toStdString() << "\n" << text.toStdString();
                    ++rows;
                }
            }
            EXPECT_GT(rows, 4);
        }
        editor->findChild<QToolButton*>("SpeedButton4")->click();
    });
    Main().findChild<QAction*>("UrediElement1")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
