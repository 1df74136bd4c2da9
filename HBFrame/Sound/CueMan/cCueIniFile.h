#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/CueMan/cICueIniFile.h"

#include <map>
#include <set>
#include <string>

class cIHBFile;

// Reads the engine configuration and applies it, section by section, in a
// fixed order. Sections read by number apply their lines in ascending
// number order, a later line of the same number replacing an earlier one.
class cCueIniFile : public cJXCountedObject<cCueIniFile, eJXLastRelease::kDelete, cICueIniFile>,
                    public cJXIniFile
{
public:
    static constexpr uint32 kCLSID = 0x3D802D67;
    static constexpr const char* kDataDirectoryToken = "%DataDirectory%";

    cCueIniFile();
    explicit cCueIniFile(cIHBFile* file);

    bool EnumDefaultEntries() override;
    bool InitDBSegments() override;
    bool EnumEntries(const cJXString& section, EnumCallback callback, void* context) override;
    void SetFilename(const cJXString& name) override { SetPath(name); }
    bool ReadEntry(const cJXString& section, const cJXString& key, cJXString& value) override;

    static cICueIniFile* Create();

    // The section that lists each data-source creator's definitions.
    static std::map<uint32, std::string>& SndDataSourceCreatorSectionName();

    bool AllowTextAsKey() const { return mbAllowTextAsKey; }
    const std::set<uint32>& SkippedSegments() const { return mSkippedSegments; }

private:
    using NumberedLines = std::map<uint32, std::string>;

    NumberedLines ReadNumbered(const char* section);
    std::string ExpandedPath(std::string path) const;
    void ApplyPlayerClasses();
    void ApplyExtensions();
    void ApplyPackedSegment(uint32 segmentID, const std::string& value);
    void InitFolderSegment(uint32 segmentID, const std::string& value);
    void AddFolderExtensions(uint32 segmentID, const std::string& value);
    void OpenFolderSegment(uint32 segmentID, const std::string& value);
    void ApplyTrackDataBlocks();
    void ApplyTypeGroups();
    void ApplyDataSourceCreators();
    void ApplySoundCreators();
    void ApplyResourceFactories();

    bool mbAllowTextAsKey = false;
    std::set<uint32> mSkippedSegments;
    std::string mDataDirectory;
};

cIHBUnknown* CueIniFileCreate();
