#pragma once
#include "HBFrame/Persist/cHBPersistLockedUnknown.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"

// Base of every segment: the count and the segment's recursive lock, taken
// around every public record operation; each segment class supplies the Do
// operations that run under it.
class cHBPersistDBSegment : public cHBPersistLockedUnknown<cIHBPersistDBSegment>
{
public:
    bool Lock() override;
    bool Unlock() override;
    uint32 GetResourceKeyList(cIHBPersistResourceKeyList* list,
                              cIHBPersistResourceKeyFilter* filter) override;
    bool GetResourceKeyList(cIHBPersistResourceKeyList& list) override;
    bool TestForRecord(const cHBPersistResourceKey& key) override;
    uint32 GetRecordSize(const cHBPersistResourceKey& key) override;
    bool OpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record, uint32 mode) override;
    bool CreateNewRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record) override;
    bool CloseRecord(cIHBPersistDBRecord* record) override;
    bool CloseRecord(cIHBPersistDBRecord** record) override;
    bool AbortRecord(cIHBPersistDBRecord* record) override;
    bool AbortRecord(cIHBPersistDBRecord** record) override;
    bool DeleteRecord(const cHBPersistResourceKey& key) override;
    uint32 ReadRecord(const cHBPersistResourceKey& key, void* buffer, uint32& size) override;
    bool WriteRecord(const cHBPersistResourceKey& key, void* data, uint32 size) override;

    ~cHBPersistDBSegment() override = default;

protected:
    virtual bool DoTestForRecord(const cHBPersistResourceKey& key) = 0;
    virtual uint32 DoGetRecordSize(const cHBPersistResourceKey& key) = 0;
    virtual bool DoOpenRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record,
                              uint32 mode) = 0;
    virtual bool DoCreateNewRecord(const cHBPersistResourceKey& key, cIHBPersistDBRecord** record) = 0;
    virtual bool DoCloseRecord(cIHBPersistDBRecord* record) = 0;
    virtual bool DoAbortRecord(cIHBPersistDBRecord* record) = 0;
    virtual bool DoDeleteRecord(const cHBPersistResourceKey& key) = 0;
    virtual uint32 DoReadRecord(const cHBPersistResourceKey& key, void* buffer, uint32& size) = 0;
    virtual bool DoWriteRecord(const cHBPersistResourceKey& key, void* data, uint32 size) = 0;
};
