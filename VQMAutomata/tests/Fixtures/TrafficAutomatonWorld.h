/*
 * Puts traffic automata on real path sets in a small city where every cell finds the same piece of
 * road. SetUp points the city and network map globals at the fixture's members and hangs a new
 * path set on that piece. A test then lays paths into mPaths, makes automata with NewAutomaton,
 * and reads from the map which pieces were entered and left and which masks were asked about.
 * TearDown sets both globals back to null.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"

#include <cmath>
#include <utility>
#include <vector>

// A manager whose automata follow one path type and find no density.
class cTestTrafficAutomataManager : public cVQMTrafficAutomataManager
{
public:
    uint32 GetDefaultPathType(cVQMTrafficAutomaton*) const override { return mPathType; }
    // Does nothing, so asking this manager to recalculate leaves an automaton's leader as it was.
    void RecalculateLeaders(cVQMTrafficAutomaton*) override {}
    void GetEdgeDensity(cIVQMNetworkOccupant*, tVQMTrafficTileInfo*, uint32, float, float out[4][4]) override
    {
        // All sixteen pairs are written, since the caller's array may hold anything on entry.
        for (int from = 0; from < 4; ++from)
            for (int to = 0; to < 4; ++to)
                out[from][to] = 0.0f;
    }
    double GetEdgeDensityMultiplier(uint32) override { return 0.0; }

    uint32 mPathType = 1;
};

// A traffic automaton whose safe distance and speed a test sets.
class cTestTrafficAutomaton : public cVQMTrafficAutomaton
{
public:
    static constexpr uint32 kCLSID = 0x7E57A0C1;

    // The manager goes to the base class and is also kept here under its own type. It may be left
    // out, and GetTrafficAutomataManager then returns null.
    explicit cTestTrafficAutomaton(cTestTrafficAutomataManager* manager = nullptr,
                                   const cHBPersistResourceKey& model = {})
        : cVQMTrafficAutomaton(manager, model), mpTrafficManager(manager)
    {
    }
    uint32 GetHBCLSID() const override { return kCLSID; }
    cVQMTrafficAutomataManager* GetTrafficAutomataManager() override { return mpTrafficManager; }
    float GetSafeDistance() override { return mfSafe; }

    // metres per millisecond, held there: also the default speed, which
    // the automaton returns to whenever no light holds it.
    void HoldSpeed(float speed)
    {
        // Both ends of the tween are the same speed, so it has nothing to change. At 0.01, an
        // automaton covers 1 metre in 100 milliseconds, or 10 metres a second.
        mSpeedTween = {speed, speed, 0.0f, 0.0f};
        mfDefaultSpeed = speed;
    }
    // Assigns the position alone; the map notes no entry or exit because of it.
    void Place(const cQ3DVector3& point) { mPosition = point; }
    void MarkLoadedFromSave() { mbLoadedFromSave = true; }
    void SetRadius(float radius) { mfRadius = radius; }
    void Follow(const Points* points, int32 index = 0)
    {
        // Only the pointer is kept, so the points must stay in place while the automaton follows
        // them. The index is not checked against their number.
        mpPathPoints = points;
        mPathPosIndex = index;
    }
    // Fills the fields without looking the key up, so mpPathPoints stays as it was and may not
    // belong to the new key.
    void SetSavedFields(uint32 layer, uint8 lifespan, uint32 key, int32 index)
    {
        mPopulateLayer = layer;
        mCellLifespan = lifespan;
        mPathKey = key;
        mPathPosIndex = index;
    }
    int32 PathIndex() const { return mPathPosIndex; }
    const Points* PathPoints() const { return mpPathPoints; }
    const cQ3DVector3& Position() const { return mPosition; }
    const cQ3DVector3& Heading() const { return mOrientation; }
    const TweenStruct& Opacity() const { return mOpacityTween; }
    const cQ3DVector3& Destination() const { return mDestination; }
    using cVQMTrafficAutomaton::GetMarkedForRemove;

    // Borrowed, so the manager must outlive the automaton.
    cTestTrafficAutomataManager* mpTrafficManager;
    float mfSafe = kSafeDistanceUnlimited;

protected:
    ~cTestTrafficAutomaton() override = default;
};

// A piece on level ground carrying the path set it is given; with the
// tunnel flag it also answers the tunnel interface.
class cTrafficTestPiece : public cUncounted<cNullVQMNetworkOccupant>
{
public:
    explicit cTrafficTestPiece(uint32 networkFlag = 0) { mNetworkFlag = networkFlag; }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Both the interface id and the network flag must match. On refusal, *out is left
        // untouched, so callers must go by the returned value.
        if (iid != cVQMTrafficAutomaton::kTunnelPieceIID ||
            !HasNetworkFlag(cVQMTrafficAutomaton::kTunnelNetworkFlag))
            return false;
        *out = static_cast<cIHBUnknown*>(this);
        return true;
    }
};

// A map that finds one piece on every cell and notes who enters and leaves.
class cTrafficTestMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    // The cell is ignored, so an automaton moving from x = 15 to x = 17 changes cell but finds the
    // same piece again.
    cIVQMNetworkOccupant* FindNetworkOccupant(int, int) override { return mpPiece; }
    bool EnterNetwork(cVQMTrafficAutomaton*, cIVQMNetworkOccupant* piece) override
    {
        // The automaton is not noted, so with several on the map their entries mix in one list, in
        // call order. Exits also keep the path key.
        return mEntered.push_back(piece), true;
    }
    bool ExitNetwork(cVQMTrafficAutomaton*, cIVQMNetworkOccupant* piece, uint32 key) override
    {
        return mExited.emplace_back(piece, key), true;
    }
    // One float serves every piece and lane, so a value written through the reference for one lane
    // is read back for all the others.
    float& GetLaneTick(cIVQMNetworkOccupant*, uint32, uint32, uint8, uint8) override { return mLaneTick; }
    bool ConstrainVectorToNetworkTile(const cQ3DVector3&, cQ3DVector3&, uint32 mask) override
    {
        // The mask is noted even when mbConstrains makes the answer false. The output vector is
        // never written, so after a true answer it still holds what the caller put there.
        mConstrainMasks.push_back(mask);
        return mbConstrains;
    }
    float GetRoadAltitude(float, float) override { return kRoadHeight; }

    static constexpr float kRoadHeight = 1.5f;
    cIVQMNetworkOccupant* mpPiece = nullptr;
    std::vector<cIVQMNetworkOccupant*> mEntered;
    std::vector<std::pair<cIVQMNetworkOccupant*, uint32>> mExited;
    std::vector<uint32> mConstrainMasks;
    float mLaneTick = 5.0f;
    bool mbConstrains = true;
};

// A city of 16 m cells, kCells on a side.
class cTrafficTestCity : public cFakeCity
{
public:
    static constexpr int kCells = 16;
    static constexpr float kCellSide = 16.0f;
    cTrafficTestCity() { mpAutomataControllerManager = nullptr; }
    // Sixteen cells of 16 metres make a side of 256 metres.
    float SizeX() const override { return kCells * kCellSide; }
    float SizeZ() const override { return kCells * kCellSide; }
    int32 CellCountX() const override { return kCells; }
    int32 CellCountZ() const override { return kCells; }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // Rounds down instead of towards zero, so x = -1 falls in cell -1 and not in cell 0, while
        // x = 40 falls in cell 2. Nothing is clamped: x = 256 gives cell 16, one past the last.
        cellX = int(std::floor(x / kCellSide));
        cellZ = int(std::floor(z / kCellSide));
    }
};

// The city, the map and a manager around traffic automata on real path
// sets; the global pointers it sets are cleared again.
class TrafficAutomatonFixture : public PathSetFixture
{
protected:
    // A derived fixture that overrides this must call it before using mPaths, which holds no set
    // until then.
    void SetUp() override
    {
        WL::spCity = &mCity;
        WL::spTrafficNetworkMap = &mMap;
        mPaths = NewSet();
        // The piece is given the set held at this moment; a test that puts another set in mPaths
        // must assign mpPiecePaths again.
        mRoad.mpPiecePaths = mPaths.operator->();
        mMap.mpPiece = &mRoad;
    }
    // Called before the members are destroyed, so neither global outlives the object it points to.
    void TearDown() override
    {
        WL::spCity = nullptr;
        WL::spTrafficNetworkMap = nullptr;
    }

    cJXAutoRefCount<cTestTrafficAutomaton> NewAutomaton()
    {
        cJXAutoRefCount<cTestTrafficAutomaton> automaton(new cTestTrafficAutomaton(&mManager));
        // A test that constructs an automaton directly has to make this call itself. The fixture
        // keeps no reference, so the returned holder decides how long the automaton lives.
        automaton->SetSelfControlling(true);
        return automaton;
    }

    // Declared first, so it is built before the city, map and manager and destroyed after them.
    cAutomatonWorld mWorld;
    cTrafficTestCity mCity;
    cTrafficTestMap mMap;
    cTestTrafficAutomataManager mManager;
    Paths mPaths;
    cTrafficTestPiece mRoad;
};
