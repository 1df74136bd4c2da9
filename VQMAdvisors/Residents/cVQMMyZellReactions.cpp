/*
 * Tells the resident's scripts what happens around it and changes its life when its home or job is
 * hit. The Do calls ignore a resident that is not in the city, then push an advisor event, mostly
 * with the distance from home in an advice subject. Losing the home or the job branches on the
 * cause: 0 is an ordinary removal, anything else is recorded as the last local disaster. Variables
 * are updated before the events that depend on them are pushed.
 */
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/Advice/cVQMAdviceSubject.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

// The advisor events the resident's scripts hear about the city around it.
namespace nsMyZellReactions
{
constexpr uint32 kBuildingAdded = 0xCA4E8986;
constexpr uint32 kHomeDestroyed = 0xAA4D2D64;
constexpr uint32 kHomeRemoved = 0xAA48F5C1;
constexpr uint32 kJobDestroyed = 0xAA4D2D65;
constexpr uint32 kJobRemoved = 0xCA48F879;
constexpr uint32 kFireNearby = 0xEA5E4E89;
constexpr uint32 kPipeBurstNearby = 0x6A5E598C;
constexpr uint32 kTornadoNearby = 0x0A5E8243;
constexpr uint32 kRiotNearby = 0x8AC11A9B;
constexpr uint32 kVolcanoNearby = 0x2AC14492;
constexpr uint32 kMovedIn = 0xCA3E87A8;

// The disasters the resident comments on, with their events.
struct tDisasterEvent
{
    uint32 type;
    uint32 event;
};
// DoDisaster searches this table by type and ignores a type that is not in it, so a new disaster
// needs just a row here.
constexpr tDisasterEvent kDisasterEvents[] = {
    {0xCA380B06, kRiotNearby},
    {0xC4C90997, kVolcanoNearby},
};

cJXAutoRefCount<cIVQMAdviceSubject> NewSubject()
{
    cJXAutoRefCount<cIHBUnknown> made(ZADID_CreatecVQMAdviceSubject());
    cJXAutoRefCount<cIVQMAdviceSubject> subject;
    if (made)
        made->QueryInterface(cIVQMAdviceSubject::kIID, subject.AsPPVoidParam());
    return subject;
}

} // namespace nsMyZellReactions

uint32 cVQMMyZell::distance_from_home(float x, float z) const
{
    // Only the ground plane counts; index 1, the height, is left out. With home at 100, 200 and an
    // event at 130, 240 the offsets are 30 and 40 and the result is 50. Fractions are cut off.
    const float distance = std::hypot(x - mRecord.homePosition[0], z - mRecord.homePosition[2]);
    // Far beyond any city: keeps the truncation defined.
    constexpr float kFarthest = 4.0e9f;
    // Converting a float beyond the range of uint32 is undefined, and the cap lies just below that
    // limit. fmin also returns the cap if the distance is not a number.
    return uint32(std::fmin(distance, kFarthest));
}

void cVQMMyZell::push_event(uint32 event, cIHBUnknown* object, uint32 distance)
{
    cJXAutoRefCount<cIVQMAdviceSubject> subject = nsMyZellReactions::NewSubject();
    // An event that needs a subject is dropped when none can be made; events without data are
    // pushed with null and do not depend on this.
    if (!subject)
        return;
    subject->SetObject(object);
    subject->SetData1(distance);
    // The cast keeps the bits, so identifiers from 0x80000000 up travel as negative numbers.
    PushEvent(int32(event), subject);
}

void cVQMMyZell::DoBuildingAdded(cIVQMBuildingOccupant* building)
{
    // A residence is required here because the event's distance is measured from it.
    if (mRecord.state == kNotInCity || !mRecord.residence || !building)
        return;
    float position[3] = {};
    building->AsOccupant()->GetPosition(position);
    push_event(nsMyZellReactions::kBuildingAdded, building, distance_from_home(position[0], position[2]));
}

void cVQMMyZell::DoBuildingChanged(cIVQMBuildingOccupant* building)
{
    if (mRecord.state == kNotInCity || !building)
        return;
    if (building == mRecord.residence || building == mRecord.job)
        UpdateVariables();
}

void cVQMMyZell::DoBuildingRemoved(cIVQMBuildingOccupant* building, uint32 cause)
{
    if (mRecord.state == kNotInCity || !building)
        return;
    // The home is tested first, so a building that is both home and job is handled as a lost home
    // alone.
    if (building == mRecord.residence)
        home_removed(cause);
    else if (building == mRecord.job)
        job_removed(cause);
}

void cVQMMyZell::home_removed(uint32 cause)
{
    using namespace nsMyZellReactions;
    if (cause == 0)
    {
        // The event goes out before the search, while the resident still has its old home on
        // record.
        PushEvent(int32(kHomeRemoved), nullptr);
        FindNewResidence();
        return;
    }
    // A disaster took the home: the resident stays homeless and its
    // scripts learn what took it.
    mRecord.lastLocalDisaster = cause;
    UpdateVariables();
    PushEvent(int32(kHomeDestroyed), nullptr);
    // Comes last, so the scripts are told of the loss before the resident is moved out.
    MoveOut();
}

void cVQMMyZell::job_removed(uint32 cause)
{
    using namespace nsMyZellReactions;
    if (cause == 0)
        PushEvent(int32(kJobRemoved), nullptr);
    else
    {
        mRecord.lastLocalDisaster = cause;
        UpdateVariables();
        PushEvent(int32(kJobDestroyed), nullptr);
    }
    // The job is given up whatever the cause, and after the event has been pushed.
    QuitJob();
}

void cVQMMyZell::DoFireAdded(float x, float z)
{
    if (mRecord.state != kNotInCity)
        push_event(nsMyZellReactions::kFireNearby, nullptr, distance_from_home(x, z));
}

void cVQMMyZell::DoPipeBurst(float x, float z)
{
    if (mRecord.state != kNotInCity)
        push_event(nsMyZellReactions::kPipeBurstNearby, nullptr, distance_from_home(x, z));
}

void cVQMMyZell::DoTornado(float x, float z)
{
    if (mRecord.state != kNotInCity)
        push_event(nsMyZellReactions::kTornadoNearby, nullptr, distance_from_home(x, z));
}

void cVQMMyZell::DoDisaster(uint32 type, int32 cellX, int32 cellZ)
{
    using namespace nsMyZellReactions;
    if (mRecord.state == kNotInCity)
        return;
    for (const tDisasterEvent& known : kDisasterEvents)
    {
        if (known.type != type)
            continue;
        cJXAutoRefCount<cIVQMAdviceSubject> subject = NewSubject();
        if (!subject)
            return;
        // The subject's location is in cells, while the distance below is worked out from the
        // position of the cell's center.
        subject->SetLocation(float(cellX), float(cellZ));
        float x = 0;
        float z = 0;
        if (cIVQMCity* city = WL::spCity)
            city->CellCenterToPosition(cellX, cellZ, x, z);
        subject->SetData1(distance_from_home(x, z));
        PushEvent(int32(known.event), subject);
        return;
    }
}

void cVQMMyZell::DoNeighborConnectionRemoved(int32, int32)
{
    // Neither argument is looked at: the loss of any connection marks the commute of a resident
    // with a job city for a later check.
    if (mRecord.state != kNotInCity && mJobCity)
        mbCheckCommutePending = true;
}

void cVQMMyZell::AnnounceMoveIn()
{
    // A refused sound request leaves server null and skips the message alone; the variables and
    // the event below follow in either case.
    cIHBMessageServer2* server = RequestToPlaySound() ? WL::spMS2 : nullptr;
    if (server)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMsgMovedIn);
        message->SetIHBUnknown(mRecord.residence ? mRecord.residence->AsOccupant() : nullptr);
        message->SetData1(mRecord.male ? 1 : 0);
        // Going through uint32 first keeps the upper half zero: a wealth of -1 would be sent as
        // 0xFFFFFFFF and not as 64 set bits.
        message->SetData2(uint64(uint32(mRecord.wealth)));
        server->MessageSend(message);
    }
    UpdateVariables();
    PushEvent(int32(nsMyZellReactions::kMovedIn), nullptr);
}
