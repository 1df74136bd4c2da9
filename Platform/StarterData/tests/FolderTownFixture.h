#pragma once
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Buildings/GameDataZotProps.h"
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/tests/City/ZonedCityFixture.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace nFolderTown
{
using tExemplars = std::map<cHBPersistResourceKey, cJXAutoRefCount<cKZResExemplar>>;

// Where the folder's treasury tuning lies.
inline const cHBPersistResourceKey kBudgetTuningKey{cIKZResExemplar::kType, cVQMBudgetSimulator::kTuningGroup,
                                                    cVQMBudgetSimulator::kTuningInstance};

// Each property of one holder added to another, over any of its ID.
inline void CopyProperties(const cIKZPropertyHolder* from, cIKZPropertyHolder* to)
{
    from->EnumProperties([](cIKZProperty* property, void* into)
                         { static_cast<cIKZPropertyHolder*>(into)->CopyAddProperty(property, false); },
                         to);
}

// Every exemplar of the folder's packages, copied out of the written
// packages before any city's framework runs, so that a town's resources
// can hand them out.
inline tExemplars FolderExemplars(const std::vector<const char*>& packages, std::string& failure)
{
    cWrittenDataPackage data("-folder-town", packages);
    tExemplars copies;
    if (!data.IsOpen() || !data.ReadExemplars())
        return failure = data.Failure(), copies;
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
    data.Manager()->GetAvailableResourceListForType(
        reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()), cIKZResExemplar::kType);
    for (uint32 index = 0; keys && index < keys->Size(); ++index)
    {
        const cHBPersistResourceKey key = keys->GetKey(index);
        const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(data.Manager(), key);
        if (!exemplar)
            return failure = "an exemplar does not load", tExemplars{};
        cJXAutoRefCount<cKZResExemplar> copy(new cKZResExemplar);
        copy->SetKey(key);
        CopyProperties(exemplar->AsIKZPropertyHolder(), copy->AsIKZPropertyHolder());
        copies[key] = copy;
    }
    return copies;
}

// A town of the folder's buildings, lots and signs in a city whose
// components are the game's own.
class FolderTownTest : public nZonedCity::ZonedCityGrowthTest
{
protected:
    static void SetUpTestSuite()
    {
        sExemplars = FolderExemplars(
            {GameDataFolder::kBuildingPackage, GameDataFolder::kLotPackage, GameDataFolder::kZotPackage},
            sFailure);
    }
    static void TearDownTestSuite() { sExemplars.clear(); }
    void SetUp() override
    {
        ASSERT_FALSE(sExemplars.empty()) << sFailure;
        ZonedCityGrowthTest::SetUp();
    }

    // The folder's buildings in the place of the fixture's, and the base
    // land value the folder's simulators give a new city's land.
    void AddGrowingBuildings() override
    {
        for (const auto& [key, exemplar] : sExemplars)
            mResources.mObjects[key] = static_cast<cIKZResExemplar*>(exemplar);
        cKZPropertyHelp::SetPropertyValue(
            Exemplar({cVQMLandValueSimulator::kTuningType, cVQMLandValueSimulator::kTuningGroup,
                      cVQMLandValueSimulator::kTuningInstance})
                .AsIKZPropertyHolder(),
            cVQMLandValueSimulator::kPropLandBaseValue, std::vector<uint8>{GameDataFolder::kLandBaseValue});
    }

    static inline tExemplars sExemplars;
    static inline std::string sFailure;
};
} // namespace nFolderTown
