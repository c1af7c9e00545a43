/*
 * Collects the texts of user interface objects into a file or replaces them with translations, as
 * Translator->Mode says: 2 collects, 1 translates, 0 does nothing. Translate keeps one
 * TTextExtractor, whose Walk goes through an object and everything below it and passes each text
 * under a dotted key to HandleText. The skip lists in AIgnore decide which classes and properties
 * are left out. Collected lines stay in memory until the extractor is destroyed. The free
 * functions work on the global Translator and tolerate its absence.
 */
#include "foundation/translator.h"

#include "foundation/folderlisting.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/textcase.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>

namespace kastro {

std::unique_ptr<TTranslator> Translator = std::make_unique<TTranslator>();

namespace {

// The ancestry of the control classes that skip lists name, child to parent.
const std::unordered_map<std::string, std::string>& ClassParents()
{
    // Names are in upper case because ClassAncestors looks them up that way. The chains must not
    // form a circle, or its loop would never end.
    static const std::unordered_map<std::string, std::string> parents = {
        {"TINTEGEREDIT", "TEDIT"},
        {"TEDIT", "TCUSTOMEDIT"},
        {"TCUSTOMEDIT", "TWINCONTROL"},
        {"TCOMBOBOX", "TCUSTOMCOMBOBOX"},
        {"TCUSTOMCOMBOBOX", "TWINCONTROL"},
        {"TTOOLBAR", "TWINCONTROL"},
        {"TACTIONMAINMENUBAR", "TWINCONTROL"},
        {"TVIRTUALSTRINGTREE", "TWINCONTROL"},
        {"TWINCONTROL", "TCONTROL"},
        {"TTOOLBUTTON", "TCONTROL"},
        {"TCONTROL", "TCOMPONENT"},
        {"TPOPUPMENU", "TMENU"},
        {"TMENU", "TCOMPONENT"},
        {"TMENUITEM", "TCOMPONENT"},
        {"TACTION", "TCUSTOMACTION"},
        {"TCUSTOMACTION", "TCOMPONENT"},
    };
    return parents;
}

} // namespace

// Nearest ancestor first, without the class itself: "TEdit" gives TCUSTOMEDIT, TWINCONTROL,
// TCONTROL and TCOMPONENT. A class that is not in the table gives an empty list.
std::vector<std::string> ClassAncestors(const std::string& className)
{
    std::vector<std::string> ancestors;
    const auto& parents = ClassParents();
    for (auto it = parents.find(UpperAscii(className)); it != parents.end(); it = parents.find(it->second))
        ancestors.push_back(it->second);
    return ancestors;
}

bool TIgnore::IgnoresClassOf(const TranslatableObject& object) const
{
    const std::vector<std::string> names = object.OwnClassNames();
    return std::any_of(names.begin(), names.end(), [this](const std::string& n) { return IgnoreClassName(n); });
}

// Refills TmpIgnor for one object. The first entry of IgnClassProp that names one of its classes
// is used alone, later ones are not added, and without a match the list stays empty.
void TIgnore::IgnoreClasspROP(const TranslatableObject& object)
{
    TmpIgnor.clear();
    const std::vector<std::string> classes = object.ClassNames();
    for (const TClassMode& mode : IgnClassProp) {
        if (std::find(classes.begin(), classes.end(), mode.HClass) != classes.end()) {
            TmpIgnor.insert(mode.PropertiesToIgnore.begin(), mode.PropertiesToIgnore.end());
            return;
        }
    }
}

TTextExtractor::TTextExtractor(TTranslator& parent, std::string path)
    : Path(std::move(path))
    , parent_(parent)
{
}

TTextExtractor::~TTextExtractor()
{
    // The mode at this moment counts, so the collected texts are saved only if Mode is still 2
    // when the extractor goes.
    if (parent_.Mode == 2)
        CompResult.SaveToFile(FindPathNoCase(Path, parent_.CollectedTextsFile), TextEncoding::Utf8Bom);
}

void TTextExtractor::LoadTextResult(const std::string& fileName)
{
    TextResult.Clear();
    index_.clear();
    if (FileExists(fileName))
        TextResult.LoadFromFile(fileName);
    // index_ maps a folded key to its line number, so TextResult must not change without a new
    // load. Of several lines with the same key the first is kept; lines without "=" are not
    // indexed.
    for (int i = 0; i < TextResult.Count(); ++i)
        if (TextResult[i].find('=') != std::string::npos)
            index_.try_emplace(UpperUtf8(TextResult.Name(i)), i);
}

std::string TTextExtractor::GetTransText(const std::string& key) const
{
    const auto found = index_.find(UpperUtf8(key));
    // An unknown key and a key without a value both give an empty text, which HandleText takes as
    // no translation and leaves the object's text as it is.
    return found == index_.end() ? std::string() : TextResult.ValueFromIndex(found->second);
}

void TTextExtractor::GettextProp(TranslatableObject& object, const std::string& section)
{
    Walk(object, section, true);
}

void TTextExtractor::TranslatetextProp(TranslatableObject& object, const std::string& section)
{
    Walk(object, section, false);
}

void TTextExtractor::HandleText(const std::string& key, const std::string& value, bool collect,
                                const std::function<void(const std::string&)>& write)
{
    if (collect) {
        CompResult.Add(key + "=" + value);
        return;
    }
    const std::string translated = GetTransText(key);
    if (!translated.empty())
        write(translated);
}

// Visits the objects breadth first. Collecting and translating share this walk so that both build
// the same keys. The callbacks given to HandleText hold references to loop variables, which is
// sound because they run before it returns.
void TTextExtractor::Walk(TranslatableObject& root, const std::string& section, bool collect)
{
    const TIgnore& ignore = parent_.AIgnore;
    CurUnit = section;
    // The root stays the caller's; the objects found below it live until the walk ends.
    std::vector<std::unique_ptr<TranslatableObject>> found;
    std::deque<TranslatableObject*> queue{&root};
    // Growing `found` moves the owning pointers but not the objects, so the plain pointers in the
    // queue stay valid.
    auto enqueue = [&](std::unique_ptr<TranslatableObject> object) {
        found.push_back(std::move(object));
        queue.push_back(found.back().get());
    };
    while (!queue.empty()) {
        TranslatableObject* object = queue.front();
        queue.pop_front();
        const std::string name = object->Name();
        // An object without a name or of an ignored class loses only its own properties; its
        // columns and components are still visited below.
        if (!name.empty() && !ignore.IgnoresClassOf(*object)) {
            // `ignore` refers to this same AIgnore, so the list must be refilled before the
            // properties are tested.
            parent_.AIgnore.IgnoreClasspROP(*object);
            // With section "Main", the Caption of an object Button1 gets the key
            // "Main.Button1.Caption".
            const std::string prefix = section + "." + name + ".";
            for (const auto& property : object->Properties()) {
                switch (property.kind) {
                case TranslatableObject::PropertyKind::Text: {
                    if (ignore.IgnorePropName(property.name) || ignore.IgnoreList(property.name))
                        break;
                    const std::string value = object->Text(property.name);
                    if (!value.empty())
                        HandleText(prefix + property.name, value, collect,
                                   [&](const std::string& t) { object->SetText(property.name, t); });
                    break;
                }
                case TranslatableObject::PropertyKind::TextList: {
                    const auto lines = object->Lines(property.name);
                    // The key holds the line's own text, not its index, so a translation survives
                    // a new order of lines, and equal lines share one. The property skip lists are
                    // not asked here.
                    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
                        HandleText(prefix + "Item." + lines[i], lines[i], collect,
                                   [&](const std::string& t) { object->SetLine(property.name, i, t); });
                    break;
                }
                case TranslatableObject::PropertyKind::Object: {
                    auto child = object->Object(property.name);
                    if (!child)
                        break;
                    // Translating drops a child of an ignored class with everything below it.
                    // Collecting still queues it: its own properties are then skipped by the class
                    // test above, but its components are visited.
                    if (collect || !ignore.IgnoresClassOf(*child))
                        enqueue(std::move(child));
                    break;
                }
                }
            }
        }
        // Outside the name test, because the key uses the list view's name instead:
        // "Main.List1.Col0" is the first column. Empty captions are skipped without shifting the
        // numbers of the others.
        if (object->IsListViewColumns()) {
            const auto captions = object->ColumnCaptions();
            const std::string prefix = section + "." + object->ListViewName() + ".Col";
            for (int i = 0; i < static_cast<int>(captions.size()); ++i)
                if (!captions[i].empty())
                    HandleText(prefix + std::to_string(i), captions[i], collect,
                               [&](const std::string& t) { object->SetColumnCaption(i, t); });
        }
        for (auto& component : object->Components())
            enqueue(std::move(component));
    }
}

TTranslator::~TTranslator()
{
    // The extractor's destructor reads Mode and CollectedTextsFile of this object, so it has to
    // run before the members are destroyed.
    TextExtractor.reset();
}

void TTranslator::Translate(TranslatableObject& AObject, const std::string& Aunit)
{
    if (Mode == 0)
        return;
    // Created once and kept, so that in mode 2 the texts of all calls gather in one CompResult.
    if (!TextExtractor)
        TextExtractor = std::make_unique<TTextExtractor>(*this, LanguageFolder());
    if (Mode == 2) {
        TextExtractor->GettextProp(AObject, Aunit);
    } else if (Mode == 1) {
        // Loaded anew at each call; when nothing was loaded, the walk is left out.
        TextExtractor->LoadTextResult(LanguageFile(FormTextsBase + ".lng"));
        if (!TextExtractor->TextResult.Empty())
            TextExtractor->TranslatetextProp(AObject, Aunit);
    }
}

void InitTranslatorSkipLists()
{
    if (!Translator)
        return;
    // Translation is off after this call until a mode is set.
    Translator->Mode = 0;
    for (const char* property : {"NAME", "DEFAULTEXT", "FILTER"})
        AddTranslatorIgnoreProp(property);
    for (const char* cls : {"TINTEGEREDIT", "TVIRTUALSTRINGTREE", "TACTIONMAINMENUBAR"})
        AddTranslatorIgnoreClass(cls);
    AddTranslatorIgnoreClassProp("TACTION", "CATEGORY");
    for (const char* cls : {"TACTIONMANAGER", "TXPCOLORMAP", "TFONT", "TICON"})
        AddTranslatorIgnoreClass(cls);
}

void AddTranslatorIgnoreProp(const std::string& name)
{
    if (Translator)
        Translator->AIgnore.IgnoreProp.insert(UpperAscii(name));
}

void AddTranslatorIgnoreClass(const std::string& name)
{
    if (Translator)
        Translator->AIgnore.IgnoreClass.insert(UpperAscii(name));
}

void RemoveTranslatorIgnoreClass(const std::string& name)
{
    if (!Translator)
        return;
    auto& classes = Translator->AIgnore.IgnoreClass;
    if (const auto found = classes.find(UpperAscii(name)); found != classes.end())
        classes.erase(found);
}

void AddTranslatorIgnoreClassProp(const std::string& className, const std::string& propertyName)
{
    if (!Translator)
        return;
    auto& modes = Translator->AIgnore.IgnClassProp;
    const std::string cls = UpperAscii(className);
    std::vector<std::string> lineage = ClassAncestors(cls);
    lineage.insert(lineage.begin(), cls);
    // An entry for the class or one of its ancestors is extended instead of adding a new one. If
    // TCUSTOMACTION already has an entry, a property given for TACTION goes there and then applies
    // to every class matched by that entry. An entry of its own would be hidden behind the earlier
    // one, since IgnoreClasspROP stops at the first match.
    const auto found = std::find_if(modes.begin(), modes.end(), [&](const TClassMode& m) {
        return std::find(lineage.begin(), lineage.end(), m.HClass) != lineage.end();
    });
    if (found != modes.end())
        found->PropertiesToIgnore.push_back(UpperAscii(propertyName));
    else
        modes.push_back({cls, {UpperAscii(propertyName)}});
}

std::string TranslateText(const std::string& text)
{
    if (!Translator || Translator->Mode != 1)
        return text;
    return Translator->AWords.Ftranslate(text);
}

std::string TranslatePartName(const std::string& text)
{
    // Part names need TRANSLATEPARTS besides mode 1, and have their own word list, apart from the
    // one TranslateText uses.
    if (!Translator || Translator->Mode != 1 || !Translator->TRANSLATEPARTS || text.empty())
        return text;
    return Translator->Element_Parts_and_folders.Ftranslate(text);
}

void LoadLanguageFile(const std::string& fileName, StringList& list)
{
    const bool fromLanguage = Translator && Translator->Mode == 1;
    const std::string path = fromLanguage ? LanguageFile(fileName) : FindPathNoCase(SystemFolder, fileName);
    // A missing file is no error: the list keeps what it held before.
    if (FileExists(path))
        list.LoadFromFile(path);
}

} // namespace kastro
