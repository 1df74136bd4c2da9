/*
 * Tests tunnel mouths, which hold counted references to each other, both live and through saving.
 * Written and ReadInto take a single mouth to bytes and back, while cMouthHolder sends a linked
 * pair through the serializer. Because two linked mouths keep each other alive, a test that links
 * a pair must part it again, by Shutdown for mouths that were placed or by setting the other end
 * to null.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkTunnelOccupant.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"
#include "VQMNetworks/tests/Pieces/NetworkTunnelEntranceFixture.h"

#include <gtest/gtest.h>

#include <string>

// Tunnel mouths: their link to the other end and their saved record.

namespace
{
constexpr Key kHolderKey{0x7E5A0112, 0, 0};

// Release returns the count that is left, so the pair of calls reads the count without changing
// it.
uint32 MouthReferences(cIVQMNetworkOccupant* piece)
{
    piece->AddRef();
    return piece->Release();
}

// A saved record that refers to one mouth, as the city's records do.
class cMouthHolder : public cUncounted<cIHBSerializable>
{
public:
    bool Write(cIHBOStream& stream) const override { return VQMWriteHBSerializable(stream, mpMouth); }
    bool Read(cIHBIStream& stream) override
    {
        return VQMReadHBSerializable(stream, cIVQMNetworkTunnelOccupant::kIID, mpMouth.AsPPVoidParam());
    }
    uint32 GetHBCLSID() const override { return 0; }

    cJXAutoRefCount<cIVQMNetworkTunnelOccupant> mpMouth;
};

TEST_F(NetworkTunnelEntrance, IsAnOpaqueUsableImmovableStructureAnsweringItsOwnInterface)
{
    Mouth mouth(new cVQMNetworkTunnelOccupant);
    // The mask covers bits 28 to 31, 22, 23 and 14. Of these just 28, 23 and 22 may be set, so the
    // check also proves that the others are clear.
    EXPECT_EQ(mouth->GetNetworkFlag() & 0xF0C04000, 0x10C00000u);
    EXPECT_EQ(mouth->GetHBCLSID(), 0x8A4BD52Bu);
    EXPECT_TRUE(mouth->IsManagedGlobally());

    cJXAutoRefCount<cIVQMNetworkTunnelOccupant> asMouth;
    ASSERT_TRUE(mouth->QueryInterface(0x8A4BD52B, asMouth.AsPPVoidParam()));
    EXPECT_EQ(asMouth.operator->(), static_cast<cIVQMNetworkTunnelOccupant*>(mouth.operator->()));
    // One reference is held by mouth and one by asMouth, so QueryInterface added exactly one.
    EXPECT_EQ(MouthReferences(mouth), 2u);

    // Made see-through before it is placed, it is opaque again once placed.
    mouth->SetNetworkFlag(kNetworkFlagTranslucent);
    const float corners[4][3] = {{0, 0, 0}, {0, 0, 16}, {16, 0, 16}, {16, 0, 0}};
    EXPECT_TRUE(mouth->Init(corners));
    EXPECT_FALSE(mouth->HasNetworkFlag(kNetworkFlagTranslucent));
}

TEST_F(NetworkTunnelEntrance, HoldsOneReferenceToTheOtherEndUntilShutDown)
{
    Mouth mouth = MakeMouth(), other = MakeMouth(5, 3), third = MakeMouth(6, 3);
    // Later counts are compared with this starting value, so the test does not depend on what else
    // holds the piece.
    const uint32 alone = MouthReferences(other);
    mouth->SetOtherEndOccupant(other);
    EXPECT_EQ(mouth->GetOtherEndOccupant(), static_cast<cIVQMNetworkOccupant*>(other.operator->()));
    EXPECT_EQ(MouthReferences(other), alone + 1);
    // Linking the same piece again must neither add a second reference nor drop the one held.
    mouth->SetOtherEndOccupant(other);
    EXPECT_EQ(MouthReferences(other), alone + 1) << "the same piece again";
    mouth->SetOtherEndOccupant(third);
    EXPECT_EQ(MouthReferences(other), alone);
    EXPECT_EQ(MouthReferences(third), alone + 1);

    // Never initialised, a mouth keeps its link through Shutdown.
    Mouth unplaced(new cVQMNetworkTunnelOccupant);
    unplaced->SetOtherEndOccupant(other);
    EXPECT_TRUE(unplaced->Shutdown());
    EXPECT_NE(unplaced->GetOtherEndOccupant(), nullptr);
    unplaced = nullptr;
    EXPECT_EQ(MouthReferences(other), alone) << "the destructor lets go";

    EXPECT_TRUE(mouth->Shutdown());
    EXPECT_EQ(mouth->GetOtherEndOccupant(), nullptr);
    EXPECT_EQ(MouthReferences(third), alone);
}

TEST_F(NetworkTunnelEntrance, AnUnlinkedMouthSavesTheModelPieceRecordAndAZero)
{
    Mouth mouth = MakeMouth();
    const MouthBytes bytes = Written(*mouth);
    const MouthBytes model = Recorded(
        [&](cIHBOStream& out) { EXPECT_TRUE(mouth->cVQMNetworkOccupantWithPreBuiltModel::Write(out)); });
    // The length 2 is given because the version's second byte is zero and would otherwise end the
    // string. The record is version 2 with its low byte first, then the model piece's record, then
    // one zero byte for no other end.
    EXPECT_EQ(bytes, MouthBytes("\x02\x00", 2) + model + MouthBytes(1, '\0'));

    // Loading it unlinks a mouth that was linked.
    Mouth read = MakeMouth(), other = MakeMouth(5, 3);
    read->SetOtherEndOccupant(other);
    ASSERT_TRUE(ReadInto(*read, bytes));
    EXPECT_EQ(read->GetOtherEndOccupant(), nullptr);
    EXPECT_EQ(Written(*read), bytes);
    // Only the test's own reference is left, so loading released the old link and did not just
    // overwrite the pointer.
    EXPECT_EQ(MouthReferences(other), 1u);
}

TEST_F(NetworkTunnelEntrance, RecordsOfOtherVersionsAreRefusedUnread)
{
    const MouthBytes bytes = Written(*MakeMouth());
    for (const char version : {'\x01', '\x03'})
    {
        MouthBytes other = bytes;
        other[0] = version;
        uint16 next = 0;
        Mouth read(new cVQMNetworkTunnelOccupant);
        EXPECT_FALSE(ReadInto(*read, other, &next)) << int(version);
        // Bytes 2 and 3 are the first two after the version. Finding them next in the stream shows
        // that the refusal used up the version and nothing more.
        EXPECT_EQ(next, uint16(uint8(bytes[2]) | uint8(bytes[3]) << 8)) << "read on from the version";
    }
    Mouth read(new cVQMNetworkTunnelOccupant);
    EXPECT_FALSE(ReadInto(*read, bytes.substr(0, bytes.size() - 1))) << "without the present byte";
}

TEST_F(NetworkTunnelEntrance, ALinkedPairSavedAndLoadedIsLinkedAgain)
{
    Mouth entrance = MakeMouth(), exit = MakeMouth(6, 3);
    entrance->SetOtherEndOccupant(exit);
    exit->SetOtherEndOccupant(entrance);
    cMouthHolder holder;
    holder.mpMouth = entrance.operator->();
    SaveRecord("pair.vqm", kHolderKey, holder);
    holder.mpMouth = nullptr;
    // Each mouth still holds the other here. Shutdown drops both links, without which neither
    // count could reach zero.
    entrance->Shutdown();
    exit->Shutdown();

    cMouthHolder loaded;
    ASSERT_TRUE(LoadRecord("pair.vqm", kHolderKey, cVQMCOMSerializer::kCurrentSaveVersion, loaded));
    ASSERT_TRUE(loaded.mpMouth);
    cIVQMNetworkOccupant* loadedExit = loaded.mpMouth->GetOtherEndOccupant();
    ASSERT_NE(loadedExit, nullptr);
    cJXAutoRefCount<cIVQMNetworkTunnelOccupant> exitMouth;
    ASSERT_TRUE(loadedExit->QueryInterface(cIVQMNetworkTunnelOccupant::kIID, exitMouth.AsPPVoidParam()));
    cJXAutoRefCount<cIVQMNetworkTunnelOccupant> back;
    ASSERT_TRUE(exitMouth->GetOtherEndOccupant()->QueryInterface(cIVQMNetworkTunnelOccupant::kIID,
                                                                 back.AsPPVoidParam()));
    // Following the link there and back must reach the very same object, so the loader resolves
    // the circular reference instead of creating a second entrance.
    EXPECT_EQ(back.operator->(), loaded.mpMouth.operator->());

    // Loaded mouths were never placed: the pair is parted by hand.
    exitMouth->SetOtherEndOccupant(nullptr);
    // Shutdown would not help, since it leaves the link of an uninitialised mouth in place, and
    // the two would then keep each other alive.
    loaded.mpMouth->SetOtherEndOccupant(nullptr);
}
} // namespace
