#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBString;
class cIHBWinProc;
class cIVQMView3DWin;
struct tAutomataStatePlayerDrive;

// The gauges and buttons the player drives by: the driving panel at the
// bottom centre of the city view, built from a panel exemplar, and the
// minimised panel shown in its place. Missing controls are left out.
class cVQMPlayerDrivePanel
{
public:
    static constexpr uint32 kExemplarType = 0x6534284A;
    static constexpr uint32 kExemplarGroup = 0x690F693F;
    static constexpr uint32 kLayoutGroup = 0x96A006B0;
    static constexpr uint32 kKnobImageGroup = 0x46A006B0;
    static constexpr uint32 kPropLayout = 0x2BE8E61B;
    static constexpr uint32 kPropStatusPanel = 0xEC1B2361;
    static constexpr uint32 kPropKnobIDs = 0x2BE8E834;
    static constexpr uint32 kPropKnobImages = 0x2BE8E6CB;
    static constexpr uint32 kPropKnobFrames = 0xABE8E6CC;
    static constexpr uint32 kMinimizedLayout = 0x8C1A5C9F;
    static constexpr uint32 kPanelID = 0x4BCB938A;
    static constexpr uint32 kMinimizedPanelID = 0xEC1A5CBF;

    // Controls of the driving panel.
    static constexpr uint32 kSpeedKnob = 0xEBCB9403;
    static constexpr uint32 kDriveSpeedKnob = 0x2BCB940B;
    static constexpr uint32 kAltitudeKnob = 0x2BCBCE68;
    static constexpr uint32 kAltitudeText = 0xEC0EA996;
    static constexpr uint32 kSteeringKnob = 0x6BCBCE73;
    static constexpr uint32 kGaugeKnobs[4] = {0x6C0AE7B1, 0x2BF98D69, 0xEBF98D37, 0x2C0C1C8C};
    static constexpr uint32 kToggleButton = 0x0C16C9B9;
    static constexpr uint32 kFundsText = 0xAC0EA9DB;
    static constexpr uint32 kCountText = 0x8C3923AE;
    static constexpr uint32 kReadyButton = 0x6C3A0A6F;
    static constexpr uint32 kLeftButton = 0x8BCB93FC;
    static constexpr uint32 kRightButton = 0x6BCB93F5;
    static constexpr uint32 kZoomInButton = 0x4992046A;
    static constexpr uint32 kZoomOutButton = 0xE9920494;
    static constexpr uint32 kMinimizeButton = 0x2C16C9CB;
    static constexpr uint32 kMaximizeButton = 0x4C1A5CC9;
    static constexpr uint32 kMiniMap = 0x0BC3B559;
    // Plus and minus 30 degrees.
    static constexpr float kSteeringRange = 0.5235988f;
    // The altitude knob turns once every 100 m.
    static constexpr float kAltitudeTurn = 100.0f;

    // What the control reads of the driven automaton besides its state.
    struct cReadings
    {
        float speed = 0.0f;
        float speedMaximum = 0.0f;
        float heightAboveGround = 0.0f;
        bool toggle4 = false;
        int64 funds = 0;
    };

    // Builds both panels under the view's window once; false when a panel
    // exists already or the exemplar is missing. The procedure hears the
    // panels' clicks.
    bool Show(uint32 exemplarInstance, cIVQMView3DWin* view, cIHBWinProc* procedure);
    void Hide(cIVQMView3DWin* view);
    bool IsShown() const { return mpPanel; }
    cIHBWin* GetPanel() const { return mpPanel; }
    cIHBWin* GetMinimizedPanel() const { return mpMinimizedPanel; }

    void Minimize();
    void Maximize();
    // Minimises a visible panel, otherwise shows it again.
    void Toggle();
    void EnableZoomButtons(cIVQMView3DWin* view);
    void SetButtonChecked(uint32 id, bool checked);
    void Fill(const tAutomataStatePlayerDrive& state, const cReadings& readings);

    // The altitude knob's reading: the height wrapped into 0 to 100 once
    // above 100, and 0 for a height that is not finite.
    static float AltitudeKnobValue(float height);

private:
    cJXAutoRefCount<cIHBWin> BuildPanel(uint32 layout, uint32 id, cIVQMView3DWin* view,
                                        cIHBWinProc* procedure);
    void SetUpKnobImages(const std::vector<uint32>& ids, const std::vector<uint32>& images,
                         const std::vector<uint32>& frames);
    void SetKnob(uint32 id, float minimum, float maximum, float value);
    void SetText(uint32 id, const cIHBString& text, bool recursive);

    cJXAutoRefCount<cIHBWin> mpPanel;
    cJXAutoRefCount<cIHBWin> mpMinimizedPanel;
    bool mbStatusPanelShown = false;
};
