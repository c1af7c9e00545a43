// Assigning a material to a board and the checks of the board against it.
#include "foundation/defaultdata.h"
#include "foundation/numtext.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"
#include "model/boardmaterials.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/tockesystem.h"

#include <cmath>

namespace kastro {

namespace {

// The same number is passed when removing and when adding hardware, which ties the material's own
// hardware to this creator.
constexpr int MaterialHardwareCreator = 3;

bool ExemptBoardType(int type)
{
    return type == 5 || type == 6 || type == 7 || (type >= 9 && type <= 12) || type == 14;
}

bool ExemptElementKind(TTipElementa kind)
{
    switch (kind) {
    case Import: case VRZ: case PRO: case LAM: case TEZid: case CAparat:
    case ERuckica: case Enogica: case Esudoper: case EDekor: return true;
    default: return false;
    }
}

bool HasSurfaceProcessing(const std::optional<TMaterialData>& material)
{
    return material && material->KategorijaPovrsinskeObrade > 0;
}

// Switches the defaults' material error checks off for its lifetime.
class ErrorChecksOff {
public:
    ErrorChecksOff() : saved_(ProgramDefaults.ErrorChk.ErrorSystem) { ProgramDefaults.ErrorChk.ErrorSystem = false; }
    ~ErrorChecksOff() { ProgramDefaults.ErrorChk.ErrorSystem = saved_; }
    ErrorChecksOff(const ErrorChecksOff&) = delete;
    ErrorChecksOff& operator=(const ErrorChecksOff&) = delete;

private:
    bool saved_;
};

} // namespace

// A board outside any element is exempt too, so the layers built by the splitter are not checked
// while they have no parent.
bool Tdaska::MaterialCheckExempt() const
{
    const TElement* element = ParentElement();
    return ExemptBoardType(FtipDaske) || !element || ExemptElementKind(element->TipElementa);
}

// The check answers with the index the board should have. A different one goes through
// SetTexIndex, which asks the check again for that index; the same index ends the matter.
void Tdaska::RunMaterialCheck()
{
    const auto& check = BoardMaterials().CheckBoardMaterial;
    if (!check || Fkopiranje || MaterialCheckExempt())
        return;
    const int checked = check(*this, Ftexindex);
    if (checked != Ftexindex)
        SetTexIndex(checked);
}

// Settles the thickness first, then the index, and only then updates flags, grain, edges and
// hardware. An index out of range returns after the thickness step, so a forced thickness can be
// applied even though the material stays.
void Tdaska::SetTexIndex(int value)
{
    TBoardMaterials& catalogue = BoardMaterials();
    if (!catalogue.Count) {
        // No catalogue: the index is kept as given.
        Ftexindex = value;
        fNeedOperations |= noNewTexCoord;
        SetChanged(true);
        return;
    }
    if (const double forced = ForcedMaterialThickness; forced != 0) {
        // Lasts to the end of this block, so the thickness setters run with the error checks off,
        // and the flag is back before the grain check below reads it.
        ErrorChecksOff checksOff;
        // Thicknesses are compared as whole numbers: 17.6 and 18.2 both round to 18 and count as
        // equal.
        if (std::lround(Fdebljina) != std::lround(forced)) {
            const bool useDesigned = std::lround(FprojektiranaDebljina) != 0 && WConfig && WConfig->UsePDThickness;
            if (useDesigned) {
                // Set before the catalogue is asked, because the question is about the resulting
                // Fdebljina, which SetDebljina may have adjusted.
                SetDebljina(FprojektiranaDebljina);
                // A designed thickness the material is not sold in keeps the old material.
                if (std::lround(FprojektiranaDebljina) != std::lround(forced) &&
                    !(catalogue.MatHaveDebljina && catalogue.MatHaveDebljina(value, Fdebljina)))
                    return;
            } else {
                SetDebljina(forced);
            }
        }
    }
    if (value < 0 || value >= BoardMaterialCount())
        return;
    if (!MaterialCheckExempt() && !Fkopiranje && catalogue.CheckBoardMaterial)
        value = catalogue.CheckBoardMaterial(*this, value);

    // The old state has to be read before Fpostform and Ftexindex are overwritten; the edge
    // callbacks below get both old and new to see what changed.
    const bool wasPostformed = Fpostform;
    const bool hadSurface = HasSurfaceProcessing(BoardMaterialData(Ftexindex));
    const std::optional<TMaterialData> material = BoardMaterialData(value);
    const bool hasSurface = HasSurfaceProcessing(material);
    const TMaterialKind kind = material ? material->Kind : TMaterialKind::Other;
    TexTo1 = kind == TMaterialKind::Staklo || kind == TMaterialKind::Fronte;
    Fpostform = kind == TMaterialKind::Postforming;
    // The former material's hardware goes before the new lines are added at the end, otherwise
    // every assignment would pile up more.
    if (catalogue.RemoveHardwareOfCreator)
        catalogue.RemoveHardwareOfCreator(*this, MaterialHardwareCreator);

    if (material) {
        const TErrorChk& checks = ProgramDefaults.ErrorChk;
        if (checks.ErrorSystem && checks.ChkMatNemaGod && !material->God)
            SetGodFlag(0, false);
        // When a material has both grain marks, the horizontal one wins. With neither, the flag
        // stays as it is.
        if (ProgramDefaults.ZabraniRotacijuGoda) {
            if (material->HorizontalniGod)
                SetGodFlag(0, true);
            else if (material->VertikalniGod)
                SetGodFlag(0, false);
        }
    }
    // Stored before the callbacks below, which receive the board and so find the new index in it.
    Ftexindex = value;
    fNeedOperations |= noNewTexCoord;

    if (FtipDaske != 7) {
        if (catalogue.ApplyPostformingEdges)
            catalogue.ApplyPostformingEdges(*this, wasPostformed, Fpostform);
        if (catalogue.AdjustEdgeBandsForMaterial)
            catalogue.AdjustEdgeBandsForMaterial(*this, hadSurface, hasSurface);
    }
    // Curves are parsed again only when the new material has surface processing and the board has
    // at least one curve.
    if (hasSurface && fTockeIRupe->CurveCount() > 0)
        fTockeIRupe->recalcParser();
    if (material && catalogue.AddHardwareByCode) {
        // The material's text holds one code=number pair per line. A line "A1=2" adds code A1 with
        // 2; a line without a name is skipped and an unreadable number counts as 0.
        StringList lines;
        lines.SetText(material->Potrosni);
        for (int i = 0; i < lines.Count(); ++i)
            if (const std::string code = lines.Name(i); !code.empty())
                catalogue.AddHardwareByCode(*this, MaterialHardwareCreator, code,
                                            float(TextToFloatDef(lines.ValueFromIndex(i), 0)));
    }
    SetChanged(true);
}

} // namespace kastro
