/*
 * Counts the references to a string's texture and asks the manager for its driver id on each
 * request, keeping none here.
 */
#include "VQM000App/Glyphs/cVQMCachedStringTexture.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "VQM000App/Glyphs/cVQMGlyphTextureManager.h"

cVQMCachedStringTexture::cVQMCachedStringTexture(cVQMGlyphTextureManager* manager, const cIHBString& text,
                                                 cIHBFont* font, int width, int height)
    : mpManager(manager), mText(text), mpFont(font), mWidth(width), mHeight(height)
{
}

cVQMCachedStringTexture::~cVQMCachedStringTexture() = default;

uint32 cVQMCachedStringTexture::Release()
{
    // The count starts at zero, so a Release with no AddRef before it wraps instead of deleting.
    if (--mRefCount != 0)
        return mRefCount;
    delete this;
    return 0;
}

uint32 cVQMCachedStringTexture::GetTextureId()
{
    return mpManager ? mpManager->GetBoundIdForTexture(this) : 0;
}

void cVQMCachedStringTexture::SetManager(cVQMGlyphTextureManager* manager)
{
    mpManager = manager;
}
