/*
 * Reads a language's text files and writes their entries over the shared name tables and message
 * variables. TlangNames serves as both buffer and applier: LoadIni fills the object with one
 * section at a time and runs the method for it, so each Translate method works on the lines
 * present at that moment. TWords keeps a word list and an upper-case index of line positions, and
 * the two must change together. ThreadTranslator loads its list on a detached thread, while a
 * shared count under a mutex lets WaitForAll block until the started threads are through.
 */
#include "foundation/languagefiles.h"

#include "foundation/folderlisting.h"
#include "foundation/folders.h"
#include "foundation/inifile.h"
#include "foundation/messagetexts.h"
#include "foundation/nametables.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/textcase.h"
#include "foundation/tinteger.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <thread>

namespace kastro {
namespace {

// Calls apply(number, value) for every line whose key is a whole number.
template <class Apply>
void ForEachNumberedLine(const StringList& lines, Apply apply)
{
    for (int i = 0; i < lines.Count(); ++i) {
        long long n = 0;
        if (TextToInt(lines.Name(i), n))
            apply(n, lines.ValueFromIndex(i));
    }
}

// Overwrites just the slots that a numbered line names, so a partial list leaves the other names
// alone; a number given twice ends with its later value. The parameter first is the number of slot
// 0: with first = 1 and 28 slots, key 1 goes to slot 0, key 28 to slot 27, and keys 0 and 29 are
// dropped.
template <size_t N>
void RenameNumbered(const StringList& lines, std::array<std::string, N>& table, long long first)
{
    ForEachNumberedLine(lines, [&](long long n, std::string value) {
        // Checked on the full long long before the subtraction, so a negative or huge key cannot
        // become an index.
        if (n >= first && n < first + static_cast<long long>(N))
            table[n - first] = std::move(value);
    });
}

} // namespace

void TlangNames::LoadIni(const std::string& fileName)
{
    const IniFile ini(fileName);
    const std::pair<const char*, void (TlangNames::*)()> sections[] = {
        {"IMEDASKE", &TlangNames::Translate},      {"MATTIPIME", &TlangNames::Translate1},
        {"TRAKATIPIME", &TlangNames::Translate2},  {"SYSMSG", &TlangNames::TranslateMSG},
        {"DVRSTA", &TlangNames::TranslateDvrsta},  {"EVRSTA", &TlangNames::TranslateEvrsta},
        {"EIDVNAME", &TlangNames::UcitajEIDvrstaNaziv},
    };
    for (const auto& [section, apply] : sections) {
        // The section has to be in the list before its method runs, as the methods take no
        // argument and read the object's own lines.
        ini.ReadSectionValues(section, *this);
        (this->*apply)();
    }
    // Found through LanguageFile, not beside fileName. Without the file the board types of the
    // previous language stay in place.
    const std::string boardTypes = LanguageFile("TipDaske.dat");
    if (FileExists(boardTypes))
        BoardTypeList.LoadFromFile(boardTypes);
}

void TlangNames::LoadNames(const std::string& fileName)
{
    if (FileExists(fileName))
        LoadFromFile(fileName);
}

void TlangNames::Translate()
{
    for (int i = 0; i < Count(); ++i) {
        // Only the file's key is upper-cased, so an entry of DefaultPartNameKeys has to be in
        // upper case to match.
        const std::string key = UpperUtf8(Name(i));
        for (int k = 0; k < PartNameCount; ++k)
            if (key == DefaultPartNameKeys[k])
                DefaultPartNames[k] = ValueFromIndex(i);
    }
}

void TlangNames::Translate1()
{
    RenameNumbered(*this, MaterialKindNames, 1);
}

void TlangNames::Translate2()
{
    // A new list of band types replaces the one a previous language gave, so that a
    // language switch does not list every type twice.
    bool first = true;
    ForEachNumberedLine(*this, [&](long long, std::string value) {
        // Clearing waits for the first numbered line, so a section without any leaves the current
        // types standing.
        if (first)
            EdgeBandTypeNames.Clear();
        first = false;
        EdgeBandTypeNames.Add(std::move(value));
    });
}

// Goes through the known messages and looks each one up in the lines, so a key in the file that no
// message has is ignored.
void TlangNames::TranslateMSG()
{
    // Without this return a missing section would blank the three prompt texts below, which accept
    // an empty value.
    if (Empty())
        return;
    const std::string* const promptTexts[] = {&PredlozakCaption, &PredlozakPrompt, &PredlozakDefault};
    for (const MessageText& message : MessageTexts()) {
        const std::string value = Value(message.key);
        // The prompts are recognised by the address of their variable. They may be set to an empty
        // text, while any other message keeps its current text when the value is empty.
        const bool prompt = std::find(std::begin(promptTexts), std::end(promptTexts), message.text) != std::end(promptTexts);
        if (prompt || !value.empty())
            *message.text = value;
        // ViewNames is filled again once S_LEFT has its new text. The other five have to come
        // before S_LEFT in MessageTexts() for their new texts to be picked up in this pass.
        if (message.text == &S_LEFT)
            ViewNames = {S_TLC, S_NAC, S_BOK, S_BOTTOM, S_BACK, S_LEFT};
    }
}

void TlangNames::TranslateNewMSG(const std::string& fileName)
{
    if (!FileExists(fileName))
        return;
    // A separate buffer keeps the lines of the object this is called on untouched.
    TlangNames messages;
    messages.LoadFromFile(fileName);
    messages.TranslateMSG();
}

void TlangNames::TranslateDvrsta()
{
    RenameNumbered(*this, ModelBoardKindNames, 0);
}

void TlangNames::TranslateEvrsta()
{
    RenameNumbered(*this, ElementKindNames, 0);
}

void TlangNames::UcitajEIDvrstaNaziv()
{
    if (Empty())
        return;
    // Cleared as soon as the section has a line. The key's number is stored with the name, so gaps
    // in the numbering survive.
    ElementIdKinds.Clear();
    ForEachNumberedLine(*this, [](long long n, std::string value) {
        ElementIdKinds.Add(std::move(value), Tinteger(static_cast<int32_t>(n)));
    });
}

void LoadLanguageNames(const std::string& fileName)
{
    TlangNames names;
    names.LoadIni(fileName);
}

void TWords::Reload(const std::string& fileName)
{
    list_.Clear();
    index_.clear();
    // Remembered even when the file does not exist yet, so the first unknown word is saved under
    // this name.
    afn_ = fileName;
    if (FileExists(fileName))
        list_.LoadFromFile(fileName);
    for (int i = 0; i < list_.Count(); ++i)
        index_.try_emplace(UpperUtf8(list_.Name(i)), i);
}

std::string TWords::Ftranslate(const std::string& word)
{
    const auto found = index_.find(UpperUtf8(word));
    if (found != index_.end())
        return list_.ValueFromIndex(found->second);
    // Add gives the new line's position for the index; without this entry the same word would be
    // appended again at its next use.
    index_.emplace(UpperUtf8(word), list_.Add(word + "=" + word));
    // With no remembered file name the word is kept in memory only.
    if (!afn_.empty())
        list_.SaveToFile(afn_, TextEncoding::Utf8Bom);
    return word;
}

namespace {

struct RunningTranslators {
    std::mutex mutex;
    std::condition_variable finished;
    int count = 0;
};

RunningTranslators& Running()
{
    static RunningTranslators running;
    return running;
}

} // namespace

ThreadTranslator::ThreadTranslator(std::string baseName)
    : fFilename(std::move(baseName))
{
}

// The object must come from new and must not be touched by the caller after this, because the
// thread may already have deleted it.
void ThreadTranslator::Run()
{
    {
        std::lock_guard lock(Running().mutex);
        // Counted before the thread starts, so a WaitForAll right after Run cannot find a zero and
        // return too early.
        ++Running().count;
    }
    std::thread([this] {
        Execute();
        // Deleted before the count goes down, so WaitForAll also covers the subclass's destructor.
        // The lines after it use no member.
        delete this;
        std::lock_guard lock(Running().mutex);
        if (--Running().count == 0)
            Running().finished.notify_all();
    }).detach();
}

void ThreadTranslator::WaitForAll()
{
    std::unique_lock lock(Running().mutex);
    Running().finished.wait(lock, [] { return Running().count == 0; });
}

std::string ThreadTranslator::GetValue(const std::string& name) const
{
    const int i = flist.IndexOfName(name);
    return i < 0 ? std::string() : flist.ValueFromIndex(i);
}

void ThreadTranslator::Execute()
{
    // Without settings the list stays empty, and GetValue then gives an empty text for any name.
    if (!WConfig)
        return;
    const std::string language = WConfig->CurrentLang.Get() + "\\";
    SetLanguageFolderName(language);
    // The file of the language read here: a translator of an earlier switch may set
    // the shared name to its own language in between.
    const std::string file = FindPathNoCase(LanguageFolderOf(language), fFilename + ".lng");
    if (FileExists(file))
        flist.LoadFromFile(file);
}

} // namespace kastro
