#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Package/Pictavo/codex/cmn/cQ3DShapeFile.h"
#include "HBFrame/Persist/cHBPersistResource.h"
#include "Q3DLib/cIQ3DResTexture.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"

#include <vector>

class cIHBPersistDBSerialRecord;

// A texture resource read from a shape file: every entry is one image of the
// same height, code and mipmap count. The shape file stays open for the
// texture's life, since the buffer info points into it. Information only:
// sizes and formats without level pointers.
class cQ3DFSHTexture : public cJXAddedFaces<cQ3DFSHTexture, cHBPersistResource, cIQ3DResTexture>
{
public:
    static constexpr uint32 kType = 0x7AB50E44;
    static constexpr uint32 kAlternateType = 0x7AB50E45;

    explicit cQ3DFSHTexture(bool informationOnly = false) : mbInformationOnly(informationOnly) {}

    const cQ3DTextureBufferInfo* GetBufInfo() override { return &mBufInfo; }

    // Reads the texture of a resource of the given type from the record.
    bool Read(uint32 type, cIHBPersistDBSerialRecord& record);

    // The driver texture format and data type of a texel code, and the least
    // width and height of its levels; false for codes that are no texture.
    static bool MapCode(uint32 code, int32 position, uint32& format, uint32& type, uint32& minimumSize);

private:
    bool Open(cIHBPersistDBSerialRecord& record);
    bool HasWantedPalette(uint32 code) const;
    // Points at every level of every entry; false when an entry differs from
    // the first or its levels leave the file.
    bool FindLevels(const cQ3DShapeFile::cFrameInfo& first, uint32 minimumSize);

    cQ3DShapeFile mShapeFile;
    cQ3DTextureBufferInfo mBufInfo;
    std::vector<const void*> mLevels;
    std::vector<uint64> mLevelBytes;
    std::vector<uint32> mImageWidths;
    bool mbInformationOnly;
};
