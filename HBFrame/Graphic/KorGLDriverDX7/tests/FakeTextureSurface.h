/*
 * Imitates a chain of mip level surfaces in plain memory. The constructor builds the levels below
 * recursively, Lock hands out the memory of one level, and counters and flags record what the
 * caller did. Each level owns a reference to the next, so releasing the top one normally takes
 * down the whole chain, and the shared live counter shows whether anything was left over.
 */
#pragma once
#include "Platform/DirectX/IDirectDrawSurface7.h"

#include <algorithm>
#include <vector>

// A texture surface of one mip level that records how it is used. The next
// level is a separate surface reached through GetAttachedSurface. Its rows
// lie `padding` bytes further apart than the texels need, so that a writer
// ignoring the reported pitch shows.
class FakeTextureSurface : public IDirectDrawSurface7
{
public:
    static constexpr HRESULT kSurfaceLost = HRESULT(0x887601C2);
    static constexpr uint32 kPadding = 8;

    FakeTextureSurface(const DDSURFACEDESC2& description, uint32 level, int& liveSurfaces)
        : mDescription(description), mLevel(level), mLiveSurfaces(liveSurfaces)
    {
        ++mLiveSurfaces;
        // Sides halve per level but stop at 1: a 64 x 16 texture is 2 x 1 at level 5, where 16 >>
        // 5 alone would give 0.
        mWidth = std::max<uint32>(description.dwWidth >> level, 1);
        mHeight = std::max<uint32>(description.dwHeight >> level, 1);
        const DDPIXELFORMAT& format = description.ddpfPixelFormat;
        // Compressed levels are measured in 4 x 4 blocks, rounded up: 5 x 5 in DXT1 takes 2 * 2 *
        // 8 = 32 bytes. Others get a pitch: 16 texels of 16 bits give 32 + 8 = 40.
        if (format.dwFlags & DDPF_FOURCC)
            mLinearSize = (mWidth + 3) / 4 * ((mHeight + 3) / 4) * (format.dwFourCC == FOURCC_DXT1 ? 8 : 16);
        else
            mPitch = mWidth * format.dwRGBBitCount / 8 + kPadding;
        // The fill value makes bytes that were never written recognisable. A linear size of 0
        // means the level has rows and a pitch.
        mMemory.assign(mLinearSize ? mLinearSize : size_t(mPitch) * mHeight, 0xCD);
        if (level + 1 < description.dwMipMapCount)
            mNext = new FakeTextureSurface(description, level + 1, liveSurfaces);
    }

    HRESULT QueryInterface(REFIID, void**) override { return DD_OK; }
    ULONG AddRef() override { return ++mRefCount; }
    ULONG Release() override
    {
        if (--mRefCount > 0)
            return mRefCount;
        delete this;
        return 0;
    }
    HRESULT Blt(RECT*, IDirectDrawSurface7*, RECT*, DWORD, void*) override { return DD_OK; }
    HRESULT Flip(IDirectDrawSurface7*, DWORD) override { return DD_OK; }
    HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** surface) override
    {
        mAttachedCaps = caps->dwCaps;
        if (!mNext)
            return HRESULT(0x887600FF);
        // The caller receives a reference of its own and has to release it, or the level outlives
        // the chain and stays in the live count.
        mNext->AddRef();
        *surface = mNext;
        return DD_OK;
    }
    HRESULT GetPixelFormat(DDPIXELFORMAT* format) override
    {
        *format = mDescription.ddpfPixelFormat;
        return DD_OK;
    }
    // Each level reports the description the chain was created with, so the sides in it are those
    // of level 0; mWidth and mHeight hold the level's own.
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* description) override
    {
        *description = mDescription;
        return DD_OK;
    }
    HRESULT Lock(RECT* rect, DDSURFACEDESC2* description, DWORD flags, void*) override
    {
        mLockRectGiven = rect != nullptr;
        mLockFlags = flags;
        // A test sets mLostLocks to the number of locks that should fail first. Such a lock leaves
        // the description unwritten and is not counted in mLocks.
        if (mLostLocks > 0)
        {
            --mLostLocks;
            return kSurfaceLost;
        }
        *description = mDescription;
        description->dwFlags |= DDSD_LPSURFACE;
        if (mLinearSize)
        {
            description->dwFlags |= DDSD_LINEARSIZE;
            description->dwLinearSize = mLinearSize;
        }
        else
        {
            description->dwFlags |= DDSD_PITCH;
            description->lPitch = int32(mPitch);
        }
        // The pointer is to the start of the level even when a rectangle was passed; that one is
        // only noted in mLockRectGiven.
        description->lpSurface = mMemory.data();
        ++mLocks;
        return DD_OK;
    }
    HRESULT Unlock(RECT*) override
    {
        ++mUnlocks;
        return DD_OK;
    }
    HRESULT Restore() override
    {
        ++mRestores;
        return mRestoreFails ? kSurfaceLost : DD_OK;
    }
    HRESULT SetPrivateData(REFGUID, const void*, DWORD, DWORD) override { return DD_OK; }
    HRESULT GetPrivateData(REFGUID, void*, DWORD*) override { return DD_OK; }
    HRESULT FreePrivateData(REFGUID) override { return DD_OK; }

    // The level `level` below this one.
    FakeTextureSurface& Level(uint32 level) { return level == 0 ? *this : mNext->Level(level - 1); }
    const uint8* Row(uint32 y) const { return mMemory.data() + size_t(y) * mPitch; }

    DDSURFACEDESC2 mDescription;
    uint32 mLevel;
    uint32 mWidth = 0, mHeight = 0, mPitch = 0, mLinearSize = 0;
    std::vector<uint8> mMemory;
    int mLocks = 0, mUnlocks = 0, mRestores = 0, mLostLocks = 0;
    bool mRestoreFails = false;
    bool mLockRectGiven = false;
    DWORD mLockFlags = 0;
    DWORD mAttachedCaps = 0;

protected:
    ~FakeTextureSurface() override
    {
        if (mNext)
            mNext->Release();
        --mLiveSurfaces;
    }

private:
    uint32 mRefCount = 1;
    // Refers to the creator's counter, which must outlive the whole chain.
    int& mLiveSurfaces;
    FakeTextureSurface* mNext = nullptr;
};
