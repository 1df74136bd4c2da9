#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Drawing/cIVQMCachedStringTexture.h"

class cIHBFont;
class cVQMGlyphTextureManager;

// A whole string in one font. Its driver texture lives in the glyph texture
// manager's cache, which holds a reference to it while the texture is there.
class cVQMCachedStringTexture : public cIVQMCachedStringTexture
{
public:
    cVQMCachedStringTexture(cVQMGlyphTextureManager* manager, const cIHBString& text, cIHBFont* font,
                            int width, int height);
    cVQMCachedStringTexture(const cVQMCachedStringTexture&) = delete;
    cVQMCachedStringTexture& operator=(const cVQMCachedStringTexture&) = delete;

    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override;

    cJXSize GetTextureSize() const override { return {mWidth, mHeight}; }
    uint32 GetTextureId() override;

    void SetManager(cVQMGlyphTextureManager* manager);
    const cJXString& GetText() const { return mText; }
    cIHBFont* GetFont() const { return mpFont; }

private:
    ~cVQMCachedStringTexture();

    uint32 mRefCount = 0;
    cJXAutoRefCount<cVQMGlyphTextureManager> mpManager;
    cJXString mText;
    cJXAutoRefCount<cIHBFont> mpFont;
    // Long texts reach widths beyond 16 bits.
    int32 mWidth = 0;
    int32 mHeight = 0;
};
