// The daily renewal of the published grid, the end of a cycle with its
// average and hotspots, and the fires a cycle may start.
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Memory/LinearRandomIterator.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMDisasters/cIVQMDisasterManagerFire.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Simulator/VQMRenewTracts.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Publishes the flammability grid a few tracts at a time and closes each cycle with an average,
// hotspots and perhaps a fire. Each step derives one tract's published value from its raw value,
// adds it to the running sums if the tract is zoned and keeps it as a hotspot candidate if it is
// high enough. The end of the cycle turns the sums into the average and the candidates into
// hotspots, and empties both for the next cycle. The fire draw comes last because it may pick from
// the hotspots just made.
void cVQMFlammabilitySimulator::DoDailySimulation()
{
    if (!mpFlammabilityGrid || !mpRawFlammabilityGrid)
        return;
    VQMRenewTracts(
        mTractIterator, mnTractsPerDay, [this] { EndOfCycle(); },
        [this](int32 x, int32 z) { StepTract(x, z); });
}

void cVQMFlammabilitySimulator::StepTract(int32 x, int32 z)
{
    if (!InGrids(x, z))
        return;
    const uint8 raw = mpRawFlammabilityGrid->GetTractValue(x, z);
    uint8 published = 0;
    if (raw != 0)
    {
        // With a factor of 1.2 a raw 170 becomes 204; without water, at the default 1.1, that
        // becomes 224. Each scaling rounds and stops at 255 on its own.
        published = Scaled(float(raw), mfFlammabilityFactor);
        if (!IsTractWatered(x, z))
            published = Scaled(float(published), mfUnwateredFactor);
        mpFlammabilityGrid->SetTractValue(x, z, published);
        // Strictly above: at the default threshold of 196 a tract needs 197. Zoning plays no part
        // here, so unzoned tracts can form hotspots too.
        if (published > mnHotspotThreshold)
            mHotspotCandidates.push_back({x, z, 1});
    }
    // A zoned tract with nothing flammable on it still counts, with 0, and so lowers the average.
    if (IsTractZoned(x, z))
    {
        mnCycleZonedTracts = VQMSimNumbers::WrapAdd(mnCycleZonedTracts, 1);
        mnCycleSum = VQMSimNumbers::WrapAdd(mnCycleSum, int32(published));
    }
}

bool cVQMFlammabilitySimulator::IsTractWatered(int32 x, int32 z) const
{
    // Without a plumbing simulator every tract counts as unwatered and takes the higher factor.
    return mpPlumbingSimulator && mpPlumbingSimulator->IsCellWatered(x, z);
}

bool cVQMFlammabilitySimulator::IsTractZoned(int32 x, int32 z) const
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    return zones && zones->GetZoneType(x, z) != 0;
}

void cVQMFlammabilitySimulator::EndOfCycle()
{
    // Whole-number division drops the remainder: a sum of 1010 over 40 zoned tracts gives 25. The
    // test avoids dividing by zero, and the clamp keeps a sum that has wrapped around within a
    // byte.
    mnAverageFlammability =
        mnCycleZonedTracts > 0 ? uint8(std::clamp(mnCycleSum / mnCycleZonedTracts, 0, 255)) : 0;
    mnCycleSum = mnCycleZonedTracts = 0;
    PostCycleEnded();
    if (cIVQMHistoryWarehouse* history = WL::spHistoryWarehouse)
        history->RecordHistoryData(kHistoryAverage, mnAverageFlammability);
    // Reads the candidates, so they may be cleared only afterwards.
    ComputeHotspotList();
    mHotspotCandidates.clear();
    TryRandomFirestart();
}

void cVQMFlammabilitySimulator::PostCycleEnded()
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kMsgCycleEnded);
    // The class has several bases, and a void pointer forgets which one it came from; the cast
    // fixes the address as that of the simulator interface.
    message->SetVoid1(static_cast<cIVQMFlammabilitySimulator*>(this));
    message->SetIHBUnknown(static_cast<cIVQMFlammabilitySimulator*>(this));
    server->MessagePost(message, false);
}

void cVQMFlammabilitySimulator::TryRandomFirestart()
{
    cIVQMTutorialSystem* tutorial = WL::spTutorialSystem;
    if (tutorial && tutorial->IsTutorial())
        return;
    // The draw is out of 100, so the chances it is compared with are percentages: the default 0.01
    // means about one cycle in ten thousand. The same draw goes on to the hotspots when no random
    // building is lit.
    const auto draw = float(mRandom.RandomDoubleRangeUniform(0.0, 100.0));
    if (mfRandomFireChance > draw && IgniteBuildingOfRandomLot())
        return;
    IgniteHotspot(draw);
}

bool cVQMFlammabilitySimulator::IgniteBuildingOfRandomLot()
{
    cIVQMLot* lot = mpLotManager ? mpLotManager->GetRandomLot() : nullptr;
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    cIVQMOccupant* occupant = building ? building->AsOccupant() : nullptr;
    if (!occupant || !mpCity)
        return false;
    float position[3] = {};
    occupant->GetPosition(position);
    int cellX = 0, cellZ = 0;
    mpCity->PositionToCell(position[0], position[2], cellX, cellZ);
    // The fire manager lets the cell's flammability decide.
    IgniteCell(cellX, cellZ, true);
    // True means that a building was found and its cell passed on, not that a fire has started.
    return true;
}

void cVQMFlammabilitySimulator::IgniteHotspot(float draw)
{
    if (mHotspots.empty() || !mpHotspotFireCurve)
        return;
    // Copied because the shuffled order asks for hotspots by index, which a list cannot give
    // directly.
    const std::vector<tHotspot> hotspots(mHotspots.begin(), mHotspots.end());
    LinearRandomIterator order([this](uint32 n) { return mRandom.RandomUint32Uniform(n); });
    order.SetSize(int32(hotspots.size()));
    order.Reset(true);
    for (int32 index = 0; order.Next(index);)
    {
        const tHotspot& hotspot = hotspots[size_t(index)];
        // The curve turns a hotspot's tract count into a percentage: an output of 35 beats a draw
        // of 30. The first hotspot to win ends the search, so at most one is lit.
        if (mpHotspotFireCurve->GetOutputValue(float(hotspot.count)) > draw)
        {
            // Converts the tract to the cell at its middle: with a tract size of 4, tract 5 gives
            // cell 22; with size 1 the tract and cell numbers agree.
            IgniteCell(hotspot.x * mnTractSize + mnTractSize / 2, hotspot.z * mnTractSize + mnTractSize / 2,
                       false);
            return;
        }
    }
}

void cVQMFlammabilitySimulator::IgniteCell(int32 x, int32 z, bool useChance)
{
    cIVQMDisasterLayer* layer = WL::spDisasterLayer;
    cIVQMDisasterManager* manager =
        layer ? layer->GetDisasterManager(cIVQMDisasterManagerFire::kDisasterID) : nullptr;
    const auto fire = VQMSimNumbers::Face<cIVQMDisasterManagerFire>(manager);
    if (!fire)
        return;
    fire->IgniteCell(uint32(x), uint32(z), useChance, false, 0);
    fire->SetCause(kFireCause);
}
