#pragma once
// A kitchen made by the builders themselves, as a user makes one: standing, wall and
// corner carcasses, doors with handles, drawers, shelves, worktop and plinth adders,
// holes from the joint run between touching boards and dimension rows. The project
// file round trip and the CNC run over a whole kitchen both start from it.

#include "catalogues/dodatnaprodaja.h"
#include "construction/adderservices.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/carcassservices.h"
#include "construction/carcass/doors.h"
#include "construction/drawerbuilder.h"
#include "construction/openingservices.h"
#include "construction/plinthadder.h"
#include "construction/shelfwork.h"
#include "construction/worktopadder.h"
#include "drafting/dimensions/dimensionservices.h"
#include "drafting/dimensions/kastromark.h"
#include "drafting/dimensions/kotasystem.h"
#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/numtext.h"
#include "foundation/outlineinfo.h"
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "joints/defaulthardware.h"
#include "joints/defaulthardwarestartup.h"
#include "joints/drillinboardchecker.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/jointservices.h"
#include "joints/makrospoj.h"
#include "joints/makrospojstartup.h"
#include "joints/touchdistance.h"
#include "model/scripmenu.h"
#include "model/daska.h"
#include "model/elementevents.h"
#include "model/hardwareroles.h"
#include "model/innerbox.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/recalcthread.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"
#include "model/tockesystem.h"
#include "projectwindow_fixture.h"
#include "shell/programdefaultsfile.h"

#include <fstream>

namespace kastro::testing {

// Touching boards take holes from these two macros: two dowels in the joined board's
// face, one hole in its partner.
inline constexpr const char* kKitchenJoinedMacro =
    "[GRUPA1]\r\nJ=0\r\nGB=2\r\nGS=1\r\nGX=50\r\nGY=9\r\nRF1=8\r\nRD1=12\r\nRX1=0\r\nRY1=0\r\n"
    "RF2=8\r\nRD2=12\r\nRX2=0\r\nRY2=32\r\n";
inline constexpr const char* kKitchenPartnerMacro =
    "[GRUPA1]\r\nJ=0\r\nGB=1\r\nGS=0\r\nGX=37\r\nGY=100\r\nRF1=5\r\nRD1=13\r\nRX1=0\r\nRY1=0\r\n";

class BuiltKitchen : public ProjectWindowTest {
protected:
    BuiltKitchen()
    {
        RecalcList.WaitFor();
        savedDefaults = std::make_unique<Tdefaultdata>(ProgramDefaults);
        ProgramDefaults = {};
        TOutlineInfo outline;
        EXPECT_TRUE(LoadDefaults(std::string(KASTRO_DATA_DIR) + "/Default.KPO", ProgramDefaults, outline).ok);
        ProgramDefaults.DefVrata.ruckica = true;
        // Holes outside their boards' outlines are dropped, built or reopened alike.
        ProgramDefaults.DefProjekt.IzbaciRupeIzvanDaske = true;
        // Material numbers the empty catalogue has no entry for.
        for (int slot = 0; slot < BoardRoleCount; ++slot)
            ProgramDefaults.DefElmTex[std::size_t(slot)] = 100 + slot;
        ActiveWall = kFirstWallCode;
        SetProgramFolders(folder.string() + "/");
        std::filesystem::create_directories(folder / "Makro");
        std::ofstream(folder / "Makro" / "K_Spoj.KMK") << kKitchenJoinedMacro;
        std::ofstream(folder / "Makro" / "K_Bok.KMK") << kKitchenPartnerMacro;
        RegisterHoleModel();
        RegisterJointServices();
        RegisterTouchDistance();
        RegisterCarcassConstruction();
        hadHardwareStore = DefinicijaPotrosnog() != nullptr;
        RegisterDefaultHardware();
        RegisterDrilling();
        RegisterAutomaticJoints();
        RegisterElementDimensions();
        // Bottoms and tops join both sides.
        for (int role : {0, 1})
            for (int side : {0, 1}) {
                tMakroSpojCustom* maker = PocetniSpojevi().NewDina(role);
                maker->drugadaska = side;
                maker->Offset = 2;
                maker->PrviMakro = "K_Spoj.KMK";
                maker->DrugiMakro = "K_Bok.KMK";
            }
        // Sides of standing, corner and wall carcasses get a band on the front edge,
        // fronts two hinges.
        for (std::uint8_t startType : {0, 1, 2}) {
            DefinicijaPotrosnog()->SetActivPotrosni(startType);
            for (TNazPotTip role : {PoBokLijevi, PoBokDesni}) {
                Tpotrosni& sides = *DefinicijaPotrosnog()->GetTekPotrosni(role);
                sides.SetTraka(2, band);
                sides.GetTraka(2)->SetStranica(2, true);
            }
            DefinicijaPotrosnog()->GetTekPotrosni(PoFronta)->AddKomadniByOznaka(piece, 2, 0);
        }
        AdderServices().ActiveRoom = [] { return TRoomExtent{4000, 3000}; };
        OpeningServices().GetSvjetliOtvor = [this](TElement&) { MinMaxObj = bounds; };
    }
    ~BuiltKitchen() override
    {
        RecalcList.WaitFor();
        MinMaxObj = {};
        AdderServices() = {};
        OpeningServices() = {};
        PocetniSpojevi().Ocisti();
        if (!hadHardwareStore)
            SetDefinicijaPotrosnog(nullptr);
        ModelServices() = savedServices;
        RecalcServices() = savedRecalcServices;
        ProgramDefaults = *savedDefaults;
        SetProgramFolders(savedProgramFolder);
    }

    static Tdaska* KitchenBoard(TElement& e, const std::string& name)
    {
        for (int i = 0; i < e.ChildDaska().Count(); ++i)
            if (e.ChildDaska().Item(i)->Naziv() == name)
                return e.ChildDaska().GetDaska(i);
        return nullptr;
    }
    void SetOpening(TElement& carcass)
    {
        bounds = {KitchenBoard(carcass, "BL"), KitchenBoard(carcass, "BD"), KitchenBoard(carcass, "Plafon"),
                  KitchenBoard(carcass, "Podnica")};
        MinMaxObj = bounds;
    }
    // A carcass of the kind placed at x along the back wall, in the project.
    TElement* Carcass(int kind, double x, double y)
    {
        TElement* e = CreateCarcass(kind, 0);
        RecalcList.WaitFor();
        e->SetNaziv("K" + std::to_string(holder->Elements().size() + 1));
        e->SetXPos(x);
        e->SetYPos(y);
        e->SetZPos(e->Dubina());
        holder->DodajElement(e, true);
        RecalcList.WaitFor();
        return e;
    }
    void AddDrawers(TElement& carcass, int count)
    {
        SetOpening(carcass);
        TLadicaBuilder builder;
        builder.MasterE = &carcass;
        builder.bokl = MinMaxObj.Left;
        builder.bokd = MinMaxObj.Right;
        builder.Measure();
        builder.SetDrawerCount(count);
        ASSERT_TRUE(builder.CanBuild());
        ASSERT_TRUE(builder.AcceptDrawers());
        RecalcList.WaitFor();
    }
    void AddShelves(TElement& carcass, int count)
    {
        SetOpening(carcass);
        auto work = std::make_unique<TDodavanjePoliceWork>();
        work->SetBrojPolica(count);
        work->SetParentElement(&carcass);
        work.reset();  // accepted
        RecalcList.WaitFor();
    }
    void BuildKitchen()
    {
        TElement* corner = Carcass(3, 0, 0);
        TElement* doors = Carcass(2, corner->Sirina(), 0);
        TElement* drawers = Carcass(2, doors->XPos() + doors->Sirina(), 0);
        TElement* wall = Carcass(4, corner->Sirina(), 1400);
        AddShelves(*doors, 2);
        AddShelves(*wall, 1);
        SetOpening(*doors);
        ASSERT_TRUE(AddElementVrata(doors, 0, 0, 2, 0, 0));
        // A dimension row across the door cabinet's sides, and its label.
        auto& dimensions = static_cast<TkotaSystem&>(*doors->KotaSystem());
        for (int side : {0, 1})
            dimensions.StartLine(doors->GetBocnaDaska(side), 0, 1);
        dimensions.FinishLine();
        static_cast<TKastroMark*>(doors->MArk())->SetText("2");
        // A script menu entry the cabinet's context menu offers.
        Scriptmenu(*doors).NewMi("Otvori vrata", "Vrata/Otvori.kps");
        SetOpening(*wall);
        ASSERT_TRUE(AddElementVrata(wall, 0, 1, 1, 0, 0));
        RecalcList.WaitFor();
        AddDrawers(*drawers, 3);
        TRpAdder(holder.get()).AutoRp(0);
        RecalcList.WaitFor();
        TCoklaAdder(holder.get()).AutoCokla(3);
        RecalcList.WaitFor();
        for (TElement* e : holder->Elements())
            e->RecalcFormula(nullptr);
        RecalcList.WaitFor();
        // A row over two corners of the door cabinet's left side outline, bound to its
        // curve points (made once the recalculations have laid out the outline).
        TrubneTocke* outline = doors->GetBocnaDaska(0)->TockeIRupe().GetRubne();
        ASSERT_GE(outline->Count(), 3);
        for (int main : {0, 2}) {
            TTocka* point = outline->GetMainTocka(main);
            dimensions.StartLine(point, -1, 0, point);
        }
        dimensions.FinishLine();
        TredDodatneProdaje& fitting = *holder->DodatnaProdaja().NoviRed();
        fitting.Sifra = "MONT-1";
        fitting.Opis = "Montaža";
        fitting.jmj = "kom";
        fitting.kolicina = 1;
        fitting.cijena = 250;
    }

    TModelServices savedServices = ModelServices();
    TRecalcServices savedRecalcServices = RecalcServices();
    std::unique_ptr<Tdefaultdata> savedDefaults;
    const std::string savedProgramFolder = ProgramFolder;
    TMinMaxObj bounds;
    bool hadHardwareStore = false;
};

} // namespace kastro::testing
