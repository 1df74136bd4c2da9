#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQMLib/Occupants/cVQMPropOccupantBurntBuilding.h"
#include "VQMLib/Occupants/cVQMPropOccupantTerrainDecal.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMSim/tests/LotDevelopment/LotDeveloperFixture.h"

using namespace LotDeveloperTesting;

namespace
{
constexpr uint32 kShownZotCode = 0xC999C45E;
constexpr uint32 kBlownUp = cIVQMOccupant::kFlagBlownUp;
// A zone whose lots outlive a demolition; the zone cases below expect DeleteLot for other zones
// but not for this one.
constexpr int kDemolishedHouses = cIVQMZoneManager::kLowDensityResidential;
// Unburnt rubble draws from this one set for corners and middles alike, and the last type in it is
// expected about twice as often as each of the others.
const std::set<uint32> kRubbleTypes = {0x1DCF0000, 0x1DD00000, 0x1DD10000, 0x1DD20000, 0x1DD30000};
// Shares no type with the middle set below, so the type of a burnt piece shows which kind of place
// it was made for.
const std::set<uint32> kCornerBurntTypes = {0x1C480000, 0x1C460000};
const std::set<uint32> kMiddleBurntTypes = {0x1C470000, 0x1C490000};

// A lot that keeps what the developer sets on it, with every state it
// passed through.
class cDemolishedLot : public cNullVQMLot
{
public:
    cDemolishedLot(int x, int z, int zone, HabitationState state) : mZone(zone), mState(state)
    {
        // Both corners are inclusive cells: a lot at (10, 20) gets {10, 20, 11, 21}, which is two
        // cells each way.
        mCells = {x, z, x + 1, z + 1};
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Hands out the pointer without counting a reference, because AddRef and Release are
        // constant here. Lots are fixture members or locals of a test, so no count may ever decide
        // their lifetime.
        if (iid != cIVQMLot::kIID)
            return false;
        *out = static_cast<cIVQMLot*>(this);
        return true;
    }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    bool IsInitialized() const override { return mbInitialized; }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    void GetLocation(int& x, int& z) const override { x = mCells.x1, z = mCells.z1; }
    int GetFlags() const override { return mFlags; }
    void SetFlags(int flags) override { mFlags = flags; }
    int GetZoneType() const override { return mZone; }
    HabitationState GetState() const override { return mState; }
    void SetState(HabitationState state, WealthType, VacateReason) override
    {
        mState = state;
        // Keeps the order of the states as well as the last one. Tests that prepare a lot write
        // mState directly, which leaves this list to the changes made by the developer.
        mStates.push_back(state);
    }
    BuildingCondition GetCondition() const override { return mCondition; }
    void SetCondition(BuildingCondition condition) override { mCondition = condition; }
    uint32 GetBuildingType(bool) const override { return mBuildingType; }
    void SetBuildingType(uint32 type) override { mBuildingType = type; }
    cIVQMLotConfiguration* GetLotConfiguration() const override { return mpConfiguration; }
    void SetLotConfiguration(cIVQMLotConfiguration* configuration) override
    {
        mpConfiguration = configuration;
    }
    bool GetVerticesAreLocked() const override { return mbLocked; }
    void SetVerticesAreLocked(bool locked) override { mbLocked = locked; }

    VQMRect<int> mCells;
    int mZone;
    HabitationState mState;
    std::vector<HabitationState> mStates;
    BuildingCondition mCondition = kNew;
    // Starts different from zero so that a reset to 0 by the developer can be told from a type
    // that was never touched.
    uint32 mBuildingType = 0x5000;
    // Serves as an identity here: the tests compare the pointer and do not call through it.
    cIVQMLotConfiguration* mpConfiguration = StandIn<cIVQMLotConfiguration>(3);
    int mFlags = 0;
    // Starts locked, so that the unlocking at the end of a demolition shows as a change.
    bool mbLocked = true;
    bool mbInitialized = true;
    cKZPropertyHolder mProperties;
};

class cDemolitionLots : public cStandIn<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        // Matches the origin cell alone. For the lot at (10, 20), a query for (11, 20) returns
        // null although that cell belongs to the lot.
        for (cDemolishedLot* lot : mLots)
            if (lot->mCells.x1 == x && lot->mCells.z1 == z)
                return lot;
        return nullptr;
    }
    // Notes the request and destroys nothing, so a test can still inspect the lot after it was
    // "deleted", and a lot on the stack is not freed.
    void DeleteLot(cIVQMLot* lot) override { mDeleted.push_back(lot); }

    std::vector<cDemolishedLot*> mLots;
    std::vector<cIVQMLot*> mDeleted;
};

// A network piece on the lot: a connection node or a street across it.
class cDemolitionPiece : public cFakeOccupant, public cNullVQMNetworkOccupant, public cJXRefCount
{
public:
    explicit cDemolitionPiece(uint32 networkFlag) : cNullVQMNetworkOccupant(networkFlag)
    {
        // The type is set on the occupant base, which is the side of the object that AsOccupant
        // and the occupant list hand out.
        cFakeOccupant::mType = kTypeNetwork;
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMNetworkOccupant::kIID)
            *out = static_cast<cIVQMNetworkOccupant*>(this);
        else if (iid == cIVQMOccupant::kIID)
            *out = static_cast<cIVQMOccupant*>(this);
        else
            return false;
        // Unlike the lot, a piece is really counted, so each successful query adds a reference
        // that the caller has to release.
        AddRef();
        return true;
    }
    // Both interface bases need a count, and these two overrides send them to the single one in
    // cJXRefCount. RefCount therefore shows references taken through either interface.
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
    cIVQMOccupant* AsOccupant() override { return this; }
};

// Buildings and network pieces on the lot's cells; removals are recorded.
class cDemolitionOccupants : public cStandInOccupants
{
public:
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const*, int const*, uint32 type,
                                         uint32) override
    {
        // Ignores the cell range and reports every piece for a network query; any other type
        // yields false and leaves the list as it was. Each entry carries its own reference, taken
        // in the comma expression, which ReleaseOccupantList gives back. A developer that forgot
        // that call would leave the piece's count above 1.
        if (type == cIVQMOccupant::kTypeNetwork)
            for (cDemolitionPiece* piece : mPieces)
                list.push_back((piece->AddRef(), piece));
        return type == cIVQMOccupant::kTypeNetwork;
    }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        list.clear();
    }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32 flags) override
    {
        // Records the attempt before deciding on it, so a refused removal is still counted. When
        // refusal is on, the short circuit skips the erase and the building stays in the list.
        // Otherwise the result is true if the occupant was one of the listed buildings, and
        // GetFirstBuilding no longer finds it.
        mRemoved.push_back({occupant, shutdown, flags});
        return !mbRefuseRemoval &&
               std::erase_if(mBuildings, [&](cLitBuilding* b) { return b == occupant; }) != 0;
    }
    struct Removal
    {
        cIVQMOccupant* occupant;
        bool shutdown;
        uint32 flags;
        // Lets a test compare a whole vector of removals, flags included, in one expectation.
        bool operator==(const Removal&) const = default;
    };
    std::vector<cLitBuilding*> mBuildings;
    std::vector<cDemolitionPiece*> mPieces;
    std::vector<Removal> mRemoved;
    bool mbRefuseRemoval = false;
};

class cDemolitionNetworks : public cNullVQMNetworkManager
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    void DestroyNetworkOccupants(const ilist<cIVQMOccupant*>& occupants) override
    {
        // Stores plain pointers without taking references; they are meant for comparing addresses,
        // and the reference counts the tests check stay unaffected.
        mDestroyed.insert(mDestroyed.end(), occupants.begin(), occupants.end());
    }
    std::vector<cIVQMOccupant*> mDestroyed;
};

class cDemolitionFlora : public cStandIn<cNullVQMFloraSimulator>
{
public:
    void DemolishFloraInCellArea(const VQMRect<int>& cells, int) override { mCleared.push_back(cells); }
    std::vector<VQMRect<int>> mCleared;
};

// Rubble that stands where it is put, in a box of its own size around that
// point.
class cRubble : public cFakePropOccupant
{
public:
    cRubble(uint32 type, float halfSize) : mPropType(type), mHalfSize(halfSize) {}
    bool Init() override { return true; }
    void SetPosition(const float position[3]) override { std::copy(position, position + 3, mPosition); }
    void GetBoundingBox(float min[3], float max[3]) override
    {
        for (int i = 0; i < 3; ++i)
        {
            // The box follows the position: with a half size of 0.5, a piece at x = 110 spans
            // 109.5 to 110.5. This lets a test see whether the developer accounts for the piece's
            // size and not just for its centre.
            min[i] = mPosition[i] - mHalfSize;
            max[i] = mPosition[i] + mHalfSize;
        }
    }

    uint32 mPropType;
    float mHalfSize;
    float mPosition[3] = {};
};

// Props the developer makes and places; some types cannot be made.
class cDemolitionProps : public cStandIn<cNullVQMPropManager>
{
public:
    bool CreateProp(uint32 type, cIVQMPropOccupant*& out) override
    {
        // Noted before the refusal check, so the list holds failed requests too, and the number
        // made plus the number refused equals the number asked.
        mAsked.push_back(type);
        // A refused type leaves a null pointer behind together with the false result, so no old
        // value can pass for a prop.
        out = nullptr;
        if (mRefused.contains(type))
            return false;
        out = new cRubble(type, mRubbleHalfSize);
        // The caller receives the new prop with one reference that it has to release.
        out->AddRef();
        return true;
    }
    bool AddLotProp(cIVQMLot*, cIVQMOccupant* occupant) override
    {
        // The list takes its own reference, so props outlive the developer's use of them. Clearing
        // mAdded gives those references back.
        mAdded.emplace_back(occupant);
        return true;
    }
    bool RemoveLotProps(cIVQMLot* lot) override { return mLotsCleared.push_back(lot), true; }
    bool RemoveBuildingProps(cIVQMOccupant* building) override
    {
        mBuildingsCleared.push_back(building);
        return true;
    }
    std::vector<cRubble*> Rubble() const
    {
        std::vector<cRubble*> rubble;
        // The list mixes rubble with the decal and the shell, so the dynamic cast picks out the
        // rubble and keeps the order of placing. The returned pointers carry no references and
        // depend on mAdded.
        for (cIVQMOccupant* occupant : mAdded)
            if (auto* piece = dynamic_cast<cRubble*>(occupant))
                rubble.push_back(piece);
        return rubble;
    }
    template <class T> T* Added() const
    {
        // Returns the first match in order of placing, or null when no such prop was added.
        for (cIVQMOccupant* occupant : mAdded)
            if (auto* found = dynamic_cast<T*>(occupant))
                return found;
        return nullptr;
    }

    std::set<uint32> mRefused;
    float mRubbleHalfSize = 0.5f;
    std::vector<uint32> mAsked;
    std::vector<cJXAutoRefCount<cIVQMOccupant>> mAdded;
    std::vector<cIVQMLot*> mLotsCleared;
    std::vector<cIVQMOccupant*> mBuildingsCleared;
};

// A scorch decal that keeps its texture.
class cDemolitionDecal : public cVQMPropOccupantTerrainDecal
{
public:
    void SetDecalTexture(const cHBPersistResourceKey& key, float size) override
    {
        mKey = key;
        mSize = size;
        // Passes the call on after recording it, so the real decal still does its own work, as
        // SetPosition below does too.
        cVQMPropOccupantTerrainDecal::SetDecalTexture(key, size);
    }
    void SetPosition(const float position[3]) override
    {
        std::copy(position, position + 3, mPosition);
        cVQMPropOccupantTerrainDecal::SetPosition(position);
    }
    cHBPersistResourceKey mKey;
    float mSize = 0.0f;
    float mPosition[3] = {};
};

class cDemolitionDirector : public cJXCOMDllDirector
{
public:
    cDemolitionDirector()
    {
        // Registers a factory under the class ID of the terrain decal, so that a decal created
        // through the COM director is one of the recording kind and Added can find it by type.
        AddCls(cIVQMPropOccupantTerrainDecal::kClassID,
               []() -> cIHBUnknown*
               { return static_cast<cIVQMPropOccupantTerrainDecal*>(new cDemolitionDecal()); });
    }
    uint32 GetDirectorID() const override { return 0x7E5A0B04; }
};

// The developer with the work of the other parts of lot development
// recorded: the buildings it finds, the foundations and zot props it takes
// away and the ground it repaints.
class cDemolishingDeveloper : public cTestLotDeveloper
{
public:
    explicit cDemolishingDeveloper(cDemolitionOccupants& occupants) : mOccupants(occupants) {}

    cIVQMBuildingOccupant* GetFirstBuilding(cIVQMLot*) override
    {
        // Reads the live list, so the answer turns to null once RemoveOccupant has taken the last
        // building out.
        return mOccupants.mBuildings.empty() ? nullptr : mOccupants.mBuildings.front();
    }
    bool RemoveBuildingFoundation(cIVQMOccupant* occupant) override
    {
        // Like the overrides that follow, this notes the call and does not run the base class's
        // work, which keeps the tests on the demolition steps themselves.
        mFoundationsRemoved.push_back(occupant);
        return true;
    }
    bool RemoveLotFoundation(int x, int z) override
    {
        mLotFoundationsRemoved.push_back({x, z});
        return true;
    }
    void RemoveBuildingZotProp(cIVQMLot* lot) override { mZotsRemoved.push_back(lot); }
    void SetEmptyLotBaseTexture(cIVQMLot* lot) override { mMarked.push_back(lot); }
    void SetNormalLotBaseTexture(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool) override
    {
        mPainted.push_back({lot, configuration});
    }

    cDemolitionOccupants& mOccupants;
    std::vector<cIVQMOccupant*> mFoundationsRemoved;
    std::vector<std::pair<int, int>> mLotFoundationsRemoved;
    std::vector<cIVQMLot*> mZotsRemoved;
    std::vector<cIVQMLot*> mMarked;
    std::vector<std::pair<cIVQMLot*, cIVQMLotConfiguration*>> mPainted;
};
} // namespace

// A 2 by 2 lot at (10, 20) with a building, a connection node and a street
// on its cells, in a city whose components record what the developer asks.
class LotDemolitionTest : public LotDeveloperTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first because the assignments below replace what it installed,
        // including the developer it made.
        LotDeveloperTest::SetUp();
        JXGetCOMDllDirector()->AddDirector(&mDecals);
        WL::spLotManager = &mDemolitionLots;
        WL::spOccupantManager = &mDemolitionOccupants;
        WL::spPropManager = &mDemolitionProps;
        WL::spFloraSim = &mDemolitionFlora;
        mCity.mpNetworkManager = &mNetworks;
        Drop(mDeveloper);
        mDemolisher = new cDemolishingDeveloper(mDemolitionOccupants);
        mDemolisher->AddRef();
        mDeveloper = mDemolisher;
        ASSERT_TRUE(mDeveloper->Init());
        mDemolitionLots.mLots.push_back(&mLot);
        mDemolitionOccupants.mPieces = {mNode, mStreet};
        Build(0, {100, 5, 200}, {120, 25, 230});
    }
    void TearDown() override
    {
        // The developer goes before the things it uses. The director must be taken out here as
        // well, since mDecals is a member of the fixture and the COM director would otherwise keep
        // a pointer to a destroyed object.
        Drop(mDeveloper);
        JXGetCOMDllDirector()->RemoveDirector(&mDecals);
        LotDeveloperTest::TearDown();
    }
    void Build(uint32 tag, std::array<float, 3> min, std::array<float, 3> max)
    {
        // Leaves one building at a time, so GetFirstBuilding cannot return one from an earlier
        // round.
        mDemolitionOccupants.mBuildings.clear();
        cLitBuilding& building = Building();
        building.mTag = tag;
        building.mType = cIVQMOccupant::kTypeBuilding;
        std::copy(min.begin(), min.end(), building.mMin);
        std::copy(max.begin(), max.end(), building.mMax);
        mDemolitionOccupants.mBuildings.push_back(&building);
    }
    // Rubble placed by blowing up a building of the box on a fresh lot.
    std::vector<cRubble*> Explode(bool burnt, std::array<float, 3> min, std::array<float, 3> max)
    {
        // Gives back the references to the props of the previous blast, so rubble pointers from an
        // earlier call must not be used after this.
        mDemolitionProps.mAdded.clear();
        // An earlier blast leaves the lot destroyed, and ExplodeLot ignores such a lot. Writing
        // the field directly keeps this reset out of mStates.
        mLot.mState = cIVQMLot::kOccupied;
        Build(0, min, max);
        mDeveloper->ExplodeLot(&mLot, burnt);
        return mDemolitionProps.Rubble();
    }

    cDemolitionDirector mDecals;
    cDemolitionLots mDemolitionLots;
    cDemolitionOccupants mDemolitionOccupants;
    cDemolitionProps mDemolitionProps;
    cDemolitionFlora mDemolitionFlora;
    cDemolitionNetworks mNetworks;
    cJXAutoRefCount<cDemolitionPiece> mNode{new cDemolitionPiece(kNetworkFlagConnectionNode)};
    cJXAutoRefCount<cDemolitionPiece> mStreet{new cDemolitionPiece(0)};
    cDemolishedLot mLot{10, 20, kDemolishedHouses, cIVQMLot::kOccupied};
    cDemolishingDeveloper* mDemolisher = nullptr;
};

TEST_F(LotDemolitionTest, StartingADemolitionTakesTheBuildingItsPropsAndItsConnectionNodes)
{
    mLot.mFlags = cIVQMLot::kFlagLevelled;
    cKZPropertyHelp::SetPropertyValue(&mLot.mProperties, kShownZotCode, uint32(4));
    // Taken before the call, because a successful removal empties the list.
    cIVQMOccupant* building = mDemolitionOccupants.mBuildings.front();
    mDeveloper->StartDemolishLot(&mLot);

    EXPECT_EQ(mLot.mStates, std::vector<cIVQMLot::HabitationState>{cIVQMLot::kDestructing});
    ASSERT_EQ(mDemolitionFlora.mCleared.size(), 1u);
    EXPECT_EQ(mDemolitionFlora.mCleared[0], mLot.mCells);
    EXPECT_EQ(mDemolitionProps.mLotsCleared, std::vector<cIVQMLot*>{&mLot});
    // Starts at 1 so that a read which failed to write the value could not pass for the expected
    // 0. The property has to survive with the value 0, not vanish.
    uint32 zot = 1;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(&mLot.mProperties, kShownZotCode, zot));
    EXPECT_EQ(zot, 0u);
    EXPECT_EQ(mNetworks.mDestroyed, std::vector<cIVQMOccupant*>{mNode.operator->()}) << "the street stays";
    // One reference is the fixture's own; a higher count would mean the developer kept the
    // occupant list without releasing it.
    EXPECT_EQ(mNode->RefCount(), 1u);
    EXPECT_EQ(mStreet->RefCount(), 1u);
    EXPECT_EQ(mDemolitionProps.mBuildingsCleared, std::vector<cIVQMOccupant*>{building});
    EXPECT_EQ(mDemolisher->mFoundationsRemoved, std::vector<cIVQMOccupant*>{building});
    EXPECT_EQ(mDemolitionOccupants.mRemoved,
              (std::vector<cDemolitionOccupants::Removal>{{building, true, 0}}));
    EXPECT_EQ(mDemolisher->mZotsRemoved, std::vector<cIVQMLot*>{&mLot});
}

TEST_F(LotDemolitionTest, AnUnlevelledLotKeepsItsFloraAndALotWithoutZotGetsNone)
{
    mDeveloper->StartDemolishLot(&mLot);
    EXPECT_TRUE(mDemolitionFlora.mCleared.empty());
    // Resetting the zot must not create the property on a lot that never had it.
    EXPECT_EQ(mLot.mProperties.GetProperty(kShownZotCode), nullptr);
}

TEST_F(LotDemolitionTest, ABuildingThatWillNotGoDoesNotHoldTheDemolitionUp)
{
    mDemolitionOccupants.mbRefuseRemoval = true;
    mDeveloper->StartDemolishLot(&mLot);
    EXPECT_EQ(mDemolitionOccupants.mRemoved.size(), 1u);
    EXPECT_EQ(mLot.mState, cIVQMLot::kDestructing);
    // Removing the zot prop is expected even after the refusal, which shows that the steps after
    // the building still run.
    EXPECT_EQ(mDemolisher->mZotsRemoved, std::vector<cIVQMLot*>{&mLot});
}

TEST_F(LotDemolitionTest, EndingADemolitionClearsTheLotAndDeletesLotsOfZonesWithoutMarkings)
{
    struct Case
    {
        int zone;
        bool deleted;
    };
    const Case cases[] = {
        {cIVQMZoneManager::kUnzoned, true}, {cIVQMZoneManager::kAirport, true},
        {cIVQMZoneManager::kSeaport, true}, {cIVQMZoneManager::kPloppedBuilding, true},
        {kDemolishedHouses, false},         {cIVQMZoneManager::kLightIndustrial, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.zone);
        // A fresh lot for each zone, so the state history starts empty. It is not in
        // mDemolitionLots, so the developer works on the pointer it is given.
        cDemolishedLot lot(10, 20, c.zone, cIVQMLot::kOccupied);
        mDemolitionLots.mDeleted.clear();
        mDemolisher->mMarked.clear();
        mDeveloper->StartDemolishLot(&lot);
        mDeveloper->EndDemolishLot(&lot);

        // The first state comes from StartDemolishLot; EndDemolishLot adds the other two, passing
        // through destroyed before empty.
        EXPECT_EQ(lot.mStates, (std::vector<cIVQMLot::HabitationState>{
                                   cIVQMLot::kDestructing, cIVQMLot::kDestroyed, cIVQMLot::kEmpty}));
        EXPECT_FALSE(lot.mbLocked);
        EXPECT_EQ(lot.mBuildingType, 0u);
        EXPECT_EQ(lot.mpConfiguration, nullptr);
        // The empty texture is expected in every zone, including those whose lot is deleted
        // afterwards.
        EXPECT_EQ(mDemolisher->mMarked, std::vector<cIVQMLot*>{&lot});
        EXPECT_EQ(mDemolisher->mLotFoundationsRemoved.back(), (std::pair<int, int>{10, 20}));
        EXPECT_EQ(mDemolitionLots.mDeleted.size(), c.deleted ? 1u : 0u);
    }
}

TEST_F(LotDemolitionTest, ALotNotYetInitialisedIsNotCleared)
{
    mLot.mbInitialized = false;
    mDeveloper->EndDemolishLot(&mLot);
    // Neither state, lock nor ground may change: the lot is left alone before the first step of
    // clearing.
    EXPECT_TRUE(mLot.mStates.empty());
    EXPECT_TRUE(mLot.mbLocked);
    EXPECT_TRUE(mDemolisher->mMarked.empty());
}

TEST_F(LotDemolitionTest, ClearingALotLeavesItsPropsAlone)
{
    mLot.mState = cIVQMLot::kDestroyed;
    mDeveloper->EndDemolishLot(&mLot);
    // Lot props are taken at the start of a demolition or by a blast, so whatever stands on the
    // lot by the time it is cleared stays.
    EXPECT_TRUE(mDemolitionProps.mLotsCleared.empty());
    EXPECT_EQ(mLot.mState, cIVQMLot::kEmpty);
}

TEST_F(LotDemolitionTest, AnExplodedBuildingLeavesItsShellAScorchDecalAndRubble)
{
    struct Case
    {
        bool burnt;
        uint32 decal;
        cIVQMLot::BuildingCondition condition;
        std::set<uint32> corners;
        std::set<uint32> middles;
    };
    const Case cases[] = {
        {true, 0x49C80EC7, cIVQMLot::kScorched2, kCornerBurntTypes, kMiddleBurntTypes},
        {false, 0x2A2EF55D, cIVQMLot::kNew, kRubbleTypes, kRubbleTypes},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.burnt);
        // The burnt case leaves the lot scorched, while the unburnt one expects the condition to
        // stay as it was, so it is reset for each round.
        mLot.mCondition = cIVQMLot::kNew;
        mLot.mStates.clear();
        mDemolisher->mFoundationsRemoved.clear();
        mDemolitionOccupants.mRemoved.clear();
        const std::vector<cRubble*> rubble = Explode(c.burnt, {100, 5, 200}, {120, 25, 230});
        // The removal record still names the building after it has left the list, and its box is
        // needed below to check the shell.
        cIVQMOccupant* building = mDemolitionOccupants.mRemoved.at(0).occupant;

        EXPECT_EQ(mLot.mStates, std::vector<cIVQMLot::HabitationState>{cIVQMLot::kDestroyed});
        EXPECT_EQ(mLot.mCondition, c.condition);
        EXPECT_EQ(mLot.mBuildingType, 0u);
        // A blast removes the building with flags 4, where an ordinary demolition passes 0.
        EXPECT_EQ(mDemolitionOccupants.mRemoved.at(0).flags, 4u);
        EXPECT_TRUE(mDemolisher->mFoundationsRemoved.empty()) << "the foundation stays under the ruin";
        EXPECT_TRUE(std::count(mNetworks.mDestroyed.begin(), mNetworks.mDestroyed.end(), mNode.operator->()));

        auto* decal = mDemolitionProps.Added<cDemolitionDecal>();
        ASSERT_NE(decal, nullptr);
        EXPECT_EQ(decal->mKey, (cHBPersistResourceKey{0x7AB50E44, 0x1ABE787D, c.decal}));
        // The box is 20 wide in x and 30 long in z, so the size is 2 * 30 = 60. The centre is
        // (110, 215) and the height is the bottom of the box, 5, which gives the position checked
        // below.
        EXPECT_EQ(decal->mSize, 60.0f) << "twice the longer side";
        EXPECT_FLOAT_EQ(decal->GetOpacity(), 0.7f);
        EXPECT_EQ(std::vector<float>(decal->mPosition, decal->mPosition + 3),
                  (std::vector<float>{110, 5, 215}));
        EXPECT_TRUE(decal->IsFlagSet(kBlownUp));

        auto* shell =
            dynamic_cast<cVQMPropOccupantBurntBuilding*>(mDemolitionProps.mAdded.back().operator->());
        ASSERT_NE(shell, nullptr) << "the shell comes last";
        float min[3], max[3];
        building->GetBoundingBox(min, max);
        EXPECT_EQ(shell->GetSavedBox().minimum, (cQ3DVector3{min[0], min[1], min[2]}));
        EXPECT_EQ(shell->GetSavedBox().maximum, (cQ3DVector3{max[0], max[1], max[2]}));
        EXPECT_TRUE(shell->IsFlagSet(kBlownUp));

        // 600 square metres give four middle pieces; corners are drawn.
        EXPECT_GE(rubble.size(), 4u);
        // Four middle pieces plus at most one for each of the four corners make eight.
        EXPECT_LE(rubble.size(), 8u);
        for (cRubble* piece : rubble)
        {
            EXPECT_TRUE(c.corners.contains(piece->mPropType) || c.middles.contains(piece->mPropType));
            EXPECT_TRUE(piece->IsFlagSet(kBlownUp));
            float pieceMin[3], pieceMax[3];
            piece->GetBoundingBox(pieceMin, pieceMax);
            // The whole box of each piece has to lie within the footprint, not just its centre;
            // with a half size of 0.5 the centre stays between 100.5 and 119.5 in x.
            EXPECT_GE(pieceMin[0], 100.0f);
            EXPECT_LE(pieceMax[0], 120.0f);
            EXPECT_GE(pieceMin[2], 200.0f);
            EXPECT_LE(pieceMax[2], 230.0f);
            EXPECT_EQ(piece->mPosition[1], 5.0f);
        }
    }
}

TEST_F(LotDemolitionTest, ALotWithoutABuildingIsStillClearedButGetsNoRuin)
{
    for (const bool burnt : {true, false})
    {
        SCOPED_TRACE(burnt);
        mDemolitionOccupants.mBuildings.clear();
        mDemolitionProps.mLotsCleared.clear();
        // The pass before left the lot destroyed, scorched and without a building type, so all
        // three are restored; otherwise the second blast would be ignored.
        mLot.mState = cIVQMLot::kOccupied;
        mLot.mCondition = cIVQMLot::kNew;
        mLot.mBuildingType = 0x5000;
        mDeveloper->ExplodeLot(&mLot, burnt);
        EXPECT_EQ(mLot.mState, cIVQMLot::kDestroyed);
        // A burnt blast scorches the lot even when no building stood there; an unburnt one leaves
        // the condition alone.
        EXPECT_EQ(mLot.mCondition, burnt ? cIVQMLot::kScorched2 : cIVQMLot::kNew);
        EXPECT_EQ(mLot.mBuildingType, 0u);
        EXPECT_EQ(mDemolitionProps.mLotsCleared.size(), 1u);
        EXPECT_TRUE(mDemolitionProps.mAdded.empty());
    }
}

TEST_F(LotDemolitionTest, ALotBeingTornDownDoesNotExplode)
{
    for (const auto state : {cIVQMLot::kDestructing, cIVQMLot::kDestroyed})
    {
        mLot.mState = state;
        mDeveloper->ExplodeLot(&mLot, true);
        // An empty history shows that ExplodeLot returned without setting even the same state
        // again.
        EXPECT_TRUE(mLot.mStates.empty());
        EXPECT_EQ(mLot.mBuildingType, 0x5000u);
        EXPECT_TRUE(mDemolitionProps.mAdded.empty());
    }
}

TEST_F(LotDemolitionTest, ANarrowBuildingGetsOnlyMiddleRubble)
{
    struct Case
    {
        const char* name;
        std::array<float, 3> max;
        size_t middles;
        bool cornersSeen;
    };
    // Burnt rubble tells corners from middles by type.
    const Case cases[] = {
        {"9 m by 30 m", {9, 10, 30}, 2, false},
        {"9 m by 10 m", {9, 10, 10}, 0, false},
        {"20 m by 20 m", {20, 10, 20}, 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool cornersSeen = false;
        // The middle count has to hold for every seed, but corners come by chance. Twenty seeds
        // give the wide building ample chances to show one and the narrow ones ample chances to
        // show one wrongly.
        for (uint32 seed = 1; seed <= 20; ++seed)
        {
            LotDeveloperRandom().Seed(seed);
            const std::vector<cRubble*> rubble = Explode(true, {0, 0, 0}, c.max);
            const auto middles =
                std::count_if(rubble.begin(), rubble.end(),
                              [](cRubble* piece) { return kMiddleBurntTypes.contains(piece->mPropType); });
            EXPECT_EQ(size_t(middles), c.middles);
            // Anything beyond the middle pieces is a corner piece, since the two burnt sets do not
            // overlap.
            cornersSeen |= rubble.size() > size_t(middles);
        }
        EXPECT_EQ(cornersSeen, c.cornersSeen);
    }
}

TEST_F(LotDemolitionTest, UnburntRubbleDrawsItsLastPieceTwiceAsOftenAsEachOther)
{
    std::map<uint32, int> drawn;
    for (uint32 seed = 1; seed <= 50; ++seed)
    {
        LotDeveloperRandom().Seed(seed);
        // 9 m wide: only middle pieces, fourteen of them.
        for (cRubble* piece : Explode(false, {0, 0, 0}, {9, 10, 200}))
            ++drawn[piece->mPropType];
    }
    // Each type must have turned up at least once before the counts are compared.
    ASSERT_EQ(drawn.size(), kRubbleTypes.size());
    for (const auto& [type, count] : drawn)
    {
        if (type != 0x1DD30000)
        {
            // Fifty seeds with fourteen pieces give 700 draws. With double weight for the last
            // type there are six shares, so about 117 for each other type and 233 for the last.
            // The bound of one and a half times, about 175, lies between even and double odds and
            // leaves room for chance.
            EXPECT_GT(drawn[0x1DD30000], count * 3 / 2) << std::hex << type;
        }
    }
}

TEST_F(LotDemolitionTest, RubbleThatCannotBeMadeIsLeftOutAndTheRestPlaced)
{
    const uint32 refused = 0x1C470000;
    mDemolitionProps.mRefused = {refused};
    const std::vector<cRubble*> rubble = Explode(true, {0, 0, 0}, {32, 10, 32});
    const auto asked = std::count(mDemolitionProps.mAsked.begin(), mDemolitionProps.mAsked.end(), refused);
    // Without a refused draw the checks below would prove nothing, so the test stops here if the
    // seed never asks for that type.
    ASSERT_GT(asked, 0) << "this seed draws the refused type";
    // Each refusal costs exactly one piece: the developer neither retries with another type nor
    // gives up on the rest.
    EXPECT_EQ(rubble.size() + size_t(asked), mDemolitionProps.mAsked.size());
    EXPECT_EQ(std::count_if(rubble.begin(), rubble.end(),
                            [&](cRubble* piece) { return piece->mPropType == refused; }),
              0);
    EXPECT_NE(mDemolitionProps.Added<cVQMPropOccupantBurntBuilding>(), nullptr);
}

TEST_F(LotDemolitionTest, RubbleAtTheEdgeIsPushedBackOntoTheFootprint)
{
    mDemolitionProps.mRubbleHalfSize = 3.0f;
    LotDeveloperRandom().Seed(5);
    for (cRubble* piece : Explode(false, {0, 0, 0}, {40, 10, 40}))
    {
        // With a half size of 3 on a 40 m side, centres must lie between 3 and 37. A piece drawn
        // at 39 would reach 42, so it has to move back to 37, where its box ends at 40.
        EXPECT_GE(piece->mPosition[0], 3.0f);
        EXPECT_LE(piece->mPosition[0], 37.0f);
        EXPECT_GE(piece->mPosition[2], 3.0f);
        EXPECT_LE(piece->mPosition[2], 37.0f);
    }
}

TEST_F(LotDemolitionTest, AConditionChangeRepaintsOnlyABuiltLotAtItsPlace)
{
    struct Case
    {
        cIVQMLot::HabitationState state;
        bool painted;
    };
    const Case cases[] = {
        {cIVQMLot::kCreated, false},   {cIVQMLot::kEmpty, false}, {cIVQMLot::kConstructing, false},
        {cIVQMLot::kOccupied, true},   {cIVQMLot::kVacant, true}, {cIVQMLot::kDestructing, false},
        {cIVQMLot::kDestroyed, false},
    };
    // The message carries a copy of the lot.
    cDemolishedLot copy(10, 20, kDemolishedHouses, cIVQMLot::kOccupied);
    cDemolishedLot elsewhere(11, 20, kDemolishedHouses, cIVQMLot::kOccupied);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        mDemolisher->mPainted.clear();
        mLot.mState = c.state;
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(Developer::kMsgLotConditionChanged);
        message->SetIHBUnknown(static_cast<cIVQMLot*>(&copy));
        // The message counts as handled whether or not the lot is repainted.
        EXPECT_TRUE(mDeveloper->DoMessage(message));
        using Painted = std::vector<std::pair<cIVQMLot*, cIVQMLotConfiguration*>>;
        // The painted lot must be the one from the lot manager, with its own configuration, and
        // not the copy that came with the message.
        EXPECT_EQ(mDemolisher->mPainted, (c.painted ? Painted{{&mLot, mLot.mpConfiguration}} : Painted{}));
    }
    mDemolisher->mPainted.clear();
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(Developer::kMsgLotConditionChanged);
    message->SetIHBUnknown(static_cast<cIVQMLot*>(&elsewhere));
    mDeveloper->DoMessage(message);
    EXPECT_TRUE(mDemolisher->mPainted.empty()) << "a cell that is not a lot's origin finds no lot";
}
