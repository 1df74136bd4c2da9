#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/CueMan/cCueTrackDataBlock.h"
#include "HBFrame/Sound/CueMan/cICueTrackDataBlock.h"

// The position of a track in its data block's byte code. Every fetch and
// jump is checked against the block: track code comes from files, so a
// jump or an operand past the end fails instead of reading beyond it.
class cCueTrackCursor
{
public:
    // Positions are offsets from the block's first byte.
    using Offset = uint32;

    bool HasBlock() const { return mpBlock; }
    cICueTrackDataBlock* Block() const { return mpBlock; }
    // The block is held, so its bytes live while the track runs.
    void SetBlock(cICueTrackDataBlock* block);

    Offset Position() const { return mPosition; }
    // False, the position unchanged, outside the block.
    bool MoveTo(int64 offset);
    // Into another block (or the same); false, nothing changed, when the
    // offset lies outside it.
    bool Enter(cICueTrackDataBlock* block, int64 offset);
    // The address of a position, for debuggers; null without a block.
    const uint8* Address(Offset offset) const;

    // Inline: every instruction and register operand is one.
    bool FetchUint8(uint8& out)
    {
        const uint8* data = Data();
        if (!data || mPosition >= Size())
            return false;
        out = data[mPosition++];
        return true;
    }
    bool FetchUint32(uint32& out);
    bool FetchInt32(int32& out);

private:
    // The block's bytes as they are now: a block may be given other bytes
    // while tracks hold it.
    const uint8* Data() const
    {
        return mpOwnBlock ? mpOwnBlock->DataStartAddress()
                          : (mpBlock ? mpBlock->DataStartAddress() : nullptr);
    }
    uint32 Size() const { return mpOwnBlock ? mpOwnBlock->DataSize() : (mpBlock ? mpBlock->DataSize() : 0); }
    void Hold(cICueTrackDataBlock* block);

    cJXAutoRefCount<cICueTrackDataBlock> mpBlock;
    // The block as the engine's own class, read without dispatch; null for
    // another class.
    const cCueTrackDataBlock* mpOwnBlock = nullptr;
    Offset mPosition = 0;
};
