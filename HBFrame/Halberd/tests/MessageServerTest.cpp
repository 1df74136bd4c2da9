/*
 * Checks subscription, sending and posting on both message servers from a single thread. Recording
 * targets append their name and the message type to a shared log, which the tests compare to see
 * who received what and in which order. A target's mOnMessage hook runs inside its handler, which
 * lets a test change the server in the middle of a delivery.
 */
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXAutoMsg2Notification.h"
#include "HBFrame/Halberd/tests/MessageTestTargets.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
class MessageServer2Test : public ::testing::Test
{
protected:
    void Send(uint32 type) { mServer.MessageSend(MakeMessage(type)); }
    void Post(uint32 type, bool atFront = false) { mServer.MessagePost(MakeMessage(type), atFront); }
    // Hands out the log and leaves it empty, so a check sees the deliveries made since the last
    // one.
    std::vector<Delivery> TakeLog() { return std::exchange(mLog, {}); }

    std::vector<Delivery> mLog;
    Target2 mA{"a", mLog};
    Target2 mB{"b", mLog};
    // Declared last so that it is destroyed first: some tests leave subscriptions in place, and
    // their targets must still exist when the server goes.
    cHBMessageServer2 mServer;
};
} // namespace

TEST_F(MessageServer2Test, TypeZeroSubscribersReceiveEverything)
{
    mServer.AddNotification(&mA, 0);
    mServer.AddNotification(&mA, 7);
    mServer.AddNotification(&mB, 7);
    Send(7);
    // Type 7's list first, then the catch-all list.
    EXPECT_EQ(TakeLog(), (std::vector<Delivery>{{"a", 7}, {"b", 7}, {"a", 7}}));
    // A message of type 0 reaches the catch-all list once; it isn't delivered a second time for
    // being that list's own type.
    Send(0);
    EXPECT_EQ(TakeLog(), (std::vector<Delivery>{{"a", 0}}));
    Send(9);
    EXPECT_EQ(TakeLog(), (std::vector<Delivery>{{"a", 9}}));
}

TEST_F(MessageServer2Test, SubscriptionsAreKeptOnceAndReleasedOnRemoval)
{
    mServer.AddNotification(&mA, 4);
    // Repeating a subscription adds neither a reference nor a delivery.
    mServer.AddNotification(&mA, 4);
    EXPECT_EQ(mA.mRefCount, 1u);
    Send(4);
    EXPECT_EQ(TakeLog().size(), 1u);
    // Removing a subscription that was never made still reports success.
    EXPECT_TRUE(mServer.RemoveNotification(&mB, 4));
    EXPECT_TRUE(mServer.RemoveNotification(&mA, 4));
    EXPECT_EQ(mA.mRefCount, 0u);
    Send(4);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MessageServer2Test, PostsDrainInQueueOrderAtTheTick)
{
    mServer.AddNotification(&mA, 0);
    Post(1);
    Post(2);
    // Posted at the front, so 3 overtakes 1 and 2, which keep their own order.
    Post(3, true);
    EXPECT_EQ(mServer.GetMessageQueueSize(), 3u);
    EXPECT_TRUE(TakeLog().empty());
    mServer.OnTick(0);
    EXPECT_EQ(TakeLog(), (std::vector<Delivery>{{"a", 3}, {"a", 1}, {"a", 2}}));
}

TEST_F(MessageServer2Test, PostDuringTickWaitsOnlyWhenNotAlwaysClearing)
{
    for (bool alwaysClear : {true, false})
    {
        SCOPED_TRACE(alwaysClear);
        cHBMessageServer2 server;
        server.SetAlwaysClearQueueOnTick(alwaysClear);
        server.AddNotification(&mA, 1);
        server.AddNotification(&mB, 2);
        // The hook fires for type 1 only, since type 2 goes to b, so the posting doesn't feed
        // itself. When always clearing, the first tick delivers both messages and the second none;
        // otherwise each tick delivers one.
        mA.mOnMessage = [&] { server.MessagePost(MakeMessage(2), false); };
        server.MessagePost(MakeMessage(1), false);
        server.OnTick(0);
        EXPECT_EQ(TakeLog().size(), alwaysClear ? 2u : 1u);
        server.OnTick(0);
        EXPECT_EQ(TakeLog().size(), alwaysClear ? 0u : 1u);
        // The hook refers to this round's server, which is about to be destroyed.
        mA.mOnMessage = nullptr;
        server.RemoveNotification(&mA, 1);
        server.RemoveNotification(&mB, 2);
    }
}

TEST_F(MessageServer2Test, ChangesDuringASendKeepThatSendsTargets)
{
    mServer.AddNotification(&mA, 5);
    mServer.AddNotification(&mB, 5);
    Target2 late("late", mLog);
    // a drops b and adds late while the send runs: b still receives this
    // message, late does not.
    mA.mOnMessage = [&]
    {
        mServer.RemoveNotification(&mB, 5);
        mServer.AddNotification(&late, 5);
    };
    Send(5);
    EXPECT_EQ(TakeLog(), (std::vector<Delivery>{{"a", 5}, {"b", 5}}));
    mA.mOnMessage = nullptr;
    Send(5);
    EXPECT_EQ(TakeLog(), (std::vector<Delivery>{{"a", 5}, {"late", 5}}));
    // This target is local to the test and dies before the fixture's server, so its subscription
    // can't be left in place.
    mServer.RemoveNotification(&late, 5);
}

TEST_F(MessageServer2Test, UnsubscribingInsideTheHandlerStopsQueuedMessages)
{
    mServer.AddNotification(&mA, 3);
    // The first message removes the subscription, so the second, already queued, finds nobody at
    // the same tick.
    mA.mOnMessage = [&] { mServer.RemoveNotification(&mA, 3); };
    Post(3);
    Post(3);
    mServer.OnTick(0);
    EXPECT_EQ(TakeLog().size(), 1u);
}

TEST_F(MessageServer2Test, GeneralPostsHoldTheirTargetAndCanBeCancelled)
{
    mServer.GeneralMessagePostToTarget(MakeMessage(1), &mA);
    mServer.GeneralMessagePostToTarget(MakeMessage(2), &mB);
    mServer.GeneralMessagePostToTarget(MakeMessage(3), &mA);
    // Two posts are queued for a, and each holds its own reference.
    EXPECT_EQ(mA.mRefCount, 2u);
    mServer.CancelGeneralMessagePostsToTarget(&mB);
    EXPECT_EQ(mB.mRefCount, 0u);
    // A post made during the batch waits for the next tick.
    mA.mOnMessage = [&] { mServer.GeneralMessagePostToTarget(MakeMessage(9), &mB); };
    mServer.OnTick(0);
    EXPECT_EQ(TakeLog(), (std::vector<Delivery>{{"a", 1}, {"a", 3}}));
    EXPECT_EQ(mA.mRefCount, 0u);
    // The hook ran for both 1 and 3, so two messages of type 9 now wait for b.
    mA.mOnMessage = nullptr;
    mServer.OnTick(0);
    EXPECT_EQ(TakeLog(), (std::vector<Delivery>{{"b", 9}, {"b", 9}}));
}

TEST_F(MessageServer2Test, CreatesOnlyStandardMessages)
{
    cIHBMessage2* message = nullptr;
    ASSERT_TRUE(mServer.CreateMessage(cJXMessage2Standard::kCLSID, cIHBMessage2::kIID,
                                      reinterpret_cast<void**>(&message)));
    // The new message came with a single reference, the caller's, so one release frees it.
    EXPECT_EQ(message->Release(), 0u);
    void* none = nullptr;
    EXPECT_FALSE(mServer.CreateMessage(0x1234, cIHBMessage2::kIID, &none));
    EXPECT_FALSE(mServer.CreateMessage(cJXMessage2Standard::kCLSID, 0x1234, &none));
    EXPECT_EQ(none, nullptr);
}

TEST_F(MessageServer2Test, NotificationSetSubscribesEveryType)
{
    cJXAutoMsg2Notification set;
    set.AddMessageType(8);
    set.AddMessageType(6);
    ASSERT_TRUE(set.AddAllNotifications(&mA, &mServer));
    Send(6);
    Send(8);
    EXPECT_EQ(TakeLog().size(), 2u);
    // Subscribing took a reference for each of the two types, and both must come back.
    set.RemoveAllNotifications(&mA, &mServer);
    EXPECT_EQ(mA.mRefCount, 0u);
}

TEST(MessageServer1, DeliversOnlyToTheExactType)
{
    std::vector<Delivery> log;
    Target1 a("a", log), b("b", log);
    cHBMessageServer server;
    // There is no framework to tick it.
    EXPECT_FALSE(server.Init());
    EXPECT_TRUE(server.Shutdown());
    // Unlike on the second server, type 0 is no catch-all here: this subscription receives neither
    // the message of type 0 nor the one of type 5.
    server.AddNotification(&a, 0);
    server.AddNotification(&a, 5);
    server.AddNotification(&b, 5);
    server.MessageSend({0, 1, 2, 3});
    EXPECT_TRUE(log.empty());
    server.MessageSend({5, 0, 0, 0});
    EXPECT_EQ(log, (std::vector<Delivery>{{"a", 5}, {"b", 5}}));
    server.RemoveNotification(&a, 0);
    server.RemoveNotification(&a, 5);
    server.RemoveNotification(&b, 5);
}

TEST(MessageServer1, ReachesEverySubscriberOfAType)
{
    std::vector<Delivery> log;
    // The server keeps the addresses of the targets, so they are allocated one by one; stored by
    // value, they would move when the vector grows.
    std::vector<std::unique_ptr<Target1>> targets;
    cHBMessageServer server;
    for (int i = 0; i < 400; ++i)
    {
        targets.push_back(std::make_unique<Target1>("t", log));
        server.AddNotification(targets.back().get(), 2);
    }
    server.MessagePost({2, 0, 0, 0}, false);
    server.OnTick(0);
    EXPECT_EQ(log.size(), 400u);
    for (auto& target : targets)
        server.RemoveNotification(target.get(), 2);
}

TEST(MessageServer1, GeneralPostHoldsItsTargetUntilDelivered)
{
    std::vector<Delivery> log;
    Target1 a("a", log);
    cHBMessageServer server;
    server.GeneralMessagePostToTarget({4, 0, 0, 0}, &a);
    // No subscription exists, so this reference belongs to the queued post and is returned after
    // delivery.
    EXPECT_EQ(a.mRefCount, 1u);
    server.OnTick(0);
    EXPECT_EQ(log, (std::vector<Delivery>{{"a", 4}}));
    EXPECT_EQ(a.mRefCount, 0u);
}
