// The advice scripts' functions around the advice that runs: its event and
// subject, its fate, its owner, and the rewards and landmarks it speaks of.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/Departments/cVQMAdvisorCityPlanning.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Scripting/AdviceAPIFunctions.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMAdvisors/Scripting/cAdviceCallArguments.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Civic/cIVQMCivicBuildingSimulator.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"

#include <algorithm>
#include <cmath>

namespace nsAdviceAPI
{
namespace
{
// A building added near a resident character.
constexpr uint32 kEventBuildingNearResident = 0xCA4E8986;
// The state bit of a reward the player may build.
constexpr uint8 kRewardAvailable = 2;

// Looked up at each call rather than kept. It can be null, so callers test it unless they already
// hold a context advice, which can only have come from a live system.
cVQMAdvisorSystem* System()
{
    return cVQMAdvisorSystem::spInstance;
}

// The advice whose script is running, or null. A non-null result also proves that System() is not
// null, and several functions below rely on that when they use System() without a test of their
// own.
cIVQMAdvice* ContextAdvice()
{
    cVQMAdvisorSystem* system = System();
    return system ? system->GetContextAdvice() : nullptr;
}

// Null both when no advice runs and when its event carries no subject. A non-null subject
// therefore implies a context advice.
cIVQMAdviceSubject* EventSubject()
{
    cIVQMAdvice* advice = ContextAdvice();
    return advice ? advice->GetEventSubject() : nullptr;
}

// Asks the object held by the subject for the wanted interface. The result is empty for a null
// subject, for a subject without an object and for an object of another kind, so callers need one
// test for all three.
template <class Interface> cJXAutoRefCount<Interface> SubjectObjectAs(cIVQMAdviceSubject* subject)
{
    cJXAutoRefCount<Interface> object;
    cIHBUnknown* held = subject ? subject->GetObjectA() : nullptr;
    if (held)
        held->QueryInterface(Interface::kIID, object.AsPPVoidParam());
    return object;
}

// The resident character that owns the context advice, or none.
cJXAutoRefCount<cIVQMMyZell> ContextResident()
{
    cJXAutoRefCount<cIVQMMyZell> resident;
    cIVQMAdvice* advice = ContextAdvice();
    cVQMAdvisorSystem* system = System();
    // The advice knows its advisor only by ID, so the owner is looked up in the system. An
    // ordinary advisor does not answer to cIVQMMyZell, which leaves the result empty.
    if (cIVQMAdvisor* owner = advice && system ? system->GetAdvisor(advice->GetAdvisorID()) : nullptr)
        owner->QueryInterface(cIVQMMyZell::kIID, resident.AsPPVoidParam());
    return resident;
}

// What answer gives for the type in the last argument, for the context
// advice's resident; nil without a resident or a type.
template <class tAnswer> int ResidentAnswer(lua_State* L, tAnswer answer)
{
    // A Lua C function returns how many results it left on the stack, so the plain 0 below means
    // no result at all, while Nil() gives the script an explicit nil.
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    const cJXAutoRefCount<cIVQMMyZell> resident = ContextResident();
    uint32 type = 0;
    // Count() is tested before index -1 is read, since an empty stack has no last argument.
    if (!resident || args.Count() < 1 || !args.ReadID(-1, type))
        return args.Nil();
    return args.Number(answer(*resident, type));
}

// What answer gives for the building ID at the top of the stack; 0 without
// a civic building simulator or a building (ID 0 is none).
template <class Answer> int RewardAnswer(lua_State* L, Answer answer)
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    cIVQMCivicBuildingSimulator* civic = WL::spCivicBuildingSim;
    uint32 id = 0;
    // A script cannot tell a missing simulator or a bad ID from a true answer of 0: all of them
    // arrive as the number 0.
    if (!civic || !args.ReadBuildingID(-1, id) || id == 0)
        return args.Number(0);
    return args.Number(answer(*civic, id));
}

// The landmarks that the city planning advisor (advisor 23) counts.
uint32 LandmarkCount(uint32 id)
{
    constexpr uint32 kCityPlanningAdvisorID = 23;
    cIVQMAdvisor* advisor = System()->GetAdvisor(kCityPlanningAdvisorID);
    cJXAutoRefCount<cVQMAdvisorCityPlanning> planning;
    // The query uses the class ID because the landmark methods belong to the concrete advisor
    // class. An advisor 23 of another class counts as having no landmarks.
    if (!advisor || !advisor->QueryInterface(cVQMAdvisorCityPlanning::kCLSID, planning.AsPPVoidParam()) ||
        !planning->HasLandmark(int32(id)))
        return 0;
    // A negative count is raised to 0 before the cast; -1 would otherwise turn into 4294967295.
    return uint32(std::max(planning->GetLandmarkCount(int32(id)), 0));
}
} // namespace

// Shows the running advice's advisor and title to a script author; the script itself gets no
// result.
int LUAExtension_advice_info(lua_State* L)
{
    (void)L;
    cIVQMAdvice* advice = ContextAdvice();
    if (!advice)
    {
        cAdviceCallArguments::ShowMessageBox("game.advice_info()", "No context advice available...\n");
        return 0;
    }
    // System() needs no test here, since the advice came from it. An advisor that is not found
    // still lets the box appear with the advice's title.
    cIVQMAdvisor* advisor = System()->GetAdvisor(advice->GetAdvisorID());
    cJXString text;
    text.Sprintf("\tAdvisor : %s\n\tAdvice title : %s\n ", advisor ? advisor->GetName().ToChar() : "",
                 advice->GetTextTitle().ToChar());
    gAdviceMessageBox(cJXString("game.advice_info()"), text);
    return 0;
}

// Answers the event behind the running advice: the message has the event's own ID as its type, so
// a listener for that ID receives it, together with the event's subject if there is one.
int LUAExtension_event_feedback(lua_State* L)
{
    const cAdviceCallArguments args(L);
    cIVQMAdvice* advice = ContextAdvice();
    cIHBMessageServer2* server = WL::spMS2;
    if (!args.IsValid() || !advice || !server)
        return 0;
    uint32 data = 0;
    // The argument is optional: without one, or with one that is no ID, the message carries 0.
    if (args.Count() >= 1 && !args.ReadID(-1, data))
        data = 0;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(uint32(advice->GetEventID()));
    if (cIVQMAdviceSubject* subject = advice->GetEventSubject())
        message->SetIHBUnknown(subject);
    message->SetData1(data);
    // Posted, so the event's source hears the answer in a later tick.
    server->MessagePost(message, false);
    return 0;
}

// Only marks the advice as expired and leaves it with its advisor, whereas retire_advice below
// hands it to the advisor to retire.
int LUAExtension_expire_advice(lua_State*)
{
    if (cIVQMAdvice* advice = ContextAdvice())
        advice->SetFlags(cIVQMAdvice::kAdviceFlagExpired, true);
    return 0;
}

// Goes through the owning advisor, found by the advice's advisor ID. Without an advice or an owner
// the call does nothing and reports nothing.
int LUAExtension_retire_advice(lua_State*)
{
    cIVQMAdvice* advice = ContextAdvice();
    if (cIVQMAdvisor* advisor = advice ? System()->GetAdvisor(advice->GetAdvisorID()) : nullptr)
        advisor->RetireAdvice(advice);
    return 0;
}

int LUAExtension_advice_subject(lua_State* L)
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    cJXAutoRefCount<cIVQMAdviceSubject> copy;
    // The script gets a clone, so it does not hold the subject that belongs to the event itself.
    // Without an event subject the copy stays empty.
    if (cIVQMAdviceSubject* subject = EventSubject())
        subject->Clone(reinterpret_cast<cIVQMAdviceSubject**>(copy.AsPPVoidParam()));
    return args.Subject(copy);
}

// Pushes an event with no subject, so advice that it sets off finds no event subject to ask about.
// A bad ID brings up a message box, but a missing advisor system is passed over silently.
int LUAExtension_trigger_event(lua_State* L)
{
    const cAdviceCallArguments args(L);
    uint32 event = 0;
    if (!args.IsValid() || !args.ReadID(-1, event))
        cAdviceCallArguments::ShowMessageBox("LUAExtension_trigger_event()",
                                             "'eventGUID' was not specified or was not a valid number.");
    else if (cVQMAdvisorSystem* system = System())
        system->PushEvent(int32(event), nullptr);
    return 0;
}

// Takes the subject first and the group second, read from the bottom of the stack. A missing group
// gives nil, while a subject that holds no occupant gives false.
int LUAExtension_building_is_group(lua_State* L)
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    uint32 group = 0;
    if (args.Count() < 2 || !args.ReadID(2, group))
        return args.Nil();
    const cJXAutoRefCount<cIVQMOccupant> occupant = SubjectObjectAs<cIVQMOccupant>(args.Subject(1));
    return args.Truth(occupant && occupant->IsOccupantGroup(group));
}

int LUAExtension_event_building_distance(lua_State* L)
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    cIVQMAdviceSubject* subject = EventSubject();
    // The subject's first number is a distance only for this event, so under other events the
    // script gets nil. ContextAdvice() cannot be null here, because the subject was reached
    // through it.
    if (!subject || uint32(ContextAdvice()->GetEventID()) != kEventBuildingNearResident)
        return args.Nil();
    return args.Number(double(subject->GetData1()));
}

// Unlike the building distance, this does not test the event ID: it gives the first number of
// whichever event set off the advice, so the calling advice must belong to an event that stores a
// distance there.
int LUAExtension_event_disaster_distance(lua_State* L)
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    cIVQMAdviceSubject* subject = EventSubject();
    return subject ? args.Number(double(subject->GetData1())) : args.Nil();
}

// True with the given chance in percent: for 25, a draw of 10 gives true and a draw of 60 gives
// false. Without a context advice or a proper number the answer is nil, which a script's condition
// also takes as false.
int LUAExtension_random_chance(lua_State* L)
{
    const cAdviceCallArguments args(L);
    if (!args.IsValid())
        return 0;
    const double percent = args.NumberAt(-1);
    if (!ContextAdvice() || !args.IsNumber(-1) || std::isnan(percent))
        return args.Nil();
    const double drawn = System()->GetRandom()->RandomDoubleRangeUniform(0, 100);
    // The percentage is rounded to float precision before the comparison. The comparison is
    // strict, so a chance of 0 fails even on a draw of exactly 0.
    return args.Truth(double(nHBLua5Numbers::NarrowToFloat(percent)) > drawn);
}

// Cancels the neighbor deal held by the subject in the last argument; a subject that holds
// something else is ignored.
int LUAExtension_nd_cancel(lua_State* L)
{
    const cAdviceCallArguments args(L);
    if (const cJXAutoRefCount<cIVQMNeighborDeal> deal = SubjectObjectAs<cIVQMNeighborDeal>(args.Subject(-1)))
        deal->Cancel();
    return 0;
}

int LUAExtension_myzell_distance_to_closest_building(lua_State* L)
{
    return ResidentAnswer(L, [](cIVQMMyZell& resident, uint32 type)
                          { return double(resident.DistanceToClosest(type)); });
}

int LUAExtension_myzell_distance_to_closest_landmark_or_reward(lua_State* L)
{
    return ResidentAnswer(L, [](cIVQMMyZell& resident, uint32 type)
                          { return double(resident.DistanceToClosestSpecial(type)); });
}

// The grade is scaled by 100 for the scripts, so 0.75 arrives as 75; the hospital grade below is
// scaled alike.
int LUAExtension_myzell_local_school_grade(lua_State* L)
{
    return ResidentAnswer(L, [](cIVQMMyZell& resident, uint32 type)
                          { return double(resident.LocalSchoolGrade(type)) * 100; });
}

int LUAExtension_myzell_local_hospital_grade(lua_State* L)
{
    return ResidentAnswer(L, [](cIVQMMyZell& resident, uint32 type)
                          { return double(resident.LocalHospitalGrade(type)) * 100; });
}

int LUAExtension_myzell_dispatch_tool(lua_State*)
{
    if (const cJXAutoRefCount<cIVQMMyZell> resident = ContextResident())
        resident->CreateDispatchTool();
    return 0;
}

// Takes the count from the civic simulator's record when there is one. An ID without a record is
// tried as a landmark, which the city planning advisor counts.
int LUAExtension_reward_instance_count(lua_State* L)
{
    return RewardAnswer(L,
                        [](cIVQMCivicBuildingSimulator& civic, uint32 id)
                        {
                            const auto* status = civic.GetConditionalBuildingStatus(id);
                            return double(status ? status->count : LandmarkCount(id));
                        });
}

int LUAExtension_unlock_reward_building(lua_State* L)
{
    const cAdviceCallArguments args(L);
    uint32 id = 0;
    if (!args.IsValid() || !args.ReadID(-1, id))
    {
        cAdviceCallArguments::ShowMessageBox("LUAExtension_unlock_reward_building()",
                                             "'buildingGUID' was not specified or was not a valid number.");
        return 0;
    }
    cIVQMCivicBuildingSimulator* civic = WL::spCivicBuildingSim;
    if (!civic)
        return 0;
    cIVQMCivicBuildingSimulator::ConditionalBuildingStatus status;
    // Starts from the current record, so that its other fields, such as the count, survive the
    // update. A building without a record gets a default one.
    if (const auto* current = civic->GetConditionalBuildingStatus(id))
        status = *current;
    // Replaces the whole state rather than adding the bit, so any other state bits are cleared.
    status.state = kRewardAvailable;
    civic->UpdateConditionalBuildingStatus(id, &status);
    return 0;
}

// Gives 1 for a building the simulator has no record of, 2 when the available bit is set and 0 for
// a record without it. A state of 3 also gives 2, because only that bit is tested. RewardAnswer's
// own 0 covers a missing simulator or ID.
int LUAExtension_get_reward_building_state(lua_State* L)
{
    return RewardAnswer(L,
                        [](cIVQMCivicBuildingSimulator& civic, uint32 id)
                        {
                            const auto* status = civic.GetConditionalBuildingStatus(id);
                            if (!status)
                                return 1.0;
                            return (status->state & kRewardAvailable) != 0 ? 2.0 : 0.0;
                        });
}
} // namespace nsAdviceAPI
