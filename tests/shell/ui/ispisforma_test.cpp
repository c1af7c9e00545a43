/*
 * Tests saving a view's picture to numbered files and handing it over to the Plotnik library. The
 * fixture supplies a view whose callbacks paint plain colours, so no real rendering is needed, and
 * it collects messages instead of showing them. Input prompts are answered by a replaceable
 * handler, which the fixture restores afterwards. The hand-over test goes through the unbound,
 * bound and freed states in that order, because the calls take their effect from the current
 * binding.
 */
#include "shell/ui/ispisforma.h"

#include "foundation/useralerts.h"
#include "shell/plotnikbinding.h"
#include "uitest.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// A view whose pictures are red, counting what it is asked.
struct IspisViewFixture : ::testing::Test {
    IspisViewFixture()
    {
        view.Width = 64, view.Height = 48;
        view.BufferBitmap = [this] {
            ++bufferAsked;
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(Qt::red);
            return image;
        };
        // Blue and of the asked size, unlike the red buffer picture; the counter shows how often
        // the print path was taken.
        view.PrintImage = [this](int w, int h) {
            ++printAsked;
            QImage image(w, h, QImage::Format_RGB32);
            image.fill(Qt::blue);
            return image;
        };
        view.IsPerspective = [this] { return perspective; };
        SetMessageHandler([this](const std::string& message) { messages.push_back(message); });
    }
    ~IspisViewFixture() override
    {
        // The handler captures this fixture, so it must be removed before the fixture is gone.
        SetMessageHandler({});
        IspisInputHandler = saved;
    }
    // Reads the two bytes that identify the format; a file that cannot be opened gives an empty
    // array, which fails the comparison.
    QByteArray Head(const QString& name)
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.read(2) : QByteArray();
    }
    TViewPicture view;
    bool perspective = false;
    int bufferAsked = 0, printAsked = 0;
    std::vector<std::string> messages;
    QTemporaryDir dir;
    // Initialised before the constructor body and the test run, so it holds the handler from
    // before either could change it.
    decltype(IspisInputHandler) saved = IspisInputHandler;
};

// Asking for a.jpg writes a1.jpg and leaves no a.jpg; the extension picks the format.
TEST_F(IspisViewFixture, SavedPictureGetsTheNumberBeforeItsExtension)
{
    TIspisForma form(view);
    EXPECT_EQ(form.w, 64);
    form.SaveViewPicture(dir.filePath("a.jpg").toStdString());
    EXPECT_EQ(Head("a1.jpg"), QByteArray("\xFF\xD8", 2)); // JPEG
    form.SaveViewPicture(dir.filePath("b.bmp").toStdString());
    EXPECT_EQ(Head("b1.bmp"), QByteArray("BM"));
    EXPECT_FALSE(QFile::exists(dir.filePath("a.jpg")));
    EXPECT_EQ(form.ColorDepth, 24);
}

// The folder "none" does not exist in the temporary directory, so the write fails. The message
// names the numbered file, not the name passed in.
TEST_F(IspisViewFixture, APictureThatCannotBeWrittenIsTold)
{
    TIspisForma form(view);
    form.SaveViewPicture(dir.filePath("none/a.jpg").toStdString());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("none/a1.jpg"), std::string::npos) << messages[0];
}

TEST_F(IspisViewFixture, PerspectiveCountIsAskedUntilValidAndCancelAnswersOne)
{
    perspective = true;
    // Above 6, 0 and not a number give no count; cancelling answers the default 1.
    const std::vector<std::optional<std::string>> answers{"7", "0", "x", std::nullopt};
    std::size_t asked = 0;
    // Calls one to four get the listed answers. A fifth would get "1", which ends a loop that asks
    // too long and leaves the count at 5, not 4.
    IspisInputHandler = [&](const std::string&, const std::string&, const std::string&) {
        ++asked;
        return asked <= answers.size() ? answers[asked - 1] : std::optional<std::string>("1");
    };
    TIspisForma form(view);
    form.SaveViewPicture(dir.filePath("p.jpg").toStdString());
    EXPECT_EQ(asked, answers.size());
    // Three answers are refused, yet a single message is expected.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(" !!!"), std::string::npos);
    EXPECT_EQ(printAsked, 1);
    EXPECT_TRUE(QFile::exists(dir.filePath("p1.jpg")));
}

TEST_F(IspisViewFixture, HandOverDoesNothingUnboundAndPlacesThePictureWhenBound)
{
    // Starts unbound whatever ran before, so the first half can show that the calls open no window
    // and give no message.
    FreePlotnikModule();
    const auto topLevels = QApplication::topLevelWidgets().size();
    TrenutniPogled(&view);
    PokreniReport();
    PlotnikPicture(nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevels);
    EXPECT_TRUE(messages.empty());

    // RTLD_NOW resolves the library's functions at load, so an unresolved one fails here, where
    // dlerror can tell why.
    void* module = dlopen(PLOTNIK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    BindPlotnikModule(module);
    ASSERT_NE(PlotnikBinding.SendBitmap, nullptr);
    // The library finds no tool images here and says so in a message box of its own.
    QString libraryMessage;
    // Must be registered before the hand-over, which would otherwise wait on the message box.
    uitest::OnNextModal([&](QWidget* box) {
        libraryMessage = box->findChild<QLabel*>("qt_msgbox_label")->text();
        static_cast<QDialog*>(box)->done(QDialog::Accepted);
    });
    TrenutniPogled(&view);
    EXPECT_TRUE(libraryMessage.startsWith("Nema datoteke \"/")) << libraryMessage.toStdString();
    EXPECT_TRUE(libraryMessage.endsWith("/PKP_tb.bmp\"!")) << libraryMessage.toStdString();
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "PlotEditForm")
            window = top;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(SaveScreenshot(*window, "plotnik-handover.png"));
    // The window is closed while the library is still loaded; freeing the module then clears the
    // binding's pointers.
    PlotnikBinding.ClosePlotnik();
    FreePlotnikModule();
    EXPECT_EQ(PlotnikBinding.Module, nullptr);
    EXPECT_EQ(PlotnikBinding.SendBitmap, nullptr);
}

} // namespace
} // namespace kastro
