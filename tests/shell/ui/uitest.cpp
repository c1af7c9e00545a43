/*
 * Lets a test answer a modal window from inside its event loop, and swaps the global translator
 * and program folders for test ones during an object's life.
 */
#include "uitest.h"

#include "foundation/folders.h"
#include "foundation/translator.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <unistd.h>

namespace kastro::uitest {

void OnNextModal(std::function<void(QWidget*)> action)
{
    // While no modal window is open, the action queues itself again, without limit.
    QTimer::singleShot(0, [action = std::move(action)]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else
            OnNextModal(std::move(action));
    });
}

TranslatedForms::TranslatedForms()
{
    namespace fs = std::filesystem;
    // The process id keeps parallel test runs out of each other's folder.
    folder_ = (fs::temp_directory_path() / ("kastro_shell_ui_" + std::to_string(::getpid()))).string() + "/";
    const fs::path language = fs::path(folder_) / "System" / "LNG" / "Test";
    fs::create_directories(language);
    fs::copy_file(std::string(KASTRO_TEST_DATA) + "/Forms.lng", language / "Forms.lng",
                  fs::copy_options::overwrite_existing);
    SetProgramFolders(folder_);
    SetLanguageFolderName("Test\\");
    saved_ = std::move(Translator);
    Translator = std::make_unique<TTranslator>();
    InitTranslatorSkipLists();
    Translator->Mode = 1;
}

TranslatedForms::~TranslatedForms()
{
    Translator = std::move(saved_);
    // Folder and language go back to fixed defaults, not to earlier values.
    SetProgramFolders("");
    SetLanguageFolderName("Croatian\\");
    std::filesystem::remove_all(folder_);
}

} // namespace kastro::uitest
