#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/cIHBSndDataSourceCreator.h"

#include <span>
#include <vector>

class cHBSndSegmentDataSource;

// Makes data sources over the sound records of the packages: the instance
// is the source's ID, the group the first of its groups that some segment
// holds it in. Each kind of record is tried in turn, and the first that can
// read the record is handed out.
class cHBSndSegmentDataSourceCreator
    : public cJXCountedObject<cHBSndSegmentDataSourceCreator, eJXLastRelease::kDelete,
                              cIHBSndDataSourceCreator>
{
public:
    static constexpr uint32 kCLSID = 0xDC1F73D6;
    static constexpr uint32 kSoundRecordType = 0x2026960B;

    // Builds one kind of source over a record, closed and unasked.
    using SourceMaker = cHBSndSegmentDataSource* (*)(cIHBPersistResourceManager* resources,
                                                     const cHBPersistResourceKey& key);

    // The kinds of the packages in the order they are tried.
    static std::span<const SourceMaker> PackageKinds();

    // Over the framework's resource manager.
    cHBSndSegmentDataSourceCreator();
    cHBSndSegmentDataSourceCreator(cIHBPersistResourceManager* resources, std::span<const SourceMaker> kinds);

    bool CreateSndDataSource(uint32 id, uint32 reserved, cIHBVariant* params, uint32 iid,
                             void** out) override;
    // The text names a group: hexadecimal after "0x" or with a hexadecimal
    // letter, else decimal. Appended after the groups already known.
    bool AddSndDataSourceDef(uint32 id, cIHBString& text) override;
    // Forgets the first group equal to the ID.
    void RemoveSndDataSourceDef(uint32 id) override;

private:
    ~cHBSndSegmentDataSourceCreator() override = default;

    bool FindKey(uint32 instance, cHBPersistResourceKey& key);
    bool HandOutValidKind(const cHBPersistResourceKey& key, uint32 iid, void** out);

    cJXAutoRefCount<cIHBPersistResourceManager> mResources;
    std::span<const SourceMaker> mKinds;
    std::vector<uint32> mGroups;
};

cIHBUnknown* HBSndSegmentDataSourceCreatorCreate();
