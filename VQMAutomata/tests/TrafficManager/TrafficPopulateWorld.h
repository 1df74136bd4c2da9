/*
 * Provides a small city in which the real traffic population runs on tiles, densities, exemplars
 * and incidents that a test sets. cTrafficPopulateGlobals points the global pointers at that city,
 * and the manager under test inherits the real scan but answers density, exemplar and creation
 * requests itself. Cars it creates go both into the manager's list and into mCreated, where a test
 * can look at the trip, place and group they were given. The map keeps the population's counts and
 * ticks in ordinary containers that a test can fill beforehand or read afterwards. The fixture
 * sets the globals before it initialises the manager and shuts the manager down before it clears
 * them.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Catalog/tExemplarData.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMAutomata/tests/TrafficManager/TrafficManagerWorld.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

// A network piece of the network types and path connections a test gives.
class cPopulatePiece : public cUncounted<cNullVQMNetworkOccupant>
{
public:
    // Replaces the earlier types and sets one bit for each type given, so types 0 and 3 would give
    // the flag 9.
    void SetTypes(std::initializer_list<eNetworkType> types)
    {
        mNetworkFlag = 0;
        for (eNetworkType type : types)
            mNetworkFlag |= 1u << type;
    }
    // Connections have a direction: one from 0 to 2 does not also answer for 2 to 0.
    void Connect(int pathType, uint8 from, uint8 to) { mConnections.insert({pathType, from, to}); }
    uint8 PathConnectionExists(int pathType, uint8 from, uint8 to) override
    {
        // The set holds a triple at most once, so this is 0 or 1 even if it was connected twice.
        return uint8(mConnections.count({pathType, from, to}));
    }

    std::set<std::tuple<int, uint8, uint8>> mConnections;
};

// A network map of the tiles a test lays, with the counts, smoothed values
// and lane ticks the population keeps on them.
class cPopulateMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    using tLaneKey = std::tuple<cIVQMNetworkOccupant*, uint32, uint32, uint8, uint8>;
    using tTypeKey = std::pair<cIVQMNetworkOccupant*, uint32>;

    // Laying on a cell again changes the piece and keeps the rest of the tile. The reference stays
    // good while more tiles are laid, since a std::map does not move its elements.
    tVQMTrafficTileInfo& Lay(int x, int z, cIVQMNetworkOccupant* piece)
    {
        tVQMTrafficTileInfo& tile = mTiles[{x, z}];
        tile.piece = piece;
        return tile;
    }
    // A laid tile comes first, then mpEveryCell; with neither, the answer is null.
    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int x, int z) override
    {
        auto found = mTiles.find({x, z});
        if (found != mTiles.end())
            return &found->second;
        return mpEveryCell;
    }
    // Gives the same answer as the safe call, so this one can return null too.
    tVQMTrafficTileInfo* GetTileInfoAtCell(int x, int z) override { return SafeGetTileInfoAtCell(x, z); }
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z) override
    {
        tVQMTrafficTileInfo* tile = SafeGetTileInfoAtCell(x, z);
        return tile ? tile->piece : nullptr;
    }
    // The first request for a pair creates its entry at 0. The caller writes through the
    // reference, so a test finds the new value in mSmoothed.
    float& GetAutosPerSecond(cIVQMNetworkOccupant* piece, uint32 type) override
    {
        return mSmoothed[{piece, type}];
    }
    uint16& GetAutomataCount(cIVQMNetworkOccupant* piece, uint32 type) override
    {
        return mCounts[{piece, type}];
    }
    // The lane overloads use a key of five parts and separate maps, so a lane's value and the
    // piece's value for the same type do not affect each other.
    float& GetAutosPerSecond(cIVQMNetworkOccupant* piece, uint32 layer, uint32 type, uint8 entry,
                             uint8 exit) override
    {
        return mLaneSmoothed[{piece, layer, type, entry, exit}];
    }
    uint16& GetAutomataCount(cIVQMNetworkOccupant* piece, uint32 layer, uint32 type, uint8 entry,
                             uint8 exit) override
    {
        return mLaneCounts[{piece, layer, type, entry, exit}];
    }
    float& GetLaneTick(cIVQMNetworkOccupant* piece, uint32 layer, uint32 type, uint8 entry,
                       uint8 exit) override
    {
        return mLaneTicks[{piece, layer, type, entry, exit}];
    }
    // Looks at the key alone: pieces that share a path key share the number set in mOnLane.
    uint32 GetAutomataCountForLane(cIVQMNetworkOccupant*, uint32 key) override { return mOnLane[key]; }
    bool IsIntersection(cIVQMNetworkOccupant* piece) override { return mIntersections.count(piece) != 0; }
    const VQMRect<int>& GetVisibleCellRect() override { return mVisible; }
    // The laid pieces of the mask at most `margin` cells from the occupant's
    // cell and, with an exclusion, at least that far.
    bool GetSurroundingRoads(PieceList& pieces, cIVQMOccupant* occupant, int margin, int exclusion,
                             uint32 mask) override
    {
        float position[3] = {};
        occupant->GetPosition(position);
        // Cells are 16 m wide, so a position of 88 falls in cell 5.
        const int x = int(position[0] / 16.0f);
        const int z = int(position[2] / 16.0f);
        for (int cellX = x - margin; cellX <= x + margin; ++cellX)
            for (int cellZ = z - margin; cellZ <= z + margin; ++cellZ)
            {
                // Searches the laid tiles directly, so mpEveryCell adds nothing here.
                const auto found = mTiles.find({cellX, cellZ});
                // The larger of the two offsets, so distance grows in square rings: from (5, 5),
                // cell (7, 4) is 2 away. With margin 2 and exclusion 2 only the outer ring of 16
                // cells is left; exclusion 0 keeps the centre as well.
                const int away = std::max(std::abs(cellX - x), std::abs(cellZ - z));
                // A laid tile within the margin must have a piece, because it is asked for its
                // flags without a null check.
                if (found != mTiles.end() && found->second.piece->HasAnyNetworkFlag(mask) &&
                    (exclusion == 0 || away >= exclusion))
                    pieces.emplace_back(found->second.piece);
            }
        return !pieces.empty();
    }

    VQMRect<int> mVisible;

    std::map<std::pair<int, int>, tVQMTrafficTileInfo> mTiles;
    // Answered for every cell without a tile of its own when set.
    tVQMTrafficTileInfo* mpEveryCell = nullptr;
    // These maps are keyed by the piece's address, so two pieces with the same types still have
    // separate entries.
    std::map<tTypeKey, float> mSmoothed;
    std::map<tTypeKey, uint16> mCounts;
    std::map<tLaneKey, float> mLaneSmoothed;
    std::map<tLaneKey, uint16> mLaneCounts;
    std::map<tLaneKey, float> mLaneTicks;
    std::map<uint32, uint32> mOnLane;
    std::set<cIVQMNetworkOccupant*> mIntersections;
};

// A car that notes the trip it is asked to start.
class cPopulateCar : public cTrafficManagerCar
{
public:
    using cTrafficManagerCar::cTrafficManagerCar;

    // The piece and key are noted even when the trip is refused. The path points are not touched,
    // unlike in SetPath, which also stores the points it is given.
    bool StartTrip(cIVQMNetworkOccupant* piece, uint32 key, bool) override
    {
        mpTripPiece = piece;
        mPathKey = key;
        return mbTripStarts;
    }
    void SetPath(cIVQMNetworkOccupant* piece, uint32 key, const Points* points, bool) override
    {
        mpTripPiece = piece;
        mPathKey = key;
        mpPathPoints = points;
    }
    const cQ3DVector3& Position() const { return mPosition; }
    uint8 Lifespan() const { return mCellLifespan; }

    cIVQMNetworkOccupant* mpTripPiece = nullptr;
    // Set to false, it makes StartTrip refuse, so a test can see what happens to a car that cannot
    // set off.
    bool mbTripStarts = true;

protected:
    ~cPopulateCar() override = default;
};

// The vehicle settings with the real population, densities a test sets
// per layer, one exemplar, and creation that lists test cars.
class cPopulateManager : public cTrafficManagerUnderTest
{
public:
    using cTrafficManagerUnderTest::cTrafficManagerUnderTest;

    // Forwards to the traffic manager's own scan, so a call from a test runs the real population.
    void PopulateVisibleArea(float dt) override { cVQMTrafficAutomataManager::PopulateVisibleArea(dt); }
    // With a watcher set, the scans report their cells to it instead of
    // peopling them.
    void PopulateNetworkOccupant(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, int x, int z,
                                 float elapsedMs) override
    {
        // This overload is given no layer, so the watcher receives the current one; the overload
        // below passes on the layer it was given.
        if (mCellWatcher)
            return mCellWatcher(GetCurrentLayer(), x, z);
        cVQMTrafficAutomataManager::PopulateNetworkOccupant(piece, tile, x, z, elapsedMs);
    }
    void PopulateNetworkOccupant(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo* tile, uint32 layer, int x,
                                 int z, float clock, double density) override
    {
        if (mCellWatcher)
            return mCellWatcher(layer, x, z);
        cVQMTrafficAutomataManager::PopulateNetworkOccupant(piece, tile, layer, x, z, clock, density);
    }
    // A layer without an entry in mDensities has density 0 on all 16 edge pairs. Otherwise the
    // multiplier is applied here: 2.0 with a multiplier of 0.5 gives 1.0.
    void GetEdgeDensity(cIVQMNetworkOccupant*, tVQMTrafficTileInfo*, uint32 layer, float multiplier,
                        float out[4][4]) override
    {
        const auto found = mDensities.find(layer);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                out[i][j] = found == mDensities.end() ? 0.0f : found->second[i][j] * multiplier;
    }
    // The same for all layers, whatever the clock says.
    double GetEdgeDensityMultiplier(uint32) override { return mDensityMultiplier; }
    const tExemplarData* ChooseRandomExemplar(uint32, uint32, int32, int32) override
    {
        // Null stands for a group without an exemplar, so that path can be tested as well.
        return mbHasExemplar ? &mExemplar : nullptr;
    }
    const tExemplarData* ChooseExemplarByCrimeType(uint32, uint32 crimeType, uint32) override
    {
        // Noted before the answer, so requests that get no exemplar are recorded too.
        mCrimeTypesAsked.push_back(crimeType);
        return mbHasExemplar ? &mExemplar : nullptr;
    }
    // Builds a test car in place of a real automaton and does not initialise it. The height is
    // dropped, because Place puts the car at y 0.
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32,
                                    const cHBPersistResourceKey&, cIHBMessageTarget2*, uint8,
                                    const cQ3DVector3*) override
    {
        auto* car = new cPopulateCar(this);
        car->Place(position.x, position.z);
        car->mGroup = group;
        // Copied when the car is made, so changing mbTripsStart later affects only cars created
        // after that.
        car->mbTripStarts = mbTripsStart;
        car->SetAutomataFlag(0x2, true);
        List(car);
        // The manager's list has its own reference through List, so the car outlives its removal
        // from the manager for as long as mCreated holds it.
        mCreated.push_back(car);
        return car;
    }
    // Records the number and does not pass it on to the automaton.
    void SetDesiredCarCount(cVQMTrafficAutomaton*, uint32 cars) override { mCarCounts.push_back(cars); }
    void SetLayerElapsed(uint32 layer, float ms)
    {
        // Changes the entries of that layer; a layer the list lacks changes nothing.
        for (tLayerEntry& entry : mLayers)
            if (entry.layer == layer)
                entry.elapsedMs = ms;
    }
    void SetScanCursor(int32 x, int32 z) { mScanX = x, mScanZ = z; }

    // Densities by layer, before the clock multiplier.
    std::map<uint32, std::array<std::array<float, 4>, 4>> mDensities;
    double mDensityMultiplier = 1.0;
    tExemplarData mExemplar;
    bool mbHasExemplar = true;
    bool mbTripsStart = true;
    std::vector<uint32> mCrimeTypesAsked;
    // Held by the test too, so that removed ones can still be asked.
    std::vector<cJXAutoRefCount<cPopulateCar>> mCreated;
    std::vector<uint32> mCarCounts;
    // Empty by default, which leaves the real population running.
    std::function<void(uint32 layer, int x, int z)> mCellWatcher;
};

// A view at the level a test sets.
class cPopulateView : public cUncounted<cNullView3DWin>
{
public:
    uint32 GetCurrentViewLevel() override { return mLevel; }
    uint32 mLevel = 1;
};

// The month's incidents, and those whose visuals were made; nothing else.
class cPopulateCrime : public cUncounted<cIVQMCrimeSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMSimGrid<uint8>* GetCrimeGrid() override { return nullptr; }
    uint8 GetAverageCrime() const override { return 0; }
    // Follows the size of mIncidents, so a test sets the count by adding incidents.
    uint32 GetMonthlyCrimeCount() const override { return uint32(mIncidents.size()); }
    bool GetCrimeHotspot(uint8*, int32*, int32*) const override { return false; }
    cIVQMAutomaton* GetNearestCrimeSim(const cQ3DVector3&, float) override { return nullptr; }
    cIVQMPropOccupant* GetNearestCrimeProp(const cQ3DVector3&, float) override { return nullptr; }
    // An index past the end gives the same false as an incident whose visuals are not made yet.
    bool GetVisualsCreated(uint32 index) const override
    {
        return index < mIncidents.size() && mIncidents[index].visualsCreated;
    }
    bool GetCrimeIncidentArray(std::vector<tCrimeIncident>& incidents) override
    {
        // The caller gets a copy, so changes to it do not reach mIncidents; SetVisualsCreated is
        // the way to mark an incident. An empty list gives false.
        incidents = mIncidents;
        return !mIncidents.empty();
    }
    bool SetVisualsCreated(uint32 index, bool created) override
    {
        // The index is the incident's place in the list, and one past the end is refused without a
        // change.
        if (index >= mIncidents.size())
            return false;
        mIncidents[index].visualsCreated = created;
        return true;
    }
    std::vector<tCrimeIncident> mIncidents;
};

// Every cell has the capacity a test gives.
class cPopulateSimulator : public cTrafficManagerSimulator
{
public:
    // Ignores the network type and the cell; unless a test sets it, the capacity is 0.
    float GetCapacity(NetworkType, int, int) const override { return mfCapacity; }
    float mfCapacity = 0.0f;
};

// Without a clock every layer runs at its full density.
class cPopulateCity : public cTrafficManagerCity
{
public:
    // The base constructor has just set mpClock to its own clock, and this body runs after it, so
    // the null stands.
    cPopulateCity() { mpClock = nullptr; }
    // Replaces the base city's simulator, so capacity and density have to be set on
    // mPopulateSimulator; mSimulator is not what this getter returns.
    cIVQMTrafficSimulator* GetTrafficSimulator() const override { return &mPopulateSimulator; }
    mutable cPopulateSimulator mPopulateSimulator;
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return &mPopulateMap; }
    cIVQMCrimeSimulator* GetCrimeSimulator() const override { return &mCrime; }
    // Mutable because the const getters hand out pointers through which it can be changed.
    mutable cPopulateMap mPopulateMap;
    mutable cPopulateCrime mCrime;
};

// Points the global pointers at the city and the view, and clears them and
// puts the tuning back when it goes.
class cTrafficPopulateGlobals
{
public:
    // The tuning is copied on construction, so a test may change the static parameters freely once
    // this object exists.
    cTrafficPopulateGlobals(cPopulateCity& city, cIVQMView3DWin& view)
        : mSavedTuning(cVQMAutomataManager::sTuningParams)
    {
        WL::spCity = &city;
        WL::spTrafficNetworkMap = &city.mPopulateMap;
        WL::spCrimeSim = &city.mCrime;
        WL::spView3D = &view;
    }
    ~cTrafficPopulateGlobals()
    {
        // Called while the global pointers still point at the city; they are cleared after it.
        WL::OnCityShutdown();
        WL::spCity = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spView3D = nullptr;
        cVQMAutomataManager::sTuningParams = mSavedTuning;
    }
    // The destructor clears the globals, so a copy going out of scope would clear them while the
    // original was still in use.
    cTrafficPopulateGlobals(const cTrafficPopulateGlobals&) = delete;
    cTrafficPopulateGlobals& operator=(const cTrafficPopulateGlobals&) = delete;

private:
    cVQMAutomataTuningParams mSavedTuning;
};

// The city, the view, a manager of the given layers and a road piece with
// paths of type 1 from edge 0 to edge 2; the tuning is restored afterwards.
class TrafficPopulateFixture : public PathSetFixture
{
protected:
    // The manager is a member and is built before SetUp runs, so a derived fixture passes its own
    // layers through this constructor.
    explicit TrafficPopulateFixture(std::vector<uint32> layers = {1, 2, 3, 5, 4, 7, 6, 8, 9, 10})
        : mManager(std::move(layers))
    {
    }
    void SetUp() override
    {
        mGlobals.emplace(mCity, mView);
        // The lambda reads mNowMs each time it is asked, so a test moves the manager's time on by
        // changing that field.
        mManager.SetMillisecondClock([this] { return mNowMs; });
        mManager.Init();
        mManager.mExemplar.modelKey = {1, 2, 3};
        mPaths = NewSet();
        // The path runs from x 0 to 16 at z 8, through the middle of cell (0, 0).
        Lay(*mPaths, PathKey(1, 0, 0, 2), {{0, 0, 8}, {16, 0, 8}});
        mRoad.SetTypes({cIVQMNetworkManager::kRoad});
        // Matches the path just laid, type 1 from edge 0 to edge 2. The road itself is not put on
        // the map here; a test lays it on the cell it wants.
        mRoad.Connect(1, 0, 2);
        mRoad.mpPiecePaths = mPaths.operator->();
    }
    void TearDown() override
    {
        // The manager shuts down while the city and the globals are still in place, the reverse of
        // the order in SetUp.
        mManager.Shutdown();
        mGlobals.reset();
    }
    cPopulateMap& Map() { return mCity.mPopulateMap; }
    // A rail piece on cell (5, 5) with a path of type 3 from edge 0 to edge
    // 2, and its tile.
    tVQMTrafficTileInfo& LayRail()
    {
        mRails = NewSet();
        // Cell 5 spans 80 to 96 on each axis, so this path crosses the cell in x along its middle
        // line, z 88.
        Lay(*mRails, PathKey(3, 0, 0, 2), {{80, 0, 88}, {96, 0, 88}});
        mRail.SetTypes({cIVQMNetworkManager::kRail});
        mRail.Connect(3, 0, 2);
        mRail.mpPiecePaths = mRails.operator->();
        // The piece's own cell has to agree with the cell it is laid on below.
        mRail.mPieceCellX = 5;
        mRail.mPieceCellZ = 5;
        return Map().Lay(5, 5, &mRail);
    }

    cAutomatonWorld mWorld;
    cPopulateCity mCity;
    cPopulateView mView;
    cPopulateManager mManager;
    // Holds the road's path set for the whole test, since the road is given just the pointer.
    Paths mPaths;
    cPopulatePiece mRoad;
    Paths mRails;
    cPopulatePiece mRail;
    // Optional, so that the globals are set in SetUp and undone in TearDown instead of lasting as
    // long as the fixture.
    std::optional<cTrafficPopulateGlobals> mGlobals;
    uint32 mNowMs = 0;
};
