/*
 * Sets up a whole project for a test and afterwards puts back the globals it touched: services,
 * settings and defaults. SetUp registers the walls' services and fixes the settings the drag
 * depends on before it makes the project and sizes its room. Tests then fill the room through Box,
 * or take a loose cabinet from MakeBox. A fixture derived from this one must call its SetUp first
 * and its TearDown last.
 */
#pragma once
// A project in free placement with the walls' own move-and-snap tool, a 4000 x 3000
// room and boxes of three boards (two sides and a bottom) that collide as cabinets do.

#include "drafting/walls/wallservices.h"
#include "foundation/defaultdata.h"
#include "foundation/settings.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/projectservices.h"
#include "model/walllist.h"

#include <gtest/gtest.h>

#include <memory>

namespace kastro::wallstest {

class FreeRoomProject : public testing::Test {
protected:
    void SetUp() override
    {
        savedServices = ProjectServices();
        RegisterWallServices();
        // Settings that exist already are used and restored; just those made here are dropped
        // again.
        if (!WConfig) {
            ownSettings = true;
            WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
        }
        savedSettings = {WConfig->BlockCollision, WConfig->ShowCollisionBoxProject, WConfig->AutoSnapDistance,
                         WConfig->SnapDistance};
        WConfig->BlockCollision = WConfig->ShowCollisionBoxProject = true;
        WConfig->AutoSnapDistance = false;
        WConfig->SnapDistance = 50;
        savedDefaults = ProgramDefaults.DefProjekt;
        ProgramDefaults.DefProjekt.UkljucenSnap = true;
        holder = std::make_unique<TElementHolder>(nullptr);
        holder->MakeCurrent();
        holder->Slaganje = 1;
        holder->ListaZidova().SetSirinaSobe(4000);
        holder->ListaZidova().SetDubinaSobe(3000);
    }
    void TearDown() override
    {
        // The project goes first, while the settings and services it was made with are still in
        // place.
        holder.reset();
        WConfig->BlockCollision = savedSettings.block;
        WConfig->ShowCollisionBoxProject = savedSettings.show;
        WConfig->AutoSnapDistance = savedSettings.autoSnap;
        WConfig->SnapDistance = savedSettings.snap;
        if (ownSettings)
            WConfig.reset();
        ProgramDefaults.DefProjekt = savedDefaults;
        ProjectServices() = savedServices;
    }

    // A box cabinet outside the project.
    static std::unique_ptr<TElement> MakeBox(TTipElementa tip, double x, double z, double s = 600, double d = 560)
    {
        // The board order is relied on by tests: 0 the left side, 1 the right side, 2 the bottom
        // between them, for a width of 600 from 18 to 582.
        auto e = std::make_unique<TElement>();
        e->Initialize(x, 0, z, 720, s, d, 18);
        e->TipElementa = tip;
        for (double bx : {0.0, s - 18})
            Tdaska::CreateDaska(e.get(), bx, 0, 0, 720, d, 18)->SetSmjer(VertBok);
        Tdaska::CreateDaska(e.get(), 18, 0, 0, s - 36, d, 18)->SetSmjer(Horiz);
        return e;
    }
    // The same standing where it is put in the project.
    TElement* Box(TTipElementa tip, double x, double z, double s = 600, double d = 560, double kut = 0)
    {
        // The project takes over the element; the returned pointer is good as long as the holder
        // keeps it.
        TElement* e = MakeBox(tip, x, z, s, d).release();
        holder->DodajElement(e, true);
        e->SetKut(1, kut);
        return e;
    }

    // The field order must match the braced list in SetUp.
    struct {
        bool block, show, autoSnap;
        int snap;
    } savedSettings{};
    TDefProjekt savedDefaults;
    TProjectServices savedServices;
    bool ownSettings = false;
    std::unique_ptr<TElementHolder> holder;
};

} // namespace kastro::wallstest
