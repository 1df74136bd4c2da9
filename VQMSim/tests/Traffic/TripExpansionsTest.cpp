#include "VQMSim/Traffic/TripExpansions.h"
#include "VQMSim/Traffic/TripNode.h"

#include <gtest/gtest.h>

TEST(TripExpansionsTest, ARecordCoversDearerStatesOfItsCellTravelTypeAndEntryEdgeWithinTheLimitsAndCall)
{
    TripExpansions expansions;
    expansions.NewCall();
    // Steps of at most 2 under limits of at least 10, offered at cost 5.
    const uint32 recorded = TripNode::MakeTripLocation(7, 9, 1, 2, 0, false);
    expansions.Record(recorded, 5.0f, {2.0f, 10.0f});
    struct Case
    {
        uint32 key;
        float cost;
        bool ignoreLimits;
        bool covered;
    };
    const Case cases[] = {
        // Another previous entry edge, or a start state, at the cost or dearer.
        {TripNode::MakeTripLocation(7, 9, 1, 2, 3, false), 5.0f, false, true},
        {TripNode::MakeTripLocation(7, 9, 1, 2, 1, false) | TripNode::kStartBit, 8.0f, false, true},
        // Cheaper: its steps may improve on the recorded ones.
        {TripNode::MakeTripLocation(7, 9, 1, 2, 3, false), 4.5f, false, false},
        // A step would overrun a limit and count a refusal, unless limits
        // are ignored.
        {TripNode::MakeTripLocation(7, 9, 1, 2, 3, false), 8.5f, false, false},
        {TripNode::MakeTripLocation(7, 9, 1, 2, 3, false), 8.5f, true, true},
        // Another entry edge, travel type or cell.
        {TripNode::MakeTripLocation(7, 9, 1, 1, 0, false), 6.0f, false, false},
        {TripNode::MakeTripLocation(7, 9, 2, 2, 0, false), 6.0f, false, false},
        {TripNode::MakeTripLocation(9, 7, 1, 2, 0, false), 6.0f, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expansions.Covers(c.key, c.cost, c.ignoreLimits), c.covered)
            << std::hex << c.key << " " << c.cost;
    // A dearer record keeps the cheaper one; a cheaper one replaces it.
    expansions.Record(recorded, 7.0f, {2.0f, 10.0f});
    EXPECT_TRUE(expansions.Covers(recorded, 5.0f, false));
    expansions.Record(recorded, 3.0f, {2.0f, 10.0f});
    EXPECT_TRUE(expansions.Covers(recorded, 4.5f, false));
    // The next call knows no expansion.
    expansions.NewCall();
    EXPECT_FALSE(expansions.Covers(recorded, 9.0f, true));
}
