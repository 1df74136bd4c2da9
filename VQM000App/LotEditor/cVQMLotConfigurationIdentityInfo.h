#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Persist/cIHBPersistDBSegmentDirectoryFiles.h"

class cIHBPersistResourceManager;

// Where a lot exemplar lives: its key, its file and the folder of loose files
// that serves it. A key of type 0 is an empty identity, a lot never saved.
class cVQMLotConfigurationIdentityInfo
{
public:
    // Lot templates and network lots, each keyed by its ID.
    static constexpr uint32 kExemplarType = 0x6534284A;
    static constexpr uint32 kLotConfigurationGroup = 0xA8FBD372;
    static constexpr uint32 kNetworkLotConfigurationGroup = 0x89AC5643;

    bool IsEmpty() const { return mKey.type == 0; }
    void Clear();

    // The identity of a key held by a folder of loose files; false for a key
    // that a package or nothing holds.
    bool FromKey(cIHBPersistResourceManager* resources, const cHBPersistResourceKey& key);
    // The identity of a file in a folder that the resources serve as loose
    // files, keyed by that folder's naming; false for any other file.
    bool FromPath(cIHBPersistResourceManager* resources, const cJXString& path);

    uint32 mLotConfigurationID = 0;
    cHBPersistResourceKey mKey;
    cJXString mFilePath;
    cJXAutoRefCount<cIHBPersistDBSegment> mpSegment;
    cJXAutoRefCount<cIHBPersistDBSegmentDirectoryFiles> mpFolderSegment;

private:
    void Adopt(const cHBPersistResourceKey& key, const cJXString& path, cIHBPersistDBSegment* segment,
               cIHBPersistDBSegmentDirectoryFiles* folder);
};
