#pragma once
#include "HBFrame/Persist/cIHBPersistResource.h"

#include <atomic>

class cIHBString;

// Base of every resource class. The count is atomic because resources are
// shared between threads through the resource manager's cache.
class cHBPersistResource : public cIHBPersistResource
{
public:
    // Counts by hand: the count is atomic: a resource is shared between threads.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cHBPersistResourceKey GetKey() const override;
    bool SetKey(const cHBPersistResourceKey& key) override;
    uint32 GetType() const override;
    uint32 GetGroup() const override;
    uint32 GetInstance() const override;
    bool SetType(uint32 type) override;
    bool SetGroup(uint32 group) override;
    bool SetInstance(uint32 instance) override;
    uint32 GetRefCount() const override;

    ~cHBPersistResource() override = default;

    bool DebugTypeTag(cIHBString& tag) const;
    bool DebugInstanceTag(cIHBString& tag) const;

protected:
    std::atomic<int32> mRefCount{0};
    cHBPersistResourceKey mKey;
};
