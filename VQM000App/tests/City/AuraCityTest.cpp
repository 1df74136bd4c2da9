/*
 * Tests the aura simulator in two settings: as a node of scripted calls in a real registry, and as
 * part of a city that is saved and loaded. The script tests find the node's calls by name and pass
 * them lists of variants, then read the effect from the transient grid or from the residents'
 * notes. The city tests put the real simulator and its grids in place of a recording component,
 * then compare the records written by successive saves. In both, the shutdown order matters,
 * because the registry and the class director are tied to the objects under test.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/App/cVQMGameDataRegistry.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/tests/Aura/AuraFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
cJXVariant AuraScriptFloat(float value)
{
    cJXVariant variant;
    variant.SetValFloat32(value);
    return variant;
}

cJXVariant AuraScriptText(const char* text)
{
    cJXVariant variant;
    variant.SetValString(cJXString(text));
    return variant;
}

cJXVariant AuraScriptKind(uint32 kind)
{
    cJXVariant variant;
    variant.SetValUint32(kind);
    return variant;
}

// The simulator's "aura" node in a real registry, and its two calls.
class AuraScripts : public AuraTest
{
protected:
    // The registry must be running before Start, since the simulator's node is looked up right
    // after it.
    void SetUp() override
    {
        AuraTest::SetUp();
        ASSERT_TRUE(mFramework.Start(mRegistry));
        Start();
        // The node is found by the address of this interface, so the cast has to name the one the
        // simulator registered with.
        const auto node = mRegistry->GetEntryID(static_cast<cIVQMAuraSimulator*>(mSimulator));
        ASSERT_NE(node, 0u);
        EXPECT_STREQ(mRegistry->GetEntryName(node)->ToChar(), "aura");
        mRegistry->VisitImmediateChildren(
            node,
            [](cIVQMGameDataRegistry::tEntryID entry, void* data)
            {
                // A lambda without captures fits the plain function pointer, so the fixture
                // arrives through the data argument.
                auto* calls = static_cast<AuraScripts*>(data);
                const std::string name = cJXString(*calls->mRegistry->GetEntryName(entry)).ToChar();
                (name == "add_transient_effect" ? calls->mAddEffect : calls->mEndStrike) = entry;
                // Keeps the visit going, as both calls have to be found.
                return true;
            },
            this);
        ASSERT_NE(mAddEffect, 0u);
        ASSERT_NE(mEndStrike, 0u);
    }
    // The registry holds the simulator by its node until the simulator
    // leaves it, as the city's shutdown has it do.
    void TearDown() override
    {
        mSimulator->Shutdown();
        AuraTest::TearDown();
    }
    // The result only says that the entry was called, not that its parameters were accepted. The
    // output set is dropped.
    bool Call(cIVQMGameDataRegistry::tEntryID entry, const std::vector<cJXVariant>& parameters)
    {
        cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet()),
            out(new cHBCommandParameterSet());
        for (const cJXVariant& parameter : parameters)
            in->AppendParameter(parameter);
        return mRegistry->DoValueCall(entry, in, out);
    }
    int8 Transient(int x, int z) { return mSimulator->GetTransientAuraGrid()->GetTractValue(x, z); }

    cJXAutoRefCount<cVQMGameDataRegistry> mRegistry{new cVQMGameDataRegistry()};
    // Zero stands for no entry.
    cIVQMGameDataRegistry::tEntryID mAddEffect = 0, mEndStrike = 0;
};

TEST_F(AuraScripts, AddTransientEffectTakesFourFiniteNumbersAndNothingElse)
{
    const struct
    {
        const char* what;
        std::vector<cJXVariant> parameters;
    } refused[] = {
        {"none", {}},
        {"three", {AuraScriptFloat(72.0f), AuraScriptFloat(72.0f), AuraScriptFloat(128.0f)}},
        {"a radius not a number",
         {AuraScriptFloat(72.0f), AuraScriptFloat(72.0f), AuraScriptFloat(NAN), AuraScriptFloat(30.0f)}},
        {"an endless position",
         {AuraScriptFloat(INFINITY), AuraScriptFloat(72.0f), AuraScriptFloat(128.0f),
          AuraScriptFloat(30.0f)}},
        {"an endless magnitude",
         {AuraScriptFloat(72.0f), AuraScriptFloat(72.0f), AuraScriptFloat(128.0f),
          AuraScriptFloat(INFINITY)}},
    };
    for (const auto& test : refused)
    {
        // A refused call still answers true, so only the unchanged grid shows the refusal.
        EXPECT_TRUE(Call(mAddEffect, test.parameters)) << test.what;
        EXPECT_EQ(Transient(1, 1), 0) << test.what;
    }
    EXPECT_TRUE(Call(mAddEffect, {AuraScriptFloat(72.0f), AuraScriptFloat(72.0f), AuraScriptFloat(128.0f),
                                  AuraScriptFloat(30.0f)}));
    // The full magnitude of 30 arrives at this tract, so the zeros above come from the refusals
    // and not from looking in the wrong place.
    EXPECT_EQ(Transient(1, 1), 30);
}

TEST_F(AuraScripts, EndStrikeBustsTheKindItIsGivenAndTheNodeGoesWithTheSimulator)
{
    EXPECT_TRUE(Call(mEndStrike, {}));
    EXPECT_TRUE(Call(mEndStrike, {AuraScriptKind(99)}));
    // Neither an empty list nor the unknown kind 99 ends a strike.
    EXPECT_TRUE(mResidents.mEnded.empty());
    EXPECT_TRUE(Call(mEndStrike, {AuraScriptKind(cIVQMAuraSimulator::kBustSchoolStrike)}));
    // A number written as text reads as that number, as scripts pass them.
    EXPECT_TRUE(Call(mEndStrike, {AuraScriptText("3")}));
    EXPECT_EQ(mResidents.mEnded, (std::vector<std::string>{"school", "health"}));

    // TearDown shuts the simulator down once more, so a second call has to do no harm.
    mSimulator->Shutdown();
    EXPECT_EQ(mRegistry->GetEntryID(static_cast<cIVQMAuraSimulator*>(mSimulator)), 0u);
}
} // namespace

namespace
{
// The record's type is the simulator's own class ID.
const cHBPersistResourceKey kAuraRecordKey{cVQMAuraSimulator::kCLSID, 0x299B2D1B, 0};

// The aura simulator and its grids, made from the game's class table.
class cAuraClassDirector : public cJXCOMDllDirector
{
public:
    // Takes over just three entries of the game's table: the simulator and the two grid classes it
    // needs, int8 for the aura grids and int16 for the park and landmark maps.
    cAuraClassDirector()
    {
        for (const VQMClassTableEntry& entry : VQMMainClassTable())
            if (entry.classID == cVQMAuraSimulator::kCLSID || entry.classID == kVQMSimGridClassID<int8> ||
                entry.classID == kVQMSimGridClassID<int16>)
                AddCls(entry.classID, entry.creator);
    }
    uint32 GetDirectorID() const override { return 0x7E5D3CB0; }
};
} // namespace

// A city whose aura simulator is the real one, made by class ID.
class RatedCityTest : public CityFileTest
{
protected:
    void SetUp() override
    {
        CityFileTest::SetUp();
        // The classes join before the city is made, because the city creates its simulator by
        // class ID.
        mAuraClassesJoined.emplace(&mAuraClasses);
        // Withholds the recording component for this class, so that the real one is made.
        cRecordingCityComponent::sMissing = {cVQMAuraSimulator::kCLSID};
        ASSERT_TRUE(NewCityOnTile());
        City()->SetCityName(cJXString("Approval"));
        City()->SetEstablished(true);
    }
    void TearDown() override
    {
        // The city goes first, while the director of its classes is still joined. The static list
        // is then emptied for other tests.
        CityFileTest::TearDown();
        cRecordingCityComponent::sMissing.clear();
        mAuraClassesJoined.reset();
    }
    cAuraClassDirector mAuraClasses;
    std::optional<cJoinedDirector> mAuraClassesJoined;

    // Asked for afresh each time, since loading replaces the simulator and an older pointer would
    // no longer be good.
    cIVQMAuraSimulator* Aura() { return City()->GetAuraSimulator(); }
};

TEST_F(RatedCityTest, TheAuraComesBackWithItsGridsAndSavesAlike)
{
    ASSERT_NE(dynamic_cast<cVQMAuraSimulator*>(Aura()), nullptr) << "made by class";
    ASSERT_NE(Aura()->GetAuraGrid(), nullptr);

    const auto [first, second] = SaveLoadSave("Approval");
    ASSERT_TRUE(first.contains(kAuraRecordKey));
    ASSERT_NE(Aura(), nullptr);
    for (cIVQMSimGrid<int8>* grid : {Aura()->GetAuraGrid(), Aura()->GetTransientAuraGrid()})
        EXPECT_NE(grid, nullptr);
    for (cIVQMSimGrid<int16>* grid : {Aura()->GetParkMap(), Aura()->GetLandmarkMap()})
        EXPECT_NE(grid, nullptr);
    // Only the aura's record is compared between the first two saves; from the second save on, the
    // whole set of records must stay the same.
    EXPECT_EQ(second.at(kAuraRecordKey), first.at(kAuraRecordKey));
    const tRecords third = SaveLoadSave("Approval").second;
    EXPECT_EQ(third, second);
}
