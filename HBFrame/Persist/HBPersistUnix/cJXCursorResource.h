#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/HBPersistUnix/cIHBCursorResource.h"
#include "HBFrame/Persist/cHBPersistResource.h"

// A cursor resource: an empty cursor object made through the class registry,
// since cursor resources cannot be read here.
class cJXCursorResource : public cHBPersistResource, public cIHBCursorResource
{
public:
    static constexpr uint32 kType = 0x686AA4B0;

    cJXCursorResource();
    ~cJXCursorResource() override;

    // Counts by hand: its identity and count build on its base cHBPersistResource.
    // The held cursor answers first, then the cursor resource, then the
    // resource.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBPersistResource::AddRef(); }
    uint32 Release() override { return cHBPersistResource::Release(); }

    bool SetCursor(cIHBCursor* cursor) override;
    bool GetCursor(cIHBCursor** out) override;
    bool GetCursorAs(uint32 iid, void** out) override;
    bool LoadFromSerialRecord(cIHBPersistDBSerialRecord*) override { return false; }

private:
    cJXAutoRefCount<cIHBCursor> mpCursor;
};
