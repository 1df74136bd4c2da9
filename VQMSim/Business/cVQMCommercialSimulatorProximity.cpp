// The office proximity maps: their recompute, their layout and the record
// that keeps them.
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMSim/Business/cVQMCommercialSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Simulator/VQMMakeSimGrid.h"
#include "VQMSim/Simulator/VQMReadSimGrid.h"

#include <utility>

namespace
{
// The distance where no office of the wealth stands.
constexpr uint8 kNoOfficeBuilding = 255;
} // namespace

// From rest, a change takes three steps: the first clears the dirty flag and moves to kStateBegin,
// the second fills the medium map, the third fills the high map and returns to rest.
void cVQMCommercialSimulator::StepProximity()
{
    switch (mProximityState)
    {
    case kStateBegin:
    case kStateMedium:
        ComputeMap(mOfficeMediumProximity, kMediumWealth);
        mProximityState = kStateHigh;
        break;
    case kStateHigh:
        ComputeMap(mOfficeHighProximity, kHighWealth);
        mProximityState = kStateRest;
        break;
    default:
        // The change is taken up on the next step, one map per step.
        if (mbProximityDirty)
        {
            // Cleared before the maps are filled, so an office that changes during the run sets it
            // again and starts another round once the state is back at rest.
            mbProximityDirty = false;
            mProximityState = kStateBegin;
        }
        break;
    }
}

void cVQMCommercialSimulator::ComputeMap(cIVQMSimGrid<uint8>* map, int32 wealth) const
{
    if (!map)
        return;
    cIVQMSimGrid<uint8>* buildings =
        mpBuildingDevelopmentSimulator ? mpBuildingDevelopmentSimulator->GetBuildingMap() : nullptr;
    if (!buildings)
    {
        // Without a building map, each cell gets 255, as if no office stood anywhere.
        map->SetTractValues(kNoOfficeBuilding);
        return;
    }
    // The key joins purpose and wealth: the medium map looks for purpose 3 with wealth 2, the high
    // map for purpose 3 with wealth 3.
    cVQMMapUtilities::FloodFillDistance(
        map, buildings, mpBuildingDevelopmentSimulator->GetBuildingMapKey(kOfficePurpose, wealth));
}

bool cVQMCommercialSimulator::MapFits(const cIVQMSimGrid<uint8>* map)
{
    // No map counts as fitting, so a record saved without one is accepted and Init makes it later.
    return !map || (map->GetTractSize() == kMapTractSize && VQMSimGridFitsCity(map));
}

void cVQMCommercialSimulator::SetAsideMapThatDoesNotFit(tMap& map)
{
    if (MapFits(map))
        return;
    DropMap(map);
    // The replacement starts without distances, so a recompute must follow.
    mbProximityDirty = true;
}

void cVQMCommercialSimulator::MakeMissingMap(tMap& map, uint32 instance) const
{
    if (map)
        return;
    cIVQMSimGrid<uint8>* made = VQMMakeSimGrid<uint8>(mnTractSize, instance);
    map = made;
    // The member holds its own reference by now, so the one that came with making the grid is
    // given back.
    if (made)
        made->Release();
}

void cVQMCommercialSimulator::DropMap(tMap& map)
{
    if (map)
        map->Shutdown();
    map = nullptr;
}

bool cVQMCommercialSimulator::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    // The state itself is not saved. A city saved in kStateHigh with the dirty flag clear still
    // writes 1, so the half-done recompute starts over after loading.
    stream.SetUint8(mbProximityDirty || mProximityState != kStateRest ? 1 : 0);
    return VQMWriteHBSerializable(stream, static_cast<const cIVQMSimGrid<uint8>*>(mOfficeMediumProximity)) &&
           VQMWriteHBSerializable(stream, static_cast<const cIVQMSimGrid<uint8>*>(mOfficeHighProximity)) &&
           !stream.GetError();
}

bool cVQMCommercialSimulator::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    uint8 needsRecompute = 0;
    // Read into locals first; the members change only once the whole record has passed.
    tMap medium, high;
    // The maps are loaded at once, so that a layout the city cannot use
    // refuses the record here rather than reaching the growth developers.
    if (!stream.GetUint16(version) || version != kRecordVersion || !stream.GetUint8(needsRecompute) ||
        !VQMReadSimGrid(stream, medium, true) || !MapFits(medium) || !VQMReadSimGrid(stream, high, true) ||
        !MapFits(high) || stream.GetError())
        return false;
    mbProximityDirty = needsRecompute != 0;
    AdoptMap(mOfficeMediumProximity, medium);
    AdoptMap(mOfficeHighProximity, high);
    return true;
}

void cVQMCommercialSimulator::AdoptMap(tMap& mine, tMap& read)
{
    // The record may hand back the very grid already held; shutting that down would ruin the map
    // about to be adopted.
    if (static_cast<cIVQMSimGrid<uint8>*>(mine) != static_cast<cIVQMSimGrid<uint8>*>(read))
        DropMap(mine);
    mine = std::move(read);
}
