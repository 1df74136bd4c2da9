/*
 * Builds the world in which a situation can be offered by the advisor and then started: stub
 * advisors, an occupant manager that answers box queries and a maker of cars are wired onto the
 * base fixture. Tests offer situations, place occupants and cars, and read the outcome from the
 * message server. SetUp runs the base set-up first because that creates the manager, and TearDown
 * ends the situation while these stubs are still registered.
 */
#pragma once
#include "VQMAdvisors/tests/Situations/SituationWorld.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullVQMAdvisor.h"
#include "VQMLib/tests/Utility/NullVQMAdvisorSystem.h"

#include <algorithm>

class cStartAdvisor : public cUncounted<cNullVQMAdvisor>
{
public:
    int32 GetID() const override { return cVQMCitySituationManager::kSituationsAdvisorID; }
    cIVQMAdvice* GetAdviceByGUID(int32 guid) const override
    {
        for (const auto& [advice, index] : mCurrent)
            if (advice->GetGUID() == guid)
                return advice;
        return nullptr;
    }
    const tCurrentAdvices& GetCurrentAdvices() const override { return mCurrent; }
    tCurrentAdvices& GetCurrentAdvices() override { return mCurrent; }

    tCurrentAdvices mCurrent;
};

class cStartAdvisors : public cUncounted<cNullVQMAdvisorSystem>
{
public:
    cIVQMAdvisor* GetAdvisor(int32 id) override
    {
        // Null for every other id, and for the situations advisor too until SetUp has stored it.
        return id == cVQMCitySituationManager::kSituationsAdvisorID ? mpAdvisor : nullptr;
    }
    cIVQMAdvisor* mpAdvisor = nullptr;
};

// The occupants the test places, found by box and filter, as many as the
// query allows; it notes each query's limit.
class cStartOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    bool InsertOccupant(cIVQMOccupant*, uint32) override { return true; }
    bool RemoveOccupant(cIVQMOccupant*, bool, uint32) override { return true; }
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max,
                            cIVQMOccupantFilter* filter, uint32 maxCount) override
    {
        // Noted before the search, so a query with a limit of 0 leaves its mark as well.
        mLimits.push_back(maxCount);
        for (cIVQMOccupant* occupant : mOccupants)
        {
            float position[3];
            occupant->GetPosition(position);
            // Only x and z count, with the edges inside; height is ignored.
            const bool inside = position[0] >= min[0] && position[0] <= max[0] && position[2] >= min[2] &&
                                position[2] <= max[2];
            // Entries already in the list use up the limit: with two in it and a limit of 3, one
            // more occupant is added.
            if (list.size() < maxCount && inside && filter->IsOccupantIncluded(occupant))
                list.push_back(occupant);
        }
        // Tells whether the limit allowed anything, not whether something was found; an empty box
        // with a limit of 5 still gives true.
        return maxCount != 0;
    }

    std::vector<cIVQMOccupant*> mOccupants;
    std::vector<uint32> mLimits;
};

// The situations advisor, the city's occupants and the car group's source
// building on top of the situations' world.
class SituationStartWorld : public SituationWorld
{
protected:
    static constexpr uint32 kSourceGroup = 0x7001;
    static constexpr uint32 kTargetGroup = 0x7002;

    void SetUp() override
    {
        SituationWorld::SetUp();
        mAdvisors.mpAdvisor = &mAdvisor;
        WL::spAdvisorSystem = &mAdvisors;
        WL::spOccupantManager = &mOccupants;
        mScripts.mGroups[kCarGroup] = &mGroup;
        mCity.mpAutomataScriptSystem = &mScripts;
        mGroup.mSourceBuildingGroup = kSourceGroup;
        // CreateAutomaton calls this. AddCar also enters the car in the traffic, so later group
        // queries find it.
        mCars.mMaker = [this](uint32 group, const cQ3DVector3& at) -> cIVQMAutomaton*
        {
            cSituationCar& car = AddCar(group);
            // Reads three floats from x on, so x, y and z must lie side by side in that order.
            std::copy(&at.x, &at.x + 3, car.mPosition);
            return &car;
        };
    }
    void TearDown() override
    {
        // Must come before the services below become null and before the base shuts the manager
        // down.
        mManager->EndSituation();
        mAdvisor.mCurrent.clear();
        WL::spAdvisorSystem = nullptr;
        WL::spOccupantManager = nullptr;
        SituationWorld::TearDown();
    }
    // The caller's reference and the advisor's key both hold the situation; the key's value of 0
    // is its index.
    cJXAutoRefCount<cFakeSituation> Offered(int32 guid, uint32 condition)
    {
        auto situation = Situation(guid);
        situation->condition = condition;
        mAdvisor.mCurrent[cJXAutoRefCount<cIVQMAdvice>(situation->AsAdvice())] = 0;
        return situation;
    }
    cFakeOccupant& Place(uint32 group, float x, float z)
    {
        mPlaced.emplace_back();
        cUncounted<cFakeOccupant>& occupant = mPlaced.back();
        occupant.mGroups.insert(group);
        // The box shrinks to a point in x and z; its height is left as constructed.
        occupant.mMin[0] = occupant.mMax[0] = x;
        occupant.mMin[2] = occupant.mMax[2] = z;
        mOccupants.mOccupants.push_back(&occupant);
        return occupant;
    }
    // Registering the group also makes CanCreateGroup accept it from then on. The car's y stays 0.
    cSituationCar& CarAt(uint32 group, float x, float z)
    {
        mCars.mGroups.insert(group);
        cSituationCar& car = AddCar(group);
        car.mPosition[0] = x;
        car.mPosition[2] = z;
        return car;
    }
    // The popups posted, by whether they carry a vehicle.
    std::vector<bool> Popups()
    {
        std::vector<bool> popups;
        for (const auto& message : mServer.mPosted)
            if (message->GetType() == cVQMCitySituationManager::kMsgShowSituationPopup)
                popups.push_back(message->GetVoid1() != nullptr);
        return popups;
    }
    // First data values of the sent messages of one type, in sending order; posted messages are
    // kept apart and don't show here.
    std::vector<uint64> Sent(uint32 type)
    {
        std::vector<uint64> data;
        for (const auto& message : mServer.mSent)
            if (message->GetType() == type)
                data.push_back(message->GetData1());
        return data;
    }

    cStartAdvisor mAdvisor;
    cStartAdvisors mAdvisors;
    cStartOccupants mOccupants;
    cGroupScriptSystem mScripts;
    // A list, because mOccupants keeps pointers to its elements and they must not move as more are
    // placed.
    std::list<cUncounted<cFakeOccupant>> mPlaced;
};
