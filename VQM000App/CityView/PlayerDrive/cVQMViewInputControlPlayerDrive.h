#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/PlayerDrive/cVQMPlayerDrivePanel.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Managers/cIVQMPlayerDriveControl.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

#include <vector>

class cIHBWinKeyAccelerator;
class cIVQMAutomataManager;
class cIVQMAutomataScriptSystem;
class cIVQMDispatchVehicleView;
class cIVQMNetworkOccupant;
class cIVQMOccupantFilter;
class cIVQMSimulator;
class cIVQMTrafficNetworkMap;
class VQMTrainJunctionView;
struct tAutomataStatePlayerDrive;
struct tKeyEffect;

// The city view's tool with which the player drives one automaton. While
// choosing, the city stands paused and a click picks what to drive; while
// driving, keys and mouse buttons become the automaton's drive commands,
// the camera follows it, the driving panel shows its gauges and its engine
// sounds follow its speed. Clicks on rail junctions switch them. Its
// callback targets hear when the drive ends.
class cVQMViewInputControlPlayerDrive : public cVQMViewInputControl,
                                        public cIHBMessageTarget2,
                                        public cIHBWinProc,
                                        public cIVQMPlayerDriveControl
{
public:
    static constexpr uint32 kToolID = 0x2B709676;
    static constexpr uint32 kCursorID = 0xC16C4E1B;
    static constexpr uint32 kCursorTextID = 0xAB73510C;
    static constexpr uint32 kCommandMinimize = 0xAC1F0449;
    static constexpr uint32 kCommandMaximize = 0xCC1F0457;
    static constexpr uint32 kCommandToggle = 0xAC1F045D;
    static constexpr uint32 kViewCommandZoomIn = 0x6A935CB7;
    static constexpr uint32 kViewCommandZoomOut = 0x6A935CBA;
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    static constexpr uint32 kMsgCallback = 0x0BB324BD;
    static constexpr uint32 kTickPriority = 255;
    // The panel exemplar of an automaton, else of aircraft and of the rest.
    static constexpr uint32 kPropPanelExemplar = 0x2BE8FBF3;
    static constexpr uint32 kAircraftPanel = 0x6BE8846C;
    static constexpr uint32 kDefaultPanel = 0x0BE8824F;
    static constexpr uint32 kSoundBankProperty = 0xCBBBA52F;
    static constexpr uint32 kJunctionSound = 0x8BE8D9AC;
    static constexpr uint32 kSoundEventStart = 0xEA451903;
    static constexpr uint32 kSoundEventPlace = 0xCA45190F;
    static constexpr uint32 kTrackerDriven = 6;
    static constexpr uint32 kIndicatorFlagWrecked = 0x400;
    // Automaton flags: wrecked, and marked for removal.
    static constexpr uint32 kAutomatonWrecked = 0x8000000;
    static constexpr uint32 kAutomatonRemoving = 0x1;
    // Occupant groups: kept when the drive stops; on the ground; fired with
    // the left button.
    static constexpr uint32 kGroupKeptAfterDrive = 0x4003;
    static constexpr uint32 kGroupOnTerrain = 0x4004;
    static constexpr uint32 kGroupLeftButtonFires = 0x4006;
    static constexpr uint32 kEndDelayMs = 9000;
    static constexpr uint32 kKeyEscape = 27;
    static constexpr uint32 kKeyFlagCharacter = 0x20000000;
    static constexpr uint32 kKeyFlagIgnored = 0x40000000;
    static constexpr uint32 kCityViewChildHidden = 0x43;
    // Without drive parameters: the speed gauge's top, the nearest and the
    // starting zoom.
    static constexpr float kDefaultMaxSpeed = 0.042f;
    static constexpr int32 kDefaultMinZoom = 0;
    static constexpr int32 kDefaultStartingZoom = 4;
    static constexpr int32 kMaxZoom = 5;
    static constexpr float kCellMetres = 16.0f;

    // The events callback targets hear, as data 2.
    enum eCallbackEvent : uint32
    {
        kCallbackEnded = 1,
    };
    // The audio events of the drive.
    enum eAudioEvent : uint32
    {
        kAudioEngine = 0,
    };
    // Drive commands with a meaning here: two that flip, the left button's
    // and the right button's.
    static constexpr auto kCommandToggle4 = cIVQMAutomaton::ePlayerDriveCommand(4);
    static constexpr auto kCommandToggle10 = cIVQMAutomaton::ePlayerDriveCommand(10);
    static constexpr auto kCommandFire = cIVQMAutomaton::ePlayerDriveCommand(7);
    static constexpr auto kCommandAim = cIVQMAutomaton::ePlayerDriveCommand(8);
    // The automaton's callback events the control acts on.
    static constexpr uint32 kAutomatonEnded = 3;
    static constexpr uint32 kAutomatonWreckedEvent = 11;
    static constexpr uint32 kAutomatonStateLeft = 13;

    cVQMViewInputControlPlayerDrive();
    // Made with one reference for the caller: the automata manager's maker.
    static cIVQMViewInputControl* Create();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool IsSelfScrollingView() override { return true; }
    bool OnKeyDown(uint32 key, uint32 flags) override;
    bool OnKeyUp(uint32 key, uint32 flags) override;
    bool OnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool OnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool OnMouseUpR(int32 x, int32 y, uint32 modifiers) override;
    bool OnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    void EndInput() override;

    bool DoMessage(cIHBMessage2* message) override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    void EnterDrivingMode(cIVQMAutomaton* automaton, bool flag) override;
    void EnterChoosingMode() override;
    void AddCallbackTarget(cIHBMessageTarget2* target) override;

    void StopTracking();
    void PauseEverything(bool pause);
    void ShowUI(uint32 exemplarInstance);
    void HideUI();
    void Update();
    bool IsDriveAutoValid() const;
    bool HandleKeyEffects(cIVQMAutomaton::ePlayerDriveCommand command, bool pressed);
    void HandleDriveCommandKeyDown(cIVQMAutomaton::ePlayerDriveCommand command);
    void HandleDriveCommandKeyUp(cIVQMAutomaton::ePlayerDriveCommand command);
    bool PickAutomaton(int32 x, int32 y, cIVQMAutomaton*& out);
    bool PickNetworkOccupant(int32 x, int32 y, cIVQMNetworkOccupant*& out);
    void SendCallbackMessage(eCallbackEvent event, uint32 value);

    cIVQMAutomaton* GetDrivenAutomaton() const { return mpDriven; }
    cIVQMAutomaton* GetHoveredAutomaton() const { return mpHovered; }
    VQMTrainJunctionView* GetJunctionView() const { return mpJunctionView; }
    const cVQMPlayerDrivePanel& GetPanel() const { return mPanel; }
    float GetSpeedGaugeMaximum() const { return mfSpeedGaugeMax; }
    bool GetToggle(uint32 command) const { return command == kCommandToggle4 ? mbToggle4 : mbToggle10; }
    size_t GetCallbackTargetCount() const { return mCallbackTargets.size(); }
    const cJXTimer& GetEndTimer() const { return mEndTimer; }

protected:
    ~cVQMViewInputControlPlayerDrive() override;

private:
    void TakeCityParts();
    void DropCityParts();
    void InstallKeys();
    void RestoreKeys();
    void SubscribeMessages(bool on);
    void RegisterCommands(bool on);
    void ShowSituationIndicators(bool show);
    void DropHovered();
    bool CountdownIsInProgress() const;
    // A key mapped to a drive command runs its key effect, then, unless
    // that overrides it, the command; false for a key of no command.
    bool HandleDriveKey(uint32 key, bool pressed);
    tAutomataStatePlayerDrive* DriveState() const;
    void ReadDriveParams(cIVQMAutomaton* automaton);
    uint32 PanelExemplarOf(cIVQMAutomaton* automaton) const;
    void UpdateCursor(const tAutomataStatePlayerDrive* state);
    void FillPanel(const tAutomataStatePlayerDrive& state);
    void UpdateEngineSound(const tAutomataStatePlayerDrive& state);
    float HeightAboveGround() const;
    void SendCommand(cIVQMAutomaton::ePlayerDriveCommand command, bool pressed);
    void PlayAudioEvent(uint32 event, bool start);
    // A command's audio event, only while the automaton can be driven; a
    // negative event is none.
    void PlayDriveAudio(int32 event, bool start);
    void RunKeyEffect(const tKeyEffect& effect, bool active, bool oneShot);
    static int32 CellOf(float metres);
    // The owner of the model under the point that the filter accepts, asked
    // for the interface; out gets one reference.
    bool PickOwner(int32 x, int32 y, cIVQMOccupantFilter* filter, uint32 iid, void** out);
    void HandleAutomatonCallback(cIHBMessage2* message);
    void RunPanelCommand(uint32 command);
    bool SwitchJunctionAt(int32 x, int32 y);

    cJXAutoRefCount<cIVQMAutomaton> mpDriven;
    cJXAutoRefCount<cIVQMAutomaton> mpHovered;
    cJXAutoRefCount<cIVQMDispatchVehicleView> mpDispatchView;
    uint32 mIndicatorHandle = 0;
    float mfSpeedGaugeMax = kDefaultMaxSpeed;
    bool mbToggle4 = false;
    bool mbToggle10 = false;
    bool mbSubscribed = false;
    cJXTimer mEndTimer{cJXTimer::kMilliseconds};
    std::vector<cJXAutoRefCount<cIHBMessageTarget2>> mCallbackTargets;
    cJXAutoRefCount<cIVQMOccupantFilter> mpAutomataFilter;
    cJXAutoRefCount<cIVQMOccupantFilter> mpNetworkFilter;
    cJXAutoRefCount<cIVQMAutomataManager> mpManagers[4];
    cJXAutoRefCount<VQMTrainJunctionView> mpJunctionView;
    cJXAutoRefCount<cIVQMSimulator> mpSimulator;
    cJXAutoRefCount<cIVQMTrafficNetworkMap> mpNetworkMap;
    cJXAutoRefCount<cIVQMAutomataScriptSystem> mpScripts;
    cJXAutoRefCount<cIHBWinKeyAccelerator> mpSavedAccelerator;
    cJXAutoRefCount<cIHBWinKeyAccelerator> mpOwnAccelerator;
    cVQMPlayerDrivePanel mPanel;
};
