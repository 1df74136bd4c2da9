/*
 * Serves cached string textures: it sizes and creates them, renders one the first time its bound
 * ID is asked for, and keeps the bindings in mQueue, ordered from least to most recently used. A
 * timed pass releases bindings from the front once the bytes in use exceed the cache limit. Any
 * change to the queue's length must be matched in mBytesInUse and mEntryCount.
 */
#include "HBFrame/Graphic/cIHBFont.h"
#include "Q3DLib/Q3DTextureMakers.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Glyphs/cVQMCachedStringTexture.h"
#include "VQM000App/Glyphs/cVQMGlyphTextureManager.h"

#include <utility>

bool cVQMGlyphTextureManager::GetCachedStringTexture(uint32 fontIndex, cIHBString& text,
                                                     cIVQMCachedStringTexture** out)
{
    *out = nullptr;
    // Without the font the texture cannot be measured, nor ever drawn.
    cIHBFont* font = SystemFont(fontIndex);
    if (!font)
        return false;
    int width = 0;
    int height = 0;
    GetTextureSize(text, font, width, height);
    cVQMCachedStringTexture* texture = new cVQMCachedStringTexture(this, text, font, width, height);
    // This reference is the one handed to the caller through out.
    texture->AddRef();
    *out = texture;
    return true;
}

void cVQMGlyphTextureManager::GetTextureSize(const cIHBString& text, cIHBFont* font, int& width, int& height)
{
    width = nQ3D::CeilPow2(int(font->GetStringWidth(text.Data(), text.Strlen())) + 2);
    height = nQ3D::CeilPow2(font->CharHeight(text.Data(), text.Strlen()) + 2);
}

uint32 cVQMGlyphTextureManager::GetBoundIdForTexture(cVQMCachedStringTexture* texture)
{
    for (auto entry = mQueue.begin(); entry != mQueue.end(); ++entry)
        if (entry->mpTexture == texture)
        {
            // Splicing within the list leaves the iterator valid, so the entry can still be read
            // after the move.
            mQueue.splice(mQueue.end(), mQueue, entry);
            entry->mbRecentlyUsed = true;
            return entry->mpBinding ? entry->mpBinding->GetTextureID() : 0;
        }
    if (!mbInitialised)
        return 0;
    ++sCacheMisses;
    cQ3DTextureBinding* binding = nullptr;
    if (!mRenderText(texture->GetText().ToChar(), &binding, texture->GetFont(), nullptr, nullptr, false) ||
        !binding)
        return 0;
    const cJXSize size = texture->GetTextureSize();
    const uint32 bytes = uint32(size.width) * uint32(size.height) * 4;
    mQueue.push_back({binding, cJXAutoRefCount<cVQMCachedStringTexture>(texture), bytes, true});
    mBytesInUse += bytes;
    ++mEntryCount;
    return binding->GetTextureID();
}

bool cVQMGlyphTextureManager::OnTick(uint32 count)
{
    // A count that ran backwards would wrap the unsigned subtraction below; restarting from it
    // waits one full interval instead.
    if (count < mLastCheck)
        mLastCheck = count;
    if (count - mLastCheck < kEvictionInterval)
        return true;
    mLastCheck = count;
    EvictUnused();
    return true;
}

uint32 cVQMGlyphTextureManager::EvictionTarget() const
{
    const double limit = double(mCacheLimit);
    // With a limit of 1000, 1500 bytes in use give a target of 1400, so a large excess shrinks by
    // about a tenth of the limit per pass; 1050 bytes give 1000.
    if (double(mBytesInUse) > 1.1 * limit)
        return uint32(double(mBytesInUse) - 0.1 * limit);
    return mCacheLimit;
}

// Second chance: a texture used since the last pass only loses its mark.
void cVQMGlyphTextureManager::EvictUnused()
{
    if (mBytesInUse <= mCacheLimit || mQueue.empty())
        return;
    const uint32 target = EvictionTarget();
    for (auto entry = mQueue.begin(); entry != mQueue.end() && mBytesInUse > target;)
    {
        if (std::exchange(entry->mbRecentlyUsed, false))
        {
            ++entry;
            continue;
        }
        mBytesInUse -= entry->mBytes;
        --mEntryCount;
        cQ3DTextureBinding* binding = std::exchange(entry->mpBinding, nullptr);
        entry = mQueue.erase(entry);
        binding->Release();
    }
}

void cVQMGlyphTextureManager::FlushQueue()
{
    std::list<TextureQueueEntry> queue;
    // The members are emptied before anything is released, so code reached from a Release finds an
    // empty queue and zero totals.
    queue.swap(mQueue);
    mBytesInUse = 0;
    mEntryCount = 0;
    for (TextureQueueEntry& entry : queue)
        if (entry.mpBinding)
            std::exchange(entry.mpBinding, nullptr)->Release();
}
