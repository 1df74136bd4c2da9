/*
 * Takes a short list of buffer locks as all or nothing, with mCount recording how many slots are
 * held and must be unlocked.
 */
#include "HBFrame/Graphic/KorGL/cHBAlphaBufferLocks.h"

cHBAlphaBufferLocks::cHBAlphaBufferLocks(std::initializer_list<cIHBBuffer*> buffers)
{
    for (cIHBBuffer* buffer : buffers)
    {
        // The capacity test comes first, so a fourth buffer fails the set without being locked.
        if (mCount == mLocked.size() || !buffer || !buffer->Lock(kFlags))
        {
            UnlockAll();
            mbHeld = false;
            return;
        }
        mLocked[mCount++] = buffer;
    }
}

cHBAlphaBufferLocks::~cHBAlphaBufferLocks()
{
    UnlockAll();
}

void cHBAlphaBufferLocks::UnlockAll()
{
    while (mCount > 0)
        mLocked[--mCount]->Unlock(kFlags);
}
