#include "VQMLib/Drawing/cVQMPrimitivePool.h"
#include "VQMLib/tests/Drawing/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using tPool = cVQMPrimitivePool;
constexpr uint32 kStride = 24;

// A pool of indexed quads, as the particle systems keep it.
tPool QuadPool(tPool::tVertexInit init = tPool::QuadVertexInit_V3F_C4UB_T2F)
{
    tPool pool;
    pool.SetFormat(kGDPrimTriangles, 4, 6, kGDVertexFormatV3F_C4UB_T2F, init, tPool::QuadTriListIndexInit);
    return pool;
}

// Writes each quad's number into the x of its four vertices.
void NumberQuads(uint8* vertices, uint32 first, uint32 count)
{
    for (uint32 vertex = 0; vertex < 4 * count; ++vertex)
    {
        const float x = float(first + vertex / 4);
        std::memcpy(vertices + vertex * kStride, &x, sizeof x);
    }
}

float DrawnX(const cRecordingDrawContext::cDraw& draw, size_t vertex)
{
    float xyz[3], uv[2];
    uint8 rgba[4];
    cRecordingDrawContext::ReadVertex(draw, vertex, xyz, rgba, uv);
    return xyz[0];
}
} // namespace

TEST(PrimitivePool, QuadInitialisersWriteWhiteAndTheCornersTexturePositions)
{
    const struct
    {
        tPool::tVertexInit init;
        float uv[4][2];
    } kCases[] = {
        {tPool::QuadVertexInit_V3F_C4UB_T2F, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {tPool::VFlip_QuadVertexInit_V3F_C4UB_T2F, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
        {tPool::HFlip_QuadVertexInit_V3F_C4UB_T2F, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
    };
    for (const auto& each : kCases)
    {
        tPool pool = QuadPool(each.init);
        pool.GetPrimVertices(2);
        pool.GetPrimIndices(2);
        cRecordingDrawContext context;
        pool.Draw(context);
        ASSERT_EQ(context.mDraws.size(), 1u);
        for (size_t vertex = 0; vertex < 8; ++vertex)
        {
            float xyz[3], uv[2];
            uint8 rgba[4];
            cRecordingDrawContext::ReadVertex(context.mDraws[0], vertex, xyz, rgba, uv);
            EXPECT_EQ(rgba[0] & rgba[1] & rgba[2] & rgba[3], 0xFF);
            EXPECT_EQ(uv[0], each.uv[vertex % 4][0]) << vertex;
            EXPECT_EQ(uv[1], each.uv[vertex % 4][1]) << vertex;
        }
    }
}

TEST(PrimitivePool, QuadIndicesAreTwoTrianglesOfEachQuad)
{
    tPool pool = QuadPool();
    pool.GetPrimVertices(2);
    const uint16* indices = pool.GetPrimIndices(2);
    const uint16 kExpected[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_EQ(std::memcmp(indices, kExpected, sizeof kExpected), 0);
}

TEST(PrimitivePool, DrawsIndexedChunksFromTheEndAndConsumesThem)
{
    tPool pool = QuadPool();
    NumberQuads(pool.GetPrimVertices(300), 0, 300);
    pool.GetPrimIndices(300);
    cRecordingDrawContext context;
    pool.Draw(context);
    ASSERT_EQ(context.mDraws.size(), 2u);
    EXPECT_EQ(context.mDraws[0].mCount, 1536);
    EXPECT_EQ(context.mDraws[1].mCount, 264);
    // The first chunk holds the last 256 quads.
    EXPECT_EQ(DrawnX(context.mDraws[0], context.mDraws[0].mIndices[0]), 44.0f);
    EXPECT_EQ(DrawnX(context.mDraws[1], context.mDraws[1].mIndices[0]), 0.0f);
    EXPECT_EQ(pool.VerticesUsed(), 0u);
    EXPECT_EQ(pool.IndicesUsed(), 0u);
    pool.Draw(context);
    EXPECT_EQ(context.mDraws.size(), 2u);
}

TEST(PrimitivePool, ManyQuadsStillIndexTheirOwnVertices)
{
    // Past 16384 quads the vertex numbers no longer fit 16 bits.
    constexpr uint32 kQuads = 17000;
    tPool pool = QuadPool();
    NumberQuads(pool.GetPrimVertices(kQuads), 0, kQuads);
    pool.GetPrimIndices(kQuads);
    cRecordingDrawContext context;
    pool.Draw(context);
    uint32 quadsDrawn = 0;
    for (const auto& draw : context.mDraws)
    {
        for (size_t i = 0; i < draw.mIndices.size(); i += 6)
        {
            const float quad = DrawnX(draw, draw.mIndices[i]);
            for (size_t corner = 1; corner < 6; ++corner)
                ASSERT_EQ(DrawnX(draw, draw.mIndices[i + corner]), quad);
        }
        const float firstQuad = DrawnX(draw, draw.mIndices.front());
        const float lastQuad = DrawnX(draw, draw.mIndices.back());
        EXPECT_EQ(lastQuad - firstQuad + 1, float(draw.mIndices.size() / 6));
        quadsDrawn += uint32(draw.mIndices.size() / 6);
    }
    EXPECT_EQ(quadsDrawn, kQuads);
    EXPECT_EQ(DrawnX(context.mDraws.front(), context.mDraws.front().mIndices.back()), float(kQuads - 1));
}

TEST(PrimitivePool, KeepsWhatWasWrittenAcrossRestartsAndInitialisesOnlyOnGrowth)
{
    tPool pool = QuadPool();
    uint8* vertices = pool.GetPrimVertices(2);
    NumberQuads(vertices, 7, 2);
    const float u = 0.5f;
    std::memcpy(vertices + 16, &u, sizeof u);
    pool.RestartArrays();
    vertices = pool.GetPrimVertices(2);
    float x = 0.0f, kept = 0.0f;
    std::memcpy(&x, vertices + 4 * kStride, sizeof x);
    std::memcpy(&kept, vertices + 16, sizeof kept);
    EXPECT_EQ(x, 8.0f);
    EXPECT_EQ(kept, 0.5f);

    // Only the quads actually written are drawn.
    pool.RestartArrays();
    pool.GetPrimVertices(3);
    pool.GetPrimIndices(3);
    pool.KeepPrims(1);
    EXPECT_EQ(pool.VerticesUsed(), 4u);
    EXPECT_EQ(pool.IndicesUsed(), 6u);
}

TEST(PrimitivePool, DrawsUnindexedVerticesInChunksFromTheEnd)
{
    tPool pool;
    pool.SetFormat(kGDPrimTriangles, 3, 0, kGDVertexFormatV3F_C4UB_T2F, nullptr, nullptr);
    pool.GetPrimVertices(600);
    cRecordingDrawContext context;
    pool.Draw(context);
    ASSERT_EQ(context.mDraws.size(), 2u);
    EXPECT_EQ(context.mDraws[0].mFirst, 264);
    EXPECT_EQ(context.mDraws[0].mCount, 1536);
    EXPECT_EQ(context.mDraws[1].mFirst, 0);
    EXPECT_EQ(context.mDraws[1].mCount, 264);
}
