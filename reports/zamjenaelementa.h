#pragma once
// Whole-element replacement: a different cabinet takes the place of an existing one
// while the project keeps its layout. The new content is copied into the old
// element's object, which keeps its angles, position, offsets, wall place, sizes and
// leg height. By model, every element of the old model is replaced by the element
// file of the same code (or name) from the new model's element folders; one element
// is replaced by the element the user picks in the library browser.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class Tmodel;

// Model groups of a replacement by model (a set of these bits).
enum TModelTipBits : int { mtbPodni = 1, mtbViseci = 2, mtbKolone = 4, mtbOstalo = 8 };
using TModelTipSet = int;

class TZamjenaCustom {
public:
    virtual ~TZamjenaCustom();
    // Fills Zamjenski.
    virtual void PronadjiPogodne() = 0;
    // Puts each replacement into the element it replaces, then lines the walls up again.
    void Zamjeni();

    // Not owned.
    std::vector<TElement*> Originalni;
    // The replacement for the element at the same index; none when none was found.
    std::vector<std::unique_ptr<TElement>> Zamjenski;

protected:
    // Called when no element is to be replaced.
    virtual void NothingToReplace() {}
    // Called for an element left without a replacement.
    virtual void NoReplacement(TElement& element) {}
};

class TZamjenaPoModelu : public TZamjenaCustom {
public:
    // With a non-empty set and both models, the elements are replaced at once.
    static std::unique_ptr<TZamjenaPoModelu> CreateFromModel(Tmodel* old, TModelTipSet tag, Tmodel* newM);
    // The one element (whose model the catalogue knows) replaced from the new model.
    static std::unique_ptr<TZamjenaPoModelu> CreateFromElement(Tmodel* newM, TElement* element);

    // The current project's top elements of the old model in the set's groups.
    void FillOriginal();
    void PronadjiPogodne() override;

    Tmodel* old = nullptr;
    Tmodel* newM = nullptr;
    TModelTipSet tag = 0;
    int pregledanoElemenata = 0;

protected:
    // The warning "Nema ništa za zamjenu" when elements were examined.
    void NothingToReplace() override;
    // A mask moves to the new model when the floor model is involved; any other
    // element stays with the warning "... se ne može zamjeniti".
    void NoReplacement(TElement& element) override;

private:
    std::unique_ptr<TElement> FindReplacement(const TElement& element) const;
    // The code without the old model's mark in front.
    std::string CodeWithoutOldMark(const std::string& code) const;
};

class TZamjenaElementa : public TZamjenaCustom {
public:
    // The element replaced by the one picked in the browser (nothing when none is).
    static std::unique_ptr<TZamjenaElementa> CreateFromElement(TElement* element);

    void FillOriginal(TElement* element);
    void PronadjiPogodne() override;
    // The browser's choice: a copy becomes the replacement.
    void InsertLoaded(TElement* loaded);

    Tmodel* Amodel = nullptr;
};

// The one-load element browser: opens modally and hands each chosen element to the
// callback (the browser keeps it). Registered by the main window; none: nothing is
// chosen.
using TReplacementBrowser = std::function<void(const std::function<void(TElement* loaded)>& insertLoaded)>;
TReplacementBrowser& ReplacementBrowser();

// Set when the element loader's last element was taken; callers of the browser read it.
bool& ElementAcceptedFlag();

} // namespace kastro
