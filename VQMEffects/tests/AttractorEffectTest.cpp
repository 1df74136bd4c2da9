/*
 * Runs an attractor effect made from a description against fakes that write down what they are
 * told, and compares the event lists. The fixture hands the effect its city and occupant manager
 * through the WL globals, and the controller manager through the city. The tests then place,
 * start, move and stop the effect, and the order of the noted events shows how occupant and
 * controllers are tied together. The last test needs none of this and checks the stored bytes of
 * the description.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Components/cVQMAttractorEffect.h"
#include "VQMEffects/Components/cVQMDummyOccupant.h"
#include "VQMEffects/Records/cVQMAttractorDescription.h"
#include "VQMEffects/tests/ComponentRecordChecks.h"
#include "VQMEffects/tests/InstantiatedComponent.h"
#include "VQMEffects/tests/SequenceBrushAttractorSamples.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeCity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nComponentRecordChecks;

namespace
{
// Notes "insert", "move" and "remove" of the occupants it is handed, and
// keeps the last one.
class cNotingOccupantManager : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override { return Note("insert", occupant); }
    bool MoveOccupant(cIVQMOccupant* occupant, bool) override { return Note("move", occupant); }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool, uint32) override { return Note("remove", occupant); }

    bool Note(const char* what, cIVQMOccupant* occupant)
    {
        // The counted reference in mpOccupant keeps the occupant alive after "remove", so a test
        // can still ask it for its position or whether it is initialized.
        mEvents.push_back(what);
        mpOccupant = occupant;
        return true;
    }
    std::vector<std::string> mEvents;
    cJXAutoRefCount<cIVQMOccupant> mpOccupant;
};

// Also notes "place" when the controllers of an occupant are moved.
class cPlacingControllerManager : public cFakeAutomataControllerManager
{
public:
    bool MoveControllers(cIVQMOccupant* occupant) override
    {
        // Goes into the same list as the group, add and remove events of the base, so the tests
        // can check where a placement falls between them.
        mEvents.push_back("place");
        mGroupOccupants.push_back(occupant);
        return true;
    }
};

class AttractorEffect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mCity.mpAutomataControllerManager = &mControllers;
        WL::spCity = &mCity;
        WL::spOccupantManager = &mOccupants;
    }
    void TearDown() override
    {
        // The effect goes first: let go while started, it still takes its controller and occupant
        // away, so the managers must still be installed.
        mpAttractor = nullptr;
        WL::spCity = nullptr;
        WL::spOccupantManager = nullptr;
    }

    void Make(const cVQMAttractorDescription& description) { mpAttractor = Instantiated(description); }
    static cVQMAttractorDescription Template(const char* name)
    {
        cVQMAttractorDescription attractor;
        attractor.mName = name;
        return attractor;
    }
    // Splits the place over both transforms, so it comes out right only if the effect combines
    // them. PlaceAt(10, 2, 30) gives a source of (1, 0, 0) and an effect of (9, 2, 30).
    void PlaceAt(float x, float y, float z)
    {
        cQ3DTransform source, effect;
        source.translation = {1.0f, 0.0f, 0.0f};
        source.partMask = cQ3DTransform::kTranslation;
        effect.translation = {x - 1.0f, y, z};
        effect.partMask = cQ3DTransform::kTranslation;
        mpAttractor->SetTransforms(source, effect);
    }
    // Needs an occupant already handed to the manager, so call it only after a start that inserted
    // one.
    std::vector<float> OccupantPosition() const
    {
        float position[3] = {};
        mOccupants.mpOccupant->GetPosition(position);
        return {position[0], position[1], position[2]};
    }

    cFakeCity mCity;
    cPlacingControllerManager mControllers;
    cNotingOccupantManager mOccupants;
    cJXAutoRefCount<cIVQMComponentEffect> mpAttractor;
};
} // namespace

TEST_F(AttractorEffect, GroupHangsOnAnInvisibleOccupantFromStartToStop)
{
    Make(nSequenceBrushAttractorSamples::GroupAttractor());
    PlaceAt(10, 2, 30);
    mpAttractor->Start(cIVQMVisualEffect::kTransitionSoft);
    ASSERT_TRUE(mpAttractor->IsStarted());
    EXPECT_EQ(mOccupants.mEvents, (std::vector<std::string>{"insert", "move"}));
    cIVQMOccupant* dummy = mOccupants.mpOccupant;
    EXPECT_EQ(dummy->GetType(), cIVQMOccupant::kTypeOccupant);
    EXPECT_EQ(static_cast<cVQMDummyOccupant*>(dummy)->GetHBCLSID(), cVQMOccupant::kCLSID);
    EXPECT_EQ(OccupantPosition(), (std::vector<float>{10, 2, 30}));
    float min[3], max[3];
    dummy->GetBoundingBox(min, max);
    // The box has no extent: both corners are the position itself.
    EXPECT_EQ(std::vector<float>(min, min + 3), OccupantPosition());
    EXPECT_EQ(std::vector<float>(max, max + 3), OccupantPosition());

    // The controllers follow the effect; the occupant manager is not told.
    PlaceAt(50, 0, 60);
    EXPECT_EQ(OccupantPosition(), (std::vector<float>{50, 0, 60}));
    // Still the "insert" and "move" of the start; the second PlaceAt added nothing here.
    EXPECT_EQ(mOccupants.mEvents.size(), 2u);

    mpAttractor->Stop(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_FALSE(mpAttractor->IsStarted());
    // One "place" belongs to the start at (10, 2, 30), the other to the move to (50, 0, 60). The
    // PlaceAt before the start placed no controllers.
    EXPECT_EQ(mControllers.mEvents,
              (std::vector<std::string>{"group fire_onlookers", "place", "place", "ungroup fire_onlookers"}));
    for (cIVQMOccupant* occupant : mControllers.mGroupOccupants)
        EXPECT_EQ(occupant, dummy);
    EXPECT_EQ(mOccupants.mEvents, (std::vector<std::string>{"insert", "move", "remove"}));
    // dummy is a plain pointer; it is still valid here because mOccupants holds a reference.
    EXPECT_FALSE(dummy->IsInitialized());
}

TEST_F(AttractorEffect, TemplateNameHoldsItsControllerUntilStopped)
{
    Make(Template("curious_crowd"));
    mpAttractor->Start(cIVQMVisualEffect::kTransitionHard);
    // Starting or stopping twice must count once: a second "add" would leave a controller behind
    // that one "remove" doesn't clear.
    mpAttractor->Start(cIVQMVisualEffect::kTransitionHard);
    ASSERT_EQ(mControllers.mControllers.size(), 1u);
    mpAttractor->Stop(cIVQMVisualEffect::kTransitionHard);
    mpAttractor->Stop(cIVQMVisualEffect::kTransitionHard);
    EXPECT_EQ(mControllers.mEvents,
              (std::vector<std::string>{"add curious_crowd", "place", "remove curious_crowd"}));
    EXPECT_TRUE(mControllers.mControllers.empty());

    // Let go while started, it takes its controller and occupant away.
    mpAttractor->Start(cIVQMVisualEffect::kTransitionHard);
    // Drops the fixture's reference without a Stop, so the clean-up has to come from the effect's
    // own end.
    mpAttractor = nullptr;
    EXPECT_TRUE(mControllers.mControllers.empty());
    EXPECT_EQ(mOccupants.mEvents.back(), "remove");
}

TEST_F(AttractorEffect, TemplateWithoutAControllerTakesItsOccupantAwayAtOnce)
{
    mControllers.mRefusedName = "nobody";
    Make(Template("nobody"));
    mpAttractor->Start(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_FALSE(mpAttractor->IsStarted());
    // The occupant is inserted before the controller is asked for, and withdrawn when that is
    // refused. There is no "move", and the Stop below finds nothing left to remove.
    EXPECT_EQ(mOccupants.mEvents, (std::vector<std::string>{"insert", "remove"}));
    EXPECT_FALSE(mOccupants.mpOccupant->IsInitialized());
    mpAttractor->Stop(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_EQ(mOccupants.mEvents.size(), 2u);
}

TEST_F(AttractorEffect, WithoutAnOccupantManagerDoesNothing)
{
    // Without a manager there is no occupant to hang controllers on, so the group must not be
    // asked for either.
    WL::spOccupantManager = nullptr;
    Make(nSequenceBrushAttractorSamples::GroupAttractor());
    mpAttractor->Start(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_FALSE(mpAttractor->IsStarted());
    EXPECT_TRUE(mControllers.mEvents.empty());
}

TEST(AttractorRecord, NameAndGroupFlagRoundTrip)
{
    const cVQMAttractorDescription group = nSequenceBrushAttractorSamples::GroupAttractor();
    const tBytes bytes = WrittenDescription(group);
    // Version 0, the name, the flag.
    EXPECT_EQ(tBytes(bytes.begin(), bytes.begin() + 2), (tBytes{0, 0}));
    // The flag is the last byte, so the longest cut below holds the whole name and lacks just the
    // flag.
    EXPECT_EQ(bytes.back(), 1);
    cVQMAttractorDescription read;
    ASSERT_TRUE(nRecordStreams::ReadFrom(bytes, read));
    EXPECT_STREQ(read.mName.ToChar(), "fire_onlookers");
    EXPECT_TRUE(read.mbIsGroup);
    EXPECT_EQ(WrittenDescription(read), bytes);

    cVQMAttractorDescription other;
    // Differs from the group record in both fields, so a failed read that had already stored the
    // name or the flag would show.
    other.mName = "kept";
    ExpectEveryCutFails(group, other,
                        [](const cVQMAttractorDescription& after, const cVQMAttractorDescription&)
                        { return std::string(after.mName.ToChar()) == "kept" && !after.mbIsGroup; });
}
