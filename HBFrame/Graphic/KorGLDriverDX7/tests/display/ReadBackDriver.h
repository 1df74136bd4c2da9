#pragma once
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "Platform/ZTK/MacGL.h"

#include <vector>

// The real driver, which reads its colour buffer back just before each
// frame is presented.
class cReadBackDriver : public nKGLDX7::cGDriver
{
public:
    void Flush() override
    {
        const cJXRect viewport = GetViewport();
        mWidth = viewport.Width();
        mHeight = viewport.Height();
        mPixels.assign(size_t(mWidth) * size_t(mHeight), 0);
        gl().ReadPixels(0, 0, mWidth, mHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, mPixels.data());
        ++mPresented;
        nKGLDX7::cGDriver::Flush();
    }
    // 0xRRGGBB at a point from the top left; OpenGL's rows run bottom up.
    uint32 RGBAt(int32 x, int32 y) const
    {
        return mPixels[size_t(mHeight - 1 - y) * size_t(mWidth) + size_t(x)] & 0xFFFFFF;
    }
    bool Shows(const cJXRect& area, uint32 rgb) const
    {
        for (int32 y = area.top; y < area.bottom; ++y)
            for (int32 x = area.left; x < area.right; ++x)
                if (RGBAt(x, y) == rgb)
                    return true;
        return false;
    }

    std::vector<uint32> mPixels;
    int32 mWidth = 0;
    int32 mHeight = 0;
    int mPresented = 0;
};
