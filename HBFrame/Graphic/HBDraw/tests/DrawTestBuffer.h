#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

constexpr cHBBufferColorType kDrawType8888{cHBBufferColorType::kColorType8888, 32};
constexpr cHBBufferColorType kDrawType565{cHBBufferColorType::kColorType565, 16};
constexpr cHBBufferColorType kDrawType1555{cHBBufferColorType::kColorType1555, 16};

// A memory buffer cleared to colour 0.
inline cJXAutoRefCount<cHBBuffer> MakeDrawBuffer(uint32 width, uint32 height,
                                                 cHBBufferColorType type = kDrawType8888)
{
    cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
    EXPECT_TRUE(buffer->Init(width, height, type));
    buffer->Fill(0, nullptr);
    return buffer;
}

// The buffer as rows of characters: '#' where the pixel has the colour,
// '.' elsewhere; pictures in tests show at a glance which pixels a shape
// lit.
inline std::vector<std::string> Picture(const cHBBuffer& buffer, uint32 color)
{
    std::vector<std::string> rows;
    for (uint32 y = 0; y < buffer.Height(); ++y)
    {
        std::string row;
        for (uint32 x = 0; x < buffer.Width(); ++x)
            row += buffer.GetPixel(x, y) == color ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Pixels of the colour.
inline int CountColor(const cHBBuffer& buffer, uint32 color)
{
    int count = 0;
    for (uint32 y = 0; y < buffer.Height(); ++y)
        for (uint32 x = 0; x < buffer.Width(); ++x)
            count += buffer.GetPixel(x, y) == color;
    return count;
}
