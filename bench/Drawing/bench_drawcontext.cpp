/*
 * Times software drawing into a 1024 x 768 buffer of 32-bit pixels at two levels. The span
 * benchmark hands a prepared list straight to the render-to-buffer engine, and its time is set
 * against a memset of as many bytes. The triangle benchmark goes through cHBDrawContext and counts
 * triangles instead of bytes. Buffers and span lists are made before the timed loops, so their
 * setup is not measured.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToBuffer.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstring>
#include <vector>

namespace bench_drawcontext
{
namespace
{
constexpr uint32 kWidth = 1024;
constexpr uint32 kHeight = 768;
constexpr cHBBufferColorType kType8888{cHBBufferColorType::kColorType8888, 32};

// Full-width spans over the whole buffer through the software engine.
void BM_EngineFullWidthSpans(benchmark::State& state)
{
    cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
    buffer->Init(kWidth, kHeight, kType8888);
    cJXAutoRefCount<cHBDrawContextRenderToBuffer> engine(new cHBDrawContextRenderToBuffer);
    engine->Init(static_cast<cIHBBuffer*>(buffer));
    engine->SetClipRect(buffer->GetBufferArea());
    std::vector<uint32> spans;
    // A span is two words, start and end, with the row in the upper 16 bits and the column in the
    // lower. Row 2 gives 0x20000 and 0x20400, where 0x400 = 1024 is one past the last column.
    for (uint32 row = 0; row < kHeight; ++row)
        spans.insert(spans.end(), {row << 16, row << 16 | kWidth});
    uint32 color = 0xFF000000;
    for (auto _ : state)
    {
        ++color;
        engine->SetColorTable(0, 1, &color);
        // The count is in spans, 768, and not in the 1,536 words of the vector.
        engine->DrawPreclippedSpanList(spans.data(), int32(kHeight));
        benchmark::ClobberMemory();
    }
    engine->Shutdown();
    state.SetBytesProcessed(int64(state.iterations()) * kHeight * kWidth * 4);
}
QM_BENCHMARK(BM_EngineFullWidthSpans);

// The C library's byte fill of the same rows, as the yardstick.
void BM_MemsetRows(benchmark::State& state)
{
    std::vector<uint32> pixels(size_t(kWidth) * kHeight);
    int value = 0;
    for (auto _ : state)
    {
        ++value;
        // Goes row by row, so that it makes 768 separate fills as the span list does.
        for (uint32 row = 0; row < kHeight; ++row)
            std::memset(pixels.data() + size_t(row) * kWidth, value, kWidth * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64(state.iterations()) * kHeight * kWidth * 4);
}
QM_BENCHMARK(BM_MemsetRows);
QM_BENCH_RATIO("BM_EngineFullWidthSpans", "BM_MemsetRows");

// Filled triangles through a draw context: argument 0 the width (and
// height) of each triangle, argument 1 antialiasing off or on.
void BM_FilledTriangles(benchmark::State& state)
{
    const float size = float(state.range(0));
    cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
    buffer->Init(kWidth, kHeight, kType8888);
    cJXAutoRefCount<cHBDrawContext> context(new cHBDrawContext);
    context->SetTarget(buffer);
    context->SetColor(0xFF336699);
    context->SetAntialiasing(state.range(1) != 0);
    float x = 0, y = 0;
    for (auto _ : state)
    {
        // Fractional corners, so that antialiased edges are partly covered.
        const float triangle[6] = {x + 0.3f,        y + 0.2f,        x + size * 0.5f,
                                   y + size - 0.4f, x + size - 0.1f, y + 0.6f};
        context->Draw(cIHBDrawContext::kFillTri, triangle, 3);
        // Keeps each triangle inside the buffer. At size 256, x runs from 0 to 740, since 777 +
        // 256 exceeds 1024; then y moves down 23, up to 506, and returns to 0.
        x += 37;
        if (x + size > kWidth)
            x = 0, y = y + 23 + size > kHeight ? 0 : y + 23;
    }
    context->SetTarget(nullptr);
    state.SetItemsProcessed(int64(state.iterations()));
}
QM_BENCHMARK(BM_FilledTriangles)->Args({16, 0})->Args({16, 1})->Args({256, 0})->Args({256, 1});
} // namespace
} // namespace bench_drawcontext
