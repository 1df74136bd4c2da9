#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "VQMLib/Drawing/VQMGlyphAndFontInfo.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureManager.h"

#include <functional>
#include <list>
#include <map>

class cIHBFont;
class cIHBMessageServer2;
class cIVQMRenderProperties;
class cQ3DTextureBinding;
class cVQMCachedStringTexture;
class cVQMGlyphTextureInfo;
struct cJXPoint;
struct cQ3DRect2D;

// Makes and shares the textures of text drawn in the 3D view: one texture
// per character and font, shared while anyone holds it, and one texture per
// whole string, whose driver textures sit in a cache bounded by the render
// property StringTextureCacheSize and are evicted second-chance, oldest
// first. Makes every texture again when the driver restores its device.
class cVQMGlyphTextureManager : public cIVQMGlyphTextureManager,
                                public cIHBMessageTarget2,
                                public cJXSystemService
{
public:
    static constexpr uint32 kServiceID = 0xABEB5E37;
    static constexpr int32 kServicePriority = -2000000;
    static constexpr uint32 kMsgDeviceRestored = 0x8ACAA95F;
    static constexpr uint32 kEvictionInterval = 51;
    static constexpr uint32 kDefaultCacheLimit = 1048576;

    // Renders a line of text into a new binding, with the signature of
    // nQ3D::CreateTextureFromText; tests replace it.
    using tTextRenderer =
        std::function<bool(const char*, cQ3DTextureBinding**, cIHBFont*, cJXPoint*, cQ3DRect2D*, bool)>;

    cVQMGlyphTextureManager();
    ~cVQMGlyphTextureManager() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32 count) override;
    bool DoMessage(cIHBMessage2* message) override;

    bool GetGlyphTexture(const VQMGlyphAndFontInfo& request, cIVQMGlyphTextureInfo** out) override;
    bool StringToGlyphTextureArray(const VQMGlyphAndFontInfo& request, const cIHBString& text,
                                   std::vector<cIVQMGlyphTextureInfo*>& glyphs) override;
    bool GetCachedStringTexture(uint32 fontIndex, cIHBString& text, cIVQMCachedStringTexture** out) override;

    // The driver texture of a string texture, made when the cache has none.
    uint32 GetBoundIdForTexture(cVQMCachedStringTexture* texture);
    // A glyph's last user let go: it leaves the map and goes.
    void SignalUnused(cVQMGlyphTextureInfo* glyph);

    // Where Init reads the cache size; WL's render properties when not set.
    void SetRenderProperties(cIVQMRenderProperties* properties) { mpRenderProperties = properties; }
    void SetTextRenderer(tTextRenderer renderer) { mRenderText = std::move(renderer); }
    uint32 GetCacheLimit() const { return mCacheLimit; }
    uint32 GetBytesInUse() const { return mBytesInUse; }
    uint32 GetEntryCount() const { return mEntryCount; }
    size_t GetGlyphCount() const { return mGlyphs.size(); }
    static uint32 GetCacheMisses() { return sCacheMisses; }
    static void ResetCacheMisses() { sCacheMisses = 0; }

private:
    struct TextureQueueEntry
    {
        cQ3DTextureBinding* mpBinding = nullptr;
        cJXAutoRefCount<cVQMCachedStringTexture> mpTexture;
        uint32 mBytes = 0;
        bool mbRecentlyUsed = true;
    };
    struct GlyphKeyLess
    {
        bool operator()(const VQMGlyphAndFontInfo& a, const VQMGlyphAndFontInfo& b) const;
    };

    static cIHBFont* SystemFont(uint32 fontIndex);
    static void GetTextureSize(const cIHBString& text, cIHBFont* font, int& width, int& height);
    bool MakeGlyph(const VQMGlyphAndFontInfo& key, cIHBFont* font, cVQMGlyphTextureInfo* glyph);
    void EvictUnused();
    uint32 EvictionTarget() const;
    void FlushQueue();
    void RemakeGlyphs();

    bool mbInitialised = false;
    std::map<VQMGlyphAndFontInfo, cVQMGlyphTextureInfo*, GlyphKeyLess> mGlyphs;
    std::list<TextureQueueEntry> mQueue;
    uint32 mCacheLimit = kDefaultCacheLimit;
    uint32 mBytesInUse = 0;
    uint32 mEntryCount = 0;
    uint32 mLastCheck = 0;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    tTextRenderer mRenderText;
    cIVQMRenderProperties* mpRenderProperties = nullptr;
    static uint32 sCacheMisses;
};
