// Wrapping text against measuring it once: a paragraph of words measured as
// one line, counted in lines and laid out as a paragraph at three widths.
// Every wrapped line measures the rest of the text again, so wrapping grows
// with the number of lines as well as the text.
#include "HBFrame/Graphic/HBFont/cHBFont.h"
#include "HBFrame/Jaxell/cJXString.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
constexpr uint32 kTextLength = 2000;

std::string WordText(uint32 length)
{
    static const char* const kWords[] = {"city", "road",   "zone",        "power", "water", "traffic",
                                         "a",    "budget", "residential", "of",    "park",  "industry"};
    std::string text;
    for (uint32 i = 0; text.size() < length; ++i)
    {
        text += kWords[(i * 7) % std::size(kWords)];
        text += ' ';
    }
    text.resize(length);
    return text;
}

// DejaVu Sans at 13 pixels reading UTF-8, its glyphs cached.
cHBFont& BenchFont()
{
    static cHBFont* const sFont = []
    {
        auto* font = new cHBFont;
        font->AddRef();
        font->SetFilePath(cJXString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        font->SetSize(13);
        font->SetCodePage(8);
        if (!font->Init())
            std::abort();
        const std::string text = WordText(kTextLength);
        font->PreloadChars(text.data(), uint32(text.size()));
        return font;
    }();
    return *sFont;
}

void SetCharsProcessed(benchmark::State& state, uint32 length)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * length);
}

void BM_StringWidth(benchmark::State& state)
{
    const std::string text = WordText(uint32(state.range(0)));
    cHBFont& font = BenchFont();
    for (auto _ : state)
        benchmark::DoNotOptimize(font.GetStringWidth(text.data(), uint32(text.size())));
    SetCharsProcessed(state, uint32(text.size()));
}

void BM_NumberOfLines(benchmark::State& state)
{
    const std::string text = WordText(uint32(state.range(0)));
    cHBFont& font = BenchFont();
    uint32 lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            lines = font.CalculateNumberOfLines(text.data(), uint32(text.size()), uint32(state.range(1))));
    state.counters["lines"] = lines;
    SetCharsProcessed(state, uint32(text.size()));
}

// Laid out without a surface: the wrapping and placing of every line.
void BM_Paragraph(benchmark::State& state)
{
    const std::string text = WordText(uint32(state.range(0)));
    cHBFont& font = BenchFont();
    const cJXRect rect{0, 0, int32(state.range(1)), 1 << 30};
    for (auto _ : state)
        benchmark::DoNotOptimize(font.DrawTextParagraph(nullptr, rect, text.data(), uint32(text.size()), 0, 0,
                                                        kFontColorUnset, nullptr, nullptr));
    SetCharsProcessed(state, uint32(text.size()));
}
} // namespace

BENCHMARK(BM_StringWidth)->Arg(500)->Arg(kTextLength);
BENCHMARK(BM_NumberOfLines)->ArgsProduct({{500, kTextLength}, {100, 400, 1600}});
BENCHMARK(BM_Paragraph)->ArgsProduct({{500, kTextLength}, {100, 400, 1600}});
