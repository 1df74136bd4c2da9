// One full paint of a 400 x 300 line graph with 8 series of 120 values and
// of a 3-D pie, against a plain fill of the same buffer; the saturation
// mask over 256 x 256 pixels against a memcpy of the same bytes.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Graphs/cHBLineGraph.h"
#include "HBFrame/HBWin/Graphs/cHBPieGraph.h"
#include "HBFrame/HBWin/Window/SaturationMaskBlt.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace bench_graphs
{
namespace
{
constexpr int32 kGraphWidth = 400;
constexpr int32 kGraphHeight = 300;
constexpr uint32 kMaskSide = 256;

cJXAutoRefCount<cIHBBuffer> MakeBuffer(uint32 width, uint32 height, cHBBufferColorType type)
{
    cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer);
    buffer->Init(width, height, type);
    return buffer;
}

cJXAutoRefCount<cIHBBuffer> Screen()
{
    return MakeBuffer(kGraphWidth, kGraphHeight, {cHBBufferColorType::kColorType565, 16});
}

// A mask of the levels 0 to 255 in diagonal bands.
cJXAutoRefCount<cIHBBuffer> Mask(uint32 width, uint32 height)
{
    // Level (x + y) & 0xFF starts again at 0 after 255: pixel (199, 99) has 298 & 255 = 42. The
    // pixels are written between Lock and Unlock, which take the same flag.
    auto mask = MakeBuffer(width, height, {cHBBufferColorType::kColorType8Bit, 8});
    mask->Lock(cIHBBuffer::kLockWrite);
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
            mask->SetPixel(x, y, (x + y) & 0xFF);
    mask->Unlock(cIHBBuffer::kLockWrite);
    return mask;
}

void BM_LineGraphPaint(benchmark::State& state)
{
    auto screen = Screen();
    cJXAutoRefCount<cFixedAdvanceFont> font(new cFixedAdvanceFont(6, 8));
    cJXAutoRefCount<cHBLineGraph> graph(new cHBLineGraph);
    graph->SetArea(0, 0, kGraphWidth, kGraphHeight);
    graph->SetSymbolFont(font, 0);
    for (cIHBGraph::Axis axis : {cIHBGraph::kAxisX, cIHBGraph::kAxisY})
        graph->SetAxisTickFont(axis, font, 0);
    graph->SetTitleFont(font, 0);
    graph->SetTitle(cJXString("History"), true);
    // The count comes before the data and colours, which are addressed by series number from 0 to
    // 7.
    graph->SetSeriesCount(8);
    for (uint32 series = 0; series < 8; ++series)
    {
        std::vector<float> values(120);
        // Values swing between 10 and 90, and the series number shifts the phase, so the eight
        // curves cross and do not cover one another.
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = 50.0f + 40.0f * std::sin(float(i) * 0.1f + float(series));
        graph->SetData(values, series);
        // Series 7 gets 0x7777, which still fits the 16-bit pixels of the screen.
        graph->SetSeriesColor(0x1111u * series, series);
    }
    for (auto _ : state)
    {
        // The test font records what it draws; without this the record would grow with each paint
        // and its cost would enter the timing.
        font->mDrawn.clear();
        graph->CompleteRedraw(screen);
        // Reading a pixel back makes the paint's result used.
        benchmark::DoNotOptimize(screen->GetPixel(100, 100));
    }
}
QM_BENCHMARK(BM_LineGraphPaint)->Unit(benchmark::kMicrosecond);

void BM_PieGraph3DPaint(benchmark::State& state)
{
    auto screen = Screen();
    // The top face: an ellipse on a blank background, in the screen's
    // format; the shading mask reaches 20 rows below it.
    auto disk = MakeBuffer(200, 100, {cHBBufferColorType::kColorType565, 16});
    disk->Fill(0, nullptr);
    disk->Lock(cIHBBuffer::kLockWrite);
    for (uint32 y = 0; y < 100; ++y)
        for (uint32 x = 0; x < 200; ++x)
        {
            // Scales the pixel to a unit circle around (100, 50). At (100, 0) dy is -1 and the sum
            // is exactly 1, which is outside, so the top row stays blank.
            const float dx = (float(x) - 100.0f) / 100.0f;
            const float dy = (float(y) - 50.0f) / 50.0f;
            if (dx * dx + dy * dy < 1.0f)
                disk->SetPixel(x, y, 0xC618);
        }
    disk->Unlock(cIHBBuffer::kLockWrite);
    auto shading = Mask(200, 120);
    cJXAutoRefCount<cHBPieGraph> graph(new cHBPieGraph);
    graph->SetArea(0, 0, kGraphWidth, kGraphHeight);
    graph->SetGraphArea({20, 40, 380, 280});
    graph->Set3DViewMaskBuffers(shading, disk);
    // Slices are appended in this order, so the colour loop below meets the value 5 as slice 0.
    // The values add up to 11, which gives that slice 5/11 of the pie, about 164 degrees.
    for (float value : {5.0f, 3.0f, 2.0f, 1.0f})
        graph->InsertData(value, cIHBPieGraph::kLast);
    // The colours run from 0x2000 to 0x8000, within 16 bits.
    for (uint32 slice = 0; slice < 4; ++slice)
        graph->SetSeriesColor(0x2000u * (slice + 1), slice, cIHBGraph::kGraphNoColor);
    for (auto _ : state)
    {
        graph->CompleteRedraw(screen);
        benchmark::DoNotOptimize(screen->GetPixel(100, 100));
    }
}
QM_BENCHMARK(BM_PieGraph3DPaint)->Unit(benchmark::kMicrosecond);

void BM_PlainFillOfTheGraphBuffer(benchmark::State& state)
{
    // The same 400 x 300 buffer at 16 bits as the two graphs, so a fill writes 240,000 bytes.
    auto screen = Screen();
    for (auto _ : state)
    {
        screen->Fill(0xFFFF, nullptr);
        benchmark::DoNotOptimize(screen->GetPixel(100, 100));
    }
}
QM_BENCHMARK(BM_PlainFillOfTheGraphBuffer)->Unit(benchmark::kMicrosecond);

void BM_SaturationMaskBlt256(benchmark::State& state)
{
    auto screen = MakeBuffer(kMaskSide, kMaskSide, {cHBBufferColorType::kColorType565, 16});
    // A middle grey in 5-6-5 bits (15, 31, 15). It is filled once, so each later round works on
    // what the one before left.
    screen->Fill(0x7BEF, nullptr);
    auto mask = Mask(kMaskSide, kMaskSide);
    for (auto _ : state)
    {
        SaturationMaskBlt(screen, mask, mask->GetBufferArea(), {0, 0}, nullptr);
        benchmark::DoNotOptimize(screen->GetPixel(10, 10));
    }
}
QM_BENCHMARK(BM_SaturationMaskBlt256)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfTheSameBytes(benchmark::State& state)
{
    // 256 * 256 * 2 = 131,072 bytes, the size of the 16-bit screen that the mask is applied to.
    std::vector<uint8> from(size_t(kMaskSide) * kMaskSide * 2, 0x5A);
    std::vector<uint8> to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        // Keeps the compiler from dropping a copy whose result the next round would overwrite with
        // the same bytes.
        benchmark::ClobberMemory();
    }
}
QM_BENCHMARK(BM_MemcpyOfTheSameBytes)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace bench_graphs
