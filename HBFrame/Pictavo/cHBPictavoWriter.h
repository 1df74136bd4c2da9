/*
 * Declares the codec writer, which holds one output stream and at most one open codec instance.
 * The order is SetOutput, BeginWrite, PutFramePixels, EndWrite.
 */
#pragma once
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Pictavo/cIHBPictavoWriter.h"

// Writes through the codec table under the codec lock. Writing only once the
// codec's write-open succeeded.
class cHBPictavoWriter : public cJXCountedInterface<cIHBPictavoWriter>
{
public:
    static constexpr uint32 kCLSID = 0xCA316C55;

    cHBPictavoWriter() = default;
    ~cHBPictavoWriter() override;

    bool SetOutput(cIHBFile* file) override;
    bool SetOutput(cIHBPersistDBSerialRecord* record) override;
    bool BeginWrite(uint32 fileType, uint32 frameCount) override;
    bool BeginWrite(const char* extension, uint32 frameCount) override;
    bool PutFramePixels(cHBPictavoInfo* info, void* pixels, uint32 pitch) override;
    bool EndWrite() override;

private:
    // Expects mCodec to be set already; both BeginWrite forms end here.
    bool DoBeginWrite(uint32 frameCount);

    cJXAutoRefCount<cIHBFile> mpStream;
    bool mWriting = false;
    GINSTANCE* mpInstance = nullptr;
    // Selected again before each codec call, and 0 after EndWrite.
    uint32 mCodec = 0;
};

cIHBUnknown* ZADID_CreatecHBPictavoWriter();
