// Files the program cannot read, opened through the main window's "Ucitaj projekt":
// each is refused with its reason, and the window it leaves is bound to no file, so
// neither closing nor "Spremi" touches it.
#include "mainwindowfixture.h"

#include <QFileDialog>

namespace kastro {
namespace {

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Utf16WithoutMark(const std::string& text)
{
    std::string bytes;
    for (char c : text)
        bytes += std::string{c, '\0'};
    return bytes;
}

TEST_F(MainWindow, FilesNoReaderRecognisesAreRefusedAndLeftAsTheyAre)
{
    std::filesystem::create_directories(folder);
    std::string random(8192, '\0');
    unsigned state = 2024;
    for (char& c : random)
        c = char((state = state * 1103515245 + 12345) >> 16);
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"popis.S3D", "Donji 600 x2\nVisoki 600\nRadna ploča 38 mm\n", "Program ne prepoznaje datoteku"},
        {"utf16.S3D", Utf16WithoutMark("<!-- Ver=16-->\r\n<PROJECTFILE VER=\"16\"></PROJECTFILE>"), "UTF-16"},
        {"slucajno.S3D", random, "Program ne prepoznaje datoteku"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder + "/" + c.name;
        std::ofstream(file, std::ios::binary) << c.bytes;

        // Opened and closed: told why, nothing asked on closing.
        messages.clear();
        AnswerFileDialog(file);
        Command("Open1")->trigger();
        ASSERT_TRUE(Window());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
        EXPECT_EQ(Window()->Filename, "");
        int asked = 0;
        AnswerQuestion("BitBtn3", &asked);
        Command("Zatvori1")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(asked, 0) << "nobody changed the project";
        EXPECT_FALSE(Window());
        EXPECT_EQ(FileBytes(file), c.bytes);

        // Opened again and saved: "Spremi" asks for a name instead of writing over it.
        AnswerFileDialog(file);
        Command("Open1")->trigger();
        ASSERT_TRUE(Window());
        bool namesAsked = false;
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_TRUE(dialog);
            namesAsked = true;
            dialog->reject();
        });
        Command("Spremi1")->trigger();
        EXPECT_TRUE(namesAsked);
        EXPECT_EQ(FileBytes(file), c.bytes);
        Command("Zatvori1")->trigger();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace kastro
