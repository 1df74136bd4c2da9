// The commercial simulator as a city component: its set-up, its references
// and the messages it answers.
#include "VQMSim/Business/cVQMCommercialSimulator.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

// Out of line, as the header only forward-declares the classes its references point to.
cVQMCommercialSimulator::cVQMCommercialSimulator() = default;

cVQMCommercialSimulator::~cVQMCommercialSimulator()
{
    // A loaded city may be dropped before Init.
    DropMap(mOfficeMediumProximity);
    DropMap(mOfficeHighProximity);
}

bool cVQMCommercialSimulator::Init()
{
    if (mbInitialized)
        return true;
    // Set before any step can fail: when Init stops at the demands, Shutdown still finds the flag
    // set and gives back the clock, the subscription and the references.
    mbInitialized = true;
    TakeReferences();
    // The city taken just above is passed on here, so TakeReferences has to come first.
    mLinks.JoinClock(mpCity, kAgentName, cVQMSimulator::kAgentRunsEstablished,
                     {cVQMSimulator::kIntervalSimulationBegin, cVQMSimulator::kIntervalIdle,
                      cVQMSimulator::kIntervalDay, cVQMSimulator::kIntervalMonth});
    // Maps of a record read before the city knew its size.
    SetAsideMapThatDoesNotFit(mOfficeMediumProximity);
    SetAsideMapThatDoesNotFit(mOfficeHighProximity);
    if (!TakeDemands())
        return false;
    // Runs after the layout checks, which empty a reference whose map does not fit; such a map is
    // replaced here, while one that fits is kept.
    MakeMissingMap(mOfficeMediumProximity, kMediumMapInstance);
    MakeMissingMap(mOfficeHighProximity, kHighMapInstance);
    return true;
}

bool cVQMCommercialSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    DropMap(mOfficeMediumProximity);
    DropMap(mOfficeHighProximity);
    // Needs the city reference, which ReleaseReferences clears.
    mLinks.LeaveClock(mpCity);
    ReleaseReferences();
    return true;
}

void cVQMCommercialSimulator::TakeReferences()
{
    // Subscribes only when no server is held, so taking the references again does not subscribe
    // twice.
    if (!mpMessageServer)
    {
        mpMessageServer = WL::spMS2;
        mLinks.Subscribe(mpMessageServer, kSubscribedMessages);
    }
    mpCity = WL::spCity;
    mpBuildingDevelopmentSimulator = WL::spBuildingDevelopmentSim;
}

void cVQMCommercialSimulator::ReleaseReferences()
{
    mpCity = nullptr;
    mpBuildingDevelopmentSimulator = nullptr;
    // The server must still be held here; clearing the pointer first would leave nothing to
    // unsubscribe from.
    mLinks.Unsubscribe(mpMessageServer);
    mpMessageServer = nullptr;
    mpMediumOfficeDemand = nullptr;
    mpHighOfficeDemand = nullptr;
}

bool cVQMCommercialSimulator::TakeDemands()
{
    cIVQMDemandSimulator* demands = WL::spDemandSim;
    if (!demands)
        return false;
    mpMediumOfficeDemand = demands->GetDemand(kMediumOfficeDemand, 0);
    mpHighOfficeDemand = demands->GetDemand(kHighOfficeDemand, 0);
    // One missing demand is enough to make Init fail.
    return mpMediumOfficeDemand && mpHighOfficeDemand;
}

// 0x3330 gives the high-wealth map and 0x3320 the medium one. Either can be null before Init has
// made the missing maps and after Shutdown has dropped them.
cIVQMSimGrid<uint8>* cVQMCommercialSimulator::GetProximityMap(uint32 developerType) const
{
    if (developerType == kHighOfficeType)
        return mOfficeHighProximity;
    if (developerType == kMediumOfficeType)
        return mOfficeMediumProximity;
    return nullptr;
}

bool cVQMCommercialSimulator::DoMessage(cIHBMessage2* message)
{
    switch (message->GetType())
    {
    case kMsgOccupantInserted:
    case kMsgOccupantRemoved:
        DoOccupantChanged(message);
        break;
    case cVQMSimulator::kMsgNewDay:
    // An idle interval and a new day each advance the recompute by one step; the clock's other
    // intervals fall through to the default.
    case cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle:
        StepProximity();
        break;
    default:
        break;
    }
    return true;
}

void cVQMCommercialSimulator::DoOccupantChanged(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    // The type in the third datum is checked first, so the pointer is read as an occupant only for
    // buildings.
    if (standard->GetData3() == kBuildingOccupantType &&
        IsOfficeBuilding(static_cast<cIVQMOccupant*>(standard->GetVoid1())))
        mbProximityDirty = true;
}

bool cVQMCommercialSimulator::IsOfficeBuilding(cIVQMOccupant* occupant)
{
    const auto building = VQMSimNumbers::Face<cIVQMBuildingOccupant>(occupant);
    // Wealth is not looked at, so an office of any wealth marks both maps for recompute.
    return building && building->GetBuildingProfile().mPurpose == kOfficePurpose;
}
