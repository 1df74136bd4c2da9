// The messages the lot developer answers.
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

namespace
{
// The tick carries the elapsed time in microseconds.
constexpr uint64 kMicrosecondsPerMs = 1000;
// The day-and-night message's data 2.
constexpr uint64 kNightfall = 0;
constexpr uint64 kDaybreak = 1;
// A newly established city checks its empty lots after a month.
constexpr uint32 kEmptyLotCheckDelayDays = 31;
} // namespace

// Answers true for message types it does not know as well. Only two cases can differ: a new day
// passes on the result of the daily pass, and an animation tick gives false while no night change
// runs.
bool cVQMLotDeveloper::DoMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case cVQMSimulator::kMsgNewDay:
        return DoDailySimulation();
    case kMsgPowerChanged:
        DoPowerChanged({int(standard->GetData1()), int(standard->GetData2()), int(standard->GetData3()),
                        int(standard->GetData4())});
        break;
    case kVQMMessageAnimationTick:
        // With no change under way the tick ends here, before any time is worked out.
        if (mNightChangeMode == kNightChangeNone)
            return false;
        // Whole milliseconds only: a tick of 16,700 microseconds passes on 16, and the rest is
        // dropped.
        DoAnimationTick(uint32(standard->GetData2() / kMicrosecondsPerMs));
        break;
    case kMsgOccupantInserted:
    case kMsgOccupantRemoved:
        DoOccupantMessage(message->GetType(), uint32(standard->GetData3()),
                          static_cast<cIVQMOccupant*>(standard->GetVoid1()));
        break;
    case kMsgCityEstablished:
        // A city established on day 1000 gets its check on day 1031.
        mEmptyLotCheckDate = Today() + kEmptyLotCheckDelayDays;
        break;
    case kMsgTrafficMapsFinal:
        UpdateDemandPositive();
        break;
    case kMsgDayAndNight:
        DoDayAndNight(standard->GetData2());
        break;
    case kMsgLotConditionChanged:
        DoLotConditionChanged(standard->GetIHBUnknown());
        break;
    case kMsgLotStateChanged:
        DoLotStateChanged(VQMSimNumbers::Face<cIVQMLot>(standard->GetIHBUnknown()), standard->GetData1(),
                          standard->GetData2());
        break;
    default:
        break;
    }
    return true;
}

// Sorts insertions and removals by occupant type: networks only raise flags, buildings are handled
// at once, and other types are ignored.
void cVQMLotDeveloper::DoOccupantMessage(uint32 messageType, uint32 occupantType, cIVQMOccupant* occupant)
{
    if (occupantType == kOccupantTypeNetwork)
    {
        // A new network piece and a removed one are treated alike, since either can change which
        // lots have access. Setting flags keeps this cheap when many pieces change in a row.
        mbRoadAccessChanged = true;
        mbBusinessUnitsChanged = true;
        return;
    }
    if (occupantType != kOccupantTypeBuilding)
        return;
    // DoMessage passes on just the two occupant messages, so whatever is not an insertion is a
    // removal.
    if (messageType == kMsgOccupantInserted)
        DoOccupantInserted(occupant);
    else
        DoOccupantRemoved(occupant);
}

// Gives 0 when there is no simulator, so dates worked out from it then count from day 0.
uint32 cVQMLotDeveloper::Today() const
{
    cIVQMSimulator* simulator = WL::spSimulator;
    return simulator ? simulator->GetSimDateNumber() : 0;
}

// Keeps the answer in a flag, refreshed when the traffic maps are final. Demand of exactly 0 is
// not positive, and a missing simulator or demand also gives false.
void cVQMLotDeveloper::UpdateDemandPositive()
{
    cIVQMDemandSimulator* demands = WL::spDemandSim;
    const cIVQMDemand* demand = demands ? demands->GetDemand(kResidentialDemand, kDemandOffset) : nullptr;
    mbDemandPositive = demand && demand->QueryDemandValue() > 0.0f;
}

// Under a clock held at night (or at noon) every building switches at once;
// otherwise a batch at a time in random order.
void cVQMLotDeveloper::DoDayAndNight(uint64 daybreak)
{
    // Any other value is dropped, because the code below would take it for daybreak.
    if (daybreak != kNightfall && daybreak != kDaybreak)
        return;
    const bool lit = daybreak == kNightfall;
    const eNightChangeMode mode = lit ? kNightChangeLightsOn : kNightChangeLightsOff;
    // The held time must match the message: nightfall under a clock held at noon still goes the
    // gradual way.
    const auto heldMode = lit ? cIVQM24HourClock::kVisualTimeMidnight : cIVQM24HourClock::kVisualTimeNoon;
    cIVQM24HourClock* clock = WL::sp24HourClock;
    if (!clock || clock->GetVisualTimeMode() != heldMode)
    {
        StartNightChange(mode);
        return;
    }
    SwitchNightChangeBuildings(mode);
    // The buildings have switched by now, so without a message server only the announcement is
    // left out.
    if (!mpMessageServer)
        return;
    // Posted on this path alone and after the switch; the gradual change returned above.
    cJXAutoRefCount<cJXMessage2Standard> switched(new cJXMessage2Standard());
    switched->SetType(kMsgAllLightsSwitched);
    mpMessageServer->MessagePost(switched, false);
}

// The message carries a copy of the lot: the developer paints the lot that
// stands at its place, when that one is built on.
void cVQMLotDeveloper::DoLotConditionChanged(cIHBUnknown* object)
{
    // Serves only to find the place. State and configuration are read from the lot the manager
    // holds there.
    const auto changed = VQMSimNumbers::Face<cIVQMLot>(object);
    if (!changed || !mpLotManager)
        return;
    int x = 0;
    int z = 0;
    changed->GetLocation(x, z);
    cIVQMLot* lot = mpLotManager->GetLot(x, z, true);
    // A lot still under construction is passed over, unlike in the water test, which counts it as
    // built on.
    if (lot && (lot->GetState() == cIVQMLot::kOccupied || lot->GetState() == cIVQMLot::kVacant))
        SetNormalLotBaseTexture(lot, lot->GetLotConfiguration(), true);
}
