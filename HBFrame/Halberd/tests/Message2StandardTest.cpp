/*
 * Checks the standard message's flags, data slots, string ownership, factory method and ordering,
 * then how the notification set treats repeats. Messages come from MakeMessage, which writes the
 * type and the first data word. Reference counts are read by taking one extra reference and
 * looking at what AddRef returns.
 */
#include "HBFrame/Halberd/cJXAutoMsg2Notification.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/MessageTestTargets.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

TEST(Message2Standard, TypeFlagFollowsTheType)
{
    // MakeMessage calls SetData1(0) even without a second argument, which is why the first word's
    // flag is up below.
    auto message = MakeMessage(5);
    EXPECT_EQ(message->GetType(), 5u);
    message->SetType(0);
    EXPECT_EQ(message->GetType(), 0u);
    // Only a set word raises its flag, and zero counts as set.
    EXPECT_TRUE(message->GetHasData1());
    EXPECT_FALSE(message->GetHasData2());
    message->SetData2(0);
    EXPECT_TRUE(message->GetHasData2());
}

TEST(Message2Standard, PointerAndWordShareTheSlot)
{
    auto message = MakeMessage(1);
    int value = 0;
    message->SetVoid3(&value);
    EXPECT_TRUE(message->GetHasData3());
    EXPECT_EQ(message->GetData3(), reinterpret_cast<uintptr_t>(&value));
    message->SetData4(0x1122334455667788ull);
    EXPECT_EQ(message->GetVoid4(), reinterpret_cast<void*>(0x1122334455667788ull));
}

TEST(Message2Standard, HoldsOneReferenceToItsString)
{
    // The string starts at zero references: the test's own makes 1, the message's 2 and the probe
    // 3, although SetString ran twice.
    cJXString* text = new cJXString("hello");
    text->AddRef();
    auto message = MakeMessage(1);
    message->SetString(text);
    message->SetString(text);
    EXPECT_EQ(text->AddRef(), 3u);
    text->Release();

    cIHBString* out = nullptr;
    ASSERT_TRUE(message->GetString(cIHBString::kIID, reinterpret_cast<void**>(&out)));
    EXPECT_STREQ(out->ToChar(), "hello");
    out->Release();

    // Setting null gives up the message's reference, so the test's last Release reaches 0.
    message->SetString(nullptr);
    EXPECT_FALSE(message->GetHasString());
    out = nullptr;
    EXPECT_FALSE(message->GetString(cIHBString::kIID, reinterpret_cast<void**>(&out)));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(text->Release(), 0u);
}

TEST(Message2Standard, CreateGivesAnEmptyMessageOfTheSameType)
{
    // The source carries 42 in its first word; the created message takes over the type but not the
    // word.
    auto source = MakeMessage(7, 42);
    cIHBMessage2Standard* created = nullptr;
    ASSERT_TRUE(source->Create(cIHBMessage2Standard::kIID, reinterpret_cast<void**>(&created)));
    EXPECT_EQ(created->GetType(), 7u);
    EXPECT_FALSE(created->GetHasData1());
    EXPECT_EQ(created->AddRef(), 2u);
    created->Release();
    created->Release();

    void* none = nullptr;
    EXPECT_FALSE(source->Create(0x12345678, &none));
    EXPECT_EQ(none, nullptr);
}

TEST(Message2Standard, ComparesByType)
{
    auto three = MakeMessage(3, 1);
    auto otherThree = MakeMessage(3, 2);
    auto five = MakeMessage(5);
    EXPECT_TRUE(*three < *five);
    EXPECT_FALSE(*five < *three);
    EXPECT_FALSE(*three == *five);
    EXPECT_TRUE(*three == *otherThree);
}

TEST(AutoMsg2Notification, DuplicateTypesAreReportedButTheRestAdded)
{
    // The repeated 2 makes the call return false, yet 1 is in the set afterwards, so adding it
    // again fails too.
    const uint32 types[] = {1, 2, 2};
    cJXAutoMsg2Notification set;
    EXPECT_FALSE(set.AddMessageTypes(types, 3));
    EXPECT_TRUE(set.AddMessageType(3));
    EXPECT_FALSE(set.AddMessageType(1));
}

TEST(AutoMsg2Notification, WithoutAServerNothingIsSubscribed)
{
    cJXAutoMsg2Notification set;
    set.AddMessageType(1);
    EXPECT_FALSE(set.AddAllNotifications(nullptr));
}
