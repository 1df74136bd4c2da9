/*
 * Writes a traffic automaton to a record, reads the bytes into a fresh one and compares the two,
 * then spoils the bytes and expects the read to fail. Each test starts from WrittenWithRoute,
 * which also hands back the offset of the route count, so that a record can be cut or overwritten
 * right there.
 */
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Fixtures/TrafficAutomatonWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using tTrafficRoute = cVQMTrafficAutomaton::RouteDeque;

bool SameRoute(const tTrafficRoute& a, const tTrafficRoute& b)
{
    // Settling the sizes first keeps the loop's index in range for b as well as a.
    if (a.size() != b.size())
        return false;
    for (size_t index = 0; index < a.size(); ++index)
        if (a[index].x != b[index].x || a[index].z != b[index].z ||
            a[index].travelType != b[index].travelType)
            return false;
    return true;
}

// The 250 fits an unsigned byte but not a signed one, so the upper half of a byte's range is
// covered too.
const tTrafficRoute kSavedRoute{{1, 2, 0}, {3, 4, 9}, {250, 7, 2}};
} // namespace

class TrafficAutomatonRecordTest : public AutomatonRecordTest
{
protected:
    // A written automaton on a route, its record's bytes, and where its
    // route count sits.
    std::string WrittenWithRoute(const tTrafficRoute& route, size_t& countAt)
    {
        cJXAutoRefCount<cTestTrafficAutomaton> automaton(new cTestTrafficAutomaton);
        automaton->SetSavedFields(3, 4, 0x01020300, 2);
        automaton->GetRouteInfo() = route;
        bool written = false;
        const std::string bytes = Write(*automaton, written);
        EXPECT_TRUE(written);
        // The record ends with a four-byte count and three bytes per cell. For the three cells of
        // kSavedRoute the count starts 3 * 3 + 4 = 13 bytes before the end.
        countAt = bytes.size() - 3 * route.size() - 4;
        return bytes;
    }
};

TEST_F(TrafficAutomatonRecordTest, WrittenAutomatonWithARouteReadsBackEqual)
{
    size_t countAt = 0;
    const std::string bytes = WrittenWithRoute(kSavedRoute, countAt);
    cJXAutoRefCount<cTestTrafficAutomaton> read(new cTestTrafficAutomaton);
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_EQ(read->GetPopulateLayer(), 3u);
    EXPECT_EQ(read->GetCellLifespan(), 4);
    EXPECT_EQ(read->GetPathKey(), 0x01020300u);
    EXPECT_EQ(read->PathIndex(), 2);
    EXPECT_EQ(read->GetNetworkOccupant(), nullptr);
    EXPECT_TRUE(SameRoute(read->GetRouteInfo(), kSavedRoute));
    bool written = false;
    EXPECT_EQ(Write(*read, written), bytes);
    EXPECT_NE(std::string(read->GetDebugExtraText().ToChar()).find("route: 1, 2"), std::string::npos);
}

TEST_F(TrafficAutomatonRecordTest, RouteOfNoCellsReadsEmpty)
{
    size_t countAt = 0;
    const std::string bytes = WrittenWithRoute({}, countAt);
    cJXAutoRefCount<cTestTrafficAutomaton> read(new cTestTrafficAutomaton);
    // Filled beforehand, so an empty result shows that reading replaces the old route instead of
    // adding to it.
    read->GetRouteInfo() = kSavedRoute;
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_TRUE(read->GetRouteInfo().empty());
}

// Each refused record leaves the traffic fields and the route as they were.
TEST_F(TrafficAutomatonRecordTest, SpoiltRecordsAreRefused)
{
    size_t countAt = 0;
    const std::string bytes = WrittenWithRoute(kSavedRoute, countAt);
    struct tSpoilt
    {
        const char* what;
        std::string bytes;
    };
    std::vector<tSpoilt> cases = {
        {"version 1", bytes},
        {"version 3", bytes},
        {"route count beyond the bytes left", bytes},
        {"cut in the route", bytes.substr(0, bytes.size() - 1)},
        {"cut before the route count", bytes.substr(0, countAt + 2)},
    };
    cases[0].bytes[0] = 1;
    cases[1].bytes[0] = 3;
    // Gives 0x7F7F7F7F in either byte order, while only nine bytes of cells follow.
    std::memset(&cases[2].bytes[countAt], 0x7F, 4);

    for (const tSpoilt& spoilt : cases)
    {
        cJXAutoRefCount<cTestTrafficAutomaton> read(new cTestTrafficAutomaton);
        read->GetRouteInfo() = {{5, 5, 5}};
        EXPECT_FALSE(Read(spoilt.bytes, *read)) << spoilt.what;
        // A new test automaton has layer 7 and the record holds 3, so a 3 here would mean that
        // fields were stored before the whole record was accepted.
        EXPECT_EQ(read->GetPopulateLayer(), 7u) << spoilt.what;
        EXPECT_EQ(read->GetRouteInfo().size(), 1u) << spoilt.what;
    }
}
