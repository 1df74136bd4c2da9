#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMRes/Exemplars/cIKZResKeyEnumerator.h"

#include <vector>

class cKZResKeyEnumerator
    : public cJXCountedObject<cKZResKeyEnumerator, eJXLastRelease::kDelete, cIKZResKeyEnumerator>
{
public:
    explicit cKZResKeyEnumerator(std::vector<cHBPersistResourceKey> keys);

    bool Next(uint32 count, cHBPersistResourceKey** keys, uint32& fetched) override;
    bool Skip(uint32 count) override;
    void Reset() override;
    bool Clone(cIKZResKeyEnumerator** out) override;

    // A new enumerator over keys with one reference, for out.
    static void Create(std::vector<cHBPersistResourceKey> keys, cIKZResKeyEnumerator** out);

private:
    std::vector<cHBPersistResourceKey> mKeys;
    size_t mCursor = 0;
};
