#include "VQMRes/Exemplars/cKZResKeyEnumerator.h"

#include <utility>

cKZResKeyEnumerator::cKZResKeyEnumerator(std::vector<cHBPersistResourceKey> keys) : mKeys(std::move(keys)) {}

bool cKZResKeyEnumerator::Next(uint32 count, cHBPersistResourceKey** keys, uint32& fetched)
{
    fetched = 0;
    while (fetched < count && mCursor < mKeys.size())
        keys[fetched++] = &mKeys[mCursor++];
    return fetched == count;
}

bool cKZResKeyEnumerator::Skip(uint32 count)
{
    if (uint64(mCursor) + count >= mKeys.size())
        return false;
    mCursor += count;
    return true;
}

void cKZResKeyEnumerator::Reset()
{
    mCursor = 0;
}

bool cKZResKeyEnumerator::Clone(cIKZResKeyEnumerator** out)
{
    Create(mKeys, out);
    return true;
}

void cKZResKeyEnumerator::Create(std::vector<cHBPersistResourceKey> keys, cIKZResKeyEnumerator** out)
{
    *out = new cKZResKeyEnumerator(std::move(keys));
    (*out)->AddRef();
}
