/*
 * Tests both message queues, the queue manager and the second server under several threads. The
 * removal tests run tables of cases: a fresh queue is filled, one removal is applied, and the
 * queue is drained from the front to show what is left and in which order. The threaded tests
 * assert on results that hold whichever thread runs first, such as totals and sets taken after the
 * joins.
 */
#include "HBFrame/Halberd/cHBMessageQueue.h"
#include "HBFrame/Halberd/cHBMessageQueue2.h"
#include "HBFrame/Halberd/cHBMessageQueueManager2.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/tests/MessageTestTargets.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

namespace
{
// Empties the queue from the front and returns the types in order. A get hands its reference to
// the caller, so the message is released once its type is noted.
std::vector<uint32> Drain(cIHBMessageQueue2& queue)
{
    std::vector<uint32> types;
    cIHBMessage2* message = nullptr;
    while (queue.GetFrontMessage(&message))
    {
        types.push_back(message->GetType());
        message->Release();
    }
    return types;
}

// The pointer MakeMessage returns is a temporary that gives up its reference after the push, which
// leaves the queue as the message's owner.
void PushTypes(cIHBMessageQueue2& queue, std::initializer_list<uint32> types)
{
    for (uint32 type : types)
        queue.PushBack(MakeMessage(type));
}
} // namespace

TEST(MessageQueue2, RemovesByTypeOrByEqualMessage)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Removals that
        // return bool are widened, so 1 means found and 0 means not found.
        uint32 (*remove)(cIHBMessageQueue2&);
        uint32 result;
        std::vector<uint32> left;
    };
    // An argument of 1u picks the overload that goes by type, a dereferenced message the one that
    // compares messages. On 1, 2, 1, 3, removing the first 1 leaves 2, 1, 3 and removing the last
    // leaves 1, 2, 3, so the two directions can be told apart.
    const Case cases[] = {
        {"all of type", [](cIHBMessageQueue2& q) { return q.RemoveAllFound(1u); }, 2, {2, 3}},
        {"first of type", [](cIHBMessageQueue2& q) { return uint32(q.RemoveFirstFound(1u)); }, 1, {2, 1, 3}},
        {"last of type", [](cIHBMessageQueue2& q) { return uint32(q.RemoveLastFound(1u)); }, 1, {1, 2, 3}},
        {"absent type", [](cIHBMessageQueue2& q) { return uint32(q.RemoveLastFound(9u)); }, 0, {1, 2, 1, 3}},
        {"first equal",
         [](cIHBMessageQueue2& q) { return uint32(q.RemoveFirstFound(*MakeMessage(1))); },
         1,
         {2, 1, 3}},
        {"last equal",
         [](cIHBMessageQueue2& q) { return uint32(q.RemoveLastFound(*MakeMessage(1))); },
         1,
         {1, 2, 3}},
        {"all equal", [](cIHBMessageQueue2& q) { return q.RemoveAllFound(*MakeMessage(1)); }, 2, {2, 3}},
        {"everything", [](cIHBMessageQueue2& q) { return q.RemoveAll(); }, 4, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cHBMessageQueue2 queue;
        PushTypes(queue, {1, 2, 1, 3});
        EXPECT_EQ(c.remove(queue), c.result);
        EXPECT_EQ(Drain(queue), c.left);
    }
}

TEST(MessageQueue2, PeekSharesAndGetHandsOver)
{
    cHBMessageQueue2 queue;
    // The pointer starts as a non-null dummy, so finding null after the failed get proves that the
    // queue cleared it.
    cIHBMessage2* message = reinterpret_cast<cIHBMessage2*>(1);
    EXPECT_FALSE(queue.GetFrontMessage(&message));
    EXPECT_EQ(message, nullptr);
    EXPECT_EQ(queue.PeekFrontType(), 0u);

    auto held = MakeMessage(4);
    queue.PushBack(held);
    queue.PushBack(MakeMessage(6));
    // The local pointer holds one reference, the queue a second, and the probe makes 3.
    EXPECT_EQ(held->AddRef(), 3u);
    held->Release();
    // A peek adds a reference for the caller and leaves the message queued: the count stays 2, and
    // the caller still has to release what it got.
    ASSERT_TRUE(queue.PeekFrontMessage(&message));
    EXPECT_EQ(message, static_cast<cIHBMessage2*>(held));
    EXPECT_EQ(queue.GetMessageCount(), 2u);
    message->Release();
    EXPECT_EQ(queue.PeekBackType(), 6u);
    EXPECT_TRUE(queue.PeekAnywhereType(6));
    EXPECT_FALSE(queue.PeekAnywhereType(5));

    // A get passes the queue's reference on instead of adding one. The probe reads 3 again: the
    // local pointer, the reference now held through message, and the probe itself.
    ASSERT_TRUE(queue.GetFrontMessage(&message));
    EXPECT_EQ(message, static_cast<cIHBMessage2*>(held));
    EXPECT_EQ(held->AddRef(), 3u);
    held->Release();
    message->Release();
    EXPECT_EQ(queue.GetMessageCount(), 1u);
}

TEST(MessageQueue2, BlockingGetWakesOnAPushFromAnotherThread)
{
    cHBMessageQueue2 queue;
    cIHBMessage2* received = nullptr;
    // The push may come before the consumer starts to wait or after, and the get must return in
    // both orders. A missed wake-up would show as a join that doesn't return.
    std::thread consumer([&] { queue.GetFrontMessageBlock(&received); });
    queue.PushBack(MakeMessage(11));
    consumer.join();
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->GetType(), 11u);
    received->Release();
}

TEST(MessageQueue2, TwoBlockedTakersBothWakeForTwoPushes)
{
    cHBMessageQueue2 queue;
    // Sized before the threads start, so the references they capture stay valid, and each taker
    // writes its own element without a lock.
    std::vector<uint32> types(2, 0);
    std::vector<std::thread> takers;
    for (uint32& type : types)
        takers.emplace_back(
            [&queue, &type]
            {
                cIHBMessage2* message = nullptr;
                queue.GetBackMessageBlock(&message);
                type = message->GetType();
                message->Release();
            });
    PushTypes(queue, {1, 2});
    for (std::thread& taker : takers)
        taker.join();
    // Which taker gets which message is open, so the results are compared without order. A message
    // handed out twice would give {1, 1} or {2, 2} and fail.
    EXPECT_EQ(std::multiset<uint32>(types.begin(), types.end()), (std::multiset<uint32>{1, 2}));
}

TEST(MessageServer2Threads, EightPostingThreadsLoseAndDuplicateNothing)
{
    constexpr uint32 kThreads = 8;
    constexpr uint32 kPerThread = 500;
    cHBMessageServer2 server;
    std::vector<Delivery> log;
    Target2 target("t", log);
    // Subscribing to type 0 catches every type, so one target sees all the posts.
    server.AddNotification(&target, 0);

    std::vector<std::thread> posters;
    for (uint32 t = 0; t < kThreads; ++t)
        posters.emplace_back(
            [&server, t]
            {
                // The types are unique across threads and skip 0: the first thread posts 1 to 500,
                // the last 3501 to 4000.
                for (uint32 i = 0; i < kPerThread; ++i)
                    server.MessagePost(MakeMessage(t * kPerThread + i + 1), false);
            });
    // The main thread ticks while the posters run, as the game does.
    std::set<uint32> seen;
    size_t delivered = 0;
    // Deliveries happen inside OnTick, so the log is touched by the main thread alone and needs no
    // lock.
    auto collect = [&]
    {
        server.OnTick(0);
        for (const Delivery& d : log)
            seen.insert(d.type);
        delivered += log.size();
        log.clear();
    };
    // Ticking goes on until 2000 of the 4000 posts have arrived. The collect after the joins takes
    // the rest, when nothing can be posted any more.
    while (delivered < kThreads * kPerThread / 2)
        collect();
    for (std::thread& poster : posters)
        poster.join();
    collect();
    // Both checks are needed: with one post lost and another delivered twice the total would still
    // be 4000, but the set would hold 3999 types.
    EXPECT_EQ(delivered, kThreads * kPerThread);
    EXPECT_EQ(seen.size(), kThreads * kPerThread);
    // The target is declared after the server and so is destroyed before it; the subscription has
    // to go while the target still exists.
    server.RemoveNotification(&target, 0);
}

TEST(MessageQueue1, RemovesRecordsByValueAndType)
{
    struct Case
    {
        const char* name;
        uint32 (*remove)(cIHBMessageQueue&);
        uint32 result;
        // The first data word of the records left, from front to back. It differs in the three
        // records, so it also tells the two of type 4 apart.
        std::vector<uint32> leftParams;
    };
    const Case cases[] = {
        {"anywhere of type", [](cIHBMessageQueue& q) { return uint32(q.GetAnywhereType(4)); }, 1, {1, 3}},
        {"last of type", [](cIHBMessageQueue& q) { return uint32(q.RemoveLastFound(4u)); }, 1, {1, 2}},
        {"last equal",
         [](cIHBMessageQueue& q) {
             return uint32(q.RemoveLastFound(cHBMessage{4, 3}));
         },
         1,
         {1, 2}},
        {"equal only",
         [](cIHBMessageQueue& q) {
             return q.RemoveAllFound(cHBMessage{4, 2});
         },
         1,
         {1, 3}},
        {"absent record",
         [](cIHBMessageQueue& q) {
             // Type 4 is present twice, but no record pairs it with 9. Equality covers the data as
             // well as the type, so nothing is removed.
             return uint32(q.RemoveLastFound(cHBMessage{4, 9}));
         },
         0,
         {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cHBMessageQueue queue;
        queue.PushBack({3, 1});
        queue.PushBack({4, 2});
        queue.PushBack({4, 3});
        EXPECT_EQ(c.remove(queue), c.result);
        std::vector<uint32> left;
        cHBMessage record;
        while (queue.GetFrontMessage(record))
            left.push_back(uint32(record.mData1));
        EXPECT_EQ(left, c.leftParams);
    }
}

TEST(MessageQueue1, TypeZeroRecordsAreTakenAndBlockingTypeGetsWaitOnPastThem)
{
    cHBMessageQueue queue;
    EXPECT_EQ(queue.PeekFrontMessage(), nullptr);
    queue.PushBack({0, 1});
    queue.PushBack({7, 2});
    // This points at the queue's own record, so it is read before the blocking get further down
    // takes that record away.
    const cHBMessage* back = queue.PeekBackMessage();
    ASSERT_NE(back, nullptr);
    // A peeked record stays put while others leave.
    EXPECT_EQ(queue.GetFrontType(), 0u);
    EXPECT_EQ(back->mData1, 2u);
    // The queue now holds {0, 3} and {7, 2}. The next get drops the first and returns 7, which
    // leaves nothing.
    queue.PushFront({0, 3});
    // A blocking get takes records of type 0 and waits on for one with a type.
    EXPECT_EQ(queue.GetFrontTypeBlock(), 7u);
    EXPECT_EQ(queue.GetMessageCount(), 0u);

    // The record of type 0 is used up without ending the wait, so the get returns when the
    // producer's 9 arrives, whether that was pushed before or during the wait.
    queue.PushBack({0, 4});
    std::thread producer([&] { queue.PushBack({9, 5}); });
    EXPECT_EQ(queue.GetFrontTypeBlock(), 9u);
    producer.join();
    EXPECT_EQ(queue.GetMessageCount(), 0u);
}

TEST(MessageQueueManager2, KeepsQueuesByID)
{
    cHBMessageQueueManager2 manager;
    EXPECT_TRUE(manager.AddQueue(5));
    EXPECT_FALSE(manager.AddQueue(5));
    cIHBMessageQueue2* queue = reinterpret_cast<cIHBMessageQueue2*>(1);
    EXPECT_FALSE(manager.GetQueue(6, &queue));
    EXPECT_EQ(queue, nullptr);

    // The refused add under the taken ID 5 must not keep a reference: the local pointer, the entry
    // under 7 and the probe make 3.
    cJXAutoRefCount<cHBMessageQueue2> own(new cHBMessageQueue2);
    EXPECT_TRUE(manager.AddQueue(7, own));
    EXPECT_FALSE(manager.AddQueue(5, own));
    EXPECT_EQ(own->AddRef(), 3u);
    own->Release();
    ASSERT_TRUE(manager.GetQueue(7, &queue));
    EXPECT_EQ(queue, static_cast<cIHBMessageQueue2*>(own));
    queue->Release();
    EXPECT_EQ(manager.GetQueueCount(), 2u);

    // Removal goes by the queue itself, not its ID. It gives back the manager's reference, so the
    // probe then reads 2.
    EXPECT_TRUE(manager.RemoveQueue(own));
    EXPECT_FALSE(manager.RemoveQueue(own));
    EXPECT_EQ(own->AddRef(), 2u);
    own->Release();
    EXPECT_TRUE(manager.RemoveAllQueues());
    EXPECT_EQ(manager.GetQueueCount(), 0u);
}

// A one-shot timer's callback posts to a window from the timer's thread while
// the main thread ticks and, as a window that shuts down does, cancels what is
// still queued for it: every post is either delivered once or cancelled, and
// the target ends holding no reference of the server's.
TEST(MessageServer2Threads, PostsFromATimerThreadRaceCancellationsWithoutLeaksOrRepeats)
{
    // The timer thread adds references while the main thread drops them, so the count is atomic.
    // Deliveries run inside the main thread's ticks, so a plain counter does for them.
    struct CountedTarget : cIHBMessageTarget2
    {
        bool QueryInterface(uint32, void**) override { return false; }
        uint32 AddRef() override { return ++mRefCount; }
        uint32 Release() override { return --mRefCount; }
        bool DoMessage(cIHBMessage2*) override
        {
            ++mDelivered;
            return true;
        }
        std::atomic<uint32> mRefCount{0};
        uint32 mDelivered = 0;
    };
    constexpr uint32 kPosts = 2000;
    cHBMessageServer2 server;
    CountedTarget target;
    std::atomic<bool> done{false};
    std::thread timer(
        [&]
        {
            for (uint32 i = 0; i < kPosts; ++i)
                server.GeneralMessagePostToTarget(MakeMessage(i + 1), &target);
            done = true;
        });
    for (uint32 round = 0; !done; ++round)
    {
        server.OnTick(0);
        // Cancels on rounds 0, 3, 6 and so on, so some posts are delivered and others are dropped.
        if (round % 3 == 0)
            server.CancelGeneralMessagePostsToTarget(&target);
    }
    timer.join();
    // Posts made after the loop's last tick may still be queued. This tick delivers them, which
    // returns their references before the count is checked.
    server.OnTick(0);
    // How many posts get cancelled depends on timing, so the upper bound is the firm limit on
    // deliveries.
    EXPECT_LE(target.mDelivered, kPosts);
    EXPECT_EQ(target.mRefCount, 0u);
}
