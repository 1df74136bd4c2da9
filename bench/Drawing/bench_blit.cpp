/*
 * Times the software span renderer's copies, keyed and alpha blits, stretches and solid fills over
 * a 1024 x 768 screen. RunBlt drives most of the renderer's blits and RunSdlBlt most of SDL's
 * matching ones, both on cScreen buffers allocated before the loop. The plain 8888 copy is set
 * against memcpy and the solid fill against memset, while the other blits are set against SDL.
 * Throughput is counted in destination bytes throughout.
 */
#include "HBFrame/Graphic/HBDraw/BltPlacement.h"
#include "HBFrame/Graphic/HBDraw/cSpanRender.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"
#include <SDL.h>

#include <cstring>
#include <vector>

namespace bench_blit
{
namespace
{
using namespace nHBDrawSoftRender;

constexpr uint32 kWidth = 1024;
constexpr uint32 kHeight = 768;

// A full-screen surface of one pixel size.
struct cScreen
{
    // Rows are packed without padding, so the pitch is width times bytes: 4096 for a full-width
    // 8888 screen. Every byte starts as 0x5A, including the alpha byte of 8888 pixels.
    explicit cScreen(int32 bytes, uint32 width = kWidth, uint32 height = kHeight)
        : pixels(size_t(width) * height * bytes, 0x5A),
          desc{pixels.data(), int64(width) * bytes, int32(width), int32(height), 0, bytes}
    {
    }
    // Must stay declared before desc, whose initializer takes the address of this buffer. The
    // buffer must not be resized afterwards, or desc would point at freed memory.
    std::vector<uint8> pixels;
    cHBBufferSurfaceDesc desc;
};

// One span per row across the whole screen, as a full-screen fill makes.
std::vector<unsigned int> ScreenSpans()
{
    std::vector<unsigned int> spans;
    // Each span is two words with the row in the high half and the column in the low half, the end
    // being one past the last pixel. Row 2 gives 0x00020000 and 0x00020400. The renderer is passed
    // the number of spans, kHeight, not the number of words.
    for (uint32 y = 0; y < kHeight; ++y)
        spans.insert(spans.end(), {y << 16, y << 16 | kWidth});
    return spans;
}

void Report(benchmark::State& state, int32 destinationBytes)
{
    // The cast comes first so that the whole product is 64-bit: at 3,145,728 bytes a frame, 32
    // bits would overflow after 1365 iterations.
    state.SetBytesProcessed(int64(state.iterations()) * kWidth * kHeight * destinationBytes);
}

void BM_Memcpy8888(benchmark::State& state)
{
    cScreen from(4), to(4);
    for (auto _ : state)
    {
        std::memcpy(to.pixels.data(), from.pixels.data(), to.pixels.size());
        benchmark::ClobberMemory();
    }
    Report(state, 4);
}
QM_BENCHMARK(BM_Memcpy8888);

// The key colour of the keyed blits, which one 8888 source pixel in eight carries.
constexpr uint32 kKey = 0x00FF00FF;

void PaintKeyedSource(cScreen& screen)
{
    for (size_t i = 0; i < screen.pixels.size() / 4; ++i)
    {
        // Pixels 3, 11, 19 and so on carry the key, so it never forms a run and the copied
        // stretches between are seven pixels long. The shift by 8 clears the top byte of the mixed
        // value, which leaves the alpha at 0xFF.
        const uint32 pixel = i % 8 == 3 ? 0xFF000000 | kKey : 0xFF000000 | (uint32(i) * 2654435761u >> 8);
        std::memcpy(screen.pixels.data() + i * 4, &pixel, 4);
    }
}

// A blit of a screen-sized source: op 0 plain copy, 1 constant alpha.
void RunBlt(benchmark::State& state, cISpanRender& renderer, int32 destinationBytes, uint32 sourceFormat,
            int32 sourceBytes, uint32 operation, bool keyed = false)
{
    cScreen from(sourceBytes), to(destinationBytes);
    const auto spans = ScreenSpans();
    cBltInfo info;
    info.sourceFormat = sourceFormat;
    // An alpha of 0x80, the same as the modulation given to SDL in BM_SdlBltConstantAlpha8888; the
    // two must change together to stay comparable.
    info.color = 0x80FFFFFF;
    if (keyed)
    {
        PaintKeyedSource(from);
        info.useKey = true;
        info.colorKey = kKey;
    }
    for (auto _ : state)
    {
        renderer.RenderBlt(spans.data(), kHeight, to.desc, from.desc, info, operation);
        benchmark::ClobberMemory();
    }
    Report(state, destinationBytes);
}

void BM_Blt8888(benchmark::State& state)
{
    cSpanRender8888 renderer;
    RunBlt(state, renderer, 4, 4, 4, 0);
}
QM_BENCHMARK(BM_Blt8888);

void BM_Blt565From8888(benchmark::State& state)
{
    cSpanRender565 renderer;
    RunBlt(state, renderer, 2, 4, 4, 0);
}
QM_BENCHMARK(BM_Blt565From8888);

void BM_BltConstantAlpha8888(benchmark::State& state)
{
    cSpanRender8888 renderer;
    RunBlt(state, renderer, 4, 4, 4, 1);
}
QM_BENCHMARK(BM_BltConstantAlpha8888);

void BM_BltKeyed8888(benchmark::State& state)
{
    cSpanRender8888 renderer;
    RunBlt(state, renderer, 4, 4, 4, 0, true);
}
QM_BENCHMARK(BM_BltKeyed8888);

// A quarter-size 8888 source enlarged by 2 onto the whole screen.
void BM_BltStretch2x8888(benchmark::State& state)
{
    // Half the width and half the height, 512 x 384, so a factor of 2 on both axes covers the
    // screen exactly.
    cScreen from(4, kWidth / 2, kHeight / 2), to(4);
    const auto spans = ScreenSpans();
    cBltInfo info;
    info.sourceFormat = 4;
    info.stepX = info.stepY = StretchStep(2.0f);
    // The start is derived from the step, so the step has to be set first.
    info.startX = info.startY = StretchStart(info.stepX, 0.0f);
    cSpanRender8888 renderer;
    for (auto _ : state)
    {
        renderer.RenderBlt(spans.data(), kHeight, to.desc, from.desc, info, 4);
        benchmark::ClobberMemory();
    }
    Report(state, 4);
}
QM_BENCHMARK(BM_BltStretch2x8888);

void BM_Memset8888(benchmark::State& state)
{
    cScreen to(4);
    int value = 0;
    for (auto _ : state)
    {
        std::memset(to.pixels.data(), ++value, to.pixels.size());
        benchmark::ClobberMemory();
    }
    Report(state, 4);
}
QM_BENCHMARK(BM_Memset8888);

void BM_RenderSolid8888(benchmark::State& state)
{
    cScreen to(4);
    const auto spans = ScreenSpans();
    cSpanRender8888 renderer;
    uint32 color = 0;
    for (auto _ : state)
    {
        renderer.RenderSolid(spans.data(), kHeight, to.desc, ++color);
        benchmark::ClobberMemory();
    }
    Report(state, 4);
}
QM_BENCHMARK(BM_RenderSolid8888);
// SDL's software blitter over the same pixels, as the yardstick for the
// blits: a surface over a screen's pixels in SDL's name for its format.
struct cSdlSurface
{
    // SDL borrows the pixels here and doesn't copy them, so the cScreen must outlive this object.
    // Depth is wanted in bits and pitch in bytes.
    cSdlSurface(cScreen& screen, uint32 format)
        : surface(SDL_CreateRGBSurfaceWithFormatFrom(screen.pixels.data(), screen.desc.width,
                                                     screen.desc.height, screen.desc.bytesPerPixel * 8,
                                                     int(screen.desc.pitch), format))
    {
    }
    // Frees SDL's surface only; the pixels still belong to the cScreen.
    ~cSdlSurface() { SDL_FreeSurface(surface); }
    SDL_Surface* surface;
};

// Blits from onto to (both whole surfaces, stretched when their sizes
// differ) in the given blend mode and alpha modulation.
void RunSdlBlt(benchmark::State& state, cScreen& from, uint32 fromFormat, cScreen& to, uint32 toFormat,
               SDL_BlendMode mode, uint8 alpha)
{
    cSdlSurface source(from, fromFormat), destination(to, toFormat);
    // SDL takes the blend mode and alpha modulation from the source surface, so the destination's
    // settings need no change.
    SDL_SetSurfaceBlendMode(source.surface, mode);
    SDL_SetSurfaceAlphaMod(source.surface, alpha);
    for (auto _ : state)
    {
        // Only the widths are compared, so a source that differs in height alone would be blitted
        // unscaled. Null rectangles stand for the whole surface.
        if (from.desc.width == to.desc.width)
            SDL_BlitSurface(source.surface, nullptr, destination.surface, nullptr);
        else
            SDL_BlitScaled(source.surface, nullptr, destination.surface, nullptr);
        benchmark::ClobberMemory();
    }
    Report(state, to.desc.bytesPerPixel);
}

void BM_SdlBlt565From8888(benchmark::State& state)
{
    cScreen from(4), to(2);
    RunSdlBlt(state, from, SDL_PIXELFORMAT_XRGB8888, to, SDL_PIXELFORMAT_RGB565, SDL_BLENDMODE_NONE, 255);
}
QM_BENCHMARK(BM_SdlBlt565From8888);

void BM_SdlBltConstantAlpha8888(benchmark::State& state)
{
    cScreen from(4), to(4);
    // The source format has no alpha channel, so the 0x5A bytes in that position are ignored and
    // 0x80 alone sets the blend.
    RunSdlBlt(state, from, SDL_PIXELFORMAT_XRGB8888, to, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_BLEND, 0x80);
}
QM_BENCHMARK(BM_SdlBltConstantAlpha8888);

void BM_SdlBltKeyed8888(benchmark::State& state)
{
    cScreen from(4), to(4);
    PaintKeyedSource(from);
    // The surfaces are set up here because RunSdlBlt has no way to pass a colour key.
    cSdlSurface source(from, SDL_PIXELFORMAT_ARGB8888), destination(to, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(source.surface, SDL_BLENDMODE_NONE);
    // SDL expects the key as a pixel value in the surface's format, hence the opaque alpha byte
    // that PaintKeyedSource also writes.
    SDL_SetColorKey(source.surface, SDL_TRUE, 0xFF000000 | kKey);
    for (auto _ : state)
    {
        SDL_BlitSurface(source.surface, nullptr, destination.surface, nullptr);
        benchmark::ClobberMemory();
    }
    Report(state, 4);
}
QM_BENCHMARK(BM_SdlBltKeyed8888);

void BM_SdlBltStretch2x8888(benchmark::State& state)
{
    cScreen from(4, kWidth / 2, kHeight / 2), to(4);
    RunSdlBlt(state, from, SDL_PIXELFORMAT_ARGB8888, to, SDL_PIXELFORMAT_ARGB8888, SDL_BLENDMODE_NONE, 255);
}
QM_BENCHMARK(BM_SdlBltStretch2x8888);

// The first name is divided by the second, so 2.00 would mean the renderer takes twice as long as
// its yardstick.
QM_BENCH_RATIO("BM_Blt8888", "BM_Memcpy8888");
QM_BENCH_RATIO("BM_Blt565From8888", "BM_SdlBlt565From8888");
QM_BENCH_RATIO("BM_BltConstantAlpha8888", "BM_SdlBltConstantAlpha8888");
QM_BENCH_RATIO("BM_BltStretch2x8888", "BM_SdlBltStretch2x8888");
QM_BENCH_RATIO("BM_BltKeyed8888", "BM_SdlBltKeyed8888");
QM_BENCH_RATIO("BM_RenderSolid8888", "BM_Memset8888");
} // namespace
} // namespace bench_blit
