#pragma once
// A board as one or two XNC programs of a CNI drilling and routing machine. The
// program syntax is the user's: every line comes from the "*.xnc" template of the
// System folder, whose tokens the writer replaces by the board's values. Face 0 and
// the edges go into the first program, face 1 into a second one named with a "D"
// before the extension. CncSetup.ini section "CNIXNC" (and TP0 to TP9 of "MAIN").

#include "cnc/fileexport.h"
#include "cnc/predlozak.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kastro {

class TBrupa;
class TgrupaRupa;
class TrubneTocke;
class TTocka;

class TXNC : public TFileExport {
public:
    // Build value 2 and the CncSetup.ini keys.
    TXNC();

    // Loads the System folder's template; without one "Nemogu kreirati XNC !!!" and false.
    bool CanExport();
    // Writes the programs of board d to afn (and its "D" name); the files written.
    std::vector<std::string> DoXNC(const std::string& afn, Tdaska* d);

    static std::string getExt() { return "xnc"; }
    static std::string getIniSection() { return "CNIXNC"; }

    // How far a saw cut stops short of its ends, by its mode and depth.
    float SawRunLength(int mode, float z) const;

    int Fbuild = 2;
    float FradiusPile = 0, FPocniPrije = 0;
    bool x0mirror = false, x1mirror = false, y0mirror = false, y1mirror = false;
    std::array<std::uint8_t, 10> Ftipprolaza{};

private:
    using TSidesToDo = TFaceSet;

    void LoadIni();
    void FindSides();
    // Runs one program over the faces; false when the template gave no line.
    void WriteProgram(const TSidesToDo& sides, bool mirrorX, bool mirrorY);
    void WriteHeader();
    std::string SwapHeaderLine(const std::string& line) const;
    void WriteBody();
    void WriteFooter();
    void SaveProgram();

    void WriteCurve(TrubneTocke& curve);
    void WriteCurveStart(const TTocka& p);
    void WriteSegment(const TrubneTocke& curve, int index);
    void WriteLinePoint(const TTocka& p);
    void WriteCurveEnd();
    // The machine X, Y, Z of a curve point, mirrored.
    void MachinePoint(const TTocka& p, float& x, float& y, float& z) const;
    void WriteSawCuts();
    void WriteSawCut(const TgrupaRupa& group);
    void WriteHoles();
    void WriteHole(const TgrupaRupa& group, const TBrupa& hole);
    // The template line with its settings' tokens replaced in one pass.
    std::string FillLine(const std::string& line, const std::vector<std::pair<const char*, std::string>>& values) const;
    void AddNumbered(const std::string& line);

    std::string Fn, fn1;
    Tdaska* TD = nullptr;
    std::vector<std::string> EXPLISt;
    std::string CurveStart, CurveEnd, HoleLineV, HoleLineH, PilaH, PilaV;
    int LnCnt = 20;
    bool Xmirror = false, Ymirror = false;
    double Maxx = 0, maxy = 0;
    TSidesToDo S1ToDo, S2ToDo, SidesHave;
    std::string FMessage;
    std::vector<std::string> written_;
};

// The run dispatch's XNC entry (MakeXncProgram): writes the XNC programs of the
// board with that build value (0 curves and saw cuts,
// 1 holes, 2 both); nothing without a board. A template that cannot be used is
// reported through the message interface and writes nothing.
std::vector<std::string> WriteXncPrograms(const std::string& fileName, Tdaska* board, int build);

// The registry's "CNI XNC" writer: hands the board to TXNC.
class TCNIXNC : public TCcnPredlozak {
public:
    // Makes no board copy; the build value is the driver's, 2 without one.
    TCNIXNC(Tdaska& Ad, TCncMake* Acnc) : TCcnPredlozak(TBareWriter{}, Ad, Acnc) {}
    const TCnCClass& CncClass() const override;
    // WriteXncPrograms with the build value; the keep-name request does not apply.
    void ClassNapravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName) override;
};

} // namespace kastro
