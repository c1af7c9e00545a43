#pragma once
// Run-time translation of windows and loose texts. Every window hands itself to the
// program-wide translator with a short section key; in mode 1 its texts are replaced
// from the language folder's form-texts file (Forms.lng), in mode 2 they are collected
// into Translate.txt, in mode 0 nothing happens; a program can name both files. The walk over a window is generic: the
// window toolkit's side offers its objects through TranslatableObject.

#include "foundation/languagefiles.h"
#include "foundation/stringlist.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kastro {

// One object of a window as the translator sees it. Property and class names are
// upper case, as Forms.lng keys hold them.
class TranslatableObject {
public:
    enum class PropertyKind { Text, TextList, Object };
    struct Property {
        std::string name;
        PropertyKind kind;
    };

    virtual ~TranslatableObject() = default;

    // The component name; empty for an object that is no named component.
    virtual std::string Name() const = 0;
    // The object's class names, its own first and then its ancestors'.
    virtual std::vector<std::string> ClassNames() const = 0;
    // The names of the object's own class: a widget class can be known both by its
    // toolkit name and by the name the skip lists use.
    virtual std::vector<std::string> OwnClassNames() const
    {
        std::vector<std::string> names = ClassNames();
        names.resize(std::min<size_t>(names.size(), 1));
        return names;
    }
    // Its string, string-list and object properties in declaration order.
    virtual std::vector<Property> Properties() const = 0;

    virtual std::string Text(const std::string& property) const = 0;
    virtual void SetText(const std::string& property, const std::string& value) = 0;
    virtual std::vector<std::string> Lines(const std::string& property) const = 0;
    virtual void SetLine(const std::string& property, int index, const std::string& value) = 0;
    virtual std::unique_ptr<TranslatableObject> Object(const std::string& property) const = 0;

    // When the object is the column collection of a list view: the list view's name
    // and the column captions.
    virtual bool IsListViewColumns() const { return false; }
    virtual std::string ListViewName() const { return {}; }
    virtual std::vector<std::string> ColumnCaptions() const { return {}; }
    virtual void SetColumnCaption(int, const std::string&) {}

    // The components it owns.
    virtual std::vector<std::unique_ptr<TranslatableObject>> Components() const = 0;
};

struct TClassMode {
    std::string HClass;
    std::vector<std::string> PropertiesToIgnore;
};

// What translation skips.
class TIgnore {
public:
    bool IgnorePropName(const std::string& name) const { return IgnoreProp.contains(name); }
    bool IgnoreClassName(const std::string& name) const { return IgnoreClass.contains(name); }
    // Whether the object's own class is skipped under any of its names.
    bool IgnoresClassOf(const TranslatableObject& object) const;
    bool IgnoreList(const std::string& name) const { return TmpIgnor.contains(name); }
    // Fills TmpIgnor from the first entry whose class is the object's class or one of
    // its ancestors.
    void IgnoreClasspROP(const TranslatableObject& object);

    std::set<std::string> IgnoreProp;
    std::multiset<std::string> IgnoreClass;
    std::set<std::string> TmpIgnor;
    std::vector<TClassMode> IgnClassProp;
};

class TTranslator;

// Walks one window at a time; in mode 2 it keeps what it collected until it is
// destroyed, which writes the translator's collected-texts file.
class TTextExtractor {
public:
    TTextExtractor(TTranslator& parent, std::string path);
    ~TTextExtractor();
    TTextExtractor(const TTextExtractor&) = delete;
    TTextExtractor& operator=(const TTextExtractor&) = delete;

    void GettextProp(TranslatableObject& object, const std::string& section);
    void TranslatetextProp(TranslatableObject& object, const std::string& section);
    // The translation after "=" of the TextResult line with that key, or empty.
    std::string GetTransText(const std::string& key) const;
    // Replaces TextResult with the lines of a Forms.lng.
    void LoadTextResult(const std::string& fileName);

    StringList CompResult;
    StringList TextResult;
    std::string CurUnit;
    const std::string Path;

private:
    void Walk(TranslatableObject& root, const std::string& section, bool collect);
    void HandleText(const std::string& key, const std::string& value, bool collect,
                    const std::function<void(const std::string&)>& write);

    TTranslator& parent_;
    std::unordered_map<std::string, int> index_; // upper-case key -> first TextResult line
};

class TTranslator {
public:
    TTranslator() = default;
    ~TTranslator();
    TTranslator(const TTranslator&) = delete;
    TTranslator& operator=(const TTranslator&) = delete;

    // Translates (mode 1) or collects (mode 2) the window under its section key.
    void Translate(TranslatableObject& AObject, const std::string& Aunit);

    uint8_t Mode = 0;
    bool TRANSLATEPARTS = false;
    // Mode 1 reads the language folder's FormTextsBase + ".lng"; mode 2 writes the
    // language folder's CollectedTextsFile.
    std::string FormTextsBase = "Forms";
    std::string CollectedTextsFile = "Translate.txt";
    TIgnore AIgnore;
    TWords AWords;
    TWords Element_Parts_and_folders;
    std::unique_ptr<TTextExtractor> TextExtractor;
};

// The program-wide translator: made when the program starts; the program's end
// frees it (in mode 2 that writes the collected-texts file).
extern std::unique_ptr<TTranslator> Translator;

// The skip lists every window starts with, and mode 0.
void InitTranslatorSkipLists();

void AddTranslatorIgnoreProp(const std::string& name);
void AddTranslatorIgnoreClass(const std::string& name);
void RemoveTranslatorIgnoreClass(const std::string& name);
// Adds the property to the first entry for the class or one of its ancestors.
void AddTranslatorIgnoreClassProp(const std::string& className, const std::string& propertyName);
// The ancestors of a control class as the skip lists name it (upper case), nearest
// first; none for a class the table does not know.
std::vector<std::string> ClassAncestors(const std::string& className);

// A text built in code, through Text.lng (mode 1 only).
std::string TranslateText(const std::string& text);
// A name of an element part or library folder, through UserParts.lng (mode 1 with
// TRANSLATEPARTS only).
std::string TranslatePartName(const std::string& text);
// Mode 1: the language folder's file; other modes: the System folder's. A missing
// file leaves the list as it was.
void LoadLanguageFile(const std::string& fileName, StringList& list);

} // namespace kastro
