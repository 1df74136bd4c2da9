#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"

#include <array>
#include <initializer_list>

// Locks up to three buffers for the alpha blitter in the order given and
// unlocks them in reverse when it goes. When one lock fails, those already
// taken are released at once and Held answers false.
class cHBAlphaBufferLocks
{
public:
    static constexpr cIHBBuffer::eLockFlags kFlags = cIHBBuffer::kLockWrite | cIHBBuffer::kLockAlphaBlitter;

    explicit cHBAlphaBufferLocks(std::initializer_list<cIHBBuffer*> buffers);
    cHBAlphaBufferLocks(const cHBAlphaBufferLocks&) = delete;
    cHBAlphaBufferLocks& operator=(const cHBAlphaBufferLocks&) = delete;
    ~cHBAlphaBufferLocks();

    bool Held() const { return mbHeld; }

private:
    void UnlockAll();

    std::array<cIHBBuffer*, 3> mLocked{};
    size_t mCount = 0;
    bool mbHeld = true;
};
