/*
 * Turns texture exemplars into records, keyed by texture number, that hold a strength and a
 * falloff curve with its radius for each zoom level. Reading by resource manager lists the keys,
 * loads each exemplar and hands its properties on to be read one texture at a time. Alongside the
 * records it keeps the highest texture number and the widest spread per zoom level, which have to
 * follow each record that is read or padded.
 */
#include "VQM000App/Terrain/cTRNTextureInfos.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMRes/Exemplars/KZResExemplarKeys.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr uint32 kStrengthProperty = 0x09C2AEF0;
constexpr uint32 kFirstFalloffProperty = 0x09C2AEF3;
} // namespace

void cTRNTextureInfos::ReadTextureInfos(cIHBPersistResourceManager* resources)
{
    if (!resources)
        return;
    ReadTextureInfos(resources, KZResListExemplarKeys(resources, kExemplarGroup));
}

void cTRNTextureInfos::ReadTextureInfos(cIHBPersistResourceManager* resources,
                                        const std::vector<cHBPersistResourceKey>& keys)
{
    // Holds the highest number seen while reading and becomes one more at the end: textures 3 and
    // 17 give 18.
    mMaxTextureId = 0;
    for (const cHBPersistResourceKey& key : keys)
    {
        const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(resources, key);
        ReadTextureInfo(key.instance, exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
    }
    mMaxTextureId += 1;
}

void cTRNTextureInfos::ReadTextureInfo(uint32 texture, const cIKZPropertyHolder* holder)
{
    // Tested before anything is stored, so an ignored number neither makes a record nor raises the
    // maximum.
    if (texture > kMaxTextureNumber)
    {
        VQMAppLogNote("Texture information ignored: texture number past 12 bits",
                      cJXString(std::to_string(texture).c_str()));
        return;
    }
    mMaxTextureId = std::max(mMaxTextureId, texture);
    // The lookup creates the record, so a texture without properties is still found, with strength
    // 0 and no curves.
    tSurfaceCoverInfo& info = mInfos[texture];
    info.mTextureId = texture;
    if (!holder)
        return;
    cKZPropertyHelp::GetPropertyValue(holder, kStrengthProperty, info.mStrength);
    // Starting at kZoomLevels stands for no curve at all, and then nothing is padded. With curves
    // up to level 2, levels 3 and 4 are filled from it; a gap below the last curve stays empty.
    uint32 last = tSurfaceCoverInfo::kZoomLevels;
    for (uint32 zoom = 0; zoom < tSurfaceCoverInfo::kZoomLevels; ++zoom)
        if (ReadFalloff(info, zoom, holder))
            last = zoom;
    if (last + 1 < tSurfaceCoverInfo::kZoomLevels)
        PadFalloffs(info, last);
}

// A texture without curves for the closer zoom levels would vanish there:
// they take the last curve given.
void cTRNTextureInfos::PadFalloffs(tSurfaceCoverInfo& info, uint32 last)
{
    VQMAppLogNote("Texture falloff: missing zoom levels take the last curve",
                  cJXString(std::to_string(info.mTextureId).c_str()));
    for (uint32 zoom = last + 1; zoom < tSurfaceCoverInfo::kZoomLevels; ++zoom)
    {
        info.mFalloff[zoom] = info.mFalloff[last];
        info.mSpreadRadius[zoom] = info.mSpreadRadius[last];
        info.mReach[zoom] = info.mReach[last];
        // Padded levels count towards the widest spread too, or a search sized by it would stop
        // short of this texture.
        mMaxSpread[zoom] = std::max(mMaxSpread[zoom], info.mSpreadRadius[zoom]);
    }
}

bool cTRNTextureInfos::ReadFalloff(tSurfaceCoverInfo& info, uint32 zoom, const cIKZPropertyHolder* holder)
{
    std::vector<float> numbers;
    // The curves of the zoom levels have consecutive property numbers.
    if (!cKZPropertyHelp::GetPropertyValue(holder, kFirstFalloffProperty + zoom, numbers))
        return false;
    if (numbers.size() < 2)
    {
        // Without one (distance, weight) pair there is no reach to spread over.
        VQMAppLogNote("Texture falloff ignored: no distance and weight pair",
                      cJXString(std::to_string(info.mTextureId).c_str()));
        return false;
    }
    std::vector<VQMPoint<float>> points;
    // A trailing number without a partner is dropped: five numbers give two points.
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
        points.push_back({numbers[i], numbers[i + 1]});
    // The last pair sets the reach, so pairs have to be listed by rising distance.
    const float reach = points.back().x;
    // Converts metres to cells of 16 m, rounded up: a reach of 40 is 2.5 cells and gives a radius
    // of 3. The limit below keeps huge values within the range of the integer conversion.
    const float cells = std::ceil(std::max(reach, 0.0f) * 0.0625f);
    info.mSpreadRadius[zoom] = static_cast<uint32>(std::min(cells, 65536.0f));
    mMaxSpread[zoom] = std::max(mMaxSpread[zoom], info.mSpreadRadius[zoom]);
    info.mFalloff[zoom].SetResponseCurveData(points);
    info.mReach[zoom] = reach;
    return true;
}

const tSurfaceCoverInfo* cTRNTextureInfos::Find(uint32 texture) const
{
    // Uses find because operator[] would add a record. The pointer survives later additions, as
    // unordered_map does not move its elements.
    const auto found = mInfos.find(texture);
    return found == mInfos.end() ? nullptr : &found->second;
}

uint32 cTRNTextureInfos::GetMaxSurfaceTextureSpread(uint32 zoom) const
{
    return zoom < tSurfaceCoverInfo::kZoomLevels ? mMaxSpread[zoom] : 0;
}
