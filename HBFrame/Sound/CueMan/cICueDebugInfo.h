#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;

// Maps byte code addresses of loaded track data blocks to the lines of the
// track sources they were compiled from, through the debug file (".CDB")
// beside each data file.
class cICueDebugInfo : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x7BBA0CBD;
    static constexpr uint32 kServiceID = 0xFBC9CD04;

    virtual bool Shutdown() = 0;
    // The new source becomes the current one, which pairs are added to.
    virtual void AddSourceFile(const cIHBString& path, const uint8* data, int32 size) = 0;
    virtual bool GetDataAddressFromFilenameAndLineNum(const cIHBString& path, int32 line,
                                                      const uint8** out) = 0;
    virtual bool GetFilenameAndLineNumFromDataAddress(const uint8* address, cIHBString& path,
                                                      int32& line) = 0;
    virtual bool GetDataAddressFromEntryPoint(uint32 entry, const uint8** out) = 0;
    virtual bool GetCueFilenameFromEntryPoint(uint32 entry, cIHBString& name) = 0;
    virtual bool LoadDebugInfo(const cIHBString& dataFilePath, const uint8* data, int32 size) = 0;
    virtual bool LoadSymbolFile(const cIHBString& path) = 0;
};
