// A paragraph of words measured as one line, counted in lines and laid out
// as a paragraph at three widths, against the same work done over a plain
// table of the font's advances: a sum for the width, a greedy wrap of words
// (each with its trailing blanks) for the lines and the paragraph.
#include "HBFrame/Graphic/HBFont/cHBFont.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <array>
#include <string>

namespace bench_textlayout
{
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

// The font's advances of the ASCII characters, the text's only ones.
const std::array<int32, 128>& AdvanceTable()
{
    static const std::array<int32, 128> sTable = []
    {
        std::array<int32, 128> table{};
        for (uint32 code = 0; code < table.size(); ++code)
        {
            const char c = char(code);
            table[code] = BenchFont().GetAdvanceWidth(&c, 1);
        }
        return table;
    }();
    return sTable;
}

int32 TableWidth(const std::string& text, size_t begin, size_t end)
{
    const std::array<int32, 128>& advances = AdvanceTable();
    int32 width = 0;
    for (size_t i = begin; i < end; ++i)
        width += advances[uint8(text[i]) & 0x7F];
    return width;
}

// Calls line(begin, end, width) for each line of a greedy wrap: whole words
// while their visible part fits, a word alone when it is wider than a line.
template <class tLine> uint32 GreedyWrap(const std::string& text, int32 width, tLine line)
{
    uint32 lines = 0;
    for (size_t start = 0; start < text.size(); ++lines)
    {
        size_t end = start;
        int32 lineWidth = 0;
        while (end < text.size())
        {
            const size_t visibleEnd = std::min(text.find(' ', end), text.size());
            const size_t wordEnd = std::min(text.find_first_not_of(' ', visibleEnd), text.size());
            if (end > start && lineWidth + TableWidth(text, end, visibleEnd) > width)
                break;
            lineWidth += TableWidth(text, end, wordEnd);
            end = wordEnd;
        }
        line(start, end, lineWidth);
        start = end;
    }
    return lines;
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

void BM_AdvanceTableWidth(benchmark::State& state)
{
    const std::string text = WordText(uint32(state.range(0)));
    AdvanceTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(TableWidth(text, 0, text.size()));
    SetCharsProcessed(state, uint32(text.size()));
}

void BM_GreedyWrapLines(benchmark::State& state)
{
    const std::string text = WordText(uint32(state.range(0)));
    AdvanceTable();
    uint32 lines = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lines =
                                     GreedyWrap(text, int32(state.range(1)), [](size_t, size_t, int32) {}));
    state.counters["lines"] = lines;
    SetCharsProcessed(state, uint32(text.size()));
}

// Each line's left edge as a centred paragraph places it.
void BM_GreedyWrapParagraph(benchmark::State& state)
{
    const std::string text = WordText(uint32(state.range(0)));
    const int32 width = int32(state.range(1));
    AdvanceTable();
    for (auto _ : state)
        GreedyWrap(text, width,
                   [&](size_t, size_t, int32 lineWidth)
                   { benchmark::DoNotOptimize(width / 2 - lineWidth / 2); });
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

QM_BENCHMARK(BM_StringWidth)->Arg(500)->Arg(kTextLength);
QM_BENCHMARK(BM_AdvanceTableWidth)->Arg(kTextLength);
QM_BENCHMARK(BM_NumberOfLines)->ArgsProduct({{500, kTextLength}, {100, 400, 1600}});
QM_BENCHMARK(BM_GreedyWrapLines)->ArgsProduct({{kTextLength}, {100, 400, 1600}});
QM_BENCHMARK(BM_Paragraph)->ArgsProduct({{500, kTextLength}, {100, 400, 1600}});
QM_BENCHMARK(BM_GreedyWrapParagraph)->ArgsProduct({{kTextLength}, {100, 400, 1600}});

QM_BENCH_RATIO("BM_StringWidth/2000", "BM_AdvanceTableWidth/2000");
QM_BENCH_RATIO("BM_NumberOfLines/2000/100", "BM_GreedyWrapLines/2000/100");
QM_BENCH_RATIO("BM_NumberOfLines/2000/400", "BM_GreedyWrapLines/2000/400");
QM_BENCH_RATIO("BM_NumberOfLines/2000/1600", "BM_GreedyWrapLines/2000/1600");
QM_BENCH_RATIO("BM_Paragraph/2000/100", "BM_GreedyWrapParagraph/2000/100");
QM_BENCH_RATIO("BM_Paragraph/2000/400", "BM_GreedyWrapParagraph/2000/400");
QM_BENCH_RATIO("BM_Paragraph/2000/1600", "BM_GreedyWrapParagraph/2000/1600");
} // namespace bench_textlayout
