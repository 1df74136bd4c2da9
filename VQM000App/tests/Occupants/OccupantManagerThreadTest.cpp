/*
 * Stress-tests an occupant manager shared by two threads. The main thread inserts a fixed set of
 * flora, then starts a writer that adds and removes batches of other occupants until it sets an
 * atomic flag. Meanwhile the main thread loops over list, callback and single-point queries,
 * comparing flora counts with the fixed total. After the join, reference counts and the
 * live-object count show whether a query or removal left a reference behind.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
constexpr int kSteadyCount = 20;

struct Tally
{
    int steady = 0;
    int total = 0;
};

bool CountSteady(cIVQMOccupant* occupant, void* data)
{
    auto* tally = static_cast<Tally*>(data);
    // The comparison adds 0 or 1, so occupants of other types leave this count unchanged.
    tally->steady += occupant->GetType() == cIVQMOccupant::kTypeFlora;
    ++tally->total;
    return true;
}

// Flora stands still while buildings come and go on another thread: every
// query on this one must see all of the flora, each once, and nothing
// outside its box.
TEST(OccupantManagerThreads, QueriesStayWholeWhileAnotherThreadFilesAndUnfiles)
{
    {
        cJXAutoRefCount<cVQMOccupantManager> manager(new cVQMOccupantManager);
        manager->SetCitySize(1024.0f, 1024.0f);
        manager->Init();
        std::vector<cJXAutoRefCount<cTestOccupant>> steady;
        for (int i = 0; i < kSteadyCount; ++i)
        {
            // Boxes are 30 wide at a step of 25, so neighbours overlap by 5. The last, i = 19,
            // spans 485 to 515, well inside the 700-wide query box.
            const float x = 10.0f + 25.0f * float(i);
            steady.emplace_back(new cTestOccupant(x, x, x + 30.0f, x + 30.0f, cIVQMOccupant::kTypeFlora));
            ASSERT_TRUE(manager->InsertOccupant(steady.back(), 0));
        }
        std::atomic<bool> done{false};
        std::thread writer(
            [&]
            {
                for (int round = 0; round < 150; ++round)
                {
                    std::vector<cJXAutoRefCount<cTestOccupant>> batch;
                    for (int i = 0; i < 20; ++i)
                    {
                        // The modulo keeps x within 0 to 599 and the widest box adds 81, so no box
                        // reaches past 680 and each one overlaps the query range.
                        const float x = float((round * 37 + i * 53) % 600);
                        batch.emplace_back(new cTestOccupant(x, x, x + 5.0f + float(i * 4), x + 8.0f));
                        manager->InsertOccupant(batch.back(), 0);
                    }
                    // One occupant goes singly and the rest by type, so both removal paths run
                    // against the queries. The batch then drops its own references at the end of
                    // the round.
                    manager->RemoveOccupant(batch.front(), true, 0);
                    manager->RemoveOccupants(int(cIVQMOccupant::kTypeBuilding), false, 0);
                }
                done = true;
            });
        const float min[3] = {0.0f, -1.0f, 0.0f}, max[3] = {700.0f, 1.0f, 700.0f};
        int queries = 0;
        // The second condition forces one pass even if the writer finishes before this loop
        // starts.
        while (!done || queries == 0)
        {
            ilist<cIVQMOccupant*> list;
            ASSERT_TRUE(manager->GetOccupantsByBBox(list, min, max, cIVQMOccupant::kTypeFlora, 1000));
            EXPECT_EQ(list.size(), size_t(kSteadyCount));
            manager->ReleaseOccupantList(list);
            ASSERT_TRUE(manager->GetOccupantsByBBox(list, min, max,
                                                    static_cast<cIVQMOccupantFilter*>(nullptr), 1000));
            // The number of buildings changes from moment to moment, so only their x extent is
            // checked, not how many there are.
            for (cIVQMOccupant* occupant : list)
            {
                float low[3], high[3];
                occupant->GetBoundingBox(low, high);
                EXPECT_TRUE(low[0] < max[0] && min[0] < high[0]);
            }
            manager->ReleaseOccupantList(list);
            Tally byBox, byCells, lent;
            manager->IterateOccupantsByBBox(&CountSteady, &byBox, min, max, uint32(0));
            EXPECT_EQ(byBox.steady, kSteadyCount);
            manager->LendOccupantsByBBox(&CountSteady, &lent, min, max,
                                         static_cast<cIVQMOccupantFilter*>(nullptr));
            EXPECT_EQ(lent.steady, kSteadyCount);
            manager->IterateOccupants(&CountSteady, &byCells, nullptr, nullptr,
                                      static_cast<cIVQMOccupantFilter*>(nullptr));
            EXPECT_EQ(byCells.steady, kSteadyCount);
            cIVQMOccupant* first = nullptr;
            // Only the first flora, spanning 10 to 40, covers (20, 20); the next starts at 35.
            EXPECT_TRUE(manager->GetFirstOccupantByPosition(first, 20.0f, 20.0f, cIVQMOccupant::kTypeFlora));
            // The result arrives with a reference that must be given back, or the count checked
            // after the join would be too high.
            if (first)
                first->Release();
            ++queries;
        }
        writer.join();
        // The two references are the one in this vector and the one the manager holds.
        for (auto& occupant : steady)
            EXPECT_EQ(occupant->RefCount(), 2u);
    }
    // Checked outside the inner scope, once the vector and the manager have been destroyed and let
    // go of their occupants.
    EXPECT_EQ(cTestOccupant::sLive, 0);
}
} // namespace
