// The props whose look follows the time of day, the night and their lot.
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cIVQMPowerSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
// The animation tick carries microseconds: a value of 50000 reaches DoAnimationTick as 50.
constexpr uint64 kMicrosecondsPerMs = 1000;
// The day-and-night message's data 2.
constexpr uint64 kNightfall = 0;
constexpr uint64 kDaybreak = 1;
constexpr float kMinutesPerHour = 60.0f;
// The chance given to a prop that has no random-chance property.
constexpr uint8 kAlwaysShown = 100;
// Having any one of these sends a new prop through SetUpTimedProp.
constexpr uint32 kShownProperties[] = {cVQMPropDeveloper::kPropertyTriggerKey,
                                       cVQMPropDeveloper::kPropertyTimeOfDay,
                                       cVQMPropDeveloper::kPropertyDate, cVQMPropDeveloper::kPropertyPowered};

bool HasProperty(cIVQMOccupant* occupant, uint32 id)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    return holder && holder->HasProperty(id);
}

// The property must be present and equal to 1; any other value leaves the prop out of the night
// change.
bool IsNightChangeProp(cIVQMOccupant* occupant)
{
    uint8 value = 0;
    return cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(),
                                             cVQMPropDeveloper::kPropertyNightChange, value) &&
           value == 1;
}

// Drops the entries whose prop has gone.
void DropEmpty(std::vector<cJXAutoRefCount<cIVQMPropOccupant>>& props)
{
    // Callers use the remaining entries without a null test. It also shifts positions, so a list
    // with a sweep under way needs its index reset, as SwitchNightChangeProps does.
    std::erase_if(props, [](const auto& prop) { return !prop; });
}

// Removes the first entry of the prop, keeping the order of the others.
void RemoveFirst(std::vector<cJXAutoRefCount<cIVQMPropOccupant>>& props, cIVQMPropOccupant* prop)
{
    const auto found =
        std::find_if(props.begin(), props.end(), [prop](const auto& held) { return held == prop; });
    if (found != props.end())
        props.erase(found);
}

// Removes the first entry of the prop; the last entry takes its place.
void SwapOut(std::vector<cJXAutoRefCount<cIVQMPropOccupant>>& props, cIVQMPropOccupant* prop)
{
    // Cheaper than closing the gap, and fine for the timed, dated and power lists, which are
    // walked as a whole with no saved position.
    const auto found =
        std::find_if(props.begin(), props.end(), [prop](const auto& held) { return held == prop; });
    if (found == props.end())
        return;
    *found = std::move(props.back());
    props.pop_back();
}

// Whether the hour lies in the range, which may run across midnight.
bool InHourRange(float hour, float start, float end)
{
    // Both ends count as inside. A range from 22 to 6 has start above end, so 23 passes by the
    // first test, 5 by the second, and 12 by neither.
    return start <= end ? start <= hour && hour <= end : hour >= start || hour <= end;
}
} // namespace

// Sends each message to its handler. The result is true even for unknown types; only an animation
// tick with no sweep running gives false.
bool cVQMPropDeveloper::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgAnimationTick:
        if (mAnimationMode == kAnimationNone)
            return false;
        // The message data is cut down to milliseconds before it is added up.
        DoAnimationTick(uint32(standard->GetData2() / kMicrosecondsPerMs));
        break;
    case kMsgOccupantInserted:
        if (uint32(standard->GetData3()) == kOccupantTypeProp)
            HandleInsertOccupant(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgOccupantRemoved:
        if (uint32(standard->GetData3()) == kOccupantTypeProp)
            HandleRemoveOccupant(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        else if (uint32(standard->GetData3()) == kOccupantTypeNetwork)
            HandleRemoveNetworkOccupant(static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgTerrainChanged:
    case kMsgTerrainChangedAgain:
        UpdateSignpostHeights();
        break;
    case kMsgDayBegins:
    case kMsgNightBegins:
        StartNightChange(message->GetType() == kMsgNightBegins);
        break;
    case kMsgLotStateProps:
        if (cIVQMLot* lot = mpLotManager ? mpLotManager->GetLot(int(standard->GetData1()),
                                                                int(standard->GetData2()), false)
                                         : nullptr)
            UpdateLotStateProps(lot);
        break;
    case kMsgLotHabitationChanged:
        DoLotHabitationChanged(standard->GetIHBUnknown(), standard->GetData2(), standard->GetData1());
        break;
    case kMsgCityInitialized:
        // Without a lighting manager mbNight keeps its value, for instance the one from a loaded
        // record. The switch below then sets every listed prop at once and ends a sweep that was
        // saved halfway.
        if (cIVQMLightingManager* lighting = WL::spLightingManager)
            mbNight = lighting->IsNight();
        SwitchNightChangeProps(mbNight);
        break;
    case kMsgHourChanged:
        DoHourChanged();
        break;
    case kMsgDayAndNight:
        DoDayAndNight(standard->GetData2());
        break;
    case kMsgDailyAgent:
        // The daily message moves the tract scan on as well, besides the idle message.
        DoIdle(0);
        TickDatedProps();
        break;
    case kMsgIdleAgent:
        DoIdle(0);
        break;
    case kMsgGlobalEffectTrigger:
        DoGlobalEffectTrigger(uint32(standard->GetData1()), standard->GetData2() != 0);
        break;
    case kMsgPowerChanged:
        DoPowerChanged({int(standard->GetData1()), int(standard->GetData2()), int(standard->GetData3()),
                        int(standard->GetData4())});
        break;
    default:
        break;
    }
    return true;
}

// Finds the cell by dividing the position by the cell size and cutting off the fraction: with
// cells 16 wide, x 40 lies in cell 2. Without a power simulator or a city the answer is no.
bool cVQMPropDeveloper::IsCellPowered(cIVQMPropOccupant* prop)
{
    cIVQMCity* city = WL::spCity;
    if (!mpPowerSimulator || !city)
        return false;
    float position[3] = {0.0f, 0.0f, 0.0f};
    prop->AsOccupant()->GetPosition(position);
    return mpPowerSimulator->IsPowered(int(position[0] / city->CellWidthX()),
                                       int(position[2] / city->CellWidthZ()));
}

// Registers a new prop in each list its properties call for. Preview props are passed over here
// and in HandleRemoveOccupant alike, so the lists never meet them.
void cVQMPropDeveloper::HandleInsertOccupant(cIVQMOccupant* occupant)
{
    if (!occupant || HasProperty(occupant, kPropertyPlacementPreview))
        return;
    const auto prop = VQMSimNumbers::Face<cIVQMPropOccupant>(occupant);
    if (!prop)
        return;
    if (IsNightChangeProp(occupant))
    {
        // A prop added during a sweep goes to the end, where the sweep still reaches it, as each
        // tick takes the list's size afresh.
        mNightChangeProps.push_back(prop);
        if (prop->GetState() != uint32(mbNight))
        {
            // By day the prop goes dark at once. By night it lights up only in a powered cell, and
            // otherwise keeps its state.
            if (!mbNight)
                prop->SetState(0);
            else if (IsCellPowered(prop))
                prop->SetState(1);
        }
    }
    if (std::any_of(std::begin(kShownProperties), std::end(kShownProperties),
                    [occupant](uint32 id) { return HasProperty(occupant, id); }))
        SetUpTimedProp(occupant, prop);
    if (IsSignOrLabel(prop))
        mSignsAndLabels.push_back(prop);
}

// Sets the prop's four timer bits: trigger, time of day, date and power. Where the prop lacks the
// property, the bit is set for good, because the prop joins no list and no later message would set
// it.
void cVQMPropDeveloper::SetUpTimedProp(cIVQMOccupant* occupant, cIVQMPropOccupant* prop)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    prop->SetState(1);
    uint8 chance = kAlwaysShown;
    cKZPropertyHelp::GetPropertyValue(holder, kPropertyRandomChance, chance);
    prop->SetRandomChance(chance);
    SetUpTriggerTimer(occupant, prop);
    std::vector<float> hours;
    // Hours with fewer than two values or with equal ends put the prop on no list. A listed prop
    // has its bit judged by the next pass of DoHourChanged.
    if (!cKZPropertyHelp::GetPropertyValue(holder, kPropertyTimeOfDay, hours))
        prop->SetPropTimerState(cIVQMPropOccupant::kTimeOfDay, true);
    else if (hours.size() >= 2 && hours[0] != hours[1])
    {
        mTimedProps.push_back(prop);
        prop->SetTimeOfDayRange(hours[0], hours[1]);
    }
    SetUpDateTimer(occupant, prop);
    bool powered = false;
    // A property that is present but false counts the same as a missing one.
    if (!cKZPropertyHelp::GetPropertyValue(holder, kPropertyPowered, powered) || !powered)
        prop->SetPropTimerState(cIVQMPropOccupant::kDeveloperPower, true);
    else
    {
        prop->SetPropTimerState(cIVQMPropOccupant::kDeveloperPower, IsCellPowered(prop));
        mPowerProps.push_back(prop);
    }
}

// Without the 3D view a keyed prop keeps its trigger bit and is not listed.
void cVQMPropDeveloper::SetUpTriggerTimer(cIVQMOccupant* occupant, cIVQMPropOccupant* prop)
{
    uint32 key = 0;
    // Key 0 means no trigger, so the condition bit is simply set.
    if (!cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropertyTriggerKey, key) ||
        key == 0)
    {
        prop->SetPropTimerState(cIVQMPropOccupant::kDeveloperCondition, true);
        return;
    }
    cIVQMView3DWin* view = WL::spView3D;
    if (!view)
        return;
    mTriggerProps[key].push_back(prop);
    // The trigger may already be on, so its present state is taken now; later changes arrive
    // through DoGlobalEffectTrigger.
    prop->SetPropTimerState(cIVQMPropOccupant::kDeveloperCondition, view->GetGlobalEffectTriggerState(key));
}

// Only the first date is used. The duration falls back to 1, and a range of fewer than two values
// is passed as 0, 0.
void cVQMPropDeveloper::SetUpDateTimer(cIVQMOccupant* occupant, cIVQMPropOccupant* prop)
{
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    std::vector<uint32> dates;
    if (!cKZPropertyHelp::GetPropertyValue(holder, kPropertyDate, dates) || dates.empty())
    {
        prop->SetPropTimerState(cIVQMPropOccupant::kSimulatorDate, true);
        return;
    }
    uint32 duration = 1;
    cKZPropertyHelp::GetPropertyValue(holder, kPropertyDateDuration, duration);
    std::vector<uint8> range;
    cKZPropertyHelp::GetPropertyValue(holder, kPropertyDateRange, range);
    const bool ranged = range.size() >= 2;
    prop->SetSimulatorDateRange(dates[0], duration, ranged ? range[0] : 0, ranged ? range[1] : 0);
    mDatedProps.push_back(prop);
}

// Passes a trigger's new state to the props listed under its key. Keys no prop has asked for are
// ignored.
void cVQMPropDeveloper::DoGlobalEffectTrigger(uint32 key, bool asserted)
{
    const auto found = mTriggerProps.find(key);
    if (found == mTriggerProps.end())
        return;
    DropEmpty(found->second);
    for (const auto& prop : found->second)
        prop->SetPropTimerState(cIVQMPropOccupant::kDeveloperCondition, asserted);
}

void cVQMPropDeveloper::TickDatedProps()
{
    cIVQMSimulator* simulator = WL::spSimulator;
    cIHBDate* today = simulator ? simulator->GetSimDate() : nullptr;
    if (!today)
        return;
    // Empty entries are stepped over and stay in the list.
    for (const auto& prop : mDatedProps)
        if (prop)
            prop->TickSimulatorDate(*today);
}

// Works in two parts: street props of the night change are looked up in the changed cells, while
// props with the power property are taken from their own list and tested by position.
void cVQMPropDeveloper::DoPowerChanged(const VQMRect<int>& cells)
{
    if (mpPropManager)
    {
        ilist<cIVQMOccupant*> props;
        mpPropManager->GetStreetProps(props, cells);
        for (cIVQMOccupant* occupant : props)
        {
            const auto prop = VQMSimNumbers::Face<cIVQMPropOccupant>(occupant);
            if (prop && IsNightChangeProp(occupant))
            {
                const bool powered = IsCellPowered(prop);
                // Losing power darkens a lit prop at any hour, but regained power lights it only
                // at night.
                if (!powered && prop->GetState() == 1)
                    prop->SetState(0);
                else if (powered && mbNight && prop->GetState() == 0)
                    prop->SetState(1);
            }
            // Gives back the reference that came with the list entry.
            occupant->Release();
        }
    }
    // The loop below uses each entry without a null test.
    DropEmpty(mPowerProps);
    cIVQMCity* city = WL::spCity;
    for (const auto& prop : mPowerProps)
    {
        float position[3] = {0.0f, 0.0f, 0.0f};
        prop->AsOccupant()->GetPosition(position);
        int x = 0;
        int z = 0;
        if (city)
            city->PositionToCell(position[0], position[2], x, z);
        if (x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2)
            prop->SetPropTimerState(cIVQMPropOccupant::kDeveloperPower, IsCellPowered(prop));
    }
}

// Undoes HandleInsertOccupant by the same properties. A prop that has a property but was never
// listed, such as one with equal hours, is simply not found.
void cVQMPropDeveloper::HandleRemoveOccupant(cIVQMOccupant* occupant)
{
    if (!occupant || HasProperty(occupant, kPropertyPlacementPreview))
        return;
    const auto prop = VQMSimNumbers::Face<cIVQMPropOccupant>(occupant);
    if (!prop)
        return;
    if (IsNightChangeProp(occupant))
        RemoveFirst(mNightChangeProps, prop);
    uint32 key = 0;
    // A keyed prop is listed only when the 3D view exists, so removal asks for the view as well.
    if (cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropertyTriggerKey, key) &&
        key != 0 && WL::spView3D)
        RemoveFromTrigger(key, prop);
    if (HasProperty(occupant, kPropertyTimeOfDay))
        SwapOut(mTimedProps, prop);
    if (HasProperty(occupant, kPropertyDate))
        SwapOut(mDatedProps, prop);
    if (HasProperty(occupant, kPropertyPowered))
        SwapOut(mPowerProps, prop);
    std::erase(mSignsAndLabels, static_cast<cIVQMPropOccupant*>(prop));
}

void cVQMPropDeveloper::RemoveFromTrigger(uint32 key, cIVQMPropOccupant* prop)
{
    const auto found = mTriggerProps.find(key);
    if (found == mTriggerProps.end())
        return;
    // The key goes with its last prop, so the map holds no list emptied by a removal.
    RemoveFirst(found->second, prop);
    if (found->second.empty())
        mTriggerProps.erase(found);
}

// Starts a sweep that DoAnimationTick carries out in batches. No prop changes here.
void cVQMPropDeveloper::StartNightChange(bool night)
{
    mbNight = night;
    mAnimationMode = night ? kAnimationOn : kAnimationOff;
    // The shuffle scatters the changing props, as the sweep goes through the list in order. It
    // must come before the index is reset, since it gives every prop a new position.
    std::minstd_rand shuffle(mRandom.RandomUint32Uniform());
    std::shuffle(mNightChangeProps.begin(), mNightChangeProps.end(), shuffle);
    const auto count = uint32(mNightChangeProps.size());
    // Rounds up, so that the planned batches cover the whole list. If kAnimationBatches were 10,
    // 25 props would give (25 + 9) / 10 = 3 per batch, and the ninth batch would reach the end.
    mAnimationBatchSize = (count + kAnimationBatches - 1) / kAnimationBatches;
    mAnimationIndex = 0;
}

// Switches at most one batch per step. Time beyond the step is dropped, not carried over, so one
// long tick does not bring several batches.
void cVQMPropDeveloper::DoAnimationTick(uint32 milliseconds)
{
    mAnimationElapsedMs += milliseconds;
    if (mAnimationElapsedMs <= kAnimationStepMs)
        return;
    mAnimationElapsedMs = 0;
    // Copied before the mode may be cleared below; otherwise the last batch of a nightfall would
    // be switched off instead of on.
    const uint32 mode = mAnimationMode;
    const auto count = uint32(mNightChangeProps.size());
    uint32 end = mAnimationIndex + mAnimationBatchSize;
    // The sweep ends when a batch would run past the list. A batch that ends exactly at its end
    // leaves the mode set, and the following tick finds nothing left and clears it.
    if (end > count)
    {
        end = count;
        mAnimationMode = kAnimationNone;
    }
    for (; mAnimationIndex < end; ++mAnimationIndex)
        if (cIVQMPropOccupant* prop = mNightChangeProps[mAnimationIndex])
            prop->SetState(mode == kAnimationOn ? uint32(IsCellPowered(prop)) : 0);
}

// Sets all night-change props in one go, lighting those in powered cells, and cancels a sweep
// under way.
void cVQMPropDeveloper::SwitchNightChangeProps(bool on)
{
    DropEmpty(mNightChangeProps);
    for (const auto& prop : mNightChangeProps)
        prop->SetState(on ? uint32(IsCellPowered(prop)) : 0);
    // Entries may have been dropped, so the old index no longer means anything.
    mAnimationIndex = 0;
    mAnimationMode = kAnimationNone;
}

// Under a clock held at noon or at midnight the props switch at once.
void cVQMPropDeveloper::DoDayAndNight(uint64 daybreak)
{
    cIVQM24HourClock* clock = WL::sp24HourClock;
    if (!clock)
        return;
    // Noon goes only with daybreak and midnight only with nightfall. In the other visual modes
    // nothing happens here, and the change is left to the sweep.
    if (daybreak == kDaybreak && clock->GetVisualTimeMode() == cIVQM24HourClock::kVisualTimeNoon)
        SwitchNightChangeProps(false);
    else if (daybreak == kNightfall && clock->GetVisualTimeMode() == cIVQM24HourClock::kVisualTimeMidnight)
        SwitchNightChangeProps(true);
}

void cVQMPropDeveloper::DoHourChanged()
{
    cIVQM24HourClock* clock = WL::sp24HourClock;
    if (!clock)
        return;
    // Minutes become a fraction of the hour: 13:30 gives 13.5.
    const float hour = float(clock->GetHour()) + float(clock->GetMinute()) / kMinutesPerHour;
    // mLastHour moves only when a change gets through, so small steps add up until they reach the
    // threshold. Going from 23.9 to 0 is a difference of 23.9 and counts as a large change.
    if (std::fabs(mLastHour - hour) < mHourChangeThreshold)
        return;
    mLastHour = hour;
    DropEmpty(mTimedProps);
    for (const auto& prop : mTimedProps)
    {
        float start = 0.0f;
        float end = 0.0f;
        prop->GetTimeOfDayRange(start, end);
        prop->SetPropTimerState(cIVQMPropOccupant::kTimeOfDay, InHourRange(hour, start, end));
    }
}

// The message carries a copy of the lot; the lot standing at its place with
// its size is the one meant.
void cVQMPropDeveloper::DoLotHabitationChanged(cIHBUnknown* lotCopy, uint64 newState, uint64 formerState)
{
    const auto copy = VQMSimNumbers::Face<cIVQMLot>(lotCopy);
    if (!copy || !mpLotManager)
        return;
    int x = 0;
    int z = 0;
    copy->GetLocation(x, z);
    uint8 width = 0;
    uint8 depth = 0;
    copy->GetSize(width, depth);
    // A lot that has gone, or been replaced by one of another size, fails the test below and gets
    // no update.
    cIVQMLot* lot = mpLotManager->GetLot(x, z, true);
    uint8 lotWidth = 0;
    uint8 lotDepth = 0;
    if (lot)
        lot->GetSize(lotWidth, lotDepth);
    if (!lot || lotWidth != width || lotDepth != depth)
        return;
    // The copy tells whether the lot is livable, but the props are removed from the standing lot.
    if (!copy->IsInLivableState())
        RemoveOptionalPropsInLot(lot);
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    // The state props are updated by way of a posted message, which DoMessage answers by finding
    // the lot again from its cell.
    cJXAutoRefCount<cJXMessage2Standard> post(new cJXMessage2Standard());
    post->SetType(kMsgLotStateProps);
    post->SetData1(uint64(x));
    post->SetData2(uint64(z));
    post->SetData3(newState == cIVQMLot::kOccupied && formerState == cIVQMLot::kConstructing ? 1 : 0);
    server->MessagePost(post, false);
}

// Compares the state each prop watches with the lot's own: a match gives state 0, anything else 1.
// A prop watching 3 gets 0 while the lot is in state 3. Props without the property are left alone.
void cVQMPropDeveloper::UpdateLotStateProps(cIVQMLot* lot)
{
    if (!lot || !mpPropManager)
        return;
    const uint32 state = uint32(lot->GetState());
    ilist<cIVQMOccupant*> props;
    mpPropManager->GetLotProps(props, lot);
    for (cIVQMOccupant* occupant : props)
    {
        uint8 watched = 0;
        const auto prop = VQMSimNumbers::Face<cIVQMPropOccupant>(occupant);
        if (prop &&
            cKZPropertyHelp::GetPropertyValue(occupant->AsPropertyHolder(), kPropertyLotState, watched))
            prop->SetState(watched != state ? 1 : 0);
        // Done for every occupant, including those that are not props, since each list entry holds
        // a reference.
        occupant->Release();
    }
}
