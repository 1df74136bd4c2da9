#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"

#include <deque>

// Segments append their whole index at once, so appending is constant time
// and nothing is sorted; searches are linear and meant for short lists.
class cHBPersistResourceKeyList : public cJXCountedInterface<cIHBPersistResourceKeyList>
{
public:
    static constexpr uint32 kCLSID = 0x656B8F2D;

    bool Insert(const cHBPersistResourceKey& key) override;
    bool Insert(const cIHBPersistResourceKeyList& other) override;
    bool Erase(const cHBPersistResourceKey& key) override;
    bool EraseAll() override;
    void EnumKeys(void (*fn)(const cHBPersistResourceKey& key, void* data), void* data) const override;
    bool IsPresent(const cHBPersistResourceKey& key) override;
    uint32 Size() const override;
    const cHBPersistResourceKey& GetKey(uint32 index) const override;

    ~cHBPersistResourceKeyList() override = default;

private:
    std::deque<cHBPersistResourceKey> mKeys;
};
