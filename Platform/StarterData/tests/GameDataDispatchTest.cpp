// What the control panel's four dispatch buttons send, in the generated data
// folder: each kind's station that the player places from the menus keeps
// units of its kind, the units' automata group has a vehicle the automata
// managers can make, the dispatch tools' cursor text has a count to show,
// and the pylons the tools drop wear signs of their own.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "Platform/StarterData/Civic/GameDataCivic.h"
#include "Platform/StarterData/Civic/GameDataDispatchPylons.h"
#include "Platform/StarterData/Civic/GameDataEmergency.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataAirport.h"
#include "Platform/StarterData/tests/AutomataScriptRun.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"
#include "Q3DLib/cIQ3DResTexture.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/CityView/DispatchTool/cVQMViewInputControlDispatch.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Emergency/cVQMFireTruck.h"
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Protection/cVQMFirePlaneDispatchSource.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cVQMPoliceHelicopterDispatchSource.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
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

// The key of the sign a pylon of the dispatch type and state asks the
// texture bindings for.
cHBPersistResourceKey SignKeyOf(int32 type, int32 state)
{
    cFakeTextureBindingFactory bindings;
    WL::spTextureBindingFactory = &bindings;
    cJXAutoRefCount<cVQMPylonOccupant> pylon(new cVQMPylonOccupant);
    pylon->Init();
    pylon->SetDispatchType(type);
    pylon->SetDispatchState(state);
    cJXAutoRefCount<cJXMessage2Standard> rebuild(new cJXMessage2Standard);
    rebuild->SetType(cVQMPylonOccupant::kMsgCityInitialized);
    pylon->DoMessage(rebuild);
    pylon->Shutdown();
    WL::spTextureBindingFactory = nullptr;
    uint32 group = 0, instance = 0;
    if (bindings.mRequests.empty() ||
        std::sscanf(bindings.mRequests.back().c_str(), "key %u %u", &group, &instance) != 2)
        return {};
    return {cVQMPylonOccupant::kTextureType, group, instance};
}

// The texel (BGRA) of the texture's first level at the atlas position,
// given as fractions of the texture.
uint32 TexelAt(const cQ3DTextureBufferInfo& info, float u, float v)
{
    const uint32 x = uint32(u * float(info.mWidth)), y = uint32(v * float(info.mHeight));
    uint32 texel = 0;
    std::memcpy(&texel, static_cast<const uint8*>(info.mpLevels[0]) + 4 * (y * info.mRowPitch + x), 4);
    return texel;
}

// Without a texture of its own a pylon's sign draws as a plain white board:
// every state of the police's and the firefighters' pylons (the helicopters'
// and the planes' share their tables) finds its sign, a board of its
// service's colour with the plate for the call number at its top.
TEST_F(GameDataDispatch, EveryStateOfAPoliceOrFirePylonWearsItsServicesSign)
{
    ASSERT_TRUE(mData.Manager()->RegisterObjectFactory(
        cQ3DFSHTextureFactory::kClassID, cVQMPylonOccupant::kTextureType,
        cJXAutoRefCount<cQ3DFSHTextureFactory>(new cQ3DFSHTextureFactory)));
    constexpr float kColumn = cVQMPylonOccupant::kSignWidth / cVQMPylonOccupant::kSignAtlasSide;
    constexpr float kUnit = 1.0f / cVQMPylonOccupant::kSignAtlasSide;
    const struct
    {
        int32 type;
        uint32 bgra;
    } services[] = {{0, kPolicePylonBGRA}, {6, kPolicePylonBGRA}, {1, kFirePylonBGRA}, {5, kFirePylonBGRA}};
    for (const auto& service : services)
        for (int32 state = 0; state <= 6; ++state)
        {
            const cHBPersistResourceKey key = SignKeyOf(service.type, state);
            ASSERT_NE(key.instance, 0u) << service.type << " " << state;
            cJXAutoRefCount<cIQ3DResTexture> texture;
            ASSERT_TRUE(
                mData.Manager()->GetResource(key, cIQ3DResTexture::kIID, texture.AsPPVoidParam(), 0, nullptr))
                << service.type << " " << state << ": no sign " << std::hex << key.instance;
            const cQ3DTextureBufferInfo& info = *texture->GetBufInfo();
            // The shown sign's column: the body beside the call number's
            // plate, and the plate under the number.
            const float shown = 1.0f * kColumn;
            EXPECT_EQ(TexelAt(info, shown + 6.0f * kUnit, 40.0f * kUnit), service.bgra)
                << service.type << " " << state;
            EXPECT_EQ(TexelAt(info, shown + 22.0f * kUnit, 16.0f * kUnit), kPylonPlateBGRA)
                << service.type << " " << state;
            // Below the board, beside the pole, the ground shows through.
            EXPECT_EQ(TexelAt(info, shown + 4.0f * kUnit, 120.0f * kUnit) >> 24, 0u)
                << service.type << " " << state;
        }
}
} // namespace
