/*
 * Turns a board copy onto the table, then writes it as a sequence of hole and curve steps that a
 * derived writer supplies. OrjentirajDaskuNaStol loads the ini before it builds the table policy,
 * and leaves the main face in MainPlane. WriteBoard takes the holes face by face before the
 * curves, and WriteCurve breaks each curve into a start, further points and an end. Two text
 * helpers replace or remove substrings without regard to case.
 */
#include "cnc/generalcnc.h"

#include "cnc/cncclass.h"
#include "cnc/twofacerun.h"
#include "foundation/paths.h"
#include "foundation/textcase.h"
#include "model/basecurve.h"
#include "model/daska.h"
#include "model/tockesystem.h"

namespace kastro {

std::string ReplaceInValue(const std::string& aValue, const std::string& afind, const std::string& areplace)
{
    // An empty search text is found at every position without moving forward, so the loop below
    // would never end.
    if (afind.empty())
        return aValue;
    // Positions found in the upper-cased text must be positions in the value too.
    std::string upperValue = UpperUtf8(aValue), upperFind = UpperUtf8(afind);
    // Upper-casing UTF-8 can change the byte length and shift the positions; the ASCII form is the
    // fallback that keeps them aligned.
    if (upperValue.size() != aValue.size() || upperFind.size() != afind.size()) {
        upperValue = UpperAscii(aValue);
        upperFind = UpperAscii(afind);
    }
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = upperValue.find(upperFind); at != std::string::npos; at = upperValue.find(upperFind, from)) {
        // Replacing "ab" by "x" in "1AB2" finds at = 1, copies "1", adds "x" and sets from to 3;
        // the "2" follows after the loop. Inserted text is never searched again.
        out.append(aValue, from, at - from);
        out += areplace;
        from = at + afind.size();
    }
    out.append(aValue, from, std::string::npos);
    return out;
}

std::string RemoveFromValue(const std::string& aValue, const std::string& aremove)
{
    return ReplaceInValue(aValue, aremove, "");
}

TGeneralCNC::TGeneralCNC(Tdaska& Ad, TCncMake* Acnc) : TCcnPredlozak(Ad, Acnc) {}

const TCnCClass& TGeneralCNC::CncClass() const
{
    return kastro::CncClass("TGeneralCNC");
}

TTwoFacePolicy TGeneralCNC::TablePolicy() const
{
    TTwoFacePolicy policy;
    policy.Swap = H_FIX_X ? TTwoFacePolicy::swSawCutsAlongY : TTwoFacePolicy::swLengthAboveWidth;
    policy.Turn180 = true;
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.DriverMirrors = false;
    return policy;
}

void TGeneralCNC::OrjentirajDaskuNaStol()
{
    LoadIni();
    TWriterTableSteps steps(*this);
    const TTwoFacePolicy policy = TablePolicy();
    const bool turned = OrientOnTable(*this, steps, policy);
    // Face 1 becomes the main face only when it is set in Strane and face 0 is not.
    MainPlane = Strane.test(0) || !Strane.test(1) ? 0 : 1;
    ApplyTableMirrors(steps, policy, TableSideCode(*this, policy, turned, MainPlane));
}

void TGeneralCNC::WriteBoard(bool withCurves)
{
    if (Build == 1 || Build == 2)
        for (int face = 0; face <= 5; ++face)
            WriteFaceHoles(face);
    if (withCurves && (Build == 0 || Build == 2))
        WriteCurves();
}

void TGeneralCNC::WriteCurves()
{
    TtockeSystem& curves = Daska().TockeIRupe();
    if (curves.CurveCount() == 0)
        return;
    WriteCurve(*curves.GetRubne(), nullptr);
    for (int k = 0; k < curves.Count(); ++k)
        if (TBaseCurve* curve = curves.GetRupa(k))
            WriteCurve(*curve, nullptr);
}

void TGeneralCNC::WriteCurve(TBaseCurve& curve, const TAffineVectorList* vectors)
{
    if (!curve.DoCNC())
        return;
    const TAffineVectorList list = vectors ? *vectors : GetVectorList(curve);
    if (list.empty())
        return;
    // A list of one point still gets its start and its end, with nothing between them.
    WriteCurveStart(list.front(), curve);
    for (std::size_t i = 1; i < list.size(); ++i)
        WriteCurvePoint(list[i], curve);
    WriteCurveEnd(curve);
}

} // namespace kastro
