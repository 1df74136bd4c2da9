#include "VQMAutomata/States/tAutomataStateAttachAnim.h"
#include "VQMAutomata/States/tAutomataStateBumped.h"
#include "VQMAutomata/States/tAutomataStateChase.h"
#include "VQMAutomata/States/tAutomataStateCollide.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/States/tAutomataStatePlopJump.h"
#include "VQMAutomata/States/tAutomataStatePlummet.h"
#include "VQMAutomata/States/tAutomataStatePullOver.h"
#include "VQMAutomata/States/tAutomataStateRandomWalk.h"
#include "VQMAutomata/States/tAutomataStateRiotLeader.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Fixtures/StateTestAutomaton.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"

#include <cstring>

namespace
{
// A state of each kind and a plain one, every saved field set.
void FillEveryStateKind(cRecordAutomaton& automaton)
{
    auto* walk = automaton.AddSaved<tAutomataStateRandomWalk>(tAutomataState::kTypeRandomWalk);
    walk->heading = {0.6f, 0.0f, 0.8f};
    walk->turnTimer = 1.5f;
    walk->idleTimer = -2.0f;
    auto* riot = automaton.AddSaved<tAutomataStateRiotLeader>(tAutomataState::kTypeRiotLeader);
    riot->cellX = 12;
    riot->cellZ = -3;
    riot->direction = 2;
    auto* jump = automaton.AddSaved<tAutomataStatePlopJump>(tAutomataState::kTypePlopJump);
    jump->groundHeight = 5.0f;
    jump->verticalSpeed = 0.02f;
    auto* fall = automaton.AddSaved<tAutomataStatePlummet>(tAutomataState::kTypePlummet);
    fall->fallSpeed = 1.0f;
    fall->tiltTime = 2.0f;
    fall->baseHeight = 3.0f;
    fall->tiltRate = 4.0f;
    fall->effectTimer = 5.0f;
    automaton.AddSaved<tAutomataStatePullOver>(tAutomataState::kTypePullOver)->elapsed = 750.0f;
    auto* drive = automaton.AddSaved<tAutomataStatePlayerDrive>(tAutomataState::kTypePlayerDrive);
    drive->throttle = 0.75f;
    drive->holdTime[3] = 400.0f;
    auto* bumped = automaton.AddSaved<tAutomataStateBumped>(tAutomataState::kTypeBumped);
    for (int i = 0; i < 4; ++i)
        bumped->vectors[i] = {float(i), float(i * 2), float(i * 3)};
    automaton.AddSaved<tAutomataStateCollide>(tAutomataState::kTypeCollide);
    auto* anim = automaton.AddSaved<tAutomataStateAttachAnim>(tAutomataState::kTypeAttachAnim);
    anim->playMode = 3;
    anim->handled = true;
    automaton.AddSaved<tAutomataStateChase>(tAutomataState::kTypeChase);
    auto* scripted = automaton.AddSaved<tAutomataState>(tAutomataState::kTypeScripted);
    scripted->timeout = 2500.0f;
    scripted->final = true;
    scripted->sfx = 0x1234;
    scripted->anim = 5;
    scripted->savedFlags = 0x80;
}

cJXAutoRefCount<cRecordAutomaton> FilledAutomaton()
{
    cJXAutoRefCount<cRecordAutomaton> automaton(new cRecordAutomaton);
    automaton->SetFields();
    FillEveryStateKind(*automaton);
    return automaton;
}
} // namespace

TEST_F(AutomatonRecordTest, WrittenAndReadKeepsEveryFieldAndStateAsSaved)
{
    auto original = FilledAutomaton();
    bool written = false;
    const std::string bytes = Write(*original, written);
    ASSERT_TRUE(written);

    cJXAutoRefCount<cRecordAutomaton> read(new cRecordAutomaton);
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_EQ(Write(*read, written), bytes);

    const auto states = read->States();
    ASSERT_EQ(states.size(), 11u);
    EXPECT_EQ(states[0]->type, tAutomataState::kTypeRandomWalk);
    EXPECT_FLOAT_EQ(tAutomataState::As<tAutomataStateRandomWalk>(states[0], 11)->idleTimer, -2.0f);
    EXPECT_EQ(tAutomataState::As<tAutomataStateRiotLeader>(states[1], 8)->cellZ, -3);
    EXPECT_FLOAT_EQ(tAutomataState::As<tAutomataStatePlummet>(states[3], 14)->tiltRate, 4.0f);
    auto* drive = tAutomataState::As<tAutomataStatePlayerDrive>(states[5], 16);
    EXPECT_FLOAT_EQ(drive->throttle, 0.75f);
    EXPECT_FLOAT_EQ(drive->holdTime[3], tAutomataStatePlayerDrive::kDriveCommand_INACTIVE);
    EXPECT_EQ(tAutomataState::As<tAutomataStateAttachAnim>(states[8], 19)->playMode, 3u);
    const tAutomataState* top = states.back();
    EXPECT_EQ(top->type, tAutomataState::kTypeScripted);
    EXPECT_FLOAT_EQ(top->timeout, 2500.0f);
    EXPECT_TRUE(top->final);
    EXPECT_EQ(top->savedFlags, 0x80u);
    for (const tAutomataState* state : states)
        EXPECT_EQ(state->behavior, nullptr);
    // Nothing entered: the entered state would have played its sound.
    EXPECT_TRUE(read->mCalls.empty());
    EXPECT_EQ(read->GetPriority(), 200);
    EXPECT_EQ(read->Group(), 0x1402u);
    EXPECT_EQ(read->GetModelResourceKey(1).instance, 0x22u);
}

TEST_F(AutomatonRecordTest, TransientControllerAndUnsavableCallbacksAreLeftOut)
{
    cJXAutoRefCount<cRecordAutomaton> automaton(new cRecordAutomaton);
    cJXAutoRefCount<cRecordingAutomataController> transient(new cRecordingAutomataController);
    transient->mFlags = cIVQMAutomataController::kControllerTransient;
    automaton->SetAttraction(transient);
    automaton->AddSaved<tAutomataState>(tAutomataState::kTypeIdle)->controller = transient;
    cJXAutoRefCount<cAutomatonEventRecorder> listener(new cAutomatonEventRecorder);
    automaton->AddCallback(listener);
    bool written = false;
    const std::string bytes = Write(*automaton, written);
    ASSERT_TRUE(written);

    cJXAutoRefCount<cRecordAutomaton> read(new cRecordAutomaton);
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_EQ(read->AttractionController(), nullptr);
    EXPECT_EQ(read->States().front()->controller, nullptr);
    EXPECT_EQ(read->CallbackCount(), 0u);
}

TEST_F(AutomatonRecordTest, OlderVersionsLoadWithoutGroupOrSavedFlags)
{
    cJXAutoRefCount<cRecordAutomaton> automaton(new cRecordAutomaton);
    automaton->SetFields();
    automaton->AddSaved<tAutomataState>(tAutomataState::kTypeScripted)->savedFlags = 0x80;
    bool written = false;
    std::string bytes = Write(*automaton, written);

    // Version 7 without the group word at the end.
    std::string version7 = bytes.substr(0, bytes.size() - 4);
    version7[0] = 7;
    cJXAutoRefCount<cRecordAutomaton> read(new cRecordAutomaton);
    ASSERT_TRUE(Read(version7, *read));
    EXPECT_EQ(read->Group(), 0u);

    // A state record of version 2 without its saved flags.
    const size_t state = FindStateRecord(bytes, tAutomataState::kTypeScripted);
    ASSERT_NE(state, std::string::npos);
    std::string oldState = bytes;
    oldState[state + 4] = 2;
    oldState.erase(state + kStateBaseBytesBeforeFlags, 4);
    cJXAutoRefCount<cRecordAutomaton> older(new cRecordAutomaton);
    ASSERT_TRUE(Read(oldState, *older));
    EXPECT_EQ(older->States().front()->savedFlags, 0u);
    EXPECT_EQ(older->Group(), 0x1402u);
}

// Each spoilt record is refused and the automaton keeps what it had.
TEST_F(AutomatonRecordTest, SpoiltRecordsAreRefusedWhole)
{
    auto original = FilledAutomaton();
    bool written = false;
    const std::string bytes = Write(*original, written);
    const size_t state = FindStateRecord(bytes, tAutomataState::kTypeRandomWalk);
    ASSERT_NE(state, std::string::npos);
    const size_t stateCount = state - 4;

    struct tSpoilt
    {
        const char* what;
        std::string bytes;
    };
    std::vector<tSpoilt> cases = {
        {"newer version", bytes},
        {"cut in the states", bytes.substr(0, state + 20)},
        {"cut before the group", bytes.substr(0, bytes.size() - 2)},
        {"state count past the end", bytes},
        {"newer state version", bytes},
        {"state the automaton does not make", bytes},
    };
    cases[0].bytes[0] = 9;
    std::memset(&cases[3].bytes[stateCount], 0x7F, 4);
    cases[4].bytes[state + 4] = 4;
    std::memset(&cases[5].bytes[state], 0x66, 4);

    for (const tSpoilt& spoilt : cases)
    {
        cJXAutoRefCount<cRecordAutomaton> read(new cRecordAutomaton);
        read->AddSaved<tAutomataState>(tAutomataState::kTypeIdle);
        EXPECT_FALSE(Read(spoilt.bytes, *read)) << spoilt.what;
        EXPECT_EQ(read->States().size(), 1u) << spoilt.what;
        EXPECT_EQ(read->Group(), 0u) << spoilt.what;
    }
}

TEST_F(AutomatonRecordTest, ReferencesComeBackAsTheSavedObjects)
{
    RegisterRecordAutomatonClass();
    cJXAutoRefCount<cRecordAutomaton> leader(new cRecordAutomaton);
    leader->SetFields();
    cJXAutoRefCount<cRecordAutomaton> follower(new cRecordAutomaton);
    follower->SetLeader(leader);
    follower->AddCallback(leader);
    follower->AddSaved<tAutomataStateChase>(tAutomataState::kTypeChase)->target = leader;
    SaveRecord("refs.dat", kAutomatonKey, *follower);

    cJXAutoRefCount<cRecordAutomaton> read(new cRecordAutomaton);
    ASSERT_TRUE(LoadRecord("refs.dat", kAutomatonKey, cVQMCOMSerializer::kCurrentSaveVersion, *read));
    auto* readLeader = static_cast<cRecordAutomaton*>(read->GetLeader());
    ASSERT_NE(readLeader, nullptr);
    EXPECT_EQ(readLeader->Group(), 0x1402u);
    EXPECT_EQ(read->CallbackCount(), 1u);
    EXPECT_EQ(tAutomataState::As<tAutomataStateChase>(read->States().front(), 52)->target, readLeader);
}
