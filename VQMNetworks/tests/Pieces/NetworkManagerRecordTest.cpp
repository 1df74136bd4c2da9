/*
 * Saves a network manager that keeps two pieces, loads it into a new manager, and checks that the
 * pieces return in order and at their cells. The second test rewrites the saved record with
 * damaged bytes and expects each load to fail and leave no pieces behind. Both rely on the
 * director, which can make the test's piece class from its class ID.
 */
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMNetworks/tests/Pieces/NetworkManagerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const Key kManagerKey{cVQMNetworkManager::kCLSID, 0, 1};
// Handed to LoadRecord. It is separate from the record's own version, which fills the first two
// bytes.
constexpr uint32 kSaveVersion = 66;
// The count of pieces follows the two version bytes and takes four bytes itself.
constexpr size_t kCountAt = 2;

class cManagedPieceDirector : public cJXCOMDllDirector
{
public:
    cManagedPieceDirector()
    {
        AddCls(cManagedNetworkPiece::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMNetworkOccupant*>(new cManagedNetworkPiece); });
    }
    uint32 GetDirectorID() const override { return 0x7E5AD9; }
};

// Kept for the process, as the director tree does not own it.
cManagedPieceDirector* ManagedPieceDirector()
{
    static cManagedPieceDirector* director = new cManagedPieceDirector;
    return director;
}

std::string Le32(uint32 word)
{
    // Keeps the first four bytes, the low half of a word stored lowest byte first: 0x40000000
    // becomes 00 00 00 40.
    return Le64(word).substr(0, 4);
}

// Managers saved with the city keep the pieces they light at night.
class NetworkManagerRecord : public SaveTest
{
protected:
    using Manager = cJXAutoRefCount<cVQMNetworkManager>;

    // Two managed pieces, at cells (1, 2) and (3, 4), saved.
    void SaveManager()
    {
        Manager manager(new cVQMNetworkManager);
        for (int cell : {1, 3})
        {
            cJXAutoRefCount<cManagedNetworkPiece> piece(new cManagedNetworkPiece);
            // Cells are 16 units wide, so cell 1 gives x = 16 and z = 32, which is cell (1, 2),
            // and cell 3 gives (3, 4).
            const float x = 16.0f * float(cell), z = 16.0f * float(cell + 1);
            const float corners[4][3] = {{x, 0, z}, {x, 0, z + 16}, {x + 16, 0, z + 16}, {x + 16, 0, z}};
            piece->Init(corners);
            cJXAutoRefCount<cJXMessage2Standard> inserted(new cJXMessage2Standard);
            inserted->SetType(cVQMNetworkManager::kMsgOccupantInserted);
            // The manager learns of a piece from this message and keeps it because
            // IsManagedGlobally returns true.
            inserted->SetIHBUnknown(piece->AsOccupant());
            manager->DoMessage(inserted);
        }
        ASSERT_EQ(manager->GetManagedPieces().size(), 2u);
        SaveRecord("city.vqm", kManagerKey, *manager);
    }

    bool Load(cVQMNetworkManager& manager)
    {
        return LoadRecord("city.vqm", kManagerKey, kSaveVersion, manager);
    }

    cJoinedDirector mDirector{ManagedPieceDirector()};
};
} // namespace

TEST_F(NetworkManagerRecord, KeepsItsManagedPiecesAcrossASave)
{
    SaveManager();
    Manager loaded(new cVQMNetworkManager);
    ASSERT_TRUE(Load(*loaded));
    ASSERT_EQ(loaded->GetManagedPieces().size(), 2u);
    std::vector<std::pair<uint32, uint32>> cells;
    for (cIVQMNetworkOccupant* piece : loaded->GetManagedPieces())
    {
        EXPECT_TRUE(piece->IsManagedGlobally());
        uint32 x = 0, z = 0;
        piece->GetOccupiedCell(x, z);
        cells.emplace_back(x, z);
    }
    EXPECT_EQ(cells, (std::vector<std::pair<uint32, uint32>>{{1, 2}, {3, 4}}));
}

TEST_F(NetworkManagerRecord, RefusesOtherVersionsShortRecordsAndCountsBeyondTheRecord)
{
    SaveManager();
    const std::string saved = Records("city.vqm")[kManagerKey];
    // Strings with zero bytes are built with an explicit length, as a plain literal would end at
    // the first zero. "No count" keeps 2 + 3 = 5 bytes, one short of a whole count.
    const struct
    {
        const char* what;
        std::string bytes;
    } broken[] = {
        {"version 0", std::string(2, '\0') + saved.substr(2)},
        {"version 2", std::string("\2\0", 2) + saved.substr(2)},
        {"no count", saved.substr(0, kCountAt + 3)},
        {"count beyond the record",
         saved.substr(0, kCountAt) + Le32(0x40000000) + saved.substr(kCountAt + 4)},
        {"cut inside the second piece", saved.substr(0, saved.size() - 2)},
    };
    for (const auto& record : broken)
    {
        // Replaces the whole record with bytes derived from the saved copy, so no case builds on
        // the damage of the one before.
        ASSERT_TRUE(Patch("city.vqm", kManagerKey, [&](std::string& bytes) { bytes = record.bytes; }));
        Manager loaded(new cVQMNetworkManager);
        EXPECT_FALSE(Load(*loaded)) << record.what;
        // A refused record keeps none of the pieces read before the failure.
        EXPECT_TRUE(loaded->GetManagedPieces().empty()) << record.what;
    }
}
