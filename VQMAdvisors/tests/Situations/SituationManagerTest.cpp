/*
 * Drives the city situation manager through its saved record, its ticks, its messages and direct
 * calls, and checks the status, counts and effects that come out. Most tests put a situation and a
 * car into the manager with Run, push time or a message at it, then read its getters or what the
 * fakes of the fixture recorded. Ticks are given in milliseconds, while limits, delays and
 * situation time are in seconds. A second fixture adds a Lua interpreter, so that a situation can
 * bring script functions that decide its result and time limit.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/Situations/VQMTrainingMissions.h"
#include "VQMAdvisors/tests/RecordBytes.h"
#include "VQMAdvisors/tests/Situations/SituationWorld.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{
using eResult = cIVQMCitySituationManager::eSuccessResult;

// A record of the version with the entries and, from version 2, the
// visibility byte.
std::vector<uint8> Record(uint16 version, std::vector<std::pair<uint32, uint16>> entries, int visible = -1,
                          uint32 count = ~0u)
{
    cJXMemOStream stream;
    stream.SetUint16(version);
    // The count normally follows from the entries; passing another one makes a header that
    // disagrees with the bytes behind it.
    stream.SetUint32(count == ~0u ? uint32(entries.size()) : count);
    for (const auto& [guid, wins] : entries)
    {
        stream.SetUint32(guid);
        stream.SetUint16(wins);
    }
    // A negative value leaves the byte out altogether, which is how the version 1 case is built.
    if (visible >= 0)
        stream.SetUint8(uint8(visible));
    return stream.GetBytes();
}

// Drops bytes from the end; the cut must not exceed the size, because the subtraction is unsigned.
// A record with one entry and the visibility has 2 + 4 + 6 + 1 = 13 bytes, so cutting 3 leaves 10:
// the GUID is whole, but its wins and the visibility are gone.
std::vector<uint8> CutShort(std::vector<uint8> bytes, size_t by)
{
    bytes.resize(bytes.size() - by);
    return bytes;
}
} // namespace

class SituationManagerTest : public SituationWorld
{
protected:
    void Cheat(const char* text)
    {
        cJXString typed(text);
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMCitySituationManager::kMsgCheatEntered);
        message->SetData1(cVQMCitySituationManager::kCheatSituationTrigger);
        // The message carries the address of a local string, so the text is valid only until this
        // function returns.
        message->SetVoid2(&typed);
        mManager->DoMessage(message);
    }
    size_t Posted(uint32 type) const { return mServer.Posted(type).size(); }
};

TEST_F(SituationManagerTest, TheRecordKeepsTheCountsAndTheIndicatorsAndRefusesWhatItCannotRead)
{
    struct Case
    {
        const char* what;
        std::vector<uint8> bytes;
        bool read;
        cVQMCitySituationManager::tSuccessCounts counts;
        bool visible;
    };
    // What a refused record must leave behind: the count loaded just before it, with the
    // indicators visible. The version 3 record asks for them to be hidden, so applying even a part
    // of it would show.
    const cVQMCitySituationManager::tSuccessCounts before{{0x99, 7}};
    const Case cases[] = {
        {"version 2", Record(2, {{0x11, 3}, {0x22, 65535}}, 0), true, {{0x11, 3}, {0x22, 65535}}, false},
        {"version 3", Record(3, {{0x11, 3}}, 0), false, before, true},
        {"version 1 without the visibility", Record(1, {{0x11, 3}}), true, {{0x11, 3}}, true},
        {"one GUID twice", Record(2, {{0x11, 3}, {0x11, 9}}, 1), true, {{0x11, 3}}, true},
        {"a count past the bytes", Record(2, {{0x11, 3}}, 1, 1000000), false, before, true},
        {"cut short", CutShort(Record(2, {{0x11, 3}}, 1), 3), false, before, true},
    };
    for (const Case& test : cases)
    {
        cJXAutoRefCount<cVQMCitySituationManager> manager(new cVQMCitySituationManager);
        // Each case starts from a manager that already holds a city, so that a good record is seen
        // to replace the old counts and a bad one to leave them alone.
        ASSERT_TRUE(Load(*manager, Record(2, {{0x99, 7}}, 1)));
        EXPECT_EQ(Load(*manager, test.bytes), test.read) << test.what;
        EXPECT_EQ(manager->GetSuccessCounts(), test.counts) << test.what;
        EXPECT_EQ(manager->GetCSIVisible(), test.visible) << test.what;
        if (!test.read)
            continue;
        // A record that was read must also survive being written and read again by a fresh
        // manager. For version 1 this shows that the default visibility is kept through the saved
        // form too.
        cJXMemOStream saved;
        ASSERT_TRUE(manager->Write(saved));
        cJXAutoRefCount<cVQMCitySituationManager> again(new cVQMCitySituationManager);
        EXPECT_TRUE(Load(*again, saved.GetBytes())) << test.what;
        EXPECT_EQ(again->GetSuccessCounts(), test.counts) << test.what;
        EXPECT_EQ(again->GetCSIVisible(), test.visible) << test.what;
    }
}

TEST_F(SituationManagerTest, MissionsTrainedInAnotherCityCountInALoadedOne)
{
    VQMTrainingMissions::SetSlot(mApp.mPreferences, 0, 0x51);
    VQMTrainingMissions::SetSlot(mApp.mPreferences, 1, 0x52);
    // The list of trained missions fills gaps only: 0x51 is missing from the record and gets a
    // count of 1, while 0x52 is in both places and keeps its 4 instead of dropping to 1 or rising
    // to 5.
    ASSERT_TRUE(Load(*mManager, Record(2, {{0x52, 4}}, 1)));
    EXPECT_EQ(mManager->GetMissionSuccessCount(0x51), 1);
    EXPECT_EQ(mManager->GetMissionSuccessCount(0x52), 4) << "the city's own count stays";
}

TEST_F(SituationManagerTest, AFullTrainingListIsReadWhole)
{
    for (int slot = 0; slot < VQMTrainingMissions::kSlotCount; ++slot)
        VQMTrainingMissions::SetSlot(mApp.mPreferences, slot, 0x100 + uint32(slot));
    cJXAutoRefCount<cVQMCitySituationManager> manager(new cVQMCitySituationManager);
    manager->Init();
    EXPECT_EQ(manager->GetSuccessCounts().size(), 64u);
    // The GUIDs run from 0x100 up, so 0x13F is 0x100 + 63, the one in the last of the 64 slots. A
    // loop that stopped one short would miss it.
    EXPECT_EQ(manager->GetMissionSuccessCount(0x13F), 1);
    manager->Shutdown();
}

TEST_F(SituationManagerTest, WithoutASituationTheTickJudgesNothing)
{
    // The status is set by hand with no situation running, so any judgement made by the tick would
    // show as a change.
    mManager->mStatus = cIVQMCitySituationManager::kResultFreeDrive;
    Tick(100.0f);
    EXPECT_EQ(mManager->GetCurrentStatus(), cIVQMCitySituationManager::kResultFreeDrive);
}

TEST_F(SituationManagerTest, TheStartCountdownPausesTheCityForFourSecondsThenTheSituationRuns)
{
    cSituationCar& car = AddCar();
    auto situation = Situation(0x31);
    mManager->Run(situation, &car);
    mManager->mbCountdownPending = true;
    // The first tick only starts the countdown and its 16 ms are not counted: the next two add up
    // to 3999 ms and leave it running, whereas 4015 would have ended it.
    Tick(16.0f);
    EXPECT_EQ(mCars.mPauses, 1);
    EXPECT_TRUE(mManager->CountdownIsInProgress());
    Tick(3000.0f);
    Tick(999.0f);
    EXPECT_TRUE(mManager->CountdownIsInProgress());
    EXPECT_EQ(mManager->GetCurrentSituationTime(), 0.0f) << "the countdown is no situation time";
    EXPECT_EQ(mCars.mResumes, 0);
    // This brings the countdown to 4499 ms and ends it. The situation is then charged with the
    // whole tick of 500 ms, not just with the 499 that lie past the four seconds.
    Tick(500.0f);
    EXPECT_FALSE(mManager->CountdownIsInProgress());
    EXPECT_EQ(mCars.mResumes, 1);
    EXPECT_FLOAT_EQ(mManager->GetCurrentSituationTime(), 0.5f) << "the ending tick is judged";
}

TEST_F(SituationManagerTest, TheEndDelayCountsSecondsOfMillisecondTicks)
{
    cSituationCar& car = AddCar();
    auto situation = Situation(0x31);
    mManager->Run(situation, &car);
    mManager->HandleStatusChanged(cIVQMCitySituationManager::kResultSuccess);
    EXPECT_FLOAT_EQ(mManager->GetEndDelay(), 1.0f);
    // The delay of one second has 0.4 s left after this tick and runs out with the next 400 ms.
    // Until then neither the popup nor the win is there, so a success is counted at the end of the
    // delay and not when the status changes.
    Tick(600.0f);
    EXPECT_EQ(Posted(cVQMCitySituationManager::kMsgShowSituationPopup), 0u);
    EXPECT_EQ(mManager->GetMissionSuccessCount(0x31), 0);
    Tick(400.0f);
    EXPECT_EQ(Posted(cVQMCitySituationManager::kMsgShowSituationPopup), 1u);
    EXPECT_EQ(mManager->GetMissionSuccessCount(0x31), 1);
}

TEST_F(SituationManagerTest, TheTimeWarningSoundsOnceWhenThirtySecondsRemain)
{
    struct Case
    {
        float limit;
        int seconds;
        size_t sounds;
    };
    // With a limit of 120 s, 90 ticks leave exactly 30 s and are still silent; the 91st sounds the
    // warning, and the later ones up to 119 do not repeat it. A limit of 29 s starts below the
    // mark, so it never sounds.
    for (const Case test :
         {Case{120.0f, 90, 0}, Case{120.0f, 91, 1}, Case{120.0f, 119, 1}, Case{29.0f, 40, 0}})
    {
        cSituationCar& car = AddCar();
        auto situation = Situation(0x31);
        mManager->Run(situation, &car, test.limit);
        for (int second = 0; second < test.seconds; ++second)
            Tick(1000.0f);
        EXPECT_EQ(car.mSounds.size(), test.sounds) << test.limit << " s limit after " << test.seconds << " s";
        // Calling front on an empty vector is undefined, and two of the cases expect no sound.
        if (!car.mSounds.empty())
        {
            EXPECT_EQ(car.mSounds.front(), cVQMCitySituationManager::kTimeWarningSound);
        }
        // Detaches the manager from this pass's situation and car before the next case sets up its
        // own.
        mManager->Run(nullptr, nullptr);
    }
}

TEST_F(SituationManagerTest, OnlyAHexadecimalGuidOfTheTriggerCheatActivatesASituation)
{
    // A missing argument, text that is no hexadecimal number and a GUID of zero must all post
    // nothing.
    for (const char* nothing : {"csitrigger", "csitrigger xyz", "csitrigger 0"})
    {
        Cheat(nothing);
        EXPECT_EQ(Posted(cVQMCitySituationManager::kMsgActivateSituation), 0u) << nothing;
    }
    Cheat("csitrigger 1A2B");
    const auto posted = mServer.Posted(cVQMCitySituationManager::kMsgActivateSituation);
    ASSERT_EQ(posted.size(), 1u);
    // The digits are read as hexadecimal without needing a 0x in front.
    EXPECT_EQ(posted[0]->GetData1(), 0x1A2Bu);
    EXPECT_EQ(posted[0]->GetData2(), 1u);
    EXPECT_EQ(posted[0]->GetData3(), 0u);
}

TEST_F(SituationManagerTest, LosingTheDrivenVehicleFailsTheSituation)
{
    cSituationCar& car = AddCar();
    auto situation = Situation(0x31);
    mManager->Run(situation, &car);
    // The message names the occupant of the very car that was given to Run; the failure is set
    // while the message is handled, with no tick in between.
    Deliver(cVQMCitySituationManager::kMsgOccupantRemoved, &car.mOccupant);
    EXPECT_EQ(mManager->GetCurrentStatus(), cIVQMCitySituationManager::kResultFailure);
}

TEST_F(SituationManagerTest, AWreckAndTheCollideStateDisableTheVehicle)
{
    struct Case
    {
        uint64 event;
        uint64 state;
        bool disables;
    };
    // Event 11 disables the vehicle with a state of 0, while event 12 does so for state 20 and not
    // for state 5. The flag on the car and the failure of the situation go together.
    for (const Case test : {Case{11, 0, true}, Case{12, 20, true}, Case{12, 5, false}})
    {
        cSituationCar& car = AddCar();
        auto situation = Situation(0x31);
        mManager->Run(situation, &car);
        Deliver(cIVQMAutomaton::kMsgCallback, nullptr, &car, test.event, test.state);
        EXPECT_EQ(car.CheckAutomataFlag(cVQMCitySituationManager::kAutomatonDisabled), test.disables)
            << test.event << " " << test.state;
        EXPECT_EQ(mManager->GetCurrentStatus(), test.disables ? cIVQMCitySituationManager::kResultFailure
                                                              : cIVQMCitySituationManager::kResultInProgress);
    }
}

TEST_F(SituationManagerTest, ASuccessCountsUpToItsLimitAndATrainingMissionTakesOneSlot)
{
    cSituationCar& car = AddCar();
    auto situation = Situation(0x31);
    situation->flags = cIVQMCitySituationAdvice::kSituationFlagTrainingMission;
    // Starts one below the largest 16-bit count: the first win reaches 65535 and the second must
    // stay there, since wrapping round would give 0.
    ASSERT_TRUE(Load(*mManager, Record(2, {{0x31, 65534}}, 1)));
    for (int win = 0; win < 2; ++win)
    {
        mManager->Run(situation, &car);
        mManager->HandleSituationSuccess(situation);
    }
    EXPECT_EQ(mManager->GetMissionSuccessCount(0x31), 65535);
    // The second win finds the mission already listed, so it neither takes another slot nor saves
    // the preferences again.
    EXPECT_EQ(VQMTrainingMissions::GetSlot(mApp.mPreferences, 0), 0x31u);
    EXPECT_EQ(VQMTrainingMissions::GetSlot(mApp.mPreferences, 1), 0u);
    EXPECT_EQ(mApp.mSaves, 1);
}

TEST_F(SituationManagerTest, ASuccessPaysItsRewardsWhereTheVehicleIs)
{
    cSituationCar& car = AddCar();
    car.mPosition[0] = 100.0f;
    car.mPosition[2] = 200.0f;
    auto situation = Situation(0x31);
    situation->successEffect = "cheers";
    situation->successAura[0] = 50.0f;
    situation->successAura[1] = 20.0f;
    situation->successMoney = 5000;
    mManager->Run(situation, &car);
    mManager->HandleSituationSuccess(situation);
    ASSERT_EQ(mEffects.mMade.size(), 1u);
    EXPECT_EQ(mEffects.mMade[0]->mName, "cheers");
    EXPECT_TRUE(mEffects.mMade[0]->mStarted);
    EXPECT_EQ(mEffects.mMade[0]->mSourceTransform.translation.x, 100.0f);
    // The row holds the x and z of the vehicle, which are its position elements 0 and 2, followed
    // by the two aura values in their order.
    EXPECT_EQ(mAura.mEffects, (std::vector<std::vector<float>>{{100.0f, 200.0f, 50.0f, 20.0f}}));
    EXPECT_EQ(mBudget.mDeposits, std::vector<int64>{5000});
}

TEST_F(SituationManagerTest, AShortOrNoTimeLimitNeverFailsASituation)
{
    for (const float limit : {0.0f, 0.5f})
    {
        cSituationCar& car = AddCar();
        auto situation = Situation(0x31);
        mManager->Run(situation, &car, limit);
        // Five checks of 10000 ms run far past both limits, so a limit taken at its word would
        // have failed the situation on the first one.
        for (int tick = 0; tick < 5; ++tick)
            mManager->CheckForSuccess(10000.0f);
        EXPECT_EQ(mManager->GetCurrentStatus(), cIVQMCitySituationManager::kResultInProgress) << limit;
    }
}

TEST_F(SituationManagerTest, TheEndDelayAfterAWreckIsTheMissionsOwnWhenLonger)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        bool wrecked;
        float delay;
        float expected;
    };
    // The mission's own delay counts only for a wrecked vehicle, and only if it is finite and
    // longer than one second. Comparisons with NaN are false, so a plain maximum could let it
    // through depending on the order of its operands, and an infinite delay would never run out.
    for (const Case test : {Case{true, 3.5f, 3.5f}, Case{true, 0.5f, 1.0f}, Case{false, 3.5f, 1.0f},
                            Case{true, nan, 1.0f}, Case{true, std::numeric_limits<float>::infinity(), 1.0f}})
    {
        cSituationCar& car = AddCar();
        car.SetAutomataFlag(cVQMCitySituationManager::kAutomatonWrecked, test.wrecked);
        auto situation = Situation(0x31);
        situation->delayAfterDisabled = test.delay;
        mManager->Run(situation, &car);
        mManager->HandleStatusChanged(cIVQMCitySituationManager::kResultFailure);
        EXPECT_FLOAT_EQ(mManager->GetEndDelay(), test.expected) << test.wrecked << " " << test.delay;
    }
}

TEST_F(SituationManagerTest, PursuersSetOutEveryFiveSecondsOverHalfTheCityWhenTheMissionIsShort)
{
    cSituationCar& car = AddCar();
    auto situation = Situation(0x31);
    // The second group is one that the car manager does not make, so it must be passed over
    // without a chase.
    situation->evadeList = {kCarGroup, 0x9999};
    situation->maxTargetDistance = 10.0f;
    mManager->Run(situation, &car);
    // The interval is 5000 ms: 4999 is not enough, and 1 more sends the pursuers out. The gathered
    // time then starts anew, so the last 4999 add no second chase.
    mManager->UpdatePursuit(4999.0f);
    EXPECT_TRUE(mCars.mChases.empty());
    mManager->UpdatePursuit(1.0f);
    ASSERT_EQ(mCars.mChases.size(), 1u) << "only the groups the manager makes";
    EXPECT_EQ(mCars.mChases[0].group, kCarGroup);
    // The mission's distance of 10 would be too small a radius to find pursuers in, so the wider
    // one is used.
    EXPECT_EQ(mCars.mChases[0].radius, 512.0f);
    EXPECT_EQ(mCars.mChases[0].target, &car);
    mManager->UpdatePursuit(4999.0f);
    EXPECT_EQ(mCars.mChases.size(), 1u);
}

// Puts an interpreter into WL::spLua for the life of each test. It is set before the base fixture
// is built up and cleared only after that is torn down, so the manager has it throughout. The
// AddRef in SetUp is matched by the Release in TearDown, after which mLua must not be used.
class SituationScriptTest : public SituationManagerTest
{
protected:
    void SetUp() override
    {
        mLua->AddRef();
        ASSERT_TRUE(mLua->Open(0x7E));
        WL::spLua = mLua;
        SituationManagerTest::SetUp();
    }
    void TearDown() override
    {
        SituationManagerTest::TearDown();
        WL::spLua = nullptr;
        mLua->Close();
        mLua->Release();
    }
    // The situation with the script table the text makes.
    cJXAutoRefCount<cFakeSituation> Scripted(const std::string& table)
    {
        auto situation = Situation(0x31);
        EXPECT_EQ(mLua->DoString(("_mission_ = " + table).c_str()), 0);
        // The table is pushed from its global and kept as a reference, which has to be in the
        // situation before InitScriptRefs looks up its functions.
        mLua->GetGlobal("_mission_");
        situation->tableRef = mLua->Ref(1);
        mManager->InitScriptRefs(situation);
        return situation;
    }
    std::string Global(const char* name)
    {
        const int top = mLua->GetTop();
        // Lua's own tostring turns numbers into text, so a counter of 1 is compared as "1".
        // Putting the stack top back keeps repeated probes from piling up values.
        mLua->DoString((std::string("_probe_ = tostring(") + name + ")").c_str());
        mLua->GetGlobal("_probe_");
        const std::string value = mLua->IsString(-1) ? mLua->ToString(-1) : "";
        mLua->SetTop(top);
        return value;
    }

    cKZLua* mLua = new cKZLua;
};

TEST_F(SituationScriptTest, TheScriptsCheckDecidesWhenItAnswersANumber)
{
    struct Case
    {
        const char* answer;
        eResult result;
    };
    // Of the four answers only the numbers 1 and 2 decide. A string and the NaN that 0/0 gives
    // leave the situation in progress.
    for (const Case test : {Case{"1", cIVQMCitySituationManager::kResultSuccess},
                            Case{"2", cIVQMCitySituationManager::kResultFailure},
                            Case{"'won'", cIVQMCitySituationManager::kResultInProgress},
                            Case{"0/0", cIVQMCitySituationManager::kResultInProgress}})
    {
        cSituationCar& car = AddCar();
        auto situation =
            Scripted(std::string("{ check_success = function(t) return ") + test.answer + " end }");
        mManager->Run(situation, &car);
        EXPECT_EQ(mManager->CheckForSuccess(16.0f), test.result) << test.answer;
        mManager->InitScriptRefs(nullptr);
    }
}

TEST_F(SituationScriptTest, AFailureWithNothingToPlaceItOnlyCallsTheScript)
{
    // The count is kept in a Lua global, where the test can read it; it is nil before the first
    // call, hence the fallback to 0.
    auto situation = Scripted("{ on_failure = function(t) failed = (failed or 0) + 1 end }");
    situation->failureEffect = "smoke";
    situation->failureAura[0] = 10.0f;
    situation->failureMoney = -500;
    // Without a car there is no position, and then the money is left out along with the effect and
    // the aura.
    mManager->Run(situation, nullptr);
    mManager->HandleSituationFailure(situation);
    EXPECT_TRUE(mEffects.mMade.empty());
    EXPECT_TRUE(mAura.mEffects.empty());
    EXPECT_TRUE(mBudget.mDeposits.empty());
    EXPECT_EQ(Global("failed"), "1");
    EXPECT_EQ(mManager->GetMissionSuccessCount(0x31), 0) << "a failure counts nothing";
}

TEST_F(SituationScriptTest, TheTimeLimitFunctionFallsBackToTheBaseAdvice)
{
    ASSERT_EQ(mLua->DoString("base_citysituation_advice = { get_time_limit = function() return 99 end }"), 0);
    // Here get_time_limit is a number, not a function, so the lookup goes on to the base advice,
    // while init is found in the table itself. No on_success exists in either, so its reference
    // stays empty.
    auto situation = Scripted("{ init = function() end, get_time_limit = 5 }");
    EXPECT_NE(mManager->GetScriptRef(cVQMCitySituationManager::kScriptInit),
              cVQMCitySituationManager::kNoScriptRef);
    EXPECT_NE(mManager->GetScriptRef(cVQMCitySituationManager::kScriptGetTimeLimit),
              cVQMCitySituationManager::kNoScriptRef);
    EXPECT_EQ(mManager->GetScriptRef(cVQMCitySituationManager::kScriptOnSuccess),
              cVQMCitySituationManager::kNoScriptRef);
    mManager->InitScriptRefs(nullptr);
    EXPECT_EQ(mManager->GetScriptRef(cVQMCitySituationManager::kScriptInit),
              cVQMCitySituationManager::kNoScriptRef);
}

TEST_F(SituationScriptTest, TheTimeLimitIsTheScriptsWhenItIsAUsableNumber)
{
    struct Case
    {
        const char* table;
        float limit;
    };
    // The default of 60 s stands in for a missing function, a string, NaN, infinity, a negative
    // number and a script error. The second case returns its third argument, which shows the value
    // that the manager passes in.
    for (const Case test :
         {Case{"{}", 60.0f}, Case{"{ get_time_limit = function(t, d, v) return v end }", 22.222225f},
          Case{"{ get_time_limit = function(t, d, v) return 45 end }", 45.0f},
          Case{"{ get_time_limit = function() return 'soon' end }", 60.0f},
          Case{"{ get_time_limit = function() return 0/0 end }", 60.0f},
          Case{"{ get_time_limit = function() return 1/0 end }", 60.0f},
          Case{"{ get_time_limit = function() return -5 end }", 60.0f},
          Case{"{ get_time_limit = function() error('broken') end }", 60.0f}})
    {
        cSituationCar& car = AddCar();
        auto situation = Scripted(test.table);
        mManager->Run(situation, &car);
        EXPECT_FLOAT_EQ(mManager->GetTimeLimitSecondsFromScript(), test.limit) << test.table;
        mManager->InitScriptRefs(nullptr);
    }
}
