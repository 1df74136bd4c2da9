#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <gtest/gtest.h>

#include <functional>

// Graphs drawn headless into a 16-bit (565) memory buffer, with no
// framework: no font system and no graphic system.
struct GraphTestBed : ::testing::Test
{
    static constexpr uint32 kWhite = 0xFFFF;
    static constexpr uint32 kRed = 0xF800;
    static constexpr uint32 kGreen = 0x07E0;
    static constexpr uint32 kBlue = 0x001F;

    // A graph of the size at (0, 0), held by the returned pointer.
    template <class tGraph> cJXAutoRefCount<tGraph> MakeGraph(int32 width, int32 height)
    {
        cJXAutoRefCount<tGraph> graph(new tGraph);
        graph->SetArea(0, 0, width, height);
        MakeBuffer(width, height);
        return graph;
    }
    void MakeBuffer(int32 width, int32 height)
    {
        buffer = new cHBBuffer;
        ASSERT_TRUE(buffer->Init(uint32(width), uint32(height), {cHBBufferColorType::kColorType565, 16}));
    }
    uint32 At(int32 x, int32 y) const { return buffer->GetPixel(uint32(x), uint32(y)); }
    // How many pixels of the rectangle hold the colour.
    int Count(uint32 color, const cJXRect& rect) const
    {
        int count = 0;
        for (int32 y = rect.top; y < rect.bottom; ++y)
            for (int32 x = rect.left; x < rect.right; ++x)
                count += At(x, y) == color;
        return count;
    }
    int Count(uint32 color) const { return Count(color, buffer->GetBufferArea()); }
    // The texts the font was asked to draw.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& drawn : font->mDrawn)
            texts.push_back(drawn.text);
        return texts;
    }

    cJXAutoRefCount<cIHBBuffer> buffer;
    cJXAutoRefCount<cFixedAdvanceFont> font{new cFixedAdvanceFont(8, 10)};
};
