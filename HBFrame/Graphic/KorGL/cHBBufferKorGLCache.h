#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferHardwareCache.h"
#include "HBFrame/Graphic/KorGL/cIHBBufferKorGLCache.h"
#include "HBFrame/Graphic/KorGLHelp/cJXTileSetup.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"

#include <optional>
#include <vector>

class cIHBGDriver;

// A pixel buffer's copy on the device, cut into texture tiles. The textures
// are loaded again only when the buffer's change counter moved, and the draw
// system frees them when the buffer was not drawn for a while.
class cHBBufferKorGLCache : public cJXCountedObject<cHBBufferKorGLCache, eJXLastRelease::kDelete,
                                                    cIHBBufferHardwareCache, cIHBBufferKorGLCache>
{
public:
    cHBBufferKorGLCache() = default;
    cHBBufferKorGLCache(const cHBBufferKorGLCache&) = delete;
    cHBBufferKorGLCache& operator=(const cHBBufferKorGLCache&) = delete;
    ~cHBBufferKorGLCache() override;

    // cIHBBufferHardwareCache
    bool Init(cIHBBuffer* buffer) override;
    void Shutdown() override;
    bool InitCache(uint32 clock) override;
    void ShutdownCache() override;
    bool IsDirty() override;
    void Invalidate() override { mbDirty = true; }
    bool IsAllocated() override { return !mTextures.empty(); }
    bool Refresh(uint32 clock) override;
    uint32 GetLastAccess() override { return mLastAccess; }

    // cIHBBufferKorGLCache
    int32 GetTileCount() override { return mTileSetup.GetTileCount(); }
    int32 GetMaxFragments() override { return mTileSetup.GetMaxFragmentsPerTile(); }
    void GetTile(uint32 index, uint32& texture, cJXSize& size, const cJXSubTile*& pieces,
                 uint32& pieceCount) override;

private:
    bool NeedsNewTextures() const;
    void LoadTextures(cIHBGDriver* driver);
    // Through the scratch block: keyed pixels, and pixels the driver cannot
    // load as they are.
    void LoadConvertedTextures(cIHBGDriver* driver, const std::optional<uint32>& key);

    // Not counted: the buffer holds the cache.
    cIHBBuffer* mpBuffer = nullptr;
    // One per tile; empty when no textures exist.
    std::vector<uint32> mTextures;
    eGDInternalTextureFormat mInternalFormat = kGDInternalRGBA8;
    cJXTileSetup mTileSetup;
    // The buffer size the tiles were cut for.
    cJXSize mTextureImageSize;
    uint32 mLastAccess = 0;
    bool mbDirty = true;
    // The buffer's change counter when the textures were last loaded.
    uint32 mChangeCounter = 0;
    // A whole tile of converted texels when the buffer has a colour key;
    // words keep 32-bit texels aligned.
    std::vector<uint32> mScratch;
};
