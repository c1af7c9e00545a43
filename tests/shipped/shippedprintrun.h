#pragma once
// A library kitchen of the shipped program printed through the report window as a
// user prints it: the template is chosen in the window's tree, "Print" opens the
// preview, the preview's export writes the PDF, and the window closes by its button.

#include "shippedprogram.h"

#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "reports/ui/reportpreview.h"
#include "support/screenshot.h"

#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>

namespace kastro::shipped {

class ShippedPrintRun : public ShippedProgram {
protected:
    // Donji 600, Ladicar 600 and Gornji 800 side by side, recalculated.
    void BuildKitchen()
    {
        double x = 0;
        for (const char* cabinet : {"Donji/Donji 600.E3D", "Donji/Ladicar 600.E3D", "Gornji/Gornji 800.E3D"}) {
            TElement* placed = Place(cabinet, x);
            ASSERT_TRUE(placed);
            x += placed->Sirina();
        }
        for (TElement* e : CurrentHolder->Elements())
            e->RecalcFormula(nullptr);
        RecalcList.WaitFor();
    }

    // Runs `open`, which shows the report window; prints the report named in its tree
    // to a PDF (or the export its suffix names) through the preview (kept as a
    // screenshot when one is named). Returns the file, empty when the report was not
    // offered or not previewed.
    QString PrintThroughWindow(const QString& report, const std::function<void()>& open,
                               const char* screenshot = nullptr, const char* suffix = "pdf")
    {
        const QString pdf = QString::fromStdString((folder / (report.toStdString() + "." + suffix)).string());
        bool offered = false, exported = false;
        OnShippedModalOf("kastro::TFRPrintForm", [&](QWidget* window) {
            auto* tree = window->findChild<QTreeWidget*>("ReportTree");
            const QList<QTreeWidgetItem*> found =
                tree ? tree->findItems(report, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>{};
            offered = !found.isEmpty();
            if (offered) {
                OnShippedModalOf("kastro::TReportPreview", [&](QWidget* preview) {
                    static_cast<TReportPreview*>(preview)->ExportTo(pdf);
                    exported = true;
                    if (screenshot)
                        SaveScreenshot(*preview, screenshot);
                    static_cast<QDialog*>(preview)->reject();
                });
                tree->setCurrentItem(found.front());
                window->findChild<QPushButton*>("btnPrint")->click();
            }
            window->findChild<QPushButton*>("btnClose")->click();
        });
        open();
        EXPECT_TRUE(offered) << report.toStdString() << " is not offered";
        EXPECT_TRUE(exported) << report.toStdString() << " was not previewed";
        return exported ? pdf : QString();
    }
};

} // namespace kastro::shipped
