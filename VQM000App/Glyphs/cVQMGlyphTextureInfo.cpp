/*
 * Keeps one character's texture binding and turns the text renderer's pixel area into a glyph size
 * and texture coordinates. While a manager is set, Release leaves the end of the glyph's life to
 * it.
 */
#include "VQM000App/Glyphs/cVQMGlyphTextureInfo.h"

#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "Q3DLib/cQ3DRect2D.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Glyphs/cVQMGlyphTextureManager.h"

#include <utility>

cVQMGlyphTextureInfo::~cVQMGlyphTextureInfo()
{
    ReleaseTexture();
}

uint32 cVQMGlyphTextureInfo::Release()
{
    if (mRefCount == 2 && mpManager)
    {
        // Only the map's reference is left: the manager drops it, and this.
        --mRefCount;
        // SignalUnused clears mpManager and deletes this glyph, so the local reference keeps the
        // manager alive through the call and no member may be touched afterwards.
        cJXAutoRefCount<cVQMGlyphTextureManager> manager(mpManager);
        manager->SignalUnused(this);
        return 0;
    }
    if (--mRefCount != 0)
        return mRefCount;
    delete this;
    return 0;
}

void cVQMGlyphTextureInfo::SetManager(cVQMGlyphTextureManager* manager)
{
    mpManager = manager;
}

void cVQMGlyphTextureInfo::AdoptTexture(cQ3DTextureBinding* binding, const cJXPoint& size,
                                        const cQ3DRect2D& area)
{
    ReleaseTexture();
    mpBinding = binding;
    mTextureWidth = uint16(size.x);
    mTextureHeight = uint16(size.y);
    mGlyphWidth = uint16(int(area.maxX - area.minX));
    mGlyphHeight = uint16(int(area.maxY - area.minY));
    // A 64 by 32 texture with text from (0, 0) to (20, 16) gives coordinates up to 0.3125 and 0.5;
    // an empty size divides by one.
    const float width = size.x > 0 ? float(size.x) : 1.0f;
    const float height = size.y > 0 ? float(size.y) : 1.0f;
    mUV = {area.minX / width, area.minY / height, area.maxX / width, area.maxY / height};
}

void cVQMGlyphTextureInfo::ReleaseTexture()
{
    if (mpBinding)
        std::exchange(mpBinding, nullptr)->Release();
}
