#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialTask.h"
#include "VQMAdvisors/UI/VQMTutorialPageMarkup.h"

#include <map>
#include <string>
#include <vector>

class cIHBString;
class cIHBWin;
class cIHBWinGen;
class cIHBWinHTML;
class cIKZLua;
class cIVQMWinCatalogView;
class cIHBMessage2Standard;
class cJXString;

// The running lesson of a tutorial city: the panel at the top right with
// the current task's page, the arrow at the control to use, the buttons the
// player may press (every other button of the city view is locked), and the
// game's messages that end a task. The tutorial system makes one when the
// lesson starts and shuts it down when it ends.
class cVQMTutorialUIWinProc : public cJXUnknown, public cIHBWinProc, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kPanelLayout = 0x0A2DD355;
    static constexpr uint32 kPanelID = 0x4A35B0F2;
    static constexpr uint32 kPlaceholderID = 0x0A35F767;
    static constexpr uint32 kExitButton = 0x4A383DA6;
    // Arrow A sits right of its target, arrow B left of it.
    static constexpr uint32 kArrowALayout = 0x0A41BE3E;
    static constexpr uint32 kArrowAID = 0x0A41C7B2;
    static constexpr uint32 kArrowAButton = 0xEA496354;
    static constexpr uint32 kArrowBLayout = 0x0A41BE3F;
    static constexpr uint32 kArrowBID = 0x0A41C7B3;
    static constexpr uint32 kArrowBButton = 0xEA496355;
    static constexpr uint32 kExitDialogLayout = 0xEAAEEC1B;
    static constexpr uint32 kExitDialogID = 0x6AAEEC4A;
    static constexpr uint32 kExitToRegion = 0x6AAEEC41;
    static constexpr uint32 kExitLeave = 0x6AAEEC42;
    static constexpr uint32 kExitCancel = 0x6AAEEC43;
    static constexpr uint32 kExitTextFields[] = {0xCA62395F, 0xCA623979};
    // A panel control carrying this parameter (a page's markup gives it) is
    // a link to its text.
    static constexpr uint32 kLinkParameter = nsVQMTutorialPageMarkup::kParamLink;
    static constexpr const char* kTutorialAddr = "vqm://tutorial";
    static constexpr const char* kNextTaskLink = "vqm://action/next_tutorial";

    static constexpr uint32 kMsgTickSelf = 0x4C05A5E6;
    static constexpr uint32 kMsgTutorialFinished = 0xAA3840E6;
    static constexpr uint32 kMsgZoneChanged = 0x07699455;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgDispatchBegun = 0xE94671EB;
    static constexpr uint32 kMsgDispatchEnded = 0x894671F6;
    static constexpr uint32 kMsgNewMonth = 0x66956816;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgLotState = 0xE8BDA2E7;
    static constexpr uint32 kFireManagerID = 0x621CDA33;

    // What a message to itself asks for on arrival.
    enum eTick : int32
    {
        kTickFireOut = 1,
        kTickHints = 2,
        kTickCatalogItem = 3,
        kTickArrowAtWindow = 4,
    };

    cVQMTutorialUIWinProc();
    cVQMTutorialUIWinProc(const cVQMTutorialUIWinProc&) = delete;
    cVQMTutorialUIWinProc& operator=(const cVQMTutorialUIWinProc&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;
    // A command of the control with this ID was given.
    virtual void handleButtons(uint32 id);
    virtual void ShowUIHintsForUsers();
    // The city view opened this catalog.
    virtual void HandleCatalogView(cIVQMWinCatalogView* catalog);
    // The task at the current index, or null; no reference added.
    virtual cIVQMTutorialTask* GetCurrentTask();
    // False refuses a left click on the city (phase -1 press, 0 move, 1
    // release).
    virtual bool FilterLeftMouseClick(int& x, int& y, int phase);
    // Goes to a task of a tutorial; the task's number within the tutorial,
    // or -1 when it has no such task.
    virtual int32 ResetTutorialNumAndIndex(int32 number, int32 task);

    bool Init();
    bool Shutdown();
    bool load_task_script();
    void ReStartCurrentTask();
    void moveToNext();
    void finish_tutorial(bool completed);
    void exit_to_region();
    void OnTutorialEvent(int32 event);
    void DrawArrow(cIHBWin* window);
    void DrawArrow(int32 x1, int32 y1, int32 x2, int32 y2);
    bool IsRightBuildingPosition(float x, float z);
    void tick_self(int32 kind, int32 data2 = 0, int32 data3 = 0, void* data4 = nullptr,
                   cIHBUnknown* object = nullptr);

    int32 GetCurrentIndex() const { return mCurrentIndex; }
    bool IsLastTask() const { return mbLastTask; }
    bool IsDispatchPending() const { return mbDispatchPending; }
    size_t GetTaskCount() const { return mTasks.size(); }
    cIHBWinGen* GetPanel() const { return mpPanel; }
    cIHBWin* GetCurrentArrow() const { return mpCurrentArrow; }
    // The button passes: every window of the city view is looked at, each
    // window ID at most twice a pass.
    static bool sEnumFuncEnableButtons(cIHBWin* parent, uint32 id, void* window, void* data);
    static bool sEnumFuncDisableButtons(cIHBWin* parent, uint32 id, void* window, void* task);
    static inline std::map<uint32, int> sEnumeratedForAvailability;

    // The text last handed to the page view.
    const std::string& GetShownText() const { return mShownText; }

protected:
    // A tutorial's tasks: the first one's 1-based index in "tutorialtasks"
    // and how many there are.
    struct cRange
    {
        int32 first = 0;
        int32 count = 0;
    };

    ~cVQMTutorialUIWinProc() override;
    // The task of "tutorialtasks" at a 1-based index.
    virtual cJXAutoRefCount<cIVQMTutorialTask> MakeTask(cIKZLua* lua, int32 index);
    // False when the registry does not know the tutorial.
    virtual bool GetRange(int32 number, cRange& range) const;

private:
    static int32 TutorialNumber();
    static int32 TaskNumber();
    int32 CurrentKind();
    bool IsInArea(int32 x, int32 z);
    void BuildPanel();
    void MakeHTMLView();
    void LoadArrow();
    void KillArrow();
    void HideArrow();
    void Subscribe(bool on);
    void ShowText(const cIHBString& text);
    void ShowInstruction();
    void TryAgain();
    void StopFlashingControl();
    void StopFlashingCatalog();
    void MovePanel(int32 x, int32 y);
    cIHBWin* PanelWindow() const;
    void OnTick(cIHBMessage2Standard& message);
    void OnZoneChanged(cIHBMessage2Standard& message);
    void OnDispatchBegun(cIHBMessage2Standard& message);
    void OnDispatchEnded(cIHBMessage2Standard& message);
    void OnNewMonth();
    void OnOccupantInserted(cIHBMessage2Standard& message);
    void OnNetworkPiece(cIHBUnknown* occupant);
    void OnPowerPiece(cIHBUnknown* occupant);
    void OnBuilding(cIHBUnknown* occupant);
    void OnLotState(cIHBMessage2Standard& message);
    void OnFlashCatalogItem(cIHBMessage2Standard& message);
    bool OnCommand(const cHBMessage& message);
    bool OnExitDialogCommand(uint32 control);
    bool OnLink(const cIHBString& link);
    void FollowControlLink(uint32 control);
    void PointAt(cIHBWin* target);
    bool FireStillBurns();

    cJXAutoRefCount<cIHBWinGen> mpPanel;
    cJXAutoRefCount<cIHBWinHTML> mpHTMLView;
    cJXAutoRefCount<cIHBWin> mpCurrentArrow;
    cJXAutoRefCount<cIHBWin> mpArrowA;
    cJXAutoRefCount<cIHBWin> mpArrowB;
    cJXAutoRefCount<cIHBWin> mpExitDialog;
    cJXAutoRefCount<cIVQMWinCatalogView> mpFlashingCatalog;
    int32 mCurrentIndex = -1;
    cJXAutoRefCount<cIHBUnknown> mpFlashingControl;
    bool mbSkipNextHint = false;
    bool mbPressedInArea = false;
    bool mbDispatchPending = false;
    bool mbLastTask = false;
    int32 mBaseX = 0;
    int32 mBaseY = 0;
    cJXAutoRefCount<cIKZLua> mpLua;
    std::vector<cJXAutoRefCount<cIVQMTutorialTask>> mTasks;
    bool mbSubscribed = false;
    std::string mShownText;
};
