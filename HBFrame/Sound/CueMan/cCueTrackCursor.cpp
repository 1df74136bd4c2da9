/*
 * Keeps a reading position inside a data block and fetches 32-bit values from it. SetBlock starts
 * a block at 0, MoveTo stays within it, and Enter changes block and position together. A refused
 * move or fetch leaves the cursor where it was.
 */
#include "HBFrame/Sound/CueMan/cCueTrackCursor.h"

void cCueTrackCursor::Hold(cICueTrackDataBlock* block)
{
    mpBlock = block;
    mpOwnBlock = dynamic_cast<const cCueTrackDataBlock*>(block);
}

void cCueTrackCursor::SetBlock(cICueTrackDataBlock* block)
{
    Hold(block);
    mPosition = 0;
}

bool cCueTrackCursor::MoveTo(int64 offset)
{
    // The end itself is a position: the next fetch there fails.
    if (!mpBlock || offset < 0 || offset > int64(Size()))
        return false;
    mPosition = Offset(offset);
    return true;
}

bool cCueTrackCursor::Enter(cICueTrackDataBlock* block, int64 offset)
{
    // The offset is checked against the new block before the old one is let go.
    if (!block || offset < 0 || offset > int64(block->DataSize()))
        return false;
    Hold(block);
    mPosition = Offset(offset);
    return true;
}

const uint8* cCueTrackCursor::Address(Offset offset) const
{
    const uint8* data = Data();
    return data ? data + offset : nullptr;
}

bool cCueTrackCursor::FetchUint32(uint32& out)
{
    const uint8* data = Data();
    // The sum is taken in 64 bits so it cannot wrap. With 10 bytes, position 6 still works and 7
    // fails.
    if (!data || uint64(mPosition) + 4 > Size())
        return false;
    const uint8* bytes = data + mPosition;
    // The lowest byte comes first, whatever the host's order: 78 56 34 12 gives 0x12345678.
    out = uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16 | uint32(bytes[3]) << 24;
    mPosition += 4;
    return true;
}

bool cCueTrackCursor::FetchInt32(int32& out)
{
    uint32 bits = 0;
    if (!FetchUint32(bits))
        return false;
    out = int32(bits);
    return true;
}
