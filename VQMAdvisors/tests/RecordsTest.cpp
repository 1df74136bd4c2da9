/*
 * Checks the saved records of the advisor system, its advisors, advices, subjects and the
 * tutorial. One test sends a whole system through a package file and compares what comes back; the
 * others work on bytes in memory, where a changed version, count or sign has to make the load fail
 * and leave the object as it was. The tutorial tests also cover the translation of old numbers and
 * a quit that is settled only at the next save.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialRegistry.h"
#include "VQMAdvisors/tests/AdvisorWorld.h"
#include "VQMAdvisors/tests/RecordBytes.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"

#include <filesystem>
#include <unistd.h>

namespace
{
const cHBPersistResourceKey kSystemRecordKey{cIVQMAdvisorSystem::kCLSID, 0, 1};

// The version is the first two bytes, low byte first: 3 becomes 03 00. The record must hold at
// least those two bytes.
std::vector<uint8> WithVersion(std::vector<uint8> bytes, uint16 version)
{
    bytes[0] = uint8(version);
    bytes[1] = uint8(version >> 8);
    return bytes;
}
} // namespace

class RecordsTest : public AdvisorWorld
{
protected:
    std::string Package() const
    {
        // The process number and the test's name keep runs and tests that go on side by side from
        // sharing a file.
        return (std::filesystem::temp_directory_path() /
                ("qm-advisors-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
            .string();
    }
};

// The system, its advisor, the advisor's advices, an advice's subject and a
// pending event's subject all go through one save and come back.
TEST_F(RecordsTest, TheAdvisorsAndTheirAdvicesComeBackFromTheCitysSave)
{
    // The first advice has a trigger that holds at once, and the second waits for event 9. After
    // one tick, two advices are known but only one is current, as the loaded advisor must show
    // too.
    Script(
        "advisors = { { id = 0x2A5F877D, class_id = 0xEAC937B4, advice_type = 1 } }\n"
        "advices = { { type = 1, guid = 0x101, class_id = 0x8A09F5F4, title = 'x', trigger = '1', timeout = "
        "30,"
        " effects = { 5, 6 } }, { type = 1, guid = 0x102, class_id = 0x8A09F5F4, title = 'y', event = 9 } }");
    ASSERT_TRUE(mSystem->Init());
    Establish();
    SetDay(kFirstDay + 1);
    Tick();
    cVQMAdvisor* advisor = static_cast<cVQMAdvisor*>(mSystem->GetAdvisor(kPlanner));
    cJXAutoRefCount<cVQMAdviceSubject> subject(new cVQMAdviceSubject);
    subject->SetLocation(4, 5);
    subject->SetData1(77);
    advisor->GetAdviceByGUID(0x101)->SetEventSubject(subject);
    advisor->PushEvent(9, subject);
    const std::string path = Package();
    SaveRecordPackage(*mSystem, kSystemRecordKey, path);

    cJXAutoRefCount<cVQMAdvisorSystem> loaded(new cVQMAdvisorSystem);
    ASSERT_TRUE(LoadRecordPackage(*loaded, kSystemRecordKey, path));
    std::filesystem::remove(path);
    // Two systems are alive at this point, so the shared instance is pointed at the fixture's own
    // again.
    cVQMAdvisorSystem::spInstance = mSystem;
    cVQMAdvisor* back = static_cast<cVQMAdvisor*>(loaded->GetAdvisor(kPlanner));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetMonthCounter(), advisor->GetMonthCounter());
    EXPECT_EQ(back->GetCurrentDay(), advisor->GetCurrentDay());
    ASSERT_EQ(back->GetAdviceInfos().size(), 2u);
    EXPECT_EQ(back->GetCurrentAdvices().size(), 1u);
    cVQMAdvice* advice = static_cast<cVQMAdvice*>(back->GetAdviceByGUID(0x101));
    ASSERT_NE(advice, nullptr);
    EXPECT_TRUE(advice->CheckFlags(cIVQMAdvice::kAdviceFlagActive));
    EXPECT_EQ(advice->GetEffects(), (std::list<uint32>{5, 6}));
    ASSERT_NE(advice->GetEventSubject(), nullptr);
    EXPECT_EQ(advice->GetEventSubject()->GetData1(), 77u);
    EXPECT_EQ(advice->GetEventSubject()->GetLocationZ(), 5.0f);
    back->Shutdown();
}

TEST_F(RecordsTest, RefusedRecordsLeaveTheirObjectsAsTheyWere)
{
    cVQMAdviceSubject subject;
    subject.SetData1(3);
    EXPECT_FALSE(Load(subject, WithVersion(Bytes(subject), 3))) << "a subject of version 3";
    EXPECT_EQ(subject.GetData1(), 3u);

    cVQMAdvice advice;
    advice.SetAdvisorID(5);
    // The zeros after the version are no real advice; the version alone has to be enough for a
    // refusal.
    EXPECT_FALSE(Load(advice, WithVersion(std::vector<uint8>(40, 0), 5))) << "an advice newer than 4";
    EXPECT_EQ(advice.GetAdvisorID(), 5);

    // A count no record could hold.
    const std::vector<uint8> huge = {1, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    // After version 1 come four count bytes, low byte first: here 2147483647, and -1 in the next
    // record. Neither has a single entry behind it.
    EXPECT_FALSE(Load(*mSystem, huge));
    const std::vector<uint8> negative = {1, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_FALSE(Load(*mSystem, negative));
    EXPECT_TRUE(mSystem->GetAdvisors().empty());

    // A month counter below 0, which the advisor's next start would count
    // back from.
    cVQMAdvisor advisor;
    std::vector<uint8> negativeMonths = Bytes(advisor);
    // The counter lies 24 bytes before the end, low byte first. Writing 0x80 to its fourth byte
    // sets the sign bit, which turns 0 into -2147483648.
    const size_t monthCounter = negativeMonths.size() - 6 * 4;
    negativeMonths[monthCounter + 3] = 0x80;
    EXPECT_FALSE(Load(advisor, negativeMonths)) << "a month counter below 0";
    EXPECT_EQ(advisor.GetMonthCounter(), 0);
}

TEST_F(RecordsTest, TheTutorialRecordRoundTripsAndOldNumbersBecomeTutorials)
{
    cVQMTutorialSystem tutorial;
    tutorial.AddRef();
    const std::pair<int32, int32> cases[] = {
        {0, cVQMTutorialRegistry::kFirstTutorial}, {1, cVQMTutorialRegistry::kSecondTutorial}, {42, 42}};
    for (const auto& [saved, loaded] : cases)
    {
        // Version 2 in two bytes, the tutorial flag, task number 3 in four bytes and the
        // tutorial's number in four: 11 bytes, which is also the length when saved again.
        std::vector<uint8> bytes = {2, 0, 1, 3, 0, 0, 0, uint8(saved), 0, 0, 0};
        cVQMTutorialSystem back;
        // The object is on the stack, so it holds a reference to itself; a paired AddRef and
        // Release elsewhere then cannot bring the count to zero.
        back.AddRef();
        ASSERT_TRUE(Load(back, bytes));
        EXPECT_TRUE(back.IsTutorial());
        EXPECT_EQ(back.GetTutorialTaskNumber(), 3);
        EXPECT_EQ(back.GetTutorialGUID(), loaded) << saved;
        EXPECT_EQ(Bytes(back).size(), bytes.size());
    }
    EXPECT_FALSE(Load(tutorial, {1, 0, 1, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(tutorial.IsTutorial());
}

TEST_F(RecordsTest, AQuitTutorialIsRecordedAsFinishedAtTheNextSave)
{
    cJXAutoRefCount<cVQMTutorialSystem> tutorial(new cVQMTutorialSystem);
    tutorial->Init();
    tutorial->startTutorial();
    ASSERT_TRUE(tutorial->IsTutorial());
    tutorial->endTutorial(false);
    EXPECT_FALSE(tutorial->IsTutorial());
    // Quitting stops the tutorial at once but leaves the finish pending; the message that a save
    // is starting is what settles it.
    EXPECT_TRUE(tutorial->IsFinishPending());
    cJXAutoRefCount<cJXMessage2Standard> save(new cJXMessage2Standard);
    save->SetType(cVQMTutorialSystem::kMsgSaveStarting);
    tutorial->DoMessage(save);
    EXPECT_FALSE(tutorial->IsFinishPending());
    tutorial->Shutdown();
}
