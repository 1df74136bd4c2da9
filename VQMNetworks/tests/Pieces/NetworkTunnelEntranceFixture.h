/*
 * Gives tunnel mouth tests a real save segment to write to and read from. Each test builds a
 * mouth, turns it into bytes through one record of the segment, and can feed those bytes, or
 * altered ones, back into another object. A joined director supplies the class factory, so that
 * mouths can also be made from their class ID.
 */
#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkTunnelOccupant.h"

#include <gtest/gtest.h>

#include <string>

using Mouth = cJXAutoRefCount<cVQMNetworkTunnelOccupant>;
using MouthBytes = std::string;

constexpr Key kMouthKey{0x7E5A0111, 0, 0};

// Cells are 16 units wide, so the default cell (2, 3) spans x 32 to 48 and z 48 to 64, flat at
// height 0. The corners go round the cell in order from its low corner, and the road flag is
// combined with the tunnel flag.
inline Mouth MakeMouth(int x = 2, int z = 3)
{
    Mouth mouth(new cVQMNetworkTunnelOccupant);
    const float x0 = 16.0f * float(x), z0 = 16.0f * float(z);
    const float corners[4][3] = {{x0, 0, z0}, {x0, 0, z0 + 16}, {x0 + 16, 0, z0 + 16}, {x0 + 16, 0, z0}};
    mouth->Init(corners);
    mouth->SetNetworkFlag(kFlagForNetworkType[cIVQMNetworkManager::kRoad] | kNetworkFlagTunnel);
    return mouth;
}

class cMouthDirector : public cJXCOMDllDirector
{
public:
    cMouthDirector() { AddCls(cVQMNetworkTunnelOccupant::kCLSID, &ZADID_CreatecVQMNetworkTunnelOccupant); }
    uint32 GetDirectorID() const override { return 0x7E5AD9B1; }
};

// Tunnel mouths written to and read from a save segment, made from their
// class ID as a city load makes them.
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
    // The segment is closed and released before the base class tears down what it was opened from.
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
    // Takes any writer, so a test can also compose a record by hand. The stream is closed before
    // the bytes are fetched, and each call uses the same key as ReadInto.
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

    // Must precede mDirector, which is built from its address and is destroyed first.
    cMouthDirector mDirectorObject;
    cJoinedDirector mDirector{&mDirectorObject};
    Segment mSegment;
};
