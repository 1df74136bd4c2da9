#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkTunnelOccupant.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

// Tunnel mouths: their link to the other end and their saved record.

namespace
{
using Mouth = cJXAutoRefCount<cVQMNetworkTunnelOccupant>;
using MouthBytes = std::string;

constexpr Key kMouthKey{0x7E5A0111, 0, 0};
constexpr Key kHolderKey{0x7E5A0112, 0, 0};

Mouth MakeMouth(int x = 2, int z = 3)
{
    Mouth mouth(new cVQMNetworkTunnelOccupant);
    const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
    const float corners[4][3] = {{x0, 0, z0}, {x0, 0, z0 + 16}, {x0 + 16, 0, z0 + 16}, {x0 + 16, 0, z0}};
    mouth->Init(corners);
    mouth->SetNetworkFlag(kFlagForNetworkType[cIVQMNetworkManager::kRoad] | kNetworkFlagTunnel);
    return mouth;
}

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

class cMouthDirector : public cJXCOMDllDirector
{
public:
    cMouthDirector() { AddCls(cVQMNetworkTunnelOccupant::kCLSID, &ZADID_CreatecVQMNetworkTunnelOccupant); }
    uint32 GetDirectorID() const override { return 0x7E5AD9B1; }
};

class NetworkTunnelEntrance : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // Announcements would hold references to the pieces in the queue.
        WL::spMS2 = nullptr;
        mSegment = Open("mouths.vqm", true, true);
        ASSERT_TRUE(mOpened);
    }
    void TearDown() override
    {
        mSegment->Close();
        mSegment = nullptr;
        SaveTest::TearDown();
    }

    MouthBytes Written(const cIHBSerializable& record)
    {
        return Recorded([&](cIHBOStream& out) { EXPECT_TRUE(record.Write(out)); });
    }
    template <class tWrite> MouthBytes Recorded(tWrite write)
    {
        OStream out;
        EXPECT_TRUE(mSegment->OpenOStream(kMouthKey, Slot(out), true));
        write(*out);
        EXPECT_TRUE(mSegment->CloseOStream(out));
        return Get(*mSegment, kMouthKey);
    }
    // Read answers and the next two bytes of the stream after it.
    bool ReadInto(cIHBSerializable& record, const MouthBytes& bytes, uint16* next = nullptr)
    {
        EXPECT_TRUE(Put(*mSegment, kMouthKey, bytes));
        IStream in;
        EXPECT_TRUE(mSegment->OpenIStream(kMouthKey, Slot(in)));
        const bool read = record.Read(*in);
        if (next)
            in->GetUint16(*next);
        mSegment->CloseIStream(in);
        return read;
    }

    cMouthDirector mDirectorObject;
    cJoinedDirector mDirector{&mDirectorObject};
    Segment mSegment;
};

TEST_F(NetworkTunnelEntrance, IsAnOpaqueUsableImmovableStructureAnsweringItsOwnInterface)
{
    Mouth mouth(new cVQMNetworkTunnelOccupant);
    EXPECT_EQ(mouth->GetNetworkFlag() & 0xF0C04000, 0x10C00000u);
    EXPECT_EQ(mouth->GetHBCLSID(), 0x8A4BD52Bu);
    EXPECT_TRUE(mouth->IsManagedGlobally());

    cJXAutoRefCount<cIVQMNetworkTunnelOccupant> asMouth;
    ASSERT_TRUE(mouth->QueryInterface(0x8A4BD52B, asMouth.AsPPVoidParam()));
    EXPECT_EQ(asMouth.operator->(), static_cast<cIVQMNetworkTunnelOccupant*>(mouth.operator->()));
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
    const uint32 alone = MouthReferences(other);
    mouth->SetOtherEndOccupant(other);
    EXPECT_EQ(mouth->GetOtherEndOccupant(), static_cast<cIVQMNetworkOccupant*>(other.operator->()));
    EXPECT_EQ(MouthReferences(other), alone + 1);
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
    EXPECT_EQ(bytes, MouthBytes("\x02\x00", 2) + model + MouthBytes(1, '\0'));

    // Loading it unlinks a mouth that was linked.
    Mouth read = MakeMouth(), other = MakeMouth(5, 3);
    read->SetOtherEndOccupant(other);
    ASSERT_TRUE(ReadInto(*read, bytes));
    EXPECT_EQ(read->GetOtherEndOccupant(), nullptr);
    EXPECT_EQ(Written(*read), bytes);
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
    EXPECT_EQ(back.operator->(), loaded.mpMouth.operator->());

    // Loaded mouths were never placed: the pair is parted by hand.
    exitMouth->SetOtherEndOccupant(nullptr);
    loaded.mpMouth->SetOtherEndOccupant(nullptr);
}

// With QM_NETPIECE_SEEDS set to a folder, writes the record of an unlinked
// mouth there as a seed of the network piece fuzz target.
TEST_F(NetworkTunnelEntrance, WriteFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("QM_NETPIECE_SEEDS");
    if (!folder)
        GTEST_SKIP() << "QM_NETPIECE_SEEDS not set";
    const MouthBytes bytes = Written(*MakeMouth());
    std::ofstream(std::string(folder) + "/tunnel-version2", std::ios::binary)
        .write(bytes.data(), std::streamsize(bytes.size()));
}
} // namespace
