#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/CueMan/cICueTrackDataBlock.h"

#include <memory>
#include <unordered_map>
#include <vector>

// A track data block. A block made from a cue file owns the file's bytes,
// so that they live as long as anyone (a playing track) holds the block.
class cCueTrackDataBlock
    : public cJXCountedObject<cCueTrackDataBlock, eJXLastRelease::kDelete, cICueTrackDataBlock>
{
public:
    // Final, so that a cursor over a block of this class reads them without
    // dispatch.
    const uint8* DataStartAddress() const final { return mpData; }
    uint32 DataSize() const final { return mSize; }
    bool GetEntryPointOffset(uint32 entry, uint32& offset) override;
    bool GetFilename(cIHBString& out) override;
    bool SetDataBlock(const uint8* data, uint32 size) override;
    bool AddEntryPoint(uint32 entry, uint32 offset) override;

    // Takes the bytes as the block's own.
    void AdoptData(std::vector<uint8> bytes);
    // The path made absolute against the application folder, upper-cased.
    void SetFilename(const cIHBString& path);
    const cJXString& Filename() const { return mFilename; }
    // Adds the table that follows the first "ENTP" in the data, up to
    // "EENT" or the end; offsets outside the data are left out.
    void ScanEntryPoints();

    // path made absolute against folder and upper-cased, as block names are.
    static cJXString NormalisedName(const cIHBString& path, const cJXString& folder);

private:
    std::vector<uint8> mOwnedData;
    const uint8* mpData = nullptr;
    uint32 mSize = 0;
    std::unordered_map<uint32, uint32> mEntryPoints;
    cJXString mFilename;
};
