#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTypes.h"

class cIHBFile;
class cIHBPersistDBSerialRecord;

using cHBPictavoInfo = GINFO;

// Writes frames of an image through the codec table.
class cIHBPictavoWriter : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2A316C43;

    virtual bool SetOutput(cIHBFile* file) = 0;
    virtual bool SetOutput(cIHBPersistDBSerialRecord* record) = 0;
    // fileType 49 and 50 choose by the path's extension, 48 fails; any other
    // value is the codec's index.
    virtual bool BeginWrite(uint32 fileType, uint32 frameCount) = 0;
    virtual bool BeginWrite(const char* extension, uint32 frameCount) = 0;
    virtual bool PutFramePixels(cHBPictavoInfo* info, void* pixels, uint32 pitch) = 0;
    virtual bool EndWrite() = 0;
};
