#pragma once
// The program's user settings, read from Kastro.ini in the System folder once at
// start-up and written back once at shutdown. Every part of the program reads them
// from the one program-wide instance; scripts see the same object as WConfig.

#include "foundation/sharedtext.h"
#include "foundation/stringlist.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kastro {

class TKastroSettings {
public:
    // Remembers the file; reads nothing. `folder` ends with the folder separator.
    TKastroSettings(std::string fileName, std::string folder);

    const std::string& FileName() const { return fileName_; }
    const std::string& Folder() const { return folder_; }

    // Every key with its default when the file or the key is missing or does not parse.
    void ReadIniFile();
    // Writes the saved keys; every other line of the file stays as it is.
    void SaveIniFile();

    bool DisableSaveIni = false;
    bool CanSendOrder = false;

    // Lines "key=value" of whole sections, in file order.
    StringList PrjVisibleT1, PrjVisibleT3, PrjVisibleMI, EditorVisible, DrawSufrPopupVisible, HelpFiles,
        LangShortCuts, RunnerFiles, CxmList, CcfList;

    // Main: translator and language. CurrentLang is also read by the hardware name
    // translators on their own threads.
    int TranslateMode;
    std::string DefaultLang;
    SharedText CurrentLang;
    bool TRANSLATEPARTS;

    // Main: window places and sizes.
    int VarTop, VarLeft, VarWidth, VarHeight, VarColWidth;
    int MatWtop, MatWLeft, MatWH, MatWW;
    int MaiWindowSidePanelWidth;

    // Main: folders, texts and links.
    std::string SkriptaPonude, SudoperFolder, AparatFolder, ServerUrl;
    int WebSetrverTip;
    std::string ServerName, HelpWeblink, OnlineInfo, DozvoljenaZamjenaAparata, AboutName, AboutScript;

    // Main: switches and numbers.
    int BumpMode, TipCjeneFronteIzVanjskeDat;
    bool ProjectToc, MakroEditNew, Formuladebug, SaveMatV2, ELoadTimer, Potimport, VisinaNogicaPick, ShowFullDepthVar;
    int Vrstaslaganja;
    bool ShowOutline, LoadOutline, InfoEnabled, LimitSink, LimitCaparat, CjeneposifriUIniFile, PitajKojuFrontuFarbam,
        AutoMatRecalc;
    int SnapDistance;
    bool AutoSnapDistance;
    int PreviewCncMachineIndex;
    bool DodajOznakuModelaUSifru, PokaziCanBeUsedULinijama, VarExpert, WebSetupUseCarousel, FlipMouseX, FlipMouseY,
        FlipMouseZoom;
    int ReplaceElementShowType;
    bool ProjectQtyVisible, DisableUndo;

    // Collision.
    bool ShowCollisionBox, ShowCollisionBoxProject;
    int CollisionBoxColor;
    bool BlockCollision, CollisionShowParts;
    float CollisionBoxTransparency;

    // UMM, ApplyMat.
    bool OnemoguciIzracunMarze, UtroseniMaterijalMoreVisible;
    bool UseForceMatThickness, UsePDThickness, ForceMatThicknessSetup;

    // CPONUDA: offers and costing.
    std::string Pdvtext;
    float Pdv;
    int Minr, Maxr;
    float OwnerDiscount;
    int PonudaBroj;
    float Tecaj, TrgovackaMarza;
    bool PonudaSumRadnaPloca, PonudaSumCokla, PonudaSumAlzatina;

    // ELOAD, SpojEdit, Preklop.
    int ELoadTop, ELoadLeft, EloadW, EloadH;
    int SpojTop, Spojleft;
    int Leftpreklop, RightPreklop, TopPreklop, BottomPreklop, PreklopDubina;

    // ProjectComp, ExtFunc.
    bool NacinIzracunaEnabled, ShowElementCijena, ZavShowCjene, ZavShowRabat, ZavShowElemente, ZavEditElementOpis,
        ZavEditElementNapomena;
    std::string ExtUseScriptName, ExtUseFunctionName;

    // Editor.
    int EditorBckgClr;
    bool EditorFullscr;
    int Editorw, EditorH, EditorEboxWidth;
    bool RemoveFormulaOnGroup, BoundingBox;
    std::string EditorRezidentScript;
    int EditorSidePanelWidth;
    bool ShowDrilDir, DrilFill, ShowDrilCenter;
    int EditorAxisState;
    bool EditorSeparateSpecular;
    int EditorAmbient, EditorDiffuse, EditorSpecular;

    // Hole outline and fill colours (red in the low byte); writing one also sets its
    // vector of red, green and blue fractions.
    int RupaLineColor() const { return FRupaLineColor; }
    int RupaFillColor() const { return FRupaFillColor; }
    void SetRupaLineColor(int colour);
    void SetRupaFillColor(int colour);
    const std::array<float, 3>& RupaLineColorVec() const { return FRupaLineColorVec; }
    const std::array<float, 3>& RupaFillColorVec() const { return FRupaFillColorVec; }

    // External, Opis, View, GL3D.
    std::string PovRayExecutable, LuxRenderExe;
    int ExternalDefault;
    int OPisPHeight;
    bool AAline, AAPoly, AAPersp;
    int FSAA;
    bool Vsync;
    int Colorbit, DepthBit;

    // Kept in memory only: the cutting optimiser and its print-out.
    int SirinaPile = 0, PilaRubVis = 0, PilaRubSir = 0, PilaRubW = 0, PilaRubH = 0, OptTryCnt = 0, OptHstripcnt = 0,
        OptVstripcnt = 0, OptIskoristenje = 0, OptVrijeme = 0, OptMetoda = 0, OptNestCutType = 0;
    bool OptSamoOdabrani = false, OptShowRest = false, OptSaveRest = false, OptMirrorX = false, OptMirrorY = false,
         OptScaleFont = false, ShowFlatBedCut = false;
    int OptBrushSize = 0, OptMinRestH = 0, OptMinRestW = 0, PodlogaIspisaOptimizacije = 0,
        VelicinaFontaIspisaOptimizacije = 0, MaxRubljenje = 0, NaljepnicaPrintTraka = 0, TipPloceSave = 0;
    std::string OptFontName, OptOptiTemplate, OptLabelTemplate;
    // Kept in memory only: the order service and others.
    // FKeySN is the customer key: a secret, never logged or shown.
    std::string TrellLocc, TrellRNScript, TrellTmpFN, TrellNarSript, TrellPreuzmiScript, FKeySN;
    std::string PlocaFolder;
    bool PovecajDaskuAkoJePremala = false;
    int UserId = 0;

private:
    struct Key;
    static const Key kKeys[];

    void ApplyDefaults();

    std::string fileName_;
    std::string folder_;
    int FRupaLineColor = 0, FRupaFillColor = 0;
    std::array<float, 3> FRupaLineColorVec{}, FRupaFillColorVec{};
};

// The program-wide settings (scripts see them under the same name); none until the
// start-up creates them.
extern std::unique_ptr<TKastroSettings> WConfig;

} // namespace kastro
