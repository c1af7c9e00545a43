// The link record of the project text: the objects as ids in the parent element's
// flat object list, and the four flags.
#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "joints/link.h"
#include "model/element.h"

#include <cstdint>
#include <stdexcept>

namespace kastro {
// The text is read into a wider type and checked before narrowing, so "3000000000" raises the
// exception instead of wrapping to a negative number.
int RecordNumber(const std::string& name, const std::string& value)
{
    long long number = 0;
    if (!TextToInt(value, number) || number < INT32_MIN || number > INT32_MAX)
        throw std::invalid_argument("'" + value + "' is not a valid integer value (" + name + ")");
    return int(number);
}

int Tlink::Get1ObjId(const TFileWorker* obj) const
{
    auto* element = dynamic_cast<TElement*>(fparent);
    // GetMyObjectIndex searches the element's present tree, so an id holds only as long as that
    // tree keeps its order.
    return element ? element->GetMyObjectIndex(obj) : 0;
}

TFileWorker* Tlink::Get1ObjFromId(int Id) const
{
    auto* element = dynamic_cast<TElement*>(fparent);
    return element ? element->GetMyObject(Id) : nullptr;
}

std::string Tlink::GetKastroSaveString() const
{
    // The ids come from the objects held now, not from Findexi and findexm, which may date from an
    // earlier load. SPJOB1 must stay ahead of SPJOB2, because reading resolves both objects at
    // SPJOB2.
    return JoinCommaText({"LNK", "SPJOB1=" + std::to_string(Get1ObjId(fobji)), "SPJOB2=" + std::to_string(Get1ObjId(fobjm)),
                          "XM=" + std::to_string(fXm), "YM=" + std::to_string(fYm), "XP=" + std::to_string(XP),
                          "YP=" + std::to_string(YP)});
}

bool Tlink::ReadObjectItem(const std::string& name, const std::string& value)
{
    if (name == "SPJOB1") {
        // Only stored here; the object is looked up when SPJOB2 arrives. With "SPJOB1=3,SPJOB2=7"
        // both positions are known by then, while the reverse order would resolve the first object
        // from the old Findexi.
        Findexi = RecordNumber(name, value);
        return true;
    }
    if (name != "SPJOB2")
        return false;
    findexm = RecordNumber(name, value);
    ResolveObjects();
    return true;
}

void Tlink::ResolveObjects()
{
    // A second resolution replaces the objects: the earlier ones forget the link first.
    Unregister(fobji);
    Unregister(fobjm);
    // The parent must be set and its tree filled by now, otherwise both slots become none.
    fobji = Get1ObjFromId(Findexi);
    fobjm = Get1ObjFromId(findexm);
    NotifyFink(fobji, fobjm);
}

void Tlink::SetKastroLoadString(const std::string& s)
{
    // Items with other names, the leading LNK among them, are passed over.
    for (const std::string& item : SplitCommaText(s)) {
        const std::string name = NameOfLine(item);
        const std::string value = ValueOfLine(item);
        if (ReadObjectItem(name, value))
            continue;
        if (name == "XM")
            fXm = RecordNumber(name, value);
        else if (name == "YM")
            fYm = RecordNumber(name, value);
        else if (name == "XP")
            XP = RecordNumber(name, value);
        else if (name == "YP")
            YP = RecordNumber(name, value);
    }
}

} // namespace kastro
