// Drawing a long line of text from a warm glyph cache into an 8888 buffer.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBFont/cHBFont.h"

#include "bench/QMBenchmark.h"

#include <string>

namespace bench_fonts
{
namespace
{
constexpr uint32 kLineLength = 2000;

std::string MixedLine()
{
    const std::string words = "The quick brown fox jumps over the lazy dog, 0123456789! ";
    std::string line;
    while (line.size() < kLineLength)
        line += words;
    line.resize(kLineLength);
    return line;
}

void DrawLine(benchmark::State& state)
{
    cJXAutoRefCount<cHBFont> font(new cHBFont);
    font->SetFilePath(cJXString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    font->SetSize(14);
    font->SetCodePage(8);
    if (!font->Init())
    {
        state.SkipWithError("DejaVu Sans is missing");
        return;
    }
    font->SetAntialiasing(int(state.range(0)));
    const std::string line = MixedLine();
    // Wide enough for the whole line, so that every glyph is drawn.
    cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
    buffer->Init(font->GetStringWidth(line.data(), kLineLength) + 16, 24,
                 {cHBBufferColorType::kColorType8888, 32});
    auto draw = [&]
    {
        font->DrawTextLine(static_cast<cIHBBuffer*>(buffer), 0, 2, line.data(), kLineLength, 0xFFFFFF,
                           kFontColorUnset, nullptr, nullptr);
    };
    draw();
    for (auto _ : state)
        draw();
    state.SetItemsProcessed(int64_t(state.iterations()) * kLineLength);
}
} // namespace

QM_BENCHMARK(DrawLine)->Arg(1)->Arg(3)->ArgName("mode");
} // namespace bench_fonts
