/*
 * Lets the resident follow one automaton at a time. AttachAutomaton takes a reference, a callback
 * and a tracking indicator, and DetachAutomaton gives them up; attaching, hiding, loading,
 * shutdown and the automaton's own end events all go through DetachAutomaton. HideLocation and
 * Shutdown put the bare automaton back afterwards, and ShowLocation can then attach it again.
 * While an automaton is held, simulate_day works the balloons, and on_animation_tick takes over
 * when the simulator is paused.
 */
#include "VQMAdvisors/Residents/cVQMMyStreetZell.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQMAdvisors/Residents/cVQMMyStreetZellInputControl.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

namespace nsMyStreetZell
{
// A followed traffic automaton lives on in cells that would otherwise drop it.
constexpr uint8 kFollowedCellLifespan = 255;
constexpr uint32 kFollowedAutomatonFlag = 0x2000000;
} // namespace nsMyStreetZell

cVQMMyStreetZell::cVQMMyStreetZell()
{
    mRecord.bitmapID = kPortraitBitmap;
    // -1 stands for no indicator; DetachAutomaton tests for it before it untracks anything.
    mTrackHandle = -1;
}

cVQMMyStreetZell::~cVQMMyStreetZell() = default;

bool cVQMMyStreetZell::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case kIID:
        *out = this;
        break;
    case cIVQMMyStreetZell::kIID:
        *out = static_cast<cIVQMMyStreetZell*>(this);
        break;
    default:
        return cVQMMyZell::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

// Both bases declare the counting methods, so these overrides send calls through either interface
// to the one count in cVQMMyZell.
uint32 cVQMMyStreetZell::AddRef()
{
    return cVQMMyZell::AddRef();
}

uint32 cVQMMyStreetZell::Release()
{
    return cVQMMyZell::Release();
}

uint32 cVQMMyStreetZell::GetHBCLSID() const
{
    return kCLSID;
}

bool cVQMMyStreetZell::Init(int32 tableIndex)
{
    if (!cVQMMyZell::Init(tableIndex))
        return false;
    // A positive reference means that the script table exists already, so it is not made a second
    // time.
    if (GetScriptTableRef() <= 0)
        CreateLuaTable();
    return true;
}

bool cVQMMyStreetZell::Shutdown()
{
    // The automaton is let go of before it goes: it must not call back into
    // a resident that is gone, nor keep its indicator.
    cJXAutoRefCount<cIVQMAutomaton> held = mFollowedAutomaton;
    DetachAutomaton();
    // DetachAutomaton cleared the member. The automaton goes back into it, its callback to this
    // resident removed, before the base shuts down.
    mFollowedAutomaton = held;
    return cVQMMyZell::Shutdown();
}

bool cVQMMyStreetZell::Write(cIHBOStream& stream) const
{
    return cVQMMyZell::Write(stream) && !stream.GetError();
}

bool cVQMMyStreetZell::Read(cIHBIStream& stream)
{
    if (!cVQMMyZell::Read(stream) || stream.GetError())
        return false;
    // What was followed is not saved: a loaded resident follows nothing.
    const int32 state = mRecord.state;
    // Detaching also sets the state to kNotInCity, which would overwrite the value just read; that
    // is why the state is saved before the call and restored after it.
    DetachAutomaton();
    mRecord.state = state;
    return true;
}

bool cVQMMyStreetZell::DoMessage(cIHBMessage2* message)
{
    const uint32 type = message ? message->GetType() : 0;
    if (type == cIVQMAutomaton::kMsgCallback)
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        if (message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) && standard)
            on_automaton_event(uint32(standard->GetData2()));
    }
    else if (type == kMsgAnimationTick)
        on_animation_tick();
    // The base receives every message, including the ones handled above.
    return cVQMMyZell::DoMessage(message);
}

void cVQMMyStreetZell::on_automaton_event(uint32 event)
{
    // Other events leave the resident riding along.
    if (event == kEventRemoved || event == kEventRouteEnd || event == kEventRouteEndOther)
        DetachAutomaton();
}

void cVQMMyStreetZell::on_animation_tick()
{
    cIVQMSimulator* simulator = WL::spSimulator;
    // Works only during a pause, since simulate_day handles the balloons while time runs. A
    // detached or hidden resident is in state kNotInCity and stops here too.
    if (mRecord.state == kNotInCity || !simulator || !simulator->IsAnyPaused())
        return;
    if (mBalloonTimer.GetElapsedTime() < kPausedUpdateSeconds)
        return;
    update_trip_variables();
    simulate_balloons(true);
    mBalloonTimer.Restart();
}

void cVQMMyStreetZell::simulate_day()
{
    if (!mFollowedAutomaton)
        return;
    ActivateLuaContext();
    simulate_balloons(false);
}

void cVQMMyStreetZell::simulate_day_events()
{
    if (!mFollowedAutomaton)
        return;
    ActivateLuaContext();
    // Calls the cVQMAdvisor version directly, passing over cVQMMyZell, whereas simulate_month goes
    // through cVQMMyZell.
    cVQMAdvisor::simulate_day_events();
}

void cVQMMyStreetZell::simulate_month()
{
    if (mFollowedAutomaton)
        cVQMMyZell::simulate_month();
}

void cVQMMyStreetZell::ShowLocation()
{
    // The temporary holds its own reference, because attaching begins by clearing
    // mFollowedAutomaton.
    if (mFollowedAutomaton)
        AttachAutomaton(cJXAutoRefCount<cIVQMAutomaton>(mFollowedAutomaton));
}

void cVQMMyStreetZell::HideLocation()
{
    cJXAutoRefCount<cIVQMAutomaton> held = mFollowedAutomaton;
    if (!held)
        return;
    DetachAutomaton();
    cIVQMView3DWin* view = WL::spView3D;
    cIVQMViewInputControl* tool = view ? view->GetCurrentViewInputControl() : nullptr;
    // The player may have changed to another tool by now, so the current one is removed only when
    // its ID is that of the street tool.
    if (tool && tool->GetID() == cVQMMyStreetZellInputControl::kToolID)
        view->RemoveCurrentViewInputControl(false);
    // Kept without callback, indicator or balloons, to be shown again.
    mFollowedAutomaton = held;
}

int32 cVQMMyStreetZell::get_track_handle()
{
    return mTrackHandle;
}

bool cVQMMyStreetZell::AttachAutomaton(cIVQMAutomaton* automaton)
{
    // The caller's automaton may be the one held now.
    cJXAutoRefCount<cIVQMAutomaton> followed(automaton);
    DetachAutomaton();
    // Without a script table the call ends here as well: the earlier automaton is already let go,
    // nothing new is followed, and the answer is still true.
    if (!followed || !HasScriptTable())
        return true;
    mFollowedAutomaton = followed;
    cJXAutoRefCount<cVQMTrafficAutomaton> traffic;
    // An automaton that is not a traffic automaton is followed without these two settings.
    if (followed->QueryInterface(cVQMTrafficAutomaton::kIID, traffic.AsPPVoidParam()) && traffic)
    {
        traffic->SetCellLifespan(nsMyStreetZell::kFollowedCellLifespan);
        traffic->SetAutomataFlag(nsMyStreetZell::kFollowedAutomatonFlag, true);
    }
    followed->AddCallback(this);
    take_travel_mode(*followed);
    update_trip_variables();
    cIVQMDispatchManager* dispatches = WL::spDispatchManager;
    cIVQMDispatchVehicleView* vehicles = dispatches ? dispatches->GetDispatchVehicleView() : nullptr;
    const uint32 handle =
        vehicles ? vehicles->TrackOccupant(followed->AsOccupant(), cIVQMDispatchVehicleView::kTrackerResident,
                                           mRecord.bitmapID, nullptr)
                 : 0;
    // The view answers 0 when it makes no indicator.
    if (handle != 0)
        mTrackHandle = int32(handle);
    mbBalloonsEnabled = true;
    return true;
}

bool cVQMMyStreetZell::DetachAutomaton()
{
    if (mFollowedAutomaton)
    {
        mFollowedAutomaton->RemoveCallback(this);
        mFollowedAutomaton = nullptr;
    }
    // Tested apart from the automaton, because one can be followed with no indicator made. A
    // handle of 7, for example, is untracked once and reset to -1, so a second call skips this
    // block.
    if (mTrackHandle != -1)
    {
        cIVQMDispatchManager* dispatches = WL::spDispatchManager;
        if (cIVQMDispatchVehicleView* vehicles = dispatches ? dispatches->GetDispatchVehicleView() : nullptr)
            vehicles->UntrackOccupant(uint32(mTrackHandle), false);
        mTrackHandle = -1;
    }
    mRecord.state = kNotInCity;
    mbBalloonsEnabled = false;
    return true;
}

bool cVQMMyStreetZell::CreateMyStreetZellTool()
{
    cJXAutoRefCount<cVQMMyStreetZellInputControl> tool(new cVQMMyStreetZellInputControl);
    cIVQMView3DWin* view = WL::spView3D;
    if (!tool->Init(this) || !view)
        return false;
    return view->SetCurrentViewInputControl(tool, cIVQMView3DWin::kReplaceAllControls);
}

cIHBUnknown* ZADID_CreatecVQMMyStreetZell()
{
    // The class reaches cIHBUnknown through more than one base, so a plain conversion would be
    // ambiguous; the cast to cIVQMAdvisor picks the path.
    return static_cast<cIVQMAdvisor*>(new cVQMMyStreetZell);
}

uint32 ZADID_cVQMMyStreetZellCLSID()
{
    return cVQMMyStreetZell::kCLSID;
}
