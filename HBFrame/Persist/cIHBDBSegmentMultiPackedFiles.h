#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBString;
class cIHBPersistDBSegment;
class cIHBPersistResourceKeyFilter;

// Every package file under a folder seen as one read-only segment; of
// several packages holding a key, the one opened last answers it.
class cIHBDBSegmentMultiPackedFiles : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xE90F85F3;

    virtual void SetPathFilter(const cIHBString& filter) = 0;
    virtual uint32 ConsolidateDatabaseRecords(cIHBPersistDBSegment* target,
                                              cIHBPersistResourceKeyFilter* filter) = 0;
    // 0xFFFFFFFF when the new package cannot be set up.
    virtual uint32 ConsolidateDatabaseRecords(const cIHBString& path,
                                              cIHBPersistResourceKeyFilter* filter) = 0;
    // The package answering key, with a reference added.
    virtual bool FindDBSegment(const cHBPersistResourceKey& key, cIHBPersistDBSegment** segment) = 0;
    virtual uint32 GetSegmentCount() = 0;
    // No reference added; index must be below GetSegmentCount().
    virtual cIHBPersistDBSegment* GetSegmentByIndex(uint32 index) = 0;
    virtual void AddedResource(const cHBPersistResourceKey& key, cIHBPersistDBSegment* segment) = 0;
    virtual void RemovedResource(const cHBPersistResourceKey& key, cIHBPersistDBSegment* segment) = 0;
};
