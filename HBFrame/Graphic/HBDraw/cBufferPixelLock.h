#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"

// A buffer lock held for one drawing step that reads or writes pixel by
// pixel. A buffer without pixel memory refuses it, and the step is then not
// taken. The default flags name no party and announce no write: the
// caller's own write lock counts the change.
class cBufferPixelLock
{
public:
    explicit cBufferPixelLock(cIHBBuffer* buffer, cIHBBuffer::eLockFlags flags = cIHBBuffer::eLockFlags(0))
        : mpBuffer(buffer), mFlags(flags), mbHeld(buffer && buffer->Lock(flags))
    {
    }
    ~cBufferPixelLock()
    {
        if (mbHeld)
            mpBuffer->Unlock(mFlags);
    }
    cBufferPixelLock(const cBufferPixelLock&) = delete;
    cBufferPixelLock& operator=(const cBufferPixelLock&) = delete;

    bool IsHeld() const { return mbHeld; }

private:
    cIHBBuffer* mpBuffer;
    cIHBBuffer::eLockFlags mFlags;
    bool mbHeld;
};
