#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Sound/CueMan/cICueDebugInfo.h"
#include "HBFrame/Sound/CueMan/cSourceFileDebugInfo.h"

#include <list>
#include <string>

// The track debug-info service. Its records live as long as the service:
// unloading a data file leaves them.
class cCueDebugInfo : public cJXAddedFaces<cCueDebugInfo, cJXSystemService, cICueDebugInfo>
{
public:
    static constexpr uint32 kCLSID = 0x3BC9E6E0;
    static constexpr int32 kPriority = 499998;
    // The longest line of a debug file read whole; longer ones are read in
    // pieces of this size.
    static constexpr size_t kMaxLine = 1023;

    cCueDebugInfo();

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void AddSourceFile(const cIHBString& path, const uint8* data, int32 size) override;
    bool GetDataAddressFromFilenameAndLineNum(const cIHBString& path, int32 line, const uint8** out) override;
    bool GetFilenameAndLineNumFromDataAddress(const uint8* address, cIHBString& path, int32& line) override;
    bool GetDataAddressFromEntryPoint(uint32 entry, const uint8** out) override;
    bool GetCueFilenameFromEntryPoint(uint32 entry, cIHBString& name) override;
    bool LoadDebugInfo(const cIHBString& dataFilePath, const uint8* data, int32 size) override;
    bool LoadSymbolFile(const cIHBString& path) override;

    void AddSourceLine(int32 line, int32 offset);
    // Reads the lines of a debug file's text; the folder prefixes the
    // source names.
    void ReadDebugText(const std::string& text, const std::string& folder, const uint8* data, int32 size);
    // The data file's folder and base name with ".CDB".
    static std::string DebugPathOf(const std::string& dataFilePath);
    const std::list<cSourceFileDebugInfo>& Records() const { return mRecords; }

private:
    void ReadDebugLine(const std::string& line, const std::string& folder, const uint8* data, int32 size);

    // Newest first; the front is the current record.
    std::list<cSourceFileDebugInfo> mRecords;
};

cIHBUnknown* CueDebugInfoCreate();
