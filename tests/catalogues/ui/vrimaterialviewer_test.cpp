/*
 * Exercises the tree that lists, for each kind, the materials in use or those used before. Clicks
 * and drops on a material node end in the same callback, which receives the kind, the chosen
 * material and the one being replaced, and the chosen material goes to the front of the kind's
 * history. A thickness setting greys out materials that do not come in it. The viewer works on
 * pointers to the kinds and materials, so the tests declare those first and they outlive it.
 */
#include "catalogues/ui/vrimaterialviewer.h"

#include "catalogues/matcatalogue.h"
#include "catalogues/mattex.h"
#include "projectfiles/modelkinds.h"
#include "support/screenshot.h"

#include <QIcon>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kastro {
namespace {

TEST(VRImaterialViewerForm, AMaterialMissingInTheThicknessIsGreyedAndIgnoresClicks)
{
    TMatTex oak("G"), glass("G");
    oak.Materijal().Naziv = "Hrast";
    // A material comes in the thicknesses of its price and dimension rows: 18 for oak and 8 for
    // glass, so a current thickness of 18 leaves only oak enabled.
    oak.Materijal().CijeneIDimenzije().AddNewCjDimData()->debljina = 18;
    glass.Materijal().Naziv = "Staklo";
    glass.Materijal().CijeneIDimenzije().AddNewCjDimData()->debljina = 8;
    TVrsta fronts("Fronte", 2, false);
    fronts.UsedCurrent() = {&oak, &glass};
    TVRImaterialViewerForm viewer;
    std::vector<TMatTex*> clicked;
    viewer.fOnMaterialKlik = [&](TVrsta*, TMatTex* m, TMatTex*) { clicked.push_back(m); };
    viewer.UpdateList({&fronts});
    viewer.SetCurrentDebljina(18);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    for (const char* name : {"VTS", "CollapeButton", "ExpandButton", "HistoryButton", "CurrentButton"})
        EXPECT_NE(viewer.findChild<QWidget*>(name), nullptr) << name;
    ASSERT_EQ(viewer.VTS->topLevelItemCount(), 1);
    QTreeWidgetItem* root = viewer.VTS->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_TRUE(viewer.NodeEnabled(root->child(0)));
    EXPECT_FALSE(viewer.NodeEnabled(root->child(1)));
    // The grey node is clicked first, while the list is still empty, so any callback from it would
    // show.
    viewer.MaterialClicked(root->child(1));
    EXPECT_TRUE(clicked.empty());
    viewer.MaterialClicked(root->child(0));
    EXPECT_EQ(clicked, std::vector<TMatTex*>{&oak});
    // The viewer itself records the click in the kind's history, and the history view opened below
    // relies on that.
    EXPECT_EQ(fronts.UseHistorry().front(), &oak);
    viewer.VTS->expandAll();
    EXPECT_TRUE(SaveScreenshot(viewer, "vrimaterialviewer.png"));

    // With the thickness check off, glass is enabled again although it still has no row for 18.
    viewer.SetUseDebljina(false);
    EXPECT_TRUE(viewer.NodeEnabled(viewer.VTS->topLevelItem(0)->child(1)));
    viewer.HistoryButton->click();
    // Two materials are in use but only oak was clicked, so one child proves that the tree was
    // refilled from the history.
    EXPECT_EQ(viewer.VTS->topLevelItem(0)->childCount(), 1) << "the history holds the clicked material";
}

// A release within 9 pixels of the press (each axis) is a click; 10 away, a drag.
TEST(VRImaterialViewerForm, OnlyAReleaseNearThePressPicksOrOpensTheMaterial)
{
    TMatTex oak("G");
    oak.Materijal().Naziv = "Hrast";
    oak.Materijal().CijeneIDimenzije().AddNewCjDimData()->debljina = 18;
    TVrsta fronts("Fronte", 2, false);
    fronts.UsedCurrent() = {&oak};
    TVRImaterialViewerForm viewer;
    viewer.SetCurrentDebljina(18);
    int picked = 0, opened = 0;
    viewer.fOnMaterialKlik = [&](TVrsta*, TMatTex*, TMatTex*) { ++picked; };
    // Counts a call only if it brings the oak, so a wrong material would show up as a missing
    // open.
    viewer.OnEditMaterial = [&](TMatTex* m, QPoint) { opened += m == &oak; };
    viewer.UpdateList({&fronts});
    viewer.VTS->expandAll();
    viewer.resize(300, 400);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QWidget* area = viewer.VTS->viewport();
    // The rows must be expanded and the window shown at its size before this, or the rectangle
    // would not match where the row is drawn.
    const QPoint at = viewer.VTS->visualItemRect(viewer.VTS->topLevelItem(0)->child(0)).center();
    // The limit holds for each axis by itself and in both directions: 9 and 9 together still count
    // as a click, as do -9 and 9, while 10 on one axis alone does not. The left button picks and
    // the right one opens.
    const struct {
        Qt::MouseButton button;
        QPoint away;
        int picks, opens;
    } cases[] = {
        {Qt::LeftButton, {10, 0}, 0, 0}, {Qt::LeftButton, {0, -10}, 0, 0}, {Qt::LeftButton, {9, 9}, 1, 0},
        {Qt::RightButton, {10, 0}, 0, 0}, {Qt::RightButton, {-9, 9}, 0, 1},
    };
    for (const auto& c : cases) {
        // Both counters start again for each case, so the expected numbers are per click and not
        // running totals.
        picked = opened = 0;
        QTest::mousePress(area, c.button, {}, at);
        QTest::mouseRelease(area, c.button, {}, at + c.away);
        EXPECT_EQ(picked, c.picks) << c.button << " " << c.away.x() << "," << c.away.y();
        EXPECT_EQ(opened, c.opens) << c.button << " " << c.away.x() << "," << c.away.y();
    }
}

TEST(VRImaterialViewerForm, ADroppedMaterialReplacesTheUsedOneOnlyWhileCurrentUseIsShown)
{
    TMatTex oak("G"), beech("G");
    oak.Materijal().Naziv = "Hrast";
    beech.Materijal().Naziv = "Bukva";
    TVrsta fronts("Fronte", 2, false);
    fronts.UsedCurrent() = {&oak};
    TVRImaterialViewerForm viewer;
    struct Klik {
        TVrsta* kind;
        TMatTex* material;
        TMatTex* used;
    };
    std::vector<Klik> kliks;
    viewer.fOnMaterialKlik = [&](TVrsta* k, TMatTex* m, TMatTex* used) { kliks.push_back({k, m, used}); };
    viewer.UpdateList({&fronts});
    QTreeWidgetItem* root = viewer.VTS->topLevelItem(0);
    EXPECT_FALSE(viewer.AcceptsDrop(root)) << "a kind node takes no drop";
    // Dropping on the oak's node offers beech as its replacement, so the callback must carry both:
    // beech as the material and oak as the one used.
    viewer.DropMaterial(root->child(0), &beech);
    ASSERT_EQ(kliks.size(), 1u);
    EXPECT_EQ(kliks[0].kind, &fronts);
    EXPECT_EQ(kliks[0].material, &beech);
    EXPECT_EQ(kliks[0].used, &oak);
    EXPECT_EQ(fronts.UseHistorry().front(), &beech);
    // In the history view there is no current use to replace, so a drop is refused. The node is
    // fetched again because switching the view can rebuild the tree and leave the old root pointer
    // dangling.
    viewer.SetShowType(tstHistory);
    EXPECT_FALSE(viewer.AcceptsDrop(viewer.VTS->topLevelItem(0)->child(0)));
}

// A material in use shows its picture, made on first use from the group's picture.
TEST(VRImaterialViewerForm, AMaterialInUseShowsItsThumbnail)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vrimat-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Dekori");
    QImage red(32, 32, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString((root / "Dekori" / "crvena.bmp").string()), "BMP"));
    Tmatdata group(root.string() + "/", "Dekori");
    TMatTex material("Dekori");
    material.Materijal().Naziv = "Crvena";
    material.Materijal().PicFile = "crvena.bmp";
    // The material is registered in the group under its picture's file name, which leads the
    // viewer from the material to the file on disk.
    group.Add("crvena.bmp", &material);
    TVrsta fronts("Fronte", 2, false);
    fronts.UsedCurrent() = {&material};
    {
        // The viewer sits in an inner block and is gone before the picture folder is deleted.
        TVRImaterialViewerForm viewer;
        viewer.UpdateList({&fronts});
        viewer.VTS->expandAll();
        viewer.resize(260, 220);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        const QIcon icon = viewer.VTS->topLevelItem(0)->child(0)->icon(0);
        ASSERT_FALSE(icon.isNull());
        const QImage shown = icon.pixmap(64, 64).toImage();
        // Compares a pixel in the middle of the 64 by 64 icon, where a frame or a smoothed edge
        // would not change the colour. The picture is only 32 by 32.
        EXPECT_EQ(QColor(shown.pixel(32, 32)), QColor(Qt::red));
        EXPECT_TRUE(SaveScreenshot(viewer, "vrimaterialviewer-thumbnail.png"));
    }
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace kastro
