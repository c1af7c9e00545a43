#pragma once
// Replacing parts inside elements: a loaded part (front, handle, leg, drawer, sink,
// plinth, worktop or any element type) replaces every matching part of the given
// elements, each replaced part keeping its place, sizes, position formulas and name.
// Compatibility variables of the parts ("FTF", "RTF", "DTF" ...) may refuse a
// replacement; when several parts match, the choice window lets the user pick.

#include "model/partreplacement.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;
class Tdaska;

// One part offered in the choice window.
struct TReplaceChoiceItem {
    std::string Key;   // sort key: the part's Y position as text
    std::string Text;  // parent's and part's names and a message
    bool Visible = true;
    bool Enabled = true;
    TKastroObject* Part = nullptr;
};

// What the user chose: the checked parts in list order and "Zadrži frontu".
struct TReplaceChoice {
    std::vector<TKastroObject*> Checked;
    bool ZadrziFrontu = false;
};

// The windows the replacement needs; the reports' windows register them. Without a
// choice window the parts that would be checked are taken; without a question the
// answer is no.
struct TPartReplacementWindows {
    std::function<TReplaceChoice(const std::vector<TReplaceChoiceItem>& items, const std::function<void()>& redraw)>
        ChooseParts;
    std::function<bool(const std::string& question)> AskYesNo;
};
TPartReplacementWindows& PartReplacementWindows();

class TzamjenaUElementu {
public:
    // Takes the new part; collects the matching parts of the elements (and may show
    // the choice window) when both are given.
    TzamjenaUElementu(std::vector<TKastroObject*> list, std::unique_ptr<TElement> noviE, int tip,
                      std::function<void()> onNeedRender, bool alwaysShowListForm);
    ~TzamjenaUElementu();

    // Replaces every collected part, then frees the new part.
    void Zamjeni();

    // The checks: false refuses. A refusal's message is handed back (returnMessage)
    // or shown.
    bool ProvjeriFrontu(TKastroObject* part, std::string& message, bool returnMessage);
    bool ProvjeriRuckicu(TKastroObject* handle);
    bool ProvjeriLadicu(TElement& oldDrawer, TElement& newDrawer);
    // The new front takes what the old front carries over.
    void PripremiFrontu(TKastroObject* oldFront, TElement& newFront);
    // Frees every handle of the element and its child elements.
    static void ObrisiRuckicu(TElement& element);

    std::vector<TKastroObject*> ZaZamjenu;
    bool ImaRuckicu = false;
    bool ZadrziFrontuLadice = false;
    bool FullFrontReplace = false;

private:
    void ScanForZamjena();
    void Scan(TElement& element);
    void ScanHandles(TElement& element);
    bool KindMatches(const TKastroObject& part) const;
    bool ShouldSearch(const TElement& element) const;
    void ShowChoice(int searched);
    void ShowRefusal(TKastroObject* part, const std::string& message) const;
    // Replaces one part; the element to recalculate, or none when skipped.
    TElement* ReplaceOne(TKastroObject* part);

    std::vector<TKastroObject*> fList;
    std::unique_ptr<TElement> NoviE;
    int Ftip = 0;
    std::function<void()> fOnNeedRender;
    bool fAlwaysShowListForm = false;
};

// The replacement the main window and the element editor reach through
// PartReplacement(); the always-show switch is off.
IPartReplacement& PartReplacementService();

} // namespace kastro
