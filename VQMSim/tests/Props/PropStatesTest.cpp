/*
 * Drives the prop developer with messages and inserted props and checks which props are shown: by
 * night, by hour, by the state of their lot, by power and by the signs-and-labels switch. A prop
 * is given its property first and then announced through HandleInsertOccupant, or simply stands on
 * a lot's cell where the lot messages find it. Hour and power are read from the fake city, so a
 * test sets them before it sends the message. The outcome is read from the prop's state, timers or
 * flags.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMSim/tests/Props/PropWorld.h"

using namespace PropWorld;

namespace
{
constexpr uint32 kLitProp = 0x7E0D3001;

// A standard message of the type with its data words.
cJXAutoRefCount<cJXMessage2Standard> Message(uint32 type, uint64 data1 = 0, uint64 data2 = 0,
                                             uint64 data3 = 0)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetData1(data1);
    message->SetData2(data2);
    message->SetData3(data3);
    return message;
}

// A lot copy as the habitation message carries it.
class cLotCopy : public cScriptedLot
{
public:
    using cScriptedLot::cScriptedLot;
    // The cast to cIVQMLot* has to come before the pointer turns into void*, since the caller
    // takes it back as that interface and a different base could lie at another address.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMLot::kIID)
            return false;
        *out = static_cast<cIVQMLot*>(this);
        return true;
    }
    // Only an occupied lot is lived in, as in the game.
    bool IsInLivableState() const override { return mState == kOccupied; }
};
} // namespace

class PropStatesTest : public PropDeveloperTest
{
protected:
    // The property must be on the prop before HandleInsertOccupant, which derives the first state
    // and timers from it. The night property holds one byte; otherwise `hours` is stored, as a
    // start and an end.
    cStandingProp* Insert(int x, uint32 property, const std::vector<float>& hours = {})
    {
        cStandingProp* prop = mCity.mProps.Stand(kLitProp, x, 0, 0);
        if (property == cVQMPropDeveloper::kPropertyNightChange)
            cKZPropertyHelp::SetPropertyValue(prop->AsPropertyHolder(), property, uint8(1));
        else
            cKZPropertyHelp::SetPropertyValue(prop->AsPropertyHolder(), property, hours);
        mpDeveloper->HandleInsertOccupant(prop);
        return prop;
    }
    size_t Lit() const
    {
        return size_t(std::count_if(mCity.mProps.mStanding.begin(), mCity.mProps.mStanding.end(),
                                    [](const auto& prop) { return prop->mPropState == 1; }));
    }
    // Data word 2 carries the elapsed time in microseconds, so 150 ms is sent as 150000.
    void Tick(uint32 ms)
    {
        mpDeveloper->DoMessage(Message(cVQMPropDeveloper::kMsgAnimationTick, 0, ms * 1000ull));
    }
    // The message itself names no hour. The developer asks the clock, so the clock has to be set
    // first.
    void Hour(float hour)
    {
        mCity.mHourClock.Set(hour);
        mpDeveloper->DoMessage(Message(cVQMPropDeveloper::kMsgHourChanged));
    }
};

TEST_F(PropStatesTest, NightChangePropsLightInEightBatchesAtMost)
{
    mpDeveloper->Init();
    // Eight batches for 20 props would need 2.5 each, so a batch holds 3: six full batches light
    // 18 props and a seventh lights the last two.
    for (int i = 0; i < 20; ++i)
        Insert(i, cVQMPropDeveloper::kPropertyNightChange);
    mpDeveloper->DoMessage(Message(cVQMPropDeveloper::kMsgNightBegins));
    EXPECT_EQ(mpDeveloper->GetAnimationBatchSize(), 3u);

    // Time gathers until it passes 200 ms.
    Tick(150);
    EXPECT_EQ(Lit(), 0u);
    // 150 + 100 = 250 ms passes the limit and lights one batch. From here on each tick of 250 ms
    // is enough by itself.
    Tick(100);
    EXPECT_EQ(Lit(), 3u);
    for (size_t lit : {6u, 9u, 12u, 15u, 18u})
    {
        Tick(250);
        EXPECT_EQ(Lit(), lit);
        EXPECT_EQ(mpDeveloper->GetAnimationMode(), cVQMPropDeveloper::kAnimationOn);
    }
    Tick(250);
    EXPECT_EQ(Lit(), 20u);
    EXPECT_EQ(mpDeveloper->GetAnimationMode(), cVQMPropDeveloper::kAnimationNone);
    // Once the last batch is lit, a tick is no longer handled, and DoMessage says so by returning
    // false.
    EXPECT_FALSE(mpDeveloper->DoMessage(Message(cVQMPropDeveloper::kMsgAnimationTick, 0, 250000)));
}

TEST_F(PropStatesTest, NightChangePropsStayDarkOnUnpoweredCellsAndGoOutByDay)
{
    mpDeveloper->Init();
    mCity.mPower.mbOff = true;
    Insert(0, cVQMPropDeveloper::kPropertyNightChange);
    mpDeveloper->SwitchNightChangeProps(true);
    EXPECT_EQ(Lit(), 0u);
    mCity.mPower.mbOff = false;
    // The prop passed over for lack of power stays registered, so switching again lights it.
    mpDeveloper->SwitchNightChangeProps(true);
    EXPECT_EQ(Lit(), 1u);
    // Held at noon, the morning switches every prop at once.
    mCity.mHourClock.mMode = cIVQM24HourClock::kVisualTimeNoon;
    mpDeveloper->DoMessage(Message(cVQMPropDeveloper::kMsgDayAndNight, 0, 1));
    // No tick has been sent, so a change spread over batches would still show the prop lit here.
    EXPECT_EQ(Lit(), 0u);
}

TEST_F(PropStatesTest, TimeOfDayPropsShowWithinTheirHoursAcrossMidnight)
{
    mpDeveloper->Init();
    cStandingProp* late = Insert(0, cVQMPropDeveloper::kPropertyTimeOfDay, {20.0f, 6.0f});
    cStandingProp* day = Insert(1, cVQMPropDeveloper::kPropertyTimeOfDay, {8.0f, 17.0f});
    // A start later than the end makes a range that runs over midnight: 23.5 lies after 20 and 3.0
    // before 6, so both are inside. The ends 20.0 and 6.0 count as inside too.
    const std::tuple<float, bool, bool> hours[] = {{23.5f, true, false},
                                                   {3.0f, true, false},
                                                   {12.0f, false, true},
                                                   {20.0f, true, false},
                                                   {6.0f, true, false}};
    for (const auto& [hour, lateOn, dayOn] : hours)
    {
        Hour(hour);
        EXPECT_EQ(late->GetPropTimerState(cIVQMPropOccupant::kTimeOfDay), lateOn) << hour;
        EXPECT_EQ(day->GetPropTimerState(cIVQMPropOccupant::kTimeOfDay), dayOn) << hour;
    }
    // Less than 0.4 hours after the last handled message nothing changes.
    Hour(12.0f);
    // Switched on by hand at an hour outside its range, so the next message that is really handled
    // gives itself away by switching it off.
    late->SetPropTimerState(cIVQMPropOccupant::kTimeOfDay, true);
    // 12.3 and 11.7 each lie 0.3 from 12.0, the last handled hour, but 0.6 from each other. An
    // ignored message must therefore not become the new point of comparison. 12.5 is 0.5 away and
    // is handled.
    Hour(12.3f);
    Hour(11.7f);
    EXPECT_TRUE(late->GetPropTimerState(cIVQMPropOccupant::kTimeOfDay));
    Hour(12.5f);
    EXPECT_FALSE(late->GetPropTimerState(cIVQMPropOccupant::kTimeOfDay));
}

TEST_F(PropStatesTest, ALotMovingInPostsItsStatePropsAndALotLeftEmptyLosesItsOptionalProps)
{
    mCity.mProps.AddType(kLitProp, 0, 0);
    AddLot(2, 3, 2, {kLitProp});
    mpDeveloper->Init();
    mCity.mProps.Stand(kLitProp, 2, 3, kFirstSlotTag);
    // The message carries this separate object and not the lot in the city; the developer matches
    // the two by cell and size.
    cLotCopy copy(2, 3);
    // Puts the copy into its new state, sends the old and new states in data words 1 and 2, and
    // returns the latest lot-state message the developer posted in answer.
    const auto habitation = [&](cIVQMLot::HabitationState from, cIVQMLot::HabitationState to)
    {
        copy.mState = to;
        auto message = Message(cVQMPropDeveloper::kMsgLotHabitationChanged, from, to);
        message->SetIHBUnknown(&copy);
        mpDeveloper->DoMessage(message);
        return mServer.Posted(cVQMPropDeveloper::kMsgLotStateProps).back();
    };

    cIHBMessage2Standard* posted = habitation(cIVQMLot::kConstructing, cIVQMLot::kOccupied);
    // The answer names the lot's cell, (2, 3), and then 1 for a lot that is lived in or 0 for one
    // that is not.
    EXPECT_EQ(posted->GetData1(), 2u);
    EXPECT_EQ(posted->GetData2(), 3u);
    EXPECT_EQ(posted->GetData3(), 1u);
    EXPECT_EQ(mCity.mProps.On(2, 3).size(), 1u);

    posted = habitation(cIVQMLot::kOccupied, cIVQMLot::kVacant);
    EXPECT_EQ(posted->GetData3(), 0u);
    EXPECT_TRUE(mCity.mProps.On(2, 3).empty());
    // A copy of another size is no longer the lot standing there.
    cLotCopy wider(2, 3, 2, 1);
    wider.mState = cIVQMLot::kVacant;
    const size_t before = mServer.mPosted.size();
    auto message =
        Message(cVQMPropDeveloper::kMsgLotHabitationChanged, cIVQMLot::kOccupied, cIVQMLot::kVacant);
    message->SetIHBUnknown(&wider);
    mpDeveloper->DoMessage(message);
    EXPECT_EQ(mServer.mPosted.size(), before);
}

TEST_F(PropStatesTest, LotStatePropsShowWhileTheirLotIsInAnotherState)
{
    cScriptedLot& lot = AddLot(0, 0, 0, {});
    mpDeveloper->Init();
    cStandingProp* watching = mCity.mProps.Stand(kLitProp, 0, 0, 0);
    // The byte names the state in which the prop is hidden: with kOccupied it gets state 0 while
    // the lot is occupied and 1 once the lot is vacant.
    cKZPropertyHelp::SetPropertyValue(watching->AsPropertyHolder(), cVQMPropDeveloper::kPropertyLotState,
                                      uint8(cIVQMLot::kOccupied));
    cStandingProp* plain = mCity.mProps.Stand(kLitProp, 0, 0, 0);
    // 7 is neither of the states written to the watching prop, so a write to this one, which lacks
    // the property, would be noticed.
    plain->mPropState = 7;

    lot.mState = cIVQMLot::kOccupied;
    mpDeveloper->DoMessage(Message(cVQMPropDeveloper::kMsgLotStateProps, 0, 0, 1));
    EXPECT_EQ(watching->mPropState, 0u);
    lot.mState = cIVQMLot::kVacant;
    mpDeveloper->DoMessage(Message(cVQMPropDeveloper::kMsgLotStateProps, 0, 0, 0));
    EXPECT_EQ(watching->mPropState, 1u);
    EXPECT_EQ(plain->mPropState, 7u);
}

TEST_F(PropStatesTest, ShownPropsTakeTheTimersTheyDoNotWatchAndPowerPropsFollowTheirCell)
{
    mpDeveloper->Init();
    cStandingProp* timed = Insert(0, cVQMPropDeveloper::kPropertyTimeOfDay, {8.0f, 17.0f});
    EXPECT_EQ(timed->mPropState, 1u);
    // The clock still stands at 0:00, outside 8 to 17, so the time-of-day bit stays clear while
    // the three others are set.
    EXPECT_EQ(timed->mTimers,
              uint32(cIVQMPropOccupant::kSimulatorDate | cIVQMPropOccupant::kDeveloperCondition |
                     cIVQMPropOccupant::kDeveloperPower));

    mCity.mPower.mbOff = true;
    cStandingProp* powered = mCity.mProps.Stand(kLitProp, 5, 0, 0);
    cKZPropertyHelp::SetPropertyValue(powered->AsPropertyHolder(), cVQMPropDeveloper::kPropertyPowered, true);
    mpDeveloper->HandleInsertOccupant(powered);
    EXPECT_EQ(powered->mTimers, uint32(cIVQMPropOccupant::kTimeOfDay | cIVQMPropOccupant::kSimulatorDate |
                                       cIVQMPropOccupant::kDeveloperCondition));
    // Power returns before either message is sent. The prop's timer must still wait for a message
    // that covers its cell.
    mCity.mPower.mbOff = false;
    // A change elsewhere leaves the prop alone.
    auto elsewhere = Message(cVQMPropDeveloper::kMsgPowerChanged, 6, 0, 9);
    // Message fills three data words, so the fourth is set here. Together they give the changed
    // cells, from (6, 0) to (9, 9), which misses the prop on (5, 0). The second message starts at
    // (0, 0) and takes it in.
    elsewhere->SetData4(9);
    mpDeveloper->DoMessage(elsewhere);
    EXPECT_FALSE(powered->GetPropTimerState(cIVQMPropOccupant::kDeveloperPower));
    auto change = Message(cVQMPropDeveloper::kMsgPowerChanged, 0, 0, 9);
    change->SetData4(9);
    mpDeveloper->DoMessage(change);
    EXPECT_TRUE(powered->GetPropTimerState(cIVQMPropOccupant::kDeveloperPower));

    // Without a watched property the insert leaves both timers and state at 0.
    cStandingProp* plain = mCity.mProps.Stand(kLitProp, 1, 0, 0);
    mpDeveloper->HandleInsertOccupant(plain);
    EXPECT_EQ(plain->mTimers, 0u);
    EXPECT_EQ(plain->mPropState, 0u);
}

TEST_F(PropStatesTest, SignsAndLabelsShowTogetherAndLabelsGoWithTheRoadPieceUnderThem)
{
    mpDeveloper->Init();
    cStandingProp* label = mCity.mProps.Stand(cVQMPropDeveloper::kPropTypeLabel, 4, 5, 0);
    cStandingProp* sign = mCity.mProps.Stand(cVQMPropDeveloper::kPropTypeSignpost, 4, 5, 0);
    cStandingProp* otherLabel = mCity.mProps.Stand(cVQMPropDeveloper::kPropTypeLabel, 5, 5, 0);
    for (cStandingProp* prop : {label, sign, otherLabel})
        mpDeveloper->HandleInsertOccupant(prop);
    ASSERT_EQ(mpDeveloper->GetSignsAndLabels().size(), 3u);

    mpDeveloper->ShowSignsAndLabels(true);
    // The switch is already on, so showing again writes no flags. Hiding clears the flag of value
    // 2 and showing sets it.
    EXPECT_EQ(sign->mFlagChanges, 0);
    mpDeveloper->ToggleSignsAndLabels();
    EXPECT_FALSE(mpDeveloper->AreSignsAndLabelsVisible());
    EXPECT_EQ(sign->GetFlags() & 2, 0u);
    mpDeveloper->ShowSignsAndLabels(true);
    EXPECT_EQ(label->GetFlags() & 2, 2u);

    class cRoadPiece : public cUncounted<cFakeOccupant>
    {
    public:
        void GetBoundingCityCells(VQMRect<int>& cells) override { cells = {4, 5, 5, 5}; }
    } piece;
    mpDeveloper->HandleRemoveNetworkOccupant(&piece);
    const auto left = mCity.mProps.On(4, 5);
    // The label on (4, 5) is gone. The sign on the same cell stays, so the removal goes by prop
    // type, and so does the label on (5, 5).
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], sign);
    EXPECT_EQ(mCity.mProps.On(5, 5).size(), 1u);
}
