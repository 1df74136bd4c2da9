/*
 * Places a network piece in an occupant manager, takes it out again and checks which changes of
 * its usable state reach the recorded messages. The fixture sizes and initialises the manager
 * before each test, builds road pieces that cover one 16 m cell, and filters the message log down
 * to one message type. The second test goes through the class table instead: it finds a row by
 * class ID, creates an object from it and asks that object for its interfaces.
 */
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQMLib/tests/Occupants/OccupantMessages.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
using Piece = cJXAutoRefCount<cVQMNetworkOccupant>;

// Network pieces placed in and taken out of a 1024 m city's occupant manager.
class NetworkPiecePlacement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 1024 m is 64 cells of 16 m a side, so cells (3, 4) and (5, 5) used below lie inside the
        // city.
        ASSERT_TRUE(mManager->SetCitySize(1024.0f, 1024.0f));
        ASSERT_TRUE(mManager->Init());
    }

    static Piece PieceInCell(int x, int z)
    {
        const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
        // The corners run from the low one along z first and then across x. Cell (3, 4) gives x 48
        // to 64 and z 64 to 80, all at height 0.
        const float corners[4][3] = {{x0, 0, z0}, {x0, 0, z0 + 16}, {x0 + 16, 0, z0 + 16}, {x0 + 16, 0, z0}};
        Piece piece(new cVQMNetworkOccupant);
        EXPECT_TRUE(piece->Init(corners));
        piece->SetNetworkFlag(kFlagForNetworkType[cIVQMNetworkManager::kRoad]);
        return piece;
    }

    // The first data word of each usable-changed message.
    std::vector<uint64> UsableChanges() const
    {
        // The value travels in a pointer field, so it goes through uintptr_t to become a number: 1
        // for usable, 0 for not usable.
        std::vector<uint64> changes;
        for (const auto& message : mMessages.mMessages)
            if (message.type == cVQMNetworkOccupant::kMsgNetworkUsableChanged)
                changes.push_back(uint64(uintptr_t(message.void1)));
        return changes;
    }

    // Declared before the manager, so it is built first and destroyed last, and outlives the
    // manager.
    cOccupantMessages mMessages;
    cJXAutoRefCount<cVQMOccupantManager> mManager{new cVQMOccupantManager};
};
} // namespace

TEST_F(NetworkPiecePlacement, OnlyAPlacedPieceAnnouncesThatItBecameUsable)
{
    Piece piece = PieceInCell(3, 4);
    EXPECT_FALSE(piece->IsPlaced());
    ASSERT_TRUE(mManager->InsertOccupant(piece->AsOccupant(), 0));
    EXPECT_TRUE(piece->IsPlaced());
    cIVQMOccupant* found = nullptr;
    ASSERT_TRUE(mManager->GetFirstOccupantByStandardCityCell(found, 3, 4, cIVQMOccupant::kTypeNetwork));
    EXPECT_EQ(found, piece->AsOccupant());
    // The lookup hands out a counted reference in a raw pointer, which has to be given back by
    // hand.
    found->Release();

    piece->SetUsable(true);
    EXPECT_EQ(UsableChanges(), (std::vector<uint64>{1}));
    ASSERT_TRUE(mManager->RemoveOccupant(piece->AsOccupant(), false, 0));
    EXPECT_FALSE(piece->IsPlaced());
    piece->SetUsable(false);
    EXPECT_EQ(UsableChanges(), (std::vector<uint64>{1, 0}));

    Piece unplaced = PieceInCell(5, 5);
    unplaced->SetUsable(true);
    // Both messages come from the first piece, so a count still at 2 means that the piece never
    // inserted announced nothing.
    EXPECT_EQ(UsableChanges().size(), 2u);
}

TEST_F(NetworkPiecePlacement, TheClassTableMakesPiecesForLoadedCities)
{
    // Kept in a local because row is an iterator into it.
    const auto table = VQMMainClassTable();
    const auto row = std::find_if(table.begin(), table.end(),
                                  [](const VQMClassTableEntry& entry)
                                  { return entry.classID == cVQMNetworkOccupant::kCLSID; });
    ASSERT_NE(row, table.end());
    ASSERT_TRUE(row->creator);
    cJXAutoRefCount<cIHBUnknown> made(row->creator());
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    ASSERT_TRUE(made->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()));
    cJXAutoRefCount<cIHBSerializable> serializable;
    ASSERT_TRUE(made->QueryInterface(cIHBSerializable::kIID, serializable.AsPPVoidParam()));
    // The object reports the ID its row was found by, so looking that ID up in the table leads
    // back to the same creator.
    EXPECT_EQ(serializable->GetHBCLSID(), cVQMNetworkOccupant::kCLSID);
}
