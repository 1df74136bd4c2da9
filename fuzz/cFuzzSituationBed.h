/*
 * Turns fuzz bytes into a world of fakes for one mission, initialises a situation manager in it
 * and checks the cells that manager keeps. The constructor installs the fakes, then draws ground,
 * lot, neighbor connection and cars from the reader in that order, with the manager's Init last.
 * DrivePlayer goes on drawing from the same reader, so the reader must outlive the bed, and
 * reordering the draws changes what a saved input means. Once the bytes run out each draw is 0,
 * which still gives one car.
 */
#pragma once
#include "VQMAdvisors/Situations/cIVQMCitySituationAdvice.h"
#include "VQMAdvisors/tests/Situations/CoverageGround.h"
#include "VQMAdvisors/tests/Situations/SituationStartWorld.h"
#include "VQMAdvisors/tests/Situations/SituationWorld.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

// The 64-cell city a fuzzed mission runs in: ground of zones, water and
// roads, a lot, cars of the mission's own groups and occupants of its
// target groups, all placed by the bytes, with the services the situation
// manager reaches, in the global accessors while it lives.
class cFuzzSituationBed
{
public:
    static constexpr int kCells = 64;

    cFuzzSituationBed(cFuzzByteReader& bytes, cIVQMCitySituationAdvice& mission) : mBytes(bytes)
    {
        mDispatch.mpView = &mIndicators;
        mLots.mpLot = &mLot;
        WL::spMS2 = &mServer;
        WL::spVQM = &mApp;
        WL::spDispatchManager = &mDispatch;
        WL::spVehicleManager = &mCars;
        WL::spEffectsManager = &mEffects;
        WL::spBudgetSim = &mBudget;
        WL::spAuraSim = &mAura;
        WL::spOccupantManager = &mOccupants;
        WL::spLotManager = &mLots;
        WL::spNeighborsSim = &mNeighbors;
        PaintGround();
        PlaceLot();
        // Not clamped, unlike the ground and the lot: the connection's cell may lie up to four
        // cells outside the city.
        mNeighbors.mConnections.emplace_back().mCellX = Cell();
        // A group named by several lists stays in the vector several times, so PlaceCars picks it
        // more often.
        std::vector<uint32> groups = mission.GetAutomataGroups();
        for (const auto* list :
             {&mission.GetTargetGroups(), &mission.GetTargetSequence(), &mission.GetEvadeList()})
            groups.insert(groups.end(), list->begin(), list->end());
        groups.push_back(mission.GetCoverageOccupantGroup());
        mCars.mGroups.insert(groups.begin(), groups.end());
        PlaceCars(groups);
        mManager = new cRunningSituations;
        mManager->Init();
    }
    ~cFuzzSituationBed()
    {
        mManager->EndSituation();
        mManager->Shutdown();
        // mManager is declared before the fakes and would be destroyed after them, so its
        // reference is dropped here, while fakes and accessors are still in place.
        mManager = nullptr;
        WL::spMS2 = nullptr;
        WL::spVQM = nullptr;
        WL::spDispatchManager = nullptr;
        WL::spVehicleManager = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spAuraSim = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spNeighborsSim = nullptr;
    }
    // The accessors point at this object's own members, and a copy's destructor would clear them
    // under the original.
    cFuzzSituationBed(const cFuzzSituationBed&) = delete;
    cFuzzSituationBed& operator=(const cFuzzSituationBed&) = delete;

    // The car the player drives: the first one placed.
    cSituationCar& Player() { return mCarStore.front(); }
    // Moves the player a step the bytes choose, within a cell of the city.
    void DrivePlayer()
    {
        cSituationCar& car = Player();
        car.mPosition[0] = Metres();
        car.mPosition[2] = Metres();
        car.mHeading[0] = float(int(mBytes.Next<uint8_t>() % 3) - 1);
        car.mHeading[2] = float(int(mBytes.Next<uint8_t>() % 3) - 1);
        car.mFlags =
            mBytes.Next<uint8_t>() % 2 ? cSituationCar::kDrivable | 0x2000 : cSituationCar::kDrivable;
    }
    // No cell outside the city is kept or marked.
    void CheckCellsInCity()
    {
        for (const auto& cell : mManager->GetRemainingCells())
            FuzzRequire(cell.x < kCells && cell.z < kCells);
        FuzzRequire(mManager->GetCoveredCount() <= kCells * kCells);
        // The rfind from position 0 is a prefix test on the effect's name. An edge of 64 passes
        // here, although a cell index stops at 63.
        for (const auto& effect : mEffects.mMade)
            for (const auto& [type, values] : effect->mFloatParams)
                if (type == kCellRectParam && effect->mName.rfind("mission_selection", 0) == 0)
                    FuzzRequire(values.size() == 4 && values[0] >= 0.0f && values[1] >= 0.0f &&
                                values[2] <= float(kCells) && values[3] <= float(kCells));
    }

    cJXAutoRefCount<cRunningSituations> mManager;

private:
    static constexpr uint32 kCellRectParam = 12;
    static constexpr uint32 kCarGroup = 0x4002;

    // From -4 to 67, to reach past both edges: byte 70 gives 66, byte 75 wraps to 3 and gives -1.
    int Cell() { return int(mBytes.Next<uint8_t>() % (kCells + 8)) - 4; }
    // From -32 to 1055. At 16 metres a cell the city ends at 1024, so a place can lie up to two
    // cells outside it.
    float Metres() { return float(mBytes.Next<uint16_t>() % ((kCells + 4) * 16)) - 32.0f; }

    void PaintGround()
    {
        for (int count = mBytes.Next<uint8_t>() % 8; count > 0; --count)
        {
            // One byte picks both kind and detail: 9 is a zone of type 3, 7 is water, 8 is a
            // network with the bit 1u << 2.
            const uint8_t kind = mBytes.Next<uint8_t>();
            // Separate variables fix the order of the draws; call arguments would be evaluated in
            // an unspecified order.
            const int x1 = Inside(Cell());
            const int z1 = Inside(Cell());
            const int x2 = Inside(Cell());
            const int z2 = Inside(Cell());
            if (kind % 3 == 0)
                mGround.Zone(x1, z1, x2, z2, static_cast<signed char>(kind / 3 % 16));
            else if (kind % 3 == 1)
                mGround.Water(x1, z1, x2, z2);
            else
                mGround.Network(x1, z1, x2, z2, 1u << (kind / 3 % 8), mOccupants.mOccupants);
        }
    }
    static int Inside(int cell) { return cell < 0 ? 0 : cell >= kCells ? kCells - 1 : cell; }
    // A lot lies in the city, as every lot the game makes does.
    void PlaceLot()
    {
        const int x1 = Inside(Cell());
        const int z1 = Inside(Cell());
        const int x2 = Inside(Cell());
        const int z2 = Inside(Cell());
        // Corners are drawn in either order: x values 50 and 10 become 10 to 50.
        mLot.mRect = {std::min(x1, x2), std::min(z1, z2), std::max(x1, x2), std::max(z1, z2)};
    }

    void PlaceCars(const std::vector<uint32>& groups)
    {
        // One to six cars, never none, because Player takes the front of the list without a check.
        for (int count = 1 + mBytes.Next<uint8_t>() % 6; count > 0; --count)
        {
            const uint32 group = groups.empty() ? kCarGroup : groups[mBytes.Next<uint8_t>() % groups.size()];
            cSituationCar& car = mCarStore.emplace_back(group, &mGroup);
            mCars.mCars.push_back(&car);
            car.mPosition[0] = Metres();
            car.mPosition[2] = Metres();
            car.mBehavior = mBytes.Next<uint8_t>() % 2 ? cVQMCitySituationManager::kBehaviorChase : 0;
            cUncounted<cFakeOccupant>& occupant = mPlaced.emplace_back();
            occupant.mGroups.insert(group);
            // One draw sets both ends, so the occupant is a point, placed independently of the
            // car.
            occupant.mMin[0] = occupant.mMax[0] = Metres();
            occupant.mMin[2] = occupant.mMax[2] = Metres();
            mOccupants.mOccupants.push_back(&occupant);
        }
    }

    cFuzzByteReader& mBytes;
    cSizedCity mCity{kCells, kCells};
    cCoverageGround mGround{kCells};
    cFakeMessageServer2 mServer;
    cPreferencesApp mApp;
    cSituationIndicators mIndicators;
    cSituationDispatch mDispatch;
    cSituationCars mCars;
    cFakeEffectsManager mEffects;
    cSituationBudget mBudget;
    cSituationAura mAura;
    cStartOccupants mOccupants;
    cCoverageLot mLot;
    cCoverageLots mLots;
    cFakeNeighborsSimulator mNeighbors;
    cVQMOccupantGroupTemplate mGroup{kCarGroup};
    // A list, since mCars keeps pointers to the elements and a growing vector would move them;
    // mPlaced is one for the same reason.
    std::list<cSituationCar> mCarStore;
    std::list<cUncounted<cFakeOccupant>> mPlaced;
};
