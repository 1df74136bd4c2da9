#pragma once
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Pictavo/cIHBPictavoReader.h"

// Reads through the codec table; every use of the table runs under the codec
// lock. Idle until BeginRead, reading until EndRead.
class cHBPictavoReader : public cJXCountedInterface<cIHBPictavoReader>
{
public:
    static constexpr uint32 kCLSID = 0x2A316C02;

    cHBPictavoReader() = default;
    ~cHBPictavoReader() override;

    bool SetInput(cIHBFile* file) override;
    bool SetInput(cIHBPersistDBSerialRecord* record) override;
    bool BeginRead(uint32 fileType, uint32& frameCount) override;
    bool BeginRead(const char* extension, uint32& frameCount) override;
    cHBPictavoInfo* GetFrameInfo(uint32 frame) override;
    bool GetFramePixels(cHBPictavoInfo* info, void* pixels, uint32 pitch) override;
    bool FreeGInfo(cHBPictavoInfo* info) override;
    bool EndRead() override;

private:
    // The codec with the highest content score, the lower index on a tie; 0
    // when none scores.
    int FindByContent();
    bool Open(int codec, uint32& frameCount);

    cJXAutoRefCount<cIHBFile> mpStream;
    bool mReading = false;
    uint32 mCodec = 0;
    GINSTANCE* mpInstance = nullptr;
};

cIHBUnknown* ZADID_CreatecHBPictavoReader();
