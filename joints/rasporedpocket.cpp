/*
 * Turns a group into a single pocket whose length, width and corner radius come from formulas and
 * whose depth is the depth of the group. SetFormula lays out again on a change, and so does
 * Kopiraj, but LoadXmlRaspored only fills the fields.
 */
#include "joints/holegroup.h"
#include "joints/holerecords.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "render/cutprimitives.h"

namespace kastro {
namespace {

// Must follow the order of the Field enumeration: the loader uses the position in this table as
// the index into fFormulas, while the writer uses the enumerators.
const char* const PocketChildNames[TrasporedPocket::FieldCount] = {"ANG", "VIS", "SIR", "CRAD", "DKOR", "XYOV", "FEED"};

} // namespace

void TrasporedPocket::SetFormula(Field field, const std::string& value)
{
    if (fFormulas[field] != value) {
        fFormulas[field] = value;
        Rasporedi();
    }
}

void TrasporedPocket::CalcPocketRect()
{
    // Angle, length and width in that order, in the units of the formulas and not divided by 1000
    // as in Rasporedi.
    fPocketRect = {GetNumAngle(), GetNumLength(), GetNumWidth()};
}

void TrasporedPocket::Rasporedi()
{
    TrimHoles(0);
    // Pocket() may give null; the new hole then stays without sizes. Sizes are passed on in
    // thousandths, so a length of 250 becomes 0.25.
    if (TGlPocket* pocket = Parent->NewRupa()->Pocket()) {
        pocket->SetLength(float(GetNumLength() / 1000));
        pocket->SetWidth(float(GetNumWidth() / 1000));
        pocket->SetRadius(float(GetNum(fCornerrad) / 1000));
        pocket->SetDepth(Parent->Fdubina / 1000);
    }
    Traspored::Rasporedi();
}

void TrasporedPocket::Kopiraj(const Traspored& source)
{
    Traspored::Kopiraj(source);
    if (const auto* pocket = dynamic_cast<const TrasporedPocket*>(&source)) {
        fFormulas = pocket->fFormulas;
        fCutThrough = pocket->fCutThrough;
    }
    // Runs for a source of any kind, after the fields are taken over, so the pocket is built from
    // the copied formulas and not from the previous ones.
    Rasporedi();
}

void TrasporedPocket::SaveToXML(pugi::xml_node node) const
{
    pugi::xml_node ras = NewXmlNode(node);
    // The order written differs from PocketChildNames, which does no harm because the loader
    // matches children by name.
    AddTextChild(ras, "VIS", fFormulas[fLength]);
    AddTextChild(ras, "SIR", fFormulas[fWidth]);
    AddTextChild(ras, "ANG", fFormulas[fAngle]);
    AddTextChild(ras, "CRAD", fFormulas[fCornerrad]);
    AddTextChild(ras, "DKOR", fFormulas[fStepDepth]);
    AddTextChild(ras, "XYOV", fFormulas[fXyOverlap]);
    AddTextChild(ras, "FEED", fFormulas[fFeed]);
    AddTextChild(ras, "THRO", fCutThrough ? "true" : "false");
}

void TrasporedPocket::LoadXmlRaspored(pugi::xml_node node)
{
    ForEachChildText(node, [&](std::string_view name, std::string_view value) {
        for (int i = 0; i < FieldCount; ++i)
            if (name == PocketChildNames[i]) {
                fFormulas[size_t(i)] = value;
                // Leaves only the lambda; the walk goes on with the next child.
                return;
            }
        if (name == "THRO") {
            // Any other text keeps the present value, and the child is still not passed on to the
            // base class.
            if (value == "true" || value == "false")
                fCutThrough = value == "true";
        } else {
            ReadBaseChild(name, value);
        }
    });
}

} // namespace kastro
