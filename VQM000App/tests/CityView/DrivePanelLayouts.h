/*
 * Gives tests a driving panel made of real window classes without reading any UI script. The short
 * overload passes through to the one with an interface ID, which attaches the window to its
 * parent, initialises it and then adds the controls if the key asks for the driving layout.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/CityView/PlayerDrive/cVQMPlayerDrivePanel.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMUI/Windows/cHBWinKnob.h"

// The driving panel's layouts as the UI script service builds them: every
// layout a 200 x 100 general window; the driving panel's layout holds a
// knob under each of a few IDs, the altitude text and the left-turn button.
class cDrivePanelLayouts : public cNullUIScripts
{
public:
    static constexpr uint32 kLayout = 0x5000;
    // The 7 is not one of the panel's named knobs.
    static constexpr uint32 kKnobIDs[4] = {cVQMPlayerDrivePanel::kSpeedKnob,
                                           cVQMPlayerDrivePanel::kAltitudeKnob,
                                           cVQMPlayerDrivePanel::kSteeringKnob, 7};

    cIHBWin* CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id) override
    {
        // Starts out null and is reset by the other overload, so the caller gets null if the query
        // fails.
        cIHBWin* window = nullptr;
        CreateWindowFromScript(key, parent, id, cIHBWin::kIID, reinterpret_cast<void**>(&window));
        return window;
    }
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        cJXAutoRefCount<cHBWinGen> panel(new cHBWinGen);
        panel->SetID(id);
        panel->SetArea(0, 0, 200, 100);
        // The parent is used without a check and must not be null.
        parent->ChildAdd(panel);
        panel->Init();
        // Any other key yields the same window without controls.
        if (key.instance == kLayout)
        {
            for (uint32 knob : kKnobIDs)
                Add(*panel, new cHBWinKnob, knob);
            Add(*panel, new cHBWinGen, cVQMPlayerDrivePanel::kAltitudeText);
            Add(*panel, new cHBWinBtn, cVQMPlayerDrivePanel::kLeftButton);
        }
        return panel->QueryInterface(iid, out);
    }

private:
    static void Add(cIHBWin& panel, cIHBWin* control, uint32 id)
    {
        // Holds the new control while it is being added. When this reference goes, the control
        // lives on through the panel.
        cJXAutoRefCount<cIHBWin> held(control);
        control->SetID(id);
        panel.ChildAdd(control);
    }
};
