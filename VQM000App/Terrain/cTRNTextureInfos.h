#pragma once
#include "VQM000App/Terrain/tSurfaceCoverInfo.h"

#include <unordered_map>
#include <vector>

class cIHBPersistResourceManager;
class cIKZPropertyHolder;
struct cHBPersistResourceKey;

// The spreading information of the surface textures, from the texture
// information exemplars.
class cTRNTextureInfos
{
public:
    static constexpr uint32 kExemplarGroup = 0x89C2A517;
    // Texture numbers share 12 bits with the family member in the surface
    // tables; a larger instance would size the view's tables absurdly.
    static constexpr uint32 kMaxTextureNumber = 0xFFF;

    // Every information exemplar the resource manager lists; nothing without one.
    void ReadTextureInfos(cIHBPersistResourceManager* resources);
    // The exemplars of the given keys, fetched from the resource manager.
    void ReadTextureInfos(cIHBPersistResourceManager* resources,
                          const std::vector<cHBPersistResourceKey>& keys);
    // One texture's exemplar; a null holder (a failed fetch) still makes a record.
    void ReadTextureInfo(uint32 texture, const cIKZPropertyHolder* holder);

    const tSurfaceCoverInfo* Find(uint32 texture) const;
    // One more than the highest texture with information; 1 when none, 0 before reading.
    uint32 GetMaxTextureId() const { return mMaxTextureId; }
    // The widest spread of any texture at the zoom level, in cells.
    uint32 GetMaxSurfaceTextureSpread(uint32 zoom) const;

private:
    // Whether the zoom level has a curve of its own.
    bool ReadFalloff(tSurfaceCoverInfo& info, uint32 zoom, const cIKZPropertyHolder* holder);
    void PadFalloffs(tSurfaceCoverInfo& info, uint32 last);

    std::unordered_map<uint32, tSurfaceCoverInfo> mInfos;
    uint32 mMaxTextureId = 0;
    uint32 mMaxSpread[tSurfaceCoverInfo::kZoomLevels] = {};
};
