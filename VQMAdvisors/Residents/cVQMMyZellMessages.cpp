/*
 * Signs the resident up for messages and animation ticks and turns what arrives into updates of
 * its variables, balloons, tools and displays. DoMessage offers each message to
 * on_resident_message first and passes to the advisor only what that does not claim. A call to
 * follow_balloon_messages with true has to be matched by one with false, which Shutdown makes.
 * Ticks lead to work only while the simulator is paused.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

// What the resident hears on message server 2 besides its advisor's own.
namespace nsMyZellMessages
{
constexpr uint32 kPostCityInit = 0x26D31EC1;
constexpr uint32 kRemoveToolA = 0xAB6F3E2D;
constexpr uint32 kRemoveToolB = 0x4B6F3EBF;
constexpr uint32 kOpenDispatchTool = 0x0BB04126;
constexpr uint32 kFollowed[] = {kRemoveToolA, kRemoveToolB, kOpenDispatchTool,
                                cVQMMyZell::kMsgResidentChanged, kPostCityInit};
// The animation tick's band: every eighth frame is plenty for a check
// every few seconds.
constexpr uint32 kTickPriority = 255;
// While the game is paused every balloon is tested this often.
constexpr uint32 kPausedCheckSeconds = 3;

bool IsResident(cIHBUnknown* object, cIVQMMyZell* resident)
{
    cJXAutoRefCount<cIVQMMyZell> asked;
    // Both sides are compared as cIVQMMyZell pointers, because the address of the same object can
    // differ from one interface to another.
    return object && object->QueryInterface(cIVQMMyZell::kIID, asked.AsPPVoidParam()) && asked == resident;
}
} // namespace nsMyZellMessages

void cVQMMyZell::follow_balloon_messages(bool on)
{
    // The same base pointer is used for adding and removing, so the servers can match the two.
    cIHBMessageTarget2* self = static_cast<cIHBMessageTarget2*>(this);
    if (cIHBMessageServer2* server = WL::spMS2)
        for (const uint32 type : nsMyZellMessages::kFollowed)
            on ? server->AddNotification(self, type) : server->RemoveNotification(self, type);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        on ? ticks->AddTickableObject(self, nsMyZellMessages::kTickPriority)
           : ticks->RemoveTickableObject(self, nsMyZellMessages::kTickPriority);
}

bool cVQMMyZell::DoMessage(cIHBMessage2* message)
{
    // on_resident_message uses the message without testing it, so a null one goes straight to the
    // advisor.
    if (message && on_resident_message(message))
        return true;
    return cVQMAdvisor::DoMessage(message);
}

bool cVQMMyZell::on_resident_message(cIHBMessage2* message)
{
    using namespace nsMyZellMessages;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // May leave standard empty, so each case that reads data from it tests it first.
    message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
    switch (message->GetType())
    {
    case cVQMMyZellDispatch::kMsgNotify:
        if (standard)
            on_dispatch_notice(uint32(standard->GetData1()), uint32(standard->GetData2()),
                               uint32(standard->GetData3()));
        return true;
    case kMsgResidentChanged:
        // A change to another resident is claimed as well but has no effect here.
        if (standard && IsResident(standard->GetIHBUnknown(), this))
        {
            UpdateVariables();
            simulate_balloons(true);
        }
        return true;
    case kVQMMessageAnimationTick:
        on_animation_tick();
        return true;
    case kPostCityInit:
        HideResidence();
        HideLocation();
        SetPylonVisibility(false);
        return true;
    case kRemoveToolA:
    case kRemoveToolB:
        // A first value of 0 addresses every resident that hears the message; any other has to
        // equal this resident's ID.
        if (standard && (standard->GetData1() == 0 || int32(standard->GetData1()) == GetID()))
            CancelViewInput();
        return true;
    case kOpenDispatchTool:
        if (mRecord.state != kNotInCity)
            CreateDispatchTool();
        return true;
    default:
        return false;
    }
}

void cVQMMyZell::on_animation_tick()
{
    cIVQMSimulator* simulator = WL::spSimulator;
    if (mRecord.state == kNotInCity || !simulator || !simulator->IsAnyPaused())
        return;
    // The wait runs from the last restart, not from the start of the pause, so the first tick of a
    // pause may already test the balloons.
    if (mBalloonTimer.GetElapsedTime() < nsMyZellMessages::kPausedCheckSeconds)
        return;
    simulate_balloons(true);
    mBalloonTimer.Restart();
}
