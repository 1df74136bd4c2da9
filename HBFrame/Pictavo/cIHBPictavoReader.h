#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Package/Pictavo/pictavo/PictavoTypes.h"

class cIHBFile;
class cIHBPersistDBSerialRecord;

using cHBPictavoInfo = GINFO;

// Reads frames of an image through the codec table.
class cIHBPictavoReader : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA316BEB;

    virtual bool SetInput(cIHBFile* file) = 0;
    virtual bool SetInput(cIHBPersistDBSerialRecord* record) = 0;
    // fileType 48 chooses by content, 49 by the path's extension, 50 by the
    // extension and then by content; any other value is the codec's index.
    virtual bool BeginRead(uint32 fileType, uint32& frameCount) = 0;
    virtual bool BeginRead(const char* extension, uint32& frameCount) = 0;
    virtual cHBPictavoInfo* GetFrameInfo(uint32 frame) = 0;
    virtual bool GetFramePixels(cHBPictavoInfo* info, void* pixels, uint32 pitch) = 0;
    virtual bool FreeGInfo(cHBPictavoInfo* info) = 0;
    virtual bool EndRead() = 0;
};
