/*
 * Checks the prop occupant: its box and position, the four timer conditions that switch its state,
 * the messages and model frames that follow a state change, its saved record, and its filing and
 * showing. The fixture puts a fake simulator, clock and occupant manager in the WL globals, and
 * tests steer a prop by changing the time, the date or the manager's answer. State 0 is on and
 * state 1 is off as far as the timer conditions go. Record tests write a prop to bytes, alter
 * single bytes and read them into a fresh prop. One further test covers the list that maps prop
 * types to 16-bit indices.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQMLib/Occupants/cVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"
#include "VQMLib/Properties/VQMPropTypeList.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/OccupantMessages.h"
#include "VQMLib/tests/Utility/BoxQueryRecorder.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using Prop = cJXAutoRefCount<cVQMPropOccupant>;
using Mask = cIVQMPropOccupant::tPropTimerMask;

// Bits 1 to 3, which is every condition but kTimeOfDay. Adding that one completes 0x0F, so a test
// can choose the moment at which all four hold.
constexpr Mask kDateAndDeveloperBits = Mask(0x0E);

// The time of day that props see, noon unless a test changes it. The reference count is a constant
// 1 because the fixture owns the clock as a member, and no Release may delete it.
class cPropTestClock : public cNullVQM24HourClock
{
public:
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 GetHour() const override { return mHour; }
    uint32 GetMinute() const override { return mMinute; }

    uint32 mHour = 12;
    uint32 mMinute = 0;
};

// Files what it is asked to, refusing when told to.
class cPropTestOccupantManager : public cBoxQueryRecorder
{
public:
    bool InsertOccupant(cIVQMOccupant* occupant, uint32) override
    {
        // Logged before the answer is given, so a refused attempt can be told from no attempt at
        // all.
        mCalls.push_back(mRefuse ? "refused" : "insert");
        return !mRefuse && occupant;
    }
    bool RemoveOccupant(cIVQMOccupant*, bool, uint32) override
    {
        mCalls.push_back("remove");
        return true;
    }

    bool mRefuse = false;
    std::vector<std::string> mCalls;
};

// Notes the frames and elapsed times that reach it.
class cFrameRecordingModel : public cQ3DModelInstanceAnimated
{
public:
    // Neither override calls the base class, so the lists hold exactly what the prop passed on.
    bool SetFrame(int frame) override
    {
        mFrames.push_back(frame);
        return true;
    }
    int DoAutoFrameUpdate(float elapsed) override
    {
        mElapsed.push_back(elapsed);
        return 0;
    }

    std::vector<int> mFrames;
    std::vector<float> mElapsed;
};

std::vector<uint8> Written(const cVQMPropOccupant& prop)
{
    cJXMemOStream out;
    EXPECT_TRUE(prop.Write(out));
    return out.GetBytes();
}

bool ReadInto(cVQMPropOccupant& prop, const std::vector<uint8>& bytes)
{
    cJXMemIStream in(bytes.data(), bytes.size());
    return prop.Read(in);
}

// Where the type sits in a record: after the prop's version and the
// occupant's record.
size_t TypeOffset(const cVQMPropOccupant& plain)
{
    // The qualified name bypasses the virtual call and writes the occupant's part alone. Its
    // length is measured rather than assumed, so the offset follows changes to that record. The 2
    // is the prop's own 16-bit version in front of it.
    cJXMemOStream occupant;
    EXPECT_TRUE(plain.cVQMOccupant::Write(occupant));
    return 2 + occupant.GetBytes().size();
}

class PropOccupant : public ::testing::Test
{
protected:
    PropOccupant()
    {
        WL::spSimulator = &mSimulator;
        WL::sp24HourClock = &mClock;
        WL::spOccupantManager = &mManager;
        mSimulator.mpSimDate = &mToday;
    }
    ~PropOccupant() override
    {
        WL::spSimulator = nullptr;
        WL::sp24HourClock = nullptr;
        WL::spOccupantManager = nullptr;
    }

    static Prop Make() { return Prop(new cVQMPropOccupant); }

    cFakeSimulator mSimulator;
    cPropTestClock mClock;
    cPropTestOccupantManager mManager;
    // Month, day, year: 1 December 2000. The date windows below are opened relative to this day.
    cHBDate mToday{12, 1, 2000};
    cOccupantMessages mMessages;
};

TEST_F(PropOccupant, StartsAsAPlainPropOfTypeZeroAndAnswersItsInterfaces)
{
    auto prop = Make();
    EXPECT_EQ(prop->GetType(), cIVQMOccupant::kTypeProp);
    EXPECT_EQ(prop->GetHBCLSID(), cVQMPropOccupant::kCLSID);
    EXPECT_EQ(prop->GetPropType(), 0u);
    EXPECT_EQ(prop->GetOrientation(), 0);
    EXPECT_EQ(prop->GetState(), 0u);
    EXPECT_EQ(prop->GetRandomChance(), 100);
    EXPECT_EQ(prop->GetPropUsage(), 0);
    EXPECT_EQ(prop->GetPropTimerBitfield(), 0);
    uint32 tag = 7;
    EXPECT_FALSE(prop->GetLotTag(tag));
    prop->SetLotTag(42);
    EXPECT_TRUE(prop->GetLotTag(tag));
    EXPECT_EQ(tag, 42u);
    EXPECT_EQ(prop->GetPropPlacementProperties(), nullptr);

    // The prop has several interface bases, whose pointers can differ in address, so each id is
    // checked against the cast it must match. The class id answers with the cIVQMPropOccupant
    // face.
    const std::vector<std::pair<uint32, void*>> faces = {
        {cIVQMPropOccupant::kIID, static_cast<cIVQMPropOccupant*>(prop.operator->())},
        {cVQMPropOccupant::kCLSID, static_cast<cIVQMPropOccupant*>(prop.operator->())},
        {cIHBMessageTarget2::kIID, static_cast<cIHBMessageTarget2*>(prop.operator->())},
        {cIVQMOccupant::kIID, static_cast<cIVQMOccupant*>(prop.operator->())},
    };
    for (const auto& [iid, expected] : faces)
    {
        void* out = nullptr;
        ASSERT_TRUE(prop->QueryInterface(iid, &out)) << std::hex << iid;
        EXPECT_EQ(out, expected) << std::hex << iid;
        // A successful QueryInterface took a reference, which is given back here. Otherwise the
        // prop would outlive the test.
        prop->Release();
    }

    // Orientation stays within 0 to 3. -2 is held at 0 and not wrapped, which would give 2, and
    // the setter returns true even when it changes the value.
    for (const auto& [asked, kept] : std::vector<std::pair<int, int>>{{7, 3}, {-2, 0}, {2, 2}})
    {
        EXPECT_TRUE(prop->SetOrientation(asked));
        EXPECT_EQ(prop->GetOrientation(), kept) << asked;
    }
}

TEST_F(PropOccupant, PositionIsTheFootprintCentreAtTheBottomOfTheBox)
{
    auto prop = Make();
    // The footprint spans x 0 to 4 and z 0 to 2, so its centre is 2 and 1. Y is the bottom, 10,
    // not the middle, 11.
    const float min[3] = {0, 10, 0}, max[3] = {4, 12, 2};
    prop->SetBoundingBox(min, max);
    float position[3];
    prop->GetPosition(position);
    EXPECT_EQ(std::vector<float>(position, position + 3), (std::vector<float>{2, 10, 1}));
    // Moving keeps the box's size of 4 by 2 by 2: x becomes 100 ± 2, y 5 to 7 and z 50 ± 1.
    const float moved[3] = {100, 5, 50};
    prop->SetPosition(moved);
    float newMin[3], newMax[3];
    prop->GetBoundingBox(newMin, newMax);
    EXPECT_EQ(std::vector<float>(newMin, newMin + 3), (std::vector<float>{98, 5, 49}));
    EXPECT_EQ(std::vector<float>(newMax, newMax + 3), (std::vector<float>{102, 7, 51}));
}

TEST_F(PropOccupant, TimeOfDayIsKeptInTenthsAndOnlyAProperWindowDecidesItsBit)
{
    auto prop = Make();
    prop->SetPropTimerState(cIVQMPropOccupant::kTimeOfDay, true);
    for (uint32 hour : {0u, 3u, 23u})
    {
        mClock.mHour = hour;
        // The bit is set again on each pass, so a false below must come from SetTimeOfDayRange and
        // not from the pass before. From 22 to 6 the start lies after the end, and the bit goes
        // off even at 23 and 3.
        prop->SetPropTimerState(cIVQMPropOccupant::kTimeOfDay, true);
        prop->SetTimeOfDayRange(22, 6);
        EXPECT_FALSE(prop->GetPropTimerState(cIVQMPropOccupant::kTimeOfDay))
            << "across midnight, hour " << hour;
    }
    float start = 0, end = 0;
    prop->GetTimeOfDayRange(start, end);
    EXPECT_FLOAT_EQ(start, 22.0f);
    EXPECT_FLOAT_EQ(end, 6.0f);

    mClock.mHour = 7;
    mClock.mMinute = 30;
    // 7:30 counts as 7.5 hours, inside the window. 6.25 hours are 62.5 tenths, kept as 62 and read
    // back as 6.2.
    prop->SetTimeOfDayRange(6.25f, 8.0f);
    EXPECT_TRUE(prop->GetPropTimerState(cIVQMPropOccupant::kTimeOfDay));
    prop->GetTimeOfDayRange(start, end);
    EXPECT_FLOAT_EQ(start, 6.2f) << "truncated to tenths";

    prop->SetTimeOfDayRange(8, 8);
    EXPECT_TRUE(prop->GetPropTimerState(cIVQMPropOccupant::kTimeOfDay)) << "an empty window leaves the bit";
    prop->GetTimeOfDayRange(start, end);
    EXPECT_FLOAT_EQ(start, 8.0f);
    EXPECT_FLOAT_EQ(end, 8.0f);

    // Hours outside a byte of tenths are held to its ends instead of wrapping.
    prop->SetTimeOfDayRange(-1, 30);
    prop->GetTimeOfDayRange(start, end);
    EXPECT_FLOAT_EQ(start, 0.0f);
    // 30 hours would be 300 tenths, but a byte ends at 255, which reads back as 25.5.
    EXPECT_FLOAT_EQ(end, 25.5f);
}

TEST_F(PropOccupant, AllFourConditionsSwitchItOnByChanceAndLosingOneSwitchesItOff)
{
    struct Case
    {
        uint8 chance;
        uint32 stateWhenAllHold;
    };
    // Chances of 100 and 0 make the random draw certain. With 100 the prop goes to state 0 once
    // all conditions hold, with 0 it stays in state 1.
    for (const Case& c : {Case{100, 0}, Case{0, 1}})
    {
        auto prop = Make();
        prop->Init();
        prop->SetState(1);
        prop->SetRandomChance(c.chance);
        prop->SetPropTimerState(kDateAndDeveloperBits, true);
        EXPECT_EQ(prop->GetState(), 1u);
        prop->SetPropTimerState(cIVQMPropOccupant::kTimeOfDay, true);
        EXPECT_EQ(prop->GetState(), c.stateWhenAllHold) << "chance " << int(c.chance);
        // Forces the prop on for both chances, so that losing a condition has something to switch
        // off even where the draw failed.
        prop->SetState(0);
        prop->SetPropTimerState(cIVQMPropOccupant::kDeveloperPower, false);
        EXPECT_EQ(prop->GetState(), 1u);
        EXPECT_TRUE(prop->GetPropTimerState(Mask(0x07))) << "any bit of the mask";
        prop->Shutdown();
    }
}

TEST_F(PropOccupant, StateChangesAreAnnouncedOnceInitialisedAndShownOnAnimatedModels)
{
    auto prop = Make();
    prop->SetState(4);
    EXPECT_TRUE(mMessages.mMessages.empty()) << "not initialised";
    prop->Init();
    // Drops whatever Init announced, so the counts below start from nothing.
    mMessages.mMessages.clear();
    prop->SetState(4);
    EXPECT_TRUE(mMessages.mMessages.empty()) << "no change";

    cJXAutoRefCount<cFrameRecordingModel> model(new cFrameRecordingModel);
    prop->GetOrCreatePlaceableObject()->AddModel(model);
    prop->SetState(2);
    ASSERT_EQ(mMessages.mMessages.size(), 1u);
    const auto& message = mMessages.mMessages[0];
    EXPECT_EQ(message.type, cVQMPropOccupant::kMsgPropStateChanged);
    EXPECT_FALSE(message.sent) << "posted";
    // The message carries the occupant face of the prop, not the prop class pointer, so a receiver
    // has to cast void1 from cIVQMOccupant. The new state is in data2.
    EXPECT_EQ(message.void1, static_cast<cIVQMOccupant*>(prop.operator->()));
    EXPECT_EQ(message.data2, 2u);
    EXPECT_TRUE(model->mFrames.empty()) << "frames only for props that ask for them";

    const cJXVariant any(uint32(1));
    // This property is what makes a state change set the frame. The change to 2 above left the
    // model alone, while the change to 3 below sets frame 3.
    prop->AsPropertyHolder()->AddProperty(cVQMPropOccupant::kStateFramesProperty, &any, false);
    prop->SetState(3);
    EXPECT_EQ(model->mFrames, std::vector<int>{3});

    mSimulator.mAnimationTimeDilation = 2.0f;
    cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
    tick->SetType(cVQMPropOccupant::kMsgAnimationTick);
    const float milliseconds = 16.5f;
    uint32 bits = 0;
    std::memcpy(&bits, &milliseconds, sizeof bits);
    // The elapsed time travels as the bit pattern of a float in the low 32 bits of data3. The high
    // half is filled with ones to show that it is ignored.
    tick->SetData3(0xFFFFFFFF00000000ull | bits);
    EXPECT_TRUE(prop->DoMessage(tick));
    // 16.5 milliseconds times the simulator's dilation of 2 gives 33.
    EXPECT_EQ(model->mElapsed, std::vector<float>{33.0f});
    tick->SetType(0x1234);
    EXPECT_TRUE(prop->DoMessage(tick)) << "every message counts as handled";
    EXPECT_EQ(model->mElapsed.size(), 1u);
    prop->Shutdown();
}

TEST_F(PropOccupant, AYearlyDateWindowOpensOnItsDayAndClosesAfterItsDuration)
{
    auto prop = Make();
    // An interval of 365 days, a duration of 0, and a start on 25 December. Today is the 1st, so
    // the window is still closed.
    prop->SetSimulatorDateRange(365, 0, 12, 25);
    EXPECT_FALSE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate));

    prop->TickSimulatorDate(cHBDate(12, 24, 2000));
    EXPECT_FALSE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate));
    prop->TickSimulatorDate(cHBDate(12, 25, 2000));
    EXPECT_TRUE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate));
    prop->TickSimulatorDate(cHBDate(12, 26, 2000));
    EXPECT_FALSE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate)) << "a duration of 0 is one day";
    // 365 days after 25 December 2000 is 25 December 2001, since no leap day lies between them.
    prop->TickSimulatorDate(cHBDate(12, 25, 2001));
    EXPECT_TRUE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate)) << "the next year's window";

    // The record shows where the window went: start and end a year on.
    const std::vector<uint8> bytes = Written(*prop);
    auto read = Make();
    ASSERT_TRUE(ReadInto(*read, bytes));
    read->TickSimulatorDate(cHBDate(12, 26, 2001));
    EXPECT_FALSE(read->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate));
    read->TickSimulatorDate(cHBDate(12, 25, 2002));
    EXPECT_TRUE(read->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate));

    // An interval of 0 removes the window. The bit was on from the last tick and stays on, and
    // even a tick on the 1 January named here no longer touches it.
    prop->SetSimulatorDateRange(0, 5, 1, 1);
    EXPECT_TRUE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate)) << "removing keeps the bit";
    prop->TickSimulatorDate(cHBDate(1, 1, 2010));
    EXPECT_TRUE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate)) << "no window, no ticks";
}

TEST_F(PropOccupant, AWindowStartingTodayIsOpenAndAnIntervalInDaysMovesTheStartByThatMuch)
{
    auto prop = Make();
    prop->SetSimulatorDateRange(10, 2, 12, 1);
    EXPECT_TRUE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate));
    // Cleared by hand to show that a tick within the window sets the bit again, not just the call
    // that opened it.
    prop->SetPropTimerState(cIVQMPropOccupant::kSimulatorDate, false);
    prop->TickSimulatorDate(cHBDate(12, 1, 2000));
    EXPECT_TRUE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate));
    // The start on the 1st plus a duration of 2 closes the window on the 3rd. The start plus the
    // interval of 10 opens the next one on the 11th, so the 10th is still closed.
    prop->TickSimulatorDate(cHBDate(12, 3, 2000));
    EXPECT_FALSE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate));
    prop->TickSimulatorDate(cHBDate(12, 10, 2000));
    EXPECT_FALSE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate));
    prop->TickSimulatorDate(cHBDate(12, 11, 2000));
    EXPECT_TRUE(prop->GetPropTimerState(cIVQMPropOccupant::kSimulatorDate));
}

TEST_F(PropOccupant, RecordsKeepTheTypeValueAndEveryField)
{
    auto prop = Make();
    const float min[3] = {1, 2, 3}, max[3] = {4, 5, 6};
    prop->SetBoundingBox(min, max);
    prop->SetPropType(0x7E57A001);
    prop->SetOrientation(2);
    prop->SetState(5);
    prop->SetTimeOfDayRange(20, 23);
    prop->SetSimulatorDateRange(30, 3, 6, 1);
    prop->SetRandomChance(40);
    prop->SetPropUsage(2);
    prop->SetLotTag(99);
    prop->SetPropTimerState(Mask(0x0C), true);
    const std::vector<uint8> bytes = Written(*prop);
    EXPECT_EQ(bytes[0], 6);

    auto read = Make();
    ASSERT_TRUE(ReadInto(*read, bytes));
    // Writing the copy again also covers what is not read through a getter below, such as the box,
    // the two windows and the lot tag.
    EXPECT_EQ(Written(*read), bytes);
    EXPECT_EQ(read->GetPropType(), 0x7E57A001u);
    EXPECT_EQ(read->GetOrientation(), 2);
    EXPECT_EQ(read->GetState(), 5u);
    EXPECT_EQ(read->GetRandomChance(), 40);
    EXPECT_EQ(read->GetPropUsage(), 2);
    // Compared with the original's bits and not with 0x0C, because the range setters write timer
    // bits as well.
    EXPECT_EQ(read->GetPropTimerBitfield(), prop->GetPropTimerBitfield());

    // The record holds the type itself, so another run's list order does
    // not matter: a type this process has never seen reads back as itself.
    const size_t at = TypeOffset(*prop);
    std::vector<uint8> other = bytes;
    const uint32 unseen = 0x7E57A0FF;
    // Replaces the four bytes of the type in place and leaves the record's length alone. It is a
    // memcpy because the offset need not be aligned for a uint32.
    std::memcpy(&other[at], &unseen, sizeof unseen);
    auto fromOtherRun = Make();
    ASSERT_TRUE(ReadInto(*fromOtherRun, other));
    EXPECT_EQ(fromOtherRun->GetPropType(), unseen);
}

TEST_F(PropOccupant, OlderRecordsSwitchOnEveryConditionAndNewerOrBrokenOnesFail)
{
    auto prop = Make();
    prop->SetPropType(0x7E57A002);
    std::vector<uint8> bytes = Written(*prop);
    bytes.pop_back(); // a version 5 record has no timer bits
    bytes[0] = 5;
    auto older = Make();
    ASSERT_TRUE(ReadInto(*older, bytes));
    // With no bits in the record, all four conditions are taken as met.
    EXPECT_EQ(older->GetPropTimerBitfield(), 0x0F);
    EXPECT_EQ(older->GetPropType(), 0x7E57A002u);

    const std::vector<uint8> whole = Written(*prop);
    std::vector<uint8> newer = whole;
    newer[0] = 7;
    EXPECT_FALSE(ReadInto(*Make(), newer));
    std::vector<uint8> badBase = whole;
    // Bytes 0 and 1 are the prop's version, so byte 2 begins the occupant's record. A failure in
    // that inner record must fail the whole read.
    badBase[2] = 3; // the occupant record's version
    EXPECT_FALSE(ReadInto(*Make(), badBase));
    // One byte short while still marked version 6: the missing timer bits are an error here, not a
    // default as in version 5.
    EXPECT_FALSE(ReadInto(*Make(), std::vector<uint8>(whole.begin(), whole.end() - 1)));
}

TEST(PropTypeList, FindsKnownTypesAndRefusesNewOnesOnceFull)
{
    VQMPropTypeList list;
    uint16 index = 99;
    ASSERT_TRUE(list.IndexOf(0, index));
    EXPECT_EQ(index, 0);
    // Type 0 took index 0, so type 3 gets 1, type 6 gets 2, and so on up to index 65535, the last
    // that 16 bits can hold. Types that are not multiples of 3 stay unknown to the list.
    for (uint32 type = 1; type < VQMPropTypeList::kMostEntries; ++type)
        ASSERT_TRUE(list.IndexOf(type * 3, index));
    EXPECT_EQ(index, 65535);
    EXPECT_EQ(list.TypeAt(65535), 65535u * 3);
    EXPECT_FALSE(list.IndexOf(1, index)) << "no 16-bit index left";
    // A full list still finds what it has: 300 is 100 times 3, so its index is 100.
    ASSERT_TRUE(list.IndexOf(300, index));
    EXPECT_EQ(index, 100);
    EXPECT_EQ(list.Size(), VQMPropTypeList::kMostEntries);
}

TEST_F(PropOccupant, PlacementFilesBeforeShowingAndHidesBeforeUnfiling)
{
    auto prop = Make();
    // The prop has no placeable object yet. The attempt fails before anything is filed, as the log
    // at the end has no entry for it.
    EXPECT_FALSE(prop->PlaceInRenderer(true)) << "no renderer link";
    EXPECT_TRUE(prop->PlaceInOccupantManager(false)) << "already not filed";

    mManager.mRefuse = true;
    EXPECT_FALSE(prop->PlaceInOccupantManager(true));
    EXPECT_FALSE(prop->IsFlagSet(cIVQMOccupant::kFlagFiled));
    mManager.mRefuse = false;

    prop->GetOrCreatePlaceableObject();
    // Showing an unfiled prop files it as well, which is the one "insert" in the log.
    EXPECT_TRUE(prop->PlaceInRenderer(true));
    EXPECT_TRUE(prop->IsFlagSet(cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagShown));
    EXPECT_TRUE(prop->GetPlaceableObject()->IsVisible());
    // Unfiling also hides the prop, so it can't stay visible without being filed.
    EXPECT_TRUE(prop->PlaceInOccupantManager(false));
    EXPECT_EQ(prop->GetFlags() & (cIVQMOccupant::kFlagFiled | cIVQMOccupant::kFlagShown), 0u);
    EXPECT_FALSE(prop->GetPlaceableObject()->IsVisible());
    EXPECT_EQ(mManager.mCalls, (std::vector<std::string>{"refused", "insert", "remove"}));

    // Without a manager, filing reports failure instead of calling through the null pointer.
    WL::spOccupantManager = nullptr;
    EXPECT_FALSE(prop->PlaceInOccupantManager(true));
}
} // namespace
