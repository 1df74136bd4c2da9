/*
 * Turns messages about occupants, lots and automata into posts to the sound system, with the sound
 * IDs read from the occupant's properties. DoOccupantMessage sorts the messages to the handlers,
 * which work mainly through StartNamed, StopNamed and MoveNamed; these do nothing when the
 * property is missing. Which of these sounds play is not recorded: a stop or move computes the
 * instance again from sound ID and identity, and so reaches its sound only while both are
 * unchanged. Attach has to come first, because work that needs a missing service is skipped
 * silently.
 */
#include "VQMAudio/Ambience/cVQMAudioOccupantSounds.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXQueryAs.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAudio/Ambience/cIVQMAmbienceOccupantFilter.h"
#include "VQMAudio/Manager/VQMSoundEventPosts.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Manager/cVQMAudioSoundManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Occupants/cVQMOccupantTypeFilter.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

namespace
{
constexpr uint32 kMsgLotConditionChanged = 0xE99B3D4D;
constexpr uint32 kTrackedTypes[] = {0x278128A0, 0xA823821E, 0xC7CC75F1};
constexpr uint32 kFlagsInCity = cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagVisible;
constexpr uint32 kPause = nVQMSoundEvent::kFlagPauseWithSimulation;

// Automaton events that switch an automaton's loop, and their arguments.
constexpr uint64 kEventMoved = 9;
constexpr uint64 kEventStateLeft = 12;
constexpr uint64 kEventStateEntered = 13;
constexpr uint64 kArgumentUnlessStateExists = 16;
constexpr uint32 kStateThatKeepsTheLoop = 16;

bool Has(cIKZPropertyHolder* holder, uint32 property)
{
    return holder && holder->HasProperty(property);
}

// The result of the read is not passed on, so callers ask Has first to learn whether a sound is
// named.
uint32 SoundOf(cIKZPropertyHolder* holder, uint32 property)
{
    uint32 soundID = 0;
    cKZPropertyHelp::GetPropertyValue(holder, property, soundID);
    return soundID;
}

bool IsGoodCondition(int32 condition)
{
    return condition == cIVQMLot::kNew || condition == cIVQMLot::kScorched1 ||
           condition == cIVQMLot::kScorched2;
}

bool IsDistressed(int32 condition)
{
    return condition == cIVQMLot::kDistressed1 || condition == cIVQMLot::kDistressed2;
}
} // namespace

cVQMAudioOccupantSounds::cVQMAudioOccupantSounds()
    : mAlarms(mIdentities, &cVQMAudioSoundManager::GenerateNewInstanceId)
{
}

void cVQMAudioOccupantSounds::Attach(const tServices& services)
{
    // Replaces the whole set, so a service left null in the new one is no longer used.
    mServices = services;
}

bool cVQMAudioOccupantSounds::DoOccupantMessage(cIHBMessage2Standard& message)
{
    const uint32 type = message.GetType();
    if (type == kMsgLotConditionChanged)
    {
        cJXAutoRefCount<cIVQMLot> lot = JXQueryAs<cIVQMLot>(message.GetIHBUnknown());
        // Data 1 is the old condition and data 2 the new one. A failed query leaves the lot null,
        // which the callee turns away, and the message still counts as handled.
        UpdateLotOccupantsForConditionChange(lot, int32(message.GetData1()), int32(message.GetData2()));
        return true;
    }
    // Foreign messages are turned away before the query. From here on the answer is true, even
    // when the occupant is missing or takes no part.
    if (type != cIVQMOccupant::kMsgInserted && type != cIVQMOccupant::kMsgRemoved &&
        type != cIVQMOccupant::kMsgMoved)
        return false;
    cJXAutoRefCount<cIVQMOccupant> occupant = JXQueryAs<cIVQMOccupant>(message.GetIHBUnknown());
    // An occupant that names the exclusion takes no part, whatever its value.
    if (!occupant || Has(occupant->AsPropertyHolder(), kPropertyExcluded))
        return true;
    if (type == cIVQMOccupant::kMsgInserted)
        HandleInsertOccupant(occupant);
    else if (type == cIVQMOccupant::kMsgRemoved)
        HandleRemoveOccupant(occupant);
    else
        HandleMoveOccupant(occupant);
    return true;
}

// True only when the property is there and holds true; DoOccupantMessage is stricter and stops at
// its mere presence. This test also covers occupants that AddSound gets by way of their lot.
bool cVQMAudioOccupantSounds::IsExcluded(cIVQMOccupant* occupant) const
{
    bool excluded = false;
    return cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropertyExcluded, excluded) &&
           excluded;
}

void cVQMAudioOccupantSounds::HandleInsertOccupant(cIVQMOccupant* occupant)
{
    if (IsExcluded(occupant))
        return;
    // Counted before the property holder is asked for, so an occupant without properties can still
    // count.
    CountIndustry(occupant, 1);
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    if (!holder)
        return;
    StartNamed(occupant, kPropertyLoopSound, true);
    AddAlarms(occupant, holder);
    // Posted without the pause flag, unlike the loop above.
    StartNamed(occupant, kPropertyInsertSound, false);
    UpdateLotOfOccupant(occupant, holder);
}

// The path for occupants already in the city when tracking begins. It counts them and sets up
// alarms and condition sounds, but posts neither the plain loop nor the insert sound.
void cVQMAudioOccupantSounds::HandleInitOccupant(cIVQMOccupant* occupant)
{
    CountIndustry(occupant, 1);
    if (cIKZPropertyHolder* holder = occupant->AsPropertyHolder())
    {
        AddAlarms(occupant, holder);
        UpdateLotOfOccupant(occupant, holder);
    }
}

void cVQMAudioOccupantSounds::HandleRemoveOccupant(cIVQMOccupant* occupant)
{
    if (IsExcluded(occupant))
        return;
    CountIndustry(occupant, -1);
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    // Stops are posted for each loop the occupant names, playing or not, since no record tells
    // which do. They have to come before Forget, because RemoveSound builds the instance from the
    // identity.
    StopNamed(occupant, kPropertyDistressedLoop);
    StopNamed(occupant, kPropertyGoodConditionLoop);
    StopNamed(occupant, kPropertyLoopSound);
    // AddAlarms makes a separate call for each of these properties, so an occupant that names both
    // is removed twice.
    for (uint32 property : {kPropertyAlarmSound, kPropertyAlarmLoop})
        if (Has(holder, property))
            mAlarms.Remove(occupant, mServices.sounds);
    // Its sounds are gone: the identity may go with it.
    mIdentities.Forget(occupant);
}

void cVQMAudioOccupantSounds::HandleMoveOccupant(cIVQMOccupant* occupant)
{
    if (IsExcluded(occupant))
        return;
    if (mServices.sounds)
        MoveNamed(occupant, kPropertyLoopSound);
    MoveNamed(occupant, kPropertyGoodConditionLoop);
}

// Only the sign of step counts: a positive step adds one, any other takes one away. Without the
// industrial filter the count does not change.
void cVQMAudioOccupantSounds::CountIndustry(cIVQMOccupant* occupant, int32 step)
{
    if (!mServices.industrial || !mServices.industrial->IsTrueOccupant(occupant))
        return;
    // Occupants the count never saw leave it at 0.
    if (step > 0)
        ++mIndustrialPopulation;
    else if (mIndustrialPopulation > 0)
        --mIndustrialPopulation;
}

void cVQMAudioOccupantSounds::AddAlarms(cIVQMOccupant* occupant, cIKZPropertyHolder* holder)
{
    std::vector<float> times;
    // An occupant without times gets no alarm, even when it names an alarm sound.
    if (!cKZPropertyHelp::GetPropertyValue(holder, kPropertyAlarmTimes, times))
        return;
    // Naming both sounds gives two entries with the same times, the first a one-shot and the
    // second a loop.
    if (Has(holder, kPropertyAlarmSound))
        mAlarms.Add(occupant, SoundOf(holder, kPropertyAlarmSound), times, false, Now());
    if (Has(holder, kPropertyAlarmLoop))
        mAlarms.Add(occupant, SoundOf(holder, kPropertyAlarmLoop), times, true, Now());
}

void cVQMAudioOccupantSounds::UpdateLotOfOccupant(cIVQMOccupant* occupant, cIKZPropertyHolder* holder)
{
    if (!mServices.lots)
        return;
    // One named property is enough. The call goes through all occupants of the lot, so a second
    // match would only repeat the same pass.
    for (uint32 property : {kPropertyGoodConditionLoop, kPropertyDistressedLoop, kPropertyPoweredAgainSound})
        if (Has(holder, property))
        {
            UpdateLotOccupantsForConditionChange(mServices.lots->GetOccupantLot(occupant), -1, -1);
            return;
        }
}

void cVQMAudioOccupantSounds::UpdateLotOccupantsForConditionChange(cIVQMLot* lot, int32 oldCondition,
                                                                   int32 newCondition)
{
    if (!lot)
        return;
    // A negative new condition, as UpdateLotOfOccupant passes, stands for the lot's present one.
    if (newCondition < 0)
        newCondition = lot->GetCondition();
    ilist<cIVQMOccupant*> occupants;
    lot->GetLotOccupants(occupants);
    for (cIVQMOccupant* occupant : occupants)
    {
        // Other kinds of occupant on the lot are left alone, as are buildings and props without
        // properties.
        const bool buildingOrProp =
            JXQueryAs<cIVQMBuildingOccupant>(occupant) || JXQueryAs<cIVQMPropOccupant>(occupant);
        if (buildingOrProp && occupant->AsPropertyHolder())
            SwitchConditionSounds(occupant, oldCondition, newCondition);
    }
    // The list from GetLotOccupants holds references that have to be given back, by the manager
    // for the whole list or here one by one. A return added between the two would leak them.
    if (mServices.occupants)
        mServices.occupants->ReleaseOccupantList(occupants);
    else
        for (cIVQMOccupant* occupant : occupants)
            occupant->Release();
}

// Stops the opposite loop before starting the wanted one, so a lot that goes from good to
// distressed does not keep both. A condition in none of the three groups leaves the loops as they
// are.
void cVQMAudioOccupantSounds::SwitchConditionSounds(cIVQMOccupant* occupant, int32 oldCondition,
                                                    int32 newCondition)
{
    if (IsGoodCondition(newCondition))
    {
        StopNamed(occupant, kPropertyDistressedLoop);
        StartNamed(occupant, kPropertyGoodConditionLoop, true);
    }
    else if (IsDistressed(newCondition))
    {
        StopNamed(occupant, kPropertyGoodConditionLoop);
        StartNamed(occupant, kPropertyDistressedLoop, true);
    }
    else if (newCondition == cIVQMLot::kUnpowered || newCondition == cIVQMLot::kAbandoned)
    {
        StopNamed(occupant, kPropertyGoodConditionLoop);
        StopNamed(occupant, kPropertyDistressedLoop);
    }
    // Stands outside the chain above: a change from kUnpowered to kNew first starts the
    // good-condition loop and then this sound as well.
    if (oldCondition == cIVQMLot::kUnpowered && newCondition == cIVQMLot::kNew)
        StartNamed(occupant, kPropertyPoweredAgainSound, true);
}

void cVQMAudioOccupantSounds::HandleAutomatonMessage(cIHBMessage2Standard& message)
{
    cJXAutoRefCount<cIVQMAutomaton> automaton = JXQueryAs<cIVQMAutomaton>(message.GetIHBUnknown());
    if (!automaton)
        return;
    const uint64 event = message.GetData2();
    const uint64 argument = message.GetData3();
    cIVQMOccupant* occupant = automaton->AsOccupant();
    if (event == kEventStateLeft || event == kEventStateEntered)
    {
        // Entering a state asks for a start, leaving it for a stop. Arguments 20 and 30 follow
        // that directly. With argument 16, entering starts the loop only if the automaton has no
        // state 16; if it has one, a stop is posted instead. Other arguments do nothing.
        bool start = event == kEventStateEntered;
        if (argument == kArgumentUnlessStateExists)
            PlayOccupantSound(occupant, start && !automaton->FindState(kStateThatKeepsTheLoop));
        else if (argument == 20 || argument == 30)
            PlayOccupantSound(occupant, start);
    }
    else if (event == kEventMoved && mServices.sounds && occupant)
        MoveNamed(occupant, kPropertyLoopSound);
}

// Posts directly, without the tests of city flags and exclusion that AddSound makes. The instance
// is the same sum as there, so either path can stop what the other started.
void cVQMAudioOccupantSounds::PlayOccupantSound(cIVQMOccupant* occupant, bool start)
{
    cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    // Has is false for a null holder, so a null occupant ends here too.
    if (!mServices.sounds || !Has(holder, kPropertyLoopSound))
        return;
    // The automaton keeps telling of its states: its callbacks stay.
    const uint32 soundID = SoundOf(holder, kPropertyLoopSound);
    const uint32 instanceID = soundID + mIdentities.Get(occupant);
    if (start)
        nVQMSoundEventPosts::PostStart(*mServices.sounds, soundID, instanceID, kPause,
                                       nVQMSoundEventPosts::OccupantPosition(occupant));
    else
        nVQMSoundEventPosts::PostStop(*mServices.sounds, instanceID);
}

void cVQMAudioOccupantSounds::HandleRailwayCrossingMessage(cIHBMessage2Standard& message)
{
    if (!mServices.sounds)
        return;
    cJXAutoRefCount<cIVQMAutomaton> train = JXQueryAs<cIVQMAutomaton>(message.GetIHBUnknown());
    cIVQMOccupant* occupant = train ? train->AsOccupant() : nullptr;
    cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    // A failed query, a train without an occupant and an occupant without properties all arrive
    // here as a null holder and are turned away together.
    if (!Has(holder, kPropertyCrossingSound))
        return;
    // The crossing's bell ends by itself.
    nVQMSoundEventPosts::PostStart(*mServices.sounds, SoundOf(holder, kPropertyCrossingSound),
                                   mIdentities.Get(occupant), kPause,
                                   nVQMSoundEventPosts::OccupantPosition(occupant));
}

void cVQMAudioOccupantSounds::TrackCityOccupants()
{
    if (!mServices.occupants)
        return;
    for (uint32 type : kTrackedTypes)
    {
        cVQMOccupantTypeFilter filter(type);
        // Makes one pass for each tracked type. The second argument comes back as the void pointer
        // that InitEach casts, so it has to be this object.
        mServices.occupants->IterateOccupants(&InitEach, this, nullptr, nullptr, &filter);
    }
}

bool cVQMAudioOccupantSounds::InitEach(cIVQMOccupant* occupant, void* sounds)
{
    static_cast<cVQMAudioOccupantSounds*>(sounds)->HandleInitOccupant(occupant);
    return true;
}

void cVQMAudioOccupantSounds::UpdateAlarms()
{
    // Now gives 0 without a clock, which the alarms would take for midnight, so they are not
    // updated at all then.
    if (mServices.clock)
        mAlarms.Update(Now(), mServices.sounds);
}

void cVQMAudioOccupantSounds::CityClosed()
{
    // Comes before the identities are replaced, because the alarms share them and a loop's stop
    // has to name the instance its start used.
    mAlarms.Clear(mServices.sounds);
    mIdentities = cVQMAudioObjectInstanceIds();
    mIndustrialPopulation = 0;
}

// True when the property is named and AddSound accepts the occupant. A missing sound system does
// not make it false.
bool cVQMAudioOccupantSounds::StartNamed(cIVQMOccupant* occupant, uint32 property, bool pauseWithSimulation)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    return Has(holder, property) && AddSound(occupant, SoundOf(holder, property), pauseWithSimulation);
}

void cVQMAudioOccupantSounds::StopNamed(cIVQMOccupant* occupant, uint32 property)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    if (Has(holder, property))
        RemoveSound(occupant, SoundOf(holder, property));
}

void cVQMAudioOccupantSounds::MoveNamed(cIVQMOccupant* occupant, uint32 property)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    if (Has(holder, property))
        MoveSound(occupant, SoundOf(holder, property));
}

bool cVQMAudioOccupantSounds::AddSound(cIVQMOccupant* occupant, uint32 soundID, bool pauseWithSimulation)
{
    // IsFlagSet is given both city flags at once. This gate holds for starts only; stops and moves
    // do not repeat it.
    if (!occupant || !occupant->IsFlagSet(kFlagsInCity) || IsExcluded(occupant))
        return false;
    // Registers the target whose callbacks lead to HandleAutomatonMessage, so the loop can follow
    // the automaton's later states and moves. This happens even without a sound system.
    if (cJXAutoRefCount<cIVQMAutomaton> automaton = JXQueryAs<cIVQMAutomaton>(occupant);
        automaton && mServices.callbacks)
        automaton->AddCallback(mServices.callbacks);
    // The identity keeps occupants with the same sound apart: sound 100 with identity 7 becomes
    // instance 107, with identity 8 instance 108.
    if (mServices.sounds)
        nVQMSoundEventPosts::PostStart(*mServices.sounds, soundID, soundID + mIdentities.Get(occupant),
                                       pauseWithSimulation ? kPause : 0,
                                       nVQMSoundEventPosts::OccupantPosition(occupant));
    return true;
}

// Undoes AddSound, callback included. It does not ask whether the occupant is still in the city,
// so one that is leaving can still be silenced.
void cVQMAudioOccupantSounds::RemoveSound(cIVQMOccupant* occupant, uint32 soundID)
{
    if (cJXAutoRefCount<cIVQMAutomaton> automaton = JXQueryAs<cIVQMAutomaton>(occupant);
        automaton && mServices.callbacks)
        automaton->RemoveCallback(mServices.callbacks);
    if (mServices.sounds)
        nVQMSoundEventPosts::PostStop(*mServices.sounds, soundID + mIdentities.Get(occupant));
}

void cVQMAudioOccupantSounds::MoveSound(cIVQMOccupant* occupant, uint32 soundID)
{
    if (mServices.sounds)
        nVQMSoundEventPosts::PostPosition(*mServices.sounds, soundID + mIdentities.Get(occupant),
                                          nVQMSoundEventPosts::OccupantPosition(occupant));
}

float cVQMAudioOccupantSounds::Now() const
{
    if (!mServices.clock)
        return 0.0f;
    // Hours with the minutes as a fraction, so 13:45 gives 13.75. The alarm times are compared on
    // this scale.
    return float(mServices.clock->GetHour()) + float(mServices.clock->GetMinute()) / 60.0f;
}
