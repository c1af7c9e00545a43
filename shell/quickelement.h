#pragma once
// Building the element that the quick element insert asks for: a carcass of a kind
// from the carcass builder, or a ready-made element read from a file. The window asks
// through IQuickElementBuilder; the start-up registers the program's builder.

#include "shell/quicksizes.h"

#include <memory>
#include <string>

namespace kastro {

class TElement;

struct TQuickElementRequest {
    TQuickChoice Choice = TQuickChoice::Zidni;
    int CarcassType = 0;     // 2 standing, 3 standing corner, 4 wall, 5 wall corner; 0 ready-made
    int TopKind = 1;         // 0 a full top board, 1 top rails
    TQuickSizes Sizes;       // height, width and depth the element gets
    std::string ReadyFile;   // the ready-made element's file
};

class IQuickElementBuilder {
public:
    virtual ~IQuickElementBuilder() = default;
    // The new element, or nullptr when nothing could be built.
    virtual std::unique_ptr<TElement> BuildQuickElement(const TQuickElementRequest& request) = 0;
};

// A carcass takes the sizes (they become its kind's program defaults) and its kind's
// name; a ready-made element is read through the element reader and takes the sizes
// through its size setters, which keep its own limits.
class TQuickElementBuilder : public IQuickElementBuilder {
public:
    std::unique_ptr<TElement> BuildQuickElement(const TQuickElementRequest& request) override;
};

// nullptr until a builder registers itself.
IQuickElementBuilder* QuickElementBuilder();
void SetQuickElementBuilder(IQuickElementBuilder* builder);
// Registers TQuickElementBuilder.
void RegisterQuickElementBuilder();

// The program-wide name of a carcass kind 2 to 5 ("Podni", "Podni_Kutni", "Viseci",
// "Viseci_Kutni" unless the language renames them); empty for other kinds.
std::string CarcassKindName(int carcassType);

} // namespace kastro
