/*
 * Exercises the handler list of a started sound system through DoEvent, which calls the handlers
 * before it returns. Handlers made by the fixture share the mAsked log, so its content gives both
 * who was asked and in what order. An mAction callback runs inside the dispatch, where it can
 * change the list or read the event.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/tests/SndSysFixture.h"

using SndSysHandlers = SndSysFixture;

TEST_F(SndSysHandlers, TheHandlerRegisteredLastTakesTheEventUntilItLeaves)
{
    // The newest handler is asked first and, as it accepts, the event stops there: the log has no
    // "older" until "newer" has left.
    auto older = Handler(true, "older");
    auto newer = Handler(true, "newer");
    mSounds->RegisterEventHandler(older);
    mSounds->RegisterEventHandler(newer);

    EXPECT_TRUE(mSounds->DoEvent(1, 10, 0, 0, 0));
    EXPECT_EQ(mAsked, (std::vector<std::string>{"newer"}));

    EXPECT_TRUE(mSounds->UnregisterEventHandler(newer));
    EXPECT_TRUE(mSounds->UnregisterEventHandler(newer)) << "also when it is not registered";
    EXPECT_TRUE(mSounds->DoEvent(1, 11, 0, 0, 0));
    EXPECT_EQ(mAsked, (std::vector<std::string>{"newer", "older"}));
}

TEST_F(SndSysHandlers, ARegisteredHandlerRegisteredAgainIsOneEntryAtTheFront)
{
    auto first = Handler(false, "first");
    auto second = Handler(false, "second");
    mSounds->RegisterEventHandler(first);
    mSounds->RegisterEventHandler(second);
    // Registering a listed handler moves it to the front instead of adding a second entry. Both
    // refuse, so the event passes through the whole list and a duplicate would show up in the log.
    mSounds->RegisterEventHandler(first);

    EXPECT_FALSE(mSounds->DoEvent(2, 0, 0, 0, 0)) << "nobody consumed it";
    EXPECT_EQ(mAsked, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SndSysHandlers, ChangesMadeDuringADispatchApplyFromTheNextEvent)
{
    auto late = Handler(true, "late");
    auto leaving = Handler(false, "leaving");
    auto host = Handler(false, "host");
    // The changes are made while the event is on its way: "leaving" is still asked after its
    // removal, and "late" is not asked yet.
    host->mAction = [&](cIHBSndEventStd*)
    {
        mSounds->RegisterEventHandler(late);
        mSounds->UnregisterEventHandler(leaving);
    };
    mSounds->RegisterEventHandler(leaving);
    mSounds->RegisterEventHandler(host);

    EXPECT_FALSE(mSounds->DoEvent(1, 0, 0, 0, 0));
    EXPECT_EQ(mAsked, (std::vector<std::string>{"host", "leaving"}));

    mAsked.clear();
    // Without the action the second event changes nothing more. "late", now at the front, accepts
    // and so ends the dispatch.
    host->mAction = nullptr;
    EXPECT_TRUE(mSounds->DoEvent(1, 0, 0, 0, 0));
    EXPECT_EQ(mAsked, (std::vector<std::string>{"late"}));
}

TEST_F(SndSysHandlers, TheDispatchFormsCarryTheirObjectOrText)
{
    auto handler = Handler(true);
    cJXAutoRefCount<cJXString> text(new cJXString("siren"));
    std::string seenText;
    cIHBUnknown* seenObject = nullptr;
    handler->mAction = [&](cIHBSndEventStd* event)
    {
        cIHBMessage2Standard* message = event->AsMessage2Standard();
        seenObject = message->GetIHBUnknown();
        cJXAutoRefCount<cIHBString> held;
        if (message->GetString(cIHBString::kIID, held.AsPPVoidParam()))
            seenText.assign(held->Data(), held->Strlen());
        EXPECT_EQ(message->GetData4(), 4u);
    };
    mSounds->RegisterEventHandler(handler);

    EXPECT_TRUE(mSounds->DoEvent(3, static_cast<cIHBString*>(text), 1, 2, 3, 4));
    EXPECT_EQ(seenText, "siren");
    EXPECT_TRUE(mSounds->DoEvent(3, static_cast<cIHBUnknown*>(handler), 1, 2, 3, 4));
    EXPECT_EQ(seenObject, static_cast<cIHBUnknown*>(handler));
}

TEST_F(SndSysHandlers, TheReleaseListIsEmptiedAfterEachDispatch)
{
    cJXAutoRefCount<cRecordingHandler> kept(new cRecordingHandler(false));
    EXPECT_TRUE(mSounds->AddToMainlineReleaseList(kept));
    // One reference is held by kept, one by the list, and AddRef makes and returns the third.
    // After the dispatch the list's reference is gone, so the same call gives 2.
    EXPECT_EQ(kept->AddRef(), 3u) << "the list holds a reference";
    kept->Release();
    mSounds->DoEvent(1, 0, 0, 0, 0);
    EXPECT_EQ(kept->AddRef(), 2u);
    kept->Release();
}
