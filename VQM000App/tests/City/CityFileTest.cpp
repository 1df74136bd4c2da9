#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/JXSpawn.h"
#include "HBFrame/Jaxell/cJXCountedInterface.h"
#include "HBFrame/Jaxell/cJXMemIStream.h"
#include "HBFrame/Jaxell/cJXMemOStream.h"
#include "HBFrame/Jaxell/cJXVariant.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "VQM000App/City/cVQMObliterateCity.h"
#include "VQM000App/City/cVQMZoneManager.h"
#include "VQM000App/CityView/Window/cVQMCoverageRadiusEffectHelper.h"
#include "VQM000App/Models/cVQMAnimatableOccupantFilter.h"
#include "VQM000App/Models/cVQMAnimationCoordinator.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Water/cTRNSurfaceWater.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/CoalPlant.h"
#include "VQM000App/tests/City/GridOwnerComponent.h"
#include "VQM000App/tests/City/PipeRow.h"
#include "VQM000App/tests/City/ThroughRoadPiece.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "VQMLib/Occupants/cVQMFloraOccupant.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"
#include "VQMNetworks/Underground/cVQMPipeOccupant.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"
#include "VQMSim/Business/cVQMCommercialSimulator.h"
#include "VQMSim/Business/cVQMIndustrialSimulator.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"
#include "VQMSim/Flora/cVQMFloraSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMDemandSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "VQMSim/Neighbors/cVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimple.h"
#include "VQMSim/Ordinances/cVQMOrdinanceSimulator.h"
#include "VQMSim/Ordinances/cVQMOrdinanceYouthCurfew.h"
#include "VQMSim/Parks/cVQMParkManager.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "VQMSim/Traffic/cVQMTripData.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"
#include "VQMSim/tests/Growth/NullVQMDemandSimulator.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace
{
constexpr uint32 kCityCreated = 0x26D31EC0;
constexpr uint32 kCityInitDone = 0x2B96B3EA;
constexpr uint32 kCityInitialized = 0x26D31EC1;
constexpr uint32 kCityInitAfter = 0xAB96B05F;
constexpr uint32 kCityStarted = 0xEA8AE29A;
constexpr uint32 kCityShuttingDown = 0x26D31EC2;
constexpr uint32 kCityShutDown = 0x26D31EC3;
constexpr uint32 kFileOpened = 0x26C63340;
constexpr uint32 kFileRead = 0x26C63341;
constexpr uint32 kFileReadAfter = 0x26C63342;
constexpr uint32 kSaveStarting = 0x26C63343;
constexpr uint32 kSaveStartingAfter = 0x26C63346;
constexpr uint32 kAppRecordWritten = 0x26C63344;
constexpr uint32 kAppRecordWrittenAfter = 0x26C63345;

constexpr cHBPersistResourceKey kBuildKey{0x0B7D45E0, 0x0B7D45E1, 0x0B7D45E2};
constexpr cHBPersistResourceKey kAppKey{0x49DD6F4C, 0x49DD6F4E, 1};
constexpr cHBPersistResourceKey kCityClassKey{cVQMCity::kCLSID, 0x299B2D1B, 0};
constexpr cHBPersistResourceKey kDefaultNameKey{0x2026960B, 0x6A231EAA, 0xAA738C4E};

const std::vector<uint32> kOpeningPosts = {kCityInitDone, kCityInitialized, kCityInitAfter, kCityStarted};

void WriteVersion(cIHBPersistDBSegment& file, uint32 version)
{
    const uint8 bytes[4] = {uint8(version), uint8(version >> 8), uint8(version >> 16), uint8(version >> 24)};
    file.WriteRecord(kVQMSaveVersionKey, const_cast<uint8*>(bytes), 4);
}

std::string CityName(cIVQMCity* city)
{
    cJXString name;
    city->GetCityName(name);
    return name.ToChar();
}

TEST_F(CityFileTest, NewCityAnnouncesItsStagesInOrder)
{
    cFakeGameWindow window;
    mFileApp->SetGameWindow(&window);
    ASSERT_TRUE(mApp->NewCity());
    ASSERT_NE(City(), nullptr);
    EXPECT_EQ(SentTypes(), std::vector<uint32>{kCityCreated});
    EXPECT_EQ(Sent(kCityCreated)->GetData2(), 1u);
    EXPECT_EQ(Sent(kCityCreated)->GetVoid1(), City());
    EXPECT_EQ(PostedTypes(), kOpeningPosts);
    EXPECT_EQ(mServer.mPosted[1]->GetData2(), 1u);
    EXPECT_EQ(window.mScreens, (std::vector<std::string>{"destroy", "city"}));
    EXPECT_GT(mResources.mCollections, 0);
    // One city at a time.
    EXPECT_FALSE(mApp->NewCity());

    ClearMessages();
    ASSERT_TRUE(mApp->CloseCity());
    EXPECT_EQ(City(), nullptr);
    EXPECT_EQ(SentTypes(), std::vector<uint32>{kCityShuttingDown});
    EXPECT_EQ(PostedTypes(), std::vector<uint32>{kCityShutDown});
    EXPECT_FALSE(mApp->CloseCity());
    mFileApp->SetGameWindow(nullptr);
}

TEST_F(CityFileTest, ANewCityWithoutARegionTileHasASmallTilesGround)
{
    ASSERT_TRUE(mApp->NewCity());
    EXPECT_EQ(City()->CellCountX(), 64);
    EXPECT_EQ(City()->CellCountZ(), 64);
    ASSERT_TRUE(mApp->CloseCity());
    ASSERT_TRUE(NewCityOnTile(2048.0f));
    EXPECT_EQ(City()->CellCountX(), 128) << "a tile's own size holds";
}

TEST_F(CityFileTest, SaveWritesTheFileInPlaceAndLoadBringsEveryRecordBack)
{
    ASSERT_TRUE(NewCityOnTile());
    City()->SetCityName(cJXString("Riverton"));
    City()->SetMayorName(cJXString("Ada"));
    City()->SetEstablished(true);
    City()->SetDifficultyLevel(cIVQMCity::DifficultyLevel(1));
    const uint32 serial = City()->GetCitySerialNumber();
    mCheats->mData = "cheats";
    ClearMessages();
    const std::string path = CityPath("Riverton");
    std::string tempPath, finalPath;
    mServer.mOnSend = [&](cIHBMessage2Standard* message)
    {
        if (message->GetType() != kSaveStarting)
            return;
        tempPath = static_cast<cJXString*>(message->GetVoid2())->ToChar();
        finalPath = static_cast<cJXString*>(message->GetVoid3())->ToChar();
    };
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    mServer.mOnSend = nullptr;
    EXPECT_EQ(SentTypes(), (std::vector<uint32>{kSaveStarting, kSaveStartingAfter, kAppRecordWritten,
                                                kAppRecordWrittenAfter}));
    EXPECT_EQ(finalPath, path);
    EXPECT_EQ(tempPath.substr(0, mRegionFolder.size()), mRegionFolder) << "written beside the final file";
    EXPECT_EQ(Sent(kAppRecordWrittenAfter)->GetVoid1(), nullptr);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"City - Riverton.vqm"});
    EXPECT_EQ(SavePath(), path);

    const tRecords saved = ReadRecords(path);
    ASSERT_TRUE(saved.contains(kVQMSaveVersionKey));
    EXPECT_EQ(saved.at(kVQMSaveVersionKey), (std::vector<uint8>{66, 0, 0, 0}));
    EXPECT_EQ(saved.at(kBuildKey), (std::vector<uint8>{3, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(saved.contains(kAppKey));
    EXPECT_TRUE(saved.contains(kCityClassKey));
    EXPECT_TRUE(saved.contains(cVQMCity::kCheatCodeRecordKey));

    mCheats->mData.clear();
    ASSERT_TRUE(mApp->CloseCity());
    ClearMessages();
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), &mTile));
    ASSERT_NE(City(), nullptr);
    EXPECT_EQ(SentTypes(), (std::vector<uint32>{kFileOpened, kFileRead, kFileReadAfter, kCityCreated}));
    EXPECT_EQ(Sent(kCityCreated)->GetData2(), 0u);
    EXPECT_EQ(mServer.mReadVersion, 66u);
    EXPECT_EQ(PostedTypes(), kOpeningPosts);
    EXPECT_EQ(CityName(City()), "Riverton");
    EXPECT_TRUE(City()->GetEstablished());
    EXPECT_EQ(City()->GetDifficultyLevel(), cIVQMCity::DifficultyLevel(1));
    EXPECT_EQ(City()->GetCitySerialNumber(), serial) << "the tile's serial number";
    EXPECT_EQ(SavePath(), path);
    EXPECT_EQ(mCheats->mData, "cheats");

    // Saved again, the loaded city writes the same records.
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    EXPECT_EQ(ReadRecords(path), saved);
}

// The pollution simulator's place, taken by a component that owns grids.
constexpr uint32 kGridOwnerClass = 0x8990C065;

// A building saved under a class of its own, so that a reopened city makes
// it again.
class cTickedBuilding : public cVQMBuildingOccupant
{
public:
    static constexpr uint32 kCLSID = 0x7E5A0073;

    uint32 GetHBCLSID() const override { return kCLSID; }
};

// The demand simulator's residential and office demands and nothing more:
// what the residential and commercial simulators need beside it.
class cResidentialDemandOnly : public cJXCountedInterface<cNullVQMDemandSimulator>
{
public:
    cIVQMDemand* GetDemand(uint32 id, uint32 offset) override
    {
        if (offset != 0)
            return nullptr;
        if (id == cVQMCommercialSimulator::kMediumOfficeDemand ||
            id == cVQMCommercialSimulator::kHighOfficeDemand)
            return mpOfficeDemand;
        return id == cVQMResidentialSimulator::kResidentialDemandID ? mpDemand : nullptr;
    }

private:
    cJXAutoRefCount<cIVQMDemand> mpDemand{new cVQMDemand};
    cJXAutoRefCount<cIVQMDemand> mpOfficeDemand{new cVQMDemand};
};

// The real occupant manager, terrain and budget, and a component owning
// grids with the grids' classes, made where the stand-ins step aside.
class cGroundDirector : public cJXCOMDllDirector
{
public:
    uint32 GetDirectorID() const override { return 0x7E5C17D3; }
    void EnumClassObjects(void (*)(uint32, uint32, void*), void*) override {}

    // Joins the class registry once; makes its classes only while active,
    // so that other tests keep the stand-ins.
    static void Register()
    {
        static cGroundDirector sDirector;
        static const bool sAdded = (JXGetCOMDllDirector()->AddDirector(&sDirector), true);
        (void)sAdded;
    }
    static inline bool sbActive = false;
    static inline bool sbGrowing = false;
    // The real ordinance, pollution, power and land value simulators, the
    // pollution simulator in place of the grid owner.
    static inline bool sbSimulating = false;
    // The real lot manager with its lots, and buildings that tick.
    static inline bool sbLots = false;
    // The real traffic simulator and zone manager, and road pieces.
    static inline bool sbTraffic = false;
    // The real residential simulator beside a residential demand.
    static inline bool sbResidents = false;
    // The real demand simulator.
    static inline bool sbDemand = false;
    // The real plumbing simulator and surface water, and pipe pieces.
    static inline bool sbWater = false;
    // The real park manager, commercial and industrial simulators.
    static inline bool sbBusiness = false;
    // The real flammability simulator.
    static inline bool sbFlammability = false;
    // The real neighbours simulator and its connections.
    static inline bool sbNeighbors = false;
    // The real flora simulator and its plants.
    static inline bool sbFlora = false;

private:
    cGroundDirector()
    {
        AddCls(cVQMOccupantManager::kCLSID, &Make<cVQMOccupantManager, cIVQMOccupantManager>);
        AddCls(cTRNTerrain::kCLSID, &Make<cTRNTerrain, cITRNTerrain>);
        AddCls(cVQMBudgetSimulator::kCLSID, &Make<cVQMBudgetSimulator, cIVQMBudgetSimulator>);
        // Grids are saved as objects of their own, made by class on loading.
        AddCls(kVQMSimGridClassID<uint8>, &Make<cVQMSimGrid<uint8>, cIVQMSimGrid<uint8>>);
        AddCls(kVQMSimGridClassID<float>, &Make<cVQMSimGrid<float>, cIVQMSimGrid<float>>);
        AddCls(kVQMSimGridClassID<int16>, &Make<cVQMSimGrid<int16>, cIVQMSimGrid<int16>>);
        AddCls(kVQMSimGridClassID<uint16>, &Make<cVQMSimGrid<uint16>, cIVQMSimGrid<uint16>>);
        AddCls(kVQMSimGridClassID<int8>, &Make<cVQMSimGrid<int8>, cIVQMSimGrid<int8>>);
        AddCls(kVQMSimGridClassID<uint32>, &Make<cVQMSimGrid<uint32>, cIVQMSimGrid<uint32>>);
        // The real growth simulation only where a test grows the city.
        AddCls(cVQMBuildingDevelopmentSimulator::kCLSID,
               &MakeGrowing<cVQMBuildingDevelopmentSimulator, cIVQMBuildingDevelopmentSimulator>);
        AddCls(cVQMGrowthDeveloper::kCLSID, &MakeGrowing<cVQMGrowthDeveloper, cIVQMGrowthDeveloper>);
        AddCls(cVQMDemand::kCLSID, &MakeGrowing<cVQMDemand, cIVQMDemand>);
        AddCls(kGridOwnerClass,
               []
               {
                   if (sbSimulating)
                       return Make<cVQMPollutionSimulator, cIVQMPollutionSimulator>();
                   return sbActive ? static_cast<cIHBUnknown*>(static_cast<cIVQMSimulator*>(
                                         new cGridOwnerComponent(kGridOwnerClass)))
                                   : nullptr;
               });
        AddCls(cVQMOrdinanceSimulator::kCLSID,
               &MakeSimulating<cVQMOrdinanceSimulator, cIVQMOrdinanceSimulator>);
        AddCls(cVQMOrdinanceSimple::kCLSID, &MakeSimulating<cVQMOrdinanceSimple, cIVQMOrdinance>);
        // A kind whose class sorts after the simulator's: a save reads it later.
        AddCls(cVQMOrdinanceYouthCurfew::kCLSID, &MakeSimulating<cVQMOrdinanceYouthCurfew, cIVQMOrdinance>);
        AddCls(cVQMPowerSimulator::kCLSID, &MakeSimulating<cVQMPowerSimulator, cIVQMPowerSimulator>);
        // The power simulator's department and its line item, saved as
        // objects of their own.
        AddCls(cVQMDepartmentBudget::kCLSID, &MakeSimulating<cVQMDepartmentBudget, cIVQMDepartmentBudget>);
        AddCls(cVQMLineItem::kCLSID, &MakeSimulating<cVQMLineItem, cIVQMLineItem>);
        AddCls(cVQMLandValueSimulator::kCLSID,
               &MakeSimulating<cVQMLandValueSimulator, cIVQMLandValueSimulator>);
        AddCls(cVQMZoneDeveloper::kCLSID, &MakeLots<cVQMZoneDeveloper, cIVQMZoneDeveloper>);
        AddCls(cVQMLot::kCLSID, &MakeLots<cVQMLot, cIVQMLot>);
        AddCls(cTickedBuilding::kCLSID, &MakeLots<cTickedBuilding, cIVQMOccupant>);
        AddCls(cVQMTrafficSimulator::kCLSID, &MakeTraffic<cVQMTrafficSimulator, cIVQMTrafficSimulator>);
        AddCls(cVQMZoneManager::kCLSID, &MakeTraffic<cVQMZoneManager, cIVQMZoneManager>);
        AddCls(cThroughRoadPiece::kCLSID, &MakeTraffic<cThroughRoadPiece, cIVQMNetworkOccupant>);
        AddCls(cVQMResidentialSimulator::kCLSID,
               &MakeResidents<cVQMResidentialSimulator, cIVQMResidentialSimulator>);
        AddCls(cVQMDemandSimulator::kCLSID,
               []
               {
                   return sbDemand ? Make<cVQMDemandSimulator, cIVQMDemandSimulator>()
                                   : MakeResidents<cResidentialDemandOnly, cIVQMDemandSimulator>();
               });
        AddCls(cVQMPlumbingSimulator::kCLSID, &MakeWater<cVQMPlumbingSimulator, cIVQMPlumbingSimulator>);
        AddCls(cTRNSurfaceWater::kClassID, &MakeWater<cTRNSurfaceWater, cITRNSurfaceWater>);
        AddCls(cVQMPipeOccupant::kCLSID, [] { return sbWater ? ZADID_CreatecVQMPipeOccupant() : nullptr; });
        AddCls(cVQMParkManager::kCLSID, &MakeBusiness<cVQMParkManager, cIVQMParkManager>);
        AddCls(cVQMCommercialSimulator::kCLSID,
               &MakeBusiness<cVQMCommercialSimulator, cIVQMCommercialSimulator>);
        AddCls(cVQMIndustrialSimulator::kCLSID,
               &MakeBusiness<cVQMIndustrialSimulator, cIVQMIndustrialSimulator>);
        AddCls(cVQMFlammabilitySimulator::kCLSID,
               [] {
                   return sbFlammability ? Make<cVQMFlammabilitySimulator, cIVQMFlammabilitySimulator>()
                                         : nullptr;
               });
        AddCls(cVQMNeighborsSimulator::kCLSID, []
               { return sbNeighbors ? Make<cVQMNeighborsSimulator, cIVQMNeighborsSimulator>() : nullptr; });
        AddCls(cVQMNeighborConnection::kCLSID, []
               { return sbNeighbors ? Make<cVQMNeighborConnection, cIVQMNeighborConnection>() : nullptr; });
        AddCls(cVQMFloraSimulator::kCLSID,
               [] { return sbFlora ? Make<cVQMFloraSimulator, cIVQMFloraSimulator>() : nullptr; });
        AddCls(cVQMFloraOccupant::kCLSID, [] { return sbFlora ? ZADID_CreatecVQMFloraOccupant() : nullptr; });
    }
    template <class T, class tFace> static cIHBUnknown* Make()
    {
        return sbActive ? static_cast<cIHBUnknown*>(static_cast<tFace*>(new T)) : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeGrowing()
    {
        return sbGrowing ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeSimulating()
    {
        return sbSimulating ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeLots()
    {
        return sbLots ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeTraffic()
    {
        return sbTraffic ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeResidents()
    {
        return sbResidents ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeWater()
    {
        return sbWater ? Make<T, tFace>() : nullptr;
    }
    template <class T, class tFace> static cIHBUnknown* MakeBusiness()
    {
        return sbBusiness ? Make<T, tFace>() : nullptr;
    }
};

// A city on a 1024 m tile with the real occupant manager and terrain.
class CityGroundTest : public CityFileTest
{
protected:
    void SetUp() override
    {
        CityFileTest::SetUp();
        cTestOccupant::RegisterClass();
        cGroundDirector::Register();
        cGroundDirector::sbActive = true;
        cRecordingCityComponent::sMissing = {cVQMOccupantManager::kCLSID, cTRNTerrain::kCLSID,
                                             cVQMBudgetSimulator::kCLSID, kGridOwnerClass};
        cRecordingCityComponent::sMissing.insert(mAlsoReal.begin(), mAlsoReal.end());
        ASSERT_TRUE(NewCityOnTile(1024.0f));
        City()->SetCityName(cJXString("Hills"));
        City()->SetEstablished(true);
        ASSERT_NE(City()->GetTerrain(), nullptr);
        City()->GetTerrain()->SetAltitudeAtVertex(10, 12, 180.0f);
    }

    void TearDown() override
    {
        CityFileTest::TearDown();
        cGroundDirector::sbActive = false;
    }

    // Components a test wants real as well: their stand-ins step aside, so
    // whichever director joined the registry first, the real one is made.
    std::set<uint32> mAlsoReal;

    // Saved, closed, loaded and saved again: the records of both saves.
    std::pair<tRecords, tRecords> SaveLoadSave() { return CityFileTest::SaveLoadSave("Hills"); }
};

// Every kind of saved state a founded city has: ground, occupants, budget
// and grids of two element types.
class FoundedCityTest : public CityGroundTest
{
protected:
    static constexpr const char* kChildPathVariable = "QM_ROUND_TRIP_CITY";
    static constexpr const char* kChildRegionVariable = "QM_ROUND_TRIP_REGIONS";

    void Populate()
    {
        for (float x : {100.0f, 300.0f})
        {
            cJXAutoRefCount<cTestOccupant> occupant(new cTestOccupant(x, 100.0f, x + 20.0f, 130.0f));
            ASSERT_TRUE(City()->GetOccupantManager()->InsertOccupant(occupant, 0));
        }
        cGridOwnerComponent& owner = GridOwner();
        ASSERT_EQ(owner.mpBytes->GetTractCountX(), 64);
        owner.mpBytes->SetTractValue(63, 5, 200);
        owner.mpFloats->SetTractValue(15, 15, -2.5f);
    }
    cGridOwnerComponent& GridOwner()
    {
        return *dynamic_cast<cGridOwnerComponent*>(
            static_cast<cIVQMPollutionSimulator*>(City()->GetPollutionSimulator()));
    }
};

TEST_F(FoundedCityTest, ComesBackWithItsGridsAndIdenticalRecords)
{
    Populate();
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({kVQMSimGridClassID<float>, 0x299B2D1B, 0}));
    EXPECT_TRUE(first.contains({cVQMBudgetSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    cGridOwnerComponent& owner = GridOwner();
    EXPECT_EQ(owner.mpBytes->GetTractValue(63, 5), 200);
    EXPECT_EQ(owner.mpFloats->GetTractCountZ(), 16);
    EXPECT_EQ(owner.mpFloats->GetTractValue(15, 15), -2.5f);
}

// Loads and saves again, in a process of its own, the file its parent names.
TEST_F(FoundedCityTest, ChildLoadsAndSavesTheNamedCity)
{
    const char* path = std::getenv(kChildPathVariable);
    if (!path)
        GTEST_SKIP() << "run by ASecondSaveInAFreshProcessIsByteIdentical";
    mNation.mRegions.FromChar(std::getenv(kChildRegionVariable));
    ASSERT_TRUE(mApp->CloseCity());
    ASSERT_TRUE(mApp->LoadCity(cJXString(path), &mTile));
    ASSERT_TRUE(mApp->SaveCity(cJXString(path), false));
}

TEST_F(FoundedCityTest, ASecondSaveInAFreshProcessIsByteIdentical)
{
    Populate();
    const std::string path = CityPath("Hills");
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    const std::vector<uint8> first = RecordPackageBytesButSaveTimes(path);
    const tRecords firstRecords = ReadRecords(path);
    ASSERT_TRUE(mApp->CloseCity());

    mEnvironment.Set(kChildPathVariable, path.c_str());
    mEnvironment.Set(kChildRegionVariable, Path("Documents/").c_str());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=FoundedCityTest.ChildLoadsAndSavesTheNamedCity";
    EXPECT_EQ(JXSpawnWait(self.c_str(), self.c_str(), filter.c_str(), nullptr), 0);
    EXPECT_EQ(ReadRecords(path), firstRecords);
    EXPECT_EQ(RecordPackageBytesButSaveTimes(path), first);
}

// The real building development simulator with a growth developer per
// developer exemplar; the land value simulator is the city's stand-in.
class GrowingCityTest : public CityGroundTest
{
protected:
    using Sim = cVQMBuildingDevelopmentSimulator;
    static constexpr uint32 kDeveloperTypes[] = {0x1010, 0x3110};

    void SetUp() override
    {
        // Held by the test: the simulator's reference must not free it.
        mResources.AddRef();
        for (const uint32 type : kDeveloperTypes)
        {
            const cHBPersistResourceKey key{cIKZResExemplar::kType, 0x7E570010, type};
            cKZPropertyHolder& properties =
                mExemplars.emplace_back(std::make_unique<cFakeExemplar>(key))->mProperties;
            mResources.mObjects[key] = mExemplars.back().get();
            cKZPropertyHelp::SetPropertyValue(&properties, Sim::kPropExemplarType,
                                              Sim::kDeveloperExemplarType);
            cKZPropertyHelp::SetPropertyValue(&properties, Sim::kPropDeveloperType, type);
            cKZPropertyHelp::SetPropertyValue(&properties, cVQMGrowthDeveloper::kPropTractSize, uint8(4));
            cKZPropertyHelp::SetPropertyValue(&properties, cVQMGrowthDeveloper::kPropBaseValue, int32(80));
        }
        cGroundDirector::sbGrowing = true;
        mAlsoReal.insert(Sim::kCLSID);
        CityGroundTest::SetUp();
    }
    void TearDown() override
    {
        CityGroundTest::TearDown();
        cGroundDirector::sbGrowing = false;
        Sim::StaticShutdown();
    }
    cIVQMGrowthDeveloper* Developer(uint32 type)
    {
        cIVQMBuildingDevelopmentSimulator* simulator = City()->GetBuildingDevelopmentSimulator();
        return simulator ? simulator->GetDeveloper(type) : nullptr;
    }

    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
};

TEST_F(GrowingCityTest, GrowthDevelopersComeBackWithTheirGridsAndIdenticalRecords)
{
    ASSERT_NE(City()->GetLandValueSimulator(), nullptr);
    for (const uint32 type : kDeveloperTypes)
    {
        cIVQMGrowthDeveloper* developer = Developer(type);
        ASSERT_NE(developer, nullptr) << std::hex << type;
        ASSERT_NE(developer->GetCapacityMap(), nullptr) << "Init completed with the stand-in land value";
        developer->GetCapacityMap()->SetTractValue(3, 2, uint16(type));
        developer->GetDesirabilityMap()->SetTractValue(15, 15, -7);
    }
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({Sim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    for (const uint32 type : kDeveloperTypes)
    {
        cIVQMGrowthDeveloper* developer = Developer(type);
        ASSERT_NE(developer, nullptr) << std::hex << type;
        ASSERT_NE(developer->GetCapacityMap(), nullptr);
        EXPECT_EQ(developer->GetCapacityMap()->GetTractSize(), 4);
        EXPECT_EQ(developer->GetCapacityMap()->GetTractValue(3, 2), uint16(type));
        EXPECT_EQ(developer->GetDesirabilityMap()->GetTractValue(15, 15), -7);
    }
}

// The real ordinance, pollution, power and land value simulators, with a
// standard ordinance and a youth curfew.
class SimulatingCityTest : public CityGroundTest
{
protected:
    static constexpr uint32 kOrdinanceID = 0x51;
    static constexpr uint32 kCurfewID = 0x52;

    void SetUp() override
    {
        mResources.AddRef();
        mOrdinance = OrdinanceExemplar(cVQMOrdinanceSimple::kCLSID, kOrdinanceID);
        mCurfew = OrdinanceExemplar(cVQMOrdinanceYouthCurfew::kCLSID, kCurfewID);
        cGroundDirector::sbSimulating = true;
        mAlsoReal.insert(
            {cVQMOrdinanceSimulator::kCLSID, cVQMPowerSimulator::kCLSID, cVQMLandValueSimulator::kCLSID});
        CityGroundTest::SetUp();
    }
    void TearDown() override
    {
        CityGroundTest::TearDown();
        cGroundDirector::sbSimulating = false;
        // Posted messages hold the ordinance simulator, whose ordinance holds
        // the exemplar.
        mServer.mPosted.clear();
        mServer.mPostedToTargets.clear();
    }
    static void Deliver(cIHBUnknown* component, uint32 type)
    {
        cJXAutoRefCount<cIHBMessageTarget2> target;
        ASSERT_TRUE(component->QueryInterface(cIHBMessageTarget2::kIID, target.AsPPVoidParam()));
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        target->DoMessage(message);
    }
    // The month's end as the clock delivers it: ordinances first, then the
    // budget.
    void EndMonth()
    {
        Deliver(City()->GetOrdinanceSimulator(), cVQMSimulator::kMsgNewMonth);
        Deliver(City()->GetBudgetSimulator(), cVQMSimulator::kMsgNewMonth);
    }

    // An ordinance exemplar the city makes an ordinance of the class from,
    // costing 500 to enact and 100 a month.
    std::unique_ptr<cFakeExemplar> OrdinanceExemplar(uint32 classID, uint32 id)
    {
        const cHBPersistResourceKey key{cIKZResExemplar::kType, 0x7E570020, classID};
        auto exemplar = std::make_unique<cFakeExemplar>(key);
        mResources.mObjects[key] = exemplar.get();
        cKZPropertyHolder& properties = exemplar->mProperties;
        cKZPropertyHelp::SetPropertyValue(&properties, cVQMBuildingDevelopmentSimulator::kPropExemplarType,
                                          cVQMOrdinanceSimulator::kOrdinanceExemplarType);
        cKZPropertyHelp::SetPropertyValue(&properties, cVQMOrdinanceSimple::kPropID, id);
        cKZPropertyHelp::SetPropertyValue(&properties, cVQMOrdinanceSimple::kPropEnactmentIncome,
                                          int64(-500));
        cKZPropertyHelp::SetPropertyValue(&properties, cVQMOrdinanceSimple::kPropMonthlyConstantIncome,
                                          int64(-100));
        return exemplar;
    }

    std::unique_ptr<cFakeExemplar> mOrdinance;
    std::unique_ptr<cFakeExemplar> mCurfew;
};

TEST_F(SimulatingCityTest, AnEnactedOrdinanceIsBookedAndTheCityComesBackWithItOnAndItsSimulatorsRecords)
{
    cIVQMOrdinanceSimulator* ordinances = City()->GetOrdinanceSimulator();
    ASSERT_NE(dynamic_cast<cVQMOrdinanceSimulator*>(ordinances), nullptr) << "made by class";
    ASSERT_NE(dynamic_cast<cVQMPollutionSimulator*>(City()->GetPollutionSimulator()), nullptr)
        << "made by class";
    ASSERT_NE(ordinances->GetOrdinanceByID(kOrdinanceID), nullptr) << "made from its exemplar";
    ASSERT_TRUE(ordinances->SetOrdinanceAvailable(kOrdinanceID, true));
    ASSERT_TRUE(ordinances->SetOrdinanceOn(kOrdinanceID, true));
    cIVQMBudgetSimulator* budget = City()->GetBudgetSimulator();
    const int64 funds = budget->GetTotalFunds();
    EndMonth();
    EXPECT_EQ(budget->GetTotalMonthlyExpense(), 500 + 100) << "the enactment and the month's cost";
    EXPECT_EQ(budget->GetTotalFunds(), funds - 600);

    cIVQMPollutionSimulator* pollution = City()->GetPollutionSimulator();
    pollution->SetAirValue(10, 12, 1234);
    pollution->SetIsRadioactive(40, 2, true);
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({cVQMPollutionSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_TRUE(first.contains({cVQMOrdinanceSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_TRUE(first.contains({cVQMPowerSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_TRUE(first.contains({cVQMLandValueSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    EXPECT_NE(dynamic_cast<cVQMPowerSimulator*>(City()->GetPowerSimulator()), nullptr);
    EXPECT_NE(dynamic_cast<cVQMLandValueSimulator*>(City()->GetLandValueSimulator()), nullptr);
    EXPECT_TRUE(City()->GetOrdinanceSimulator()->IsOrdinanceOn(kOrdinanceID));
    int air = 0;
    EXPECT_TRUE(City()->GetPollutionSimulator()->GetAirValue(10, 12, air));
    EXPECT_EQ(air, 1234);
    EXPECT_TRUE(City()->GetPollutionSimulator()->IsRadioactive(40, 2));
}

// The curfew's record comes after its simulator's in the save: the simulator
// cannot know its ID while it reads its own record.
TEST_F(SimulatingCityTest, AnOrdinanceReadAfterItsSimulatorComesBackOnUnderItsID)
{
    cIVQMOrdinanceSimulator* ordinances = City()->GetOrdinanceSimulator();
    ASSERT_NE(ordinances->GetOrdinanceByID(kCurfewID), nullptr) << "made from its exemplar";
    ASSERT_TRUE(ordinances->SetOrdinanceAvailable(kCurfewID, true));
    ASSERT_TRUE(ordinances->SetOrdinanceOn(kCurfewID, true));
    const auto [first, second] = SaveLoadSave();
    EXPECT_EQ(second, first);
    cIVQMOrdinanceSimulator* loaded = City()->GetOrdinanceSimulator();
    cIVQMOrdinance* curfew = loaded->GetOrdinanceByID(kCurfewID);
    ASSERT_NE(curfew, nullptr);
    EXPECT_NE(dynamic_cast<cVQMOrdinanceYouthCurfew*>(curfew), nullptr) << "made again as its kind";
    EXPECT_TRUE(loaded->IsOrdinanceOn(kCurfewID));
    EXPECT_FALSE(loaded->IsOrdinanceOn(kOrdinanceID));
    EXPECT_EQ(loaded->GetOrdinanceByID(0), nullptr);
    uint32 ids[4] = {};
    uint32 count = 4;
    EXPECT_EQ(loaded->GetOrdinanceIDArray(ids, count), 2u);
}

// Buildings on the real lot manager's lots beside the real power simulator,
// and the model maker's animation coordinator deciding which of them
// animate. The city has no region, so its grid starts with the city. The
// test stands in for the message server: it hands each posted message to
// the components that listen for it.
class PoweredAnimationTest : public SimulatingCityTest
{
protected:
    using PowerSim = cVQMPowerSimulator;
    static constexpr uint32 kBuildingType = 0x7E5A0074;
    static constexpr VQMRect<int> kPlantCells{1, 1, 2, 2};
    // Within a wire's reach of the plant, and out of reach of both.
    static constexpr VQMRect<int> kWiredLot{3, 1, 4, 2};
    static constexpr VQMRect<int> kDarkLot{12, 1, 13, 2};

    void SetUp() override
    {
        mNation.mpActive = nullptr;
        cGroundDirector::sbLots = true;
        mAlsoReal.insert(cVQMZoneDeveloper::kCLSID);
        WL::spPreferences = &mPreferences;
        SimulatingCityTest::SetUp();
        ASSERT_TRUE(mTickManager->Init());
    }
    void TearDown() override
    {
        if (mCoordinator)
            mCoordinator->Shutdown();
        SimulatingCityTest::TearDown();
        mTickManager->Shutdown();
        WL::spPreferences = nullptr;
        cGroundDirector::sbLots = false;
    }

    PowerSim* Power() { return dynamic_cast<PowerSim*>(City()->GetPowerSimulator()); }

    static void Hand(cIHBUnknown* component, cIHBMessage2* message)
    {
        cJXAutoRefCount<cIHBMessageTarget2> target;
        if (component && component->QueryInterface(cIHBMessageTarget2::kIID, target.AsPPVoidParam()))
            target->DoMessage(message);
    }
    // Until nothing more is posted.
    void DeliverPosted()
    {
        while (!mServer.mPosted.empty())
        {
            const auto posted = std::move(mServer.mPosted);
            mServer.mPosted.clear();
            for (cIHBMessage2Standard* message : posted)
            {
                const uint32 type = message->GetType();
                mBlockChanges += type == PowerSim::kMsgBlockPowerChanged ? 1 : 0;
                if (std::find(PowerSim::kSubscribedMessages.begin(), PowerSim::kSubscribedMessages.end(),
                              type) != PowerSim::kSubscribedMessages.end())
                    Hand(City()->GetPowerSimulator(), message);
                if (type == cVQMZoneDeveloper::kMsgPostCityInit)
                    Hand(City()->GetZoneDeveloper(), message);
                if (type == cVQMAnimationCoordinator::kMsgPoweredLotsChanged && mCoordinator)
                    Hand(static_cast<cIHBMessageTarget2*>(mCoordinator), message);
                HandToFurtherListeners(message);
            }
        }
    }
    // Components a derived test makes real as well take their messages here.
    virtual void HandToFurtherListeners(cIHBMessage2Standard*) {}
    // A running game delivers what the closed city posted while it closed.
    void ForgetPostsOfClosedCity()
    {
        auto& posted = mServer.mPosted;
        const auto shutDown =
            std::find_if(posted.rbegin(), posted.rend(),
                         [](const auto& message) { return message->GetType() == kCityShutDown; });
        posted.erase(posted.begin(), shutDown.base());
    }
    // The steps of one grid cycle, each followed by what it posted.
    void RunGridCycle()
    {
        DeliverPosted();
        for (int step = 0; step < 5; ++step)
        {
            Power()->DoIdle(0);
            DeliverPosted();
        }
    }

    // A building over the cells, of the test's type, with one power
    // property; it is inserted into the city.
    cTickedBuilding* Build(const VQMRect<int>& cells, uint32 powerProperty, uint32 amount)
    {
        cJXAutoRefCount<cTickedBuilding> building(new cTickedBuilding);
        const float min[3] = {float(cells.x1) * 16.0f + 1.0f, 0.0f, float(cells.z1) * 16.0f + 1.0f};
        const float max[3] = {float(cells.x2) * 16.0f + 15.0f, 10.0f, float(cells.z2) * 16.0f + 15.0f};
        building->SetBoundingBox(min, max);
        building->SetBuildingType(kBuildingType);
        cKZPropertyHelp::SetPropertyValue(building->AsPropertyHolder(), powerProperty, amount);
        if (powerProperty == PowerSim::kPropCapacity)
            MakeCoalPlant(building->AsPropertyHolder());
        EXPECT_TRUE(City()->GetOccupantManager()->InsertOccupant(building, 0));
        return building;
    }
    // A lot over the cells for a building of the test's type; the lot
    // manager holds it.
    cIVQMLot* MakeLot(const VQMRect<int>& cells)
    {
        cIVQMLot* lot = nullptr;
        EXPECT_TRUE(City()->GetLotManager()->CreateLot(cells.x1, cells.z1, cells.x2 - cells.x1 + 1,
                                                       cells.z2 - cells.z1 + 1, 0, lot));
        if (!lot)
            return nullptr;
        lot->Release();
        lot->SetBuildingType(kBuildingType);
        return lot;
    }
    // An occupied lot whose building consumes power, or what the property
    // given names, and animates only while powered.
    cTickedBuilding* BuildConsumer(const VQMRect<int>& cells, uint32 consumption = PowerSim::kPropConsumption)
    {
        cIVQMLot* lot = MakeLot(cells);
        if (!lot)
            return nullptr;
        cTickedBuilding* building = Build(cells, consumption, 10);
        cIKZPropertyHolder* holder = building->AsPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(
            holder, cVQMModelMakerUtility::kModelClassProperty,
            std::vector<uint32>{cVQMAnimatableOccupantFilter::kAnimatedModelClass});
        cKZPropertyHelp::SetPropertyValue(holder, cVQMAnimationCoordinator::kNeedsPowerToAnimateProperty,
                                          uint32(1));
        lot->SetState(cIVQMLot::kOccupied, 0, cIVQMLot::kUnknownCause);
        return building;
    }
    // The building of the lot over the cells, as the lot manager finds it.
    cIVQMOccupant* BuildingOn(const VQMRect<int>& cells)
    {
        cIVQMLot* lot = City()->GetLotManager()->GetLot(cells.x1, cells.z1, false);
        cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
        return building ? building->AsOccupant() : nullptr;
    }
    // A coordinator of the city's model maker, shown both consumers. With
    // no view the coordinator sees the first 256 m square, which holds them.
    void ShowConsumers()
    {
        if (mCoordinator)
            mCoordinator->Shutdown();
        mCoordinator = new cVQMAnimationCoordinator;
        ASSERT_TRUE(mCoordinator->Init());
        for (const VQMRect<int>& cells : {kWiredLot, kDarkLot})
        {
            cIVQMOccupant* building = BuildingOn(cells);
            ASSERT_NE(building, nullptr) << cells.x1;
            mCoordinator->SetOccupantAnimation(building, true);
        }
        ASSERT_EQ(mCoordinator->GetTrackedCount(), 2);
    }
    bool Animates(const VQMRect<int>& cells)
    {
        cIVQMOccupant* building = BuildingOn(cells);
        cJXAutoRefCount<cIHBMessageTarget2> target;
        if (!building || !building->QueryInterface(cIHBMessageTarget2::kIID, target.AsPPVoidParam()))
            return false;
        const bool ticked = mTickManager->FindTickableObject(target, cVQMAnimationCoordinator::kTickPriority);
        EXPECT_EQ(ticked, building->IsFlagSet(cIVQMOccupant::kFlagAnimated));
        return ticked;
    }
    // Rows of the cells 0 to 15 of the rows 0 to 3: '#' powered.
    std::vector<std::string> PoweredRows()
    {
        std::vector<std::string> rows;
        for (int z = 0; z < 4; ++z)
        {
            std::string row;
            for (int x = 0; x < 16; ++x)
                row += Power()->IsPowered(x, z) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    VQMPreferences mPreferences;
    cJXAutoRefCount<cVQMAnimationTickManager> mTickManager{new cVQMAnimationTickManager};
    cJXAutoRefCount<cVQMAnimationCoordinator> mCoordinator;
    int mBlockChanges = 0;
};

TEST_F(PoweredAnimationTest, APoweredBuildingAnimatesAndComesBackPoweredAndAnimating)
{
    ASSERT_NE(Power(), nullptr);
    DeliverPosted();
    Build(kPlantCells, PowerSim::kPropCapacity, 100);
    RunGridCycle();
    const std::vector<std::string> powered = PoweredRows();
    ASSERT_EQ(powered, (std::vector<std::string>{"#####...........", "#####...........", "#####...........",
                                                 "#####..........."}))
        << "the plant's wires reach the first lot";
    // Buildings rise on lots that the grid reached or did not.
    BuildConsumer(kWiredLot);
    BuildConsumer(kDarkLot);
    DeliverPosted();

    ShowConsumers();
    EXPECT_TRUE(Animates(kWiredLot));
    EXPECT_FALSE(Animates(kDarkLot));

    mCoordinator->Shutdown();
    mCoordinator = nullptr;
    const auto [first, second] = SaveLoadSave();
    EXPECT_EQ(second, first);
    ForgetPostsOfClosedCity();
    DeliverPosted();
    EXPECT_EQ(PoweredRows(), powered);
    ShowConsumers();
    EXPECT_TRUE(Animates(kWiredLot));
    EXPECT_FALSE(Animates(kDarkLot));
    // The reopened grid has nothing to change.
    mBlockChanges = 0;
    RunGridCycle();
    EXPECT_EQ(PoweredRows(), powered);
    EXPECT_EQ(mBlockChanges, 0);
    EXPECT_TRUE(Animates(kWiredLot));
}

// The city's own record is read after its simulators: the power record
// must not be measured against whichever city was open before.
TEST_F(PoweredAnimationTest, APoweredCityOpensPoweredAfterACityOfAnotherSize)
{
    DeliverPosted();
    Build(kPlantCells, PowerSim::kPropCapacity, 100);
    RunGridCycle();
    const std::vector<std::string> powered = PoweredRows();
    ASSERT_EQ(powered[0], "#####...........");
    const std::string path = CityPath("Hills");
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    const cJXAutoRefCount<cIVQMRegionalCity> hillsTile = mTile;
    ASSERT_TRUE(mApp->CloseCity());
    ASSERT_TRUE(NewCityOnTile(2048.0f));
    ASSERT_EQ(City()->CellCountX(), 128);
    ASSERT_TRUE(mApp->CloseCity());

    mTile = hillsTile;
    mFileApp->SetRegionalCityHolder(&mTile);
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), &mTile)) << LogText();
    ASSERT_EQ(City()->CellCountX(), 64);
    ForgetPostsOfClosedCity();
    DeliverPosted();
    EXPECT_EQ(PoweredRows(), powered);
    mBlockChanges = 0;
    RunGridCycle();
    EXPECT_EQ(PoweredRows(), powered);
    EXPECT_EQ(mBlockChanges, 0);
}

// The real residential simulator in a city with lots, told of the
// buildings the occupant manager inserts.
class ServedCityTest : public PoweredAnimationTest
{
protected:
    void SetUp() override
    {
        cGroundDirector::sbResidents = true;
        mAlsoReal.insert({cVQMResidentialSimulator::kCLSID, cVQMDemandSimulator::kCLSID});
        PoweredAnimationTest::SetUp();
    }
    void TearDown() override
    {
        PoweredAnimationTest::TearDown();
        cGroundDirector::sbResidents = false;
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        if (std::ranges::count(cVQMResidentialSimulator::kSubscribedMessages, message->GetType()) != 0)
            Hand(City()->GetResidentialSimulator(), message);
    }
};

TEST_F(ServedCityTest, APlacedSchoolAndHospitalGetCoverageRingsSizedByTheResidentialSimulator)
{
    auto* residents = dynamic_cast<cVQMResidentialSimulator*>(City()->GetResidentialSimulator());
    ASSERT_NE(residents, nullptr) << "made by class";
    ASSERT_EQ(WL::spResidentialSim, City()->GetResidentialSimulator());
    DeliverPosted();
    ASSERT_NE(MakeLot(kWiredLot), nullptr);
    ASSERT_NE(MakeLot(kDarkLot), nullptr);
    constexpr uint32 kSchoolCapacity = 0x8922041B, kSchoolRadius = 0x691B42B3;
    constexpr uint32 kHospitalCapacity = 0x69220415, kHospitalRadius = 0x091B42A2;
    cTickedBuilding* school = Build(kWiredLot, kSchoolCapacity, 1000);
    cKZPropertyHelp::SetPropertyValue(school->AsPropertyHolder(), kSchoolRadius, 200.0f);
    school->AddOccupantGroup(0x1503);
    cTickedBuilding* hospital = Build(kDarkLot, kHospitalCapacity, 500);
    cKZPropertyHelp::SetPropertyValue(hospital->AsPropertyHolder(), kHospitalRadius, 120.0f);
    hospital->AddOccupantGroup(0x1507);
    DeliverPosted();
    ASSERT_EQ(residents->GetSchoolBuildingCount(), 1u);
    float first = -1.0f, radius = 0.0f;
    EXPECT_TRUE(residents->GetOccupantCoverage(school, 0.5f, first, radius));
    EXPECT_EQ(radius, 200.0f);
    EXPECT_EQ(first, 0.0f) << "the flat distance curve stays above every level below 100 %";
    EXPECT_TRUE(residents->GetOccupantCoverage(hospital, 0.5f, first, radius));
    EXPECT_EQ(radius, 120.0f);

    // As the query and placement tools show them: the categories of the
    // building in hand, then a recalculation.
    cTestCounted<cFakeEffectsManager> effects;
    cIVQMEffectsManager* const cityEffects = WL::spEffectsManager;
    WL::spEffectsManager = &effects;
    {
        cVQMCoverageRadiusEffectHelper helper;
        helper.SetCategories(helper.GetCategoriesForOccupant(school) |
                             helper.GetCategoriesForOccupant(hospital));
        helper.RecalcCoverage();
        ASSERT_EQ(effects.mMade.size(), 2u);
        EXPECT_EQ(effects.mMade[0]->mName, "PlopMode_Health_Existing");
        EXPECT_FLOAT_EQ(effects.mMade[0]->mSourceTransform.scale, 2 * 120.0f);
        EXPECT_EQ(effects.mMade[1]->mName, "PlopMode_Education_Existing");
        EXPECT_FLOAT_EQ(effects.mMade[1]->mSourceTransform.scale, 2 * 200.0f);
    }
    WL::spEffectsManager = cityEffects;
}

TEST_F(ServedCityTest, TheResidentialRecordComesBackFromASaveAndReopen)
{
    DeliverPosted();
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({cVQMResidentialSimulator::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    EXPECT_NE(dynamic_cast<cVQMResidentialSimulator*>(City()->GetResidentialSimulator()), nullptr);
}

// The real park manager, commercial and industrial simulators beside the
// residents, taking the occupant messages they listen for.
class BusinessCityTest : public ServedCityTest
{
protected:
    using Parks = cVQMParkManager;
    using Commerce = cVQMCommercialSimulator;
    static constexpr int64 kParkCost = 40;
    static constexpr uint32 kUnreadProperty = 0x7E5A00F1;

    void SetUp() override
    {
        cGroundDirector::sbBusiness = true;
        mAlsoReal.insert({Parks::kCLSID, Commerce::kCLSID, cVQMIndustrialSimulator::kCLSID});
        ServedCityTest::SetUp();
    }
    void TearDown() override
    {
        ServedCityTest::TearDown();
        cGroundDirector::sbBusiness = false;
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        ServedCityTest::HandToFurtherListeners(message);
        if (std::ranges::count(Parks::kSubscribedMessages, message->GetType()) != 0)
            Hand(City()->GetParkManager(), message);
        if (std::ranges::count(Commerce::kSubscribedMessages, message->GetType()) != 0)
            Hand(City()->GetCommercialSimulator(), message);
    }
    // A park on its own lot, booked on the parks department.
    void BuildPark(const VQMRect<int>& cells)
    {
        ASSERT_NE(MakeLot(cells), nullptr);
        // A property no simulator reads: the park takes no power.
        cTickedBuilding* park = Build(cells, kUnreadProperty, 0);
        park->AddOccupantGroup(Parks::kParkGroup);
        cIKZPropertyHolder* properties = park->AsPropertyHolder();
        cKZPropertyHelp::SetPropertyValue(properties, cVQMBudgetSimulator::kPropItemDepartment,
                                          std::vector<uint32>{Parks::kDepartmentID});
        cKZPropertyHelp::SetPropertyValue(properties, cVQMBudgetSimulator::kPropItemPurpose,
                                          std::vector<uint32>{Parks::kParkPurpose});
        cKZPropertyHelp::SetPropertyValue(properties, cVQMBudgetSimulator::kPropItemCost,
                                          std::vector<int64>{kParkCost});
    }
    cIVQMLineItem* ParkLine()
    {
        cIVQMDepartmentBudget* parks =
            City()->GetBudgetSimulator()->GetDepartmentBudget(Parks::kDepartmentID);
        return parks ? parks->GetLineItem(kBuildingType) : nullptr;
    }
};

TEST_F(BusinessCityTest, ParksAndOfficeMapsComeBackFromASaveAndReopenWithIdenticalRecords)
{
    ASSERT_NE(dynamic_cast<Parks*>(City()->GetParkManager()), nullptr) << "made by class";
    ASSERT_NE(dynamic_cast<Commerce*>(City()->GetCommercialSimulator()), nullptr) << "made by class";
    ASSERT_NE(dynamic_cast<cVQMIndustrialSimulator*>(City()->GetIndustrialSimulator()), nullptr);
    DeliverPosted();
    BuildPark(kWiredLot);
    DeliverPosted();
    ASSERT_NE(ParkLine(), nullptr);
    EXPECT_EQ(ParkLine()->GetSecondaryInfoField(), 1);
    EXPECT_EQ(ParkLine()->GetFullExpenses(), kParkCost);
    for (int step = 0; step < 3; ++step)
        Deliver(City()->GetCommercialSimulator(), cVQMSimulator::kMsgNewDay);

    const auto [first, second] = SaveLoadSave();
    for (uint32 saved : {Parks::kCLSID, Commerce::kCLSID, cVQMIndustrialSimulator::kCLSID})
        EXPECT_TRUE(first.contains({saved, 0x299B2D1B, 0})) << std::hex << saved;
    EXPECT_EQ(second, first);
    for (uint32 type : {Commerce::kMediumOfficeType, Commerce::kHighOfficeType})
    {
        const cIVQMSimGrid<uint8>* map = City()->GetCommercialSimulator()->GetProximityMap(type);
        ASSERT_NE(map, nullptr) << std::hex << type;
        EXPECT_EQ(map->GetTractCountX(), City()->CellCountX());
        EXPECT_EQ(map->GetTractValue(0, 0), 255) << "no office anywhere";
    }
    // The reopened city's park manager knows the park: unfunded, its lot
    // runs down.
    ForgetPostsOfClosedCity();
    DeliverPosted();
    City()
        ->GetBudgetSimulator()
        ->GetDepartmentBudget(Parks::kDepartmentID)
        ->SetFundingPercentage(VQMPercentage(0.0f), 0);
    Deliver(City()->GetParkManager(), cVQMSimulator::kMsgNewMonth);
    cIVQMLot* lot = City()->GetLotManager()->GetLot(kWiredLot.x1, kWiredLot.z1, false);
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->GetCondition(), cIVQMLot::kDistressed1);
}

// The real demand simulator in a simulating city.
class DemandCityTest : public SimulatingCityTest
{
protected:
    void SetUp() override
    {
        cGroundDirector::sbDemand = true;
        mAlsoReal.insert(cVQMDemandSimulator::kCLSID);
        SimulatingCityTest::SetUp();
    }
    void TearDown() override
    {
        SimulatingCityTest::TearDown();
        cGroundDirector::sbDemand = false;
    }
};

TEST_F(DemandCityTest, TheDemandCensusWaitsForTheFirstMonthChangeAndThenRuns)
{
    cIVQMDemandSimulator* simulator = City()->GetDemandSimulator();
    auto* demands = dynamic_cast<cVQMDemandSimulator*>(simulator);
    ASSERT_NE(demands, nullptr) << "made by class";
    Deliver(simulator, cVQMSimulator::kMsgNewDay);
    EXPECT_EQ(demands->GetCensusPhase(), cVQMDemandSimulator::kCensusDone) << "a new city waits";
    Deliver(simulator, cVQMSimulator::kMsgNewMonth);
    EXPECT_EQ(demands->GetCensusPhase(), cVQMDemandSimulator::kCensusStart);
    // The count runs in timed slices, a day's each: the small city takes one
    // or, on a busy machine, a few; the day after the count records it.
    for (int day = 0; day < 100 && demands->GetCensusPhase() != cVQMDemandSimulator::kCensusRecord; ++day)
        Deliver(simulator, cVQMSimulator::kMsgNewDay);
    EXPECT_EQ(demands->GetCensusPhase(), cVQMDemandSimulator::kCensusRecord);
    Deliver(simulator, cVQMSimulator::kMsgNewDay);
    EXPECT_EQ(demands->GetCensusPhase(), cVQMDemandSimulator::kCensusDone);
    EXPECT_EQ(demands->GetNewCensus().size(), 24u);
}

// Homes and shops on the real lot manager's lots beside a road of pieces in
// the real occupant manager, with the real traffic simulator routing their
// commutes. No lot developer raises buildings yet, so the lots are made
// occupied, and given residents and jobs, by hand.
class CommutingCityTest : public PoweredAnimationTest
{
protected:
    using TrafficSim = cVQMTrafficSimulator;
    using Trip = cVQMTripData;
    static constexpr int kRoadRow = 8;
    static constexpr int kRoadFirstCell = 2;
    static constexpr int kRoadLastCell = 14;
    // Two by two lots: homes south of the road, shops north of it.
    static constexpr int kHomeColumns[] = {2, 6, 10};
    static constexpr int kShopColumns[] = {4, 12};
    static constexpr uint32 kResidents = 0x1010;
    static constexpr uint32 kWalking = 0;
    static constexpr uint32 kDriving = 1;

    // Residents or jobs of wealth 1 for a lot's travel population.
    class cTravellers : public cUncounted<cNullVQMLot>
    {
    public:
        const PopulationGroups& GetPopulations() const override { return mGroups; }
        void GetJobs(float* jobs) override
        {
            cNullVQMLot::GetJobs(jobs);
            jobs[1] = mJobs;
        }
        PopulationGroups mGroups;
        float mJobs = 0.0f;
    };

    void SetUp() override
    {
        cGroundDirector::sbTraffic = true;
        mAlsoReal.insert({TrafficSim::kCLSID, cVQMZoneManager::kCLSID});
        // Walkers and cars move on every network, slowing down as it fills;
        // without speeds nothing can be crossed.
        const cHBPersistResourceKey key{cIKZResExemplar::kType, TrafficSim::kTuningGroup,
                                        TrafficSim::kTuningInstance};
        mTrafficTuning = std::make_unique<cFakeExemplar>(key);
        mResources.mObjects[key] = mTrafficTuning.get();
        for (const auto& [travelType, speed] : {std::pair{kWalking, 5.0f}, std::pair{kDriving, 50.0f}})
            cKZPropertyHelp::SetPropertyValue(&mTrafficTuning->mProperties,
                                              TrafficSim::kPropMaximumSpeed + travelType,
                                              std::vector<float>(TrafficSim::kNetworkTypes, speed));
        cKZPropertyHelp::SetPropertyValue(&mTrafficTuning->mProperties,
                                          TrafficSim::kPropCongestionToSpeedCurve,
                                          std::vector<float>{0.0f, 1.0f, 2.0f, 0.25f});
        PoweredAnimationTest::SetUp();
        mResidents.mGroups = {{{kResidents, 10}}};
        mWorkplace.mJobs = 20.0f;
    }
    void TearDown() override
    {
        PoweredAnimationTest::TearDown();
        cGroundDirector::sbTraffic = false;
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        const uint32 type = message->GetType();
        if (std::find(TrafficSim::kSubscribedMessages.begin(), TrafficSim::kSubscribedMessages.end(), type) !=
            TrafficSim::kSubscribedMessages.end())
            Hand(City()->GetTrafficSimulator(), message);
    }

    TrafficSim* Traffic() { return dynamic_cast<TrafficSim*>(City()->GetTrafficSimulator()); }

    void LayRoad()
    {
        for (int x = kRoadFirstCell; x <= kRoadLastCell; ++x)
        {
            cJXAutoRefCount<cThroughRoadPiece> piece(new cThroughRoadPiece);
            piece->Init(CellCorners(x, kRoadRow).v);
            piece->SetNetworkFlag(1u << cIVQMNetworkManager::kRoad);
            piece->SetUsable(true);
            ASSERT_TRUE(City()->GetOccupantManager()->InsertOccupant(piece, 0));
        }
    }
    // A zoned two by two lot, occupied, its travel population added.
    void OccupiedLot(int x, int z, cIVQMZoneManager::ZoneType zone, cTravellers& travellers)
    {
        VQMCellRegion<int> cells({x, z, x + 1, z + 1});
        cells.SetRectInclusion({x, z, x + 1, z + 1}, true);
        EXPECT_TRUE(City()->GetZoneManager()->PlaceZone(cells, zone, true, true, false, true, false, nullptr,
                                                        nullptr, nullptr));
        cIVQMLot* made = nullptr;
        EXPECT_TRUE(City()->GetLotManager()->CreateLot(x, z, 2, 2, 0, made));
        auto* lot = dynamic_cast<cVQMLot*>(made);
        ASSERT_NE(lot, nullptr);
        lot->Release();
        lot->SetState(cIVQMLot::kOccupied, 1, cIVQMLot::kUnknownCause);
        // The first of the travel strategies, whatever their shares.
        lot->SetRandomNumber(0);
        lot->ResetTravelPopulation();
        lot->AddTravelPopulation(&travellers);
    }
    void BuildTown()
    {
        LayRoad();
        for (int x : kHomeColumns)
            OccupiedLot(x, kRoadRow + 1, cIVQMZoneManager::kLowDensityResidential, mResidents);
        for (int x : kShopColumns)
            OccupiedLot(x, kRoadRow - 2, cIVQMZoneManager::kLowDensityCommercial, mWorkplace);
        DeliverPosted();
    }
    std::list<Trip> TripsOfHome(int x)
    {
        cIVQMLot* lot = City()->GetLotManager()->GetLot(x, kRoadRow + 1, false);
        EXPECT_NE(lot, nullptr) << x;
        return lot ? lot->AsTrafficSource()->GetTripDataList() : std::list<Trip>();
    }
    // Days of the clock until the cycle has been through its full searches.
    void RunTripSearches()
    {
        cJXAutoRefCount<cJXMessage2Standard> day(new cJXMessage2Standard());
        day->SetType(cVQMSimulator::kMsgNewDay);
        bool searched = false;
        for (int days = 0; days < 400; ++days)
        {
            Hand(City()->GetTrafficSimulator(), day);
            DeliverPosted();
            const bool searching = Traffic()->GetCyclePhase() == 18;
            if (searched && !searching)
                return;
            searched = searched || searching;
        }
        FAIL() << "the cycle never finished its full searches";
    }
    // The confirmation state alone, as the next pass begins it.
    void RunConfirmation()
    {
        Traffic()->EnterCycleState(16);
        while (Traffic()->GetCyclePhase() == 16)
            Traffic()->WorkOnSimCycle(cVQMLimitTimer(1000.0f));
    }

    cTravellers mResidents;
    cTravellers mWorkplace;
    std::unique_ptr<cFakeExemplar> mTrafficTuning;
};

TEST_F(CommutingCityTest, EveryCommuteIsRoutedAndConfirmedAgainAfterTheCityIsReopened)
{
    ASSERT_NE(Traffic(), nullptr) << "made by class";
    DeliverPosted();
    BuildTown();
    // A new city's first pass finds no destinations: the commute map is
    // refreshed after its searches.
    RunTripSearches();
    RunTripSearches();
    std::map<int, std::list<Trip>> routed;
    for (int x : kHomeColumns)
    {
        const std::list<Trip> trips = TripsOfHome(x);
        ASSERT_EQ(trips.size(), 1u) << x;
        EXPECT_EQ(trips.front().mTripState, Trip::kStateRouted) << x;
        EXPECT_FALSE(trips.front().mRoute.empty()) << x;
        EXPECT_GT(Traffic()->GetTripLengthMap()->GetCellValue(x, kRoadRow + 1), 0) << x;
        routed[x] = trips;
    }
    const uint32 phase = Traffic()->GetCyclePhase();

    auto [first, second] = SaveLoadSave();
    // The traffic simulator comes back from its own record: the cycle where
    // it stood and the maps it had drawn.
    EXPECT_TRUE(first.contains({TrafficSim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(Traffic()->GetCyclePhase(), phase);
    for (int x : kHomeColumns)
        EXPECT_GT(Traffic()->GetTripLengthMap()->GetCellValue(x, kRoadRow + 1), 0) << x;
    // Road pieces forget their path connections on loading; every other
    // record comes back as it was saved.
    for (tRecords* records : {&first, &second})
        std::erase_if(*records,
                      [](const auto& record) { return record.first.type == cThroughRoadPiece::kCLSID; });
    EXPECT_EQ(second, first);
    ForgetPostsOfClosedCity();
    DeliverPosted();
    for (int x : kHomeColumns)
        EXPECT_EQ(TripsOfHome(x), routed[x]) << x;
    RunConfirmation();
    // Every fourth source is merged instead of confirmed in a pass, and a
    // merged source searches its routes again.
    int confirmed = 0;
    for (int x : kHomeColumns)
    {
        const std::list<Trip> trips = TripsOfHome(x);
        ASSERT_FALSE(trips.empty()) << x;
        const Trip& trip = trips.front();
        EXPECT_NE(trip.mTripState, Trip::kStateNeedsFullSearch) << x;
        confirmed += trip.mTripState == Trip::kStateRouted ? 1 : 0;
    }
    EXPECT_GE(confirmed, 2);
}

// A pumping station beside a pond, pipes from it along a row of the real
// occupant manager, and buildings on the real lot manager's lots that take
// water, with the real plumbing simulator. The surface water is real, so
// ground lowered under the sea is water. No lot developer raises a station
// yet, so it is placed by hand on a lot of its own.
class WateredCityTest : public PoweredAnimationTest
{
protected:
    using WaterSim = cVQMPlumbingSimulator;
    static constexpr int kPipeRow = 20;
    static constexpr int kStationColumn = 12;
    static constexpr int kPipeEnd = 30;
    // The pond's vertices: its cells end west of the station's.
    static constexpr VQMRect<int> kPondVertices{9, 18, kStationColumn - 1, 22};
    static constexpr VQMRect<int> kStationCells{kStationColumn, kPipeRow, kStationColumn, kPipeRow};
    // Beside the pipes on either side, and far out of the water's reach.
    static constexpr VQMRect<int> kNearLots[] = {{20, kPipeRow + 1, 21, kPipeRow + 2},
                                                 {28, kPipeRow - 2, 29, kPipeRow - 1}};
    static constexpr VQMRect<int> kFarLot{50, 50, 51, 51};

    void SetUp() override
    {
        cGroundDirector::sbWater = true;
        mAlsoReal.insert({WaterSim::kCLSID, cTRNSurfaceWater::kClassID});
        PoweredAnimationTest::SetUp();
    }
    void TearDown() override
    {
        PoweredAnimationTest::TearDown();
        cGroundDirector::sbWater = false;
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        const uint32 type = message->GetType();
        mCyclesDone += type == WaterSim::kMsgWaterCycleDone ? 1 : 0;
        if (std::find(WaterSim::kSubscribedMessages.begin(), WaterSim::kSubscribedMessages.end(), type) !=
            WaterSim::kSubscribedMessages.end())
            Hand(City()->GetPlumbingSimulator(), message);
    }

    cIVQMPlumbingSimulator* Plumbing() { return City()->GetPlumbingSimulator(); }

    void DigPond()
    {
        cITRNTerrain* terrain = City()->GetTerrain();
        VQMRect<int> vertices = kPondVertices;
        terrain->SetAltitude(vertices, terrain->GetSeaLevel() - 2.0f, false, 0);
    }
    // A station that draws from water near it, on an empty lot that needs
    // no power.
    void BuildStation()
    {
        ASSERT_NE(MakeLot(kStationCells), nullptr);
        cTickedBuilding* station = Build(kStationCells, WaterSim::kPropCapacity, 1000);
        cKZPropertyHelp::SetPropertyValue(station->AsPropertyHolder(), WaterSim::kPropSourceType, uint8(0));
    }
    void LayPipes() { LayPipeRow(City()->GetOccupantManager(), kStationColumn, kPipeEnd, kPipeRow); }
    void BuildTown()
    {
        DigPond();
        BuildStation();
        LayPipes();
        for (const VQMRect<int>& lot : kNearLots)
            BuildConsumer(lot, WaterSim::kPropConsumption);
        BuildConsumer(kFarLot, WaterSim::kPropConsumption);
    }
    // Idle time of the clock until the simulator ends a cycle.
    void RunWaterCycle()
    {
        cJXAutoRefCount<cJXMessage2Standard> idle(new cJXMessage2Standard());
        idle->SetType(cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle);
        idle->SetData3(1000);
        const int done = mCyclesDone;
        for (int steps = 0; steps < 100 && mCyclesDone == done; ++steps)
        {
            Hand(Plumbing(), idle);
            DeliverPosted();
        }
        ASSERT_GT(mCyclesDone, done) << "the cycle never ended";
    }
    std::vector<cVQMPipeOccupant*> Pipes()
    {
        std::vector<cVQMPipeOccupant*> pipes;
        const int low[2] = {0, kPipeRow}, high[2] = {63, kPipeRow};
        ilist<cIVQMOccupant*> found;
        cIVQMOccupantManager* occupants = City()->GetOccupantManager();
        occupants->GetOccupantsByStandardCityCells(found, low, high, cIVQMOccupant::kTypeNetwork, ~0u);
        for (cIVQMOccupant* occupant : found)
            if (auto* pipe = dynamic_cast<cVQMPipeOccupant*>(occupant))
                pipes.push_back(pipe);
        occupants->ReleaseOccupantList(found);
        return pipes;
    }
    // The cells 0 to 39 of the rows within 8 of the pipes: '~' watered.
    std::vector<std::string> WateredRows()
    {
        std::vector<std::string> rows;
        for (int z = kPipeRow - 8; z <= kPipeRow + 8; ++z)
        {
            std::string row;
            for (int x = 0; x <= 39; ++x)
                row += Plumbing()->IsCellWatered(x, z) ? '~' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    void ExpectLotsWatered()
    {
        for (const VQMRect<int>& lot : kNearLots)
        {
            EXPECT_TRUE(Plumbing()->IsBuildingWatered(BuildingOn(lot))) << lot.x1;
            for (int z = lot.z1; z <= lot.z2; ++z)
                for (int x = lot.x1; x <= lot.x2; ++x)
                    EXPECT_TRUE(Plumbing()->AreWateredBuildingsInCell(x, z)) << x << "," << z;
        }
        EXPECT_FALSE(Plumbing()->IsBuildingWatered(BuildingOn(kFarLot)));
        EXPECT_FALSE(Plumbing()->IsCellWatered(kFarLot.x1, kFarLot.z1));
        const std::vector<cVQMPipeOccupant*> pipes = Pipes();
        EXPECT_EQ(pipes.size(), size_t(kPipeEnd - kStationColumn + 1));
        EXPECT_EQ(Plumbing()->GetNumPipes(), pipes.size());
        for (cVQMPipeOccupant* pipe : pipes)
            EXPECT_TRUE(pipe->IsWatered());
    }

    int mCyclesDone = 0;
};

TEST_F(WateredCityTest, PipesFromAStationBesideAPondWaterTheLotsAroundThemAndComeBackWatered)
{
    ASSERT_NE(dynamic_cast<WaterSim*>(Plumbing()), nullptr) << "made by class";
    DeliverPosted();
    BuildTown();
    ASSERT_TRUE(City()->GetTerrain()->CellHasWater(kStationColumn - 1, kPipeRow));
    ASSERT_FALSE(City()->GetTerrain()->CellHasWater(kStationColumn, kPipeRow));
    DeliverPosted();
    RunWaterCycle();
    // Six rings around the pipes, the first three of them growing
    // diagonally too.
    const std::vector<std::string> watered = WateredRows();
    EXPECT_EQ(watered, (std::vector<std::string>{
                           "........................................",
                           "........................................",
                           ".........~~~~~~~~~~~~~~~~~~~~~~~~~......",
                           "........~~~~~~~~~~~~~~~~~~~~~~~~~~~.....",
                           ".......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~....",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           "......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~...",
                           ".......~~~~~~~~~~~~~~~~~~~~~~~~~~~~~....",
                           "........~~~~~~~~~~~~~~~~~~~~~~~~~~~.....",
                           ".........~~~~~~~~~~~~~~~~~~~~~~~~~......",
                           "........................................",
                           "........................................",
                       }));
    ExpectLotsWatered();

    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({WaterSim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    ForgetPostsOfClosedCity();
    DeliverPosted();
    EXPECT_EQ(WateredRows(), watered);
    RunWaterCycle();
    EXPECT_EQ(WateredRows(), watered);
    ExpectLotsWatered();
}

// The real flammability simulator beside the real water: ground out of the
// water's reach burns more readily.
class FlammableCityTest : public WateredCityTest
{
protected:
    using FlammabilitySim = cVQMFlammabilitySimulator;

    void SetUp() override
    {
        cGroundDirector::sbFlammability = true;
        mAlsoReal.insert(FlammabilitySim::kCLSID);
        WateredCityTest::SetUp();
    }
    void TearDown() override
    {
        WateredCityTest::TearDown();
        cGroundDirector::sbFlammability = false;
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        WateredCityTest::HandToFurtherListeners(message);
        if (std::ranges::count(FlammabilitySim::kSubscribedMessages, message->GetType()) != 0)
            Hand(City()->GetFlammabilitySimulator(), message);
    }
    cIVQMSimGrid<uint8>* Published() { return City()->GetFlammabilitySimulator()->GetFlammabilityGrid(); }
    // A cycle's days, every tract published once.
    void RunFlammabilityCycle()
    {
        cJXAutoRefCount<cJXMessage2Standard> day(new cJXMessage2Standard());
        day->SetType(cVQMSimulator::kMsgNewDay);
        for (int days = 0; days <= 41; ++days)
            Hand(City()->GetFlammabilitySimulator(), day);
    }
};

TEST_F(FlammableCityTest, UnwateredGroundPublishesItsFlammabilityRaisedAndComesBackFromASaveAndReopen)
{
    ASSERT_NE(dynamic_cast<FlammabilitySim*>(City()->GetFlammabilitySimulator()), nullptr) << "made by class";
    ASSERT_EQ(WL::spFlammabilitySim, City()->GetFlammabilitySimulator());
    DeliverPosted();
    BuildTown();
    DeliverPosted();
    RunWaterCycle();
    constexpr VQMRect<int> kWateredCells{22, kPipeRow + 1, 22, kPipeRow + 1}, kDryCells{54, 54, 54, 54};
    ASSERT_TRUE(Plumbing()->IsCellWatered(kWateredCells.x1, kWateredCells.z1));
    ASSERT_FALSE(Plumbing()->IsCellWatered(kDryCells.x1, kDryCells.z1));
    Build(kWateredCells, FlammabilitySim::kPropFlammability, 180);
    Build(kDryCells, FlammabilitySim::kPropFlammability, 180);
    // The season sets the factor: 1 with no ordinance in force.
    cJXAutoRefCount<cJXMessage2Standard> season(new cJXMessage2Standard());
    season->SetType(FlammabilitySim::kMsgSeasonChanged);
    Hand(City()->GetFlammabilitySimulator(), season);
    DeliverPosted();
    RunFlammabilityCycle();
    EXPECT_EQ(Published()->GetTractValue(kWateredCells.x1, kWateredCells.z1), 180);
    EXPECT_EQ(Published()->GetTractValue(kDryCells.x1, kDryCells.z1), 198);
    EXPECT_FALSE(City()->GetFlammabilitySimulator()->IsCellFlammable(kDryCells.x1 + 1, kDryCells.z1));

    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({FlammabilitySim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    EXPECT_EQ(Published()->GetTractValue(kDryCells.x1, kDryCells.z1), 198);
    EXPECT_TRUE(City()->GetFlammabilitySimulator()->IsCellFlammable(kWateredCells.x1, kWateredCells.z1));
}

// A city with the real neighbours simulator, whose connections are saved as
// objects of their own.
class NeighboredCityTest : public CityGroundTest
{
protected:
    using Sim = cVQMNeighborsSimulator;

    void SetUp() override
    {
        cGroundDirector::sbNeighbors = true;
        mAlsoReal.insert({Sim::kCLSID, cVQMNeighborConnection::kCLSID});
        CityGroundTest::SetUp();
    }
    void TearDown() override
    {
        CityGroundTest::TearDown();
        cGroundDirector::sbNeighbors = false;
    }
};

TEST_F(NeighboredCityTest, ConnectionsComeBackFromASaveAndReopenAndSaveToTheSameBytes)
{
    cIVQMNeighborsSimulator* neighbors = City()->GetNeighborsSimulator();
    ASSERT_NE(dynamic_cast<Sim*>(neighbors), nullptr) << "made by class";
    neighbors->CreateConnection(Sim::kRoad, -1, 5, false);
    neighbors->CreateConnection(Sim::kFerry, 20, 64, false);
    neighbors->FindConnection(Sim::kFerry, 20, 64)->SetIsActive(0);

    // The tile's summary comes back from the file at tile (0, 0): the first
    // reopen repairs the connections' region cells to that place, and from
    // then on every save is the same.
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({Sim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second.at({Sim::kCLSID, 0x299B2D1B, 0}), first.at({Sim::kCLSID, 0x299B2D1B, 0}));
    const auto [third, fourth] = SaveLoadSave();
    EXPECT_EQ(third, second);
    EXPECT_EQ(fourth, third);
    neighbors = City()->GetNeighborsSimulator();
    cIVQMNeighborsSimulator::tConnectionList connections;
    neighbors->GetAllConnections(connections);
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_TRUE(neighbors->HasConnection(Sim::kRoad, -1, 5));
    ASSERT_TRUE(neighbors->HasConnection(Sim::kFerry, 20, 64));
    EXPECT_EQ(neighbors->FindConnection(Sim::kFerry, 20, 64)->GetIsActive(), 0);
}

// The real flora simulator in a city with lots, offered one tree type that
// grows on any dry ground: a new city seeds itself with trees month by month.
class FloraCityTest : public PoweredAnimationTest
{
protected:
    using FloraSim = cVQMFloraSimulator;
    using tPlant = std::tuple<uint32, float, float>;
    static constexpr uint32 kTreeType = 0x7E5F0001;

    void SetUp() override
    {
        const cHBPersistResourceKey key{cIKZResExemplar::kType, 0x7E5F0000, kTreeType};
        mTree = std::make_unique<cFakeExemplar>(key);
        mResources.mObjects[key] = mTree.get();
        cKZPropertyHolder* properties = &mTree->mProperties;
        cKZPropertyHelp::SetPropertyValue(properties, cVQMBuildingDevelopmentSimulator::kPropExemplarType,
                                          FloraSim::kFloraExemplarType);
        cKZPropertyHelp::SetPropertyValue(properties, FloraSim::kPropExemplarID, kTreeType);
        // Maturity, first seeding, seeding interval (days); seeds, seeding
        // radius; two lifespans (days); slope, least score, seeding success;
        // half width, footprint, clearance, height (metres).
        cKZPropertyHelp::SetPropertyValue(properties, FloraSim::kPropParameters,
                                          std::vector<float>{730.0f, 730.0f, 365.0f, 2.0f, 64.0f, 3650.0f,
                                                             3900.0f, 0.5f, 0.3f, 0.5f, 2.0f, 4.0f, 3.0f,
                                                             8.0f});
        cKZPropertyHelp::SetPropertyValue(properties, FloraSim::kPropPropagationTable,
                                          std::vector<float>(FloraSim::kTableValueCount, 0.6f));
        // Flora types are read once per process: this city's come afresh.
        FloraSim::StaticShutdown();
        cGroundDirector::sbFlora = true;
        mAlsoReal.insert(FloraSim::kCLSID);
        PoweredAnimationTest::SetUp();
    }
    void TearDown() override
    {
        PoweredAnimationTest::TearDown();
        cGroundDirector::sbFlora = false;
        FloraSim::StaticShutdown();
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        if (std::ranges::count(FloraSim::kSubscribedMessages, message->GetType()) != 0)
            Hand(City()->GetFloraSimulator(), message);
    }
    void RunMonths(int count)
    {
        for (int month = 0; month < count; ++month)
        {
            Deliver(City()->GetFloraSimulator(), cVQMSimulator::kMsgNewMonth);
            DeliverPosted();
        }
    }
    // Every plant of the city: its type and where it stands.
    std::vector<tPlant> Plants()
    {
        const int low[2] = {0, 0}, high[2] = {City()->CellCountX() - 1, City()->CellCountZ() - 1};
        ilist<cIVQMOccupant*> found;
        cIVQMOccupantManager* occupants = City()->GetOccupantManager();
        occupants->GetOccupantsByStandardCityCells(found, low, high, cIVQMOccupant::kTypeFlora, ~0u);
        std::vector<tPlant> plants;
        for (cIVQMOccupant* occupant : found)
        {
            auto* plant = dynamic_cast<cVQMFloraOccupant*>(occupant);
            float position[3];
            occupant->GetPosition(position);
            plants.emplace_back(plant ? plant->GetFloraType() : 0, position[0], position[2]);
        }
        occupants->ReleaseOccupantList(found);
        std::sort(plants.begin(), plants.end());
        return plants;
    }

    std::unique_ptr<cFakeExemplar> mTree;
};

TEST_F(FloraCityTest, ANewCitySeedsItselfWithTreesThatASaveAndReopenKeeps)
{
    ASSERT_NE(dynamic_cast<FloraSim*>(City()->GetFloraSimulator()), nullptr) << "made by class";
    ASSERT_NE(City()->GetFloraSimulator()->GetStaticFloraData(kTreeType), nullptr)
        << "read from its exemplar";
    // A city spreads its plants until it is established.
    City()->SetEstablished(false);
    DeliverPosted();
    RunMonths(12);
    const std::vector<tPlant> plants = Plants();
    ASSERT_FALSE(plants.empty()) << "no random seed took root";
    EXPECT_EQ(std::get<0>(plants.front()), kTreeType);

    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({FloraSim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(second, first);
    EXPECT_NE(dynamic_cast<FloraSim*>(City()->GetFloraSimulator()), nullptr);
    EXPECT_EQ(Plants(), plants);
}

// The growth developers over the real land value simulator and the other
// real simulators, their exemplars giving a base desirability.
class GrowingSimulatingCityTest : public GrowingCityTest
{
protected:
    static constexpr int16 kBaseValue = 80;

    void SetUp() override
    {
        cGroundDirector::sbSimulating = true;
        mAlsoReal = {cVQMLandValueSimulator::kCLSID, cVQMPowerSimulator::kCLSID,
                     cVQMOrdinanceSimulator::kCLSID};
        GrowingCityTest::SetUp();
    }
    void TearDown() override
    {
        GrowingCityTest::TearDown();
        cGroundDirector::sbSimulating = false;
        mServer.mPosted.clear();
        mServer.mPostedToTargets.clear();
    }
};

TEST_F(GrowingSimulatingCityTest, GrowthDevelopersRunTheirMapUpdateOverTheRealLandValue)
{
    ASSERT_NE(dynamic_cast<cVQMLandValueSimulator*>(City()->GetLandValueSimulator()), nullptr);
    for (const uint32 type : kDeveloperTypes)
    {
        auto* developer = dynamic_cast<cVQMGrowthDeveloper*>(Developer(type));
        ASSERT_NE(developer, nullptr) << std::hex << type;
        ASSERT_NE(developer->GetDesirabilityMap(), nullptr) << "started beside the land value simulator";
        developer->StartMapUpdate();
        for (int step = 0; step < 1000 && !developer->IsMapUpdateFinished(); ++step)
            developer->DoIdle(1000);
        EXPECT_TRUE(developer->IsMapUpdateFinished()) << std::hex << type;
        EXPECT_EQ(developer->GetDesirabilityMap()->GetTractValue(3, 3), kBaseValue) << std::hex << type;
    }
}

TEST_F(CityGroundTest, ARaisedHeightFieldComesBackWithIdenticalRecords)
{
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(
        first.contains({cTRNTerrain::kAltitudesType, cTRNTerrain::kCLSID, cTRNTerrain::kAltitudesInstance}));
    EXPECT_EQ(second, first);
}

// Waits for the occupant manager to read the occupants it lists at once:
// read before their own records, they are dropped as misfiled.
TEST_F(CityGroundTest, OccupantsComeBackWithIdenticalRecords)
{
    for (float x : {100.0f, 300.0f, 500.0f})
    {
        cJXAutoRefCount<cTestOccupant> occupant(new cTestOccupant(x, 100.0f, x + 20.0f, 130.0f));
        ASSERT_TRUE(City()->GetOccupantManager()->InsertOccupant(occupant, 0));
    }
    const auto [first, second] = SaveLoadSave();
    EXPECT_TRUE(first.contains({cTestOccupant::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(cTestOccupant::sLive, 3);
    EXPECT_EQ(second, first);
}

TEST_F(CityFileTest, RetainedRecordsComeBackByteForByteUnlessTooLarge)
{
    SaveNewCity("Kept");
    const uint32 serial = City()->GetCitySerialNumber();
    const std::string path = CityPath("Kept");
    const cHBPersistResourceKey small{0x12345678, cVQMCity::kRetainedRecordGroup, 1};
    const cHBPersistResourceKey large{0x12345678, cVQMCity::kRetainedRecordGroup, 2};
    const cHBPersistResourceKey other{0x12345678, 0x0BADF00D, 3};
    std::vector<uint8> smallBytes{1, 2, 3, 0, 255};
    std::vector<uint8> largeBytes(cVQMCity::kLargestRetainedRecord + 1, 7);
    ASSERT_TRUE(mApp->CloseCity());
    ChangeFile(path,
               [&](cIHBPersistDBSegment& file)
               {
                   file.WriteRecord(small, smallBytes.data(), uint32(smallBytes.size()));
                   file.WriteRecord(large, largeBytes.data(), uint32(largeBytes.size()));
                   file.WriteRecord(other, smallBytes.data(), uint32(smallBytes.size()));
               });
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), nullptr));
    EXPECT_EQ(City()->GetCitySerialNumber(), serial)
        << "without a region tile the file's serial number stays";
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    const tRecords records = ReadRecords(path);
    ASSERT_TRUE(records.contains(small));
    EXPECT_EQ(records.at(small), smallBytes);
    EXPECT_FALSE(records.contains(large));
    EXPECT_FALSE(records.contains(other)) << "only the retained group survives a save";
}

TEST_F(CityFileTest, ASaveWhoseCheatOrRetainedRecordFailsIsNoSave)
{
    SaveNewCity("Held");
    const std::string path = CityPath("Held");
    const cHBPersistResourceKey retained{0x12345678, cVQMCity::kRetainedRecordGroup, 1};
    ASSERT_TRUE(mApp->CloseCity());
    ChangeFile(path,
               [&](cIHBPersistDBSegment& file) { file.WriteRecord(retained, const_cast<char*>("abc"), 3); });
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), nullptr));
    const std::vector<uint8> before = RecordPackageBytes(path);
    for (const cHBPersistResourceKey& key : {cVQMCity::kCheatCodeRecordKey, retained})
    {
        // A record held open under the key keeps the city from writing it.
        cJXAutoRefCount<cIHBPersistDBRecord> held;
        mServer.mOnSend = [&](cIHBMessage2Standard* message)
        {
            if (message->GetType() == kAppRecordWritten)
                static_cast<cIHBPersistDBSegment*>(message->GetVoid1())
                    ->CreateNewRecord(key, reinterpret_cast<cIHBPersistDBRecord**>(held.AsPPVoidParam()));
        };
        EXPECT_FALSE(mApp->SaveCity(cJXString(path.c_str()), false)) << std::hex << key.type;
        mServer.mOnSend = nullptr;
        EXPECT_TRUE(held) << std::hex << key.type;
        EXPECT_EQ(RecordPackageBytes(path), before) << "the previous file stays";
    }
    EXPECT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    EXPECT_EQ(ReadRecords(path).at(retained), (std::vector<uint8>{'a', 'b', 'c'}));
}

TEST_F(CityFileTest, OnlyVersions62To66Load)
{
    SaveNewCity("Versions");
    const std::string path = CityPath("Versions");
    ASSERT_TRUE(mApp->CloseCity());
    struct Case
    {
        uint32 version;
        bool loads;
    };
    for (const Case& c : {Case{61, false}, Case{67, false}, Case{0, true}})
    {
        SCOPED_TRACE(c.version);
        ChangeFile(path,
                   [&](cIHBPersistDBSegment& file)
                   {
                       if (c.version == 0)
                           file.DeleteRecord(kVQMSaveVersionKey);
                       else
                           WriteVersion(file, c.version);
                   });
        ClearMessages();
        EXPECT_EQ(mApp->LoadCity(cJXString(path.c_str()), nullptr), c.loads);
        EXPECT_EQ(City() != nullptr, c.loads);
        if (!c.loads)
        {
            EXPECT_TRUE(SentTypes().empty()) << "no opening message";
        }
        else if (c.version == 0)
        {
            EXPECT_EQ(mServer.mReadVersion, 66u);
        }
        mApp->CloseCity();
    }
}

TEST_F(CityFileTest, ADamagedFileLoadsNothingAndLeavesNothingOpen)
{
    SaveNewCity("Damaged");
    const std::string path = CityPath("Damaged");
    ASSERT_TRUE(mApp->CloseCity());
    const tRecords records = ReadRecords(path);
    struct Case
    {
        const char* what;
        std::function<void(cIHBPersistDBSegment&)> change;
    };
    const Case cases[] = {
        {"no application record", [](cIHBPersistDBSegment& file) { file.DeleteRecord(kAppKey); }},
        {"a cut city record",
         [&](cIHBPersistDBSegment& file)
         {
             std::vector<uint8> cut = records.at(kCityClassKey);
             cut.resize(cut.size() / 2);
             file.WriteRecord(kCityClassKey, cut.data(), uint32(cut.size()));
         }},
        {"an application record of another version",
         [&](cIHBPersistDBSegment& file)
         {
             std::vector<uint8> bytes = records.at(kAppKey);
             bytes[2] = 3;
             file.WriteRecord(kAppKey, bytes.data(), uint32(bytes.size()));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ChangeFile(path, [&](cIHBPersistDBSegment& file) { c.change(file); });
        EXPECT_FALSE(mApp->LoadCity(cJXString(path.c_str()), nullptr));
        EXPECT_EQ(City(), nullptr);
        EXPECT_EQ(WL::spCity, nullptr) << "the half-loaded city is gone";
        EXPECT_EQ(mResources.GetSegmentCount(), 0u) << "the file's segment was taken back";
        ChangeFile(path,
                   [&](cIHBPersistDBSegment& file)
                   {
                       for (const auto& [key, bytes] : records)
                           file.WriteRecord(key, const_cast<uint8*>(bytes.data()), uint32(bytes.size()));
                   });
    }
    EXPECT_TRUE(mApp->LoadCity(cJXString(path.c_str()), nullptr)) << "the repaired file loads";
    EXPECT_EQ(mResources.GetSegmentCount(), 1u);
}

TEST_F(CityFileTest, TheHeldTileIsReplacedOnlyByAWholeLoad)
{
    SaveNewCity("Tiled");
    const std::string path = CityPath("Tiled");
    ASSERT_TRUE(mApp->CloseCity());
    cIVQMRegionalCity* const before = mTile;
    {
        // The application record read alone, as by a load that fails after it.
        cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
        ASSERT_TRUE(segment->Init() && segment->SetPath(cJXString(path.c_str())) &&
                    segment->Open(true, false));
        ASSERT_TRUE(segment->LoadClassObjects(66));
        cVQMAutoLoadStream record(segment, kAppKey.type, kAppKey.group, kAppKey.instance);
        ASSERT_TRUE(record.IsOpen());
        EXPECT_TRUE(mApp->Read(*record.mpStream, segment));
        record.Close();
        segment->Close();
        segment->Shutdown();
    }
    EXPECT_EQ(static_cast<cIVQMRegionalCity*>(mTile), before);
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), &mTile));
    EXPECT_NE(static_cast<cIVQMRegionalCity*>(mTile), before) << "a whole load hands the file's summary over";
}

TEST_F(CityFileTest, AFailedSaveKeepsThePreviousFileAndLeavesNothingBehind)
{
    SaveNewCity("Safe");
    const std::string path = CityPath("Safe");
    const std::vector<uint8> before = RecordPackageBytes(path);
    // Something takes the temporary file's place while the save writes it,
    // so that it cannot be completed.
    std::string blocker;
    mServer.mOnSend = [&](cIHBMessage2Standard* message)
    {
        if (message->GetType() != kAppRecordWrittenAfter)
            return;
        blocker = static_cast<cJXString*>(message->GetVoid2())->ToChar();
        std::filesystem::remove(blocker);
        std::filesystem::create_directories(blocker + "/inside");
    };
    City()->SetMayorName(cJXString("Someone Else"));
    EXPECT_FALSE(mApp->SaveCity(cJXString(path.c_str()), false));
    mServer.mOnSend = nullptr;
    EXPECT_EQ(RecordPackageBytes(path), before);
    std::filesystem::remove_all(blocker);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"City - Safe.vqm"});
    EXPECT_EQ(SavePath(), path);

    // A renamed city whose new file cannot take the old one's place: the
    // city keeps its old file and path.
    mServer.mOnSend = [&](cIHBMessage2Standard* message)
    {
        if (message->GetType() == kAppRecordWrittenAfter)
            std::filesystem::create_directories(CityPath("Moved") + "/inside");
    };
    City()->SetCityName(cJXString("Moved"));
    EXPECT_FALSE(mApp->SaveCity(cJXString(path.c_str()), false));
    mServer.mOnSend = nullptr;
    EXPECT_EQ(RecordPackageBytes(path), before);
    EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"City - Safe.vqm", "City - Moved.vqm"}));
    EXPECT_TRUE(std::filesystem::is_directory(CityPath("Moved")));
    EXPECT_EQ(SavePath(), path);
}

TEST_F(CityFileTest, ARenamedCityMovesToItsNewName)
{
    SaveNewCity("Old Town");
    City()->SetCityName(cJXString("New Town"));
    ASSERT_TRUE(mApp->RequestSaveCity(false, false));
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{"City - New Town.vqm"});
    EXPECT_EQ(SavePath(), CityPath("New Town"));
    EXPECT_FALSE(City()->GetCityNameChanged());
    EXPECT_TRUE(mDialogs.mShown.empty()) << "nothing reported unless asked";
}

TEST_F(CityFileTest, SavesKeepTheThumbnailsTheFileHad)
{
    SaveNewCity("Pictured");
    const std::string path = CityPath("Pictured");
    ASSERT_TRUE(mApp->CloseCity());
    const std::pair<cHBPersistResourceKey, std::vector<uint8>> thumbnails[] = {
        {{0x8A2482B9, 0x4A2482BB, 0}, {1, 2, 3}},
        {{0x2026960B, 0x4A2482BB, 3}, {4, 5}},
    };
    ChangeFile(path,
               [&](cIHBPersistDBSegment& file)
               {
                   for (const auto& [key, bytes] : thumbnails)
                       file.WriteRecord(key, const_cast<uint8*>(bytes.data()), uint32(bytes.size()));
               });
    const auto expectThumbnails = [&](const std::string& saved)
    {
        const tRecords records = ReadRecords(saved);
        for (const auto& [key, bytes] : thumbnails)
        {
            ASSERT_TRUE(records.contains(key)) << saved << " " << key.instance;
            EXPECT_EQ(records.at(key), bytes);
        }
    };
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), nullptr));
    // The city hears that a save starts, as its subscription lets it.
    mServer.mOnSend = [&](cIHBMessage2Standard* message)
    {
        if (message->GetType() == kSaveStarting)
            static_cast<cVQMCity*>(City())->DoMessage(message);
    };
    ASSERT_TRUE(mApp->SaveCity(cJXString(path.c_str()), false));
    expectThumbnails(path);
    City()->SetCityName(cJXString("Renamed"));
    ASSERT_TRUE(mApp->RequestSaveCity(false, false));
    expectThumbnails(CityPath("Renamed"));
}

namespace
{
// Neighbours that list the given regional cities as adjacent.
class cListedNeighbours : public cNullVQMNeighborsSimulator
{
public:
    void GetAdjacentCities(std::list<cJXAutoRefCount<cIVQMRegionalCity>>& cities, bool all) override
    {
        mAskedForAll = all;
        cities.assign(mCities.begin(), mCities.end());
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool QueryInterface(uint32, void**) override { return false; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> mCities;
    bool mAskedForAll = false;
};
} // namespace

TEST_F(CityFileTest, ASavedCityBringsItsNeighboursFilesUpToDate)
{
    ASSERT_TRUE(NewCityOnTile());
    City()->SetCityName(cJXString("Riverton"));
    cJXAutoRefCount<cTestRegionalCity> saved(new cTestRegionalCity), unsaved(new cTestRegionalCity);
    saved->mSerial = 0x5EED;
    saved->mSavePath = CityPath("Hilltop");
    cListedNeighbours neighbours;
    neighbours.mCities = {cJXAutoRefCount<cIVQMRegionalCity>(saved),
                          cJXAutoRefCount<cIVQMRegionalCity>(unsaved)};
    cIVQMNeighborsSimulator* const cityNeighbours = WL::spNeighborsSim;
    WL::spNeighborsSim = &neighbours;
    const bool savedCity = mApp->SaveCity(cJXString(CityPath("Riverton").c_str()), false);
    WL::spNeighborsSim = cityNeighbours;
    ASSERT_TRUE(savedCity);
    EXPECT_TRUE(neighbours.mAskedForAll) << "unestablished neighbours too";

    cIVQMRegionalCity* readBack = nullptr;
    ASSERT_TRUE(VQMReadRegionalCity(cJXString(CityPath("Hilltop").c_str()), readBack));
    EXPECT_EQ(readBack->GetCitySerialNumber(), 0x5EEDu);
    readBack->Release();
    EXPECT_EQ(FilesInFolder(), (std::set<std::string>{"City - Hilltop.vqm", "City - Riverton.vqm"}));
}

TEST_F(CityFileTest, SaveRequestsReportAndRefuse)
{
    mResources.mTexts[{0x2026960B, 0x6A231EAA, 0x2A56CDA8}] = "Save";
    mResources.mTexts[{0x2026960B, 0x6A231EAA, 0x2A56CE36}] = "Saved";
    mResources.mTexts[{0x2026960B, 0x6A231EAA, 0xAA666AFD}] = "Busy";
    EXPECT_FALSE(mApp->RequestSaveCity(true, false)) << "no city";
    ASSERT_TRUE(NewCityOnTile());
    EXPECT_FALSE(mApp->RequestSaveCity(true, false)) << "never saved: no path";
    EXPECT_TRUE(mDialogs.mShown.empty());

    City()->SetCityName(cJXString("Told"));
    ASSERT_TRUE(mApp->SaveCity(cJXString(CityPath("Told").c_str()), false));
    EXPECT_TRUE(mApp->RequestSaveCity(true, false));
    EXPECT_EQ(mDialogs.mShown, std::vector<std::string>{"Save|Saved (City - Told.vqm)"});

    mDialogs.mShown.clear();
    City()->DisableSave();
    EXPECT_FALSE(mApp->RequestSaveCity(true, false));
    ASSERT_EQ(mDialogs.mShown.size(), 1u);
    EXPECT_EQ(mDialogs.mShown[0].substr(0, 5), "Busy|");
}

TEST_F(CityFileTest, ClosingOnRequestSavesOnlyWhenAskedAndStaysOpenWhenTheSaveFails)
{
    SaveNewCity("Asked");
    // Yes, but the save fails: the city stays.
    mDialogs.mConfirm = true;
    std::filesystem::remove(CityPath("Asked"));
    std::filesystem::remove(mRegionFolder);
    EXPECT_FALSE(mApp->RequestCloseCity(true));
    EXPECT_NE(City(), nullptr);

    // No: closed without saving.
    std::filesystem::create_directories(mRegionFolder);
    mDialogs.mConfirm = false;
    EXPECT_TRUE(mApp->RequestCloseCity(true));
    EXPECT_EQ(City(), nullptr);
    EXPECT_TRUE(FilesInFolder().empty());

    // Yes, and the save works.
    SaveNewCity("Asked");
    City()->SetMayorName(cJXString("Changed"));
    mDialogs.mConfirm = true;
    EXPECT_TRUE(mApp->RequestCloseCity(true));
    EXPECT_EQ(City(), nullptr);
    ASSERT_TRUE(mApp->LoadCity(cJXString(CityPath("Asked").c_str()), nullptr));
    cJXString mayor;
    City()->GetMayorName(mayor);
    EXPECT_STREQ(mayor.ToChar(), "Changed");
}

TEST_F(CityFileTest, ClosingReloadsTheTouchingTilesOfASavedCityAndDropsANewOne)
{
    struct Tile
    {
        int x, z, size;
        bool touches;
    };
    const Tile tiles[] = {{1, 1, 1, true},  {3, 3, 1, true}, {2, 3, 1, true}, {4, 2, 1, false},
                          {0, 2, 1, false}, {0, 0, 2, true}, {2, 4, 2, false}};
    std::vector<std::string> touching;
    for (const Tile& tile : tiles)
    {
        mNation.mRegion.mCities.emplace_back(new cTileCity(tile.x, tile.z, tile.size));
        if (tile.touches)
            touching.push_back(std::to_string(tile.x) + "," + std::to_string(tile.z));
    }
    SaveNewCity("Centre");
    mNation.mRegion.mCities.push_back(mTile);
    static_cast<cTileCity*>(static_cast<cIVQMRegionalCity*>(mTile))->mSavePath = CityPath("Centre");
    touching.push_back("2,2");
    ASSERT_TRUE(mApp->CloseCity());
    std::sort(touching.begin(), touching.end());
    std::vector<std::string> reloaded = mNation.mRegion.mReloaded;
    std::sort(reloaded.begin(), reloaded.end());
    EXPECT_EQ(reloaded, touching);
    EXPECT_TRUE(mNation.mRegion.mRemoved.empty());

    ASSERT_TRUE(NewCityOnTile());
    mNation.mRegion.mReloaded.clear();
    ASSERT_TRUE(mApp->CloseCity());
    EXPECT_EQ(mNation.mRegion.mRemoved, std::vector<std::string>{"2,2"}) << "never saved: the tile goes";
    EXPECT_TRUE(mNation.mRegion.mReloaded.empty());
}

TEST_F(CityFileTest, QuitRequestsFollowTheChoiceMade)
{
    const auto quits = [&] { return mServer.mTargeted.size(); };
    struct Case
    {
        bool ask;
        bool save;
        uint32 answer;
        bool quits;
    };
    for (const Case& c :
         {Case{false, false, 0, true}, Case{false, true, 0, true}, Case{true, false, 0x8A921F65, true},
          Case{true, false, 0, false}, Case{true, true, 0x12345678, false}})
    {
        mDialogs.mAnswer = c.answer;
        const size_t before = quits();
        EXPECT_EQ(mApp->RequestQuit(c.ask, c.save), c.quits);
        EXPECT_EQ(quits() - before, c.quits ? 1u : 0u);
    }
    ASSERT_FALSE(mServer.mTargeted.empty());
    EXPECT_EQ(mServer.mTargeted.back().first, 0x29A89B05u);
    EXPECT_EQ(mServer.mTargeted.back().second, static_cast<cIHBMessageTarget2*>(mApp.get()));

    // A city that may not be saved needs the other dialog's consent.
    ASSERT_TRUE(mApp->NewCity());
    City()->DisableSave();
    mDialogs.mScripted.clear();
    mDialogs.mAnswer = 0x8A921F65;
    EXPECT_FALSE(mApp->RequestQuit(true, false));
    mDialogs.mAnswer = 0xEA57DA59;
    EXPECT_TRUE(mApp->RequestQuit(true, false));
    EXPECT_EQ(mDialogs.mScripted, (std::vector<uint32>{0x4A89B3F2, 0x4A89B3F2}));

    mDialogs.mShowing = true;
    EXPECT_FALSE(mApp->RequestQuitFromRegion(true));
    mDialogs.mShowing = false;
    mDialogs.mAnswer = 0x8A921F70;
    EXPECT_FALSE(mApp->RequestQuitFromRegion(true));
    EXPECT_TRUE(mApp->RequestQuitFromRegion(false));

    EXPECT_TRUE(mApp->Quit());
    EXPECT_EQ(City(), nullptr);
    EXPECT_FALSE(mApp->Quit());
}

TEST_F(CityFileTest, AnUnfoundedCityLoadsWithTheDefaultName)
{
    mResources.mTexts[kDefaultNameKey] = "New City";
    SaveNewCity("Hopeful", false);
    ASSERT_TRUE(mApp->CloseCity());
    ASSERT_TRUE(mApp->LoadCity(cJXString(CityPath("Hopeful").c_str()), nullptr));
    EXPECT_EQ(CityName(City()), "New City");
}

TEST_F(CityFileTest, ObliterationKeepsTheCityWhenTheSurvivorsCannotBeWritten)
{
    SaveNewCity("Doomed");
    const std::vector<uint8> before = RecordPackageBytes(CityPath("Doomed"));
    cIVQMCity* const city = City();
    // The city's folder cannot take the survivors' file.
    City()->SetCitySaveFilePath(cJXString(Path("gone/City - Doomed.vqm").c_str()));
    mFileApp->DoCityObliteration();
    EXPECT_EQ(City(), city);
    EXPECT_EQ(RecordPackageBytes(CityPath("Doomed")), before);
}

TEST_F(CityFileTest, TheWholeSequenceKeepsTheCityWhenTheSurvivorsCannotBeWritten)
{
    SaveNewCity("Doomed");
    const std::vector<uint8> before = RecordPackageBytes(CityPath("Doomed"));
    cIVQMCity* const city = City();
    City()->SetCitySaveFilePath(cJXString(Path("gone/City - Doomed.vqm").c_str()));
    cJXAutoRefCount<cVQMObliterateCity> sequence(new cVQMObliterateCity);
    ASSERT_TRUE(sequence->Init());
    EXPECT_TRUE(City()->IsSaveDisabled());
    for (int tick = 0; tick < 10 && sequence->GetState() != cVQMObliterateCity::kStateEnd; ++tick)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMObliterateCity::kMsgAnimationTick);
        message->SetData2(cVQMObliterateCity::kMaxCleanUpMicroseconds);
        sequence->DoMessage(message);
    }
    ASSERT_EQ(sequence->GetState(), cVQMObliterateCity::kStateEnd);
    // Without a city view nothing takes the control down for it.
    sequence->Shutdown();
    const auto ends = mServer.Posted(cVQMObliterateCity::kMsgCityObliterated);
    ASSERT_EQ(ends.size(), 1u);
    static_cast<cIHBMessageTarget2*>(mApp.get())->DoMessage(ends[0]);
    EXPECT_EQ(City(), city);
    EXPECT_FALSE(City()->IsSaveDisabled());
    EXPECT_EQ(RecordPackageBytes(CityPath("Doomed")), before);
}

TEST_F(CityFileTest, ObliterationRebuildsTheCityIntoItsOwnFile)
{
    cFakeGameWindow window;
    window.mView.mZoom = 3;
    window.mView.mRotation = 2;
    mFileApp->SetGameWindow(&window);
    SaveNewCity("Doomed");
    City()->SetEstablished(true);
    cRecordingCityComponent::sEvents.clear();
    mFileApp->DoCityObliteration();
    ASSERT_NE(City(), nullptr);
    EXPECT_FALSE(City()->GetEstablished());
    const auto& events = cRecordingCityComponent::sEvents;
    EXPECT_NE(std::find(events.begin(), events.end(), "obliterated cTRNTerrain"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "obliterated cVQMFloraSimulator"), events.end());
    EXPECT_EQ(FilesInFolder().size(), 1u) << "the rebuilt city replaced the file; nothing else is left";
    EXPECT_EQ(window.mView.mZoom, 3);
    EXPECT_EQ(window.mView.mRotation, 2);
    mFileApp->SetGameWindow(nullptr);
}

TEST_F(CityFileTest, TheHeightFieldBrowserChoosesTheNextCitysTerrain)
{
    struct cBrowserWindow : cHBWin
    {
    } window;
    window.SetID(0x27DF05BE);
    const auto browse = [&](uint32 control) -> bool
    {
        cHBMessage message{cHBMessage::Command, cHBMessage::kStandardNotification, control};
        return mApp->DoMessage(&window, message);
    };
    mDialogs.mBrowseResult = 1;
    mDialogs.mBrowsedTo = "/terrains";
    mDialogs.mSelection = std::string(600, 'h');
    EXPECT_TRUE(browse(0x30));
    EXPECT_EQ(std::string(mApp->GetNewCitySpecification()->mHeightFieldPath), std::string(511, 'h'));
    mDialogs.mSelection = "/terrains/hills.png";
    EXPECT_TRUE(browse(0x30));
    EXPECT_EQ(mDialogs.mBrowsedFrom, "/terrains") << "the folder is remembered in the settings";
    EXPECT_STREQ(mApp->GetNewCitySpecification()->mHeightFieldPath, "/terrains/hills.png");

    cHBMessage other{cHBMessage::KeyDown, 0x41};
    EXPECT_FALSE(mApp->DoMessage(&window, other));
    window.SetID(0x1234);
    EXPECT_FALSE(browse(0x30));
}

// City records written by hand, as older versions of the game wrote them.
class CityRecordTest : public CityFileTest
{
protected:
    static std::vector<uint8> Record(uint16 version, bool established, uint8 difficulty = 1)
    {
        cJXMemOStream out;
        out.SetUint16(version);
        cKZPropertyHolder().Write(out);
        for (uint32 value : {0x1234u, 7u, 0u, 0u, 0u, 0u, 731000u})
            out.SetUint32(value);
        out.SetUint8(established ? 1 : 0);
        if (version >= 10)
            out.SetUint8(difficulty);
        for (const char* text : {"Stored", "", "Mayor", "", "", ""})
            out.SetHBStr(cJXString(text));
        for (float value : {1.0f, 2.0f, 3.0f})
            out.SetFloat32(value);
        out.SetUint32(0);
        for (float value : {1024.0f, 2048.0f, 16.0f, 16.0f, 0.0625f, 0.0625f})
            out.SetFloat32(value);
        out.SetSint32(64);
        out.SetSint32(128);
        out.SetUint8(1);
        return out.GetBytes();
    }
    static bool Read(cVQMCity& city, const std::vector<uint8>& bytes)
    {
        cJXMemIStream in(bytes.data(), bytes.size());
        return city.Read(in);
    }
};

TEST_F(CityRecordTest, OlderRecordsTakeTheDifficultyFromTheFounding)
{
    mResources.mTexts[kDefaultNameKey] = "New City";
    struct Case
    {
        uint16 version;
        bool established;
        bool reads;
        uint32 difficulty;
        const char* name;
    };
    for (const Case& c : {Case{9, true, true, 2, "Stored"}, Case{9, false, true, 0, "New City"},
                          Case{12, true, true, 1, "Stored"}, Case{8, true, true, 2, "Stored"},
                          Case{7, true, false, 0, ""}, Case{13, true, false, 0, ""}})
    {
        SCOPED_TRACE(c.version);
        cJXAutoRefCount<cVQMCity> city(new cVQMCity);
        ASSERT_EQ(Read(*city, Record(c.version, c.established)), c.reads);
        if (!c.reads)
            continue;
        EXPECT_EQ(city->GetDifficultyLevel(), cIVQMCity::DifficultyLevel(c.difficulty));
        EXPECT_EQ(CityName(city), c.name);
        EXPECT_EQ(city->GetCitySerialNumber(), 0x1234u);
        EXPECT_EQ(city->CellCountX(), 64);
        EXPECT_EQ(city->CellCountZ(), 128);
    }
}

TEST_F(CityRecordTest, AnUnknownDifficultyIsTakenAsAnOlderRecordsAndNeverSet)
{
    const std::pair<uint8, uint32> cases[] = {{0, 0}, {2, 2}, {3, 2}, {255, 2}};
    for (const auto& [stored, level] : cases)
    {
        cJXAutoRefCount<cVQMCity> city(new cVQMCity);
        ASSERT_TRUE(Read(*city, Record(12, true, stored))) << int(stored);
        EXPECT_EQ(city->GetDifficultyLevel(), cIVQMCity::DifficultyLevel(level)) << int(stored);
        city->SetDifficultyLevel(cIVQMCity::DifficultyLevel(3));
        EXPECT_EQ(city->GetDifficultyLevel(), cIVQMCity::DifficultyLevel(level));
    }
}

TEST_F(CityRecordTest, WithoutTheDefaultNameTheStoredOneStays)
{
    cJXAutoRefCount<cVQMCity> city(new cVQMCity);
    ASSERT_TRUE(Read(*city, Record(12, false)));
    EXPECT_EQ(CityName(city), "Stored");
}

TEST_F(CityRecordTest, CellCountsThatDoNotMatchTheSizeAreRefused)
{
    std::vector<uint8> bytes = Record(12, true);
    // The cell count x is the ninth byte from the end.
    bytes[bytes.size() - 9] = 0x7F;
    cJXAutoRefCount<cVQMCity> city(new cVQMCity);
    EXPECT_FALSE(Read(*city, bytes));
}

TEST_F(CityFileTest, ACheatRecordClaimingMoreThanItHoldsIsSkipped)
{
    mCheats->mData = "abc";
    SaveNewCity("Cheater");
    ASSERT_TRUE(mApp->CloseCity());
    const cHBPersistResourceKey key = cVQMCity::kCheatCodeRecordKey;
    const std::string path = CityPath("Cheater");
    std::vector<uint8> record = ReadRecords(path).at(key);
    ASSERT_EQ(record.size(), 2u + 4u + 3u);
    record[2] = 200;
    ChangeFile(path, [&](cIHBPersistDBSegment& file)
               { file.WriteRecord(key, record.data(), uint32(record.size())); });
    mCheats->mSets = 0;
    ASSERT_TRUE(mApp->LoadCity(cJXString(path.c_str()), nullptr));
    EXPECT_EQ(mCheats->mSets, 0);
}
} // namespace
