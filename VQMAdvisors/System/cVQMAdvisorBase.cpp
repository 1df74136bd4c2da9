/*
 * Keeps an advisor's variables current by listening to city messages. Building and ordinance
 * changes are turned into messages posted to the advisor itself, and the work is done when those
 * arrive. Two states record pending work: mbUpdateNeeded asks the next daily step to call
 * update_variables, while mUpdateBits gathers changes for callers of mark_stale and
 * take_stale_bits.
 */
#include "VQMAdvisors/System/cVQMAdvisorBase.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Civic/cIVQMCivicBuildingSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"

#include <algorithm>

namespace
{
constexpr uint32 kBuildingOccupantType = 0x278128A0;
// Buildings whose exemplar carries this property tell their advisors.
constexpr uint32 kAdvisorWatchedProperty = 0xEA3209F8;
constexpr uint32 kRewardAdviceCLSID = 0xAA371C32;
constexpr uint8 kStatusAvailable = 0x2;
} // namespace

bool cVQMAdvisorBase::Init(int32 tableIndex)
{
    if (!cVQMAdvisor::Init(tableIndex))
        return false;
    // Makes the first daily step after loading refresh the variables.
    mbUpdateNeeded = true;
    subscribe_base(true);
    return true;
}

bool cVQMAdvisorBase::Shutdown()
{
    cVQMAdvisor::Shutdown();
    subscribe_base(false);
    return true;
}

void cVQMAdvisorBase::subscribe_base(bool on)
{
    static constexpr uint32 kTypes[] = {kMsgOccupantInserted, kMsgOccupantRemoved, kMsgPostCityInit,
                                        kMsgCityOpened, kMsgOrdinanceSwitched};
    follow(kTypes, on, mbBaseSubscribed);
}

// The caller's flag records whether this list of types is registered, so each list needs a flag of
// its own. It changes only when a server is there to take the registration.
void cVQMAdvisorBase::follow(std::span<const uint32> types, bool on, bool& following)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server || following == on)
        return;
    for (const uint32 type : types)
    {
        if (on)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
    following = on;
}

void cVQMAdvisorBase::mark_stale(uint32 bits)
{
    // Only the first change posts a message; later ones just add their bits. Marking 1 and then 4
    // posts once and leaves 5, and nothing more is posted until take_stale_bits has cleared them.
    if (mUpdateBits == 0)
        post_self_update(0, 0);
    mUpdateBits |= bits;
}

// Returns the gathered bits when a self-update message arrives, and resets them so they are handed
// out once. An occupant message only marks bits and yields 0, as does a null or non-standard
// message.
uint32 cVQMAdvisorBase::take_stale_bits(cIHBMessage2* message, std::initializer_list<uint32> occupantTypes,
                                        uint32 bits)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message || !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
        return 0;
    const uint32 type = message->GetType();
    if (type == kMsgSelfUpdate)
    {
        const uint32 stale = mUpdateBits;
        mUpdateBits = 0;
        return stale;
    }
    const auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1());
    // The message type is tested before the pointer is used, because the void value is treated as
    // an occupant only for these two types.
    if ((type == kMsgOccupantInserted || type == kMsgOccupantRemoved) && occupant &&
        std::find(occupantTypes.begin(), occupantTypes.end(), occupant->GetType()) != occupantTypes.end())
        mark_stale(bits);
    return 0;
}

void cVQMAdvisorBase::simulate_day()
{
    // The refresh precedes the base class's step, so advices tested that day see the new values.
    if (mbUpdateNeeded)
    {
        update_variables();
        mbUpdateNeeded = false;
    }
    cVQMAdvisor::simulate_day();
}

void cVQMAdvisorBase::simulate_month()
{
    // Refreshes whether or not mbUpdateNeeded is set, and leaves that flag as it is.
    update_variables();
}

void cVQMAdvisorBase::update_variables() {}

// Addresses this advisor alone. The two numbers come back in on_self_update as the kind and the
// GUID.
void cVQMAdvisorBase::post_self_update(uint32 a, uint32 b)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kMsgSelfUpdate);
    message->SetData1(a);
    message->SetData2(b);
    server->GeneralMessagePostToTarget(message, this);
}

void cVQMAdvisorBase::on_occupant(void* pointer)
{
    cIVQMOccupant* occupant = static_cast<cIVQMOccupant*>(pointer);
    if (!occupant || occupant->GetType() != kBuildingOccupantType)
        return;
    cIKZPropertyHolder* properties = occupant->AsPropertyHolder();
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    cIVQMBuildingDevelopmentSimulator* buildings = WL::spBuildingDevelopmentSim;
    cHBPersistResourceKey key;
    // All lookups must succeed before anything is posted. The instance of the building's key
    // doubles as the GUID by which on_self_update finds the advice.
    if (properties && properties->HasProperty(kAdvisorWatchedProperty) &&
        occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) && buildings &&
        buildings->GetBuildingKeyFromType(building->GetBuildingType(), key))
        post_self_update(kUpdateReward, key.instance);
}

// The triggers' results are dropped, as they are run for their effects. A plain function pointer
// is taken, so a lambda passed here cannot capture anything.
void cVQMAdvisorBase::run_triggers(bool (*select)(cIVQMAdvice* advice))
{
    for (const cAdviceInfo& info : mAdvices)
        if (select(info.advice))
            info.advice->GetTrigger();
}

void cVQMAdvisorBase::on_self_update(uint32 kind, uint32 guid)
{
    if (kind == kUpdateOrdinances)
    {
        run_triggers([](cIVQMAdvice* advice) { return advice->CheckFlags(cIVQMAdvice::kAdviceFlagReward); });
        return;
    }
    if (kind != kUpdateReward)
        return;
    cIVQMAdvice* advice = GetAdviceByGUID(int32(guid));
    if (!advice)
        return;
    // Run for its effect on the reward's status.
    advice->GetTrigger();
    cIVQMCivicBuildingSimulator* civic = WL::spCivicBuildingSim;
    const auto* status = civic ? civic->GetConditionalBuildingStatus(guid) : nullptr;
    // A missing simulator or status counts as not available. Only the one bit matters: state 3
    // contains it and the advice stays, while state 5 does not and the advice is marked expired,
    // with a refresh due on the next daily step.
    if (!status || (status->state & kStatusAvailable) == 0)
    {
        advice->SetFlags(cIVQMAdvice::kAdviceFlagExpired, true);
        mbUpdateNeeded = true;
    }
}

bool cVQMAdvisorBase::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (message && message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
    {
        switch (message->GetType())
        {
        case kMsgPostCityInit:
            update_variables();
            break;
        case kMsgOccupantInserted:
        case kMsgOccupantRemoved:
            on_occupant(standard->GetVoid1());
            break;
        case kMsgOrdinanceSwitched:
            // Only posted here; the reward triggers run once the message comes back as a
            // self-update.
            post_self_update(kUpdateOrdinances, 0);
            break;
        case kMsgSelfUpdate:
            on_self_update(uint32(standard->GetData1()), uint32(standard->GetData2()));
            break;
        case kMsgCityOpened:
            run_triggers(
                [](cIVQMAdvice* advice)
                {
                    cJXAutoRefCount<cIHBSerializable> serializable;
                    // Picks advices by their class ID, unlike the ordinance case, which goes by
                    // the reward flag. An advice that cannot be serialised is left out.
                    return advice->QueryInterface(cIHBSerializable::kIID, serializable.AsPPVoidParam()) &&
                           serializable->GetHBCLSID() == kRewardAdviceCLSID;
                });
            break;
        default:
            break;
        }
    }
    // The base class gets the message as well, whether or not it was handled above, and its result
    // is the one returned.
    return cVQMAdvisor::DoMessage(message);
}

uint32 cVQMAdvisorBase::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMAdvisorBase()
{
    return static_cast<cIVQMAdvisor*>(new cVQMAdvisorBase);
}

uint32 ZADID_cVQMAdvisorBaseCLSID()
{
    return cVQMAdvisorBase::kCLSID;
}
