/*
 * Checks the tables of a project print: which elements become rows, how they are numbered and
 * priced, and which columns each table has. ReportProjectFixture builds a small project with
 * pictures on disk, a project or element collector fills a TPrintSourceList, and ColumnValues and
 * Table read the result back by name. Later tests set up single collectors for edge bands and
 * extra sales, the choice of the project picture and the restoring of take-off options. A project
 * print leaves collectors in two program-wide holders, so the tests that run one reset both
 * holders before their local list is destroyed.
 */
#include "reports/elementcollectors.h"
#include "reports/hardwarecollectors.h"
#include "reports/materialcollector.h"
#include "reports/partscollectors.h"
#include "reports/projectcollectors.h"
#include "reports/cncimagecollector.h"
#include "reports/cuttingcollectors.h"
#include "reports/operationcollectors.h"

#include "catalogues/potdataobj.h"
#include "costing/hardwaretakeoff.h"
#include "foundation/folders.h"
#include "model/element.h"
#include "model/holder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A project of two cabinets between a wall, a window and a sink; the first cabinet
// has quantity 0, a picture named after it and two printable children beside one
// that is not printable; the second has a picture named after its code only.
struct ReportProjectFixture {
    ReportProjectFixture()
    {
        // The destructor puts this value back, also when an ASSERT leaves the test early.
        savedFolder = ProgramFolder;
        ProgramFolder = folder.path().toStdString() + "/";
        QDir(folder.path()).mkpath("SlikeElementa");
        for (const char* picture : {"Donji.jpg", "K2.jpg"})
            QFile(folder.path() + "/SlikeElementa/" + picture).open(QIODevice::WriteOnly);
        // The order of the Add calls fixes the positions that the tests expect as ids: Donji 0,
        // Zid 1, Prozor 2, Gornji 3, Sudoper 4.
        first = Add("Donji", MojElement);
        // A quantity of 0 must be printed as 1, which the QTY column checks.
        first->Quantity = 0;
        first->TipIzracunaCijene = 0;
        // The third decimal makes the rounding visible: 12.346 is printed as 12.35.
        first->SetCijenaE(12.346f);
        for (bool printable : {true, false, true}) {
            // The parent passed to the constructor is what ties the child to the cabinet; nothing
            // else is called for it. The middle child is not printable and gets neither a row nor
            // a number in the tree.
            auto* child = new TElement(first);
            child->Printable = printable;
        }
        Add("Zid", TEZid);
        Add("Prozor", PRO);
        second = Add("Gornji", PC);
        // No picture file is called Gornji, so this cabinet's picture can be found only through
        // its code, K2.
        second->SetCleanSifra("K2");
        Add("Sudoper", Esudoper);
    }
    ~ReportProjectFixture() { ProgramFolder = savedFolder; }

    // Appends a top element, one without a parent, to the project and returns it so that the
    // caller can set more fields.
    TElement* Add(const char* name, TTipElementa type)
    {
        auto* element = new TElement(nullptr);
        element->SetNaziv(name);
        element->SetTipElementa(type);
        holder.DodajElement(element);
        return element;
    }

    // Deletes its directory when destroyed. As the first member it goes last, after the destructor
    // body has put ProgramFolder back.
    QTemporaryDir folder;
    std::string savedFolder;
    TElementHolder holder{nullptr};
    TElement* first = nullptr;
    TElement* second = nullptr;
};

std::vector<QVariant> ColumnValues(const TfrxMyDataSet& table, const char* column)
{
    std::vector<QVariant> values;
    const int col = table.FieldIndex(column);
    for (int row = 0; row < table.RecordCount(); ++row)
        values.push_back(table.getCell(row, col)->Value);
    return values;
}

// Throws when the table is absent, so the test fails with the table's name instead of
// dereferencing a null pointer.
TfrxMyDataSet& Table(TPrintSourceList& list, const char* name)
{
    TPrintSource* source = list.FindSource(name);
    if (!source)
        throw std::runtime_error(std::string("no table ") + name);
    return *source->frDataSet();
}

TEST(ReportProjectTables, ProjectPrintListsCabinetsByListPosition)
{
    ReportProjectFixture project;
    TPrintSourceList list;
    TProjectCollector collector(&list, false);
    collector.SetProject(&project.holder);
    // The 7 comes back as the ID of the PROJECT row and as PARENTID of each ELEMENT row.
    collector.Collect(7, -1);

    TfrxMyDataSet& elements = Table(list, "ELEMENT");
    // Ids are positions in the project's list, not a running count: the wall and the window hold 1
    // and 2 but get no row here, so the second cabinet has 3.
    EXPECT_EQ(ColumnValues(elements, "ID"), (std::vector<QVariant>{0, 3}));
    EXPECT_EQ(ColumnValues(elements, "PARENTID"), (std::vector<QVariant>{7, 7}));
    EXPECT_EQ(ColumnValues(elements, "QTY"), (std::vector<QVariant>{1, 1}));
    // Prices as printed, to the cent, so a template's sum of rows is the sum it shows.
    EXPECT_EQ(ColumnValues(elements, "PRICE"), (std::vector<QVariant>{12.35, 0.0}));
    const QString pictures = QString::fromStdString(ProgramFolder) + "SlikeElementa/";
    EXPECT_EQ(ColumnValues(elements, "IMGS"), (std::vector<QVariant>{pictures + "Donji.jpg", pictures + "K2.jpg"}));
    EXPECT_EQ(elements.Row(0).Source, project.first);

    // Every visible top element is in the tree, the first with its printable children.
    TfrxMyDataSet& tree = Table(list, "NPR_ELEMENT");
    // The tree is numbered depth first: 0 is Donji, 1 and 2 are its printable children, and 3 to 6
    // are the other four top elements, whose parent is -1. The wall, window and sink do count
    // here, unlike in ELEMENT.
    EXPECT_EQ(ColumnValues(tree, "ID"), (std::vector<QVariant>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ColumnValues(tree, "PARENTID"), (std::vector<QVariant>{-1, 0, 0, -1, -1, -1, -1}));

    TfrxMyDataSet& header = Table(list, "PROJECT");
    ASSERT_EQ(header.RecordCount(), 1);
    EXPECT_EQ(header.GetValue("ID"), 7);
    EXPECT_EQ(header.GetDisplayText("NAME"), QString::fromStdString(project.holder.ProjectName));

    // Costing and cutting are announced, not run.
    EXPECT_NE(list.FindSource("OPTP"), nullptr);
    EXPECT_NE(list.FindSource("OPE_ALL"), nullptr);
    // The tables are already in the list, but Collected() is still false, so the costly work has
    // not been done at this point.
    EXPECT_FALSE(ProgramCalcOperacijaCollector()->Collected());
    EXPECT_FALSE(ProgramOptimizacijaCollector()->Collected());
    // Both holders are program-wide. They are emptied while the list still exists, so a later test
    // does not meet collectors left from this one.
    ProgramCalcOperacijaCollector().reset();
    ProgramOptimizacijaCollector().reset();
}

TEST(ReportProjectTables, ElementPrintNumbersPrintableChildrenOnly)
{
    ReportProjectFixture project;
    TPrintSourceList list;
    TNPRElementCollector tree(&list);
    tree.SetElement(project.first);
    // Passed by reference and moved on with each numbered element. It ends as the last number
    // given, 2 for three rows, and not as the next free one.
    int index = 0;
    tree.CollectTree(index, -1);
    TfrxMyDataSet& table = Table(list, "NPR_ELEMENT");
    EXPECT_EQ(ColumnValues(table, "ID"), (std::vector<QVariant>{0, 1, 2}));
    EXPECT_EQ(ColumnValues(table, "PARENTID"), (std::vector<QVariant>{-1, 0, 0}));
    EXPECT_EQ(index, 2);
    // The test makes only the tree collector, yet the table of parts has to be in the list as
    // well.
    ASSERT_NE(list.FindSource("NPR_PARTS"), nullptr);
}

TEST(ReportProjectTables, EdgeBandLengthIsInMetres)
{
    auto band = std::make_shared<TPotDataObj>(Duzni);
    std::vector<std::unique_ptr<TpotList>> entries;
    entries.push_back(std::make_unique<TpotList>(band));
    // The length goes in as 2500 and is printed divided by 1000, as 2.5.
    entries.back()->DataRec.duzina = 2500;
    entries.back()->DataRec.Sifra = "ABS-22";
    TPrintSourceList list;
    TEdgeBandCollector bands(&list, "EDGE");
    // The collector gets the address of the vector, which therefore has to stay alive until
    // Collect has run.
    bands.Flist = &entries;
    bands.Collect(0, 4);
    TfrxMyDataSet& table = Table(list, "EDGE");
    EXPECT_DOUBLE_EQ(table.GetValue("LEN").toDouble(), 2.5);
    EXPECT_EQ(table.GetValue("CODE"), "ABS-22");
    EXPECT_EQ(table.GetValue("PARENTID"), 4);
}

// Names and types of every table a project and a part-list print define; the
// description fields that start PROJECT and PROJECTS are checked apart.
TEST(ReportProjectTables, TablesHaveTheirColumnsInOrderAndType)
{
    // One row for each table. The letters in types match the columns one to one, as in EXTRA,
    // where ID,PARENTID,DESCR,CODE begins NNSS. For PROJECT and PROJECTS both strings leave out
    // the leading description fields.
    struct Contract {
        const char* table;
        // Null means the same columns as the row above. Such a row must stay directly below its
        // model: a different table put between ELMFIT and PRJFIT would change what PRJFIT is
        // checked against.
        const char* columns;
        const char* types;  // N number, S string, B boolean, D date-time, L blob
    } contracts[] = {
        {"ELEMENT", "ID,PARENTID,NAME,CODE,DESCR,NOTE,W,H,D,IMGS,IMG,IMG1,IMG2,IMG3,IMG4,QTY,PRICE,TYPE,LABEL,MODEL,"
                    "VRSTA,MARK,POSX,POSY,POSZ",
         "NNSSSSNNNSLLLLLNNNSSNSNNN"},
        {"NPR_ELEMENT", nullptr, "NNSSSSNNNSLLLLLNNNSSNSNNN"},
        {"ELMFIT", "ID,PARENTID,NAME,CODE,QTY,PRICE,DISCOUNT,IMG,SUP,MAN,CAT,SCAT,SCODE,MCODE,ACCESS,DUMMY,CATID,JMJ,"
                   "CODE1,CODE2,CODE3",
         "NNSSNNNSSSSSSSBBNSSSS"},
        {"PRJFIT", nullptr, "NNSSNNNSSSSSSSBBNSSSS"},
        {"EQUIPMENT", nullptr, "NNSSNNNSSSSSSSBBNSSSS"},
        {"NPR_FIT", nullptr, "NNSSNNNSSSSSSSBBNSSSS"},
        {"ELMEDGE", "ID,NAME,CODE,LEN,PRICE,MATNAME,MATIMG,W,TH,CL,PARENTID", "NSSNNSSNNNN"},
        {"PRJEDGE", nullptr, "NSSNNSSNNNN"},
        {"ELMVRMAT", "ID,PARENTID,NAME,IMG,BTYPE,CTYPE,MTYPE,G,KMC,KMSO,KMPO,BTNAME,CTNAME,MTNAME,LONGNAME,UCODE,MAN,"
                     "SUP,EAN,ADD1,ADD2",
         "NNSSNNNBNNNSSSSSSSSSS"},
        {"VRMAT", nullptr, "NNSSNNNBNNNSSSSSSSSSS"},
        {"EXTRA", "ID,PARENTID,DESCR,CODE,DISCOUNT,QTY,PRICE,JM,CALCPRICE,TOTAL", "NNSSNNNSNN"},
        {"PARTS", "MATNAME,MATCODE,DNAME,DWIDTH,DHEIGHT,DTHICKNESS,DQTY,DEW1NAME,DEW2NAME,DEW1CODE,DEW2CODE,DEH1NAME,"
                  "DEH2NAME,DEH1CODE,DEH2CODE,DEW1TH,DEW2TH,DEH1TH,DEH2TH,DEW1COLOR,DEW2COLOR,DEH1COLOR,DEH2COLOR,"
                  "DPROGRAM,DPROGRAM1,DNOTE,DNOTEEXTRA,DFINALWIDTH,DFINALHEIGHT,PROJECTRNBR,DCODE,ENAME,ECODE,"
                  "EDESCRIPTION,ENOTE,DTYPE,PROJECTID,MATW,MATH,DTOBIG,MATERIALID,DROTGR,ELEMENTID,VRSTA,MARK,POSX,"
                  "POSY,POSZ,PRICE,ID",
         "SSSNNNNSSSSSSSSNNNNNNNNSSSSNNSSSSSSNNNNBNBNNSNNNNN"},
        {"NPR_PARTS", "MATNAME,MATCODE,DNAME,DWIDTH,DHEIGHT,DTHICKNESS,DQTY,DPROGRAM,DPROGRAM1,DNOTE,DNOTEEXTRA,"
                      "DFINALWIDTH,DFINALHEIGHT,PROJECTNAME,DCODE,DTYPE,DROTGR,ELEMENTID,VRSTA,MARK,POSX,POSY,POSZ",
         "SSSNNNNSSSSNNSSNBNNSNNN"},
        {"DRLIMG", "ID,PARENTID,IMG,PRG,PRG1,DNAME", "NNSSSS"},
        {"PROJECT", "IMG,DSCR,DATE,PNBR,RNBR,AVANS,DC,NAME,ID,WTTXT,WTVAL,WODC,WRATE,WTMC,WUID,WLOGO,WCUID,WCUGRP,"
                    "WCUNAME,WCUNAME1,WCUADR,WCUADR1,WCUCON,WCUTEL,WCUMOB,WCUEMAIL,WCUCOUNTRY,WCUOIB,WCUIBAN,WCUPJ,"
                    "WCUMI,WCUUTYPE,WCUODC,WCUODC1,WCUODC2,WCUEXRATE,WCUTMC,WCUTMC1,WCUTMC2",
         "LSDSSNNSNSNNNNNSNSSSSSSSSSSSSSSNNNNNNNN"},
        {"PROJECTS", "DSCR,DATE,PNBR,RNBR,NAME,ID", "SDSSSN"},
        {"OPTP", "PAGEID,MATNAME,MATCODE,FULLMATNAME,MATPROD,MATSUP,MATEAN,MATUSERCODE,FULLPAGEPRICE,MATIMG,W,H,TH,"
                 "TRIMTOP,TRIMBOTTOM,TRIMLEFT,TRIMRIGHT,USEDSU,CUTOFFSU,WASTESU,CUTWIDTH,CUTLENGTH,PROJECTNAME,"
                 "PROJECTRNBR,CUSTNAME,IMG,NESTINGFILENAME,QTY",
         "NSSSSSSSNSNNNNNNNNNNNNSSSSSN"},
        {"OPTPAGE", nullptr, "NSSSSSSSNSNNNNNNNNNNNNSSSSSN"},
        {"OPTIPART", "MATNAME,MATCODE,DNAME,DWIDTH,DHEIGHT,DTHICKNESS,DQTY,DEW1NAME,DEW2NAME,DEW1CODE,DEW2CODE,"
                     "DEH1NAME,DEH2NAME,DEH1CODE,DEH2CODE,DEW1TH,DEW2TH,DEH1TH,DEH2TH,DEW1COLOR,DEW2COLOR,DEH1COLOR,"
                     "DEH2COLOR,DPROGRAM,DPROGRAM1,DNOTE,DNOTEEXTRA,DFINALWIDTH,DFINALHEIGHT,DCODE,ENAME,ECODE,"
                     "EDESCRIPTION,ENOTE,TPENAME,TPECODE,PROJECTNAME,PROJECTRNBR,OPTIROTATED,CNCMIRRORRED,CNCROT180,ID,"
                     "PAGAID,PARTIMG,PAGEIMG,CUTOFF",
         "SSSNNNNSSSSSSSSNNNNNNNNSSSSNNSSSSSSSSSBBBNNSSB"},
        {"OPE_CUT", "ID,GRPNAME,NAME,TYPE,GRP,PRICE,FIXPRICE,QTY,CALCULATED,QTYTYPE", "NSSNNNNNNN"},
        {"OPE_EDG", "ID,GRPNAME,NAME,TYPE,GRP,LENGTHPRICE,FIXPRICE,LENGTH,CALCULATED,PASSPRICE,PASSCNT,MINTH,MAXTH,"
                    "CHGPRICE,CHGCNT",
         "NSSNNNNNNNNNNNN"},
        {"OPE_DRL", "ID,GRPNAME,NAME,TYPE,GRP,HOLEPRICE,FIXPRICE,HOLEQTY,CALCULATED,PARTQTY,PARTPRICE,MINDIA,MAXDIA,"
                    "VERT,HOR",
         "NSSNNNNNNNNNNBB"},
        {"OPE_MIL", "ID,GRPNAME,NAME,TYPE,GRP,LENGTHPRICE,FIXPRICE,LENTGH,CALCULATED,PARTQTY,PARTPRICE", "NSSNNNNNNNN"},
        {"OPE_NUT", "ID,GRPNAME,NAME,TYPE,GRP,LENGTHPRICE,FIXPRICE,LENTGH,CALCULATED,NUTQTY,NUTPRICE", "NSSNNNNNNNN"},
        {"OPE_GLU", "ID,GRPNAME,NAME,TYPE,GRP,PRICE,FIXPRICE,QTY,CALCULATED,QTYTYPE", "NSSNNNNNNN"},
        {"OPE_CON", "", ""},
        {"OPE_MOU", "ID,GRPNAME,NAME,TYPE,GRP,PRICE,FIXPRICE,QTY,CALCULATED,QTYTYPE", "NSSNNNNNNS"},
        {"OPE_PAI", "ID,GRPNAME,NAME,TYPE,GRP,PRICESA,FIXPRICE,SURFACEAB,CALCULATED,PRICESB,PRICEEDGE,PRICESANDA,"
                    "PRICESANDB,PRICESANDEDGE,EDGESURFACE,PARTQTY,PARTPRICE",
         "NSSNNNNNNNNNNNNNN"},
        {"OPE_OBR", "ID,GRPNAME,NAME,TYPE,GRP,LENGTHPRICE,FIXPRICE,LENTGH,CALCULATED,OBRQTY,QTYRICE", "NSSNNNNNNNN"},
        {"OPE_ALL", "ID,GRPNAME,ITEMNAME,ITEMTYPE,ITEMGRP,CALCULATED,TIME", "NSSNNNS"},
    };
    // Holds 18 names, the number used when the front of PROJECT and PROJECTS is cut off below. A
    // field added here means changing that number in each place.
    const char* descriptionFields = "TPRI,TKON,TPRM,KIME,KOIB,KADR,KGRA,KKON,KTEL,KEMA,PIME,PADR,PGRA,PTEL,PKAT,PLIF,"
                                    "PDAT,PVRI";
    ReportProjectFixture project;
    TPrintSourceList list;
    TProjectCollector collector(&list, false);
    collector.SetProject(&project.holder);
    collector.Collect(0, -1);
    // These three collectors are only constructed and never run, as a table has its columns from
    // the moment its collector exists.
    TSimpleProjectCollector projects(&list, "PROJECTS", &project.holder);
    TOptimizationPage_Collector pages(&list, "OPTPAGE");
    TOptimizationPart_Collector parts(&list, "OPTIPART");
    const char* previousColumns = nullptr;
    for (const Contract& c : contracts) {
        const char* columns = c.columns ? c.columns : previousColumns;
        // Remembers the resolved list and not the raw pointer, so several null rows in a run, such
        // as PRJFIT, EQUIPMENT and NPR_FIT, all get the columns of ELMFIT.
        previousColumns = columns;
        TPrintSource* source = list.FindSource(c.table);
        // Has to be an ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(source, nullptr) << c.table;
        const TfrxMyDataSet& table = *source->frDataSet();
        QStringList names = table.Fields();
        const auto& types = table.FieldTypes();
        std::string typeText;
        // The type number is used as an index into the letters: 0 gives N, 1 S, 2 B, 3 D and 4 L.
        // Reordering the field types would shift each letter.
        for (int type : types)
            typeText += "NSBDL"[type];
        // True for both PROJECT and PROJECTS. Their first 18 columns are compared here and then
        // removed, so the common checks below see only the rest.
        const bool described = std::string(c.table).starts_with("PROJECT");
        if (described) {
            EXPECT_EQ(names.mid(0, 18).join(','), descriptionFields) << c.table;
            EXPECT_EQ(typeText.substr(0, 18), std::string(18, 'S')) << c.table;
            names = names.mid(18);
            typeText = typeText.substr(18);
        }
        EXPECT_EQ(names.join(','), columns) << c.table;
        EXPECT_EQ(typeText, c.types) << c.table;
    }
    ProgramCalcOperacijaCollector().reset();
    ProgramOptimizacijaCollector().reset();
}

} // namespace
} // namespace kastro

#include "catalogues/dodatnaprodaja.h"
#include "foundation/defaultdata.h"
#include "reports/reportservices.h"
#include "reports/printtakeoff.h"

#include <QBuffer>

namespace kastro {
namespace {

TEST(ReportProjectTables, ExtraSalesPriceLessDiscountTimesQuantity)
{
    TElementHolder project(nullptr);
    // NoviRed adds the line inside the project, and the reference writes straight into it, so
    // nothing has to be handed back before collecting.
    TredDodatneProdaje& line = *project.DodatnaProdaja().NoviRed();
    line.Opis = "Montaza";
    // The discount is a percentage: 200 less 10 percent is 180 for one, and three of them make
    // 540.
    line.cijena = 200;
    line.rabat = 10;
    line.kolicina = 3;
    TPrintSourceList list;
    TDodatnaProdajaCollector extra(&list, "EXTRA");
    extra.fProject = &project;
    extra.Collect(0, 2);
    TfrxMyDataSet& table = *list.FindSource("EXTRA")->frDataSet();
    ASSERT_EQ(table.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(table.GetValue("CALCPRICE").toDouble(), 180);
    EXPECT_DOUBLE_EQ(table.GetValue("TOTAL").toDouble(), 540);
    EXPECT_EQ(table.GetValue("PARENTID"), 2);
    EXPECT_EQ(table.GetValue("DESCR"), "Montaza");
}

TEST(ReportProjectTables, ProjectPictureIsTheGivenOneOnceThenTheActiveView)
{
    int viewPictures = 0;
    auto saved = ReportServices().ActiveViewPicture;
    // The callback is program-wide and refers to a local counter, so the saved one must be put
    // back before this test returns.
    ReportServices().ActiveViewPicture = [&viewPictures] {
        ++viewPictures;
        QImage view(4, 4, QImage::Format_RGB32);
        view.fill(Qt::red);
        return view;
    };
    TElementHolder project(nullptr);
    TPrintSourceList list;
    TProjectCollector collector(&list, false);
    collector.SetProject(&project);
    // The given picture is 2 by 2 and the view 4 by 4, so the size alone tells later which of them
    // a row holds.
    QImage given(2, 2, QImage::Format_RGB32);
    given.fill(Qt::blue);
    // The given picture serves one Collect only: the first row takes it and the second falls back
    // to the active view.
    collector.SetImg(given);
    collector.Collect(0, -1);
    collector.Collect(1, -1);
    TfrxMyDataSet& table = *list.FindSource("PROJECT")->frDataSet();
    std::vector<QSize> sizes;
    for (int rec = 0; rec < 2; ++rec) {
        // AssignBlobTo takes no row number and works on the current record, so the record is
        // chosen first.
        table.SetRecNo(rec);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        table.AssignBlobTo("IMG", &out);
        // Decoding the written bytes also proves that the blob is a readable image, with its
        // format recognized from the content.
        sizes.push_back(QImage::fromData(out.data()).size());
    }
    EXPECT_EQ(sizes, (std::vector<QSize>{QSize(2, 2), QSize(4, 4)}));
    // One call for two rows: the view is not asked for while a given picture is at hand.
    EXPECT_EQ(viewPictures, 1);
    ReportServices().ActiveViewPicture = saved;
    ProgramCalcOperacijaCollector().reset();
    ProgramOptimizacijaCollector().reset();
}

TEST(ReportProjectTables, TakeOffOptionsComeBackAlsoWhenTheTakeOffFails)
{
    const Tdefaultdata before = ProgramDefaults;
    try {
        // The scope object changes ProgramDefaults when made. The throw below destroys it on the
        // way to the handler, and that is when the earlier values return.
        TTakeOffOptionsScope options(true, true, true, true);
        // Shows that the option is on inside the scope, so the comparison at the end is made after
        // a real change of state.
        EXPECT_TRUE(ProgramDefaults.DefProjekt.ZanemariSifru);
        throw std::runtime_error("take-off failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(ProgramDefaults == before);
}

} // namespace
} // namespace kastro
