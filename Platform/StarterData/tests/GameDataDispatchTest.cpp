// What the control panel's four dispatch buttons send, in the generated data
// folder: each kind's station that the player places from the menus keeps
// units of its kind, the units' automata group has a vehicle the automata
// managers can make, and the dispatch tools' cursor text has a count to
// show.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataAirport.h"
#include "Platform/StarterData/tests/AutomataScriptRun.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "VQM000App/CityView/DispatchTool/cVQMViewInputControlDispatch.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Emergency/cVQMFireTruck.h"
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Protection/cVQMFirePlaneDispatchSource.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cVQMPoliceHelicopterDispatchSource.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace GameDataFolder;

// A dispatch kind: its station's exemplar and the property that counts its
// units, the units' automata group and the exemplar type of the manager
// that makes them, and for ground units the automata script's group of
// that ID with its class.
struct sDispatchKind
{
    const char* name;
    uint32 stationGroup;
    uint32 stationType;
    uint32 unitCountProperty;
    uint32 automataGroup;
    uint32 exemplarType;
    const char* scriptGroup;
    uint32 classID;
};

const sDispatchKind kDispatchKinds[] = {
    {"police car", kEmergencyBuildingGroup, kPoliceStationBuildingType, cVQMPoliceSimulator::kPropCarCount,
     kPoliceCarGroup, cVQMVehicleManager::kVehicleExemplarType, "generated_police_car",
     cVQMPatrolCar::kCLSID},
    {"fire truck", kCivicExemplarGroup, kCivicFireStationBuildingType,
     cVQMFireProtectionSimulator::kPropTrucks, kFireTruckGroup, cVQMVehicleManager::kVehicleExemplarType,
     "generated_fire_truck", cVQMFireTruck::kCLSID},
    {"fire plane", kAirportBuildingGroup, kAirportStandBuildingType,
     kVQMFirePlaneSourceTable.propAircraftCount, kFirePlaneGroup, cVQMAircraftManager::kAircraftExemplarType,
     nullptr, 0},
    {"police helicopter", kEmergencyBuildingGroup, kPoliceStationBuildingType,
     kVQMPoliceHelicopterSourceTable.propAircraftCount, kPoliceHelicopterGroup,
     cVQMAircraftManager::kAircraftExemplarType, nullptr, 0},
};

class GameDataDispatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mData.IsOpen() && mData.OpenAllPackages()) << mData.Failure();
        ASSERT_TRUE(mData.ReadExemplars());
        WL::spRM = mData.Manager();
    }
    void TearDown() override { WL::spRM = nullptr; }

    uint32 UnitsAt(const sDispatchKind& kind) const
    {
        cJXAutoRefCount<cIKZResExemplar> station;
        uint32 units = 0;
        if (mData.Manager()->GetResource({cIKZResExemplar::kType, kind.stationGroup, kind.stationType},
                                         cIKZResExemplar::kIID, station.AsPPVoidParam(), 0, nullptr))
            cKZPropertyHelp::GetPropertyValue(station->AsIKZPropertyHolder(), kind.unitCountProperty, units);
        return units;
    }

    cWrittenDataPackage mData{"-dispatch", std::vector<const char*>{}};
};

// Without a unit at a station, or a vehicle of the units' group, a click
// with the kind's dispatch tool sends nothing.
TEST_F(GameDataDispatch, EachKindsStationKeepsAUnitTheAutomataManagersCanMake)
{
    for (const sDispatchKind& kind : kDispatchKinds)
    {
        EXPECT_GE(UnitsAt(kind), 1u) << kind.name << ": its station keeps none";
        cVQMAutomataExemplarCatalog catalog(kind.exemplarType, 0);
        catalog.ScanExemplars();
        EXPECT_TRUE(catalog.CanCreateGroup(kind.automataGroup)) << kind.name << ": no vehicle of its group";
        catalog.Clear();
    }
}

// The ground units' automata are of their own classes: a police car makes
// arrests, a fire truck puts fires out.
TEST_F(GameDataDispatch, TheGroundUnitsGroupsAreOfTheirClasses)
{
    uint32 failed = 0;
    cJXAutoRefCount<cKZLua> lua = RunAutomataScripts(mData, failed);
    ASSERT_TRUE(lua);
    EXPECT_EQ(failed, 0u);
    cVQMOccupantGroupStore groups;
    groups.ImportAutomataGroups(lua);
    for (const sDispatchKind& kind : kDispatchKinds)
    {
        if (!kind.scriptGroup)
            continue;
        const cVQMOccupantGroupTemplate* group = groups.GetAutomataGroup(cJXString(kind.scriptGroup));
        ASSERT_NE(group, nullptr) << kind.name;
        EXPECT_EQ(group->GetGroupID(), kind.automataGroup) << kind.name;
        EXPECT_EQ(group->mClassID, kind.classID) << kind.name;
    }
    groups.Clear();
    lua->Close();
}

// The cursor text beside a dispatch tool says how many units are ready.
TEST_F(GameDataDispatch, TheDispatchToolsCursorTextCountsTheUnitsReady)
{
    ASSERT_TRUE(mData.Manager()->RegisterObjectFactory(
        cPackageWriter::kStringFactoryClass, kVQMTextResourceType,
        cJXAutoRefCount<cJXStringResourceFactory>(new cJXStringResourceFactory)));
    cJXString text;
    ASSERT_TRUE(VQMLoadString(text, cVQMViewInputControlDispatch::kAvailabilityTextGroup,
                              cVQMViewInputControlDispatch::kAvailabilityTextInstance, nullptr));
    EXPECT_NE(std::string(text.Data(), text.Strlen()).find("%d"), std::string::npos);
}
} // namespace
