/*
 * Checks how exemplar records become catalogue entries and how the catalogue then picks among
 * them. The fixture stores exemplar texts as resources, scans them, and answers group and tile
 * lookups through a fake city and a one-tile traffic map. Templates must be registered before a
 * scan, because the scan uses them to rank an exemplar's groups and to add their ancestors. Random
 * choices are drawn many times and compared as sets of names.
 */
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Helpers/VQMAutomataMask.h"
#include "VQMAutomata/tests/Fixtures/AutomatonExemplarText.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMRes/tests/RecordForms.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kCatalogType = 0x7E57CA70;
constexpr uint32 kDefaultGroup = 0x1000;
// These are bare IDs until a test registers a template for them, and some tests depend on their
// having none.
constexpr uint32 kGroupA = 0xA0;
constexpr uint32 kGroupB = 0xB0;
constexpr uint32 kGroupC = 0xC0;

using nAutomatonExemplarText::Exemplar;
using nAutomatonExemplarText::Groups;
using nAutomatonExemplarText::Line;
using nAutomatonExemplarText::Named;

// A traffic network with one tile, at cell (4, 4), whose masks a test sets.
class cOneTileMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // The pointer leads to mTile itself, so a mask changed between two choices takes effect at
    // once.
    tVQMTrafficTileInfo* SafeGetTileInfoAtCell(int x, int z) override
    {
        return x == 4 && z == 4 ? &mTile : nullptr;
    }
    tVQMTrafficTileInfo mTile;
};

class AutomataExemplarCatalog : public ::testing::Test
{
protected:
    AutomataExemplarCatalog()
    {
        mCity.mpAutomataScriptSystem = &mScripts;
        WL::spCity = &mCity;
        WL::spTrafficNetworkMap = &mMap;
    }
    ~AutomataExemplarCatalog() override
    {
        WL::spTrafficNetworkMap = nullptr;
        WL::spCity = nullptr;
    }

    // Each exemplar under its own instance, then the catalogue scanned.
    void Scan(const std::vector<std::string>& exemplars)
    {
        // Numbering starts again at 1 with each call, so a second call in one test would reuse the
        // same resource keys.
        uint32 instance = 1;
        for (const std::string& text : exemplars)
            mForms.Put({cIKZResExemplar::kType, 0x7E57, instance++}, text);
        mCatalog.ScanExemplars();
    }
    // The template is owned by mTemplates, while the script system keeps a raw pointer to it.
    // Clear both together, or mGroups is left with pointers to destroyed templates.
    cVQMOccupantGroupTemplate* Template(uint32 id, cVQMOccupantGroupTemplate* parent = nullptr)
    {
        mTemplates.push_back(std::make_unique<cVQMOccupantGroupTemplate>(id, parent));
        mScripts.mGroups[id] = mTemplates.back().get();
        return mTemplates.back().get();
    }
    // The reference is to the catalogue's own entry, so ask again after another scan instead of
    // keeping the old one.
    const cIVQMAutomataManager::tExemplarData& Only()
    {
        EXPECT_EQ(mCatalog.GetExemplarData().size(), 1u);
        return mCatalog.GetExemplarData().front();
    }
    static std::vector<uint32> GroupsOf(const cIVQMAutomataManager::tExemplarData& entry)
    {
        return {entry.occupantGroups, entry.occupantGroups + entry.occupantGroupCount};
    }
    // The names chosen in many draws.
    template <class tChoose> std::set<std::string> Chosen(tChoose&& choose)
    {
        // A draw that finds nothing adds no name, so an empty set means all 64 draws failed. If
        // two candidates are equally likely, the chance of missing one of them is 2 in 2^64, and
        // the fixed seed of mRandom makes a run repeatable.
        std::set<std::string> names;
        for (int draw = 0; draw < 64; ++draw)
            if (const auto* entry = choose())
                names.insert(entry->name.Data());
        return names;
    }

    cFakeCity mCity;
    cGroupScriptSystem mScripts;
    // Held by pointer so that a template keeps its address when the vector grows; children and the
    // script system refer to it by that address.
    std::vector<std::unique_ptr<cVQMOccupantGroupTemplate>> mTemplates;
    cRecordForms mForms;
    cVQMAutomataExemplarCatalog mCatalog{kCatalogType, kDefaultGroup};
    cOneTileMap mMap;
    cJXRandomSuper mRandom{7};
};
} // namespace

// A value sets bit (value - base). With base 1, {3, 5} sets bits 2 and 4, 0x4 + 0x10 = 0x14; with
// base 0 it sets bits 3 and 5, 0x28. A result past bit 31 is dropped, since shifting a 32-bit
// value that far is undefined. A 0 anywhere in the list gives all ones if zeroMeansAll is set, but
// an empty list gives 0 even then.
TEST(AutomataMaskTest, ListsGiveBitsAndIgnoreWhatCannotShift)
{
    struct tCase
    {
        std::vector<uint8> values;
        uint32 base;
        bool zeroMeansAll;
        uint32 mask;
    };
    const tCase cases[] = {
        {{3, 5}, 1, true, 0x14},  {{3, 0, 5}, 1, true, 0xFFFFFFFF},      {{32, 33, 200}, 1, true, 0x80000000},
        {{3, 5}, 0, false, 0x28}, {{31, 32, 255}, 0, false, 0x80000000}, {{0, 2}, 0, false, 0x5},
        {{}, 1, true, 0},
    };
    for (const tCase& c : cases)
        EXPECT_EQ(VQMAutomataMask(c.values, c.base, c.zeroMeansAll), c.mask) << int(c.values.size());
}

TEST_F(AutomataExemplarCatalog, EntriesReadTheirMasksModelAndGroups)
{
    // The second exemplar has another type, so the scan must pass over it for Only() to find a
    // single entry.
    Scan({Exemplar(kCatalogType, {Named("car"), Groups({kGroupA}), Line(0x696E88DB, "Uint8", {3, 5}),
                                  Line(0x296E88E9, "Uint8", {3, 0, 5}), Line(0xC973C9AA, "Uint8", {0, 3, 5}),
                                  Line(0x09C80416, "Uint32", {1, 2, 3}), Line(0x2A62D9F3, "Uint32", {4}),
                                  "0xAA5A9633:{\"unlit\"}=Bool:0:{True}\r\n"}),
          Exemplar(kCatalogType + 1, {Groups({kGroupA})})});
    const auto& entry = Only();
    EXPECT_EQ(std::string(entry.name.Data()), "car");
    EXPECT_EQ(entry.mask1, 0x14u);
    EXPECT_EQ(entry.mask2, 0xFFFFFFFFu);
    EXPECT_EQ(entry.mask3, 0xFFFFFFFFu) << "absent";
    // Layers are numbered from 0, so 3 and 5 give 0x8 + 0x20. The listed 0 neither sets bit 0 nor
    // means all layers, unlike the 0 in the mask2 list.
    EXPECT_EQ(entry.layerMask, 0x28u);
    EXPECT_EQ(entry.modelKey, (cHBPersistResourceKey{1, 2, 3}));
    EXPECT_EQ(entry.crimeType, 4u);
    EXPECT_TRUE(entry.noLighting);
    EXPECT_TRUE(entry.exemplar);
    // Without a template, group A cannot be ranked and the default group is used, yet
    // CanCreateGroup still knows A from the exemplar's list.
    EXPECT_EQ(entry.automataGroup, kDefaultGroup) << "no template known";
    EXPECT_TRUE(mCatalog.CanCreateGroup(kGroupA));
    EXPECT_FALSE(mCatalog.CanCreateGroup(kGroupB));
    EXPECT_EQ(mCatalog.FindExemplarFromModelKey({1, 2, 3}), &entry);
    EXPECT_EQ(mCatalog.FindExemplarFromModelKey({1, 2, 4}), nullptr);
}

TEST_F(AutomataExemplarCatalog, MostSpecificListedGroupBecomesTheAutomataGroup)
{
    cVQMOccupantGroupTemplate* a = Template(kGroupA);
    Template(kGroupB, a);
    // B lies one level below A, so it wins by depth.
    Scan({Exemplar(kCatalogType, {Groups({kGroupA, kGroupB})})});
    EXPECT_EQ(Only().automataGroup, kGroupB);

    mTemplates.clear();
    mScripts.mGroups.clear();
    cVQMOccupantGroupTemplate* c = Template(kGroupC);
    Template(kGroupA, c);
    Template(kGroupB, c);
    // The stored exemplar is unchanged; scanning again rebuilds the entry from the new templates
    // instead of adding a second one.
    mCatalog.ScanExemplars();
    EXPECT_EQ(Only().automataGroup, kGroupB) << "the later of two unrelated groups";
    // The exemplar lists A and B, and C follows them as their shared parent, added once although
    // both lead to it.
    EXPECT_EQ(GroupsOf(Only()), (std::vector<uint32>{kGroupA, kGroupB, kGroupC}));
    // The map holds indexes into the exemplar data, so 0 is the first entry.
    EXPECT_EQ(mCatalog.GetExemplarDataMap().at(kGroupC), std::vector<uint32>{0});
}

TEST_F(AutomataExemplarCatalog, ElevenGroupsKeepTenAndNoAncestors)
{
    cVQMOccupantGroupTemplate* c = Template(kGroupC);
    // Group 1 has a parent that would normally be added too, but the ten places are already taken
    // by listed groups 1 to 10. Group 11 is dropped as well.
    Template(1, c);
    std::vector<uint32> eleven;
    for (uint32 id = 1; id <= 11; ++id)
        eleven.push_back(id);
    Scan({Exemplar(kCatalogType, {Groups(eleven)})});
    EXPECT_EQ(GroupsOf(Only()), std::vector<uint32>(eleven.begin(), eleven.begin() + 10));
}

// The source building group is looked for at most 32 groups up.
TEST_F(AutomataExemplarCatalog, SourceBuildingGroupWithinThirtyTwoParents)
{
    cVQMOccupantGroupTemplate* deep = Template(0x900);
    deep->mSourceBuildingGroup = 0x1402;
    // Builds a chain from 0x900 down to 0x927, whose last group is 39 steps below the one that
    // names 0x1402. That is past the limit of 32, so 0x1402 must not turn up.
    for (uint32 depth = 1; depth < 40; ++depth)
        deep = Template(0x900 + depth, deep);
    cVQMOccupantGroupTemplate* near = Template(0x9B0);
    near->mSourceBuildingGroup = 0x1406;
    // Here the source building group is a single step up, so 0x1406 is found.
    Template(0x9A0, near);
    Scan({Exemplar(kCatalogType, {Groups({0x900 + 39})}), Exemplar(kCatalogType, {Groups({0x9A0})})});
    EXPECT_EQ(mCatalog.GetSourceBuildingGroups(), std::set<uint32>{0x1406});
}

TEST_F(AutomataExemplarCatalog, RandomChoiceKeepsWhatFitsTheTileAndLayer)
{
    // As masks, road has mask1 0x1 and layers 0x4, and rail has mask1 0x2 and layers 0x8. The
    // third exemplar gives mask2 as an empty list, which makes it 0; leaving the property out
    // would have made it all ones.
    Scan({Exemplar(kCatalogType, {Named("road"), Groups({kGroupA}), Line(0x696E88DB, "Uint8", {1}),
                                  Line(0xC973C9AA, "Uint8", {2})}),
          Exemplar(kCatalogType, {Named("rail"), Groups({kGroupA}), Line(0x696E88DB, "Uint8", {2}),
                                  Line(0xC973C9AA, "Uint8", {3})}),
          Exemplar(kCatalogType, {Named("none"), Groups({kGroupA}), Line(0x296E88E9, "Uint8", {})})});
    auto choose = [&](uint32 layer, int x, int z)
    { return Chosen([&] { return mCatalog.ChooseRandomExemplar(kGroupA, layer, x, z, mRandom); }); };
    using Names = std::set<std::string>;
    EXPECT_EQ(choose(0, -1, -1), (Names{"road", "rail"})) << "an empty mask fits no tile";
    EXPECT_EQ(choose(0, -2, 0), (Names{"road", "rail", "none"})) << "no cell, no tile filter";
    // Layer 0 in the calls above asks for no particular layer, while 3 needs bit 3, which rail
    // alone has. Layer 40 has no bit in a 32-bit mask, so nothing fits it.
    EXPECT_EQ(choose(3, -2, 0), Names{"rail"});
    EXPECT_EQ(choose(40, -2, 0), Names{});
    EXPECT_EQ(choose(0, 5, 4), (Names{"road", "rail"})) << "no tile there";
    // The tile's 0x1 meets road's mask1 but not rail's 0x2. The other two masks are all ones, yet
    // they share no bit with the empty mask2 of the third exemplar.
    mMap.mTile.zoneClassMask = 0x1;
    mMap.mTile.wealthMask = mMap.mTile.purposeMask = ~0u;
    EXPECT_EQ(choose(0, 4, 4), Names{"road"});
    // One mask of 0 lifts the whole tile filter: rail comes back although zoneClassMask is still
    // 0x1.
    mMap.mTile.purposeMask = 0;
    EXPECT_EQ(choose(0, 4, 4), (Names{"road", "rail", "none"})) << "a tile mask of 0 filters nothing";
    EXPECT_EQ(mCatalog.ChooseRandomExemplar(kGroupB, 0, -2, 0, mRandom), nullptr);
}

TEST_F(AutomataExemplarCatalog, FilterAndCrimeChoices)
{
    // The thief has crime type 2, layers 0x2 and mask3 0x8. The robber has crime type 3, layers
    // 0x2 + 0x4 = 0x6 and, with no mask3 property, all ones there.
    Scan({Exemplar(kCatalogType, {Named("thief"), Groups({kDefaultGroup}), Line(0x2A62D9F3, "Uint32", {2}),
                                  Line(0xC973C9AA, "Uint8", {1}), Line(0x496E88F1, "Uint8", {4})}),
          Exemplar(kCatalogType, {Named("robber"), Groups({kDefaultGroup}), Line(0x2A62D9F3, "Uint32", {3}),
                                  Line(0xC973C9AA, "Uint8", {1, 2})})});
    using Names = std::set<std::string>;
    auto crime = [&](uint32 type, uint32 layer)
    { return Chosen([&] { return mCatalog.ChooseExemplarByCrimeType(0, type, layer, mRandom); }); };
    // Crime type 0 accepts both types. Here the layer is a number, so the thief, listed on layer 1
    // alone, is not found on layer 2 even by its own type.
    EXPECT_EQ(crime(0, 1), (Names{"thief", "robber"}));
    EXPECT_EQ(crime(3, 1), Names{"robber"});
    EXPECT_EQ(crime(2, 2), Names{});
    auto filter = [&](uint32 layers, uint32 m3) {
        return Chosen([&]
                      { return mCatalog.ChooseRandomExemplarByFilter(0, layers, ~0u, ~0u, m3, mRandom); });
    };
    // This call takes layers as a mask: 0x4 is layer 2, which the robber alone has. With 0x2 both
    // fit the layer, and mask3 decides: 0x1 misses the thief's 0x8, while 0x8 meets both.
    EXPECT_EQ(filter(0x4, ~0u), Names{"robber"});
    EXPECT_EQ(filter(0x2, 0x1), Names{"robber"});
    EXPECT_EQ(filter(0x2, 0x8), (Names{"thief", "robber"}));
}
