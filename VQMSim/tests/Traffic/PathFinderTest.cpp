/*
 * Tests the trip search from its parts up to whole trips. The priority queue, the node store and
 * the list of parked nodes are first tried alone, partly against simple reference containers.
 * Searches then run over cells laid by hand: a test lays paths, sets start and end, calls FindPath
 * and reads the route, length and end cell, and random street plans are checked against a plain
 * least-cost model. A found trip's length becomes the limit of the next search, so tests that
 * search again set the maximum length anew. Likewise, laying a cell adds to the paths it has, so
 * tests that reuse a cell clear it first.
 */
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Utility/cVQMCompressedRouteReader.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMSim/Traffic/TripNodePriorityQueue.h"
#include "VQMSim/Traffic/TripNodeStore.h"
#include "VQMSim/Traffic/TripParkedNodes.h"
#include "VQMSim/tests/Simulator/NullVQMOrdinanceSimulator.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"
#include "VQMSim/tests/Traffic/PathFinderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <queue>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace
{
// Value initialisation clears the other fields, so the node starts without a parent and neither
// parked nor in the open list.
TripNode ScoredNode(float score)
{
    TripNode node{};
    node.score = score;
    return node;
}
} // namespace

// Fixes which of several equal scores comes out first as well as the order of different ones.
// Among routes of equal cost that order can decide which is found, so a change to the heap may
// alter routes without altering any cost.
TEST(TripNodePriorityQueueTest, PopsInScoreOrderAndEqualScoresLeaveTheHigherNodeFirst)
{
    // b rises above a; c, pushed below a with b's score, stays below b.
    TripNode a = ScoredNode(2.0f), b = ScoredNode(1.0f), c = ScoredNode(1.0f);
    TripNodePriorityQueue queue;
    for (TripNode* node : {&a, &b, &c})
        queue.Push(node);
    EXPECT_EQ(queue.Pop(), &b);
    EXPECT_EQ(queue.Pop(), &c);
    EXPECT_EQ(queue.Pop(), &a);
    EXPECT_EQ(queue.Pop(), nullptr);

    // Many nodes, beyond the first hundred slots, come out sorted.
    std::mt19937 random(7);
    // Sized in advance because the queue holds pointers to the nodes and the vector must not
    // reallocate under it.
    std::vector<TripNode> nodes(500);
    for (TripNode& node : nodes)
    {
        // Only 50 different scores among 500 nodes, so ties are frequent.
        node.score = float(random() % 50);
        queue.Push(&node);
    }
    // The score is changed first and the queue is told afterwards. All the others are zero or
    // more, so -1 must bring this node to the top from wherever it stood.
    nodes[10].score = -1.0f;
    queue.UpdateNode(&nodes[10]);
    EXPECT_EQ(queue.Pop(), &nodes[10]);
    float last = -1.0f;
    while (TripNode* node = queue.Pop())
    {
        EXPECT_GE(node->score, last);
        last = node->score;
    }
}

// Reorder serves scores that were changed in place, including upwards. Node 0 goes from the lowest
// score to 100, above the 39 of the last node, so node 1 must now come first.
TEST(TripNodePriorityQueueTest, ReorderRestoresTheOrderAfterScoresRose)
{
    std::vector<TripNode> nodes(40);
    TripNodePriorityQueue queue;
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        nodes[i].score = float(i);
        queue.Push(&nodes[i]);
    }
    nodes[0].score = 100.0f;
    queue.Reorder();
    EXPECT_EQ(queue.Pop(), &nodes[1]);
}

// Trip locations of every kind: any cell, travel type and edges, start and
// off-map states.
uint32 RandomTripLocation(std::mt19937& random)
{
    // The order in which C++ evaluates these arguments is not fixed, so one seed can give other
    // keys under another compiler. The tests that use this must therefore hold for whatever keys
    // come out.
    const uint32 key =
        TripNode::MakeTripLocation(int(random() % 256), int(random() % 256), uint8(random() % 9),
                                   uint8(random() % 4), uint8(random() % 4), random() % 5 == 0);
    return random() % 7 == 0 ? key | TripNode::kStartBit : key;
}

// A key must lead to the same node however far the store has grown, and clearing must make its
// kept memory look new. The off-map bit and the start bit are part of the key, so states that
// agree in everything else still get nodes of their own.
TEST(TripNodeStoreTest, KeepsOneNodePerKeyAcrossBlocksUntilCleared)
{
    TripNodeStore store;
    const uint32 offMap = TripNode::MakeTripLocation(0, 5, 1, 0, 2, true);
    TripNode* edge = store.GetNode(offMap);
    // An off-map state stands for the ring cell beyond its edge.
    EXPECT_EQ(edge->x, -1);
    EXPECT_EQ(edge->z, 5);
    EXPECT_EQ(edge->travelType, 1);
    // The key spelled out: the off-map bit, edge 2 from bit 26, travel type 1 from bit 16, column
    // 0 and row 5. Edge 0 adds nothing.
    EXPECT_EQ(offMap, 0x80000000u | (2u << 26) | (1u << 16) | 5u);
    // The same cell and edges: in the city, or a start state.
    const uint32 inCity = TripNode::MakeTripLocation(0, 5, 1, 0, 2, false);
    EXPECT_NE(store.GetNode(inCity), edge);
    EXPECT_NE(store.GetNode(inCity | TripNode::kStartBit), store.GetNode(inCity));

    std::mt19937 random(5);
    std::vector<uint32> keys;
    for (int i = 0; i < 20000; ++i)
    {
        const uint32 key = RandomTripLocation(random);
        // Asked before GetNode, which makes the node when it is missing. A key drawn twice is thus
        // listed once.
        if (!store.FindNode(key))
            keys.push_back(key);
        store.GetNode(key)->cost = 1.0f;
    }
    // The three extra nodes are those made above. If a random key happens to equal one of them,
    // FindNode finds it and it is not listed, so the sum still holds.
    EXPECT_EQ(store.GetNodeCount(), keys.size() + 3);
    EXPECT_EQ(store.GetNode(offMap), edge);
    for (const uint32 key : keys)
        ASSERT_EQ(store.FindNode(key)->key, key);

    store.Clear();
    EXPECT_EQ(store.GetNodeCount(), 0u);
    EXPECT_EQ(store.FindNode(offMap), nullptr);
    // Every node that comes back from the kept blocks and tables is new.
    size_t costed = 0;
    for (const uint32 key : keys)
    {
        EXPECT_EQ(store.FindNode(key), nullptr);
        TripNode* again = store.GetNode(key);
        // Every listed node was given a cost of 1 before the clearing, so memory handed out again
        // without a reset would be counted here.
        costed += again->cost != 0.0f || again->parent || again->inOpenList || again->parked;
    }
    EXPECT_EQ(costed, 0u);
    EXPECT_EQ(store.GetNodeCount(), keys.size());
}

namespace
{
// TakeBack hands each node it still holds to the callback and leaves the list empty.
std::vector<const TripNode*> TakeBackParked(TripParkedNodes& parked)
{
    std::vector<const TripNode*> back;
    parked.TakeBack([&](TripNode& node) { back.push_back(&node); });
    return back;
}
} // namespace

// A parked node is one left out of the open list for now. KeepUnpopped works out which of them
// that list would still contain: a node is gone once a higher score has come out after its latest
// parking.
TEST(TripParkedNodesTest, KeepsOnlyWhatTheOpenListWouldStillHold)
{
    TripParkedNodes parked;
    // Given out: a higher score came out after it. Still held: only lower
    // or equal scores came out after it, or none.
    TripNode outByLaterPop = ScoredNode(5.0f), heldAtTie = ScoredNode(6.0f), heldAfterAll = ScoredNode(1.0f);
    // Parked again after its score went down: its latest parking decides.
    TripNode lowered = ScoredNode(9.0f);
    // Back in the open list meanwhile.
    TripNode pushed = ScoredNode(2.0f);
    parked.Park(outByLaterPop);
    parked.Park(lowered);
    parked.Park(pushed);
    // A cleared flag is how a node that went back to the open list is recognised; its entry in the
    // parked list no longer counts.
    pushed.parked = false;
    parked.NotePop(3.0f);
    parked.NotePop(6.0f);
    parked.Park(heldAtTie);
    lowered.score = 2.0f;
    parked.Park(lowered);
    parked.NotePop(4.0f);
    parked.NotePop(6.0f);
    parked.Park(heldAfterAll);

    // Score 5 was followed by a pop of 6, so that node is gone. The lowered node counts with its
    // second parking at score 2, and the pop of 4 after it removes it; its first parking at 9
    // would have kept it. The node at 6 saw 4 and then 6, nothing higher, and stays. The last one
    // saw no pop at all.
    parked.KeepUnpopped();
    EXPECT_FALSE(outByLaterPop.parked);
    EXPECT_FALSE(lowered.parked);
    // Back in their parking order, each once.
    EXPECT_EQ(TakeBackParked(parked), (std::vector<const TripNode*>{&heldAtTie, &heldAfterAll}));
    EXPECT_FALSE(heldAtTie.parked);
    EXPECT_TRUE(TakeBackParked(parked).empty());
}

// Once the open list has run empty, every node parked along the way would have come out as well.
// DropAll therefore clears the flag as well as the entry.
TEST(TripParkedNodesTest, AnOpenListRunEmptyHoldsNothing)
{
    TripParkedNodes parked;
    TripNode node = ScoredNode(1.0f);
    parked.Park(node);
    parked.DropAll();
    EXPECT_FALSE(node.parked);
    EXPECT_TRUE(TakeBackParked(parked).empty());
}

// Improve joins finding, making and comparing in one call. It returns the node when it is new or
// its cost went down, and null when the offered cost is equal or higher, so the caller knows
// whether there is anything to expand.
TEST(TripNodeStoreTest, ImproveTakesOnlyALowerCostAndMakesEachNodeOnce)
{
    // A step state and a start state of one cell, a step state of another
    // travel type; each made once and then only lowered.
    TripNodeStore store;
    const uint32 step = TripNode::MakeTripLocation(7, 9, 1, 2, 3, false);
    for (const uint32 key :
         {step, step | TripNode::kStartBit, TripNode::MakeTripLocation(7, 9, 4, 2, 3, false)})
    {
        SCOPED_TRACE(key);
        bool made = false;
        TripNode* node = store.Improve(key, 5.0f, made);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(made);
        EXPECT_EQ(node->cost, 5.0f);
        EXPECT_EQ(node->key, key);
        EXPECT_EQ(store.Improve(key, 5.0f, made), nullptr);
        EXPECT_EQ(store.Improve(key, 6.0f, made), nullptr);
        // The flag is set to false here, which separates a lowered node from a new one: the first
        // has to be moved in the open list, the second added to it.
        EXPECT_EQ(store.Improve(key, 4.0f, made), node);
        EXPECT_FALSE(made);
        EXPECT_EQ(node->cost, 4.0f);
        EXPECT_EQ(store.FindNode(key), node);
    }
    EXPECT_EQ(store.GetNodeCount(), 3u);
    // A new search starts with none of them.
    store.Clear();
    bool made = false;
    EXPECT_EQ(store.FindNode(step), nullptr);
    // 9 is more than the 4 recorded before the clearing, and is taken because the old cost no
    // longer counts.
    EXPECT_NE(store.Improve(step, 9.0f, made), nullptr);
    EXPECT_TRUE(made);
}

// After a pop and a second push the queue must know the node by its new place. If it went by the
// old one, lowering 4 to 0.5 would move another node or none, and b with score 2 would come out
// first.
TEST(TripNodePriorityQueueTest, ANodePushedAgainAfterItsPopCanStillBeLowered)
{
    TripNode a = ScoredNode(1.0f), b = ScoredNode(2.0f), c = ScoredNode(3.0f);
    TripNodePriorityQueue queue;
    for (TripNode* node : {&a, &b, &c})
        queue.Push(node);
    ASSERT_EQ(queue.Pop(), &a);
    a.score = 4.0f;
    queue.Push(&a);
    a.score = 0.5f;
    queue.UpdateNode(&a);
    EXPECT_EQ(queue.Pop(), &a);
    EXPECT_EQ(queue.Pop(), &b);
    EXPECT_EQ(queue.Pop(), &c);
    EXPECT_TRUE(queue.IsEmpty());
}

// Compares the queue with an ordered set through 20000 random steps. Rolls 0 to 3 push while
// unused nodes remain, 4 to 6 pop and 7 to 9 lower a node. Once all 3000 nodes have been used, the
// push rolls fall through and pop instead.
TEST(TripNodePriorityQueueTest, PushesPopsAndLoweringsInterleavedAlwaysGiveTheLeastScore)
{
    // Pushes take the numbers of nodes that came out; a lowering must still
    // find the node it names.
    std::mt19937 random(5);
    std::vector<TripNode> nodes(3000);
    std::set<std::pair<float, TripNode*>> open;
    TripNodePriorityQueue queue;
    size_t next = 0;
    for (int step = 0; step < 20000; ++step)
    {
        const uint32 roll = random() % 10;
        if (roll < 4 && next < nodes.size())
        {
            TripNode* node = &nodes[next++];
            // The small fraction keeps equal scores rare, as the set would break a tie by address
            // and the queue by its own rule.
            node->score = float(random() % 100000) + float(next) / 4096.0f;
            queue.Push(node);
            open.emplace(node->score, node);
        }
        else if (roll < 7 && !open.empty())
        {
            ASSERT_EQ(queue.Pop(), open.begin()->second);
            open.erase(open.begin());
        }
        else if (!open.empty())
        {
            auto lowered = std::next(open.begin(), random() % open.size());
            TripNode* node = lowered->second;
            // The set holds its own copy of the score, so the old entry is taken out and a new one
            // goes in after the change.
            open.erase(lowered);
            node->score -= 1000.5f;
            queue.UpdateNode(node);
            open.emplace(node->score, node);
        }
    }
    for (const auto& [score, node] : open)
        ASSERT_EQ(queue.Pop(), node);
    EXPECT_TRUE(queue.IsEmpty());
}

// Fixes the order of the visit, which decides results when several nodes are equally good. The
// order must depend on the keys and their age alone and not on how large the tables have become.
TEST(TripNodeStoreTest, VisitsItsNodesByBucketAndTheNewestFirstWithinOne)
{
    // The closest-node fallback takes the first of equal distances.
    TripNodeStore store;
    std::mt19937 random(11);
    // The store is reused, so the last round of 50 nodes runs on tables that have already grown
    // for 20000.
    for (const size_t count : {size_t(1000), size_t(20000), size_t(50)})
    {
        SCOPED_TRACE(count);
        store.Clear();
        std::vector<uint32> keys;
        while (keys.size() < count)
        {
            const uint32 key = RandomTripLocation(random);
            if (!store.FindNode(key))
                keys.push_back(store.GetNode(key)->key);
        }
        std::vector<std::pair<uint32, size_t>> order;
        // Sorting by bucket and then by age puts the newest first: the last key made has age 1,
        // the first has age n. The age leads back to the key as n minus age.
        for (size_t i = 0; i < keys.size(); ++i)
            order.emplace_back(TripNodeStore::VisitBucketOf(keys[i]), keys.size() - i);
        std::sort(order.begin(), order.end());
        std::vector<uint32> expected, visited;
        for (const auto& [bucket, age] : order)
            expected.push_back(keys[keys.size() - age]);
        store.ForEachNode([&](const TripNode& node) { visited.push_back(node.key); });
        EXPECT_EQ(visited, expected);
    }
}

// The fixture's finder is already initialised, so a second Init is refused.
TEST_F(PathFinderTest, IsMadeOnceInitialisedAndAnswersItsInterfaces)
{
    EXPECT_FALSE(mFinder->Init());
    void* out = nullptr;
    ASSERT_TRUE(mFinder->QueryInterface(cIVQMPathFinder::kIID, &out));
    EXPECT_EQ(out, static_cast<cIVQMPathFinder*>(static_cast<cVQMPathFinder*>(mFinder)));
    // Gives back the reference that the successful QueryInterface added.
    mFinder->Release();
    EXPECT_FALSE(mFinder->QueryInterface(0x12345678, &out));
}

// Least trip costs over the street cells (extra cost, -1 where there is no
// street; the outer cells have none), from the start cell's four neighbours
// to any cell in or beside the end cell; -1 when none is reached.
float ModelTripLength(const std::vector<float>& extra, int countZ, int sx, int sz, int ex, int ez)
{
    // Cells are stored column by column, the layout that LayRandomStreets fills. Nothing here
    // checks the range, so start and end must be inner cells. The outer cells have no street,
    // which keeps the search from stepping past them.
    auto index = [&](int x, int z) { return size_t(x) * size_t(countZ) + size_t(z); };
    std::vector<float> best(extra.size(), FLT_MAX);
    using Entry = std::pair<float, std::pair<int, int>>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // A trip begins beside its start cell, and the first street cell costs nothing. The start cell
    // itself needs no street.
    for (uint8 edge = 0; edge < 4; ++edge)
    {
        const int x = sx + kDX[edge], z = sz + kDZ[edge];
        if (extra[index(x, z)] >= 0.0f)
        {
            best[index(x, z)] = 0.0f;
            open.push({0.0f, {x, z}});
        }
    }
    while (!open.empty())
    {
        const auto [cost, cell] = open.top();
        open.pop();
        const auto [x, z] = cell;
        // An entry is not removed when a cheaper way to its cell is found; the outdated one is
        // skipped when it comes up.
        if (cost > best[index(x, z)])
            continue;
        // Cells come out in order of cost, so the first one in or beside the end cell has the
        // least cost of them all.
        if (std::abs(x - ex) + std::abs(z - ez) <= 1)
            return cost;
        for (uint8 edge = 0; edge < 4; ++edge)
        {
            const int nx = x + kDX[edge], nz = z + kDZ[edge];
            const float step = extra[index(nx, nz)];
            // A step costs one minute plus the extra cost of the cell entered. The negative mark
            // of a missing street has to be tested first, or it would count as a discount.
            if (step < 0.0f || cost + 1.0f + step >= best[index(nx, nz)])
                continue;
            best[index(nx, nz)] = cost + 1.0f + step;
            open.push({best[index(nx, nz)], {nx, nz}});
        }
    }
    return -1.0f;
}

// Random streets checked against the plain model.
class PathFinderModelTest : public PathFinderTest
{
protected:
    // Streets with random extra costs on the inner cells only, so that no
    // trip leaves the city, one in five left out; the model's extra costs.
    std::vector<float> LayRandomStreets(std::mt19937& random)
    {
        const int countX = mCity.mCellCountX, countZ = mCity.mCellCountZ;
        std::vector<float> extra(size_t(countX * countZ), -1.0f);
        for (int x = 1; x < countX - 1; ++x)
            for (int z = 1; z < countZ - 1; ++z)
            {
                // The seeds share one simulator, so the streets of the last plan are cleared
                // first. Without this, cells left out this time would still be passable for the
                // finder but not for the model.
                mSimulator->RemoveNetworkInfo(1, x, z);
                mSimulator->GetPathNodeInfo(x, z)->mConnections[kCar] = 0;
                if (random() % 5 == 0)
                    continue;
                // Extra costs of 0, 0.5, 1 or 1.5. Sums of halves are exact in a float, so
                // rounding cannot change which route is cheapest.
                extra[size_t(x * countZ + z)] = float(random() % 4) * 0.5f;
                Lay(x, z, kCar, kAllPaths, extra[size_t(x * countZ + z)]);
            }
        return extra;
    }
    // Searches from one cell to another and expects the model's least cost
    // and a route that steps from cell to neighbouring cell paying it.
    void ExpectTheModelsLeastCost(const std::vector<float>& extra, int sx, int sz, int ex, int ez)
    {
        const int countZ = mCity.mCellCountZ;
        RouteTo({sx, sz, sx, sz}, {ex, ez, ex, ez});
        const float expected = ModelTripLength(extra, countZ, sx, sz, ex, ez);
        const int result = mFinder->FindPath();
        // The model returns -1 when it finds no way; the finder must then fail too.
        if (expected < 0.0f)
        {
            EXPECT_EQ(result, 0);
            return;
        }
        ASSERT_EQ(result, 1);
        EXPECT_FLOAT_EQ(mFinder->GetTripLength(), expected);
        // The route is paid for again from its own cells, starting with the second because the
        // first is free. This ties the reported length to the route and not only to the model.
        float paid = 0.0f;
        for (size_t i = 1; i < mRoute.size(); ++i)
        {
            EXPECT_EQ(std::abs(mRoute[i].x - mRoute[i - 1].x) + std::abs(mRoute[i].z - mRoute[i - 1].z), 1);
            paid += 1.0f + extra[size_t(mRoute[i].x * countZ + mRoute[i].z)];
        }
        EXPECT_FLOAT_EQ(paid, expected);
    }
};

TEST_F(PathFinderModelTest, FindsTheLeastCostOfAPlainSearchOnRandomStreets)
{
    for (uint32 seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const std::vector<float> extra = LayRandomStreets(random);
        // Starts and ends fall on columns 1 to 14 and rows 1 to 10, the inner cells of the 16 x 12
        // city.
        const int sx = 1 + int(random() % 14), sz = 1 + int(random() % 10);
        const int ex = 1 + int(random() % 14), ez = 1 + int(random() % 10);
        // Two cells apart, a street beside the start can already lie beside the end and the trip
        // costs nothing, so such near pairs are passed over.
        if (std::abs(sx - ex) + std::abs(sz - ez) < 3)
            continue;
        mFinder->SetMaxTripLength(100.0f);
        ExpectTheModelsLeastCost(extra, sx, sz, ex, ez);
    }
}

TEST_F(PathFinderModelTest, ASearchOverTensOfThousandsOfNodesFindsTheModelsLeastCost)
{
    // Corner to corner without an estimate, the search spreads over the
    // whole city: far more nodes than the node store starts with buckets.
    RestartInCity(80, 80);
    std::mt19937 random(21);
    const std::vector<float> extra = LayRandomStreets(random);
    mFinder->SetMaxTripLength(1.0e4f);
    ExpectTheModelsLeastCost(extra, 1, 1, 78, 78);
    // Shows that the store really did grow. There are 78 x 78 = 6084 inner cells, about four in
    // five with a street, and each can be reached in several states, one per pair of edges.
    EXPECT_GT(mFinder->GetNodeCount(), 8 * size_t(TripNodeStore::kVisitBuckets));
}

// With no way to the end, the trip ends at the closest node, and here a whole row of cells is
// equally close. The result therefore rests on the visiting order of the node store. A change to
// its buckets or to the order within them would move the end of the trip.
TEST_F(PathFinderTest, TheClosestNodeOfAWideSearchIsTheOneTheStartingTableVisitsFirst)
{
    // Every cell of the street grid's last row is as close to the end
    // rectangle as any other, in every state the search reached it in; the
    // first node met in bucket order decides where the trip ends.
    RestartInCity(64, 64);
    LayGrid(1, 1, 62, 40);
    mFinder->SetFlag(cIVQMPathFinder::kTripSettingClosestOnFailure);
    mFinder->SetMaxTripLength(1.0e4f);
    // The end rectangle spans every column from row 50 on, ten rows beyond the last street.
    RouteTo({1, 1, 1, 1}, {0, 50, 63, 60});
    ASSERT_EQ(mFinder->FindPath(), 1);
    EXPECT_GT(mFinder->GetNodeCount(), 8 * size_t(TripNodeStore::kVisitBuckets));
    ASSERT_FALSE(mRoute.empty());
    const std::vector<std::pair<int, int>> cells = RouteCells();
    using Cells = std::vector<std::pair<int, int>>;
    // The state that is met first was reached by stepping on to (60, 40) and back. From (2, 1) to
    // (59, 40) takes 57 + 39 = 96 steps, the detour adds two, and 98 steps make 99 cells.
    EXPECT_EQ(Cells(cells.end() - 3, cells.end()), (Cells{{59, 40}, {60, 40}, {59, 40}}));
    EXPECT_EQ(cells.size(), size_t(99));
    EXPECT_FLOAT_EQ(mFinder->GetTripLength(), 98.0f);
}

// Start nodes in rows 0 and 2 that each step into a dear cell of row 1 (the
// start row) and are refused; the cheap way south from (15, 2) goes on only
// after every start node has been expanded.
struct RefusalCase
{
    uint8 travelType;
    uint8 networkType;
    // The number of start nodes laid, each of which is refused once.
    uint32 refusals;
    int expected;
};

class PathFinderRefusalTest : public PathFinderTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// The cells of row 1 cost 1000 extra, far above the limit of 100, so each step into them is
// refused. After 65 refusals the travel type is expanded no further, and the open way south is
// then not found although it exists.
TEST_P(PathFinderRefusalTest, ATravelTypeRefused65TimesIsNoLongerExpanded)
{
    const RefusalCase& c = GetParam();
    SetInverseSpeed(c.travelType, c.networkType, 1.0f);
    mFinder->ClearAllTravelTypeFlags();
    mFinder->SetTravelTypeFlag(1u << c.travelType, true);
    for (int x = 0; x < 16; ++x)
        Lay(x, 1, c.travelType, 0, 1000.0f, c.networkType);
    // Rows 0 and 2 beside the start row: each entry edge a start node.
    uint32 left = c.refusals;
    // Row 2 steps north and row 0 south, both into row 1. Row 2 takes the first 15 x 4 = 60 nodes
    // and the cell (0, 0) the next four, which makes 64; the 65th falls on (1, 0).
    for (int z : {2, 0})
        for (int x = 0; x < 15; ++x)
            for (uint8 in = 0; in < 4 && left > 0; ++in, --left)
                Lay(x, z, c.travelType, Path(in, z == 2 ? 1 : 3), 0.0f, c.networkType);
    // Rails may not end beside a lot: the trip leaves the city southwards.
    for (int z = 2; z <= 11; ++z)
        Lay(15, z, c.travelType, Path(1, 3), 0.0f, c.networkType);
    // The city's rows end at 11, so the end cell on row 12 is reached by leaving the city.
    RouteTo({0, 1, 15, 1}, {15, 12, 15, 12});
    EXPECT_EQ(mFinder->FindPath(), c.expected);
    EXPECT_EQ(mFinder->GetRefusalCount(c.travelType), c.refusals);
    EXPECT_EQ(mFinder->GetRefusedTravelTypes() != 0, c.refusals >= 65);
}

// The last count that still gets through and the first that does not, once for each of two travel
// types on different networks.
INSTANTIATE_TEST_SUITE_P(Refusals, PathFinderRefusalTest,
                         ::testing::Values(RefusalCase{1, 3, 64, 1}, RefusalCase{1, 3, 65, 0},
                                           RefusalCase{8, 9, 64, 1}, RefusalCase{8, 9, 65, 0}));

// Nothing can be a destination here, so the search goes through all it can reach and gives up. No
// traveller arrives, and the trip length stays at its limit of 100.
TEST_F(PathFinderTest, WithoutADestinationASearchEndsEmptyOrRunsOutOfTime)
{
    LayGrid(0, 0, 15, 11);
    mFinder->SetStartRect({5, 5, 5, 5});
    mFinder->SetTripDestinationFilter(cIVQMPathFinder::kDestinationNone);
    EXPECT_EQ(mFinder->FindPath(), 0);
    EXPECT_EQ(mFinder->GetTrafficArrived(), 0u);
    EXPECT_FLOAT_EQ(mFinder->GetTripLength(), 100.0f);

    // The clock moves one millisecond per reading, so the budget of 20 is used up by clock
    // readings and not by real time, whatever the machine's speed. An unfinished search returns 2
    // and is called again.
    const auto [result, calls] = FindPathInSlices(20);
    EXPECT_EQ(result, 0);
    EXPECT_GT(calls, 2);
}

// The start lies west of the city, so travellers come into (0, 5) through its west edge, edge 0.
// In the second case the cell has paths to the east from all three other edges, and these must not
// help.
TEST_F(PathFinderTest, AStartBeyondTheWestEdgeEntersOnlyThroughEdgeZero)
{
    struct Case
    {
        uint16 paths;
        int expected;
    };
    for (const Case& c : {Case{Path(0, 2), 1}, Case{Path(1, 2) | Path(3, 2) | Path(2, 2), 0}})
    {
        // Without this the path of the first case would still be there in the second, and that
        // search would succeed.
        mSimulator->GetPathNodeInfo(0, 5)->mConnections[kCar] = 0;
        Lay(0, 5, kCar, c.paths);
        Lay(1, 5, kCar, Path(0, 2));
        Lay(2, 5, kCar, Path(0, 2));
        RouteTo({-1, 5, -1, 5}, {3, 5, 3, 5});
        mFinder->SetMaxTripLength(100.0f);
        EXPECT_EQ(mFinder->FindPath(), c.expected) << c.paths;
    }
}

// Interrupting a search must not change its result. The whole route is compared and not only its
// cost, so ties have to fall the same way in both runs.
TEST_F(PathFinderTest, ASearchCutIntoSlicesFindsWhatAnUnlimitedOneFinds)
{
    std::mt19937 random(11);
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 12; ++z)
            Lay(x, z, kCar, kAllPaths, float(random() % 3));
    RouteTo({1, 1, 1, 1}, {14, 10, 14, 10});
    ASSERT_EQ(mFinder->FindPath(), 1);
    const auto whole = RouteCells();
    const float length = mFinder->GetTripLength();

    // The length found is the next search's limit unless set again.
    mFinder->SetMaxTripLength(100.0f);
    const auto [result, calls] = FindPathInSlices(5);
    ASSERT_EQ(result, 1);
    // Makes sure that the search really was cut up; with a single call the comparison would show
    // nothing.
    EXPECT_GT(calls, 10);
    EXPECT_EQ(RouteCells(), whole);
    EXPECT_FLOAT_EQ(mFinder->GetTripLength(), length);
}

TEST_F(PathFinderTest, AStandardDestinationAtTheEdgeTakesTheTripAndItsRouteReadsBack)
{
    // A freight destination beyond the east edge, served by the default pool.
    for (int x = 3; x <= 15; ++x)
        Lay(x, 4, kCar, kAllPaths);
    // The flags cover the ring of cells around the city too, so column 16 of a city with columns 0
    // to 15 has a place of its own.
    mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(16, 4)] = 1u << 3;
    // The count of destinations is kept apart from the flags, so a test that sets a flag by hand
    // sets the count as well.
    mSimulator->mDestinationCounts[3] = 1;
    mSimulator->GetTrafficNeighborConnection(16, 4)->mConnectionTypes = 1u << 2; // a road connection
    mFinder->SetStartRect({2, 4, 2, 4});
    mFinder->SetTripDestinationFilter(cIVQMPathFinder::kDestinationStandard);
    mFinder->SetDestinationFlag(1u << 3);
    ASSERT_EQ(mFinder->FindPath(), 1);
    int x = 0, z = 0;
    mFinder->GetEndCell(x, z);
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(16, 4));
    // All 10 travellers set by the fixture are taken.
    EXPECT_EQ(mFinder->GetTrafficArrived(), 10u);
    EXPECT_EQ(mFinder->GetDestinationKind(), 3);
    EXPECT_EQ(mRoute.back().x, 16);

    std::vector<uint8> bytes;
    uint32 used = 0;
    // Writes the route as bytes and reports the travel types used as a mask. Reading it back must
    // give the same cells, including the last one outside the city.
    mFinder->GetCompressedRoute(bytes, used);
    EXPECT_EQ(used, 1u << kCar);
    cVQMCompressedRouteReader reader;
    reader.SetData(&bytes);
    cVQMCompressedRouteReader::UncompressedData cell;
    std::vector<std::pair<int, int>> read;
    while (reader.GetNext(cell))
        read.emplace_back(cell.x, cell.z);
    EXPECT_EQ(read, RouteCells());
}

// Column 256 does not fit in a byte. Kept in eight bits it would turn into 0, and the trip would
// seem to end at the west edge.
TEST_F(PathFinderTest, TheEastRingOfAFullWidthCityKeepsItsColumn)
{
    RestartInCity(256, mCity.mCellCountZ);
    Lay(255, 5, kCar, Path(0, 2));
    RouteTo({254, 5, 254, 5}, {256, 5, 256, 5});
    ASSERT_EQ(mFinder->FindPath(), 1);
    EXPECT_EQ(RouteCells(), (std::vector<std::pair<int, int>>{{255, 5}, {256, 5}}));
}

TEST_F(PathFinderTest, StepsOutOfTheCityOrIntoUnknownTravelTypesAreNotTaken)
{
    struct Case
    {
        const char* name;
        // Four bits per edge, edge 0 in the lowest, naming the travel type to change to when
        // leaving that way; F stands for no change. In 0xF0FF the field of edge 2, the east, names
        // type 0.
        uint16 transfers;
        bool tunnel;
    };
    const Case cases[] = {
        // A transfer through the east edge of the city.
        {"transfer out of the city", 0xF0FF, false},
        // Travel type 9 named in the field of the way south.
        {"transfer to travel type 9", 0x9FFF, false},
        {"tunnel to a cell outside", 0xFFFF, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mSimulator->mTunnels.clear();
        // The cell's path leads from the west to the north, away from the faulty step. Only the
        // transfer or the tunnel could bring the trip out of the city.
        cVQMTrafficSimulator::PathNodeInfo& record = Lay(15, 4, kCar, Path(0, 1));
        record.mTransfers[kCar] = c.transfers;
        record.mFlags = c.tunnel ? cVQMTrafficSimulator::PathNodeInfo::kFlagTunnelEntrance : 0;
        if (c.tunnel)
        {
            cVQMTrafficSimulator::TunnelInfo tunnel;
            tunnel.mFarX = 200;
            tunnel.mFarZ = 4;
            mSimulator->mTunnels[cVQMTrafficSimulator::CellKey(15, 4)] = tunnel;
        }
        Lay(15, 5, kCar, kAllPaths);
        Lay(14, 4, kCar, Path(3, 2));
        RouteTo({14, 5, 14, 5}, {200, 4, 200, 4});
        // Allows types 0 to 9, so the step to type 9 is not turned down merely because the trip
        // may not use it.
        mFinder->SetTravelTypeFlag(0x3FF, true);
        EXPECT_EQ(mFinder->FindPath(), 0);
    }
}

// Without an occupant filter no cell counts as the goal, so the search runs through the grid and
// ends with 0.
TEST_F(PathFinderTest, AnOccupantGoalWithoutAFilterIsNeverMet)
{
    LayGrid(0, 0, 15, 11);
    mFinder->SetStartRect({5, 5, 5, 5});
    mFinder->SetTripDestinationFilter(cIVQMPathFinder::kDestinationOccupant);
    EXPECT_EQ(mFinder->FindPath(), 0);
}

TEST_F(PathFinderTest, AppliedTrafficFillsTheMapsAndEdgeDensitiesOfEveryCellPassed)
{
    for (int x = 3; x <= 6; ++x)
        Lay(x, 2, kCar, kAllPaths);
    auto* road = new cTestTractGrid<float>(16, 12, 1);
    road->AddRef(); // the simulator's
    // The car network's traffic map. The simulator's member takes over the reference added above.
    mSimulator->mpTransitNetworkTrafficMaps[1] = road;
    mSimulator->mTuning.mfIncomePerCell[kCar] = 0.5f;
    RouteTo({2, 2, 2, 2}, {7, 2, 7, 2});
    ASSERT_EQ(mFinder->FindPath(), 1);
    ASSERT_EQ(RouteCells(), (std::vector<std::pair<int, int>>{{3, 2}, {4, 2}, {5, 2}, {6, 2}}));
    // A round trip of 10 travellers counts 10 on the way out and 10 back, so each cell's map value
    // is 20. The edge densities keep the directions apart: from edge 0 to 2 in the first plane,
    // from 2 to 0 in the second.
    mFinder->ApplyTraffic(cIVQMPathFinder::kTrafficRoundTrip);
    for (int x = 3; x <= 6; ++x)
        EXPECT_FLOAT_EQ(road->GetCellValue(x, 2), 20.0f) << x;
    // In from the west, out to the east; the way back in the second plane.
    for (int x = 3; x <= 6; ++x)
    {
        EXPECT_EQ(mSimulator->GetTrafficEdgeDensity(uint8(x), 2, cIVQMTrafficSimulator::kTravelTypeCar, false)
                      .mCounting[0][2],
                  10);
        EXPECT_EQ(mSimulator->GetTrafficEdgeDensity(uint8(x), 2, cIVQMTrafficSimulator::kTravelTypeCar, true)
                      .mCounting[2][0],
                  10);
    }
    // Four cells, 10 travellers and 0.5 each make 20. Income is counted once for each cell
    // although the trip goes both ways.
    EXPECT_DOUBLE_EQ(mSimulator->mTransitIncome, 4 * 10 * 0.5);
}

// A trip can be reversed when its cells also have the paths for the way back. Path(0, 2) leads
// from west to east only; the return would need Path(2, 0).
TEST_F(PathFinderTest, AOneWayTripIsNotReversible)
{
    struct Case
    {
        uint16 paths;
        bool reversible;
    };
    for (const Case& c : {Case{kAllPaths, true}, Case{Path(0, 2), false}})
    {
        for (int x = 3; x <= 6; ++x)
        {
            mSimulator->GetPathNodeInfo(x, 2)->mConnections[kCar] = 0;
            Lay(x, 2, kCar, c.paths);
        }
        RouteTo({2, 2, 2, 2}, {7, 2, 7, 2});
        ASSERT_EQ(mFinder->FindPath(), 1);
        EXPECT_EQ(mFinder->WasTripReversible(), c.reversible) << c.paths;
    }
}

// The first lot on the way has 5 places and all 5 are taken, so the search must go on to the next
// one. It also clears the full lot's destination flag and lowers the count from 2 to 1, which
// spares later searches the same lot.
TEST_F(PathFinderTest, ALotWithoutCapacityLeftIsPassedByAndLosesItsDestinationFlag)
{
    LayGrid(0, 5, 15, 5);
    cTrafficMapsLot& full = AddWorkPlace({5, 6, 5, 6}, 5);
    mSimulator->SetTripCapacity(full.mpHolder, 4, 5); // all used
    AddWorkPlace({9, 6, 9, 7}, 20);
    mSimulator->mDestinationCounts[0] = 2;
    // More travellers than the second lot has room for, so 20 of the 30 arrive.
    mFinder->SetTrafficDensity(30);

    EXPECT_EQ(SearchForWorkFrom(2, 6), std::make_pair(9, 6));
    EXPECT_EQ(mFinder->GetTrafficArrived(), 20u);
    EXPECT_EQ(mFinder->GetDestinationKind(), 0);
    EXPECT_EQ(mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(5, 6)], 0);
    EXPECT_EQ(mSimulator->mDestinationCounts[0], 1u);
}

TEST_F(PathFinderTest, TheStandardFilterHeadsForTheFirstNearestDestinationOfTheNearestRing)
{
    // A strong estimate sends the search straight at the destination it
    // chose; the two candidates lie far apart, so the end shows the choice.
    struct Case
    {
        std::pair<int, int> first, second, chosen;
    };
    RestartInCity(16, 16);
    LayGrid(0, 0, 15, 15);
    // With this weight the estimate outranks the cost of the steps, and the search runs towards
    // the one destination picked at the start.
    mSimulator->mTuning.mfHeuristicWeight = 100.0f;
    // All from (8, 8). (14, 8) and (2, 8) are both six cells away, as (8, 15) and (8, 1) are both
    // seven. In the last case (3, 3) lies on ring 5, counted by the larger of the two offsets, and
    // (8, 14) on ring 6, although (8, 14) is the shorter way in a straight line.
    const Case cases[] = {
        {{14, 8}, {2, 8}, {2, 8}}, // one ring, one distance: the lower column
        {{8, 15}, {8, 1}, {8, 1}}, // one column: the lower row
        {{8, 14}, {3, 3}, {3, 3}}, // a nearer ring beats a shorter distance
    };
    for (const Case& c : cases)
    {
        // The lots of the case before stay in place, and clearing the flags is what stops the
        // search from choosing them.
        std::fill(mSimulator->mDestinationFlags.begin(), mSimulator->mDestinationFlags.end(), uint8(0));
        for (auto [x, z] : {c.first, c.second})
            AddWorkPlace({x, z, x, z}, 20);
        mSimulator->mDestinationCounts[0] = 2;
        // A found trip's length becomes the limit of the next search.
        mFinder->SetMaxTripLength(100.0f);

        EXPECT_EQ(SearchForWorkFrom(8, 8), c.chosen) << c.first.first << ", " << c.first.second;
    }
}

// Finds the one occupant it holds where a query's cells and filter take it.
class cPathFinderOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // Both corners of the cell range are included, and a null filter takes everything. The result
    // is true even when nothing is found, so a caller has to look at the list. The occupant gets a
    // reference added for its entry there.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter* filter, uint32) override
    {
        if (mX < min[0] || mX > max[0] || mZ < min[1] || mZ > max[1] ||
            (filter && !filter->IsOccupantIncluded(&mOccupant)))
            return true;
        mOccupant.AddRef();
        list.push_back(&mOccupant);
        return true;
    }
    int mX = 9;
    int mZ = 6;
    cUncounted<cFakeOccupant> mOccupant;
};

class cAcceptAllOccupants : public cUncounted<cIVQMOccupantFilter>
{
public:
    bool IsOccupantIncluded(cIVQMOccupant*) override { return true; }
    bool IsOccupantTypeIncluded(uint32) override { return true; }
    bool IsPropertyHolderIncluded(cIKZPropertyHolder*) override { return true; }
};

// The same street is searched twice, and the filter alone makes the difference.
TEST_F(PathFinderTest, AnOccupantGoalIsMetBesideAnAcceptedOccupantAndNeverWithoutAFilter)
{
    cPathFinderOccupants occupants;
    WL::spOccupantManager = &occupants;
    LayGrid(0, 5, 15, 5);
    mFinder->SetStartRect({2, 6, 2, 6});
    mFinder->SetTripDestinationFilter(cIVQMPathFinder::kDestinationOccupant);
    EXPECT_EQ(mFinder->FindPath(), 0);

    cAcceptAllOccupants filter;
    mFinder->SetOccupantFilter(&filter);
    mFinder->SetMaxTripLength(100.0f);
    ASSERT_EQ(mFinder->FindPath(), 1);
    EXPECT_EQ(mRoute.back().z, 5);
    // The occupant stands on (9, 6) and the street runs along row 5, so the trip ends diagonally
    // beside it, at column 8 or 10.
    EXPECT_EQ(std::abs(mRoute.back().x - 9), 1);
    EXPECT_EQ(mFinder->GetTrafficArrived(), 10u);
    // The occupants are local to this test, so the global must not point at them once it returns.
    WL::spOccupantManager = nullptr;
}

// The way out goes by car to (6, 2) and on foot from there. The way back has to change where the
// car was left, so the first trip's car return cell is carried over to the second.
TEST_F(PathFinderTest, AReturnTripTakesUpTheCarWhereTheOutboundTripLeftIt)
{
    // Street from 2 to 6 on row 2, a footpath on from 7 to 9; walking east
    // leaves the car at 6.
    constexpr uint8 kWalk = cIVQMTrafficSimulator::kTravelTypePedestrian;
    SetInverseSpeed(kWalk, kStreet, 3.0f);
    for (int x = 2; x <= 6; ++x)
        Lay(x, 2, kCar, kAllPaths);
    for (int x = 7; x <= 9; ++x)
        Lay(x, 2, kWalk, kAllPaths);
    mSimulator->GetPathNodeInfo(6, 2)->mTransfers[kCar] = 0xF0FF; // east: walking
    // The second argument is true for the type the trip sets out with: the car on the way out,
    // walking on the way back.
    mFinder->SetTravelTypeFlag(1u << kWalk, false);
    RouteTo({1, 2, 1, 2}, {10, 2, 10, 2});
    ASSERT_EQ(mFinder->FindPath(), 1);
    int16 x = 0, z = 0;
    uint8 edge = 0;
    // The cell reported is (7, 2), the first one walked, with edge 0, the west edge through which
    // the car is reached again.
    mFinder->GetCarReturnCell(x, z, edge);
    EXPECT_EQ(std::make_tuple(x, z, edge), std::make_tuple(int16(7), int16(2), uint8(0)));

    // Back on foot, into the car through the recorded edge.
    mFinder->ClearAllTravelTypeFlags();
    mFinder->SetTravelTypeFlag(1u << kWalk, true);
    mFinder->SetTravelTypeFlag(1u << kCar, false);
    // Makes the search keep to the recorded cell for getting into the car.
    mFinder->SetFlag(cIVQMPathFinder::kTripSettingUseCarReturnCell);
    mFinder->SetMaxTripLength(100.0f);
    RouteTo({10, 2, 10, 2}, {1, 2, 1, 2});
    ASSERT_EQ(mFinder->FindPath(), 1);
    EXPECT_EQ(mRoute.back().travelType, kCar);
    // The trip ends by car at column 2, the street cell beside the end cell (1, 2).
    EXPECT_EQ(mRoute.back().x, 2);
}

TEST_F(PathFinderTest, ATunnelLeadsToItsFarEndAndIsWrittenAsAJump)
{
    for (int x = 2; x <= 4; ++x)
        Lay(x, 2, kCar, kAllPaths);
    for (int x = 10; x <= 12; ++x)
        Lay(x, 2, kCar, kAllPaths);
    // The flag marks the cell as an entrance, and the entry in mTunnels under the same cell says
    // where it leads and at what cost.
    mSimulator->GetPathNodeInfo(4, 2)->mFlags = cVQMTrafficSimulator::PathNodeInfo::kFlagTunnelEntrance;
    cVQMTrafficSimulator::TunnelInfo tunnel;
    tunnel.mFarX = 10;
    tunnel.mFarZ = 2;
    tunnel.mCost[kCar] = 2.0f;
    mSimulator->mTunnels[cVQMTrafficSimulator::CellKey(4, 2)] = tunnel;
    RouteTo({1, 2, 1, 2}, {13, 2, 13, 2});
    ASSERT_EQ(mFinder->FindPath(), 1);
    EXPECT_EQ(RouteCells(),
              (std::vector<std::pair<int, int>>{{2, 2}, {3, 2}, {4, 2}, {10, 2}, {11, 2}, {12, 2}}));
    // Two steps from 2 to 4, the tunnel's own cost of 2, and two steps from 10 to 12. The five
    // cells in between are not paid for.
    EXPECT_FLOAT_EQ(mFinder->GetTripLength(), 2.0f + 2.0f + 2.0f);

    std::vector<uint8> bytes;
    uint32 used = 0;
    mFinder->GetCompressedRoute(bytes, used);
    // Head, a run of two steps, the jump, a run of two steps.
    EXPECT_EQ(bytes, (std::vector<uint8>{1, 2, 2, 0x41, 2, 0x0A, 1, 10, 2, 0x41, 2, 0x0A}));
}

// The trip to column 7 takes four steps from 2 to 6, more than a limit of 2, and succeeds only
// when the limit is ignored. Column 12 lies beyond the street whatever the limit, and the
// closest-node setting then ends the trip at 6 and reports success.
TEST_F(PathFinderTest, TripSettingsLiftTheCostLimitOrEndAtTheClosestNode)
{
    // A street from 2 to 6 on row 2 and the end cell out of reach at 12.
    for (int x = 2; x <= 6; ++x)
        Lay(x, 2, kCar, kAllPaths);
    struct Case
    {
        uint32 settings;
        float maxLength;
        int endX;
        int expected;
        int lastX;
    };
    const Case cases[] = {
        {0, 2.0f, 7, 0, 0},
        {cIVQMPathFinder::kTripSettingIgnoreCostLimit, 2.0f, 7, 1, 6},
        {0, 100.0f, 12, 0, 0},
        {cIVQMPathFinder::kTripSettingClosestOnFailure, 100.0f, 12, 1, 6},
    };
    for (const Case& c : cases)
    {
        mFinder->ClearAllFlags();
        mFinder->SetFlag(cIVQMPathFinder::TripSettings(c.settings));
        mFinder->SetMaxTripLength(c.maxLength);
        mRoute.clear();
        RouteTo({1, 2, 1, 2}, {c.endX, 2, c.endX, 2});
        ASSERT_EQ(mFinder->FindPath(), c.expected) << c.settings;
        if (c.expected == 1)
        {
            EXPECT_EQ(mRoute.back().x, c.lastX) << c.settings;
        }
    }
}

// The second search keeps the first one's nodes, so the count can only grow. Its route must still
// lead all the way back to the first cell at column 2, and not start where the search took up
// again.
TEST_F(PathFinderTest, AContinuedSearchGoesOnFromTheNodesOfTheLastOne)
{
    LayGrid(2, 2, 12, 2);
    RouteTo({1, 2, 1, 2}, {6, 2, 6, 2});
    ASSERT_EQ(mFinder->FindPath(), 1);
    const size_t nodes = mFinder->GetNodeCount();
    mFinder->SetFlag(cIVQMPathFinder::kTripSettingContinueSearch);
    // The first trip, from 2 to 5, left its length of 3 as the limit, and the second needs 9
    // steps.
    mFinder->SetMaxTripLength(100.0f);
    RouteTo({1, 2, 1, 2}, {12, 2, 12, 2});
    ASSERT_EQ(mFinder->FindPath(), 1);
    EXPECT_GT(mFinder->GetNodeCount(), nodes);
    EXPECT_EQ(mRoute.front().x, 2);
    EXPECT_EQ(mRoute.back().x, 11);
}

// The ferry is the only way across the gap from column 4 to 10, so when it does not run the search
// fails. Strike state 2 lets ferries run and 1 stops them.
TEST_F(PathFinderTest, AFerryCarriesTheTripUnlessFerriesAreOffOrOnStrike)
{
    for (int x = 2; x <= 4; ++x)
        Lay(x, 2, kCar, kAllPaths);
    for (int x = 10; x <= 12; ++x)
        Lay(x, 2, kCar, kAllPaths);
    mSimulator->GetPathNodeInfo(4, 2)->mFlags = cVQMTrafficSimulator::PathNodeInfo::kFlagFerryTerminal;
    cVQMTrafficSimulator::FerryTerminal& terminal = mSimulator->mFerryTerminals.emplace_back();
    terminal.mDepartureX = 4;
    terminal.mDepartureZ = 2;
    // A mask of travel types, wide enough to admit the car this trip is made with.
    terminal.mTravelTypes = 0x3;
    cVQMTrafficSimulator::FerryTerminalLink& link = terminal.mTerminalLinks.emplace_back();
    link.mArrivalX = 10;
    link.mArrivalZ = 2;
    link.mCost = 0.5f;
    struct Case
    {
        bool noFerries;
        int strike;
        int expected;
    };
    for (const Case& c : {Case{false, 2, 1}, Case{true, 2, 0}, Case{false, 1, 0}})
    {
        mSimulator->mTransitStrikeState = c.strike;
        mFinder->ClearAllFlags();
        if (c.noFerries)
            mFinder->SetFlag(cIVQMPathFinder::kTripSettingNoFerries);
        mFinder->SetMaxTripLength(100.0f);
        RouteTo({1, 2, 1, 2}, {13, 2, 13, 2});
        ASSERT_EQ(mFinder->FindPath(), c.expected) << c.noFerries << c.strike;
        if (c.expected == 1)
        {
            // Two steps to the pier at column 4, 0.5 for the crossing, and two steps from 10 to
            // 12.
            EXPECT_FLOAT_EQ(mFinder->GetTripLength(), 2.5f + 2.0f);
        }
    }
    mSimulator->mTransitStrikeState = 2;
}

// The carpool ordinance, on.
class cCarpoolOrdinances : public cUncounted<cNullVQMOrdinanceSimulator>
{
public:
    bool IsOrdinanceEnabled(uint32 id) override { return id == 0xA2BF1DDC; }
};

// Four fifths of 3 is 2.4, which rounds up to 3 cars; four fifths of 10 is exactly 8.
TEST_F(PathFinderTest, UnderTheCarpoolOrdinanceFourOfFiveTravellersDriveRoundedUp)
{
    cCarpoolOrdinances ordinances;
    WL::spOrdinanceSim = &ordinances;
    for (int x = 3; x <= 4; ++x)
        Lay(x, 2, kCar, kAllPaths);
    struct Case
    {
        uint32 travellers;
        uint16 cars;
    };
    for (const Case& c : {Case{3, 3}, Case{10, 8}})
    {
        // Counts add up from one applied trip to the next, so the figures of the first case are
        // cleared before the second.
        mSimulator->mEdgeDensities.clear();
        mFinder->SetTrafficDensity(c.travellers);
        mFinder->SetMaxTripLength(100.0f);
        RouteTo({2, 2, 2, 2}, {5, 2, 5, 2});
        ASSERT_EQ(mFinder->FindPath(), 1);
        mFinder->ApplyTraffic(cIVQMPathFinder::kTrafficOneWay);
        EXPECT_EQ(mSimulator->GetTrafficEdgeDensity(3, 2, cIVQMTrafficSimulator::kTravelTypeCar, false)
                      .mCounting[0][2],
                  c.cars)
            << c.travellers;
    }
    WL::spOrdinanceSim = nullptr;
}

TEST_F(PathFinderTest, ATransitSwitchCostsItsEntryAndIsClosedWithoutRoom)
{
    auto* switches = new cTestTractGrid<uint32>(16, 12, 1);
    switches->AddRef(); // the simulator's
    mSimulator->mpTransitSwitchMap = switches;
    // A flat curve gives 1 whatever the congestion, so the switch's entry cost reaches the trip
    // length unscaled.
    cVQMTrafficSimulator::mCongestionToInverseSpeedCurve.SetResponseCurveData(
        std::vector<VQMPoint<float>>{{0.0f, 1.0f}, {5.0f, 1.0f}});
    mSimulator->mTransitFundingEffect = 1.0f;
    for (int x : {2, 3, 4, 6, 7, 8})
        Lay(x, 2, kCar, kAllPaths);
    // The switch's cell has paths but no network of its own.
    cVQMTrafficSimulator::PathNodeInfo& station = *mSimulator->GetPathNodeInfo(5, 2);
    station.mConnections[kCar] = kAllPaths;
    std::fill(std::begin(station.mTurnMasks), std::end(station.mTurnMasks), 0xFFFF);
    // Switch number 7 stands on (5, 2), and its record is looked up under the same number. The
    // switch is the only link between the two pieces of street.
    switches->SetTractValue(5, 2, 7);
    struct Case
    {
        float capacity;
        int expected;
    };
    for (const Case& c : {Case{10.0f, 1}, Case{0.0f, 0}})
    {
        cVQMTrafficSimulator::TransitSwitch& record = mSimulator->mTransitSwitches[7];
        record.mCapacity = c.capacity;
        record.mEntryCost = 3.0f;
        mFinder->SetMaxTripLength(100.0f);
        RouteTo({1, 2, 1, 2}, {9, 2, 9, 2});
        ASSERT_EQ(mFinder->FindPath(), c.expected) << c.capacity;
        if (c.expected == 1)
        {
            // Two steps to column 4, 3 for entering the switch, and three steps to columns 6, 7
            // and 8. With a capacity of 0 the switch is closed and no way remains.
            EXPECT_FLOAT_EQ(mFinder->GetTripLength(), 2.0f + 3.0f + 3.0f);
        }
    }
}

// Types 1, 2 and 4 obey the turn masks; type 0 takes the same forbidden corner and arrives.
TEST_F(PathFinderTest, TurnMasksHoldRoadVehiclesOnly)
{
    // West to east along row 2, then south at (4, 2), a turn its mask for
    // coming in from the west forbids after a cell also entered from the west.
    struct Case
    {
        uint8 travelType;
        int expected;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{4, 0}, Case{0, 1}})
    {
        SetInverseSpeed(c.travelType, kStreet, 1.0f);
        mFinder->ClearAllTravelTypeFlags();
        mFinder->SetTravelTypeFlag(1u << c.travelType, true);
        for (int x = 2; x <= 3; ++x)
            Lay(x, 2, c.travelType, Path(0, 2));
        cVQMTrafficSimulator::PathNodeInfo& corner = Lay(4, 2, c.travelType, Path(0, 3));
        for (int z = 3; z <= 4; ++z)
            Lay(4, z, c.travelType, Path(1, 3));
        // Clears bit 12 of the mask for entering from the west: way out 3, the south, after a cell
        // that was itself entered from edge 0. Lay fills the masks of its cell each time, so the
        // bit has to be cleared after the corner is laid.
        corner.mTurnMasks[0] &= uint16(~(1u << (4 * 3 + 0)));
        mFinder->SetMaxTripLength(100.0f);
        RouteTo({1, 2, 1, 2}, {4, 5, 4, 5});
        EXPECT_EQ(mFinder->FindPath(), c.expected) << int(c.travelType);
    }
}
