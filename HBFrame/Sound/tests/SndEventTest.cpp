/*
 * Checks the sound event object, which is one object with two faces: the sound event and the
 * standard message. The tests build events directly to see which setters and presence flags take
 * effect, query from one face to the other, and then create events through the sound system to
 * check who owns the reference.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cHBSndEventStd.h"
#include "HBFrame/Sound/tests/cManualSndSys.h"

#include <gtest/gtest.h>

namespace
{
class cHeld : public cJXCountedObject<cHeld, eJXLastRelease::kDelete, cIHBUnknown>
{
};

cJXAutoRefCount<cIHBSndEventStd> MakeEvent(uint32 eventId, uint32 d1, uint32 d2, uint32 d3, uint32 d4)
{
    cJXAutoRefCount<cIHBSndEventStd> event(new cHBSndEventStd(eventId, d1, d2, d3, d4));
    return event;
}
} // namespace

TEST(SndEvent, TheDataFormMarksAllFourWordsPresentZerosIncluded)
{
    // Words two and four are zero on purpose: the presence flags must come from the constructor
    // used, not from the values. The default constructor sets the same message type but no flags.
    cJXAutoRefCount<cIHBSndEventStd> event = MakeEvent(1, 0x2A5C322B, 0, 7, 0);
    cIHBMessage2Standard* message = event->AsMessage2Standard();
    EXPECT_EQ(message->GetType(), 0xDB53383Bu);
    EXPECT_TRUE(event->GetHasEventId());
    EXPECT_EQ(event->GetEventId(), 1u);
    EXPECT_TRUE(message->GetHasData1() && message->GetHasData2() && message->GetHasData3() &&
                message->GetHasData4());
    EXPECT_EQ(message->GetData1(), 0x2A5C322Bu);
    EXPECT_EQ(message->GetData3(), 7u);

    cJXAutoRefCount<cIHBSndEventStd> bare(new cHBSndEventStd);
    EXPECT_EQ(bare->AsMessage2Standard()->GetType(), 0xDB53383Bu);
    EXPECT_FALSE(bare->GetHasEventId());
    EXPECT_FALSE(bare->AsMessage2Standard()->GetHasData1());
}

TEST(SndEvent, PointerWordsAndExtrasAreIgnoredAndTheObjectIsHeldUnreported)
{
    cJXAutoRefCount<cIHBSndEventStd> event = MakeEvent(2, 5, 6, 7, 8);
    cIHBMessage2Standard* message = event->AsMessage2Standard();
    int marker = 0;
    // Setting a pointer word must leave the data word of the same number alone, so 5 and 8 survive
    // and the pointers read as null.
    message->SetVoid1(&marker);
    message->SetVoid4(&marker);
    EXPECT_EQ(message->GetData1(), 5u);
    EXPECT_EQ(message->GetData4(), 8u);
    EXPECT_EQ(message->GetVoid1(), nullptr);
    EXPECT_EQ(message->GetVoid2(), nullptr);

    cJXAutoRefCount<cHeld> held(new cHeld);
    // The object is stored and handed back although its flag stays false, so a reader has to test
    // the pointer and not the flag.
    message->SetIHBUnknown(held);
    EXPECT_FALSE(message->GetHasIHBUnknown());
    EXPECT_EQ(message->GetIHBUnknown(), static_cast<cIHBUnknown*>(held));
    EXPECT_FALSE(message->GetHasExtra());
}

TEST(SndEvent, TheEventAndTheStandardFacesAreOneObject)
{
    cJXAutoRefCount<cIHBSndEventStd> event = MakeEvent(1, 0, 0, 0, 0);
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    ASSERT_TRUE(event->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()));
    EXPECT_EQ(static_cast<cIHBMessage2Standard*>(standard), event->AsMessage2Standard());
    cJXAutoRefCount<cIHBSndEventStd> back;
    ASSERT_TRUE(standard->QueryInterface(cIHBSndEventStd::kIID, back.AsPPVoidParam()));
    EXPECT_EQ(static_cast<cIHBSndEventStd*>(back), static_cast<cIHBSndEventStd*>(event));
}

TEST(SndEvent, EventCreateHandsOutOneReferenceOrFreesTheEvent)
{
    cJXAutoRefCount<cManualSndSys> sounds(new cManualSndSys);
    // Later counts are compared with this starting value, so events alive elsewhere do not disturb
    // the test.
    const uint32 live = cHBSndEventStd::CountLive();
    void* out = nullptr;
    // No face answers this interface ID, so both ways of creating fail at the query, after which
    // no event may be left alive.
    EXPECT_FALSE(sounds->EventCreate(1, 0x7E57FFFF, &out, 1, 2, 3, 4));
    EXPECT_FALSE(sounds->EventCreate(0x7E57FFFF, &out));
    EXPECT_EQ(cHBSndEventStd::CountLive(), live) << "a refused event is freed";

    cIHBSndEventStd* event = nullptr;
    // A raw pointer is used so the reference can be counted by hand: a single Release must return
    // 0 and free the event.
    ASSERT_TRUE(sounds->EventCreate(9, cIHBSndEventStd::kIID, reinterpret_cast<void**>(&event), 1, 2, 3, 4));
    EXPECT_EQ(event->GetEventId(), 9u);
    EXPECT_EQ(event->AsMessage2Standard()->GetData4(), 4u);
    EXPECT_EQ(cHBSndEventStd::CountLive(), live + 1);
    EXPECT_EQ(event->Release(), 0u);
    EXPECT_EQ(cHBSndEventStd::CountLive(), live);
}
