/*
 * Runs short byte programs through a cue track player and checks the registers they leave, the
 * errors they report and whether the track still plays. Programs that are settled by a single Play
 * call sit in a table, and one loop gives each of them a fresh track. The other tests need elapsed
 * time or a cue list: there Update passes milliseconds to the player, and registers are set from
 * outside before or between the updates. Errors gather in the fixture's mErrors, which tracks of
 * the same test share.
 */
#include "HBFrame/Sound/CueMan/cCueList.h"
#include "HBFrame/Sound/CueMan/tests/CueTrackFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace nsCueReg;

namespace
{
// Filled by position in the table below, so the order of the fields must not change.
struct tCodeCase
{
    const char* name;
    // Operands longer than a byte have their low byte first: 0x00 0x04 0x00 0x00 in the first case
    // loads 1024.
    std::vector<uint8> code;
    std::vector<std::pair<int32, int32>> registers;
    // The exact messages in the order they are reported; an empty list means that none may appear.
    std::vector<std::string> errors;
    // Whether the track still plays right after Play, before any time has passed.
    bool running;
};

// Compared as whole strings, so a changed wording in the player has to be repeated here.
const char* const kTooMany = "Too many instructions executed without wait (infinite loop?)";
const char* const kPastEnd = "Track code runs past the end of its data block";

// A register nobody stored to reads 0, so an expected 0 can also show that a later load was not
// reached, as for register 5 after the call of an unknown entry. In the loop without wait each
// pass takes two instructions, so a stop at the 102nd leaves the counter at 51. The most negative
// 32-bit value has no positive counterpart; abs therefore keeps it, and dividing it by -1 is
// reported as an overflow.
const tCodeCase kCodeCases[] = {
    {"loadl stores a word", {0x05, 0x14, 0x00, 0x04, 0x00, 0x00, 0x0C}, {{20, 1024}}, {}, false},
    {"jump on zero",
     {0x04, 0x05, 0x00, 0x3E, 0x10, 0x00, 0x00, 0x00, 0x04, 0x06,
      0x01, 0x0C, 0,    0,    0,    0,    0x04, 0x06, 0x02, 0x0C},
     {{6, 2}},
     {},
     false},
    {"register byte 75 acts on register 1",
     {0x04, 0x4B, 0x07, 0x0C},
     {{1, 7}},
     {"Illegal Register Id"},
     false},
    {"register byte 74 is legal", {0x04, 0x4A, 0x09, 0x0C}, {{74, 9}}, {}, false},
    {"return with an empty stack ends", {0x08, 0x04, 0x05, 0x01, 0x0C}, {{5, 0}}, {}, false},
    {"an add giving 0 sets the zero flag",
     {0x04, 0x02, 0x05, 0x05, 0x03, 0xFB, 0xFF, 0xFF, 0xFF, 0x10, 0x02, 0x03, 0x3E,
      0x15, 0x00, 0x00, 0x00, 0x04, 0x06, 0x01, 0x0C, 0x04, 0x06, 0x02, 0x0C},
     {{2, 0}, {6, 2}},
     {},
     false},
    {"compare range inside jumps on not zero",
     {0x04, 0x05, 0x05, 0x04, 0x06, 0x01, 0x04, 0x07, 0x09, 0x55, 0x05, 0x06, 0x07, 0x3F,
      0x17, 0x00, 0x00, 0x00, 0x04, 0x08, 0x01, 0x0C, 0x00, 0x04, 0x08, 0x02, 0x0C},
     {{8, 2}},
     {},
     false},
    {"a loop without wait is stopped at its 102nd instruction",
     {0x2F, 0x05, 0x0D, 0x00, 0x00, 0x00, 0x00},
     {{5, 51}},
     {kTooMany},
     false},
    {"random with equal bounds",
     {0x04, 0x06, 0x07, 0x04, 0x07, 0x07, 0x18, 0x05, 0x06, 0x07, 0x0C},
     {{5, 7}},
     {},
     false},
    {"kill track 0 kills the caller",
     {0x04, 0x05, 0x00, 0x33, 0x05, 0x04, 0x06, 0x01, 0x0C},
     {{6, 0}, {44, 0}},
     {},
     false},
    {"stop track 0 does nothing",
     {0x04, 0x05, 0x00, 0x5A, 0x05, 0x04, 0x06, 0x01, 0x0C},
     {{6, 1}},
     {},
     false},
    {"a wait holds the track", {0x04, 0x3C, 0x10, 0x09, 0x3C, 0x04, 0x06, 0x01, 0x0C}, {{6, 0}}, {}, true},
    {"illegal opcodes are reported", {0x1A}, {}, {"Illegal Instruction"}, false},
    {"abs keeps the most negative value",
     {0x05, 0x05, 0x00, 0x00, 0x00, 0x80, 0x19, 0x05, 0x0C},
     {{5, int32(0x80000000)}},
     {},
     false},
    {"adds wrap",
     {0x05, 0x05, 0xFF, 0xFF, 0xFF, 0x7F, 0x2F, 0x05, 0x0C},
     {{5, int32(0x80000000)}},
     {},
     false},
    // Code from files is checked: a fault ends the track instead of reading
    // past the block.
    {"a jump outside the block",
     {0x0D, 0x00, 0x01, 0x00, 0x00},
     {},
     {"Jump outside the track data block"},
     false},
    {"an operand past the end", {0x05, 0x14, 0x00}, {}, {kPastEnd}, false},
    {"running off the end", {0x04, 0x05, 0x01}, {{5, 1}}, {kPastEnd}, false},
    {"a call of an unknown entry",
     {0x0A, 0x99, 0x99, 0x00, 0x00, 0x04, 0x05, 0x01, 0x0C},
     {{5, 0}},
     {"Call of an unknown entry point"},
     false},
    {"calls nest 64 deep", {0x07, 0x00, 0x00, 0x00, 0x00}, {}, {"Call stack overflow"}, false},
    {"division by zero stores 0",
     {0x04, 0x05, 0x07, 0x04, 0x06, 0x00, 0x12, 0x05, 0x06, 0x0C},
     {{5, 0}},
     {"Division by zero"},
     false},
    {"the most negative value divided by -1 stores 0",
     {0x05, 0x05, 0x00, 0x00, 0x00, 0x80, 0x05, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x05, 0x06, 0x0C},
     {{5, 0}},
     {"Division overflow"},
     false},
};
} // namespace

class TrackCode : public CueTrackFixture
{
};

TEST_F(TrackCode, EachProgramLeavesItsRegistersErrorsAndState)
{
    for (const tCodeCase& test : kCodeCases)
    {
        // Without this, the messages of the case before would be compared as well.
        mErrors.clear();
        cJXAutoRefCount<cCueTrackPlayer> track = Track(Code(test.code));
        // No Update follows, so what is checked is the state after the first run of the code
        // alone.
        track->Play(0, 0, 0, 0);
        for (const auto& [reg, value] : test.registers)
            EXPECT_EQ(track->GetRegisterVal(reg), value) << test.name << ": register " << reg;
        EXPECT_EQ(mErrors, test.errors) << test.name;
        EXPECT_EQ(track->IsPlaying(), test.running) << test.name;
        // One case leaves its track waiting. Killing it here keeps it from staying active while
        // the next cases run.
        track->Kill();
    }
}

TEST_F(TrackCode, WaitsAndRetriesRunAgainOnLaterCallbacks)
{
    // r5 < r6 holds the track; once r5 catches up it goes on.
    cJXAutoRefCount<cCueTrackPlayer> track =
        Track(Code({0x04, 0x06, 0x03, 0x51, 0x05, 0x06, 0x04, 0x07, 0x01, 0x0C}));
    track->Play(0, 0, 0, 0);
    EXPECT_EQ(track->WaitMs(), 2) << "a retry waits 2 ms";
    // The first load takes three bytes, so offset 3 is the comparison itself. The position stays
    // on it during a retry, so that it is evaluated again instead of being passed.
    EXPECT_EQ(track->CodePosition(), 3u) << "on the waiting instruction";
    // Register 5 is still 0 and the bound in register 6 is 3, so the code stays where it is
    // however much time goes by.
    track->Update(20);
    EXPECT_EQ(track->GetRegisterVal(7), 0);
    // The store alone does not resume the code. The comparison is looked at again only when the
    // running 2 ms wait is over, hence the two updates of 1 ms.
    track->SetRegisterVal(5, 3, true);
    track->Update(1);
    EXPECT_EQ(track->GetRegisterVal(7), 0) << "1 ms of the 2 passed";
    track->Update(1);
    EXPECT_EQ(track->GetRegisterVal(7), 1);
    EXPECT_FALSE(track->IsRunning());
}

TEST_F(TrackCode, ListIndexClampsToTheLastItemAndStoresZeroForANegativeIndex)
{
    cJXAutoRefCount<cCueList> list(new cCueList);
    // None of the items is 0, so a register that is not 0 after the random choice must have
    // received one of them.
    for (int32 item : {4, 8, 15})
        list->Add(item);
    cJXAutoRefCount<cCueTrackPlayer> track =
        Track(Code({0x04, 0x07, 0x05, 0x5F, 0x08, 0x07, 0x05, 0x07, 0xFF, 0xFF, 0xFF, 0xFF, 0x5F, 0x09, 0x07,
                    0x27, 0x0A, 0x0C}));
    // The list has to be attached before Play, because the code reads it during that call.
    track->SetCueList(list);
    // Filled with 99 beforehand, so the 0 found later is a real store and not just an untouched
    // register.
    track->SetRegisterVal(9, 99, true);
    track->Play(0, 0, 0, 0);
    // Index 5 lies beyond the three items, so the last one, 15, is taken.
    EXPECT_EQ(track->GetRegisterVal(8), 15);
    EXPECT_EQ(track->GetRegisterVal(9), 0);
    EXPECT_NE(track->GetRegisterVal(10), 0) << "a choice from the list";
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(TrackCode, RampsStepTowardTheirTargetAndStopThere)
{
    struct tRampCase
    {
        int32 rate;
        std::vector<int32> values;
    };
    // 20 ms steps from 0 toward 100.
    for (const tRampCase& ramp :
         {tRampCase{3000, {60, 100, 100}}, tRampCase{0, {0, 0, 0}}, tRampCase{-3000, {60, 100, 100}}})
    {
        // The program waits 100 ms, longer than the 60 ms of updates below, so the track is alive
        // through the whole ramp.
        cJXAutoRefCount<cCueTrackPlayer> track =
            Track(Code({0x04, 0x3C, 0x64, 0x09, 0x3C, 0x0D, 0x03, 0, 0, 0}));
        // The ramp is described by four registers: which register moves, where to, how fast per
        // second, and whether it is active.
        track->SetRegisterVal(kRegRampRegister, 5, true);
        track->SetRegisterVal(kRegRampTarget, 100, true);
        track->SetRegisterVal(kRegRampRate, ramp.rate, true);
        track->SetRegisterVal(kRegRampActive, 1, true);
        track->Play(0, 0, 0, 0);
        std::vector<int32> values;
        std::vector<int32> active;
        for (int step = 0; step < 3; ++step)
        {
            track->Update(20);
            values.push_back(track->GetRegisterVal(5));
            active.push_back(track->GetRegisterVal(kRegRampActive));
        }
        // At 3000 per second a 20 ms step adds 60; the second would reach 120 and is cut to 100.
        // The rate of -3000 gives the same values, so its size counts and the direction comes from
        // the target.
        EXPECT_EQ(values, ramp.values) << "rate " << ramp.rate;
        // A rate of 0 can never arrive, so that ramp is switched off at the first step with the
        // value unchanged. The other two are still short of the target then.
        EXPECT_EQ(active.front(), ramp.rate == 0 ? 0 : 1) << "rate " << ramp.rate;
        EXPECT_EQ(active.back(), 0) << "rate " << ramp.rate;
        track->Kill();
    }
}
