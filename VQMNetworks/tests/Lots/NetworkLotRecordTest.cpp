/*
 * Saves the lots of one network lot manager into a city file, reads them into a fresh manager, and
 * checks what survives. The fixture joins a game world held in memory with helpers that write,
 * patch and load records. SaveLots builds the common starting city of three lots, and Ids reduces
 * a manager to a map that can be compared before and after a load. A lot read back carries just a
 * configuration ID until Init matches it with a configuration the manager has been given, so the
 * tests look at both stages.
 */
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMNetworks/Lots/cVQMNetworkLot.h"
#include "VQMNetworks/tests/Lots/NetworkLotWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace
{
const Key kLotManagerKey{cVQMNetworkLotManager::kCLSID, 0, 1};
constexpr uint32 kLotSaveVersion = 66;
constexpr uint32 kLotPieceId = 0x5D00;
constexpr uint32 kDroppedPieceId = 0x5D03;
// Byte offset of the lot count, just after the two-byte version. The count fills bytes 2 to 5, so
// the lots start at byte 6.
constexpr size_t kLotCountAt = 2;

class cLotPieceDirector : public cJXCOMDllDirector
{
public:
    cLotPieceDirector()
    {
        // Registers the piece class under its class ID, so that a load can create the occupants
        // the lots refer to.
        AddCls(cVQMNetworkOccupant::kCLSID,
               []() -> cIHBUnknown* { return static_cast<cIVQMNetworkOccupant*>(new cVQMNetworkOccupant); });
    }
    uint32 GetDirectorID() const override { return 0x7E5AE1; }
};

// Kept for the process, as the director tree does not own it.
cLotPieceDirector* LotPieceDirector()
{
    static cLotPieceDirector* director = new cLotPieceDirector;
    return director;
}

// Four bytes, lowest first, as the record stores a count: 1 becomes 01 00 00 00 and 0x40000000
// becomes 00 00 00 40.
std::string LotRecordWord(uint32 word)
{
    return std::string{char(word), char(word >> 8), char(word >> 16), char(word >> 24)};
}

using LotManagerRef = cJXAutoRefCount<cVQMNetworkLotManager>;

// Network lots saved with the city and read back.
class NetworkLotRecord : public SaveTest, public cNetworkLotWorld
{
protected:
    NetworkLotRecord()
    {
        mFits =
            Configuration(1, kLotPieceId, {Object(cVQMLotConfigurationObject::kProp, 1, 0, 1, 0, {0xA1})});
        // Leaves zone 0 alone admitted, which is the value the untouched zone grid gives for every
        // cell.
        mFits->mZoneTypes.reset();
        mFits->mZoneTypes.set(0);
        mForced = Configuration(9, kLotPieceId);
        // With no zone admitted, this configuration cannot win on fit; a lot gets it by being
        // pinned.
        mForced->mZoneTypes.reset();
        mDropped = Configuration(3, kDroppedPieceId);
    }

    // Lots at (2, 2) pinned with configuration 9, at (4, 4) with 1 and at
    // (6, 6) with 3, saved.
    void SaveLots()
    {
        mManager->Init();
        mManager->AddLotConfiguration(mFits);
        mManager->AddLotConfiguration(mDropped);
        // Must come before the pieces are placed. It applies to the next piece alone: the lot at 2
        // takes 9, while the one at 4, with the same piece ID, takes 1.
        mManager->SetLotConfigurationForNextPiece(mForced);
        const std::pair<int, uint32> placed[] = {{2, kLotPieceId}, {4, kLotPieceId}, {6, kDroppedPieceId}};
        for (auto [x, pieceId] : placed)
            Send(cVQMNetworkLotManager::kMsgNetworkUsableChanged, 1, 0, 0,
                 Place(kRoadType, x, x, pieceId)->AsOccupant());
        // A failed assertion here leaves this helper before the save, but does not end the calling
        // test.
        ASSERT_EQ(Ids(*mManager), (std::map<int, uint32>{{2, 9}, {4, 1}, {6, 3}}));
        SaveRecord("city.vqm", kLotManagerKey, *mManager);
    }

    bool Load(const std::string& name, cVQMNetworkLotManager& manager)
    {
        return LoadRecord(name, kLotManagerKey, kLotSaveVersion, manager);
    }

    // The record read alone, for a save that holds no objects.
    bool ReadWithoutObjects(const std::string& name, cVQMNetworkLotManager& manager)
    {
        Segment segment = Open(name, true, false);
        IStream in;
        // The order matters: the stream is opened only if the file was, and read only if the
        // stream was opened.
        const bool read = mOpened && segment->OpenIStream(kLotManagerKey, Slot(in)) && manager.Read(*in);
        if (in)
            segment->CloseIStream(in);
        segment->Close();
        return read;
    }

    // The configuration ID of each lot by its cell's x (lots stand at x = z).
    static std::map<int, uint32> Ids(const cVQMNetworkLotManager& manager)
    {
        std::map<int, uint32> ids;
        // Falls back to the stored ID while a lot has no configuration, so lots compare alike
        // before and after Init. Keying by x alone loses nothing as long as no two lots share an
        // x.
        for (const auto& [key, lot] : manager.GetNetworkLots())
            ids[cVQMNetworkLotManager::CellKeyX(key)] =
                lot->GetConfiguration() ? lot->GetConfiguration()->mID : lot->GetConfigurationId();
        return ids;
    }

    cJXAutoRefCount<cVQMNetworkLotConfiguration> mFits;
    cJXAutoRefCount<cVQMNetworkLotConfiguration> mForced;
    cJXAutoRefCount<cVQMNetworkLotConfiguration> mDropped;
    cJoinedDirector mDirector{LotPieceDirector()};
};
} // namespace

TEST_F(NetworkLotRecord, AnEmptyManagerWritesTenBytesAndReadsBackEmpty)
{
    SaveRecord("empty.vqm", kLotManagerKey, *mManager);
    const std::string saved = Records("empty.vqm")[kLotManagerKey];
    // Two version bytes and two zero counts of four bytes make ten. The explicit length keeps the
    // zero byte, at which a plain literal would end.
    EXPECT_EQ(saved, std::string("\2\0", 2) + LotRecordWord(0) + LotRecordWord(0));
    LotManagerRef loaded(new cVQMNetworkLotManager);
    EXPECT_TRUE(ReadWithoutObjects("empty.vqm", *loaded));
    EXPECT_TRUE(loaded->GetNetworkLots().empty());
    EXPECT_TRUE(loaded->GetPotholeEffects().empty());
}

TEST_F(NetworkLotRecord, LotsReadBackKeepTheirIdsUntilStartedAndThenTakeTheirConfigurations)
{
    SaveLots();
    LotManagerRef loaded(new cVQMNetworkLotManager);
    ASSERT_TRUE(Load("city.vqm", *loaded));
    EXPECT_EQ(Ids(*loaded), (std::map<int, uint32>{{2, 9}, {4, 1}, {6, 3}}));
    for (const auto& [key, lot] : loaded->GetNetworkLots())
    {
        EXPECT_EQ(lot->GetConfiguration(), nullptr);
        EXPECT_FALSE(lot->IsPinned()) << "the pin is not saved";
        ASSERT_NE(lot->GetNetworkOccupant(), nullptr);
        uint32 x = 0, z = 0;
        lot->GetNetworkOccupant()->GetOccupiedCell(x, z);
        EXPECT_EQ(cVQMNetworkLotManager::CellKey(int(x), int(z)), key);
    }

    // Saved again before it starts, each lot keeps the ID it was read with.
    SaveRecord("again.vqm", kLotManagerKey, *loaded);
    LotManagerRef again(new cVQMNetworkLotManager);
    ASSERT_TRUE(Load("again.vqm", *again));
    EXPECT_EQ(Ids(*again), Ids(*loaded));

    // Configuration 3 is withheld, so Init finds no match for the lot at 6. Adding it here would
    // keep that lot.
    loaded->AddLotConfiguration(mFits);
    loaded->AddLotConfiguration(mForced);
    loaded->Init();
    EXPECT_EQ(Ids(*loaded), (std::map<int, uint32>{{2, 9}, {4, 1}})) << "a lot of an unknown ID is dropped";
    EXPECT_EQ(static_cast<cVQMNetworkLot*>(loaded->GetNetworkLot(2, 2))->GetConfiguration(),
              mForced.operator->());
    loaded->Shutdown();
}

TEST_F(NetworkLotRecord, APinnedLotReadBackIsReplacedAtTheNextChangeWhenItDoesNotFit)
{
    SaveLots();
    LotManagerRef loaded(new cVQMNetworkLotManager);
    ASSERT_TRUE(Load("city.vqm", *loaded));
    loaded->AddLotConfiguration(mFits);
    loaded->AddLotConfiguration(mForced);
    loaded->Init();
    mManager = loaded;
    // Covers the single cell (2, 2). The message carries a bare pointer to it, so the region has
    // to outlive DoMessage.
    VQMCellRegion<int> region(VQMRect<int>{2, 2, 2, 2});
    cJXAutoRefCount<cJXMessage2Standard> zoned = Message(cVQMNetworkLotManager::kMsgZonePlaced);
    zoned->SetVoid2(&region);
    EXPECT_TRUE(mManager->DoMessage(zoned));
    // Configuration 9 admits no zone, so the lot at 2 falls to 1, which has the same piece ID and
    // admits zone 0. The lot at 4 already fits and stays.
    EXPECT_EQ(Ids(*mManager), (std::map<int, uint32>{{2, 1}, {4, 1}}));
}

TEST_F(NetworkLotRecord, RefusesOtherVersionsAndCountsBeyondTheRecordKeepingWhatWasRead)
{
    SaveLots();
    const std::string saved = Records("city.vqm")[kLotManagerKey];
    // Drops the closing pothole count, which is zero here, leaving the version, the lot count and
    // the three lots.
    const std::string lots = saved.substr(0, saved.size() - 4);
    const struct
    {
        const char* what;
        std::string bytes;
        // Lots read whole before the failure stay in the manager. Cutting six bytes removes the
        // four of the pothole count and two of the third lot, so two remain; an impossible lot
        // count is refused before the first lot is kept.
        size_t keptLots;
    } broken[] = {
        {"version 1", std::string("\1\0", 2) + saved.substr(2), 0},
        {"version 3", std::string("\3\0", 2) + saved.substr(2), 0},
        {"lot count beyond the record",
         saved.substr(0, kLotCountAt) + LotRecordWord(0x40000000) + saved.substr(6), 0},
        {"pothole count beyond the record", lots + LotRecordWord(1), 3},
        {"no pothole count", lots, 3},
        {"cut inside the last lot", saved.substr(0, saved.size() - 6), 2},
    };
    for (const auto& record : broken)
    {
        // Replaces the whole record with bytes built from the intact copy, so one case does not
        // carry over into the next.
        ASSERT_TRUE(Patch("city.vqm", kLotManagerKey, [&](std::string& bytes) { bytes = record.bytes; }));
        LotManagerRef loaded(new cVQMNetworkLotManager);
        EXPECT_FALSE(Load("city.vqm", *loaded)) << record.what;
        EXPECT_EQ(loaded->GetNetworkLots().size(), record.keptLots) << record.what;
    }
}
