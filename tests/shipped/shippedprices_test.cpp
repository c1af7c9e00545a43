// The prices a user reads of the shipped library: the price the element browser
// shows for each element is the price the final window gives it once inserted.

#include "shippedprogram.h"

#include "editor/ui/elementaccessorieseditform.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/ui/elmloader.h"
#include "shell/ui/form1.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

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

using ShippedPrices = ShippedProgram;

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
    for (const auto& entry : fs::recursive_directory_iterator(folder / "ELMsav")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".E3D")
            continue;
        const QString kind = QString::fromStdString(entry.path().parent_path().filename().string());
        const QString name = QString::fromStdString(entry.path().stem().string());
        browser->PathList()->itemClicked(browser->PathList()->item(0));
        const int folderRow = RowNamed(*browser->FileList(), kind);
        ASSERT_GE(folderRow, 0) << kind.toStdString();
        browser->OpenRow(folderRow);
        const int fileRow = RowNamed(*browser->FileList(), name);
        ASSERT_GE(fileRow, 0) << name.toStdString();
        browser->OpenRow(fileRow);
        // One cabinet is taken at a width typed into the browser.
        if (name == "Donji 600") {
            auto* widths = browser->findChild<QComboBox*>("cbSirina");
            ASSERT_TRUE(widths && widths->isEnabled());
            widths->setEditText("700");
            emit widths->lineEdit()->editingFinished();
            ASSERT_EQ(browser->LoadedE->Sirina(), 700);
        }
        const double browserPrice = PriceShown(price->text());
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
    browser->close();
    ASSERT_GE(shown.size(), 15u);

    int compared = 0;
    OnShippedModalOf("kastro::TVarijableZajednickeForma", [&](QWidget* window) {
        QTreeWidget* tree = nullptr;
        for (QWidget* child : window->findChildren<QWidget*>())
            if (auto* editor = dynamic_cast<TElementAccessoriesEditForm*>(child))
                tree = editor->findChild<QTreeWidget*>("VTS");
        if (tree)
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                TElement* element = TElementAccessoriesEditForm::ElementOf(tree->topLevelItem(i));
                const double row = PriceShown(tree->topLevelItem(i)->text(5));
                const auto found = shown.find(element);
                if (found == shown.end())
                    continue;
                EXPECT_DOUBLE_EQ(found->second.second, row) << found->second.first;
                ++compared;
            }
        static_cast<QDialog*>(window)->reject();
    });
    routine->MainWindow()->findChild<QAction*>("ZavrsniProzor1")->trigger();
    EXPECT_EQ(compared, int(shown.size()));
}

} // namespace
} // namespace kastro::shipped
