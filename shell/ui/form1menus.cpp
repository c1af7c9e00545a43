// The main window's menus built from folders and settings: the languages, the help
// entries and the optional script entry.

#include "shell/ui/form1.h"
#include "catalogues/potrosnidata.h"

#include "foundation/folderlisting.h"
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/qttranslations.h"
#include "foundation/varmultinames.h"
#include "shell/helpmenu.h"
#include "shell/languagetexts.h"
#include "shell/ui/form1tools.h"
#include "shell/ui/form2.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace kastro {

namespace {

// Strips spaces at both ends but no tabs or line breaks: "  ab " has first 2 and last 3, so two
// characters from position 2 remain. Text of spaces alone must be caught first, because substr
// from npos would throw.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// The subfolder name serves as menu caption, as stored setting and as the folder to load from, so
// it must match CurrentLang exactly for its entry to show as chosen.
void TForm1::BuildLangMenu(QMenu* menu)
{
    const std::string current = WConfig ? WConfig->CurrentLang.Get() : "Hrvatski";
    const std::vector<std::string> languages = GetSubfolders(SystemFolder + "LNG/");
    // Without language folders the menu shows one entry that is not connected to anything, so
    // choosing it changes nothing.
    if (languages.empty()) {
        QAction* entry = menu->addAction(QString::fromStdString(WConfig ? WConfig->DefaultLang : "Hrvatski"));
        entry->setData(0);
        return;
    }
    // An action group is exclusive by default, so ticking one language clears the tick of the
    // others.
    auto* group = new QActionGroup(menu);
    for (int i = 0; i < int(languages.size()); ++i) {
        QAction* entry = menu->addAction(QString::fromStdString(languages[std::size_t(i)]));
        entry->setData(i);
        entry->setCheckable(true);
        entry->setActionGroup(group);
        entry->setChecked(languages[std::size_t(i)] == current);
        // The triggered signal does not come from setChecked, so building the menu switches no
        // language. The name is captured by value because the list is gone when the entry is
        // clicked.
        QObject::connect(entry, &QAction::triggered, this, [this, language = languages[std::size_t(i)]] {
            // Written to the settings file at exit.
            if (WConfig)
                WConfig->CurrentLang.Set(language);
            // The folder changes before the loads below, which are to read the new language, and
            // the open windows are translated after them.
            SetLanguageFolderName(language + "\\");
            // What code shows comes from the new language's files too.
            ReloadTranslatorWordLists();
            LoadSystemVarNames();
            LoadLanguageTexts();
            LoadQtTranslations(language);
            if (TPotrosniData* catalogue = PotrosniDataIfAny())
                catalogue->DoTranslate();
            TranslateForm(this, "Main");
            if (TForm2* window = ProjectWindow())
                TranslateForm(window, "DrawSurf");
            // The tool windows translate under their own keys.
            if (shapeToolbar_)
                shapeToolbar_->DoTranslate();
            if (VisibiltiToolForm)
                VisibiltiToolForm->DoTranslate();
            if (collisionWindow_)
                collisionWindow_->DoTranslate();
        });
    }
}

void TForm1::BuildHelpMenu()
{
    const StringList* lines = WConfig ? &WConfig->HelpFiles : nullptr;
    // Without settings the count is 0, so the loop below never touches the null list.
    const int count = lines ? lines->Count() : 0;
    const bool pdf = count > 0;
    const bool web = pdf && WConfig && !WConfig->HelpWeblink.empty();
    PDF->menuAction()->setVisible(pdf);
    Web->menuAction()->setVisible(web);
    PomocSub->menuAction()->setVisible(pdf || web);
    for (int i = 0; i < count; ++i) {
        const std::string name = lines->Name(i);
        const std::string value = lines->ValueFromIndex(i);
        const QString caption = QString::fromStdString(name);
        // Separators, links and programs go straight into Pomoc; documents go into the PDF submenu
        // and, with a web link set, into Web as well.
        switch (HelpLineKind(name, value)) {
        case THelpLineKind::Separator: Pomoc->addSeparator(); break;
        case THelpLineKind::Web:
            QObject::connect(Pomoc->addAction(caption), &QAction::triggered, this, [value] { OpenHelpLink(value); });
            break;
        case THelpLineKind::Program:
            QObject::connect(Pomoc->addAction(caption), &QAction::triggered, this, [value] { RunHelpProgram(value); });
            break;
        case THelpLineKind::Document:
            QObject::connect(PDF->addAction(caption), &QAction::triggered, this, [value] { OpenHelpDocument(value); });
            // The web link is put before the value with nothing between them, so it has to bring
            // its own closing slash: "x/" and "a.pdf" open "x/a.pdf".
            if (web)
                QObject::connect(Web->addAction(caption), &QAction::triggered, this,
                                 [value] { OpenHelpLink(WConfig ? WConfig->HelpWeblink + value : value); });
            break;
        case THelpLineKind::None: break;
        }
    }
}

void TForm1::CustomAbout()
{
    // Both the caption and the script must be given; a value of spaces counts as missing.
    if (!WConfig || Trimmed(WConfig->AboutName).empty() || Trimmed(WConfig->AboutScript).empty())
        return;
    // The script runs once the script runner is registered with the shell.
    QAction* entry = menuBar()->addAction(QString::fromStdString(WConfig->AboutName));
    entry->setObjectName("CustomAbout1");
    entry->setEnabled(false);
}

} // namespace kastro
