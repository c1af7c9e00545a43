// The prices a user reads of the shipped library: the price the element browser
// shows for each element is the price the final window gives it once inserted, and
// the final window's and the offer's totals are the sums of their printed rows.

#include "shippedprogram.h"

#include "costing/kalkdata.h"
#include "costing/kalkgenerators.h"
#include "editor/ui/elementaccessorieseditform.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/ui/elmloader.h"
#include "shell/ui/form1.h"
#include "support/screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace kastro::shipped {
namespace {

double PriceShown(const QString& text)
{
    QString plain = text;
    return plain.remove(',').trimmed().toDouble();
}

int RowNamed(const QListWidget& list, const QString& name)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text() == name)
            return i;
    return -1;
}

TElmLoader* OpenBrowser()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* browser = dynamic_cast<TElmLoader*>(window); browser && browser->isVisible())
            return browser;
    return nullptr;
}

// The element files of the shipped library: their folder and name.
std::vector<std::pair<QString, QString>> LibraryElements(const fs::path& library)
{
    std::vector<std::pair<QString, QString>> files;
    for (const auto& entry : fs::recursive_directory_iterator(library))
        if (entry.is_regular_file() && entry.path().extension() == ".E3D")
            files.emplace_back(QString::fromStdString(entry.path().parent_path().filename().string()),
                               QString::fromStdString(entry.path().stem().string()));
    std::sort(files.begin(), files.end());
    return files;
}

// The final window's list: each element's row with its price, and the total its rows
// add up to as they are printed (accessories as quantity times price).
struct TFinalWindowRows {
    std::map<TElement*, double> prices;
    double rows = 0;
    double total = -1;
};

TFinalWindowRows ReadFinalWindow(QWidget& mainWindow)
{
    TFinalWindowRows read;
    OnShippedModalOf("kastro::TVarijableZajednickeForma", [&](QWidget* window) {
        if (auto* total = window->findChild<QLineEdit*>("Edit5"))
            read.total = PriceShown(total->text());
        for (QWidget* child : window->findChildren<QWidget*>())
            if (auto* editor = dynamic_cast<TElementAccessoriesEditForm*>(child))
                if (auto* tree = editor->findChild<QTreeWidget*>("VTS"))
                    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                        const QTreeWidgetItem* row = tree->topLevelItem(i);
                        read.prices[TElementAccessoriesEditForm::ElementOf(row)] = PriceShown(row->text(5));
                        read.rows += PriceShown(row->text(5));
                        for (int c = 0; c < row->childCount(); ++c)
                            read.rows += std::round(PriceShown(row->child(c)->text(4)) *
                                                    PriceShown(row->child(c)->text(5)) * 100) / 100;
                    }
        static_cast<QDialog*>(window)->reject();
    });
    mainWindow.findChild<QAction*>("ZavrsniProzor1")->trigger();
    return read;
}

using ShippedPrices = ShippedProgram;

// Every element chosen in the browser and inserted with "Učitaj" (one at a typed
// width): the browser's price is the element's row in the final window, whose total
// is the sum of its rows as printed.
TEST_F(ShippedPrices, TheBrowserShowsThePriceEveryElementHasInTheFinalWindow)
{
    Start();
    QAction* load = routine->MainWindow()->findChild<QAction*>("open2");
    ASSERT_TRUE(load);
    load->trigger();
    TElmLoader* browser = OpenBrowser();
    ASSERT_TRUE(browser);
    auto* price = browser->findChild<QLineEdit*>("Cije");
    auto* insert = browser->findChild<QPushButton*>("btnUcitaj");
    ASSERT_TRUE(price && insert);

    std::map<TElement*, std::pair<std::string, double>> shown;
    for (const auto& [kind, name] : LibraryElements(folder / "ELMsav")) {
        // A handle model only replaces the handles of fronts, whose hardware item prices them.
        if (kind == "Ruckice")
            continue;
        browser->PathList()->itemClicked(browser->PathList()->item(0));
        const int folderRow = RowNamed(*browser->FileList(), kind);
        ASSERT_GE(folderRow, 0) << kind.toStdString();
        browser->OpenRow(folderRow);
        const int fileRow = RowNamed(*browser->FileList(), name);
        ASSERT_GE(fileRow, 0) << name.toStdString();
        browser->OpenRow(fileRow);
        if (name == "Donji 600") {
            auto* widths = browser->findChild<QComboBox*>("cbSirina");
            ASSERT_TRUE(widths && widths->isEnabled());
            widths->setEditText("700");
            emit widths->lineEdit()->editingFinished();
            ASSERT_EQ(browser->LoadedE->Sirina(), 700);
        }
        const double browserPrice = PriceShown(price->text());
        EXPECT_GT(browserPrice, 0) << name.toStdString();
        const std::size_t before = CurrentHolder->Elements().size();
        insert->click();
        RecalcList.WaitFor();
        // Plinths and worktops replace the selection's parts; added on their own,
        // as several rows chosen at once are.
        if (CurrentHolder->Elements().size() == before) {
            CurrentHolder->DodajElement(browser->LoadedE->DuplicateElement().release());
            RecalcList.WaitFor();
        }
        ASSERT_EQ(CurrentHolder->Elements().size(), before + 1) << name.toStdString();
        shown[CurrentHolder->Elements().back()] = {(kind + "/" + name).toStdString(), browserPrice};
    }
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(*browser, "shipped_browser_price.png"));
    browser->close();
    ASSERT_GE(shown.size(), 15u);

    const TFinalWindowRows rows = ReadFinalWindow(*routine->MainWindow());
    int compared = 0;
    for (const auto& [element, listed] : shown) {
        const auto row = rows.prices.find(element);
        if (row == rows.prices.end()) {
            ADD_FAILURE() << listed.first << " has no row";
            continue;
        }
        EXPECT_DOUBLE_EQ(listed.second, row->second) << listed.first;
        ++compared;
    }
    EXPECT_EQ(compared, int(shown.size()));
    EXPECT_NEAR(rows.total, rows.rows, 0.001);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

// The offer's cost data of the whole library, by each of the "Kalkulacije" choices:
// its total as printed is the sum of its rows as printed.
TEST_F(ShippedPrices, TheOfferTotalsItsRowsAsPrinted)
{
    Start();
    double x = 0;
    for (const auto& [kind, name] : LibraryElements(folder / "ELMsav")) {
        TElement* element = Place((kind + "/" + name + ".E3D").toStdString(), x);
        ASSERT_TRUE(element);
        x += element->Sirina();
    }
    const std::vector<TKastroObject*> list(CurrentHolder->Elements().begin(), CurrentHolder->Elements().end());
    for (int choice = 0; choice < 4; ++choice) {
        const std::unique_ptr<TKalkDataClass> offer = KalkGenerator(choice)(list, nullptr);
        ASSERT_TRUE(offer);
        double rows = 0;
        int printed = 0;
        for (int g = 0; g < offer->Count(); ++g)
            for (int i = 0; i < offer->Grupa(g)->Count(); ++i, ++printed)
                rows += PriceShown(QString::fromStdString(offer->Grupa(g)->GetTrosak(i)->GetAsString(TSSuma)));
        SCOPED_TRACE(choice);
        if (choice != 2) { // the shipped elements carry no cost variables
            EXPECT_GT(printed, 0);
        }
        EXPECT_EQ(KalkAmountText(offer->Ukupno()), KalkAmountText(rows));
    }
}

} // namespace
} // namespace kastro::shipped
