#pragma once
// The language folder's name, message and word files. Names.lng (an INI file) renames
// the built-in name tables and may replace messages; Message.lng replaces messages;
// Text.lng and UserParts.lng translate texts built in code and collect every word
// they do not know. ThreadTranslator is the base of the background threads that
// rename hardware items from per-language lists.

#include "foundation/stringlist.h"

#include <string>
#include <unordered_map>

namespace kastro {

// Reading buffer of "name=value" lines; each Translate... applies the current lines
// to one table.
class TlangNames : public StringList {
public:
    // Applies the sections of a Names.lng, then reloads the board-type list from the
    // language folder's TipDaske.dat when that file exists.
    void LoadIni(const std::string& fileName);
    // The file's lines, when it exists.
    void LoadNames(const std::string& fileName);

    void Translate();  // default part names
    void Translate1(); // material kinds 1 to 28
    void Translate2(); // edge-band type names
    void TranslateMSG();
    // Applies a Message.lng when it exists.
    void TranslateNewMSG(const std::string& fileName);
    void TranslateDvrsta(); // model-catalogue board kinds 0 to 22
    void TranslateEvrsta(); // element kinds 0 to 13
    void UcitajEIDvrstaNaziv(); // element id kinds
};

void LoadLanguageNames(const std::string& fileName);

// A word list of lines "word=translation", matched without regard to case, that
// grows by every word it does not know.
class TWords {
public:
    // Empties the list, remembers the file and loads it when it exists.
    void Reload(const std::string& fileName);

    // The translation of the word. An unknown word is returned as it is, appended as
    // "word=word" and the whole list saved at once (UTF-8) to the remembered file.
    std::string Ftranslate(const std::string& word);

    const std::string& afn() const { return afn_; }
    const StringList& Lines() const { return list_; }

private:
    StringList list_;
    std::unordered_map<std::string, int> index_; // upper-case word -> its first line
    std::string afn_;
};

// A background thread that loads the current language's list "<base name>.lng" and
// then lets its subclass rename items by it. Created with `new`; after Run() the
// object frees itself when its work is done.
class ThreadTranslator {
public:
    explicit ThreadTranslator(std::string baseName);
    virtual ~ThreadTranslator() = default;
    ThreadTranslator(const ThreadTranslator&) = delete;
    ThreadTranslator& operator=(const ThreadTranslator&) = delete;

    void Run();

    // The translation of the name, without regard to case; empty when there is none.
    std::string GetValue(const std::string& name) const;

    // Waits until every started translator has finished (the program's end calls it
    // before the settings and the catalogues go away).
    static void WaitForAll();

protected:
    // The base part, run on the thread: the language folder follows the settings'
    // CurrentLang, then the list is loaded. Subclasses call it first.
    virtual void Execute();

    StringList flist;
    std::string fFilename;
};

} // namespace kastro
