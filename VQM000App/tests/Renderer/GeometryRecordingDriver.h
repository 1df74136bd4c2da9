/*
 * Adds the geometry itself to the text log of the base driver. InterleavedArrays remembers the
 * vertex format and pointer, Enable and Disable track two states, and each draw call then copies
 * the vertices it reaches into a new cDraw in mDraws. Vertex data must therefore be set before a
 * draw, and must stay alive until that draw is made. Every override calls the base version first,
 * so the log stays complete.
 */
#pragma once
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"

#include <algorithm>
#include <cstring>
#include <vector>

// A recording driver that also keeps the geometry of every draw: the
// vertices the draw reaches (positions, colour bytes, texture coordinates)
// and its indices.
class cGeometryRecordingDriver : public cDrawRecordingDriver
{
public:
    struct cVertex
    {
        // x, y and z must stay together in this order, since VertexAt copies 12 bytes starting at
        // x.
        float x = 0, y = 0, z = 0;
        uint32 color = 0;
        float u = 0, v = 0;
    };
    struct cDraw
    {
        eGDPrimType kind;
        eGDVertexFormat format;
        std::vector<cVertex> vertices;
        std::vector<uint16> indices;
        // The depth test and blending as the driver had them.
        bool depthTest;
        bool blend;
    };

    int32 InterleavedArrays(eGDVertexFormat format, int32 stride, const void* data) override
    {
        mFormat = format;
        // Only the pointer is kept. A caller may change or free the buffer after a draw, because
        // the draw has copied its vertices by then.
        mpData = static_cast<const uint8*>(data);
        return cDrawRecordingDriver::InterleavedArrays(format, stride, data);
    }
    void DrawArrays(eGDPrimType kind, int32 first, int32 count) override
    {
        cDrawRecordingDriver::DrawArrays(kind, first, count);
        cDraw draw = Begin(kind);
        for (int32 i = 0; i < count; ++i)
            draw.vertices.push_back(VertexAt(size_t(first + i)));
        mDraws.push_back(std::move(draw));
    }
    void DrawElements(eGDPrimType kind, int32 count, eGDType type, const void* indices) override
    {
        cDrawRecordingDriver::DrawElements(kind, count, type, indices);
        cDraw draw = Begin(kind);
        // The list is read as 16-bit numbers whatever type says, so callers must pass indices of
        // that size.
        const uint16* list = static_cast<const uint16*>(indices);
        draw.indices.assign(list, list + count);
        // Copies from vertex 0 up to the highest index, so the stored indices still fit the stored
        // vertices: indices 0, 2, 5 store six vertices. The test of count keeps max_element's end
        // pointer from being read when the list is empty.
        const size_t reached = count ? size_t(*std::max_element(list, list + count)) + 1 : 0;
        for (size_t i = 0; i < reached; ++i)
            draw.vertices.push_back(VertexAt(i));
        mDraws.push_back(std::move(draw));
    }
    void Enable(eGDDriverState state) override
    {
        cDrawRecordingDriver::Enable(state);
        Switch(state, true);
    }
    void Disable(eGDDriverState state) override
    {
        cDrawRecordingDriver::Disable(state);
        Switch(state, false);
    }

    std::vector<cDraw> mDraws;

private:
    // Takes the states as they are at the draw; later switches do not alter a stored draw.
    cDraw Begin(eGDPrimType kind) const { return cDraw{kind, mFormat, {}, {}, mbDepthTest, mbBlend}; }
    void Switch(eGDDriverState state, bool on)
    {
        if (state == kGDStateDepthTest)
            mbDepthTest = on;
        if (state == kGDStateBlend)
            mbBlend = on;
    }
    cVertex VertexAt(size_t index) const
    {
        cVertex vertex;
        if (mFormat == kGDVertexFormatV3F_T2F)
        {
            // Position and texture position, no colour.
            const uint8* at = mpData + index * 20;
            std::memcpy(&vertex.x, at, 12);
            std::memcpy(&vertex.u, at + 12, 4);
            std::memcpy(&vertex.v, at + 16, 4);
            return vertex;
        }
        const bool textured = mFormat == kGDVertexFormatV3F_C4UB_T2F;
        // The step comes from the format, not from the stride given to InterleavedArrays, so
        // vertices must be tightly packed: 12 bytes of position, 4 of colour and, if textured, 8
        // more. A format other than the two tested for is read as position and colour.
        const size_t stride = textured ? 24 : 16;
        const uint8* at = mpData + index * stride;
        std::memcpy(&vertex.x, at, 12);
        std::memcpy(&vertex.color, at + 12, 4);
        if (textured)
        {
            std::memcpy(&vertex.u, at + 16, 4);
            std::memcpy(&vertex.v, at + 20, 4);
        }
        return vertex;
    }

    eGDVertexFormat mFormat = kGDVertexFormatV3F_C4UB;
    const uint8* mpData = nullptr;
    bool mbDepthTest = false;
    bool mbBlend = false;
};
