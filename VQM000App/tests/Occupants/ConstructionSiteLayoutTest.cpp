#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/tests/Occupants/GroundTextureDeveloper.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMAutomaton.h"
#include "VQMLib/tests/Occupants/PropDecalWorld.h"
#include "VQMLib/tests/Occupants/RecordingGroundTexture.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAutomataManager.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

using Site = cVQMConstructionOccupant;

namespace
{
// Metres along one cell. Cell rectangles include their last cell, so cells 0 to 3 span 4 * 16 = 64
// m and cells 0 to 2 span 48 m.
constexpr float kCell = 16.0f;

class cLayoutCity : public cFakeCity
{
public:
    // Gives the cell's low corner, not its centre: cell 3 starts at 48 m, and the far edge of a
    // lot ending there is the corner of cell 4.
    void CellCornerToPosition(int x, int z, float& wx, float& wz) const override
    {
        wx = kCell * float(x);
        wz = kCell * float(z);
    }
    bool CellIsInBounds(int x, int z) const override { return x >= 0 && z >= 0 && x < 64 && z < 64; }
};

class cWaterTerrain : public cDecalTerrain
{
public:
    bool CellHasWater(uint32 x, uint32 z) const override { return mWater.count({x, z}) != 0; }

    // Wet cells as (x, z) pairs. A test may replace the set between two sites, since it is looked
    // up at the time of the call.
    std::set<std::pair<uint32, uint32>> mWater;
};

class cLayoutLot : public cUncounted<cNullVQMLot>
{
public:
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }

    // Borrowed: the fixture's mBuilding holds the reference, so the lot must not be asked for its
    // building after the fixture is gone.
    cIVQMBuildingOccupant* mpBuilding = nullptr;
    VQMRect<int> mCells{0, 0, 3, 3};
};

// A prop that keeps where it is put.
class cPlacedProp : public cFakePropOccupant
{
public:
    void SetPosition(const float pos[3]) override { std::copy(pos, pos + 3, mPosition); }
    void GetPosition(float pos[3]) override { std::copy(mPosition, mPosition + 3, pos); }

    float mPosition[3] = {};
};

// Knows a few prop types and keeps the props filed with a lot.
class cLayoutPropManager : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Returns null for a type that was not made known. The pointer leads into a map node, so it
    // stays valid while other types are added.
    const cIVQMPropOccupant::PropProfile* GetPropProfilePtr(uint32 type) override
    {
        const auto found = mProfiles.find(type);
        return found != mProfiles.end() ? &found->second : nullptr;
    }
    // Fails with a null output for an unknown type. Otherwise a reference goes out with the
    // pointer, and the type is noted under the prop's address so that a test can find the prop's
    // size later.
    bool CreateProp(uint32 type, cIVQMPropOccupant*& out) override
    {
        out = nullptr;
        if (!GetPropProfilePtr(type))
            return false;
        out = new cPlacedProp;
        out->AddRef();
        mCreated[out] = type;
        return true;
    }
    // Notes the occupant without taking a reference, so an entry may outlive the prop it points
    // to.
    bool AddLotProp(cIVQMLot*, cIVQMOccupant* occupant) override
    {
        mFiled.push_back(occupant);
        return true;
    }

    // The sizes run along x, y and z. The height is fixed at 2 m because the tests here measure
    // footprints only.
    void Know(uint32 type, float sizeX, float sizeZ)
    {
        cIVQMPropOccupant::PropProfile profile;
        profile.mSize[0] = sizeX;
        profile.mSize[1] = 2.0f;
        profile.mSize[2] = sizeZ;
        mProfiles[type] = profile;
    }

    std::map<uint32, cIVQMPropOccupant::PropProfile> mProfiles;
    std::map<cIVQMPropOccupant*, uint32> mCreated;
    std::vector<cIVQMOccupant*> mFiled;
};

// Records what a site does to a worker. It answers no interface query, so a caller looking for a
// further interface gets none.
class cWorker : public cUncounted<cNullVQMAutomaton>
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // Appends instead of overwriting, which lets a test see both the order and the number of flag
    // changes.
    void SetAutomataFlag(uint32 flag, bool on) override { mFlags.emplace_back(flag, on); }
    void SetOrientation(const float* direction) override { mDirectionY = direction[1]; }
    // Copies three floats starting at x, which relies on x, y and z lying next to each other in
    // the vector.
    void GetPosition(float* position) override { std::copy_n(&mPosition.x, 3, position); }
    void SetPosition(const float* position) override { mPosition = {position[0], position[1], position[2]}; }

    cQ3DVector3 mPosition;
    cHBPersistResourceKey mKey;
    uint32 mGroup = 0;
    uint32 mFlagsAtCreation = 0;
    uint8 mPriority = 0;
    std::vector<std::pair<uint32, bool>> mFlags;
    // Starts at 1 so that a test expecting 0 can tell a level direction that was set from one that
    // was never set.
    float mDirectionY = 1.0f;
};

// Makes every worker it is asked for and keeps them.
class cCrewManager : public cUncounted<cNullVQMAutomataManager>
{
public:
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                    const cHBPersistResourceKey& key, cIHBMessageTarget2*, uint8 priority,
                                    const cQ3DVector3*) override
    {
        // The site keeps the returned pointer, so the worker must not move when later ones are
        // added. A deque keeps its elements in place when it grows at the end; a vector would not.
        cWorker& worker = mWorkers.emplace_back();
        worker.mGroup = group;
        worker.mPosition = position;
        worker.mFlagsAtCreation = flags;
        worker.mKey = key;
        worker.mPriority = priority;
        return &worker;
    }
    // Reports success but leaves the worker in the list, so indices keep counting across the sites
    // of one test.
    bool RemoveAutomaton(cIVQMAutomaton*, bool) override { return true; }

    std::deque<cWorker> mWorkers;
};

// A rectangle on the ground plane, with x1 and z1 as the low corner.
struct SiteFootprint
{
    float x1, z1, x2, z2;
};

bool Overlap(const SiteFootprint& a, const SiteFootprint& b)
{
    constexpr float kTouch = 1e-3f;
    return a.x1 < b.x2 - kTouch && b.x1 < a.x2 - kTouch && a.z1 < b.z2 - kTouch && b.z1 < a.z2 - kTouch;
}
} // namespace

class ConstructionSiteLayout : public PropDecalWorldWithTicks
{
protected:
    // The globals and the known props have to be in place before StaticInit, which reads the
    // tables from them.
    ConstructionSiteLayout()
    {
        WL::spCity = &mCity;
        WL::spTerrainMap = &mGround;
        WL::spPropManager = &mProps;
        WL::spLotDeveloper = &mLotDeveloper;
        WL::spPedestrianManager = &mCrew;
        WL::spRenderProperties = &mRenderProperties;
        WL::spSimulator = &mSimulator;
        // Above level 3, from which a site hires workers, so tests get a crew unless they lower
        // it.
        mRenderProperties.SetIntValue(cIVQMRenderProperties::kEffectPriorityLevel, 5);
        mProps.Know(Site::kUniversalProps[0], 2.0f, 3.0f);
        mProps.Know(Site::kUniversalProps[3], 4.0f, 1.5f);
        mProps.Know(Site::kGroundOnlyProps[0], 5.0f, 2.0f);
        // A city run earlier in the process leaves the shared tables read
        // from its own props: they are read again from this world's.
        Site::StaticShutdown();
        Site::StaticInit();
        // Layout draws random numbers; a fixed seed makes a failing test fail again in the same
        // way.
        Site::SeedRandom(11);
        SetCraneArms(26.0f, 20.0f, 6.0f);
        mLot.mpBuilding = mBuilding;
        SetBuilding(16, 16, 48, 48, 30.0f);
    }
    // Sites are shut down and released while the globals still point at live managers. Only then
    // are the globals cleared, so that the next test does not find pointers to destroyed members.
    ~ConstructionSiteLayout() override
    {
        for (cJXAutoRefCount<Site>& site : mSites)
            site->Shutdown();
        mSites.clear();
        Site::StaticShutdown();
        WL::spCity = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spPropManager = nullptr;
        WL::spLotDeveloper = nullptr;
        WL::spPedestrianManager = nullptr;
        WL::spRenderProperties = nullptr;
        WL::spSimulator = nullptr;
    }

    // Changes the first crane model's entry alone; entries for other models keep their values.
    static void SetCraneArms(float length, float front, float back)
    {
        Site::sfCraneLength[0] = length;
        Site::sfCraneFrontArmLength[0] = front;
        Site::sfCraneBackArmLength[0] = back;
    }

    // The corners come as x1, z1, x2, z2. The height is the absolute y of the top, not a distance
    // from the foot: foot 0.4 and height 9.5 make a box 9.1 m tall.
    void SetBuilding(float x1, float z1, float x2, float z2, float height, float foot = 0.0f)
    {
        const float min[3] = {x1, foot, z1};
        const float max[3] = {x2, height, z2};
        mBuilding->SetBoundingBox(min, max);
    }

    // Stores the rule as a property of the building. It must be set before StartSite, since the
    // crane is chosen during the layout.
    void SetCraneRule(uint8 rule)
    {
        cKZPropertyHelp::SetPropertyValue(mBuilding->AsOccupant()->AsPropertyHolder(),
                                          Site::kCraneRuleProperty, rule);
    }

    // Lays out a new site on the shared lot. The returned reference stays valid when further sites
    // are started, because mSites holds references to sites on the heap and growing it moves only
    // those.
    Site& StartSite()
    {
        cJXAutoRefCount<Site> site(new Site);
        site->SetLot(&mLot);
        mSites.push_back(site);
        return *site;
    }

    cLayoutCity mCity;
    cWaterTerrain mGround;
    cLayoutPropManager mProps;
    cGroundTextureDeveloper mLotDeveloper;
    cCrewManager mCrew;
    cFakeRenderProperties mRenderProperties;
    cFakeSimulator mSimulator;
    cLayoutLot mLot;
    cJXAutoRefCount<cVQMBuildingOccupant> mBuilding{new cVQMBuildingOccupant};
    std::vector<cJXAutoRefCount<Site>> mSites;
};

// The crane rule decides which kinds may be tried: 1 outer, 2 inner, 3 outer first and then inner,
// and any other value none. The roomy lot leaves strips of 15 m between scaffold and lot edge: 16
// m less the scaffold's 1 m gap.
TEST_F(ConstructionSiteLayout, CraneRulesChooseOuterInnerOrNoCrane)
{
    enum eCrane
    {
        kNone,
        kOuter,
        kInner,
    };
    struct Case
    {
        const char* name;
        uint8 rule;
        bool roomy;
        eCrane crane;
    };
    const Case cases[] = {
        {"outer rule on a roomy lot", 1, true, kOuter},
        {"outer rule where none fits", 1, false, kNone},
        {"inner rule", 2, true, kInner},
        {"either rule, outer fits", 3, true, kOuter},
        {"either rule falls back to inner", 3, false, kInner},
        {"unknown rule", 4, true, kNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The tight lot leaves strips 7 m thick, thinner than the back arm
        // and the tower need.
        mLot.mCells = c.roomy ? VQMRect<int>{0, 0, 3, 3} : VQMRect<int>{0, 0, 2, 2};
        if (c.roomy)
            SetBuilding(16, 16, 48, 48, 30.0f);
        else
            SetBuilding(8, 8, 40, 40, 30.0f);
        SetCraneRule(c.rule);
        const Site& site = StartSite();
        // An empty post mesh is how a site without a crane shows; the assert stops the test before
        // a position is read that means nothing.
        ASSERT_EQ(site.GetCranePost().empty(), c.crane == kNone);
        if (c.crane == kNone)
            continue;
        const cQ3DVector3& foot = site.GetCranePosition();
        float min[3], max[3];
        mBuilding->AsOccupant()->GetBoundingBox(min, max);
        // An inner crane stands within the building's footprint and an outer one beyond it, so the
        // post's foot alone tells the two apart.
        const bool inside = foot.x > min[0] && foot.x < max[0] && foot.z > min[2] && foot.z < max[2];
        EXPECT_EQ(inside, c.crane == kInner);
        // The crane needs a real range to swing in; equal limits would leave it no other half to
        // turn to.
        EXPECT_LT(site.GetCraneYawMinimum(), site.GetCraneYawMaximum());
    }
}

TEST_F(ConstructionSiteLayout, GroundTextureCoversTheDryCellsOfTheLot)
{
    mLot.mCells = {0, 0, 2, 2};
    SetBuilding(8, 8, 40, 40, 20.0f);
    // Floods the whole 3 by 3 lot. The site still fetches its ground and files it in the city, but
    // with an empty list of cells.
    for (uint32 x = 0; x < 3; ++x)
        for (uint32 z = 0; z < 3; ++z)
            mGround.mWater.insert({x, z});
    StartSite();
    cRecordingGroundTexture& ground = *mLotDeveloper.mGround;
    ASSERT_EQ(ground.mLists.size(), 1u);
    EXPECT_TRUE(ground.mLists[0].empty());
    ASSERT_EQ(mOccupants.mInserted.size(), 1u);
    EXPECT_EQ(mOccupants.mInserted[0], ground.AsOccupant());

    // Replaces the set, so the middle cell is now the only wet one. The second site's list lands
    // behind the first on the same recorder, hence index 1 below.
    mGround.mWater = {{1, 1}};
    StartSite();
    ASSERT_EQ(ground.mLists.size(), 2u);
    const auto& entries = ground.mLists[1];
    // Nine cells less the wet one.
    EXPECT_EQ(entries.size(), 8u);
    // The choice among the four is left to the site, so the test checks membership instead of a
    // fixed texture per cell.
    const std::set<uint32> textures = {0xA990C100, 0xA990C200, 0xA990C300, 0xA990C400};
    for (const auto& entry : entries)
    {
        EXPECT_FALSE(entry.x == 1 && entry.z == 1);
        EXPECT_EQ(textures.count(entry.texture), 1u) << std::hex << entry.texture;
        EXPECT_EQ(entry.frame, 255);
        EXPECT_EQ(entry.combineMode, 255);
        EXPECT_EQ(entry.alpha, 255);
        EXPECT_EQ(entry.orientation, 0);
    }
}

// Repeats the layout with twelve seeds, since one lucky arrangement would prove little. Ground and
// roof are compared separately: a worker on the scaffold may stand straight above something on the
// ground.
TEST_F(ConstructionSiteLayout, PropAndWorkerFootprintsNeverOverlap)
{
    SetCraneRule(1);
    for (uint32 seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE(seed);
        Site::SeedRandom(seed);
        // Earlier sites still hold their workers.
        const size_t firstWorker = mCrew.mWorkers.size();
        const Site& site = StartSite();
        std::vector<SiteFootprint> ground;
        std::vector<SiteFootprint> roof;
        for (const auto& prop : site.GetGroundProps())
        {
            // The cast holds because the prop manager of this world creates nothing but
            // cPlacedProp.
            auto& placed = static_cast<cPlacedProp&>(*prop);
            const auto& size = mProps.mProfiles[mProps.mCreated[prop]].mSize;
            // An odd orientation is a quarter turn and swaps the sides: a prop of 2 by 3 m then
            // reaches 1.5 m from its centre along x and 1 m along z.
            const bool turned = placed.mOrientation % 2 == 1;
            const float hx = 0.5f * (turned ? size[2] : size[0]);
            const float hz = 0.5f * (turned ? size[0] : size[2]);
            ground.push_back({placed.mPosition[0] - hx, placed.mPosition[2] - hz, placed.mPosition[0] + hx,
                              placed.mPosition[2] + hz});
        }
        for (size_t w = firstWorker; w < mCrew.mWorkers.size(); ++w)
        {
            const cWorker& worker = mCrew.mWorkers[w];
            // A worker is taken to need one square metre, centred on its position.
            const SiteFootprint square{worker.mPosition.x - 0.5f, worker.mPosition.z - 0.5f,
                                       worker.mPosition.x + 0.5f, worker.mPosition.z + 0.5f};
            const cQ3DBoundingBox& scaffold = site.GetScaffoldBounds();
            // The whole square must lie within the scaffold for the worker to count as on the
            // roof. With the default building that is from 15 m to 49 m on both axes.
            const bool onRoof = square.x1 >= scaffold.minimum.x && square.x2 <= scaffold.maximum.x &&
                                square.z1 >= scaffold.minimum.z && square.z2 <= scaffold.maximum.z;
            (onRoof ? roof : ground).push_back(square);
        }
        // Without this, a site that placed nothing would pass the pair checks below.
        EXPECT_FALSE(ground.empty());
        // Compares each pair once. The roof set holds workers only, as roof props are not gathered
        // here.
        for (const std::vector<SiteFootprint>* set : {&ground, &roof})
            for (size_t i = 0; i < set->size(); ++i)
                for (size_t j = i + 1; j < set->size(); ++j)
                    EXPECT_FALSE(Overlap((*set)[i], (*set)[j])) << i << " and " << j;
    }
}

TEST_F(ConstructionSiteLayout, WorkersComeFromThePedestrianManagerWhenEffectsAllowThem)
{
    // One level below the threshold: no crew although the manager is there.
    mRenderProperties.SetIntValue(cIVQMRenderProperties::kEffectPriorityLevel, 2);
    EXPECT_TRUE(StartSite().GetCrew().empty());

    mRenderProperties.SetIntValue(cIVQMRenderProperties::kEffectPriorityLevel, 3);
    // The level would now allow workers, but a missing manager must leave the crew empty and not
    // be called.
    WL::spPedestrianManager = nullptr;
    EXPECT_TRUE(StartSite().GetCrew().empty());

    WL::spPedestrianManager = &mCrew;
    const Site& site = StartSite();
    // The two earlier sites hired nobody, so the manager's list belongs to this site alone and
    // entry i of one matches entry i of the other.
    ASSERT_EQ(site.GetCrew().size(), mCrew.mWorkers.size());
    int onRoof = 0;
    for (const Site::CrewData& crew : site.GetCrew())
        onRoof += crew.mbOnRoof;
    // One or two workers on the roof and two or three on the ground, so a crew has three to five.
    EXPECT_GE(onRoof, 1);
    EXPECT_LE(onRoof, 2);
    EXPECT_GE(site.GetCrew().size() - size_t(onRoof), 2u);
    EXPECT_LE(site.GetCrew().size() - size_t(onRoof), 3u);
    const std::set<uint32> types(std::begin(Site::kGroundAutomata), std::end(Site::kGroundAutomata));
    const std::set<uint32> roofTypes(std::begin(Site::kRoofAutomata), std::end(Site::kRoofAutomata));
    for (size_t i = 0; i < site.GetCrew().size(); ++i)
    {
        const cWorker& worker = mCrew.mWorkers[i];
        EXPECT_EQ(worker.mGroup, 0x4101u);
        EXPECT_EQ(worker.mFlagsAtCreation, 0x32000u);
        EXPECT_EQ(worker.mPriority, 50);
        EXPECT_EQ(worker.mKey.type, 0x29A5D1ECu);
        EXPECT_EQ(worker.mKey.group, 0x49A593E7u);
        // The key's instance must come from the list that fits where the worker stands.
        EXPECT_EQ((site.GetCrew()[i].mbOnRoof ? roofTypes : types).count(worker.mKey.instance), 1u);
        // Asserted, not merely expected, because the next line reads the first entry.
        ASSERT_EQ(worker.mFlags.size(), 1u);
        EXPECT_EQ(worker.mFlags[0], std::make_pair(2u, false));
        EXPECT_EQ(worker.mDirectionY, 0.0f);
    }
}

// The workers on the scaffold top rise with it; those on the ground stay.
TEST_F(ConstructionSiteLayout, WorkersOnTheRoofStandAtTheScaffoldsNewHeight)
{
    mRenderProperties.SetIntValue(cIVQMRenderProperties::kEffectPriorityLevel, 3);
    SetBuilding(16, 16, 48, 48, 20.0f);
    Site& site = StartSite();
    ASSERT_EQ(site.GetCrew().size(), mCrew.mWorkers.size());
    // Taken before the scaffold moves. Roof workers are stored too, just to keep the indices in
    // step.
    std::vector<float> groundHeights;
    for (const cWorker& worker : mCrew.mWorkers)
        groundHeights.push_back(worker.mPosition.y);
    // With nobody on the roof, the loop below would pass without testing the rise.
    ASSERT_TRUE(std::any_of(site.GetCrew().begin(), site.GetCrew().end(),
                            [](const Site::CrewData& crew) { return crew.mbOnRoof; }));

    site.SetScaffoldHeight(12.5f);

    for (size_t i = 0; i < site.GetCrew().size(); ++i)
    {
        const float expected = site.GetCrew()[i].mbOnRoof ? 12.5f : groundHeights[i];
        EXPECT_FLOAT_EQ(mCrew.mWorkers[i].mPosition.y, expected) << "worker " << i;
    }
}

// The area has to exceed each limit, not reach it: 16 * 16 = 256 gives no prop and 16.05 squared,
// about 257.6, gives one; 1024 still gives one and about 1027.2 gives two.
TEST_F(ConstructionSiteLayout, RoofPropsFollowTheRoofArea)
{
    const struct
    {
        float side;
        size_t props;
    } cases[] = {{16.0f, 0}, {16.05f, 1}, {32.0f, 1}, {32.05f, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.side);
        // Kept out of mSites, so each round shuts its own site down. It has no lot, as
        // AddRoofProps works from the given area.
        cJXAutoRefCount<Site> site(new Site);
        Site::Area roof{{0.0f, 0.0f, 0.0f}, {c.side, 1.0f, c.side}};
        site->AddRoofProps(roof);
        EXPECT_EQ(site->GetRoofProps().size(), c.props);
        for (const auto& prop : site->GetRoofProps())
            EXPECT_TRUE(prop->AsOccupant()->IsFlagSet(0x10));
        site->Shutdown();
    }
}

TEST_F(ConstructionSiteLayout, ScaffoldGrowsBySegmentsAndFollowsItsHeight)
{
    struct Case
    {
        // Absolute heights. In the first case the base is at 0.5 and 9.0 m remain, exactly 3
        // segments, so 4 are built. In the second 8.9 m remain, which 3 segments cover. In the
        // third the top lies below the base, and one segment is still built.
        float foot, top;
        uint32 segments;
    };
    // The base stands 0.1 m above the building's foot; a height above it
    // that is a whole number of segments gets one more.
    const Case cases[] = {{0.4f, 9.5f, 4}, {0.4f, 9.4f, 3}, {0.0f, 0.05f, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.top);
        SetBuilding(16, 16, 48, 48, c.top, c.foot);
        const Site& site = StartSite();
        EXPECT_EQ(site.GetSegmentCount(), c.segments);
        EXPECT_FLOAT_EQ(site.GetScaffoldExtraHeight(), 3.0f * float(c.segments));
    }

    SetBuilding(16, 16, 48, 48, 20.0f);
    Site& site = StartSite();
    // The scaffold stands 1 m outside the building on each side: 16 - 1 = 15 and 48 + 1 = 49.
    const cQ3DBoundingBox& bounds = site.GetScaffoldBounds();
    EXPECT_FLOAT_EQ(bounds.minimum.x, 15.0f);
    EXPECT_FLOAT_EQ(bounds.maximum.z, 49.0f);
    site.SetScaffoldHeight(7.0f);
    for (int side = 0; side < Site::kSideCount; ++side)
    {
        // Corners 0 and 3 of a side stay at the foot while 1 and 2 follow the height.
        const auto& quad = site.GetSideQuad(side);
        EXPECT_FLOAT_EQ(quad[0].y, 0.0f);
        EXPECT_FLOAT_EQ(quad[1].y, 7.0f);
        EXPECT_FLOAT_EQ(quad[2].y, 7.0f);
        EXPECT_FLOAT_EQ(quad[3].y, 0.0f);
    }
    for (const auto& vertex : site.GetPlanks())
        EXPECT_FLOAT_EQ(vertex.y, 7.0f);
    // Post 0's side faces and its top.
    EXPECT_FLOAT_EQ(site.GetPosts()[0].y, 0.0f);
    // Posts stand one metre proud of the planks, 7 + 1. Index 16 is the first vertex after four
    // side faces of four vertices each, so it belongs to the top face.
    EXPECT_FLOAT_EQ(site.GetPosts()[1].y, 8.0f);
    EXPECT_FLOAT_EQ(site.GetPosts()[16].y, 8.0f);
    // The girders lie inside the planks.
    for (const auto& vertex : site.GetGirders())
    {
        EXPECT_GT(vertex.x, 15.0f);
        EXPECT_LT(vertex.x, 49.0f);
    }
}

// Reads one property at a time from a fresh holder. A value of the wrong kind, an empty list, a
// number that is not finite, or one out of range for its setting must leave the default in place.
TEST(ConstructionTuning, MalformedValuesKeepTheirDefaults)
{
    struct Case
    {
        const char* name;
        uint32 property;
        std::vector<float> values;
        // Points at the static itself, so the comparison sees what ReadTuning wrote there.
        float* target;
        float expected;
    };
    // The gap's property, stored as a text.
    constexpr uint32 kAsText = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Rates and texture scales are stored as reciprocals: 4 metres per day becomes 1 / 4 = 0.25
    // days per metre, and a zero would have no reciprocal. A gap, unlike a height or a time, may
    // be negative.
    const Case cases[] = {
        {"a plain value", Site::kSegmentHeightProperty, {4.0f}, &Site::sfSegmentHeight, 4.0f},
        {"the first of several", Site::kPostWidthProperty, {0.5f, 9.0f}, &Site::sfPostWidth, 0.5f},
        {"metres per day inverted",
         Site::kScaffoldGrowthRateProperty,
         {4.0f},
         &Site::sfScaffoldGrowthRate,
         0.25f},
        {"a scale inverted", Site::kPlankTextureScaleProperty, {8.0f}, &Site::sfPlankTextureScale, 0.125f},
        {"a text", kAsText, {}, &Site::sfScaffoldGap, 1.0f},
        {"no values", Site::kPlankWidthProperty, {}, &Site::sfPlankWidth, 2.0f},
        {"zero segment height", Site::kSegmentHeightProperty, {0.0f}, &Site::sfSegmentHeight, 3.0f},
        {"negative segment height", Site::kSegmentHeightProperty, {-3.0f}, &Site::sfSegmentHeight, 3.0f},
        {"zero rate", Site::kScaffoldRemovalRateProperty, {0.0f}, &Site::sfScaffoldRemovalRate, 2.0f},
        {"negative rate", Site::kScaffoldGrowthRateProperty, {-1.0f}, &Site::sfScaffoldGrowthRate, 1.0f},
        {"infinite rate", Site::kScaffoldGrowthRateProperty, {inf}, &Site::sfScaffoldGrowthRate, 1.0f},
        {"not a number", Site::kCranePostWidthProperty, {nan}, &Site::sfCranePostWidth, 1.5f},
        {"negative swing time",
         Site::kCraneTimeOfFullRotationProperty,
         {-5.0f},
         &Site::sfCraneTimeOfFullRotation,
         6000.0f},
        {"negative gap kept",
         Site::kCranePostToBuildingGapProperty,
         {-0.5f},
         &Site::sfCranePostToBuildingGap,
         -0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts the defaults back first. Otherwise the 4.0 from the first case would still stand
        // when a later case expects the segment height's default of 3.0.
        Site::StaticShutdown();
        cJXAutoRefCount<cKZPropertyHolder> holder(new cKZPropertyHolder);
        if (c.property == kAsText)
            cKZPropertyHelp::SetPropertyValue(holder, Site::kScaffoldGapProperty, cJXString("wide"));
        else if (c.values.empty())
            cKZPropertyHelp::SetPropertyValue(holder, c.property, std::vector<float>{});
        else
            cKZPropertyHelp::SetPropertyValue(holder, c.property, c.values);
        Site::ReadTuning(holder);
        EXPECT_FLOAT_EQ(*c.target, c.expected);
    }
    // The last case left the gap at -0.5, so this shows that a shutdown really restores the
    // default.
    Site::StaticShutdown();
    EXPECT_FLOAT_EQ(Site::sfCranePostToBuildingGap, 0.5f);
}
