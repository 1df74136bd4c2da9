#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"

#include <gtest/gtest.h>

#include <vector>

using Occupant = cJXAutoRefCount<cTestOccupant>;
using OccupantPointers = std::vector<cIVQMOccupant*>;

// An initialised manager of a 1024 m city and a log of what happens to the
// occupants; every occupant is gone by the end of each test.
class OccupantManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mManager->SetCitySize(1024.0f, 1024.0f));
        ASSERT_TRUE(mManager->Init());
        cTestOccupant::SetLog(&mLog);
    }

    void TearDown() override
    {
        mManager = nullptr;
        cTestOccupant::SetLog(nullptr);
        EXPECT_EQ(cTestOccupant::sLive, 0) << "occupants leaked or released too often";
    }

    static Occupant Make(float x1, float z1, float x2, float z2, uint32 type = cIVQMOccupant::kTypeBuilding)
    {
        return Occupant(new cTestOccupant(x1, z1, x2, z2, type));
    }

    Occupant Insert(float x1, float z1, float x2, float z2, uint32 type = cIVQMOccupant::kTypeBuilding)
    {
        Occupant occupant = Make(x1, z1, x2, z2, type);
        EXPECT_TRUE(mManager->InsertOccupant(occupant, 0));
        return occupant;
    }

    // The occupants of a list query, given back to the manager.
    OccupantPointers Take(ilist<cIVQMOccupant*>& list)
    {
        OccupantPointers taken(list.begin(), list.end());
        mManager->ReleaseOccupantList(list);
        return taken;
    }

    OccupantPointers InBox(float x1, float z1, float x2, float z2, uint32 maxCount = 1000)
    {
        const float min[3] = {x1, -100.0f, z1}, max[3] = {x2, 100.0f, z2};
        ilist<cIVQMOccupant*> list;
        EXPECT_TRUE(mManager->GetOccupantsByBBox(list, min, max, uint32(0), maxCount));
        return Take(list);
    }

    // A world cell's list, front first.
    OccupantPointers InCell(int x, int z)
    {
        const int corner[2] = {x, z};
        ilist<cIVQMOccupant*> list;
        EXPECT_TRUE(mManager->GetOccupantsByOccupantManagerCells(list, corner, corner, uint32(0), 1000));
        return Take(list);
    }

    cJXAutoRefCount<cVQMOccupantManager> mManager{new cVQMOccupantManager};
    std::vector<OccupantEvent> mLog;
};
