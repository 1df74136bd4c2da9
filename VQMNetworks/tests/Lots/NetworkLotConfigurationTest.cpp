/*
 * Checks how the network lot manager reads, loads, matches, writes and reloads lot configurations.
 * Exemplars are filled property by property, then either read directly or put in a package for the
 * manager to load, and the results are compared with configurations built by hand. The fixture
 * owns the exemplars and the manager, while the lot developer is a global pointer that a test sets
 * for itself and that must be cleared afterwards. Reference counts are compared as well, to show
 * who holds each configuration.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMNetworks/tests/Lots/NetworkLotExemplars.h"
#include "VQMSim/tests/LotDevelopment/AttachedLotDeveloper.h"
#include "VQMSim/tests/LotDevelopment/LotGroundTerrain.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace
{
using Config = cVQMNetworkLotConfiguration;
using Object = cVQMLotConfigurationObject;
using Fill = cNetworkLotExemplars::tFill;

constexpr uint32 kRoadPiece = 0x5D000100;
constexpr uint32 kStreetPiece = 0x5D000200;

// A lot developer answering one slope for every area, remembering what it
// was asked.
class cFixedSlopeLotDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    float GetAreaSlope(const VQMRect<int>& cells, bool water) override
    {
        // Each question overwrites the one before, so a check made after a loop sees the last case
        // that got as far as asking for the slope.
        mAskedCells = cells;
        mbAskedWater = water;
        return mSlope;
    }

    float mSlope = 0.0f;
    VQMRect<int> mAskedCells;
    bool mbAskedWater = false;
};

// The words of an object property: kind, flags, orientation, position,
// footprint corners, first value, then the tail (instance and IDs in the
// current format, the IDs alone in format 1).
std::vector<uint32> ObjectWords(uint32 kind, uint32 orientation, float x, float z, std::vector<uint32> tail)
{
    // Three words here, seven fixed-point values and one zero make 11, so the tail starts at index
    // 11. For x = 4 and z = 2 the values are 4, 0, 2, then the corners 3, 1 and 5, 3.
    std::vector<uint32> words{kind, 0, orientation};
    for (const float value : {x, 0.0f, z, x - 1.0f, z - 1.0f, x + 1.0f, z + 1.0f})
        words.push_back(cVQMLotConfiguration::FloatToFixed(value));
    words.push_back(0);
    words.insert(words.end(), tail.begin(), tail.end());
    return words;
}

// Release answers the count that is left, so adding a reference and dropping it reads the count
// without changing it. The object must already be referenced, or the drop would take it to 0 and
// end it.
uint32 RefCount(cIHBUnknown* object)
{
    object->AddRef();
    return object->Release();
}

std::vector<uint32> IdsOf(const std::vector<Config*>& list)
{
    std::vector<uint32> ids;
    for (Config* configuration : list)
        ids.push_back(configuration->GetID());
    return ids;
}

// The 13 plain properties every written exemplar carries.
const std::vector<uint32> kWrittenProperties = {cVQMLotConfiguration::kPropertyFormat,
                                                Config::kPropertyNetworkPieceId,
                                                cVQMLotConfiguration::kPropertyName,
                                                Config::kPropertyID,
                                                cVQMLotConfiguration::kPropertyExemplarType,
                                                cVQMLotConfiguration::kPropertyZoneTypes,
                                                cVQMLotConfiguration::kPropertyWealthTypes,
                                                Config::kPropertyPatternSize,
                                                Config::kPropertyMinSlope,
                                                Config::kPropertyMaxSlope,
                                                Config::kPropertyPattern,
                                                Config::kPropertyRotationMask,
                                                Config::kPropertyFlipMode};

class NetworkLotConfigurationTest : public ::testing::Test
{
protected:
    // Runs even when a failed ASSERT leaves a test early and skips that test's own reset, so the
    // next test never starts with a pointer to a developer that has gone out of scope.
    void TearDown() override
    {
        mManager->ReleaseLotConfigurations();
        WL::spLotDeveloper = nullptr;
    }

    // A new configuration with one reference, read from a holder filled by
    // fill; null when the reading refuses it.
    cJXAutoRefCount<Config> Read(const Fill& fill)
    {
        cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
        fill(exemplar->AsIKZPropertyHolder());
        cJXAutoRefCount<Config> configuration(new Config);
        if (!mManager->ReadLotConfiguration(exemplar->AsIKZPropertyHolder(), configuration))
            return {};
        return configuration;
    }

    // Answers the manager's own list, so a later call sees what was written in between. The static
    // empty list gives an unlisted piece something to refer to, and looking up with find adds no
    // entry to the table.
    const std::vector<Config*>& Listed(uint32 pieceId)
    {
        static const std::vector<Config*> sNone;
        const auto found = mManager->GetLotConfigurations().find(pieceId);
        return found == mManager->GetLotConfigurations().end() ? sNone : found->second;
    }

    // Members are destroyed in reverse order, so the manager goes before the exemplars it read
    // from.
    cNetworkLotExemplars mExemplars;
    cJXAutoRefCount<cVQMNetworkLotManager> mManager{new cVQMNetworkLotManager};
};

// Everything else keeps its default, including empty zone and wealth sets, so a test that expects
// a match has to set a bit in both.
cJXAutoRefCount<Config> NewConfiguration(uint32 id, uint32 pieceId)
{
    cJXAutoRefCount<Config> configuration(new Config);
    configuration->mID = id;
    configuration->mNetworkPieceId = pieceId;
    return configuration;
}

// The height, mPosition[1], keeps its default; the comparison below looks at x and z only.
Object NewObject(uint8 kind, uint8 orientation, float x, float z, uint32 instance, std::vector<uint32> ids)
{
    Object object;
    object.mKind = kind;
    object.mOrientation = orientation;
    object.mPosition[0] = x;
    object.mPosition[2] = z;
    object.mObjectInstance = instance;
    object.mIDs = std::move(ids);
    return object;
}

// What the exemplar of the first reading test holds, every field off its
// default.
cJXAutoRefCount<Config> TreesConfiguration()
{
    auto trees = NewConfiguration(0x1234, kRoadPiece);
    trees->mName = cJXString("trees");
    trees->mZoneTypes.set(3).set(15);
    trees->mWealthTypes.set(0).set(3);
    trees->mPattern = {1, 2, 4, 8};
    trees->mPatternSize = 3;
    trees->mMinSlope = 1.5f;
    trees->mMaxSlope = 9.0f;
    trees->mRotationMask = 0x05;
    trees->mFlipMode = Config::kUnflippedOnly;
    // The flora's x is the expected result, not the input: the exemplar stores 20, which lies
    // outside the 16 m cell and is pulled back to the inset edge.
    trees->mObjects = {
        NewObject(Object::kProp, 1, 4.0f, 2.0f, 77, {0xA1}),
        NewObject(Object::kFlora, 0, 16.0f - cVQMLotConfiguration::kEdgeInset, 8.0f, 78, {0xB1, 0xB2})};
    return trees;
}

// Positions are compared to the 16.16 fixed point they are stored in.
void ExpectSameConfiguration(const Config& actual, const Config& expected)
{
    EXPECT_STREQ(actual.mName.Data(), expected.mName.Data());
    EXPECT_EQ(actual.mID, expected.mID);
    EXPECT_EQ(actual.mNetworkPieceId, expected.mNetworkPieceId);
    EXPECT_EQ(actual.mZoneTypes, expected.mZoneTypes);
    EXPECT_EQ(actual.mWealthTypes, expected.mWealthTypes);
    EXPECT_EQ(actual.mPattern, expected.mPattern);
    EXPECT_EQ(actual.mPatternSize, expected.mPatternSize);
    EXPECT_EQ(actual.mMinSlope, expected.mMinSlope);
    EXPECT_EQ(actual.mMaxSlope, expected.mMaxSlope);
    EXPECT_EQ(actual.mRotationMask, expected.mRotationMask);
    EXPECT_EQ(actual.mFlipMode, expected.mFlipMode);
    // Stops here when the sizes differ, so the loop cannot index past the expected objects. An
    // ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(actual.mObjects.size(), expected.mObjects.size());
    for (size_t index = 0; index < actual.mObjects.size(); ++index)
    {
        SCOPED_TRACE(index);
        const Object& object = actual.mObjects[index];
        EXPECT_EQ(object.mKind, expected.mObjects[index].mKind);
        EXPECT_EQ(object.mOrientation, expected.mObjects[index].mOrientation);
        // One unit of 16.16 fixed point is 1/65536, the most that storing a position may shift it
        // here.
        EXPECT_NEAR(object.mPosition[0], expected.mObjects[index].mPosition[0], 1.0 / 65536);
        EXPECT_NEAR(object.mPosition[2], expected.mObjects[index].mPosition[2], 1.0 / 65536);
        EXPECT_EQ(object.mObjectInstance, expected.mObjects[index].mObjectInstance);
        EXPECT_EQ(object.mIDs, expected.mObjects[index].mIDs);
    }
}
} // namespace

// Overrides nearly every property of a usual exemplar with a value off its default, so that a
// field the reading skipped would show up as a difference from TreesConfiguration.
TEST_F(NetworkLotConfigurationTest, ReadsEveryPropertyOfAnExemplar)
{
    const auto configuration = Read(
        [](cIKZPropertyHolder* holder)
        {
            cNetworkLotExemplars::Usual(holder, kRoadPiece, 0x1234);
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyName,
                                              cJXString("trees"));
            // Bytes past the zone and wealth sets are ignored.
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyZoneTypes,
                                              std::vector<uint8>{3, 16, 15, 200});
            // Wealth 4 is one past the four bits of the set, so only 0 and 3 are admitted.
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyWealthTypes,
                                              std::vector<uint8>{0, 4, 3});
            cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyPattern,
                                              std::vector<uint8>{1, 2, 4, 8});
            cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyPatternSize, uint8(3));
            cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyMinSlope, 1.5f);
            cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyMaxSlope, 9.0f);
            cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyRotationMask, uint8(0x05));
            cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyFlipMode, uint8(2));
            // The tail is in the current format: 77 is the object's instance and 0xA1 its only ID.
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyFirstObject,
                                              ObjectWords(Object::kProp, 1, 4.0f, 2.0f, {77, 0xA1}));
            // Outside the cell: pulled back onto its inset edge.
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyFirstObject + 1,
                                              ObjectWords(Object::kFlora, 0, 20.0f, 8.0f, {78, 0xB1, 0xB2}));
        });
    ASSERT_TRUE(configuration);
    ExpectSameConfiguration(*configuration, *TreesConfiguration());
}

// Each case changes one property of a usual exemplar. A missing piece ID or a pattern size outside
// 1 to 4 refuses the whole exemplar, whereas an absent size or a row count other than four only
// leaves that field at its default.
TEST_F(NetworkLotConfigurationTest, ReadingRefusesOrKeepsFieldsAsTheExemplarSays)
{
    const auto without = [](uint32 id)
    { return [id](cIKZPropertyHolder* holder) { holder->RemoveProperty(id, false); }; };
    const auto bytes = [](uint32 id, std::vector<uint8> values)
    {
        return [id, values](cIKZPropertyHolder* holder)
        { cKZPropertyHelp::SetPropertyValue(holder, id, values); };
    };
    const auto byte = [](uint32 id, uint8 value) {
        return [id, value](cIKZPropertyHolder* holder)
        { cKZPropertyHelp::SetPropertyValue(holder, id, value); };
    };
    struct Case
    {
        const char* name;
        Fill change;
        bool read;
        std::array<uint8, 4> rows;
        uint8 size;
    };
    const std::array<uint8, 4> kAll = {0x0F, 0x0F, 0x0F, 0x0F};
    const Case cases[] = {
        {"no piece ID", without(Config::kPropertyNetworkPieceId), false, kAll, 4},
        {"pattern size 0", byte(Config::kPropertyPatternSize, 0), false, kAll, 4},
        {"pattern size 5", byte(Config::kPropertyPatternSize, 5), false, kAll, 4},
        {"pattern size 1", byte(Config::kPropertyPatternSize, 1), true, kAll, 1},
        {"no pattern size", without(Config::kPropertyPatternSize), true, kAll, 4},
        {"three pattern rows", bytes(Config::kPropertyPattern, {1, 1, 1}), true, kAll, 4},
        {"five pattern rows", bytes(Config::kPropertyPattern, {1, 1, 1, 1, 1}), true, kAll, 4},
        {"four pattern rows", bytes(Config::kPropertyPattern, {1, 0, 0, 0}), true, {1, 0, 0, 0}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
        cNetworkLotExemplars::Usual(exemplar->AsIKZPropertyHolder(), kRoadPiece, 9);
        c.change(exemplar->AsIKZPropertyHolder());
        cJXAutoRefCount<Config> configuration(new Config);
        // Set before the reading, to tell zones that are added from zones that replace the old
        // set.
        configuration->mZoneTypes.set(5);
        EXPECT_EQ(mManager->ReadLotConfiguration(exemplar->AsIKZPropertyHolder(), configuration), c.read);
        EXPECT_EQ(configuration->mPattern, c.rows);
        EXPECT_EQ(configuration->mPatternSize, c.size);
        // A refused exemplar changes nothing; a read one adds its zones to
        // those already admitted.
        EXPECT_EQ(configuration->mNetworkPieceId, c.read ? kRoadPiece : 0u);
        // The usual exemplar admits zone 1, which is 0x02; with zone 5, 0x20, already there a
        // successful read gives 0x22, and a refused one leaves 0x20.
        EXPECT_EQ(configuration->mZoneTypes.to_ulong(), c.read ? 0x22u : 0x20u);
    }
    EXPECT_FALSE(mManager->ReadLotConfiguration(nullptr, NewConfiguration(1, kRoadPiece)));
}

// Of eight stored exemplars four load: 1 and 6 for the road piece, 7 and 8 for the street piece.
// The others lack the exemplar type, have another type, lack the piece ID or have a pattern size
// of 9.
TEST_F(NetworkLotConfigurationTest, LoadsOnlyConfigurationExemplarsThatRead)
{
    const auto exemplarType = [](uint32 type)
    {
        return [type](cIKZPropertyHolder* holder)
        { cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyExemplarType, type); };
    };
    ASSERT_TRUE(mExemplars.Put(1, kRoadPiece));
    ASSERT_TRUE(mExemplars.Put(2, kRoadPiece,
                               [](cIKZPropertyHolder* holder) {
                                   holder->RemoveProperty(cVQMLotConfiguration::kPropertyExemplarType, false);
                               }));
    ASSERT_TRUE(mExemplars.Put(3, kRoadPiece, exemplarType(0x20)));
    ASSERT_TRUE(mExemplars.Put(4, kRoadPiece,
                               [](cIKZPropertyHolder* holder)
                               { holder->RemoveProperty(Config::kPropertyNetworkPieceId, false); }));
    ASSERT_TRUE(mExemplars.Put(5, kRoadPiece,
                               [](cIKZPropertyHolder* holder) {
                                   cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyPatternSize,
                                                                     uint8(9));
                               }));
    ASSERT_TRUE(mExemplars.Put(6, kRoadPiece));
    ASSERT_TRUE(mExemplars.Put(7, kStreetPiece));
    // The same ID again under another instance is listed a second time.
    ASSERT_TRUE(mExemplars.Put(8, kStreetPiece,
                               [](cIKZPropertyHolder* holder) {
                                   cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyID, uint32(7));
                               }));

    mManager->LoadAllConfigurations();

    EXPECT_EQ(mManager->GetLotConfigurations().size(), 2u);
    // Sorted before comparing, so the test does not depend on the order in which the exemplars
    // load. The street list needs no sorting, as both of its IDs are 7.
    std::vector<uint32> roadIds = IdsOf(Listed(kRoadPiece));
    std::sort(roadIds.begin(), roadIds.end());
    EXPECT_EQ(roadIds, (std::vector<uint32>{1, 6}));
    EXPECT_EQ(IdsOf(Listed(kStreetPiece)), (std::vector<uint32>{7, 7}));
    // A count of 1 means the table holds the only reference and the loading left none behind.
    for (Config* configuration : Listed(kRoadPiece))
        EXPECT_EQ(RefCount(configuration), 1u);

    // The set starts with a null in it. Four configurations and a size of 4 therefore show that
    // the old content is dropped rather than added to.
    std::set<cIVQMNetworkLotConfiguration*> set{nullptr};
    mManager->GetNetworkLotConfigurationSet(set);
    EXPECT_EQ(set.size(), 4u);
    for (cIVQMNetworkLotConfiguration* configuration : set)
    {
        // One reference belongs to the manager's table and one to the set; the caller must give
        // back the latter, as the next line does.
        EXPECT_EQ(RefCount(configuration), 2u);
        configuration->Release();
    }

    // The answer alone tells whether the ID is loaded: 6 is, 3 was passed over. The configuration
    // handed in keeps its own ID in both cases.
    const auto asked = NewConfiguration(0xBEEF, 0);
    EXPECT_TRUE(mManager->GetNetworkLotConfigurationById(6, *asked));
    EXPECT_FALSE(mManager->GetNetworkLotConfigurationById(3, *asked));
    EXPECT_EQ(asked->mID, 0xBEEFu);
}

// Without the format property the object's tail is IDs alone. Loading has to give the object an
// instance and bring the exemplar held in memory to the current format, while the package on disk
// keeps its bytes.
TEST_F(NetworkLotConfigurationTest, FormatOneLoadsAsTheCurrentFormatInMemoryOnly)
{
    ASSERT_TRUE(mExemplars.Put(0x40, kRoadPiece,
                               [](cIKZPropertyHolder* holder)
                               {
                                   holder->RemoveProperty(cVQMLotConfiguration::kPropertyFormat, false);
                                   cKZPropertyHelp::SetPropertyValue(
                                       holder, cVQMLotConfiguration::kPropertyFirstObject,
                                       ObjectWords(Object::kProp, 0, 3.0f, 5.0f, {0xA1, 0xA2}));
                               }));
    const std::string before = mExemplars.PackageBytes();

    mManager->LoadAllConfigurations();

    ASSERT_EQ(Listed(kRoadPiece).size(), 1u);
    const Config* loaded = Listed(kRoadPiece)[0];
    ASSERT_EQ(loaded->mObjects.size(), 1u);
    // Taken for the current format, the tail would give 0xA1 as the instance and leave 0xA2 as the
    // only ID.
    EXPECT_EQ(loaded->mObjects[0].mIDs, (std::vector<uint32>{0xA1, 0xA2}));
    // The stored object had no instance, so a value other than 0 shows that loading assigned one.
    EXPECT_NE(loaded->mObjects[0].mObjectInstance, 0u);

    const auto kept = mExemplars.Kept(0x40);
    ASSERT_TRUE(kept);
    for (const uint32 id : kWrittenProperties)
        EXPECT_TRUE(kept->AsIKZPropertyHolder()->HasProperty(id)) << std::hex << id;
    uint8 format = 0;
    cKZPropertyHelp::GetPropertyValue(kept->AsIKZPropertyHolder(), cVQMLotConfiguration::kPropertyFormat,
                                      format);
    EXPECT_EQ(format, cVQMLotConfiguration::kCurrentFormat);
    std::vector<uint32> words;
    cKZPropertyHelp::GetPropertyValue(kept->AsIKZPropertyHolder(), cVQMLotConfiguration::kPropertyFirstObject,
                                      words);
    // The 11 leading words, the new instance and two IDs make 14, so the instance sits at index
    // 11.
    ASSERT_EQ(words.size(), 14u);
    EXPECT_EQ(words[11], loaded->mObjects[0].mObjectInstance);

    EXPECT_EQ(mExemplars.PackageBytes(), before);
    // Read again from the package, the exemplar still has no format property, which shows that the
    // conversion was not saved.
    const auto stored = mExemplars.Stored(0x40);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->AsIKZPropertyHolder()->HasProperty(cVQMLotConfiguration::kPropertyFormat));
}

// Each case starts from a configuration that admits zone 1, wealth 2 and slopes from 1 to 4, then
// alters one condition or one argument. The sets and masks are also asked for values past their
// last bit, which must be refused even when every bit is set.
TEST_F(NetworkLotConfigurationTest, CompatibilityTestsEveryConditionInTurn)
{
    cFixedSlopeLotDeveloper developer;
    WL::spLotDeveloper = &developer;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::function<void(Config&)> change;
        int x, z;
        uint32 zone, wealth;
        uint8 rotation;
        bool flip;
        float slope;
        bool fits;
    };
    const auto none = [](Config&) {};
    const auto flipMode = [](uint8 mode) { return [mode](Config& c) { c.mFlipMode = mode; }; };
    // With size 4, cell (5, 7) falls on bit 1 of row 3, the bit that 0x0D clears. Cell (-1, -1)
    // must wrap to bit 3 of row 3, hence 0x08, although -1 % 4 is -1 in C++. A slope that is not a
    // number compares false with both limits, so it is not refused. Sizes 0 and 5 fit no cell: one
    // cannot divide, the other exceeds the four rows.
    const Case cases[] = {
        {"admitted", none, 5, 7, 1, 2, 0, false, 2.0f, true},
        {"negative cell",
         [](Config& c) {
             c.mPattern = {0, 0, 0, 0x08};
         },
         -1, -1, 1, 2, 0, false, 2.0f, true},
        {"zone not admitted", none, 5, 7, 2, 2, 0, false, 2.0f, false},
        {"zone past the set", [](Config& c) { c.mZoneTypes.set(); }, 5, 7, 16, 2, 0, false, 2.0f, false},
        {"wealth not admitted", none, 5, 7, 1, 1, 0, false, 2.0f, false},
        {"wealth past the set", [](Config& c) { c.mWealthTypes.set(); }, 5, 7, 1, 4, 0, false, 2.0f, false},
        {"rotation not admitted", [](Config& c) { c.mRotationMask = 0x0B; }, 5, 7, 1, 2, 2, false, 2.0f,
         false},
        {"rotation past the mask", [](Config& c) { c.mRotationMask = 0xFF; }, 5, 7, 1, 2, 9, false, 2.0f,
         false},
        {"flipped only, unflipped", flipMode(1), 5, 7, 1, 2, 0, false, 2.0f, false},
        {"flipped only, flipped", flipMode(1), 5, 7, 1, 2, 0, true, 2.0f, true},
        {"unflipped only, flipped", flipMode(2), 5, 7, 1, 2, 0, true, 2.0f, false},
        {"mode 3 as any", flipMode(3), 5, 7, 1, 2, 0, true, 2.0f, true},
        {"slope at the minimum", none, 5, 7, 1, 2, 0, false, 1.0f, true},
        {"slope at the maximum", none, 5, 7, 1, 2, 0, false, 4.0f, true},
        {"slope below", none, 5, 7, 1, 2, 0, false, 0.5f, false},
        {"slope above", none, 5, 7, 1, 2, 0, false, 4.5f, false},
        {"slope not a number", none, 5, 7, 1, 2, 0, false, nan, true},
        {"pattern cell clear", [](Config& c) { c.mPattern[3] = 0x0D; }, 5, 7, 1, 2, 0, false, 2.0f, false},
        {"pattern size 0", [](Config& c) { c.mPatternSize = 0; }, 5, 7, 1, 2, 0, false, 2.0f, false},
        {"pattern size 5", [](Config& c) { c.mPatternSize = 5; }, 5, 7, 1, 2, 0, false, 2.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh configuration for each case, so no change carries over to the next one.
        const auto configuration = NewConfiguration(1, kRoadPiece);
        configuration->mZoneTypes.set(1);
        configuration->mWealthTypes.set(2);
        configuration->mMinSlope = 1.0f;
        configuration->mMaxSlope = 4.0f;
        c.change(*configuration);
        developer.mSlope = c.slope;
        EXPECT_EQ(mManager->IsLotCompatible(configuration, c.x, c.z, c.zone, c.wealth, c.rotation, c.flip),
                  c.fits);
    }
    // The corners are inclusive, so a single cell is asked for as (5, 7) to (5, 7).
    EXPECT_EQ(developer.mAskedCells, (VQMRect<int>{5, 7, 5, 7}));
    EXPECT_TRUE(developer.mbAskedWater);

    // Without a lot developer no slope is refused.
    WL::spLotDeveloper = nullptr;
    const auto steep = NewConfiguration(1, kRoadPiece);
    steep->mZoneTypes.set(1);
    steep->mWealthTypes.set(2);
    // With a minimum of 0 and a maximum of -1 no slope lies within the limits, so the match below
    // succeeds only if the slope test is skipped.
    steep->mMaxSlope = -1.0f;
    EXPECT_TRUE(mManager->IsLotCompatible(steep, 5, 7, 1, 2, 0, false));
    EXPECT_FALSE(mManager->IsLotCompatible(nullptr, 5, 7, 1, 2, 0, false));
}

// Uses a developer that measures real ground, where the previous test had fixed answers. The pond
// case leaves the ground level and still fits, so the height of the water has to count towards the
// slope.
TEST_F(NetworkLotConfigurationTest, CompatibilityTakesTheLotDevelopersSlopeOfTheGroundAndItsWater)
{
    cLotGroundTerrain ground(16);
    // Declared after the ground it is attached to, so it is released first.
    cJXAutoRefCount<cAttachedLotDeveloper> developer(new cAttachedLotDeveloper);
    developer->Attach({nullptr, &ground});
    WL::spLotDeveloper = developer;
    struct Case
    {
        const char* name;
        std::function<void(cLotGroundTerrain&)> shape;
        bool fits;
    };
    // Cell (5, 7) admits slopes from 1 to 4; its far corner rises.
    const Case cases[] = {
        {"level ground", [](cLotGroundTerrain&) {}, false},
        {"a rise of 2 m", [](cLotGroundTerrain& g) { g.Raise(6, 8, 6, 8, 2.0f); }, true},
        {"a rise of 6 m", [](cLotGroundTerrain& g) { g.Raise(6, 8, 6, 8, 6.0f); }, false},
        {"a pond 3 m deep", [](cLotGroundTerrain& g) { g.Flood(6, 8, 6, 8, 3.0f); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases share one ground, so its heights are levelled and the water is sunk to -1000,
        // far below the surface, before the next shape is applied.
        ground.Raise(0, 0, 16, 16, 0.0f);
        ground.Flood(0, 0, 16, 16, -1000.0f);
        c.shape(ground);
        const auto configuration = NewConfiguration(1, kRoadPiece);
        configuration->mZoneTypes.set(1);
        configuration->mWealthTypes.set(2);
        configuration->mMinSlope = 1.0f;
        configuration->mMaxSlope = 4.0f;
        EXPECT_EQ(mManager->IsLotCompatible(configuration, 5, 7, 1, 2, 0, false), c.fits);
    }
    // Cleared while the developer and the ground still exist, so the global pointer never outlives
    // them.
    WL::spLotDeveloper = nullptr;
}

TEST_F(NetworkLotConfigurationTest, PatternRepeatsOverTheCityGrid)
{
    const auto configuration = NewConfiguration(1, kRoadPiece);
    configuration->mZoneTypes.set(0);
    configuration->mWealthTypes.set(0);
    const auto fits = [&](int x, int z)
    { return mManager->IsLotCompatible(configuration, x, z, 0, 0, 0, false); };
    // Nine cells each way cover two full repeats of the default pattern and the start of a third;
    // with all bits set, none may be refused.
    for (int x = 0; x < 9; ++x)
        for (int z = 0; z < 9; ++z)
            EXPECT_TRUE(fits(x, z)) << x << ", " << z;
    // Only bit 0 of row 0 is left, so one cell in each block of 4 by 4 fits, such as (0, 0), (4,
    // 0) or (4, 8).
    configuration->mPattern = {0x01, 0, 0, 0};
    for (int x = 0; x < 9; ++x)
        for (int z = 0; z < 9; ++z)
            EXPECT_EQ(fits(x, z), x % 4 == 0 && z % 4 == 0) << x << ", " << z;
    // Row 0 admits odd x and row 1 even x, which makes a chessboard: (1, 0) and (0, 1) fit, (0, 0)
    // and (1, 1) do not. Size 2 leaves the last two rows unused.
    configuration->mPattern = {0x02, 0x01, 0, 0};
    configuration->mPatternSize = 2;
    for (int x = 0; x < 6; ++x)
        for (int z = 0; z < 6; ++z)
            EXPECT_EQ(fits(x, z), (x + z) % 2 == 1) << x << ", " << z;
}

TEST_F(NetworkLotConfigurationTest, WrittenConfigurationLoadsBackTheSame)
{
    const auto written = TreesConfiguration();
    ASSERT_TRUE(mManager->WriteLotConfiguration(written, mExemplars.mPackage));

    const auto stored = mExemplars.Stored(0x1234);
    ASSERT_TRUE(stored);
    for (const uint32 id : kWrittenProperties)
        EXPECT_TRUE(stored->AsIKZPropertyHolder()->HasProperty(id)) << std::hex << id;

    // A second manager does the loading, so the result cannot come from the table that the writing
    // filled in the first one.
    cJXAutoRefCount<cVQMNetworkLotManager> other(new cVQMNetworkLotManager);
    other->LoadAllConfigurations();
    ASSERT_EQ(other->GetLotConfigurations().count(kRoadPiece), 1u);
    const Config* loaded = other->GetLotConfigurations().at(kRoadPiece).at(0);
    ExpectSameConfiguration(*loaded, *written);
    // TearDown releases only the fixture's manager, so this one has to let go of its
    // configurations itself. The loaded pointer carries no reference of its own and must not be
    // used after this.
    other->ReleaseLotConfigurations();
}

// Follows one ID through the table: a written configuration replaces the entry with the same ID
// under the same piece, joins the list otherwise, and leaves other pieces alone. The counts show
// that a replaced entry loses the table's reference and a new one gains it.
TEST_F(NetworkLotConfigurationTest, WritingRecordsTheConfigurationUnderItsPiece)
{
    const auto first = NewConfiguration(5, kRoadPiece);
    const auto elsewhere = NewConfiguration(5, kStreetPiece);
    mManager->AddLotConfiguration(first);
    mManager->AddLotConfiguration(elsewhere);

    // Another object with a listed ID takes its entry's place.
    const auto second = NewConfiguration(5, kRoadPiece);
    ASSERT_TRUE(mManager->WriteLotConfiguration(second, mExemplars.mPackage));
    EXPECT_EQ(Listed(kRoadPiece), std::vector<Config*>{static_cast<Config*>(second)});
    // The table has dropped its reference to the replaced entry, so only the test's own is left;
    // the newcomer now has one from each.
    EXPECT_EQ(RefCount(first), 1u);
    EXPECT_EQ(RefCount(second), 2u);
    EXPECT_EQ(Listed(kStreetPiece), std::vector<Config*>{static_cast<Config*>(elsewhere)});

    // The same object again changes nothing; a new ID or piece joins.
    ASSERT_TRUE(mManager->WriteLotConfiguration(second, mExemplars.mPackage));
    // Still 2: writing an object that is already listed must not add a second reference for the
    // same entry.
    EXPECT_EQ(RefCount(second), 2u);
    const auto third = NewConfiguration(6, kRoadPiece);
    ASSERT_TRUE(mManager->WriteLotConfiguration(third, mExemplars.mPackage));
    const auto fourth = NewConfiguration(7, 0x5D000300);
    ASSERT_TRUE(mManager->WriteLotConfiguration(fourth, mExemplars.mPackage));
    EXPECT_EQ(IdsOf(Listed(kRoadPiece)), (std::vector<uint32>{5, 6}));
    EXPECT_EQ(IdsOf(Listed(0x5D000300)), (std::vector<uint32>{7}));

    // A save that fails leaves the table.
    const std::string readOnlyPath = mExemplars.mPath + ".ro";
    // Created and closed first, then opened again without write access, so the file exists but the
    // save into it fails.
    cNetworkLotExemplars::OpenPackage(readOnlyPath, true)->Close();
    const auto readOnly = cNetworkLotExemplars::OpenPackage(readOnlyPath, false);
    // Shares ID 5 with the street entry, so a table updated in spite of the failed save would show
    // this object in that entry's place.
    const auto refused = NewConfiguration(5, kStreetPiece);
    EXPECT_FALSE(mManager->WriteLotConfiguration(refused, readOnly));
    // The exemplar the resources hold still reads as the one last saved.
    cJXAutoRefCount<cIKZResExemplar> held;
    ASSERT_TRUE(WL::spRM->GetResource(cVQMNetworkLotManager::LotConfigurationKey(5), cIKZResExemplar::kIID,
                                      held.AsPPVoidParam(), 0, nullptr));
    uint32 heldPiece = 0;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(
        held->AsIKZPropertyHolder(), cVQMNetworkLotConfiguration::kPropertyNetworkPieceId, heldPiece));
    // The last successful save of ID 5 was for the road piece. The refused one names the street
    // piece, so its data would be visible here if it had reached the held exemplar.
    EXPECT_EQ(heldPiece, kRoadPiece);
    EXPECT_EQ(Listed(kStreetPiece), std::vector<Config*>{static_cast<Config*>(elsewhere)});
    EXPECT_EQ(IdsOf(Listed(kRoadPiece)), (std::vector<uint32>{5, 6}));
    EXPECT_EQ(Listed(kRoadPiece)[0], static_cast<Config*>(second));
    EXPECT_EQ(RefCount(refused), 1u);
    readOnly->Close();
    unlink(readOnlyPath.c_str());

    EXPECT_FALSE(mManager->WriteLotConfiguration(nullptr, mExemplars.mPackage));
    EXPECT_FALSE(mManager->WriteLotConfiguration(third, nullptr));
}

// The listed entry has the default pattern size of 4 and the stored exemplar has 2, so the size
// tells which of them the table holds after the reload.
TEST_F(NetworkLotConfigurationTest, ReloadingAnExemplarReplacesTheEntryOfItsID)
{
    const auto before = NewConfiguration(9, kRoadPiece);
    mManager->AddLotConfiguration(before);
    ASSERT_TRUE(mExemplars.Put(9, kRoadPiece,
                               [](cIKZPropertyHolder* holder) {
                                   cKZPropertyHelp::SetPropertyValue(holder, Config::kPropertyPatternSize,
                                                                     uint8(2));
                               }));
    ASSERT_TRUE(mManager->ReloadLotConfiguration(cVQMNetworkLotManager::LotConfigurationKey(9)));
    ASSERT_EQ(Listed(kRoadPiece).size(), 1u);
    // The entry is a new object, not the old one changed in place, so pointers to the old
    // configuration do not follow a reload.
    EXPECT_NE(Listed(kRoadPiece)[0], static_cast<Config*>(before));
    EXPECT_EQ(Listed(kRoadPiece)[0]->mPatternSize, 2);
    // The table's reference is gone and only the test's own keeps the old configuration alive.
    EXPECT_EQ(RefCount(before), 1u);
    EXPECT_FALSE(mManager->ReloadLotConfiguration(cVQMNetworkLotManager::LotConfigurationKey(10)))
        << "an exemplar the resources lack reads nothing";
    // A reload that finds no exemplar must leave the list as it was.
    EXPECT_EQ(Listed(kRoadPiece).size(), 1u);
}
