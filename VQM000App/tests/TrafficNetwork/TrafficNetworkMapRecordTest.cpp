/*
 * Round trips of a cVQMTrafficNetworkMap through a save: one map is filled and written, a second
 * one reads the record, and fields, raw bytes and object counts are compared. BuildFullMap fills
 * mMap through its own calls, Save and Load carry it through a named save into mLoaded, and
 * StartLoaded runs Init, which keeps the loaded cells or drops them if their number does not fit
 * the city. SaveComposed goes past the map's own writer, which allows older versions and
 * impossible values to be stored. Roads and cars are class objects of the save, so SetUp registers
 * their classes before a load has to create them.
 */
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQM000App/tests/City/ThroughRoadPiece.h"
#include "VQM000App/tests/TrafficNetwork/ComposedMapRecord.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Saving/RecordDigest.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace
{
// A road piece of its own class, which may offer junction paths.
class cMapRecordRoad : public cThroughRoadPiece
{
public:
    // A load finds the road's factory by this ID, so it has to be the value given to AddCls and
    // must differ from the car's.
    static constexpr uint32 kCLSID = 0x7E5A0B10;
    cMapRecordRoad() { ++sLive; }
    ~cMapRecordRoad() override { --sLive; }
    // Counts the roads alive in the whole process, those made by a test and those made by a load
    // alike. A test that compares it relies on earlier tests having let go of their roads.
    static inline int sLive = 0;
    uint32 GetHBCLSID() const override { return kCLSID; }
    // Without a set of its own the road answers as its base does. A load makes roads with mpPaths
    // null, since this class has no code that saves the set.
    cIVQMPathInfo* GetPathInfo() override
    {
        return mpPaths ? static_cast<cIVQMPathInfo*>(mpPaths) : cThroughRoadPiece::GetPathInfo();
    }
    cJXAutoRefCount<cVQMPathInfo> mpPaths;
};

class cMapRecordCar : public cVQMTrafficAutomaton
{
public:
    static constexpr uint32 kCLSID = 0x7E5A0B11;
    cMapRecordCar() : cVQMTrafficAutomaton(nullptr, {}) { ++sLive; }
    ~cMapRecordCar() override { --sLive; }
    static inline int sLive = 0;
    uint32 GetHBCLSID() const override { return kCLSID; }
    cVQMTrafficAutomataManager* GetTrafficAutomataManager() override { return nullptr; }
};

// May be called before each test: the static local is initialised at the first call, so the
// director joins the tree once per process.
void RegisterMapRecordClasses()
{
    class cMapRecordDirector : public cJXCOMDllDirector
    {
    public:
        cMapRecordDirector()
        {
            // The cast names the base through which the object becomes a cIHBUnknown. SaveComposed
            // stores roads and cars through the same two interfaces.
            AddCls(cMapRecordRoad::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMNetworkOccupant*>(new cMapRecordRoad); });
            AddCls(cMapRecordCar::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMAutomaton*>(new cMapRecordCar); });
        }
        uint32 GetDirectorID() const override { return 0x7E5A0B1F; }
    };
    // Kept for the process, as the director tree does not own it.
    static cMapRecordDirector* director = []
    {
        auto* made = new cMapRecordDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
}

// The using-declarations in a struct make the fixture's static helpers public, so that tests built
// on SaveTest can lay paths without deriving from PathSetFixture.
struct cMapRecordPaths : PathSetFixture
{
    using PathSetFixture::Lay;
    using PathSetFixture::NewSet;
    using PathSetFixture::PathKey;
};

// Saving, loading, patching and reading back the bytes all go by this key, so they meet the same
// record.
constexpr Key kMapRecordKey{cVQMTrafficNetworkMap::kClassID, 0, 0};
// kRoad is the number of a network, while pieces and lookups take a mask with one bit per network.
constexpr uint32 kRoadNetwork = 1u << cIVQMNetworkManager::kRoad;

class TrafficNetworkMapRecordTest : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        RegisterMapRecordClasses();
    }
    // The maps go first, as they hold references to pieces and cars; the vectors then give up the
    // test's own. A map that a test never made is null and skipped. Leaving objects alive here
    // would upset the sLive counts of a later test.
    void TearDown() override
    {
        for (auto* map : {&mMap, &mLoaded})
            if (*map)
                (*map)->Shutdown();
        mMap = mLoaded = nullptr;
        mPieces.clear();
        mCars.clear();
        SaveTest::TearDown();
    }

    // The returned reference stays valid while further roads are added: the vector holds counted
    // pointers, so its growth moves the pointers and not the roads. The piece is initialised and
    // flagged before any map sees it.
    cMapRecordRoad& Road(int x, int z)
    {
        cJXAutoRefCount<cMapRecordRoad> piece(new cMapRecordRoad);
        piece->Init(CellCorners(x, z).v);
        piece->SetNetworkFlag(kRoadNetwork);
        piece->SetUsable(true);
        return *mPieces.emplace_back(piece);
    }
    cMapRecordCar& Car() { return *mCars.emplace_back(new cMapRecordCar); }

    // A map of the 8 × 8 city with a tile of every kind of content.
    void BuildFullMap()
    {
        mMap = new cVQMTrafficNetworkMap;
        ASSERT_TRUE(mMap->Init());
        cMapRecordRoad& plain = Road(1, 2);
        cMapRecordRoad& junction = Road(2, 2);
        cMapRecordRoad& unfinished = Road(5, 5);
        // Two junction paths over the same points, with keys PathKey(3, 0, 0, 2) and PathKey(3, 1,
        // 0, 3), give the piece a choice to switch between. The set is attached before the map is
        // told of the piece.
        junction.mpPaths = cMapRecordPaths::NewSet();
        for (uint32 lane : {0u, 1u})
            cMapRecordPaths::Lay(*junction.mpPaths, cMapRecordPaths::PathKey(3, lane, 0, 2 + lane),
                                 {{32, 0, 40}, {48, 0, 40}}, cIVQMPathInfo::kPathFlagJunction);
        mMap->HandleNetworkOccupantUsable(&plain, false);
        mMap->HandleNetworkOccupantUsable(&junction, false);
        // Inserted but never reported usable, this road stays among the unusable pieces, which
        // have a section of their own in the record.
        mMap->HandleInsertNetworkOccupant(&unfinished);
        // Moves the set path from the first key, index 0, to the second, index 1. A saved 1 can be
        // told from the default a map would have without reading it.
        ASSERT_TRUE(mMap->ToggleTrainJunction(&junction));

        ASSERT_TRUE(mMap->EnterNetwork(&Car(), &plain));
        ASSERT_TRUE(mMap->EnterNetwork(&Car(), &plain));
        // The getters hand out references to stored values, so an assignment adds the entry if it
        // is not there yet. The five-argument form goes by layer, type, entry and exit, the
        // two-argument form by type alone.
        mMap->GetLaneTick(&plain, 2, 1, 0, 2) = 3.5f;
        mMap->GetAutosPerSecond(&plain, 2, 1, 0, 2) = 0.25f;
        mMap->GetAutomataCount(&plain, 2, 1, 0, 2) = 4;
        mMap->GetLaneTick(&plain, 0, 2, 2, 0) = 1.25f;
        mMap->GetAutosPerSecond(&plain, 1) = 1.5f;
        mMap->GetAutomataCount(&plain, 1) = 3;
        tVQMTrafficTileInfo& tile = *mMap->GetTileInfoByNetwork(&plain);
        tile.zoneClassMask = 5;
        tile.wealthMask = 2;
        tile.purposeMask = 0x11;
        for (int edge = 0; edge < 4; ++edge)
        {
            // Slots of one array get different numbers, so that swapped indices show: occupancy
            // becomes 1, 101, 201 and 301, and flow[2][1] becomes 2001.
            tile.occupancy[edge] = uint16(100 * edge + 1);
            for (int exit = 0; exit < 4; ++exit)
                tile.flow[edge][exit] = uint16(edge * 1000 + exit);
        }

        // The entry is written straight into the map's table, past the code that would count it,
        // so the references are taken by hand: one on the road for the key, and below one on the
        // car for the train list. Shutdown gives them back.
        plain.AddRef();
        auto& lights = mMap->GetIntersectionMap()[&plain];
        lights.reserved = 1;
        lights.edges[0] = {2, 1, 0, 20.0f, 10.0f, 4.5f};
        lights.edges[3] = {3, 0, 0, 0.0f, 0.0f, 0.0f};
        cMapRecordCar& train = Car();
        train.AddRef();
        lights.trains.push_back(&train);
        // Run once the lights are set, so that the clocks have moved before the save. Edge 0 still
        // has its timer of 4.5 afterwards, as the reload test reads.
        mMap->TickIntersections(1500);
    }

    void Save(const std::string& name, const cVQMTrafficNetworkMap& map)
    {
        SaveRecord(name, kMapRecordKey, map);
    }
    // A fresh map read from the save; false when it refused the record.
    bool Load(const std::string& name, bool withObjects = true)
    {
        // The map of an earlier load gives back its objects before it is replaced, which lets one
        // test load several times. Pointers taken from that map are no longer good afterwards.
        if (mLoaded)
            mLoaded->Shutdown();
        mLoaded = new cVQMTrafficNetworkMap;
        // The plain way skips the save's class objects and suits records that name no piece or
        // car.
        return withObjects ? LoadRecord(name, kMapRecordKey, cVQMCOMSerializer::kCurrentSaveVersion, *mLoaded)
                           : ReadPlainRecord(name, kMapRecordKey, *mLoaded);
    }
    std::string MapBytes(const std::string& name) { return Records(name)[kMapRecordKey]; }

    // A save of a hand-made record: one tile of a road at (1, 1) with a car,
    // one intersection there with a train, and one junction.
    void SaveComposed(const std::string& name, const tComposedMapRecord& map)
    {
        // Road and Car keep these three in mPieces and mCars, so each call adds one road and two
        // cars to what the test itself owns.
        cMapRecordRoad& road = Road(1, 1);
        cMapRecordCar& car = Car();
        cMapRecordCar& train = Car();
        Segment segment = Open(name, false, true);
        OStream out;
        ASSERT_TRUE(mOpened && segment->OpenOStream(kMapRecordKey, Slot(out), true));
        // A copy takes the object pointers, which leaves the caller's description free of them and
        // usable again.
        tComposedMapRecord withObjects = map;
        withObjects.piece = static_cast<cIVQMNetworkOccupant*>(&road);
        withObjects.automaton = static_cast<cIVQMAutomaton*>(&car);
        withObjects.train = static_cast<cIVQMAutomaton*>(&train);
        ComposeMapRecord(*out, withObjects);
        // The record is closed first, then the objects it refers to are written, and the segment
        // is closed last.
        EXPECT_TRUE(segment->CloseOStream(out));
        EXPECT_TRUE(segment->SaveClassObjects());
        EXPECT_TRUE(segment->Close());
    }

    // The loaded map started in the 8 × 8 city.
    void StartLoaded() { ASSERT_TRUE(mLoaded->Init()); }

    // Pieces find no network manager to map their paths.
    class cMapRecordCity : public cSizedCity
    {
    public:
        cMapRecordCity() : cSizedCity(8, 8) { mpNetworkManager = nullptr; }
    };

    // Declared before the pieces and maps, the city is destroyed after them, as members go in
    // reverse order. It also stands before SetUp runs.
    cMapRecordCity mCity;
    std::vector<cJXAutoRefCount<cMapRecordRoad>> mPieces;
    std::vector<cJXAutoRefCount<cMapRecordCar>> mCars;
    cJXAutoRefCount<cVQMTrafficNetworkMap> mMap;
    cJXAutoRefCount<cVQMTrafficNetworkMap> mLoaded;
};

TEST_F(TrafficNetworkMapRecordTest, AMapWithoutCellsWritesItsSectionsEmpty)
{
    // Init is not called, so the map has no cells to write.
    mMap = new cVQMTrafficNetworkMap;
    Save("empty.dat", *mMap);
    // The length 2 is needed, as a string made from the bare literal would end at its zero byte.
    // The record comes to 48 bytes: 2 for version 7, 16 of counts, 16 for the rectangle, two
    // clocks of 5 each and a last word of 4.
    const std::string expected = std::string("\x07\x00", 2) + Words({0, 0, 0, 0}) + Words({0, 0, 0, 0}) +
                                 Words({0}) + std::string(1, '\0') + Words({0}) + std::string(1, '\0') +
                                 Words({0});
    EXPECT_EQ(MapBytes("empty.dat"), expected);

    // It fits no city of cells: the started map is a new one.
    ASSERT_TRUE(Load("empty.dat", false));
    // Reading succeeds and sets the loaded state. Init then finds 0 cells where the 8 × 8 city has
    // 64, and takes the state back.
    EXPECT_TRUE(mLoaded->IsLoaded());
    StartLoaded();
    EXPECT_FALSE(mLoaded->IsLoaded());
    EXPECT_EQ(mLoaded->GetTileInfoAtCell(0, 0), nullptr);
}

TEST_F(TrafficNetworkMapRecordTest, AFullMapComesBackAndSavesToTheSameBytes)
{
    BuildFullMap();
    Save("first.dat", *mMap);
    ASSERT_TRUE(Load("first.dat"));
    StartLoaded();

    tVQMTrafficTileInfo* tile = mLoaded->GetTileInfoAtCell(1, 2);
    ASSERT_NE(tile, nullptr);
    cIVQMNetworkOccupant* plain = tile->piece;
    EXPECT_EQ(tile->automata.size(), 2u);
    EXPECT_EQ(tile->purposeMask, 0x11u);
    EXPECT_EQ(tile->occupancy[3], 301);
    EXPECT_EQ(tile->flow[2][1], 2001);
    // Lane ticks return; the rates and counts are the present traffic's.
    EXPECT_EQ(mLoaded->GetLaneTick(plain, 2, 1, 0, 2), 3.5f);
    EXPECT_EQ(mLoaded->GetLaneTick(plain, 0, 2, 2, 0), 1.25f);
    // These reads ask for entries the map already holds. Asking for a new one could add it, and
    // the second save would then differ from the first.
    EXPECT_EQ(mLoaded->GetAutosPerSecond(plain, 2, 1, 0, 2), 0.0f);
    EXPECT_EQ(mLoaded->GetAutomataCount(plain, 2, 1, 0, 2), 0);
    EXPECT_EQ(mLoaded->GetAutosPerSecond(plain, 1), 1.5f);
    EXPECT_EQ(mLoaded->GetAutomataCount(plain, 1), 3);

    ASSERT_EQ(mLoaded->GetIntersectionMap().size(), 1u);
    const auto& lights = mLoaded->GetIntersectionMap().at(plain);
    EXPECT_EQ(lights.reserved, 1);
    EXPECT_EQ(lights.trains.size(), 1u);
    EXPECT_EQ(lights.edges[0].control, 2u);
    EXPECT_EQ(lights.edges[0].timer, 4.5f);
    EXPECT_EQ(lights.edges[3].control, 3u);

    cIVQMNetworkOccupant* junction = mLoaded->FindNetworkOccupant(2, 2);
    std::vector<uint32> keys;
    // The 9 is no possible index of two paths, so a call that left the argument alone would be
    // noticed.
    uint16 current = 9;
    // The loaded junction is a new road without a path set, so its two keys and the set index come
    // from the map's record.
    EXPECT_EQ(mLoaded->GetTrainJunctionKeys(junction, 0, keys, current), 2u);
    EXPECT_EQ(current, 1);
    EXPECT_NE(mLoaded->FindNetworkOccupant(5, 5, kRoadNetwork, true), nullptr);

    // The bytes match although the lane rate is now 0 where it was 0.25 and the lane count 0 where
    // it was 4, so neither is part of the record.
    Save("second.dat", *mLoaded);
    EXPECT_EQ(MapBytes("second.dat"), MapBytes("first.dat"));
}

TEST_F(TrafficNetworkMapRecordTest, AFullMapKeepsTheBytesSavesHaveAlwaysWritten)
{
    BuildFullMap();
    Save("full.dat", *mMap);
    const std::string bytes = MapBytes("full.dat");
    // A round trip cannot notice a change made to writer and reader alike, such as two swapped
    // fields. The fixed size and digest do, and existing saves depend on that layout.
    EXPECT_EQ(bytes.size(), 515u);
    EXPECT_EQ(RecordDigest(bytes), 0xCDBA07FA1B9C9497ull);
}

// A map of long lists reads in many blocks, values and references falling
// across their ends, and saves again to the same bytes.
TEST_F(TrafficNetworkMapRecordTest, AMapOfLongListsReadsBackInBlocksToTheSameBytes)
{
    mMap = new cVQMTrafficNetworkMap;
    ASSERT_TRUE(mMap->Init());
    for (int z = 0; z < 8; ++z)
        for (int x = 0; x < 8; ++x)
        {
            cMapRecordRoad& road = Road(x, z);
            mMap->HandleNetworkOccupantUsable(&road, false);
            // Lists of lengths that vary from tile to tile.
            const uint32 layers = 1 + uint32(x + z) % 12;
            for (uint32 layer = 1; layer <= layers; ++layer)
                for (uint8 entry = 0; entry < 4; ++entry)
                    for (uint8 exit = 0; exit < 4; ++exit)
                        mMap->GetLaneTick(&road, layer, 1, entry, exit) =
                            float(x * 100 + z * 10 + layer) + float(entry) + float(exit) * 0.25f;
            // Column 0 gets types 1 to 3 and column 7 gets types 1 to 10, so this list varies in
            // length as well.
            for (uint32 type = 1; type <= uint32(3 + x); ++type)
                mMap->GetAutosPerSecond(&road, type) = float(type) / 8.0f;
            if ((x + z) % 3 == 0)
            {
                ASSERT_TRUE(mMap->EnterNetwork(&Car(), &road));
            }
        }
    Save("long.dat", *mMap);
    // A shorter record could fit into a single block, and the test would pass without a value ever
    // lying across a block's end.
    ASSERT_GT(MapBytes("long.dat").size(), 48u * 1024u) << "more than a block reads ahead at once";
    ASSERT_TRUE(Load("long.dat"));
    StartLoaded();
    cIVQMNetworkOccupant* far = mLoaded->FindNetworkOccupant(7, 6);
    ASSERT_NE(far, nullptr);
    // Cell (7, 6) has 1 + 13 % 12 = 2 layers, so this is its last: 700 + 60 + 2 + 1 + 3 × 0.25 =
    // 763.75. Quarters of this size are exact in a float, which permits a plain comparison.
    EXPECT_EQ(mLoaded->GetLaneTick(far, 2, 1, 1, 3), 763.75f);
    EXPECT_EQ(mLoaded->GetAutosPerSecond(far, 10), 1.25f);
    // Cars went where x + z is a multiple of 3, and 6 + 6 = 12 is one.
    EXPECT_EQ(mLoaded->GetTileInfoAtCell(6, 6)->automata.size(), 1u);
    Save("again.dat", *mLoaded);
    EXPECT_EQ(MapBytes("again.dat"), MapBytes("long.dat"));
}

// Whatever the map reads ahead, the stream is left where its fields end, as
// for the entry of a class record that follows it.
TEST_F(TrafficNetworkMapRecordTest, AReadLeavesTheStreamWhereTheMapsFieldsEnd)
{
    BuildFullMap();
    Save("followed.dat", *mMap);
    // Four different words, 16 bytes, follow the map's fields. A reader stopping a word too late
    // would find 7 in place of the marker.
    const std::string after = Words({0xC0FFEE, 7, 8, 9});
    ASSERT_TRUE(Patch("followed.dat", kMapRecordKey, [&](std::string& bytes) { bytes += after; }));
    Segment segment = Open("followed.dat", true, false);
    // The class objects are loaded before the map reads, as its record refers to roads and cars
    // among them.
    ASSERT_TRUE(mOpened && segment->LoadClassObjects(cVQMCOMSerializer::kCurrentSaveVersion));
    IStream in;
    ASSERT_TRUE(segment->OpenIStream(kMapRecordKey, Slot(in)));
    mLoaded = new cVQMTrafficNetworkMap;
    EXPECT_TRUE(mLoaded->Read(*in));
    uint32 marker = 0;
    EXPECT_TRUE(in->GetUint32(marker));
    EXPECT_EQ(marker, 0xC0FFEEu);
    segment->CloseIStream(in);
    segment->Close();
}

// A loaded map's tiles share the load's storage: in play they gain layers,
// entries and frequencies, tiles go and come, and the played map saves and
// loads again with all of them.
TEST_F(TrafficNetworkMapRecordTest, ALoadedMapsTilesGrowGoAndComeInPlay)
{
    BuildFullMap();
    Save("full.dat", *mMap);
    ASSERT_TRUE(Load("full.dat"));
    StartLoaded();
    cIVQMNetworkOccupant* plain = mLoaded->FindNetworkOccupant(1, 2);
    cIVQMNetworkOccupant* junction = mLoaded->FindNetworkOccupant(2, 2);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(junction, nullptr);
    // Overwrites what the save held for entry 0 as well: layer 2, exit 2 was 3.5 and becomes 22.
    // The other layers have to be added to a tile that came from the load.
    for (uint32 layer = 1; layer <= 12; ++layer)
        for (uint8 exit = 0; exit < 4; ++exit)
            mLoaded->GetLaneTick(plain, layer, 1, 0, exit) = float(layer * 10 + exit);
    // Starts at 2 so that type 1 keeps its loaded 1.5, which must survive the list growing around
    // it.
    for (uint32 type = 2; type <= 20; ++type)
        mLoaded->GetAutosPerSecond(plain, type) = float(type) / 4.0f;
    // Whoever removes a piece holds it while the map lets go.
    const cJXAutoRefCount<cIVQMNetworkOccupant> removed(junction);
    mLoaded->HandleRemoveNetworkOccupant(junction);
    EXPECT_EQ(mLoaded->GetTileInfoAtCell(2, 2), nullptr);
    cMapRecordRoad& added = Road(6, 6);
    mLoaded->HandleNetworkOccupantUsable(&added, false);
    mLoaded->GetLaneTick(&added, 3, 1, 1, 3) = 9.5f;

    Save("played.dat", *mLoaded);
    ASSERT_TRUE(Load("played.dat"));
    StartLoaded();
    // The earlier pointer belonged to the map that Load has just shut down, so the road is looked
    // up afresh.
    plain = mLoaded->FindNetworkOccupant(1, 2);
    ASSERT_NE(plain, nullptr);
    struct
    {
        uint32 layer;
        uint8 exit;
        float tick;
    } const ticks[] = {{1, 0, 10.0f}, {2, 2, 22.0f}, {7, 1, 71.0f}, {12, 3, 123.0f}};
    // Each expected tick is layer × 10 + exit, as 12 × 10 + 3 = 123. The samples take in the first
    // and last layer and the one overwritten.
    for (const auto& c : ticks)
        EXPECT_EQ(mLoaded->GetLaneTick(plain, c.layer, 1, 0, c.exit), c.tick) << c.layer;
    EXPECT_EQ(mLoaded->GetAutosPerSecond(plain, 1), 1.5f);
    EXPECT_EQ(mLoaded->GetAutosPerSecond(plain, 20), 5.0f);
    EXPECT_EQ(mLoaded->GetTileInfoAtCell(2, 2), nullptr);
    cIVQMNetworkOccupant* loadedAdded = mLoaded->FindNetworkOccupant(6, 6);
    ASSERT_NE(loadedAdded, nullptr);
    EXPECT_EQ(mLoaded->GetLaneTick(loadedAdded, 3, 1, 1, 3), 9.5f);
}

// The junction set on a loaded piece survives the city's start, which
// gathers every piece's junctions again.
TEST_F(TrafficNetworkMapRecordTest, AJunctionGatheredAgainKeepsItsSetPath)
{
    BuildFullMap();
    cIVQMNetworkOccupant* junction = mMap->FindNetworkOccupant(2, 2);
    std::vector<uint32> keys;
    uint16 current = 0;
    mMap->GetTrainJunctionKeys(junction, 0, keys, current);
    ASSERT_EQ(current, 1);
    // On a map not marked as loaded the start of the city leaves the pieces alone, and the set
    // path would be kept without being put to the test.
    mMap->MarkLoaded();
    mMap->HandlePostCityInit();
    // This call answers the key itself and not its index. keys[1] is the path BuildFullMap
    // switched to; a set built anew with nothing carried over would begin at keys[0].
    EXPECT_EQ(mMap->GetTrainJunctionPath(junction, 0), keys[1]);
}

// Older records lack later fields; counts and flows are rounded and held
// to 16 bits, and what is no number reads as none.
TEST_F(TrafficNetworkMapRecordTest, EveryStoredVersionLoadsWithTheFieldsItHas)
{
    // From 3 to 7, the versions a load accepts; the refusal test covers 2 and 8.
    for (uint16 version = 3; version <= 7; ++version)
    {
        SCOPED_TRACE(version);
        tComposedMapRecord composed;
        composed.version = version;
        const std::string name = "v" + std::to_string(version) + ".dat";
        SaveComposed(name, composed);
        ASSERT_TRUE(Load(name));
        StartLoaded();
        tVQMTrafficTileInfo* tile = mLoaded->GetTileInfoAtCell(1, 1);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->automata.size(), 1u);
        EXPECT_EQ(tile->wealthMask, 2u);
        // The last value is held at 65535, the largest a uint16 can have, where a plain conversion
        // could wrap round to a small count.
        const uint16 occupancy[4] = {100, 0, 0, 65535};
        EXPECT_TRUE(std::equal(occupancy, occupancy + 4, tile->occupancy));
        // Version 3 is expected to give other flows than the later versions do from the same
        // description, so it has its own row. Edges 0 and 3 are compared, the first and the last.
        const uint16 v3Flows[4] = {13, 65535, 0, 0};
        const uint16 laterFlows[4] = {0, 0, 0, 7};
        for (const uint16* flows : {tile->flow[0], tile->flow[3]})
            EXPECT_TRUE(std::equal(flows, flows + 4, version == 3 ? v3Flows : laterFlows));
        EXPECT_EQ(mLoaded->GetLaneTick(tile->piece, 1, 1, 0, 2), 2.5f);
        // The fields come in by version: frequencies from 5, junctions from 6, trains and the
        // reserved value from 7. A version 5 record thus gives one frequency, no junction keys and
        // no train.
        EXPECT_EQ(tile->frequencies.size(), version >= 5 ? 1u : 0u);

        const auto& lights = mLoaded->GetIntersectionMap().at(tile->piece);
        EXPECT_EQ(lights.trains.size(), version >= 7 ? 1u : 0u);
        EXPECT_EQ(lights.reserved, version >= 7 ? 1 : 0);
        // A control past the rail crossing is none.
        EXPECT_EQ(lights.edges[1].control, 0u);
        EXPECT_EQ(lights.edges[3].control, 3u);

        std::vector<uint32> keys;
        uint16 current = 9;
        EXPECT_EQ(mLoaded->GetTrainJunctionKeys(tile->piece, 0, keys, current), version >= 6 ? 2u : 0u);
        if (version >= 6)
        {
            EXPECT_EQ(current, 1);
            // An index past its keys is the first.
            mLoaded->GetTrainJunctionKeys(tile->piece, 1, keys, current);
            EXPECT_EQ(current, 0);
        }
    }
}

// A refused record leaves the map as a new one, holding nothing it read.
TEST_F(TrafficNetworkMapRecordTest, RecordsThatCannotBeSoAreRefusedWhole)
{
    struct tRefusal
    {
        const char* name;
        std::function<void(tComposedMapRecord&)> spoil;
    };
    // Each case changes one field of a default description, so that the refusal can be put down to
    // that field. Limits are passed by one where there is a fixed one: versions 2 and 8, 65537
    // cells, and tile 64, where 64 cells end at index 63.
    const tRefusal refusals[] = {
        {"too old", [](tComposedMapRecord& map) { map.version = 2; }},
        {"too new", [](tComposedMapRecord& map) { map.version = 8; }},
        {"more cells than a city", [](tComposedMapRecord& map) { map.cellCount = 256 * 256 + 1; }},
        {"a tile past the cells", [](tComposedMapRecord& map) { map.tileIndex = 64; }},
        {"more layers than bytes", [](tComposedMapRecord& map) { map.layerCount = 100000; }},
        {"a junction of too many paths", [](tComposedMapRecord& map) { map.junctionKeys = 256; }},
    };
    for (const tRefusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.name);
        tComposedMapRecord composed;
        refusal.spoil(composed);
        // The place in the table, 0 to 5, gives each case a save of its own, from spoilt0.dat to
        // spoilt5.dat.
        const std::string name = std::string("spoilt") + std::to_string(&refusal - refusals) + ".dat";
        SaveComposed(name, composed);
        EXPECT_FALSE(Load(name));
        EXPECT_FALSE(mLoaded->IsLoaded());
        EXPECT_TRUE(mLoaded->GetIntersectionMap().empty());
        // Nothing read is held: what the save made went with it.
        EXPECT_EQ(cMapRecordRoad::sLive, int(mPieces.size()));
        // SaveComposed has added two cars and one road per case to the test's own, so after the
        // third case 6 cars and 3 roads may live. Any more would be objects of the load that
        // something still holds.
        EXPECT_EQ(cMapRecordCar::sLive, int(mCars.size()));
    }
}

// The visible rectangle is a view cache: a damaged one is held to the city's
// cells, whether the record's cells are kept or dropped, so that the walks
// over it end.
TEST_F(TrafficNetworkMapRecordTest, AVisibleRectangleFromADamagedSaveIsHeldToTheCity)
{
    // The record stores corners as unsigned words, so the extreme int32 values are given as their
    // bit patterns.
    constexpr uint32 kLowest = uint32(std::numeric_limits<int32>::min());
    constexpr uint32 kHighest = uint32(std::numeric_limits<int32>::max());
    const struct
    {
        const char* name;
        // 64 fits the city and keeps the record's cells, 0 makes Init drop them. The rectangle has
        // to be brought into range on both ways.
        uint32 cellCount;
        std::initializer_list<uint32> corners;
    } cases[] = {
        {"the whole int range, cells kept", 64, {kLowest, kLowest, kHighest, kHighest}},
        {"the whole int range, cells dropped", 0, {kLowest, kLowest, kHighest, kHighest}},
        {"past the far corner", 64, {5, 6, 1000, 7000}},
    };
    // Never started, this map serves to put a record under the key, whose bytes are then replaced
    // for each case.
    mMap = new cVQMTrafficNetworkMap;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Save("rect.dat", *mMap);
        // A version 3 record of 44 bytes: no tiles, intersections or
        // unusable pieces, then the rectangle and the light clocks.
        ASSERT_TRUE(Patch("rect.dat", kMapRecordKey,
                          [&](std::string& bytes)
                          {
                              // 2 bytes of version, 16 of counts, 16 of corners and two clocks of
                              // 5 make 44. The version 7 record of an empty map has one word more
                              // at its end.
                              bytes = std::string("\x03\x00", 2) + Words({c.cellCount, 0, 0, 0}) +
                                      Words(c.corners) + Words({0}) + std::string(1, '\0') + Words({0}) +
                                      std::string(1, '\0');
                          }));
        ASSERT_EQ(MapBytes("rect.dat").size(), 44u);
        ASSERT_TRUE(Load("rect.dat", false));
        StartLoaded();
        const VQMRect<int>& cells = mLoaded->GetVisibleCellRect();
        // Cells of the 8 × 8 city run from 0 to 7, both included. A loop that counts up to and
        // including the largest int32 can never step past it, so a corner left at that value would
        // keep a walk from ending.
        ASSERT_GE(std::min({cells.x1, cells.z1, cells.x2, cells.z2}), 0);
        ASSERT_LE(std::max({cells.x1, cells.z1, cells.x2, cells.z2}), 7);

        // The next update and tick walk it and return.
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMTrafficNetworkMap::kMsgTrafficMapUpdated);
        mLoaded->DoMessage(static_cast<cIHBMessage2*>(message));
        message->SetType(cVQMTrafficNetworkMap::kMsgAnimationTick);
        // The tick message carries its milliseconds as the bits of a float, here 16 of them.
        message->SetData3(std::bit_cast<uint32>(16.0f));
        mLoaded->DoMessage(static_cast<cIHBMessage2*>(message));
        mLoaded->TickIntersections(16);
    }
}

// A record of another city's size is dropped when the map starts.
TEST_F(TrafficNetworkMapRecordTest, ARecordOfAnotherCitySizeIsDroppedAtTheStart)
{
    tComposedMapRecord composed;
    // 100 cells are a possible city, so the record itself is accepted. Init refuses it later, when
    // it finds 64 cells, and drops tiles and intersections together.
    composed.cellCount = 100;
    SaveComposed("other.dat", composed);
    ASSERT_TRUE(Load("other.dat"));
    StartLoaded();
    EXPECT_FALSE(mLoaded->IsLoaded());
    EXPECT_EQ(mLoaded->GetTileInfoAtCell(1, 1), nullptr);
    EXPECT_TRUE(mLoaded->GetIntersectionMap().empty());
}
} // namespace
