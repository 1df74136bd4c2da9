/*
 * Runs a lesson as a walk through tasks read from a Lua table. Init builds the panel, page view
 * and arrows, loads the tasks, subscribes to game messages and starts the current task; moveToNext
 * ends one task and starts the next, and Shutdown takes everything down. The position is kept
 * twice: the tutorial system holds the task's number within its tutorial, and mCurrentIndex holds
 * the zero-based place in mTasks, worked out from the registry's 1-based range.
 */
#include "VQMAdvisors/UI/cVQMTutorialUIWinProc.h"

#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialSystem.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialTask.h"
#include "VQMAdvisors/UI/VQMTutorialPageMarkup.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Catalog/cIVQMWinCatalogView.h"

#include <algorithm>

namespace nTutorialWindowFlow
{
constexpr const char* kTaskTable = "tutorialtasks";
constexpr int kHTMLOutline = 64;
constexpr uint32 kArrowWindowFlag = 0x200000;

cVQMTutorialSystem* System()
{
    return cVQMTutorialSystem::spInstance;
}

cIHBMessageServer2* Server()
{
    return WL::spMS2;
}
} // namespace nTutorialWindowFlow

using namespace nTutorialWindowFlow;

cVQMTutorialUIWinProc::cVQMTutorialUIWinProc() = default;
cVQMTutorialUIWinProc::~cVQMTutorialUIWinProc() = default;

bool cVQMTutorialUIWinProc::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBWinProc::kIID)
        *out = static_cast<cIHBWinProc*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return cJXUnknown::QueryInterface(iid, out);
    AddRef();
    return true;
}

// Several bases declare reference counting. These overrides send them all to the one count in
// cJXUnknown, so a reference taken through any interface keeps the whole object.
uint32 cVQMTutorialUIWinProc::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMTutorialUIWinProc::Release()
{
    return cJXUnknown::Release();
}

int32 cVQMTutorialUIWinProc::TutorialNumber()
{
    cVQMTutorialSystem* system = System();
    return system ? system->GetTutorialGUID() : -1;
}

int32 cVQMTutorialUIWinProc::TaskNumber()
{
    cVQMTutorialSystem* system = System();
    return system ? system->GetTutorialTaskNumber() : 0;
}

// The tutorial's tasks in "tutorialtasks" (task_first is 1-based).
bool cVQMTutorialUIWinProc::GetRange(int32 number, cRange& range) const
{
    cIVQMApp* app = WL::spVQM;
    cVQMTutorialRegistry* registry = app ? app->GetTutorialRegistry() : nullptr;
    const cVQMTutorialRegistry::cItem* item = registry ? registry->GetItem(number) : nullptr;
    if (!item)
        return false;
    range = {item->mTaskFirst, item->mTaskCount};
    return true;
}

// mCurrentIndex starts at -1 and can be set before the tasks are loaded, so it is checked at every
// use. The pointer is good only while mTasks keeps the task, and load_task_script empties that
// list.
cIVQMTutorialTask* cVQMTutorialUIWinProc::GetCurrentTask()
{
    if (mCurrentIndex < 0 || size_t(mCurrentIndex) >= mTasks.size())
        return nullptr;
    return mTasks[size_t(mCurrentIndex)];
}

int32 cVQMTutorialUIWinProc::CurrentKind()
{
    cIVQMTutorialTask* task = GetCurrentTask();
    return task ? task->GetWhichFunction() : cIVQMTutorialTask::kKindNone;
}

cIHBWin* cVQMTutorialUIWinProc::PanelWindow() const
{
    return mpPanel ? mpPanel->AsIHBWin() : nullptr;
}

// The order matters: the page view goes into the panel, the script needs mpLua, and
// ReStartCurrentTask needs them all. The result is true even when a part could not be made.
bool cVQMTutorialUIWinProc::Init()
{
    BuildPanel();
    if (cVQMTutorialSystem* system = System())
        mpLua = system->GetScriptingContext();
    cRange range;
    // The range is 1-based and the task number counts from 0: first task 5 and task number 2 give
    // index 6, which is Lua entry 7. For an unknown tutorial a new object keeps -1, and no task
    // starts.
    if (GetRange(TutorialNumber(), range))
        mCurrentIndex = range.first + TaskNumber() - 1;
    if (load_task_script())
        MakeHTMLView();
    LoadArrow();
    Subscribe(true);
    ReStartCurrentTask();
    return true;
}

void cVQMTutorialUIWinProc::BuildPanel()
{
    cIHBWin* main = WL::spWinVQMAppWin;
    if (!main ||
        !VQMCreateWindowFromScript(kPanelLayout, main, kPanelID, cIHBWinGen::kIID, mpPanel.AsPPVoidParam()))
    {
        mpPanel = nullptr;
        return;
    }
    mpPanel->SetWinProc(this);
    // The layout's own position is the base only until ReStartCurrentTask works out the top right
    // corner.
    mBaseX = PanelWindow()->GetL();
    mBaseY = PanelWindow()->GetT();
}

cJXAutoRefCount<cIVQMTutorialTask> cVQMTutorialUIWinProc::MakeTask(cIKZLua* lua, int32 index)
{
    cJXAutoRefCount<cIVQMTutorialTask> task(new cVQMTutorialTask);
    task->Init(lua, index);
    return task;
}

// Without a table the old list is left alone. An empty table clears it and gives false, and Init
// then makes no page view.
bool cVQMTutorialUIWinProc::load_task_script()
{
    if (!mpLua)
        return false;
    const int top = mpLua->GetTop();
    mpLua->GetGlobal(kTaskTable);
    const bool table = mpLua->IsTable(-1);
    const int count = table ? int(mpLua->GetN(-1)) : 0;
    // Restored before either return, so nothing pushed here stays on the Lua stack.
    mpLua->SetTop(top);
    if (!table)
        return false;
    mTasks.clear();
    // MakeTask can be overridden. A null from it is skipped, which would move each later task one
    // place away from its Lua index.
    for (int index = 1; index <= count; ++index)
        if (cJXAutoRefCount<cIVQMTutorialTask> task = MakeTask(mpLua, index))
            mTasks.push_back(task);
    return !mTasks.empty();
}

void cVQMTutorialUIWinProc::MakeHTMLView()
{
    // The view takes the size of a placeholder child and is put inside it. If anything is missing,
    // mpHTMLView ends up null and ShowText only records the text.
    cIHBWin* panel = PanelWindow();
    cIHBWin* placeholder = panel ? panel->GetChildWindowFromIDRecursive(kPlaceholderID) : nullptr;
    cIHBCOM* registry = ZADID();
    if (!placeholder || !registry ||
        !registry->GetClassObject(cIHBWinHTML::kCLSID, cIHBWinHTML::kIID, mpHTMLView.AsPPVoidParam()) ||
        !mpHTMLView)
    {
        mpHTMLView = nullptr;
        return;
    }
    cIHBWin* view = mpHTMLView->AsIHBWin();
    view->SetArea(0, 0, placeholder->GetW(), placeholder->GetH());
    mpHTMLView->ClearFlag(kHTMLOutline);
    placeholder->ChildAdd(view);
    // What the view reports goes to the panel, and so to this object as the panel's window
    // procedure.
    view->SetNotificationTarget(panel);
}

void cVQMTutorialUIWinProc::LoadArrow()
{
    KillArrow();
    cIHBWin* main = WL::spWinVQMAppWin;
    if (!main)
        return;
    // The arrows lie above everything under the main window; they take no
    // clicks.
    const auto load = [main](uint32 layout, uint32 id, cJXAutoRefCount<cIHBWin>& arrow)
    {
        if (!VQMCreateWindowFromScript(layout, main, id, cIHBWin::kIID, arrow.AsPPVoidParam()))
            arrow = nullptr;
        if (!arrow)
            return;
        arrow->HideWindow();
        arrow->SetFlag(cIHBWin::tWinFlag(kArrowWindowFlag), true);
    };
    load(kArrowALayout, kArrowAID, mpArrowA);
    load(kArrowBLayout, kArrowBID, mpArrowB);
}

void cVQMTutorialUIWinProc::KillArrow()
{
    // Let go first, so that it cannot go on pointing at a window destroyed below.
    mpCurrentArrow = nullptr;
    for (cJXAutoRefCount<cIHBWin>* arrow : {&mpArrowA, &mpArrowB})
    {
        if (*arrow)
            if (cIHBWinMgr* manager = (*arrow)->GetWindowManager())
                manager->DestroyWindow(*arrow);
        *arrow = nullptr;
    }
}

void cVQMTutorialUIWinProc::HideArrow()
{
    if (mpCurrentArrow)
        mpCurrentArrow->HideWindow();
    mpCurrentArrow = nullptr;
}

void cVQMTutorialUIWinProc::Subscribe(bool on)
{
    cIHBMessageServer2* server = Server();
    // Asking for the state already in force does nothing, so additions and removals stay paired.
    // Without a server the flag is left as it was, and a later call can still subscribe.
    if (!server || mbSubscribed == on)
        return;
    // kMsgTickSelf is not in this list because tick_self posts it straight to this object.
    for (const uint32 type : {kMsgZoneChanged, kMsgOccupantInserted, kMsgDispatchBegun, kMsgDispatchEnded,
                              kMsgNewMonth, kMsgOccupantRemoved, kMsgLotState})
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
    mbSubscribed = on;
}

void cVQMTutorialUIWinProc::ShowText(const cIHBString& text)
{
    mShownText.assign(text.ToChar(), text.Strlen());
    if (!mpHTMLView)
        return;
    mpHTMLView->SetDocument(mShownText, cJXString(kTutorialAddr));
    nsVQMTutorialPageMarkup::DoSpecialDocumentProcessing(PanelWindow(), text);
}

void cVQMTutorialUIWinProc::ShowInstruction()
{
    if (cIVQMTutorialTask* task = GetCurrentTask())
        ShowText(task->GetInstructionMsg());
}

void cVQMTutorialUIWinProc::TryAgain()
{
    if (cIVQMTutorialTask* task = GetCurrentTask())
        ShowText(task->GetTryAgainMsg());
}

void cVQMTutorialUIWinProc::MovePanel(int32 x, int32 y)
{
    if (cIHBWin* panel = PanelWindow())
        panel->HBWinMoveTo(x, y);
}

// Does not end a running task: ResetTutorialNumAndIndex calls EndTask itself before coming here.
// With no current task nothing happens.
void cVQMTutorialUIWinProc::ReStartCurrentTask()
{
    cIVQMTutorialTask* task = GetCurrentTask();
    if (!task)
        return;
    ShowInstruction();
    task->ExecuteTask();
    ShowUIHintsForUsers();
    if (cIVQMSimulator* simulator = WL::spSimulator; simulator && simulator->IsPaused())
        simulator->Resume();
    cIVQMView3DWin* view = WL::spView3D;
    if (view)
        view->SetZoom(task->GetZoomLevel());
    cIHBWin* viewWindow = WL::spView3DWin;
    if (cIHBWin* panel = PanelWindow(); panel && viewWindow)
    {
        // A view 1024 wide and a panel 300 wide give 724. moveToNext adds a task's offset to this
        // base and leaves the base alone, so offsets do not build up.
        mBaseX = viewWindow->GetW() - panel->GetW();
        mBaseY = 0;
        MovePanel(mBaseX, mBaseY);
    }
    if (cIVQM24HourClock* clock = WL::sp24HourClock)
        clock->SetVisualTimeMode(cIVQM24HourClock::kVisualTimeNoon);
}

void cVQMTutorialUIWinProc::moveToNext()
{
    cIVQMTutorialTask* task = GetCurrentTask();
    if (!task)
        return;
    HideArrow();
    cRange range;
    const bool known = GetRange(TutorialNumber(), range);
    // As first is 1-based, adding the task number already gives the zero-based index of the next
    // task, and end is one past the tutorial's last. First 5 and count 3 cover indices 4 to 6 with
    // end 7: task number 1 gives next 6 and goes on, task number 2 gives 7 and finishes.
    const int32 next = range.first + TaskNumber();
    const int32 end = range.first - 1 + range.count;
    if (!known || next >= end || next <= 0 || size_t(next) >= mTasks.size())
    {
        finish_tutorial(true);
        return;
    }
    const int32 kind = task->GetWhichFunction();
    cIVQMView3DWin* view = WL::spView3D;
    if (kind != cIVQMTutorialTask::kKindKeepTool && view)
        view->RemoveCurrentViewInputControl(false);
    StopFlashingCatalog();
    task->EndTask();
    if (kind == cIVQMTutorialTask::kKindButton)
        HideArrow();
    if (cVQMTutorialSystem* system = System())
        system->IncreaseTutorialNumber();
    // Has to follow IncreaseTutorialNumber, because TaskNumber reads the system's number afresh.
    mCurrentIndex = range.first - 1 + TaskNumber();
    cIVQMTutorialTask* current = GetCurrentTask();
    if (current)
    {
        ShowInstruction();
        if (view)
            view->SetZoom(current->GetZoomLevel());
        current->ExecuteTask();
        // Clamped so that a negative offset cannot push the panel past the left or top edge: base
        // 724 and offset -800 give 0, not -76.
        MovePanel(std::max(0, mBaseX + current->GetWindowOffsetX()),
                  std::max(0, mBaseY + current->GetWindowOffsetY()));
    }
    // Posted rather than called, so the hints wait until this message arrives; ReStartCurrentTask
    // shows them directly.
    tick_self(kTickHints);
    mbLastTask = size_t(next) + 1 >= mTasks.size() || next + 1 >= end;
}

// Ends the task and posts the result, 0 for a completed lesson and 1 for one broken off. The panel
// and subscriptions stay until Shutdown. Without a current task no message goes out.
void cVQMTutorialUIWinProc::finish_tutorial(bool completed)
{
    cIVQMTutorialTask* task = GetCurrentTask();
    if (!task)
        return;
    task->EndTask();
    if (cIHBMessageServer2* server = Server())
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMsgTutorialFinished);
        message->SetData1(completed ? 0 : 1);
        server->MessagePost(message, false);
    }
}

void cVQMTutorialUIWinProc::tick_self(int32 kind, int32 data2, int32 data3, void* data4, cIHBUnknown* object)
{
    cIHBMessageServer2* server = Server();
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgTickSelf);
    // Widening through int64 keeps the sign, so -1 reads back as -1 when the receiver cuts the
    // value to 32 bits.
    message->SetData1(uint64(int64(kind)));
    message->SetData2(uint64(int64(data2)));
    message->SetData3(uint64(int64(data3)));
    if (data4)
        message->SetVoid4(data4);
    if (object)
        message->SetIHBUnknown(object);
    server->GeneralMessagePostToTarget(message, this);
}

// The task counts from 0: with first task 5, task 2 is index 6, and 2 comes back. An unknown
// tutorial or no current task changes nothing. A task past the range still ends the current one
// and leaves the index at -1, with no task running.
int32 cVQMTutorialUIWinProc::ResetTutorialNumAndIndex(int32 number, int32 task)
{
    cRange range;
    if (!GetRange(number, range) || !GetCurrentTask())
        return -1;
    int32 index = range.first - 1 + task;
    if (index < 0 || size_t(index) >= mTasks.size() || index >= range.first - 1 + range.count)
        index = -1;
    HideArrow();
    GetCurrentTask()->EndTask();
    // Only the index moves here. moveToNext counts from the tutorial system's number, so the
    // caller has to keep the two in step.
    mCurrentIndex = index;
    ReStartCurrentTask();
    return index < 0 ? -1 : index - range.first + 1;
}

bool cVQMTutorialUIWinProc::Shutdown()
{
    // Keeps the object alive to the end of the call, since the steps below may drop the last
    // outside reference.
    cJXAutoRefCount<cVQMTutorialUIWinProc> self(this);
    if (cIHBWin* view = WL::spView3DWin)
    {
        // The map counts visits per window ID, so it has to start empty or buttons met in an
        // earlier pass could be passed over.
        sEnumeratedForAvailability.clear();
        view->EnumChildren(cIHBWin::kIID, sEnumFuncEnableButtons, nullptr);
    }
    if (cIVQMTutorialTask* task = GetCurrentTask())
        task->EndTask();
    Subscribe(false);
    if (cIHBWin* panel = PanelWindow())
    {
        // Detached before the window is destroyed, so its closing messages do not come back to an
        // object being taken down.
        mpPanel->SetWinProc(nullptr);
        if (cIHBWinMgr* manager = panel->GetWindowManager())
            manager->DestroyWindow(panel);
    }
    mpPanel = nullptr;
    mpHTMLView = nullptr;
    mpExitDialog = nullptr;
    KillArrow();
    StopFlashingControl();
    StopFlashingCatalog();
    mbDispatchPending = false;
    // Comes last, so that messages posted to this object by the steps above are cancelled along
    // with older ones.
    if (cIHBMessageServer2* server = Server())
        server->CancelGeneralMessagePostsToTarget(this);
    return true;
}
