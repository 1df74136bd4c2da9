#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureInfo.h"

class cVQMGlyphTextureManager;
struct cJXPoint;
struct cQ3DRect2D;

// One character's texture in one font, shared through the glyph texture
// manager's map. When only the map's reference is left the manager lets it go.
class cVQMGlyphTextureInfo : public cIVQMGlyphTextureInfo
{
public:
    cVQMGlyphTextureInfo() = default;
    cVQMGlyphTextureInfo(const cVQMGlyphTextureInfo&) = delete;
    cVQMGlyphTextureInfo& operator=(const cVQMGlyphTextureInfo&) = delete;

    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override;

    void GetGlyph(cIHBString& glyph) const override { glyph.FromChar(mGlyph.Data(), mGlyph.Strlen()); }
    cJXSize GetTextureSize() const override { return {mTextureWidth, mTextureHeight}; }
    cJXSize GetGlyphSize() const override { return {mGlyphWidth, mGlyphHeight}; }
    void GetGlyphTextureCoordinates(VQMRect<float>& uv) const override { uv = mUV; }
    cQ3DTextureBinding* GetTextureBinding() const override { return mpBinding; }

    void SetManager(cVQMGlyphTextureManager* manager);
    void SetGlyph(const cIHBString& glyph) { mGlyph = glyph; }
    // Takes over the binding's reference; the text's area is as the text
    // renderer reports it, maximum corner first.
    void AdoptTexture(cQ3DTextureBinding* binding, const cJXPoint& size, const cQ3DRect2D& area);
    // Lets go of the texture, as a restored device lost it.
    void ReleaseTexture();

private:
    ~cVQMGlyphTextureInfo();

    uint32 mRefCount = 0;
    cJXAutoRefCount<cVQMGlyphTextureManager> mpManager;
    cJXString mGlyph;
    cQ3DTextureBinding* mpBinding = nullptr;
    uint16 mTextureWidth = 0;
    uint16 mTextureHeight = 0;
    uint16 mGlyphWidth = 0;
    uint16 mGlyphHeight = 0;
    VQMRect<float> mUV;
};
