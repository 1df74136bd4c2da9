/*
 * Exercises cVQMPowerLineOccupant, the occupant for one wire cell, from placement through pole
 * links to saving and loading. A cell takes its grid coordinates from its position and holds
 * references to two poles until Shutdown. GetConnectedPoles hands out further references, which
 * the caller must release, so the tests compare pole counts before and after. The record tests
 * write a cell out and read it into a fresh one, with both the current and altered version
 * numbers.
 */
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/tests/PowerLines/PowerPoleFixture.h"

#include <gtest/gtest.h>

// Wire cells: the cells a power line's wires cross between two poles.

namespace
{
using PowerLineCell = PowerPoleTest;

TEST_F(PowerLineCell, FollowsTheSixteenMetreGridAndIsAPoint)
{
    struct tCase
    {
        float position[3];
        uint32 x, z;
    };
    // Cells are 16 m wide and include their lower edge: 40 / 16 = 2.5 gives cell 2, 31.9 still
    // lies in cell 1, and 16.0 already belongs to cell 1.
    const tCase cases[] = {{{40.0f, 5.0f, 31.9f}, 2, 1}, {{15.99f, 0.0f, 16.0f}, 0, 1}, {{0, 0, 0}, 0, 0}};
    for (const tCase& c : cases)
    {
        WireCell cell(new cVQMPowerLineOccupant);
        cell->SetPosition(c.position);
        // Starting at 99, which no case expects, shows that GetCell writes both outputs.
        uint32 x = 99, z = 99;
        cell->GetCell(x, z);
        EXPECT_EQ(x, c.x) << c.position[0];
        EXPECT_EQ(z, c.z) << c.position[2];
        float min[3], max[3];
        cell->GetBoundingBox(min, max);
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_EQ(min[axis], c.position[axis]);
            EXPECT_EQ(max[axis], c.position[axis]);
        }
    }
}

TEST_F(PowerLineCell, StartsEmptyAnswersItsIdentitiesAndDropsItsPolesAtShutdown)
{
    WireCell cell(new cVQMPowerLineOccupant);
    EXPECT_EQ(cell->GetType(), cIVQMOccupant::kTypePowerLine);
    // The pole in a and the true in primary must be overwritten, which shows that an unlinked cell
    // clears its outputs.
    cIVQMPowerPoleOccupant *a = this->MakePole(0, 0), *b = nullptr;
    bool primary = true;
    cell->GetConnectedPoles(a, b, primary);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_FALSE(primary);
    EXPECT_FALSE(cell->IsPreview());
    for (uint32 iid :
         {cIVQMPowerLineOccupant::kIID, cVQMPowerLineOccupant::kCLSID, cIVQMNetworkManager::kIID})
    {
        void* face = nullptr;
        ASSERT_TRUE(cell->QueryInterface(iid, &face)) << std::hex << iid;
        EXPECT_EQ(face, static_cast<void*>(cell.operator->()));
        // Gives back the reference taken by the successful QueryInterface.
        cell->Release();
    }

    cVQMPowerPoleOccupant* first = MakePole(1, 1);
    cVQMPowerPoleOccupant* second = MakePole(4, 1);
    const uint32 before = References(first);
    cell->Init();
    cell->SetConnectedPoles(first, second, true);
    // The same pole again: the new reference is taken before the old goes.
    cell->SetConnectedPoles(first, second, true);
    EXPECT_EQ(References(first), before + 1);
    cell->GetConnectedPoles(a, b, primary);
    EXPECT_EQ(a, static_cast<cIVQMPowerPoleOccupant*>(first));
    EXPECT_EQ(b, static_cast<cIVQMPowerPoleOccupant*>(second));
    EXPECT_TRUE(primary);
    // Without this release the count after Shutdown would stay one above its starting value.
    a->Release();
    b->Release();

    cell->Shutdown();
    EXPECT_EQ(References(first), before);
    cell->GetConnectedPoles(a, b, primary);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
}

TEST_F(PowerLineCell, RecordsOfOtherVersionsAreRefusedHavingReadOnlyTheVersion)
{
    WireCell cell = MakeWireCell(2, 1, nullptr, nullptr);
    std::string bytes = Written(*cell);
    ASSERT_EQ(uint8(bytes[0]), cVQMPowerLineOccupant::kRecordVersion);
    // Bytes 2 and 3, low byte first, give the read position expected after a refusal.
    const uint16 afterVersion = uint16(uint8(bytes[2]) | uint8(bytes[3]) << 8);
    for (uint8 version : {1, 3})
    {
        // Changing just this byte leaves the rest of the record valid, so the refusal comes from
        // the version.
        bytes[0] = char(version);
        WireCell read(new cVQMPowerLineOccupant);
        uint16 next = 0;
        EXPECT_FALSE(ReadInto(*read, bytes, &next)) << int(version);
        EXPECT_EQ(next, afterVersion);
    }
}

TEST_F(PowerLineCell, ASavedCellComesBackWithItsPolesAndIsNoPreview)
{
    cVQMPowerPoleOccupant* first = MakePole(1, 1);
    cVQMPowerPoleOccupant* second = MakePole(4, 1);
    cPowerLineHolder<cVQMPowerLineOccupant> holder;
    holder.mpObject = MakeWireCell(2, 1, first, second);
    // Set before saving so that the check after loading shows the preview flag does not survive
    // the round trip.
    holder.mpObject->SetPreview(true);
    SaveRecord("cell.vqm", kHolderKey, holder);
    holder.mpObject->Shutdown();
    holder.mpObject = nullptr;

    cPowerLineHolder<cVQMPowerLineOccupant> loaded;
    ASSERT_TRUE(LoadRecord("cell.vqm", kHolderKey, cVQMCOMSerializer::kCurrentSaveVersion, loaded));
    ASSERT_TRUE(loaded.mpObject);
    uint32 x = 0, z = 0;
    loaded.mpObject->GetCell(x, z);
    EXPECT_EQ(x, 2u);
    EXPECT_EQ(z, 1u);
    float position[3];
    loaded.mpObject->GetPosition(position);
    EXPECT_EQ(position[0], 40.0f);
    EXPECT_EQ(position[1], 0.5f);
    EXPECT_FALSE(loaded.mpObject->IsPreview());
    cIVQMPowerPoleOccupant *a = nullptr, *b = nullptr;
    bool primary = false;
    loaded.mpObject->GetConnectedPoles(a, b, primary);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(primary);
    int ax = 0, az = 0, bx = 0, bz = 0;
    // The loaded poles are recognised by their cells, (1, 1) and (4, 1), and their order must be
    // kept.
    a->GetCell(ax, az);
    b->GetCell(bx, bz);
    EXPECT_EQ(std::make_pair(ax, az), std::make_pair(1, 1));
    EXPECT_EQ(std::make_pair(bx, bz), std::make_pair(4, 1));
    // Releases the references from GetConnectedPoles; the cell drops its own in the Shutdown
    // below.
    a->Release();
    b->Release();
    loaded.mpObject->Shutdown();
}
} // namespace
