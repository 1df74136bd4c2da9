/*
 * Checks how flora types are read from exemplars, registered and listed. Two tests fill fake
 * exemplars and then restart the simulator, since the types are read while it starts; a later
 * change shows only after an exemplar-changed message. Other tests register type data directly and
 * look at the links between types, at families, filters and lists. Types are listed in the order
 * they were registered, with a default type 0 added when the city starts.
 */
#include "VQMSim/Flora/cIVQMFloraTypeFilter.h"
#include "VQMSim/tests/Flora/FloraFixture.h"

#include <cmath>
#include <set>

namespace
{
class FloraTypesTest : public FloraTest
{
protected:
    // A simulator started afresh, loading the flora types the resource
    // manager lists now.
    void Restart()
    {
        // The old simulator goes first, then the static data, and then the new one starts.
        // Clearing the posted messages in between leaves only the new simulator's to be counted.
        Drop(mSimulator);
        Sim::StaticShutdown();
        mServer.mPosted.clear();
        mSimulator = NewSimulator();
    }
    // Element n holds first + n, so a value tells its index: with first 10, a field that reads 19
    // came from element 9.
    static void SetFloats(cFakeExemplar& exemplar, uint32 id, size_t count, float first)
    {
        std::vector<float> values(count);
        for (size_t index = 0; index < count; ++index)
            values[index] = first + float(index);
        cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, id, values);
    }
};

class EvenTypes : public cUncounted<cIVQMFloraTypeFilter>
{
public:
    bool IsFloraTypeIncluded(uint32 floraType) override { return floraType % 2 == 0; }
};

TEST_F(FloraTypesTest, OnlyFloraExemplarsAreLoadedWithTheirFieldsAndAnUpdateIsPosted)
{
    cFakeExemplar& oak = Exemplar(kOak);
    SetFloats(oak, Sim::kPropParameters, Sim::kParameterCount, 10.0f);
    cKZPropertyHelp::SetPropertyValue(&oak.mProperties, Sim::kPropNextClusterType, kPine);
    cKZPropertyHelp::SetPropertyValue(&oak.mProperties, Sim::kPropClusterRadius, 5.0f);
    cKZPropertyHelp::SetPropertyValue(&oak.mProperties, Sim::kPropAquatic, true);
    cKZPropertyHelp::SetPropertyValue(&oak.mProperties, Sim::kPropCost, int64(25));
    cKZPropertyHelp::SetPropertyValue(&oak.mProperties, Sim::kPropFamilies, std::vector<uint32>{7, 3});
    // The table runs 0, 1, 2 and so on, so its first entry is 0 and the others are 1 or more,
    // which are all stored as 255.
    SetFloats(oak, Sim::kPropPropagationTable, Sim::kTableValueCount, 0.0f);
    // An exemplar of another type, so it is not loaded, though the oak still names it as its next
    // cluster type.
    Exemplar(kPine, 14);
    Restart();

    EXPECT_EQ(mSimulator->GetStaticFloraData(kPine), nullptr);
    const cVQMStaticFloraData* data = mSimulator->GetStaticFloraData(kOak);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->mNextClusterType, kPine);
    EXPECT_TRUE(data->mbAquatic);
    EXPECT_EQ(data->mCost, 25);
    EXPECT_EQ(data->mClusterRadius, 5.0f);
    EXPECT_EQ(data->mMaturityAge, 10.0f);
    EXPECT_EQ(data->mSeedingSuccessFactor, 19.0f);
    EXPECT_EQ(data->mHeight, 23.0f);
    // Table values past 1 saturate, as scores cannot exceed 255.
    EXPECT_EQ(data->mPropagationTable[0][0], 0);
    EXPECT_EQ(data->mPropagationTable[15][15], 255);
    std::vector<uint32> families;
    mSimulator->GetAllFloraFamilyTypes(families);
    EXPECT_EQ(families, (std::vector<uint32>{3, 7}));
    // The default type 0 joins once the city starts.
    std::vector<uint32> types;
    mSimulator->GetAllFloraTypes(types);
    EXPECT_EQ(types, (std::vector<uint32>{kOak, 0}));
    EXPECT_EQ(mServer.Posted(Sim::kMsgFloraTypesUpdated).size(), 1u);

    // A changed flora exemplar reloads every type; the default type stays out.
    cKZPropertyHelp::SetPropertyValue(&oak.mProperties, Sim::kPropCost, int64(30));
    // No flora exemplar has this instance, so nothing reloads and the new cost of 30 stays unseen.
    Send(Sim::kMsgExemplarChanged, 0, 0x4444);
    EXPECT_EQ(mSimulator->GetStaticFloraData(kOak)->mCost, 25);
    Send(Sim::kMsgExemplarChanged, 0, kOak);
    // The data is asked for again because the pointer taken before the reload may no longer be the
    // registered one.
    EXPECT_EQ(mSimulator->GetStaticFloraData(kOak)->mCost, 30);
    mSimulator->GetAllFloraTypes(types);
    EXPECT_EQ(types, (std::vector<uint32>{kOak}));
    EXPECT_EQ(mServer.Posted(Sim::kMsgFloraTypesUpdated).size(), 2u);
}

TEST_F(FloraTypesTest, ShortParameterAndTableArraysKeepTheDefaultsForWhatTheyLack)
{
    cFakeExemplar& oak = Exemplar(kOak);
    // Element 1 is not a number and the elements from 3 on are absent; both keep their defaults,
    // while element 2 is still read into mSeedingInterval.
    cKZPropertyHelp::SetPropertyValue(&oak.mProperties, Sim::kPropParameters,
                                      std::vector<float>{1.0f, NAN, 3.0f});
    cKZPropertyHelp::SetPropertyValue(&oak.mProperties, Sim::kPropClusterRadius, INFINITY);
    cKZPropertyHelp::SetPropertyValue(&oak.mProperties, Sim::kPropPropagationTable, std::vector<float>{1.0f});
    Restart();

    const cVQMStaticFloraData* data = mSimulator->GetStaticFloraData(kOak);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->mMaturityAge, 1.0f);
    // What is no number keeps its default too.
    EXPECT_EQ(data->mMinSeedingAge, 730.0f);
    EXPECT_EQ(data->mClusterRadius, 0.0f);
    EXPECT_EQ(data->mSeedingInterval, 3.0f);
    EXPECT_EQ(data->mSeedsPerSeeding, 2.0f);
    EXPECT_EQ(data->mLifespanA, 1460.0f);
    EXPECT_EQ(data->mHeight, 3.0f);
    // The single table value 1.0 becomes 255; the other entries keep the default table.
    EXPECT_EQ(data->mPropagationTable[0][0], 255);
    EXPECT_EQ(data->mPropagationTable[0][1], 0);
    EXPECT_EQ(data->mPropagationTable[5][5], 0x99);
    EXPECT_EQ(data->mPropagationTable[12][13], 0);
}

TEST_F(FloraTypesTest, TheTwoFlagPropertiesSetAndClearTheirBits)
{
    struct tCase
    {
        int neverChosen; // -1: absent
        int toolOnly;
        uint32 flags;
    };
    // With both properties absent the flags are 2 and 4, together 6. Never chosen adds 1 when
    // true. Tool only, when present, leaves one of the other two: true clears 4 and false clears
    // 2, so the last case gives 1 + 4 = 5.
    for (const tCase& test : {tCase{-1, -1, 6}, tCase{1, -1, 7}, tCase{0, -1, 6}, tCase{-1, 1, 2},
                              tCase{-1, 0, 4}, tCase{1, 0, 5}})
    {
        // A new exemplar for each case, so a property set earlier cannot stand in for an absent
        // one.
        cFakeExemplar exemplar;
        if (test.neverChosen >= 0)
            cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, Sim::kPropNeverChosen,
                                              test.neverChosen == 1);
        if (test.toolOnly >= 0)
            cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, Sim::kPropToolOnly, test.toolOnly == 1);
        EXPECT_EQ(Sim::ReadStaticFloraData(&exemplar)->mFlags, test.flags)
            << test.neverChosen << " " << test.toolOnly;
    }
}

TEST_F(FloraTypesTest, AClusterTypeSeedsItsBaseTypeOnlyWhenTheBaseCameFirst)
{
    cVQMStaticFloraData& base = Type(kOak);
    base.mNextClusterType = kPine;
    // Registered before its cluster type: that cluster type does not know it.
    cJXAutoRefCount<cVQMStaticFloraData> cluster = Sim::MakeDefaultStaticFloraData(kPine);
    // The link is made while a base type is being added, if its cluster type is already
    // registered. Adding the cluster type second does not look for bases, so it seeds itself.
    ASSERT_TRUE(mSimulator->AddStaticFloraData(cluster));
    EXPECT_EQ(cluster->mSeedType, kPine);
    EXPECT_EQ(base.mSeedType, kOak);

    // Registered after it: the cluster type's seeds grow into the base type.
    cJXAutoRefCount<cVQMStaticFloraData> laterCluster = Sim::MakeDefaultStaticFloraData(0x3000);
    ASSERT_TRUE(mSimulator->AddStaticFloraData(laterCluster));
    cJXAutoRefCount<cVQMStaticFloraData> base2 = Sim::MakeDefaultStaticFloraData(0x5000);
    // Set before the type is added, as the link is made during that call.
    base2->mNextClusterType = 0x3000;
    ASSERT_TRUE(mSimulator->AddStaticFloraData(base2));
    EXPECT_EQ(laterCluster->mSeedType, 0x5000u);
    EXPECT_EQ(base2->mSeedType, 0x5000u);
    // A type is registered once.
    EXPECT_FALSE(mSimulator->AddStaticFloraData(Sim::MakeDefaultStaticFloraData(kOak)));
}

TEST_F(FloraTypesTest, FamiliesFiltersAndTheCountedTypeListAnswerFromTheRegisteredTypes)
{
    // With no families listed, the oak counts as its own family, which makes kOak a valid family
    // below.
    Type(kOak).mFamilies = {};
    cJXAutoRefCount<cVQMStaticFloraData> pine = Sim::MakeDefaultStaticFloraData(kPine + 1);
    pine->mFamilies = {0x77};
    ASSERT_TRUE(mSimulator->AddStaticFloraData(pine));

    std::set<uint32> members;
    mSimulator->GetFloraTypesByFamily(members, 0x77);
    EXPECT_EQ(members, (std::set<uint32>{kPine + 1}));
    EXPECT_TRUE(mSimulator->IsFloraFamilyTypeValid(0x77));
    EXPECT_TRUE(mSimulator->IsFloraFamilyTypeValid(kOak));
    EXPECT_FALSE(mSimulator->IsFloraFamilyTypeValid(0x78));

    EvenTypes even;
    std::set<uint32> evens;
    EXPECT_EQ(mSimulator->GetFloraTypesByFilter(evens, &even), 2u);
    EXPECT_EQ(evens, (std::set<uint32>{0, kOak}));

    uint32 count = 0;
    // A null array asks only for the number of types: type 0, the oak and the pine.
    mSimulator->GetAllFloraTypes(nullptr, count);
    EXPECT_EQ(count, 3u);
    uint32 first[2] = {};
    // The count goes in as the room in the array and comes out as the number written, here 2 of 3.
    count = 2;
    mSimulator->GetAllFloraTypes(first, count);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(first[0], 0u);
    EXPECT_EQ(first[1], kOak);
}
} // namespace
