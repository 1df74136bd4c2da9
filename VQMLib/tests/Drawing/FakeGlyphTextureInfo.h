#pragma once
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "VQMLib/Drawing/cIVQMGlyphTextureInfo.h"

// A glyph of a fixed size over the whole of no texture.
class cFakeGlyphTextureInfo : public cTestCounted<cIVQMGlyphTextureInfo>
{
public:
    explicit cFakeGlyphTextureInfo(cJXSize size) : mSize(size) {}

    void GetGlyph(cIHBString&) const override {}
    cJXSize GetTextureSize() const override { return mSize; }
    cJXSize GetGlyphSize() const override { return mSize; }
    void GetGlyphTextureCoordinates(VQMRect<float>& uv) const override { uv = {0.0f, 0.0f, 1.0f, 1.0f}; }
    cQ3DTextureBinding* GetTextureBinding() const override { return nullptr; }

    cJXSize mSize;
};
