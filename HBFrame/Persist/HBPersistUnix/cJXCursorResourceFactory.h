#pragma once
#include "HBFrame/Persist/HBPersistUnix/cIHBCursorResourceFactory.h"
#include "HBFrame/Persist/cHBPersistResourceFactory.h"

// The factory of cursor resources (type 0x686AA4B0). Cursor resources have
// no record form here, so every read and write fails.
class cJXCursorResourceFactory : public cHBPersistResourceFactory, private cIHBCursorResourceFactory
{
public:
    static constexpr uint32 kCLSID = 0xC8696797;

    ~cJXCursorResourceFactory() override = default;

    // Counts by hand: its identity and count build on its base cHBPersistResourceFactory.
    bool QueryInterface(uint32 iid, void** out) override
    {
        return cHBPersistResourceFactory::QueryInterface(iid, out);
    }
    uint32 AddRef() override { return cHBPersistResourceFactory::AddRef(); }
    uint32 Release() override { return cHBPersistResourceFactory::Release(); }

    using cHBPersistResourceFactory::CreateInstance;
    bool CreateInstance(uint32 type, uint32 iid, void** out) override;
    bool SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record) override;
    bool SerialWrite(cIHBPersistResource&, cIHBPersistDBSerialRecord&) override { return false; }
    bool LoadFromSerialRecord(cIHBCursor** out, cIHBPersistDBSerialRecord* record) override;
};
