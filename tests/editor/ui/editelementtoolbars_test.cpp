// The pictures of the element editor's buttons: the pages' tool buttons take the
// shared images in order with their hot and disabled states, buttons past the end of
// a strip keep their caption alone, and the fx- buttons show a glyph that greys out.
#include "editor/ui/editelement.h"
#include "editor/ui/editorhooks.h"
#include "foundation/ui/imagelists.h"
#include "support/screenshot.h"

#include <QImage>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A list of n flat squares of one colour, the i-th with i added to its blue, so that
// each image is told from the others.
TImageList MakeToolbarStrip(int n, QRgb base)
{
    TImageList list;
    list.Width = list.Height = 24;
    for (int i = 0; i < n; ++i) {
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 255));
        for (int y = 2; y < 22; ++y)
            for (int x = 2; x < 22; ++x)
                image.setPixel(x, y, qRgb(qRed(base), qGreen(base), qBlue(base) + i));
        list.AddMasked(image, qRgb(255, 0, 255));
    }
    return list;
}

QRgb CentreOf(const QIcon& icon, QIcon::Mode mode)
{
    return icon.pixmap(QSize(24, 24), mode).toImage().pixel(12, 12);
}

TEST(ElementEditorToolbars, PageButtonsTakeTheSharedImagesInOrderAndTheFxButtonsTheirGlyph)
{
    const TImageList normal = MakeToolbarStrip(3, qRgb(0, 0, 100)), hot = MakeToolbarStrip(3, qRgb(0, 200, 0)),
                     disabled = MakeToolbarStrip(3, qRgb(200, 0, 0));
    std::vector<int> asked;
    ElementEditorHooks().ToolbarImages = [&](int page) -> TToolbarImageLists {
        asked.push_back(page);
        // The views page has no strip: its buttons stay as they are.
        if (page == 2)
            return {};
        return {&normal, &hot, &disabled};
    };
    Teditelement editor;
    ElementEditorHooks().ToolbarImages = nullptr;
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4}));

    auto* pages = editor.findChild<QTabWidget*>("PageControl1");
    ASSERT_TRUE(pages);
    const QList<QToolButton*> basic = pages->widget(0)->findChildren<QToolButton*>();
    ASSERT_GT(basic.size(), 3);
    EXPECT_EQ(basic[0]->objectName(), "ToolButton11");
    for (int i = 0; i < 3; ++i) {
        const QIcon icon = basic[i]->icon();
        ASSERT_FALSE(icon.isNull()) << i;
        EXPECT_EQ(CentreOf(icon, QIcon::Normal), qRgb(0, 0, 100 + i)) << i;
        EXPECT_EQ(qGreen(CentreOf(icon, QIcon::Active)), 200) << "hot image " << i;
        EXPECT_EQ(qRed(CentreOf(icon, QIcon::Disabled)), 200) << "disabled image " << i;
        EXPECT_EQ(basic[i]->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }
    EXPECT_TRUE(basic[3]->icon().isNull()) << "past the end of the strip";
    EXPECT_EQ(basic[3]->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_FALSE(editor.findChild<QToolButton*>("DodajBtn1")->icon().isNull());
    EXPECT_TRUE(editor.findChild<QToolButton*>("ToolButton42")->icon().isNull()) << "the views page has none";

    for (const char* name : {"FxMinus1", "Fxminus2"}) {
        auto* fx = editor.findChild<QToolButton*>(name);
        ASSERT_TRUE(fx) << name;
        const QImage up = fx->icon().pixmap(QSize(24, 16), QIcon::Normal).toImage();
        const QImage off = fx->icon().pixmap(QSize(24, 16), QIcon::Disabled).toImage();
        EXPECT_NE(up, off) << name;
        EXPECT_EQ(qRed(up.pixel(20, 7)), 160) << "the minus sign " << name;
        EXPECT_EQ(qRed(off.pixel(20, 7)), 150) << name;
        EXPECT_EQ(fx->toolTip(), "fx-");
    }

    editor.resize(1100, 200);
    editor.show();
    const QImage shot = pages->grab().toImage();
    EXPECT_TRUE(SaveScreenshot(shot, "editelement-toolbar.png"));
    const QImage bottom = editor.findChild<QWidget*>("Panel5")->grab().toImage();
    EXPECT_TRUE(SaveScreenshot(bottom, "editelement-fxminus.png"));
}

} // namespace
} // namespace kastro
