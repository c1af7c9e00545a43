// Making a joint with its macros, and what a joint tells of its macros and objects.
#include "foundation/stringlist.h"
#include "joints/daskaplaneswork.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/spoj.h"
#include "model/daska.h"
#include "model/element.h"

#include <filesystem>

namespace kastro {
namespace {

// A side without an object, or whose file does not exist, keeps its macro untouched. The error
// code overload keeps a failing file check from throwing.
void LoadSide(TMakro& makro, TFileWorker* object, const std::string& file)
{
    std::error_code ec;
    if (object && std::filesystem::is_regular_file(file, ec))
        makro.LoadMakro(file);
}

// Item i of the comma text becomes the value of the i-th variable line.
void SetValuesByPosition(TMakro& makro, const std::string& values)
{
    // A macro without a variable section has no lines to fill, so the values are dropped.
    Tvarijable* lines = makro.Varijable();
    if (!lines)
        return;
    const std::vector<std::string> items = SplitCommaText(values);
    // Only the part after the name is replaced, and the shorter list ends the loop. Lines "A=1"
    // and "B=2" with the text "5" become "A=5" and "B=2"; surplus values are ignored.
    for (size_t i = 0; i < items.size() && i < lines->Lines.size(); ++i)
        lines->Lines[i] = NameOfLine(lines->Lines[i]) + "=" + items[i];
}

// An object that is null or no TKastroObject gives an empty path, since the cast answers null for
// both.
std::string NamePath(const TFileWorker* object)
{
    const auto* kastro = dynamic_cast<const TKastroObject*>(object);
    return kastro ? kastro->getNamePath("\\", 0) : std::string();
}

} // namespace

Tspoj* Tspoj::CreateAndLoad(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2, const std::string& m1,
                            const std::string& m2)
{
    // The joint exists and is linked before its macros are read, so a macro that does not load
    // still leaves a joint. aparent holds it; the returned pointer is for further use.
    Tspoj* joint = CreateFromObj(aparent, ob1, ob2);
    LoadSide(*joint->Fmakro1, ob1, m1);
    LoadSide(*joint->Fmakro2, ob2, m2);
    return joint;
}

Tspoj* Tspoj::CreateFromString(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2,
                               const std::vector<std::string>& m1, const std::vector<std::string>& m2)
{
    Tspoj* joint = CreateFromObj(aparent, ob1, ob2);
    // Empty lines leave the new joint's macro empty, as a missing file does in CreateAndLoad.
    if (ob1 && !m1.empty())
        joint->Fmakro1->LoadMakro(m1);
    if (ob2 && !m2.empty())
        joint->Fmakro2->LoadMakro(m2);
    return joint;
}

Tspoj* Tspoj::CreateAndLoadWithVars(TFileWorker* aparent, TFileWorker* ob1, TFileWorker* ob2, const std::string& m1,
                                    const std::string& m2, const std::string& av1, const std::string& av2)
{
    // Values go in by position, so the macros have to be loaded first: before that there are no
    // variable lines to match.
    Tspoj* joint = CreateAndLoad(aparent, ob1, ob2, m1, m2);
    if (ob1)
        SetValuesByPosition(*joint->Fmakro1, av1);
    if (ob2)
        SetValuesByPosition(*joint->Fmakro2, av2);
    return joint;
}

void Tspoj::SetMakroType(TMakroType Value)
{
    // Setting the type it already has must keep the macros, as clearing them would lose their
    // content.
    if (Value == FMakrotype)
        return;
    FMakrotype = Value;
    ClearMakro();
}

void Tspoj::ClearMakro()
{
    Fmakro1->ClearMakro();
    Fmakro2->ClearMakro();
}

bool Tspoj::GetNonEmptyStatus(const TFileWorker* d) const
{
    // The test of d matters for one-sided joints: their Second() is null, and a null d would
    // otherwise pick the second macro. An object standing on both sides is answered from the
    // first.
    const TMakro* makro = d && d == First() ? Fmakro1.get() : d && d == Second() ? Fmakro2.get() : nullptr;
    const Tvarijable* lines = makro ? makro->Varijable() : nullptr;
    return lines && lines->Count() > 0;
}

std::string Tspoj::GetImeObj(const TFileWorker* Obj)
{
    if (const auto* board = dynamic_cast<const Tdaska*>(Obj))
        return board->Naziv();
    if (const auto* element = dynamic_cast<const TElement*>(Obj))
        return element->Naziv();
    return {};
}

std::string Tspoj::getFirstName() const
{
    return NamePath(First());
}

std::string Tspoj::getSecondName() const
{
    if (Second())
        return NamePath(Second());
    // Without a second object the name depends on the iterator of the touch list, so it changes
    // with SetConnectionIndex and is empty once KillPlaneWork has run.
    const PPlaneTouch touch = fDaskaPlanesWork ? fDaskaPlanesWork->CurrentTouch() : nullptr;
    return touch ? NamePath(touch->Touch.obj) : std::string();
}

} // namespace kastro
