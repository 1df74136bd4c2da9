#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"

// Base of every record: a plain 16-bit count (a record belongs to one thread
// at a time), the access flags, the key and the owning segment, held until
// the record is closed.
class cHBPersistDBRecord : public cIHBPersistDBRecord
{
public:
    static constexpr uint16 kAccessRead = 1;
    static constexpr uint16 kAccessWrite = 2;
    // With write: none of the stored bytes are read back.
    static constexpr uint16 kAccessTruncate = 4;

    cHBPersistDBRecord(const cHBPersistResourceKey& key, cIHBPersistDBSegment* segment);

    // Counts by hand: its count is 16-bit, kept beside the record's other state.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    cHBPersistResourceKey GetKey() const override;
    uint16 GetAccessFlags() const override;
    bool Close() override;

    ~cHBPersistDBRecord() override = default;
    virtual bool SetKey(const cHBPersistResourceKey& key);
    virtual bool SetAccessFlags(int flags);

    // The segment lets go of a record it has closed or aborted.
    void ReleaseSegment();
    cIHBPersistDBSegment* GetSegment() const { return mpSegment; }

protected:
    uint16 mRefCount = 0;
    uint16 mAccessFlags = 0;
    cHBPersistResourceKey mKey;
    cJXAutoRefCount<cIHBPersistDBSegment> mpSegment;
};
