/*
 * Drives the resident balloon advice through scripted entries and checks what it takes from them:
 * pictures, sounds, texts, trigger and status flags. The fixture installs a picture manager as the
 * global resource manager, StartWith runs a script and initialises the advisor system, and Load
 * then builds an advice from one entry. That order matters, because Init reads the entry and looks
 * up its pictures. The fixture keeps the loaded advices until TearDown, so the tests can work with
 * plain pointers. One test hands its advices to a balloon window procedure to see which of them
 * goes on show.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "VQMAdvisors/Residents/cVQMMyZellBalloonAdvice.h"
#include "VQMAdvisors/Residents/cVQMMyZellBalloonWinProc.h"
#include "VQMAdvisors/tests/AdvisorWorld.h"
#include "VQMAdvisors/tests/Residents/FakeMyZellOwner.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"

#include <string>
#include <utility>

namespace nsBalloonAdviceTest
{
constexpr uint32 kBalloonPictureType = 0x856DDBAC;

// Balloon advices loaded from the scripts' "advices", with the balloon
// pictures 0xB1 (8 x 6), 0xB2 (13 x 7) and 0xB3 (5 x 11) in the resources.
class BalloonAdvice : public AdvisorWorld
{
protected:
    // The base world comes up first and the picture manager is installed after it, so that it is
    // in place before a test loads its first advice.
    void SetUp() override
    {
        AdvisorWorld::SetUp();
        WL::spRM = mPictures;
        AddPicture(0xB1, 8, 6);
        AddPicture(0xB2, 13, 7);
        AddPicture(0xB3, 5, 11);
    }
    void TearDown() override
    {
        // The advices are shut down and released while the resource manager and the advisor world
        // still exist; the global pointer is cleared before the base class takes that world down.
        for (cJXAutoRefCount<cVQMMyZellBalloonAdvice>& advice : mAdvices)
            advice->Shutdown();
        mAdvices.clear();
        WL::spRM = nullptr;
        AdvisorWorld::TearDown();
    }
    void AddPicture(uint32 instance, uint32 width, uint32 height)
    {
        // The group is the advice's own kIconGroup, so a script reaches a picture by giving its
        // instance number in a balloon_icon field.
        mPictures->AddPicture({kBalloonPictureType, cVQMMyZellBalloonAdvice::kIconGroup, instance}, width,
                              height);
    }
    // The scripts' "advices" holds the entries given, in order.
    void StartWith(const std::string& entries)
    {
        // A failing ASSERT leaves this helper but not the calling test, which would then go on
        // with an advisor system that did not initialise.
        Script("advisors = {}\nadvices = { " + entries + " }\n");
        ASSERT_TRUE(mSystem->Init());
    }
    // A balloon advice on entry index, and whether it initialised.
    cVQMMyZellBalloonAdvice* Load(int32 index, bool* initialised = nullptr)
    {
        // The advice is stored even when Init fails, so the returned pointer stays valid until
        // TearDown and a refused advice can still be examined. The index counts from 1, as the
        // script's entries do.
        cJXAutoRefCount<cVQMMyZellBalloonAdvice> advice(new cVQMMyZellBalloonAdvice);
        const bool result = advice->Init(index);
        if (initialised)
            *initialised = result;
        mAdvices.push_back(advice);
        return advice;
    }

    cJXAutoRefCount<cPictureManager> mPictures{new cPictureManager};
    std::vector<cJXAutoRefCount<cVQMMyZellBalloonAdvice>> mAdvices;
};

TEST_F(BalloonAdvice, ReadsEachPresentLoadablePictureInFieldOrderAndMakesMagentaTransparent)
{
    struct Case
    {
        const char* fields;
        std::vector<uint32> ids;
    };
    // Fields that are 0, name no stored picture (0x999) or hold a table or a boolean are skipped
    // without leaving a gap: 0xB3, 0x999, 0xB1 gives two icons, numbered 0 and 1. A string counts
    // by its number, so '178' is 0xB2. The last case fills ten fields but expects nine pictures,
    // because balloon_icon10 is not read.
    const Case cases[] = {
        {"balloon_icon1 = 0, balloon_icon2 = 0xB2", {0xB2}},
        {"balloon_icon1 = 0xB3, balloon_icon2 = 0x999, balloon_icon9 = 0xB1", {0xB3, 0xB1}},
        {"balloon_icon1 = '178', balloon_icon3 = {}, balloon_icon4 = true", {0xB2}},
        {"balloon_icon1 = 0xB1, balloon_icon2 = 0xB2, balloon_icon3 = 0xB3, balloon_icon4 = 0xB1, "
         "balloon_icon5 = 0xB2, balloon_icon6 = 0xB3, balloon_icon7 = 0xB1, balloon_icon8 = 0xB2, "
         "balloon_icon9 = 0xB3, balloon_icon10 = 0xB1",
         {0xB1, 0xB2, 0xB3, 0xB1, 0xB2, 0xB3, 0xB1, 0xB2, 0xB3}},
    };
    std::string entries;
    for (const Case& each : cases)
        entries += std::string("{ guid = 1, trigger = '1', ") + each.fields + " },";
    StartWith(entries);
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        bool initialised = false;
        cVQMMyZellBalloonAdvice* advice = Load(int32(index + 1), &initialised);
        EXPECT_TRUE(initialised) << index;
        ASSERT_EQ(advice->GetIconBalloonCount(), int32(cases[index].ids.size())) << index;
        for (int32 icon = 0; icon < advice->GetIconBalloonCount(); ++icon)
        {
            EXPECT_EQ(advice->GetIconBalloonID(icon), cases[index].ids[size_t(icon)]) << index;
            cIHBBuffer* picture = advice->GetIconBalloon(icon);
            ASSERT_NE(picture, nullptr);
            uint32 key = 0;
            EXPECT_TRUE(picture->GetTransparentColor(key));
            EXPECT_EQ(key, picture->ConvertRGBValueToNative(255, 0, 255));
        }
        // The count is the first index past the end; there and at -1 the picture is null, and past
        // the end the ID is 0.
        const int32 count = advice->GetIconBalloonCount();
        EXPECT_EQ(advice->GetIconBalloon(count), nullptr);
        EXPECT_EQ(advice->GetIconBalloon(-1), nullptr);
        EXPECT_EQ(advice->GetIconBalloonID(count), 0u);
    }
}

TEST_F(BalloonAdvice, InitialisesWithAPictureOrABalloonTextOnly)
{
    // Init needs something to present. Entry 1 has words, entry 3 has a picture, and entry 2 fails
    // because its picture cannot be found and its text is empty.
    StartWith("{ guid = 1, balloon_message = 'Look at that!' },"
              "{ guid = 2, balloon_icon1 = 0x999, balloon_message = '' },"
              "{ guid = 3, balloon_icon1 = 0xB1 },");
    bool initialised = false;
    Load(1, &initialised);
    EXPECT_TRUE(initialised);
    Load(2, &initialised);
    EXPECT_FALSE(initialised);
    // The left side of && is evaluated first, so Load has written initialised before the right
    // side reads it.
    EXPECT_TRUE(Load(3, &initialised)->GetIconBalloonCount() == 1 && initialised);
    Load(4, &initialised);
    EXPECT_FALSE(initialised) << "an entry that is not there";
}

TEST_F(BalloonAdvice, ReadsTheSoundsOfEachSexAndTheChance)
{
    struct Case
    {
        const char* fields;
        uint32 male, female;
        int32 chance;
    };
    // balloon_sound serves both sexes and the _m or _f field replaces it for one of them. In the
    // second case the male sound becomes 0x52 while the female one stays 0x51. Tables and
    // non-numeric strings count as absent, '83' reads as 83, and a chance of 99.9 is cut to 99.
    // 0xF0000001 checks that an ID above the signed 32-bit range survives.
    const Case cases[] = {
        {"balloon_sound = 0x51", 0x51, 0x51, 0},
        {"balloon_sound = 0x51, balloon_sound_m = 0x52, balloon_sound_chance = 40", 0x52, 0x51, 40},
        {"balloon_sound_m = 0x52", 0x52, 0, 0},
        {"balloon_sound_f = '83', balloon_sound_chance = 99.9", 0, 83, 99},
        {"balloon_sound = 0xF0000001, balloon_sound_f = {}, balloon_sound_chance = false", 0xF0000001,
         0xF0000001, 0},
        {"balloon_sound = 'loud', balloon_sound_m = 7", 7, 0, 0},
    };
    std::string entries;
    for (const Case& each : cases)
        entries += std::string("{ guid = 1, balloon_icon1 = 0xB1, ") + each.fields + " },";
    StartWith(entries);
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        cVQMMyZellBalloonAdvice* advice = Load(int32(index + 1));
        EXPECT_EQ(advice->GetSoundID(true), cases[index].male) << index;
        EXPECT_EQ(advice->GetSoundID(false), cases[index].female) << index;
        EXPECT_EQ(advice->GetSoundChance(), cases[index].chance) << index;
    }
}

TEST_F(BalloonAdvice, TriggersOnlyWhileOnShowAndNeverOnceFinished)
{
    StartWith("{ guid = 1, title = 'x', balloon_icon1 = 0xB1, trigger = '1' },"
              "{ guid = 2, title = 'x', balloon_icon1 = 0xB1, trigger = '0' }");
    cVQMMyZellBalloonAdvice* advice = Load(1);
    // The raw trigger is the script's condition alone, while GetTrigger also asks for the advice
    // to be on show or active.
    EXPECT_TRUE(advice->GetRawTrigger());
    EXPECT_FALSE(advice->GetTrigger()) << "not shown yet";
    advice->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusShown, true);
    EXPECT_TRUE(advice->GetTrigger());
    advice->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusFinished, true);
    EXPECT_FALSE(advice->GetTrigger());
    // Clearing all the status bits removes shown and finished together, so the active flag set
    // next is the sole reason for the trigger to hold again.
    advice->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusAll, false);
    EXPECT_FALSE(advice->CheckStatusFlags(cIVQMMyZellBalloonAdvice::kStatusAll));
    advice->SetFlags(cIVQMAdvice::kAdviceFlagActive, true);
    EXPECT_TRUE(advice->GetTrigger()) << "an active advice of its advisor";

    cVQMMyZellBalloonAdvice* silent = Load(2);
    silent->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusShown, true);
    EXPECT_FALSE(silent->GetTrigger());
    EXPECT_FALSE(silent->GetRawTrigger());
}

TEST_F(BalloonAdvice, GoingOnShowRebuildsStaleTextsIncludingTheBalloonText)
{
    StartWith("{ guid = 1, balloon_icon1 = 0xB1, balloon_message = 'Hello' }");
    cVQMMyZellBalloonAdvice* advice = Load(1);
    advice->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusQueued, true);
    EXPECT_TRUE(advice->CheckFlags(cIVQMAdvice::kAdviceFlagTextStale)) << "queued is not shown";
    // CheckStatusFlags is true when any bit of the mask is set: here queued is on and shown is
    // not.
    EXPECT_TRUE(advice->CheckStatusFlags(cIVQMMyZellBalloonAdvice::kStatusQueued |
                                         cIVQMMyZellBalloonAdvice::kStatusShown));
    advice->SetStatusFlags(cIVQMMyZellBalloonAdvice::kStatusShown, true);
    EXPECT_FALSE(advice->CheckFlags(cIVQMAdvice::kAdviceFlagTextStale));
    EXPECT_NE(std::string(advice->GetTextBalloon().ToChar()).find("Hello"), std::string::npos);
    EXPECT_EQ(advice->GetTextBalloonID(), 0u);
}

// A resident with one event balloon to say.
class cEventSpeaker : public cFakeMyZellOwner
{
public:
    // exchange empties mpEvent as it hands the balloon out, so a second request gets null until a
    // test sets the next one.
    cIVQMMyZellBalloonAdvice* GetNextBalloonEventAdvice() override { return std::exchange(mpEvent, nullptr); }

    cIVQMMyZellBalloonAdvice* mpEvent = nullptr;
};

TEST_F(BalloonAdvice, ABalloonOfWordsOnlyIsFinishedUnshownWhenAnEventBringsItUp)
{
    StartWith("{ guid = 1, balloon_message = 'Only words' }, { guid = 2, balloon_icon1 = 0xB3 }");
    bool initialised = false;
    cVQMMyZellBalloonAdvice* words = Load(1, &initialised);
    ASSERT_TRUE(initialised);
    cVQMMyZellBalloonAdvice* picture = Load(2);
    cEventSpeaker speaker;
    // The procedure is not initialised: set_new_balloon chooses a balloon and updates its status
    // without a window having been made.
    cJXAutoRefCount<cVQMMyZellBalloonWinProc> window(new cVQMMyZellBalloonWinProc(&speaker));
    speaker.mpEvent = words;
    // The words-only advice passed Init, yet the window paints pictures, so it is marked finished,
    // does not become the current one, and the call reports that nothing new is shown.
    EXPECT_FALSE(window->set_new_balloon());
    EXPECT_TRUE(words->CheckStatusFlags(cIVQMMyZellBalloonAdvice::kStatusFinished));
    EXPECT_FALSE(words->CheckStatusFlags(cIVQMMyZellBalloonAdvice::kStatusShown));
    EXPECT_EQ(window->GetCurrentAdvice(), nullptr);

    speaker.mpEvent = picture;
    EXPECT_TRUE(window->set_new_balloon());
    EXPECT_TRUE(picture->CheckStatusFlags(cIVQMMyZellBalloonAdvice::kStatusShown));
    EXPECT_EQ(window->GetCurrentAdvice(), static_cast<cIVQMMyZellBalloonAdvice*>(picture));
}

TEST_F(BalloonAdvice, AnswersItsInterfacesAndClass)
{
    StartWith("{ guid = 1, balloon_icon1 = 0xB1 }");
    cVQMMyZellBalloonAdvice* advice = Load(1);
    // out is an untyped pointer, so each result is compared with the matching base of the advice,
    // whose address can differ from that of the object. Each Release gives back the reference
    // taken by the QueryInterface before it.
    void* out = nullptr;
    ASSERT_TRUE(advice->QueryInterface(cIVQMMyZellBalloonAdvice::kIID, &out));
    EXPECT_EQ(out, static_cast<cIVQMMyZellBalloonAdvice*>(advice));
    advice->Release();
    ASSERT_TRUE(advice->QueryInterface(cVQMMyZellBalloonAdvice::kAdvicePartIID, &out));
    EXPECT_EQ(out, static_cast<cVQMAdvice*>(advice));
    advice->Release();
    ASSERT_TRUE(advice->QueryInterface(cIVQMAdvice::kIID, &out));
    EXPECT_EQ(out, advice->AsIVQMAdvice());
    advice->Release();
    EXPECT_EQ(advice->GetHBCLSID(), 0x6B70EFADu);
    EXPECT_EQ(ZADID_cVQMMyZellBalloonAdviceCLSID(), 0x6B70EFADu);
}
} // namespace nsBalloonAdviceTest
