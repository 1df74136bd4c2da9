/*
 * Sends occupant messages to the recording model maker while operations are deferred, then ends
 * the deferral and compares the calls that come out. Messages pile up in a queue, and the replay
 * settles them per occupant: a destruction cancels what came before it, and an insertion absorbs a
 * later change. Defer calls have to be balanced, because the replay waits for the last end.
 */
#include "VQM000App/tests/Models/ModelMakerFixture.h"

namespace
{
using Call = cRecordingModelMaker::Call;
using Calls = std::vector<Call>;
} // namespace

class ModelMakerDeferral : public ModelMakerFixture
{
};

TEST_F(ModelMakerDeferral, AnOccupantCreatedAndDestroyedWhileDeferredNeverGetsModels)
{
    Occupant passing = MakeOccupant();
    Occupant staying = MakeOccupant(cIVQMOccupant::kTypeProp);
    Defer(true);
    SendOccupant(cIVQMOccupant::kMsgCreated, passing);
    SendOccupant(cIVQMOccupant::kMsgShown, passing);
    SendOccupant(cIVQMOccupant::kMsgDestroyed, passing);
    SendOccupant(cIVQMOccupant::kMsgCreated, staying);
    // Three entries belong to the passing occupant and one to the staying one. The queue keeps
    // them all until the deferral ends, so the cancelling shows only in the replayed calls.
    EXPECT_EQ(mMaker->GetDeferredOperations().size(), 4u);
    EXPECT_TRUE(mMaker->Calls("add").empty());
    Defer(false);
    EXPECT_TRUE(mMaker->GetDeferredOperations().empty());
    EXPECT_EQ(mMaker->Calls("add"), (Calls{{"add", staying, false}}));
    // The passing occupant's creation was still queued, so there are no models to take away.
    EXPECT_TRUE(mMaker->Calls("remove").empty());
}

// Everything queued before a destruction goes; an occupant created before
// the deferral began still loses its models.
TEST_F(ModelMakerDeferral, ADestructionCancelsWhatCameBeforeIt)
{
    // Its creation is not in the queue, so the removal must survive while the change before it is
    // dropped.
    Occupant older = MakeOccupant();
    Defer(true);
    SendOccupant(cIVQMOccupant::kMsgChanged, older);
    SendOccupant(cIVQMOccupant::kMsgDestroyed, older);
    Defer(false);
    EXPECT_EQ(mMaker->mCalls, (Calls{{"remove", older, false}}));
}

TEST_F(ModelMakerDeferral, AnOccupantInsertedThenChangedIsShownOnceAndNotRemade)
{
    Occupant occupant = MakeOccupant();
    Defer(true);
    SendOccupant(cIVQMOccupant::kMsgInserted, occupant);
    SendOccupant(cIVQMOccupant::kMsgChanged, occupant);
    Defer(false);
    EXPECT_EQ(mMaker->mCalls, (Calls{{"animate", occupant, true}}));
    // The recorded animate call sets no flag itself, so this one comes from the maker's own
    // handling of the insertion.
    EXPECT_TRUE(occupant->IsFlagSet(cIVQMOccupant::kFlagShown));
}

// Without an insertion before it, a change replays as a remake.
TEST_F(ModelMakerDeferral, AChangeAloneIsReplayedWithTheOccupantsCurrentState)
{
    Occupant occupant = MakeOccupant();
    Defer(true);
    // The message says invisible, but MakeOccupant set the visible flag. The add after the removal
    // shows that the replay asks the occupant and not the stored message.
    SendOccupant(cIVQMOccupant::kMsgChanged, occupant, false);
    Defer(false);
    EXPECT_EQ(mMaker->mCalls, (Calls{{"remove", occupant, false}, {"add", occupant, true}}));
}

TEST_F(ModelMakerDeferral, NestedRequestsCommitWhenTheLastEnds)
{
    Occupant occupant = MakeOccupant();
    Defer(true);
    Defer(true);
    SendOccupant(cIVQMOccupant::kMsgCreated, occupant);
    Defer(false);
    EXPECT_TRUE(mMaker->mCalls.empty());
    EXPECT_EQ(mMaker->GetDeferredOperations().size(), 1u);
    Defer(false);
    EXPECT_EQ(mMaker->mCalls, (Calls{{"add", occupant, false}}));
}

TEST_F(ModelMakerDeferral, InsertionsThatDoNotShowAndOtherTypesAreNotQueued)
{
    // Each of the three fails for a different reason: an insertion with visibility 0, a vehicle,
    // and a building that moves.
    Occupant hidden = MakeOccupant();
    Occupant vehicle = MakeOccupant(cIVQMOccupant::kTypeVehicle);
    Occupant building = MakeOccupant();
    Defer(true);
    SendOccupant(cIVQMOccupant::kMsgInserted, hidden, false);
    SendOccupant(cIVQMOccupant::kMsgCreated, vehicle);
    // Only flora and props follow their occupant when it moves.
    SendOccupant(cIVQMOccupant::kMsgMoved, building);
    EXPECT_TRUE(mMaker->GetDeferredOperations().empty());
    Defer(false);
}

// An occupant that has not finished its initialisation gets no models yet.
TEST_F(ModelMakerDeferral, CreationOfAnUninitialisedOccupantIsIgnored)
{
    Occupant occupant = MakeOccupant();
    // This undoes the Init done by MakeOccupant. No deferral is open, so an accepted creation
    // would be recorded at once.
    occupant->Shutdown();
    SendOccupant(cIVQMOccupant::kMsgCreated, occupant);
    EXPECT_TRUE(mMaker->mCalls.empty());
}
