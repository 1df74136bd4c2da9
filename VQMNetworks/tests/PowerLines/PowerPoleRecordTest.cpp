/*
 * Saves power poles, reads them back and edits the saved bytes to see which records load. The
 * first test takes a line of two poles through a file. The others work on the record of a single
 * pole as a string: Written yields it, the test cuts or patches it at computed offsets, and
 * ReadInto loads the result into another pole. Those offsets rest on the order version word,
 * occupant part, transform, counts, so a change to the record layout has to be matched here.
 */
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMNetworks/tests/PowerLines/PowerPoleFixture.h"
#include "VQMNetworks/tests/PowerLines/PowerPoleRecordsFixture.h"

#include <gtest/gtest.h>

// Power poles through a save: records of versions 4 and 5.

namespace
{
// The little-endian bytes of a 32-bit word.
std::string PoleLe32(uint32 word)
{
    // The braces pick the character-list constructor, so zero bytes are kept and the string is
    // always four long: 99 becomes 63 00 00 00 in hex.
    return std::string{char(word), char(word >> 8), char(word >> 16), char(word >> 24)};
}

// Written through the occupant base only.
struct cOccupantPart : cUncounted<cIHBSerializable>
{
    // Keeps a reference, so the pole must outlive this object. The qualified call in Write
    // bypasses the pole's own override, and the length of the output tells where the occupant part
    // of a full record ends.
    explicit cOccupantPart(const cVQMPowerPoleOccupant& pole) : mPole(pole) {}
    bool Write(cIHBOStream& stream) const override { return mPole.cVQMOccupant::Write(stream); }
    bool Read(cIHBIStream&) override { return false; }
    uint32 GetHBCLSID() const override { return 0; }
    const cVQMPowerPoleOccupant& mPole;
};

TEST_F(PowerPoleRecords, ALineSavedAndLoadedKeepsItsWiresCellsFoundationAndState)
{
    cPowerLineHolder<cVQMPowerPoleOccupant> holder;
    holder.mpObject = MakeLine();
    // Both values are copied here because the original line is let go before the load, and the
    // loaded one is compared with them.
    const auto original = holder.mpObject->GetConnections()[0];
    const auto floor = holder.mpObject->GetFloorVertices();
    SaveRecord("line.vqm", kHolderKey, holder);
    holder.mpObject = nullptr;

    cPowerLineHolder<cVQMPowerPoleOccupant> loaded;
    ASSERT_TRUE(LoadRecord("line.vqm", kHolderKey, cVQMCOMSerializer::kCurrentSaveVersion, loaded));
    cVQMPowerPoleOccupant* west = loaded.mpObject;
    ASSERT_TRUE(west);
    ASSERT_EQ(west->GetNumberOfConnections(), 1);
    const auto& connection = west->GetConnections()[0];
    EXPECT_TRUE(connection.draws);
    EXPECT_EQ(connection.wires, original.wires);
    EXPECT_EQ(std::make_pair(connection.otherCellX, connection.otherCellZ), std::make_pair(3, 3));
    ASSERT_EQ(connection.wireCells.size(), 1u);
    uint32 x = 0, z = 0;
    connection.wireCells[0]->GetCell(x, z);
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(2u, 3u));
    ASSERT_TRUE(connection.pole);
    // The neighbour comes back through the connection, with its own link leading back to the same
    // west pole. Only the western end draws, so the wires are not drawn twice.
    ASSERT_EQ(connection.pole->GetNumberOfConnections(), 1);
    EXPECT_FALSE(connection.pole->GetConnections()[0].draws);
    EXPECT_EQ(connection.pole->GetConnectionOccupant(0), west->AsOccupant());

    int cellX = 0, cellZ = 0;
    west->GetCell(cellX, cellZ);
    EXPECT_EQ(std::make_pair(cellX, cellZ), std::make_pair(1, 3));
    EXPECT_EQ(west->GetDirectionsMask(), 1u);
    EXPECT_EQ(west->GetFloorVertices().size(), floor.size());
    EXPECT_EQ(west->GetFloorVertices()[2].x, floor[2].x);
    EXPECT_EQ(west->GetWallVertices(1).size(), 4u);
    EXPECT_EQ(west->GetBaseHeight(), -cPoleTerrain::kDip);
    EXPECT_TRUE(west->GetDistressed());
    EXPECT_EQ(west->GetDrawAttributes().mHighlightType, 3);
    EXPECT_EQ(west->GetDrawAttributes().mFlags, VQMDrawAttributes::kHighlighted);
    // The connection is a reference into the west pole's list, so its wire cell is shut down while
    // that pole is still up.
    connection.wireCells[0]->Shutdown();
    west->Shutdown();
}

TEST_F(PowerPoleRecords, AVersionFourRecordReadsTheOlderTransform)
{
    cVQMPowerPoleOccupant* pole = MakePole(2, 2);
    cQ3DTransform transform;
    transform.translation.SetValues(40, 1, 40);
    transform.partMask = cQ3DTransform::kTranslation;
    pole->SetTransform(transform);
    // The version 4 record is spliced from this one: new version word, same occupant part, older
    // transform, same remainder. The occupant length gives the first cut and the length of the
    // current transform the second.
    const std::string current = Written(*pole);
    const size_t occupant = Written(cOccupantPart(*pole)).size();
    OStream out;
    ASSERT_TRUE(mSegment->OpenOStream(kRecordKey, Slot(out), true));
    out->SetUint16(4);
    Q3DTransformLegacySave(*out, transform);
    ASSERT_TRUE(mSegment->CloseOStream(out));
    // Drops the two bytes of the version word written ahead of the transform, leaving the
    // transform alone.
    const std::string legacy = Get(*mSegment, kRecordKey).substr(2);
    OStream now;
    ASSERT_TRUE(mSegment->OpenOStream(kRecordKey, Slot(now), true));
    *now << transform;
    ASSERT_TRUE(mSegment->CloseOStream(now));
    const size_t currentTransform = Get(*mSegment, kRecordKey).size();

    const std::string version4 = std::string{4, 0} + current.substr(2, occupant) + legacy +
                                 current.substr(2 + occupant + currentTransform);
    Pole read(new cVQMPowerPoleOccupant);
    ASSERT_TRUE(ReadInto(*read, version4));
    cQ3DTransform loaded;
    read->GetTransform(loaded);
    EXPECT_EQ(loaded.translation.x, 40.0f);
    EXPECT_EQ(loaded.translation.y, 1.0f);

    // The version is a little-endian 16-bit word, so changing byte 0 is enough. Versions on both
    // sides of the accepted 4 and 5 must be refused, and the version 6 record differs from a good
    // one in nothing else.
    std::string version3 = version4;
    version3[0] = 3;
    EXPECT_FALSE(ReadInto(*read, version3));
    std::string version6 = current;
    version6[0] = 6;
    EXPECT_FALSE(ReadInto(*read, version6));
}

TEST_F(PowerPoleRecords, CountsBeyondTheRecordFailItBeforeAnythingIsKept)
{
    cVQMPowerPoleOccupant* pole = MakePole(2, 2);
    const std::string bytes = Written(*pole);
    const size_t occupant = Written(cOccupantPart(*pole)).size();
    // Without a transform, the position follows the occupant record's mask byte.
    const size_t connectionCount = 2 + occupant + 1 + 12;
    // Finding the expected 0 connections here, and 4 floor vertices at the next offset, proves
    // that the damage below lands on the counts and not on some neighbouring field.
    ASSERT_EQ(bytes.substr(connectionCount, 4), PoleLe32(0));
    // The floor count lies 4 + 4 + 16 + 48 = 72 bytes after the start of the connection count,
    // which holds only while there are no connections.
    const size_t floorCount = connectionCount + 4 + 4 + 16 + 48;
    ASSERT_EQ(bytes.substr(floorCount, 4), PoleLe32(4));
    for (size_t at : {connectionCount, floorCount})
        for (uint32 count : {0x7FFFFFFFu, 99u})
        {
            // Each round damages a fresh copy in one place, so a failure belongs to that one
            // count. The sizes cover both a huge count and a modest one that the record still
            // cannot hold.
            std::string damaged = bytes;
            damaged.replace(at, 4, PoleLe32(count));
            Pole read(new cVQMPowerPoleOccupant);
            EXPECT_FALSE(ReadInto(*read, damaged)) << at << " " << count;
            EXPECT_EQ(read->GetNumberOfConnections(), 0);
        }
    Pole whole(new cVQMPowerPoleOccupant);
    // One missing byte at the end is enough to fail. The same pole then reads the full record, so
    // a failed read must leave it usable.
    EXPECT_FALSE(ReadInto(*whole, bytes.substr(0, bytes.size() - 1)));
    EXPECT_TRUE(ReadInto(*whole, bytes));
}
} // namespace
