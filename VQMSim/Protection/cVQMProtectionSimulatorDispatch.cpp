// The protection base as a dispatch source: where its units can go, which
// station sends one, and taking a unit back.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cVQMProtectionSimulator.h"

// The two answers are separate: the return value tells whether a unit may go to this spot at all,
// limitReached whether every unit is already out. With 4 units in all and 4 dispatched, a point on
// land gives true with limitReached set. On false the flag is not written, so the caller must set
// it beforehand.
bool cVQMProtectionSimulator::CanDispatch(float x, float z, bool* limitReached)
{
    const uint32 most = GetMaxPossibleDispatchCount();
    const cITRNTerrainMap* terrain = WL::spTerrainMap;
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    // Ground units cannot reach the sea.
    if (most == 0 || !terrain || !(terrain->GetAltitude(x, z) > terrain->GetSeaLevel()) || !manager)
        return false;
    if (limitReached)
        *limitReached = uint32(manager->GetDispatchCount(ProtectionGetDispatchType())) >= most;
    return true;
}

uint32 cVQMProtectionSimulator::GetMaxPossibleDispatchCount()
{
    return VQMDispatchUnits::TotalUnits(*this, mStations);
}

uint32 cVQMProtectionSimulator::CopyOccupantList(ilist<cIVQMOccupant*>& to,
                                                 const std::list<cIVQMOccupant*>& from)
{
    return VQMDispatchUnits::CopyStations(to, from);
}

bool cVQMProtectionSimulator::GetStations(ilist<cIVQMOccupant*>& stations)
{
    stations.clear();
    // The list was emptied first, so true means that at least one station was copied in. The
    // caller then holds a reference to each.
    return CopyOccupantList(stations, mStations) != 0;
}

bool cVQMProtectionSimulator::CanSend(cIVQMOccupant* station)
{
    uint32 flags = 0;
    // Zero availability flags mean that the station has no unit at home to send.
    if (!GetDispatchesAtStation(station, &flags, nullptr, nullptr) || flags == 0)
        return false;
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetOccupantLot(station) : nullptr;
    // Only a known lot without road access holds a station back; one with no lot, or a city
    // without a lot manager, passes.
    return !lot || lot->HasRoadAccess();
}

cIVQMOccupant* cVQMProtectionSimulator::DispatchFromNearestStation(float x, float z, uint32* callNumber)
{
    // CanSend filters the candidates here. DispatchFromStation goes to SendUnit without it, so the
    // road check belongs to this path.
    return VQMDispatchUnits::SendFromNearest(*this, mStations, x, z, callNumber,
                                             [this](cIVQMOccupant* candidate) { return CanSend(candidate); });
}

bool cVQMProtectionSimulator::DispatchFromStation(cIVQMOccupant* station, uint32* callNumber)
{
    return VQMDispatchUnits::SendUnit(*this, station, callNumber, FlagsSetter());
}

bool cVQMProtectionSimulator::RevokeDispatchFromStation(cIVQMOccupant* station, uint32 callNumber)
{
    return ReturnDispatchToStation(station, callNumber);
}

bool cVQMProtectionSimulator::ReturnDispatchToStation(cIVQMOccupant* station, uint32 callNumber)
{
    return VQMDispatchUnits::ReturnUnit(*this, station, callNumber, FlagsSetter());
}

VQMDispatchUnits::tSetFlags cVQMProtectionSimulator::FlagsSetter()
{
    // The function holds this simulator's pointer and must not outlive it.
    return [this](cIVQMOccupant* station, uint32 flags)
    { ProtectionSetStationAvailabilityFlags(station, flags); };
}

// The working flag is ignored because the rebuild asks the manager about each unit anew. The
// renewed square lies around the unit's position, not around its station.
void cVQMProtectionSimulator::DoDispatchActivated(uint32 dispatchID, bool)
{
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    cIVQMDispatchManager::DispatchInfo info;
    ProtectionEffect effect;
    if (manager && manager->GetDispatchInfo(dispatchID, info) &&
        ProtectionGetDispatchEffect(info.station, &effect))
        UpdateBothGridsByPosition(info.x, info.z, effect.radius);
}

void cVQMProtectionSimulator::DoDispatchEnd(uint32 dispatchID)
{
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    cIVQMDispatchManager::DispatchInfo info;
    // The station and call number come from the manager, so the unit is returned only while the
    // manager still knows the ID.
    if (manager && manager->GetDispatchInfo(dispatchID, info))
        ReturnDispatchToStation(info.station, info.callNumber);
}
