/*
 * Turns network pieces into plain record bytes and back, so that tests can compare or alter a
 * record. Written saves a piece under one key of the segment that SetUp opens, and ReadInto stores
 * bytes under another key and loads a piece from them. OlderRecord and PutLe32 edit such bytes in
 * between.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RecordBytes = std::vector<uint8>;

inline constexpr Key kWrittenKey{0x7E5A0101, 0, 0};
inline constexpr Key kReadKey{0x7E5A0102, 0, 0};

// Pieces keep values as properties, which only a game save stream carries:
// records are written to and read from a save segment.
class NetworkPieceRecords : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        mSegment = Open("pieces.vqm", true, true);
        ASSERT_TRUE(mOpened);
    }
    void TearDown() override
    {
        // The segment is closed and let go before the base class takes down what it was opened
        // with.
        mSegment->Close();
        mSegment = nullptr;
        SaveTest::TearDown();
    }

    // What write puts into a record of the segment.
    template <class tWrite> RecordBytes Recorded(tWrite write)
    {
        OStream out;
        EXPECT_TRUE(mSegment->OpenOStream(kWrittenKey, Slot(out), true));
        write(*out);
        // The bytes are fetched only after the stream is closed, when the record is complete in
        // the segment.
        EXPECT_TRUE(mSegment->CloseOStream(out));
        const std::string bytes = Get(*mSegment, kWrittenKey);
        return RecordBytes(bytes.begin(), bytes.end());
    }

    RecordBytes Written(const cVQMNetworkOccupant& piece)
    {
        return Recorded([&](cIHBOStream& out) { EXPECT_TRUE(piece.Write(out)); });
    }

    // The length of the occupant record that the piece's record holds.
    size_t OccupantRecordSize(const cVQMNetworkOccupant& piece)
    {
        // The qualified call bypasses the piece's own Write, so just the base part is measured.
        return Recorded([&](cIHBOStream& out) { EXPECT_TRUE(piece.cVQMOccupant::Write(out)); }).size();
    }

    // False means either that the record could not be opened or that the piece refused it.
    bool ReadInto(cVQMNetworkOccupant& piece, const RecordBytes& bytes)
    {
        EXPECT_TRUE(Put(*mSegment, kReadKey, std::string(bytes.begin(), bytes.end())));
        IStream in;
        if (!mSegment->OpenIStream(kReadKey, Slot(in)))
            return false;
        const bool read = piece.Read(*in);
        mSegment->CloseIStream(in);
        return read;
    }

    RecordBytes OlderRecord(const cVQMNetworkOccupant& piece, uint16 version, uint32 flags, float offsetX = 0,
                            float offsetZ = 0);

    Segment mSegment;
};

inline void PutLe32(RecordBytes& bytes, size_t at, uint32 word)
{
    // Overwrites four bytes that must already exist, lowest first: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8(word >> (8 * i));
}
