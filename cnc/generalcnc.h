#pragma once
// The base of the direct writers: writing one board split into per-face and
// per-curve steps that each writer fills in, and the framework's standard way of
// turning the board copy onto the table.

#include "cnc/predlozak.h"

#include <string>

namespace kastro {

struct TTwoFacePolicy;

// aValue with every occurrence of afind replaced, letter case ignored.
std::string ReplaceInValue(const std::string& aValue, const std::string& afind, const std::string& areplace);
// aValue with every occurrence of aremove taken out, letter case ignored.
std::string RemoveFromValue(const std::string& aValue, const std::string& aremove);
inline double MmToM(double x)
{
    return x / 1000;
}

class TGeneralCNC : public TCcnPredlozak {
public:
    TGeneralCNC(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;

    // LoadIni, the margins and sizes, a swap by the board's shape (or by its saw cuts
    // with H_FIX_X), the board's own 90 or 180 degree turn, the main face and the
    // table side's mirrors.
    void OrjentirajDaskuNaStol() override;

    // The holes of faces 0 to 5 (build 1 or 2), then the curves (build 0 or 2).
    virtual void WriteBoard(bool withCurves);
    virtual void WriteFaceHoles(int face) = 0;
    // The outline, then every inner curve.
    virtual void WriteCurves();
    // A curve marked for CNC: its first point, each further one, then its end. Without
    // given vectors the curve's own millimetre list; an empty list writes nothing.
    virtual void WriteCurve(TBaseCurve& curve, const TAffineVectorList* vectors);
    virtual void WriteCurvePoint(const Vec3f& point, TBaseCurve& curve) = 0;
    virtual void WriteCurveStart(const Vec3f& point, TBaseCurve& curve) = 0;
    // After a curve's last point; nothing unless the program closes its paths.
    virtual void WriteCurveEnd(TBaseCurve&) {}
    // The machine coordinates of a hole point on a face.
    virtual void TransformHolePoint(int face, Vec3f& point, float x, float y, float z) = 0;

    // How OrjentirajDaskuNaStol turns the copy, as the two-face run takes it.
    TTwoFacePolicy TablePolicy() const;

    bool H_FIX_X = false;
    bool TR_MIRRORX = false;
    bool TR_MIRRORY = false;
    float ExtraZSnake = 0;
    bool SHOWERROR = false;
    int ZTOP = 0;
    std::string Suffix;
    bool ObrniDebljinu = false;
};

} // namespace kastro
