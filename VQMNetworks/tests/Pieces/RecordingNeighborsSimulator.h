/*
 * Records connection calls as text in mCalls, in the order they come, and answers queries from
 * tables that a test fills in. Creating or deleting a connection leaves mExisting as it is, so
 * HasConnection goes on giving the test's answer.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMNeighborsSimulator.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Neighbours that write down the connections created and deleted, know the
// connections a test lists and put a stand-in city beyond the cells a test
// names.
class cRecordingNeighborsSimulator : public cUncounted<cNullVQMNeighborsSimulator>
{
public:
    using tConnection = std::tuple<int, int, int>;

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void CreateConnection(int kind, int x, int z, bool marker) override
    {
        mCalls.push_back("create " + Describe(kind, x, z) + (marker ? " marked" : ""));
    }
    void DeleteConnection(int kind, int x, int z) override
    {
        mCalls.push_back("delete " + Describe(kind, x, z));
    }
    bool HasConnection(int kind, int x, int z) override { return mExisting.contains({kind, x, z}); }
    cIVQMRegionalCity* FindCityOnOtherSideOfConnection(int x, int z) override
    {
        const auto found = mCities.find({x, z});
        return found == mCities.end() ? nullptr : found->second;
    }

    static std::string Describe(int kind, int x, int z)
    {
        // Kind and cell in a fixed form, blanks included: a marked creation of kind 2 at (5, 0) is
        // noted as "create 2 (5, 0) marked".
        return std::to_string(kind) + " (" + std::to_string(x) + ", " + std::to_string(z) + ")";
    }

    std::vector<std::string> mCalls;
    std::set<tConnection> mExisting;
    std::map<std::pair<int, int>, cIVQMRegionalCity*> mCities;
};
