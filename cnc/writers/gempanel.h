#pragma once
// Boards prepared for nesting software that reads DXF drawings: EnRoute (section
// "EnRoute") and RouterCad (section "RouterCad"). Each board becomes a drawing in its
// own plane whose layer names say what each outline and hole is, and a line in the
// shared data file of its folder ("EnRoute.txt" or "RouterCad.txt") lists the
// drawing, the part name, its sizes, its material, a running number and the grain.
// The writers keep the custom ISO writer's settings (its allowed faces S0 to S5).

#include "cnc/writers/diniso.h"

#include <memory>
#include <string>

namespace kastro {

class TBaseCurve;
class TDxfPolyline;
class TdxfSave;

class TGemPanel : public TDinIso {
public:
    // The writer of the class path for the board.
    TGemPanel(Tdaska& Ad, TCncMake* Acnc);
    ~TGemPanel() override;
    const TCnCClass& CncClass() const override;

    // The section's keys with MATOPT and BOARDNAME.
    void LoadIni() override;
    // The class path: the drawing goes to the file name, which joins the run's file
    // list; the list's count is the data line's unit number.
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;

    // Makes this writer a part of a panel drawing: nesting margins, faces 0 and 1, its
    // file name, router diameter and board count; the drawing (none: its own) belongs
    // to the caller.
    void CreatePanel(int boardCount, TdxfSave* drawing, const std::string& fileName, double routerDiameter);
    // The run dispatch's path: one board, one drawing at the file name, one data line
    // of that unit number. Errors are logged under the board's name.
    static void Napravifile2D(Tdaska& board, TCncMake* driver, int unit, const std::string& fileName);
    // The body of Napravifile2D on a writer made for the board.
    void WriteBoard2D(Tdaska& board, int unit, const std::string& fileName);

    // A circle for a hole, on the hole layer of its diameter (and depth).
    virtual void DoRupa(const TBrupa& hole);
    // An edge-point curve as a polyline: kind 0 the outline, 1 an inner curve.
    virtual void DoCurve(TBaseCurve& curve, int kind);
    // Adds the board's line to the data file beside the drawing; false with the
    // reason in error when that file cannot be written.
    virtual bool SaveDatatxt(const std::string& fileName, int unit, Tdaska& board, std::string& error);
    // The class path's drawing of the board.
    virtual void NapraviPanel(Tdaska& board);
    // Draws the board into a panel's drawing at the offset (x and y exchanged) through
    // a part writer of this kind, whose picture and mirrors this writer takes over.
    virtual void AddToPanel(Vec3f offset, Tdaska& board, TdxfSave& drawing, int boardCount, bool turned);
    // An open polyline of a snake cut on layer "Snake".
    void DoCutLine(const TAffineVectorList& points);

    // The drawing being filled.
    TdxfSave* Drawing() const { return Fdxf; }
    // One data line of the board (without its line end).
    std::string DataLine(const std::string& fileName, int unit, const Tdaska& board) const;

protected:
    TGemPanel(Tdaska& Ad, TCncMake* Acnc, const std::string& section);
    virtual std::unique_ptr<TGemPanel> NewPart(Tdaska& board) const;
    virtual std::string OutlineLayer() const;
    virtual std::string InnerCurveLayer() const;
    virtual std::string HoleLayer(float diameter, float depth) const;
    virtual std::string DataFileName() const { return "EnRoute.txt"; }
    // RouterCad draws the holes of faces 0 and 1 only.
    virtual bool DrawsEdgeHoles() const { return true; }

private:
    void ReadPanelKeys();
    // The faces of the drawing: the nesting top face alone when both main faces are
    // machined; then the board turned for the drawing.
    void PrepareForDrawing(bool turned);
    void StartDrawing();
    void WriteHolesAndSaws();
    void WriteCurves();
    void WriteSawLine(const TgrupaRupa& group);
    // Saves the drawing and its data line; failures are logged under the board.
    void SaveDrawingAndData(const std::string& fileName, int unit, Tdaska& board);

    std::unique_ptr<TdxfSave> fOwnDxf;
    TdxfSave* Fdxf = nullptr;
};

class TrouterCadPanel : public TGemPanel {
public:
    TrouterCadPanel(Tdaska& Ad, TCncMake* Acnc);
    const TCnCClass& CncClass() const override;
    static void Napravifile2D(Tdaska& board, TCncMake* driver, int unit, const std::string& fileName);

protected:
    std::unique_ptr<TGemPanel> NewPart(Tdaska& board) const override;
    std::string OutlineLayer() const override { return "External_Male"; }
    std::string InnerCurveLayer() const override { return "Internal_Female"; }
    std::string HoleLayer(float diameter, float depth) const override;
    std::string DataFileName() const override { return "RouterCad.txt"; }
    bool DrawsEdgeHoles() const override { return false; }
};

} // namespace kastro
