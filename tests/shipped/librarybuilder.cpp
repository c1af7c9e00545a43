#include "librarybuilder.h"

#include "catalogues/grupapotrosnog.h"
#include "catalogues/potrosnidata.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/carcasswords.h"
#include "construction/carcass/doors.h"
#include "construction/carcass/elementfactory.h"
#include "construction/carcass/fronts.h"
#include "construction/drawerbuilder.h"
#include "construction/openingservices.h"
#include "construction/plinthadder.h"
#include "construction/shelfwork.h"
#include "construction/worktopadder.h"
#include "editor/slanteddoor.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/innerbox.h"
#include "model/recalcqueue.h"
#include "foundation/variables.h"
#include "projectfiles/projectfile.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

namespace kastro::shipped {
namespace {

namespace fs = std::filesystem;

// The making and delivery date every library file carries (1 January 2026, in days
// since 30 December 1899), so that making the library again on any day gives the
// same bytes.
constexpr double kLibraryDate = 46023;

// The carcass kinds of the builder.
constexpr int kBase = 2, kCornerBase = 3, kWall = 4;

TElement* AddCarcass(TElementHolder& holder, int kind, float height, float width, float depth, int topOption)
{
    // The builder keeps the sizes as the kind's defaults; the next entry starts from the shipped ones.
    const Tdefaultdata shipped = ProgramDefaults;
    TElement* element = CreateCarcassWithSizes(kind, height, width, depth, topOption);
    ProgramDefaults = shipped;
    RecalcList.WaitFor();
    element->SetXPos(0);
    element->SetYPos(kind == kWall ? element->YPos() : 0);
    holder.DodajElement(element, true);
    RecalcList.WaitFor();
    return element;
}

void FindOpening(TElement& element)
{
    MinMaxObj = {};
    if (const auto& find = OpeningServices().GetSvjetliOtvor)
        find(element);
}


// Doors across the opening through the door dialog's builder, which hangs each on
// the side it opens from.
void AddDoors(TElement& element, int count)
{
    FindOpening(element);
    AddElementVrata(&element, 0, 0, count, 0, 0);
    RecalcList.WaitFor();
}

Tdaska* CarcassBoard(TElement& element, PartNameKey key)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (Tdaska* board = element.ChildDaska().GetDaska(i); board && board->Naziv() == PartName(key))
            return board;
    return nullptr;
}

// The door of a corner carcass as the element editor's "Vrata na kutnom elementu"
// makes it, with the edge choices its dialog starts from: across the diagonal
// opening from the front panel's end to the right arm's front edge, from the bottom
// to the top.
void AddCornerDoor(TElement& element)
{
    FrontOverlap.Left = FrontOverlap.Right = FrontOverlap.Top = FrontOverlap.Bottom = 3;
    FrontOverlap.Dubina = 0;
    const TDoorBounds bounds{CarcassBoard(element, VNPREDNJA), CarcassBoard(element, VNBOK_DESNI),
                             CarcassBoard(element, VNPOD), CarcassBoard(element, VNSTROP)};
    std::string error;
    ASSERT_TRUE(SetSecDaska(element, bounds, TDoorChoice{}, error)) << error;
    element.RecalcFormula(nullptr);
    RecalcList.WaitFor();
}

void AddDrawers(TElement& element, int count)
{
    FindOpening(element);
    TLadicaBuilder builder;
    builder.MasterE = &element;
    builder.bokl = MinMaxObj.Left;
    builder.bokd = MinMaxObj.Right;
    builder.Measure();
    builder.SetDrawerCount(count);
    ASSERT_TRUE(builder.CanBuild()) << element.Naziv();
    ASSERT_TRUE(builder.AcceptDrawers()) << element.Naziv();
    RecalcList.WaitFor();
}

float BaseHeight()
{
    return ProgramDefaults.PodniKO.vis;
}

float BaseDepth()
{
    return ProgramDefaults.PodniKO.dub;
}

// A base cabinet with one or two doors and a shelf.
TElement* BaseCabinet(TElementHolder& holder, float width)
{
    TElement* element = AddCarcass(holder, kBase, BaseHeight(), width, BaseDepth(), 0);
    AddShelves(*element, 1);
    AddDoors(*element, width > 500 ? 2 : 1);
    return element;
}

// A wall cabinet stands at the program defaults' height of new wall carcasses
// ("DDEOSVI") wherever it is inserted, also when a workshop changes that height.
TElement* WallCabinet(TElementHolder& holder, float width)
{
    const TdefElm& wall = ProgramDefaults.ViseciKO;
    TElement* element = AddCarcass(holder, kWall, wall.vis, width, wall.dub, 0);
    AddShelves(*element, 1);
    AddDoors(*element, width > 500 ? 2 : 1);
    element->PolozajUcitanog = 1;
    return element;
}

// The first accessory an adder makes for a run of base cabinets in `target`, moved
// alone into `holder`; everything else made for it is freed. Plinths are measured
// against the room and walls of the program's open project along a run of two,
// worktops in a project of their own over one cabinet.
void KeepAdded(TElementHolder& holder, TElementHolder& target, int cabinets,
               const std::function<void(TElementHolder&)>& add)
{
    const std::vector<TElement*> before = target.Elements();
    for (int i = 0; i < cabinets; ++i)
        if (TElement* cabinet = BaseCabinet(target, 600); i > 0)
            cabinet->SetXPos(600.0 * i);
    RecalcList.WaitFor();
    add(target);
    RecalcList.WaitFor();
    std::vector<TElement*> made;
    for (TElement* e : target.Elements())
        if (std::find(before.begin(), before.end(), e) == before.end())
            made.push_back(e);
    ASSERT_GT(made.size(), std::size_t(cabinets)) << "the adder made nothing";
    TElement* kept = made[std::size_t(cabinets)];
    for (TElement* e : made) {
        ASSERT_TRUE(target.TakeOutElement(e));
        if (e != kept)
            RecalcList.FreeWhenIdle(std::unique_ptr<TKastroObject>(e));
    }
    holder.DodajElement(kept, true);
    RecalcList.WaitFor();
}

TRuckicaElement* FirstHandle(TElement& element)
{
    if (auto* handle = dynamic_cast<TRuckicaElement*>(&element))
        return handle;
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i))
            if (TRuckicaElement* handle = FirstHandle(*child))
                return handle;
    return nullptr;
}

// A handle of the given length as the drawer builder puts one on a drawer front,
// alone: the model "Zamjeni ručkice" offers for a cabinet's handles.
void HandleModel(TElementHolder& holder, float length)
{
    TElement* drawers = AddCarcass(holder, kBase, BaseHeight(), 600, BaseDepth(), 1);
    AddDrawers(*drawers, 1);
    TRuckicaElement* made = FirstHandle(*drawers);
    ASSERT_TRUE(made) << "the drawer front has no handle";
    TElement* handle = TelementFactory::GetKopija(made, nullptr);
    ASSERT_TRUE(holder.TakeOutElement(drawers));
    RecalcList.FreeWhenIdle(std::unique_ptr<TKastroObject>(drawers));
    handle->SetSirina(length);
    handle->RecalcFormula(nullptr);
    holder.DodajElement(handle, true);
    RecalcList.WaitFor();
}

// The catalogue's hardware groups offered for building into a cabinet ("Ugradi ▸
// Opremu"), as the element stores its own selection.
void OfferHardwareGroups(TElement& cabinet)
{
    const TListaGrupaPotrosnog& groups = PotrosniData().ListaGrupaPotrosnog();
    std::string record = "<ACCGRP>";
    for (int i = 0; i < groups.Count(); ++i)
        record += "<GRP GRPUID=\"" + groups.GetGrupa(i)->GUID() + "\"/>";
    ASSERT_GT(groups.Count(), 0) << "no hardware group in the catalogue";
    cabinet.KeptRecords.emplace_back("ACCGRP", record + "</ACCGRP>");
}

void Build(const TLibraryEntry& entry, TElementHolder& holder, TElementHolder* project)
{
    const std::string& n = entry.Name;
    if (n.starts_with("Donji "))
        BaseCabinet(holder, std::stof(n.substr(6)));
    else if (n.starts_with("Gornji "))
        WallCabinet(holder, std::stof(n.substr(7)));
    else if (n == "Ladicar 600")
        AddDrawers(*AddCarcass(holder, kBase, BaseHeight(), 600, BaseDepth(), 1), 3);
    else if (n == "Sudoper 800")
        AddDoors(*AddCarcass(holder, kBase, BaseHeight(), 800, BaseDepth(), 1), 2);
    else if (n == "Kutni 900")
        AddCornerDoor(*AddCarcass(holder, kCornerBase, BaseHeight(), 900, BaseDepth(), 0));
    else if (n == "Visoki 600") {
        TElement* tall = AddCarcass(holder, kBase, 2100, 600, BaseDepth(), 0);
        AddShelves(*tall, 4);
        AddDoors(*tall, 2);
    } else if (n.starts_with("Ručkica "))
        HandleModel(holder, std::stof(n.substr(std::string_view("Ručkica ").size())));
    else if (n == "Radna ploca")
        KeepAdded(holder, holder, 1, [](TElementHolder& project) { TRpAdder(&project).AutoRp(0); });
    else if (n == "Cokla")
        KeepAdded(holder, *project, 2, [](TElementHolder& open) { TCoklaAdder(&open).AutoCokla(3); });
    else
        FAIL() << "no builder for " << n;
    ASSERT_EQ(holder.Elements().size(), 1u) << n;
    holder.Elements().front()->SetNaziv(n);
    if (entry.Folder != "Dodaci" && entry.Folder != "Ruckice")
        OfferHardwareGroups(*holder.Elements().front());
}

} // namespace

TElement* BuildBaseCabinet(TElementHolder& holder, float width)
{
    return BaseCabinet(holder, width);
}

void AddShelves(TElement& element, int count, bool fixed)
{
    FindOpening(element);
    auto work = std::make_unique<TDodavanjePoliceWork>();
    work->SetFixna(fixed);
    work->SetBrojPolica(count);
    work->SetParentElement(&element);
    work.reset();  // accepted
    RecalcList.WaitFor();
}

const std::vector<TLibraryEntry>& ShippedLibrary()
{
    static const std::vector<TLibraryEntry> entries = {
        {"Donji", "Donji 300", false},   {"Donji", "Donji 400", false},    {"Donji", "Donji 450", false},
        {"Donji", "Donji 500", false},   {"Donji", "Donji 600", true},     {"Donji", "Donji 800", false},
        {"Donji", "Donji 1000", false},  {"Donji", "Ladicar 600", true},   {"Donji", "Sudoper 800", true},
        {"Donji", "Kutni 900", false},   {"Gornji", "Gornji 400", false},  {"Gornji", "Gornji 600", true},
        {"Gornji", "Gornji 800", false}, {"Kolone", "Visoki 600", true},   {"Dodaci", "Radna ploca", false},
        {"Dodaci", "Cokla", false},      {"Ruckice", "Ručkica 128", false}, {"Ruckice", "Ručkica 192", false},
    };
    return entries;
}

void WriteLibraryElement(const TLibraryEntry& entry, const fs::path& file)
{
    RecalcList.WaitFor();
    TElementHolder* previous = CurrentHolder;
    {
        TElementHolder holder(nullptr);
        if (entry.Name != "Cokla")
            holder.MakeCurrent();
        Build(entry, holder, previous);
        RecalcList.WaitFor();
        if (auto* description = dynamic_cast<TProjectDescription*>(holder.ProjectOpisData())) {
            description->Record().SetDatumIzrade(kLibraryDate);
            description->Record().SetPrimaDatumIsporuke(kLibraryDate);
        }
        fs::create_directories(file.parent_path());
        // The file names itself inside: its bare name, never the folder it was made in.
        const fs::path was = fs::current_path();
        fs::current_path(file.parent_path());
        SaveProjectFile(&holder, nullptr, file.filename().string());
        fs::current_path(was);
        RecalcList.WaitFor();
    }
    if (previous)
        previous->MakeCurrent();
}

} // namespace kastro::shipped
