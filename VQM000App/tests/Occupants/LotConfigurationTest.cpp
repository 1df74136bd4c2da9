/*
 * Checks how cVQMLotConfiguration turns the word lists of a lot template exemplar into objects and
 * fields, and how it writes them back. The usual path is that the helpers at the top build word
 * lists, Put stores them in a segment in memory, Load reads them into a new configuration and the
 * test compares the result. Two save tests then save a loaded configuration, while another fills
 * one by hand. Each test that stores exemplars owns its store, so keys can repeat between tests.
 */
#include "VQM000App/tests/Occupants/LotTemplateExemplars.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Object = cVQMLotConfigurationObject;

// The box spans 6 to 10 m around the middle of a 16 m cell, so it fits even a 1 x 1 lot and
// loading has no reason to move it.
constexpr float kCentre[3] = {8.0f, 0.0f, 8.0f};
constexpr float kMin[2] = {6.0f, 6.0f};
constexpr float kMax[2] = {10.0f, 10.0f};

// Eleven fixed words come first, so the tail starts at index 11. Format 2 reads its first word as
// the instance and the rest as IDs, here 0x1234 and {0xB0}; format 1 reads the whole tail as IDs.
std::vector<uint32> Building(uint32 flags = 0, std::vector<uint32> tail = {0x1234, 0xB0})
{
    return cLotTemplateExemplars::ObjectWords(Object::kBuilding, flags, kCentre, kMin, kMax, tail);
}

std::vector<uint32> Prop(uint32 flags, std::vector<uint32> tail = {0x5678, 0xC0})
{
    return cLotTemplateExemplars::ObjectWords(Object::kProp, flags, kCentre, kMin, kMax, tail);
}

std::vector<uint32> ObjectProperty(cIKZResExemplar* exemplar, uint32 index)
{
    std::vector<uint32> words;
    cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                      cVQMLotConfiguration::kPropertyFirstObject + index, words);
    return words;
}
} // namespace

TEST(LotConfigurationFixedPoint, ConvertsWordsAndFloatsBothWays)
{
    struct Case
    {
        uint32 word;
        float value;
    };
    // The words are signed 16.16 fixed point: 0x00018000 is 98304 / 65536 = 1.5. The last value
    // has no exact float and rounds to 32768.0, which times 65536 is 2^31, one past the largest
    // signed word, so that row relies on the conversion holding the result at 0x7FFFFFFF.
    for (const Case& c : {Case{0x00018000, 1.5f}, Case{0xFFFF8000, -0.5f}, Case{0x00100000, 16.0f},
                          Case{0x00000000, 0.0f}, Case{0x7FFFFFFF, 32767.99998f}})
    {
        EXPECT_FLOAT_EQ(cVQMLotConfiguration::FixedToFloat(c.word), c.value) << std::hex << c.word;
        EXPECT_EQ(cVQMLotConfiguration::FloatToFixed(c.value), c.word) << c.value;
    }
    // Toward zero, and held at the ends instead of wrapping.
    EXPECT_EQ(cVQMLotConfiguration::FloatToFixed(-0.0000001f), 0u);
    EXPECT_EQ(cVQMLotConfiguration::FloatToFixed(1.0e9f), 0x7FFFFFFFu);
    EXPECT_EQ(cVQMLotConfiguration::FloatToFixed(-1.0e9f), 0x80000000u);
    // Not a number fails every ordered comparison, so a plain limit check can let it through, and
    // casting it to an integer is undefined in C++.
    EXPECT_EQ(cVQMLotConfiguration::FloatToFixed(std::nanf("")), 0u);
}

TEST(LotConfigurationLoad, ReadsFormatOneObjectsInMemoryWithoutWritingThePackage)
{
    cLotTemplateExemplars exemplars;
    // Eleven words are the shortest object that loads, here with no IDs. The ten-word one is
    // dropped, which is why three stored objects give two loaded ones.
    std::vector<uint32> eleven = Building(0, {});
    std::vector<uint32> ten(eleven.begin(), eleven.end() - 1);
    exemplars.Put(7, 1, 1, 1, {eleven, ten, Building(0, {0xB1, 0xB2})});
    // A copy, not a reference, so that a write to the record during the load would show in the
    // comparison at the end.
    const std::vector<uint8> stored = exemplars.mForms.mSegment->mRecords[cLotTemplateExemplars::Key(7)];

    const auto configuration = exemplars.Load(7);
    ASSERT_TRUE(configuration);
    const std::vector<Object>& objects = configuration->GetLotConfigurationObjectArray();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_TRUE(objects[0].mIDs.empty());
    EXPECT_EQ(objects[1].mIDs, (std::vector<uint32>{0xB1, 0xB2}));
    // Format 1 stores no instance, so loading hands out numbers. The dropped object stood between
    // these two, yet they are consecutive: a skipped object uses up no number.
    EXPECT_EQ(objects[1].mObjectInstance, objects[0].mObjectInstance + 1);
    EXPECT_EQ(exemplars.mForms.mSegment->mRecords[cLotTemplateExemplars::Key(7)], stored);
}

TEST(LotConfigurationLoad, FormatTwoKeepsItsInstanceAndFields)
{
    cLotTemplateExemplars exemplars;
    exemplars.Put(
        8, 2, 2, 3, {Building()},
        [](cIKZPropertyHolder* holder)
        {
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyFamilies,
                                              std::vector<uint32>{0xF1, 0xF2});
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyMaxSlope, 30.0f);
            // Being listed is not enough: 15 is accepted below but 16 is refused, though both are
            // stored. 2 is refused because it is not in the list.
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyZoneTypes,
                                              std::vector<uint8>{1, 15, 16, 200});
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyWater, uint8(2));
            cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyRequiredRoads,
                                              uint8(0x01));
        });
    const auto configuration = exemplars.Load(8);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->GetID(), 8u);
    uint32 x = 0, z = 0;
    configuration->GetSize(x, z);
    EXPECT_EQ(x, 2u);
    EXPECT_EQ(z, 3u);
    EXPECT_TRUE(configuration->BelongsToFamily(0xF2));
    EXPECT_FALSE(configuration->BelongsToFamily(0xF3));
    EXPECT_FLOAT_EQ(configuration->GetMaximumSlope(), 30.0f);
    EXPECT_FLOAT_EQ(configuration->GetMaximumSlopeBeforeFoundation(), 90.0f);
    EXPECT_TRUE(configuration->IsCompatibleWithWater());
    EXPECT_TRUE(configuration->IsCompatibleWithZoneType(15));
    EXPECT_FALSE(configuration->IsCompatibleWithZoneType(2));
    EXPECT_FALSE(configuration->IsCompatibleWithZoneType(16));
    std::vector<bool> roads;
    configuration->GetRequiredRoads(roads);
    // The single stored bit, 0x01, comes back as four entries with the first and the last set, so
    // the result is not a plain copy of the bits.
    EXPECT_EQ(roads, (std::vector<bool>{true, false, false, true}));
    const Object* building = configuration->GetPrimaryBuildingConfigurationObject();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->mObjectInstance, 0x1234u);
    EXPECT_EQ(building->mIDs, (std::vector<uint32>{0xB0}));
}

TEST(LotConfigurationLoad, FailsWithoutAFormatKeepingNameAndID)
{
    cLotTemplateExemplars exemplars;
    exemplars.Put(9, 0, 1, 1, {Building()});
    // The test calls Load on its own object because the helper returns an empty reference when
    // loading fails, and the state left behind is the point here.
    cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
    EXPECT_FALSE(configuration->Load(cLotTemplateExemplars::Key(9), 3));
    EXPECT_FALSE(configuration->Load(cLotTemplateExemplars::Key(10), 3));
    EXPECT_FALSE(configuration->Load(cLotTemplateExemplars::Key(9), 3));
    cJXString name;
    configuration->GetName(name);
    EXPECT_STREQ(name.ToChar(), "template");
    EXPECT_EQ(configuration->GetID(), 9u);
    EXPECT_EQ(configuration->GetLotConfigurationObjectCount(), 0u);
}

TEST(LotConfigurationLoad, KeepsBuildingsAndObjectsBelowTheDetailLevel)
{
    cLotTemplateExemplars exemplars;
    exemplars.Put(11, 2, 1, 1, {Building(0x30), Prop(0x10), Prop(0x00), Prop(0x30)});
    struct Case
    {
        uint8 level;
        std::vector<uint8> flags;
    };
    // An object's level sits in the 0x30 bits of its flags: 0x10 is 1 and 0x30 is 3. A prop is
    // kept when its level is below the one asked for, so level 2 keeps 0 and 1 but drops 3, which
    // needs level 4. The building carries 3 as well and still survives level 0. Kept objects stay
    // in stored order.
    for (const Case& c : {Case{0, {0x30}}, Case{1, {0x30, 0x00}}, Case{2, {0x30, 0x10, 0x00}},
                          Case{4, {0x30, 0x10, 0x00, 0x30}}})
    {
        const auto configuration = exemplars.Load(11, c.level);
        ASSERT_TRUE(configuration);
        std::vector<uint8> flags;
        for (const Object& object : configuration->GetLotConfigurationObjectArray())
            flags.push_back(object.mFlags);
        EXPECT_EQ(flags, c.flags) << int(c.level);
    }
}

TEST(LotConfigurationLoad, PullsObjectsBackInsideTheLotAndAddsTheFoundation)
{
    cLotTemplateExemplars exemplars;
    // On a 16 m wide lot x = 20 is pulled to 15.96, 0.04 inside the edge, and z = -1 to 0.04. The
    // box moves by the same -4.04 and +1.04 and keeps its size: x runs from 13.96 to 17.96 and z
    // starts at -1.96. Only the position is brought inside; the box may still overhang.
    const float outside[3] = {20.0f, 0.0f, -1.0f};
    const float min[2] = {18.0f, -3.0f};
    const float max[2] = {22.0f, 1.0f};
    exemplars.Put(12, 2, 1, 1, {cLotTemplateExemplars::ObjectWords(Object::kProp, 0, outside, min, max, {1})},
                  [](cIKZPropertyHolder* holder) {
                      cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyFoundation,
                                                        uint32(0xF00D));
                  });
    const auto configuration = exemplars.Load(12);
    ASSERT_TRUE(configuration);
    const std::vector<Object>& objects = configuration->GetLotConfigurationObjectArray();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_FLOAT_EQ(objects[0].mPosition[0], 15.96f);
    EXPECT_FLOAT_EQ(objects[0].mMin[0], 18.0f - 4.04f);
    EXPECT_FLOAT_EQ(objects[0].mMax[0], 22.0f - 4.04f);
    EXPECT_NEAR(objects[0].mPosition[2], 0.04f, 1e-6f);
    EXPECT_NEAR(objects[0].mMin[1], -3.0f + 1.04f, 1e-6f);
    const Object* foundation = configuration->GetPrimaryFoundationConfigurationObject();
    // The foundation is appended after the stored objects, and the getter returns a pointer into
    // the array, so resizing the array can leave that pointer dangling.
    ASSERT_EQ(foundation, &objects[1]);
    EXPECT_EQ(foundation->mFirstValue, 0xF00Du);
    EXPECT_FLOAT_EQ(foundation->mPosition[0], 0.5f);
    EXPECT_FLOAT_EQ(foundation->mMax[1], 0.6f);
}

TEST(LotConfigurationFences, ReadOnlyWhatTheirCountsCover)
{
    struct Case
    {
        std::vector<uint32> words;
        std::vector<uint32> ids;
        size_t segments;
    };
    // The words are an ID count, the IDs, a segment count, then four words per segment. A count
    // larger than the words left yields nothing for its part: 3 with two words behind it gives no
    // IDs, while a bad segment count still leaves the IDs already read. 0xFFFFFFFF also tries the
    // arithmetic, since adding 1 or multiplying by 4 wraps in 32 bits.
    const std::vector<Case> cases = {
        {{2, 0xA, 0xB, 1, 0xFF, 2, 3, 0x104}, {0xA, 0xB}, 1},
        {{3, 0xA, 0xB}, {}, 0},
        {{0xFFFFFFFF, 0xA}, {}, 0},
        {{1, 0xA}, {0xA}, 0},
        {{1, 0xA, 0xFFFFFFFF, 1, 2, 3, 4}, {0xA}, 0},
    };
    cLotTemplateExemplars exemplars;
    uint32 id = 100;
    for (const Case& c : cases)
    {
        exemplars.Put(
            ++id, 2, 1, 1, {},
            [&c](cIKZPropertyHolder* holder)
            { cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyFences, c.words); });
        const auto configuration = exemplars.Load(id);
        ASSERT_TRUE(configuration);
        EXPECT_EQ(configuration->GetFenceIDArray(), c.ids) << id;
        EXPECT_EQ(configuration->GetFenceSegmentPositionArray().size(), c.segments) << id;
    }
}

TEST(LotConfigurationSave, WritesFormatTwoThatLoadsBackTheSame)
{
    cLotTemplateExemplars exemplars;
    std::vector<uint32> raised = Prop(0x10);
    // Word 4 is the height, after kind, flags, orientation and x. A prop and a building both get
    // 3.5 m because they come out differently: the prop keeps it, stored as 3.5 x 65536 =
    // 0x00038000, and the building ends at 0.
    raised[4] = cVQMLotConfiguration::FloatToFixed(3.5f);
    std::vector<uint32> lifted = Building();
    lifted[4] = cVQMLotConfiguration::FloatToFixed(3.5f);
    exemplars.Put(14, 1, 2, 2, {raised, lifted},
                  [](cIKZPropertyHolder* holder)
                  {
                      // One ID, 0xFE, then one segment of 0, 0xFF, 2, 0x81. Segment words are read
                      // as signed bytes, so the reload gives 0, -1, 2 and 129 - 256 = -127.
                      cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyFences,
                                                        std::vector<uint32>{1, 0xFE, 1, 0, 0xFF, 2, 0x81});
                      cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyPurposeTypes,
                                                        std::vector<uint8>{8});
                      cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyDoConstruction,
                                                        uint8(1));
                  });
    auto configuration = exemplars.Load(14);
    ASSERT_TRUE(configuration);
    std::vector<Object>& objects = configuration->GetLotConfigurationObjectArray();
    ASSERT_EQ(objects.size(), 2u);
    // Format 1 had no instance to read, so this number was handed out by the load, and the save
    // has to write it for the reload to match.
    const uint32 instance = objects[0].mObjectInstance;

    ASSERT_TRUE(configuration->Save(cLotTemplateExemplars::Key(15), exemplars.mForms.mSegment));
    EXPECT_FLOAT_EQ(objects[0].mPosition[1], 3.5f);
    EXPECT_FLOAT_EQ(objects[1].mPosition[1], 0.0f);

    const auto stored = exemplars.Stored(15);
    ASSERT_TRUE(stored);
    uint8 format = 0;
    cKZPropertyHelp::GetPropertyValue(stored->AsIKZPropertyHolder(), cVQMLotConfiguration::kPropertyFormat,
                                      format);
    EXPECT_EQ(format, 2);
    EXPECT_EQ(ObjectProperty(stored, 0)[4], 0x00038000u);
    EXPECT_EQ(ObjectProperty(stored, 1)[4], 0u);
    EXPECT_EQ(ObjectProperty(stored, 0)[11], instance);

    const auto reloaded = exemplars.Load(15);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->GetLotConfigurationObjectArray()[0].mObjectInstance, instance);
    // Format 1 read the would-be instance as the first ID.
    EXPECT_EQ(reloaded->GetLotConfigurationObjectArray()[1].mIDs, (std::vector<uint32>{0x1234, 0xB0}));
    EXPECT_EQ(reloaded->GetFenceIDArray(), (std::vector<uint32>{0xFE}));
    ASSERT_EQ(reloaded->GetFenceSegmentPositionArray().size(), 1u);
    EXPECT_EQ(reloaded->GetFenceSegmentPositionArray()[0],
              (cIVQMLotConfiguration::FenceSegment{0, -1, 2, -127}));
    EXPECT_TRUE(reloaded->IsCompatibleWithPurposeType(8));
    EXPECT_TRUE(reloaded->IsDoConstruction());
    EXPECT_FALSE(reloaded->IsCompatibleWithWater());
}

// Takes no record, as a package that cannot be written.
class cUnwritableTemplateSegment : public cMemorySegment
{
public:
    // A save may open an existing record or create a new one, so both ways have to refuse.
    bool DoOpenRecord(const cHBPersistResourceKey&, cIHBPersistDBRecord**, uint32) override { return false; }
    bool DoCreateNewRecord(const cHBPersistResourceKey&, cIHBPersistDBRecord**) override { return false; }
};

TEST(LotConfigurationSave, ASaveThatFailsLeavesTheHeldExemplarAsItWas)
{
    cLotTemplateExemplars exemplars;
    exemplars.Put(14, 1, 1, 1, {Prop(0x10)});
    auto configuration = exemplars.Load(14);
    ASSERT_TRUE(configuration);
    // Taken before the save and kept, so the check at the end looks at this same object and not at
    // one read again from the untouched record.
    cJXAutoRefCount<cIKZResExemplar> held;
    ASSERT_TRUE(WL::spRM->GetResource(cLotTemplateExemplars::Key(14), cIKZResExemplar::kIID,
                                      held.AsPPVoidParam(), 0, nullptr));

    cJXAutoRefCount<cUnwritableTemplateSegment> unwritable(new cUnwritableTemplateSegment);
    EXPECT_FALSE(configuration->Save(cLotTemplateExemplars::Key(14), unwritable));
    uint8 format = 0;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(held->AsIKZPropertyHolder(),
                                                  cVQMLotConfiguration::kPropertyFormat, format));
    EXPECT_EQ(format, 1) << "the held exemplar took the failed save's properties";
}

TEST(LotConfigurationSave, NamesTheFirstFoundationThatCarriesAnID)
{
    cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
    Object bare;
    bare.mKind = Object::kFoundation;
    // Only the second foundation gets an ID, so a save that stopped at the first one would not
    // write 0xF0F0.
    Object named = bare;
    named.mIDs = {0xF0F0};
    configuration->GetLotConfigurationObjectArray() = {bare, named};
    cJXAutoRefCount<cKZResExemplar> exemplar(new cKZResExemplar);
    ASSERT_TRUE(configuration->SaveToPropertyHolder(exemplar->AsIKZPropertyHolder()));
    uint32 foundation = 0;
    EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                                  cVQMLotConfiguration::kPropertyFoundation, foundation));
    EXPECT_EQ(foundation, 0xF0F0u);
    // Foundations live in their own property, never as objects.
    EXPECT_FALSE(exemplar->AsIKZPropertyHolder()->HasProperty(cVQMLotConfiguration::kPropertyFirstObject));
    EXPECT_FALSE(configuration->SaveToPropertyHolder(nullptr));
}
