// The offer windows' controls: the layout frame's box size, drag boxes and limits, and
// the rich-text toolbar's colours, styles and font lists.
#include "plugins/ofertis/ui/littleeditor.h"
#include "plugins/ofertis/ui/resizebox.h"
#include "support/modalwindows.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gmock/gmock.h>

namespace kastro::ofertis {
namespace {

void SendResizeBoxMouse(TResizeBox& box, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, box.mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&box, &event);
}

// Presses at one point of the box and drags to another, as the user does.
void DragResizeBox(TResizeBox& box, QPoint from, QPoint to)
{
    SendResizeBoxMouse(box, QEvent::MouseMove, from, Qt::NoButton);
    SendResizeBoxMouse(box, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendResizeBoxMouse(box, QEvent::MouseMove, to, Qt::LeftButton);
    SendResizeBoxMouse(box, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

TEST(ResizeBox, BoxSizeTakesOddValuesFromTwoToFifty)
{
    struct Case {
        int set, stored;
    };
    for (const Case c : {Case{6, 7}, Case{7, 7}, Case{1, 5}, Case{51, 5}, Case{2, 3}, Case{50, 51}}) {
        TResizeBox box;
        box.SetBoxSize(c.set);
        EXPECT_EQ(box.BoxSize(), c.stored) << c.set;
    }
}

TEST(ResizeBox, DragBoxesFollowTheMouse)
{
    QWidget parent;
    parent.resize(300, 200);
    auto* box = new TResizeBox(&parent);
    box->setGeometry(50, 50, 100, 100);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    ASSERT_TRUE(kastro::test::TakeKeyboard(parent));
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());

    EXPECT_EQ(box->DragBoxAt(2, 2), dbTopLeft);
    EXPECT_EQ(box->DragBoxAt(2, 50), dbMidLeft);
    EXPECT_EQ(box->DragBoxAt(97, 97), dbBottomRight);
    EXPECT_EQ(box->DragBoxAt(50, 2), dbTopMid);
    EXPECT_EQ(box->DragBoxAt(2, 30), dbNone);
    EXPECT_EQ(box->DragBoxAt(30, 30), dbDrag);

    DragResizeBox(*box, {97, 97}, {10, 10});
    EXPECT_EQ(box->size(), QSize(100, 100)) << "smaller than three boxes is refused";
    DragResizeBox(*box, {97, 97}, {20, 60});
    EXPECT_EQ(box->geometry(), QRect(50, 50, 20, 60));

    // Moved past the parent's left edge it stops at 0; past the right edge it stays.
    box->setGeometry(50, 50, 100, 100);
    DragResizeBox(*box, {30, 30}, {-70, 30});
    EXPECT_EQ(box->pos(), QPoint(0, 50));
    DragResizeBox(*box, {30, 30}, {280, 30});
    EXPECT_EQ(box->pos(), QPoint(0, 50));
}

TEST(LittleEditor, ToolbarSetsTheAttributesOfTheEditor)
{
    TLittleEditorForm editor;
    for (const char* name : {"RichEdit1", "FontName", "FontSize", "ColorBox", "BoldButton", "ItalicButton",
                             "UnderlineButton", "LeftAlign", "CenterAlign", "RightAlign"})
        EXPECT_NE(editor.findChild<QWidget*>(name), nullptr) << name;
    // The title-page print button shows a drawn printer: no installed font has a sign for it.
    const QToolButton* print = editor.findChild<QToolButton*>("PrintTitle");
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(print->icon().isNull());
    QComboBox* colours = editor.findChild<QComboBox*>("ColorBox");
    ASSERT_EQ(colours->count(), 16);
    struct Case {
        int entry;
        QRgb colour;
    };
    for (const Case c : {Case{5, 0xFFFF0000u}, Case{1, 0xFFFFFFFFu}, Case{13, 0xFF000080u}}) {
        colours->setCurrentIndex(c.entry);
        emit colours->activated(c.entry);
        EXPECT_EQ(editor.CurrentAttributes().foreground().color().rgba(), c.colour) << c.entry;
    }

    // With nothing selected bold changes what is typed next.
    editor.findChild<QToolButton*>("BoldButton")->click();
    EXPECT_GE(editor.CurrentAttributes().fontWeight(), QFont::Bold);
    std::string edited;
    editor.OnEdit = [&](QTextEdit& rich) { edited = RichEditToText(rich); };
    editor.activerich()->insertPlainText("Naslov");
    EXPECT_THAT(edited, ::testing::HasSubstr("\\b Naslov"));
    EXPECT_EQ(edited.find('\n'), std::string::npos);
}

// The font list holds the screen fonts sorted; the editor shows the third of them and the
// second size, a toolbar told a font and size shows those.
TEST(LittleEditor, FontListsShowTheThirdFontAndTheSecondSize)
{
    QStringList sorted = QFontDatabase::families();
    sorted.sort(Qt::CaseInsensitive);
    ASSERT_GE(sorted.size(), 3) << "the test needs three screen fonts";

    TLittleEditorForm editor;
    QComboBox* fonts = editor.findChild<QComboBox*>("FontName");
    QComboBox* sizes = editor.findChild<QComboBox*>("FontSize");
    ASSERT_EQ(fonts->count(), sorted.size());
    for (int i = 0; i < fonts->count(); ++i)
        EXPECT_EQ(fonts->itemText(i), sorted[i]) << i;
    EXPECT_EQ(fonts->currentIndex(), 2);
    EXPECT_EQ(fonts->currentText(), sorted[2]);
    ASSERT_EQ(sizes->count(), 15);
    EXPECT_EQ(sizes->itemText(14), "36");
    EXPECT_EQ(sizes->currentText(), "10");

    TRichToolbar told;
    told.FillFontLists(sorted.back(), 24);
    EXPECT_EQ(told.findChild<QComboBox*>("FontName")->currentText(), sorted.back());
    EXPECT_EQ(told.findChild<QComboBox*>("FontSize")->currentText(), "24");
}

} // namespace
} // namespace kastro::ofertis
