#pragma once
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Emergency/cVQMRiotPolice.h"
#include "VQMAutomata/tests/Emergency/EmergencyWorld.h"
#include "VQMAutomata/tests/Fixtures/PosedModel.h"
#include "VQMAutomata/tests/Fixtures/StateTestAutomaton.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMCrimeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/SwitchedDisasterLayer.h"

#include <vector>

// A patrol car whose models are posed models made for their keys.
class cTestPatrolCar : public cEmergencyProbe<cVQMPatrolCar>
{
public:
    static constexpr cHBPersistResourceKey kModelKey{0x5AD0E817, 0x7E570C00, 0x01000000};

    explicit cTestPatrolCar(cVQMTrafficAutomataManager* manager) : cEmergencyProbe(manager, kModelKey) {}

    bool MakeModelInstance(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out) override
    {
        *out = new cPosedModel(key);
        (*out)->AddRef();
        return true;
    }
    void GiveModel() { AddModelInstance(kModelKey); }
    // The car is never initialised, so the base's shutdown would keep its
    // models, which hold the car.
    bool Shutdown() override
    {
        UnloadModels();
        return cEmergencyProbe::Shutdown();
    }
    cPosedModel* Model() { return static_cast<cPosedModel*>(GetModelInstance()); }
    void Face(const cQ3DVector3& heading) { mOrientation = heading; }
    tAutomataState* Top() { return GetState(); }

protected:
    ~cTestPatrolCar() override = default;
};

// The one police station, its efficiency and dispatch radius as set.
class cOnePoliceStation : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    bool IsPoliceStation(cIVQMOccupant* occupant) override { return occupant && occupant == mpStation; }
    float GetStationDispatchRadius(cIVQMOccupant*) override { return mfRadius; }
    float GetStationEfficiency(cIVQMOccupant*) override { return mfEfficiency; }

    cIVQMOccupant* mpStation = nullptr;
    float mfRadius = 40.0f;
    float mfEfficiency = 1.0f;
};

// Crime props and one criminal at points; a prop in a state other than 0
// is no longer a crime.
class cCrimeScene : public cUncounted<cNullVQMCrimeSimulator>
{
public:
    cIVQMAutomaton* GetNearestCrimeSim(const cQ3DVector3& at, float distance) override
    {
        return mpCriminal && (mCriminalAt - at).GetLength() < distance ? mpCriminal.operator->() : nullptr;
    }
    cIVQMPropOccupant* GetNearestCrimeProp(const cQ3DVector3& at, float distance) override
    {
        cIVQMPropOccupant* nearest = nullptr;
        float best = distance;
        for (size_t index = 0; index < mProps.size(); ++index)
        {
            const float away = (mPropsAt[index] - at).GetLength();
            if (mProps[index]->mPropState == 0 && away < best)
                nearest = mProps[index], best = away;
        }
        return nearest;
    }
    void AddProp(const cQ3DVector3& at)
    {
        mProps.emplace_back(new cFakePropOccupant);
        mPropsAt.push_back(at);
    }
    size_t Resolved() const
    {
        size_t count = 0;
        for (const auto& prop : mProps)
            count += prop->mPropState == cVQMPatrolCar::kResolvedPropState;
        return count;
    }

    std::vector<cJXAutoRefCount<cFakePropOccupant>> mProps;
    std::vector<cQ3DVector3> mPropsAt;
    cJXAutoRefCount<cStateTestAutomaton> mpCriminal;
    cQ3DVector3 mCriminalAt;
};

// Lists the pedestrians added and initialises them; a removal without
// fading drops them, one with fading only marks them.
class cListingPedestrians : public cUncounted<cNullVQMAutomataManager>
{
public:
    bool AddAutomaton(cIVQMAutomaton* automaton) override
    {
        automaton->Init();
        mListed.emplace_back(automaton);
        ++mAdded;
        return true;
    }
    bool RemoveAutomaton(cIVQMAutomaton* automaton, bool immediately) override
    {
        if (!immediately)
            return automaton->Remove(false);
        std::erase(mListed, cJXAutoRefCount<cIVQMAutomaton>(automaton));
        automaton->Shutdown();
        return true;
    }
    void ShutdownAll()
    {
        for (auto& automaton : mListed)
            automaton->Shutdown();
        mListed.clear();
    }

    std::vector<cJXAutoRefCount<cIVQMAutomaton>> mListed;
    int mAdded = 0;
};

// Patrol cars on the emergency roads with a police station, crime, the
// disaster layer, the pedestrian manager and a view looking down and north.
class PoliceFixture : public EmergencyFixture
{
protected:
    PoliceFixture()
    {
        WL::spPoliceSim = &mPolice;
        WL::spCrimeSim = &mCrime;
        WL::spDisasterLayer = &mDisasters;
        WL::spPedestrianManager = &mPedestrians;
        WL::spViewUtilities = &mView;
        mView.mDirection = {0.0f, -0.6f, 0.8f};
        mPolice.mpStation = &mStation;
    }
    ~PoliceFixture() override
    {
        for (auto& car : mCars)
            car->Shutdown();
        mPedestrians.ShutdownAll();
        // The messages name the units.
        mMessages.mPosted.clear();
        WL::spPoliceSim = nullptr;
        WL::spCrimeSim = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spPedestrianManager = nullptr;
        WL::spViewUtilities = nullptr;
    }

    // A car from the station standing at the point.
    cTestPatrolCar& NewCar(const cQ3DVector3& at)
    {
        cTestPatrolCar& car = *mCars.emplace_back(new cTestPatrolCar(&mManager));
        car.SetSelfControlling(true);
        car.AddOccupantGroup(cVQMEmergencyVehicle::kPoliceSirenGroup);
        car.Place(at);
        car.HandleDispatched(at, &mStation);
        return car;
    }
    // A car at the scene: in the handling-event state as on arrival.
    cTestPatrolCar& ArrivedCar(const cQ3DVector3& at)
    {
        cTestPatrolCar& car = NewCar(at);
        car.SetDispatchState(3);
        car.HandleReachedRouteDestination();
        return car;
    }
    // Ticks of the car until its top state is no longer the type, at most
    // `limit` milliseconds. The step does not divide the car's waits: a
    // timeout counted down to exactly 0 no longer runs.
    void TickWhile(cTestPatrolCar& car, uint32 type, float limit)
    {
        constexpr float kStepMs = 150.0f;
        for (float elapsed = 0.0f; car.TopState() == type && elapsed < limit; elapsed += kStepMs)
            car.DoStateTick(kStepMs);
    }
    cVQMRiotPolice* Policeman(cTestPatrolCar& car) { return car.GetRiotPolice(); }
    cQ3DVector3 PositionOf(cIVQMAutomaton& automaton)
    {
        float at[3] = {};
        automaton.GetPosition(at);
        return {at[0], at[1], at[2]};
    }

    cStandingOccupant mStation{CellCentre(0, 0)};
    cOnePoliceStation mPolice;
    cCrimeScene mCrime;
    cSwitchedDisasters mDisasters;
    cListingPedestrians mPedestrians;
    cNullVQMViewUtilities mView;
    std::vector<cJXAutoRefCount<cTestPatrolCar>> mCars;
};
