// Parsing and laying out generated pages of 100, 200 and 400 KB of words
// with a fixed-metric font, against a plain greedy line-breaking pass over
// the same words with the same metrics; one word of 100 and 200 KB, and 16
// and 32 KB of words inside tables nested six deep; filling lines with 10,000
// fixed-width inline elements through the layout
// context against a plain greedy line-breaking pass over the same widths;
// looking 100,000 tag names up in the shared tag table against a standard
// hash map keyed by std::string; and reading a generated 1 MB page
// (paragraphs, lists, links) into its element tree against one memchr pass
// for "<" over the same bytes.
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/HBWWW/tests/FixedFontSystem.h"
#include "HBFrame/HBWWW/tests/FixedWidthElement.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bench_html
{
namespace
{
constexpr int kHTMLBenchElements = 10000;
constexpr int kHTMLBenchLookups = 100000;
constexpr int32 kHTMLBenchLineWidth = 600;

// Word-like widths from 8 to 71 pixels.
int32 ElementWidth(int index)
{
    return 8 + (index * 37) % 64;
}

void BM_RenderLineElements(benchmark::State& state)
{
    std::vector<std::unique_ptr<cFixedWidthElement>> elements;
    for (int index = 0; index < kHTMLBenchElements; ++index)
        elements.push_back(std::make_unique<cFixedWidthElement>(ElementWidth(index), 12));
    cHTMLDrawContext context;
    context.mrPaintArea = {0, 0, kHTMLBenchLineWidth, 400};
    context.mrVisibleArea = {0, 0, kHTMLBenchLineWidth, 400};
    for (auto _ : state)
    {
        context.InitForFreshPainting();
        for (auto& element : elements)
        {
            element->mPlaces.clear();
            context.AttachInlineElement(element.get());
        }
        context.RenderLineElements(true);
        benchmark::DoNotOptimize(context.mnCurrentDrawY);
    }
    state.counters["lines"] = double(context.mnCurrentDrawY / 12);
}
QM_BENCHMARK(BM_RenderLineElements)->Unit(benchmark::kMicrosecond);

// The least a line breaker does: add widths until one does not fit.
void BM_GreedyLineBreak(benchmark::State& state)
{
    std::vector<int32> widths;
    for (int index = 0; index < kHTMLBenchElements; ++index)
        widths.push_back(ElementWidth(index));
    std::vector<int32> lineStarts;
    for (auto _ : state)
    {
        lineStarts.clear();
        int32 x = 0;
        for (size_t index = 0; index < widths.size(); ++index)
        {
            if (x + widths[index] > kHTMLBenchLineWidth && x > 0)
            {
                lineStarts.push_back(int32(index));
                x = 0;
            }
            x += widths[index];
        }
        benchmark::DoNotOptimize(lineStarts.data());
    }
    state.counters["lines"] = double(lineStarts.size() + 1);
}
QM_BENCHMARK(BM_GreedyLineBreak)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_RenderLineElements", "BM_GreedyLineBreak");

// Tag names as pages use them, with a few unknown ones.
std::vector<std::string> LookedUpNames()
{
    const char* const names[] = {"P",   "/P",   "A",    "/A",     "BR",  "FONT",  "/FONT",  "TD",
                                 "/TD", "TR",   "B",    "/B",     "IMG", "TABLE", "/TABLE", "LI",
                                 "DIV", "/DIV", "SPAN", "IFRAME", "H1",  "CENTER"};
    std::vector<std::string> lookups;
    for (int index = 0; index < kHTMLBenchLookups; ++index)
        lookups.emplace_back(names[(index * 7) % std::size(names)]);
    return lookups;
}

void BM_TagListLookup(benchmark::State& state)
{
    cJXAutoRefCount<cHTMLDocument> document(new cHTMLDocument);
    std::vector<cJXString> names;
    for (const std::string& name : LookedUpNames())
        names.emplace_back(name.c_str());
    for (auto _ : state)
    {
        uint64 sum = 0;
        for (const cJXString& name : names)
            sum += cHTMLDocument::LookUpTag(name);
        benchmark::DoNotOptimize(sum);
    }
}
QM_BENCHMARK(BM_TagListLookup)->Unit(benchmark::kMicrosecond);

void BM_StdHashLookup(benchmark::State& state)
{
    cJXAutoRefCount<cHTMLDocument> document(new cHTMLDocument);
    std::unordered_map<std::string, uint32> table;
    for (const auto& [key, token] : cHTMLDocument::sTagList)
        table.emplace(key.ToChar(), token);
    const std::vector<std::string> names = LookedUpNames();
    for (auto _ : state)
    {
        uint64 sum = 0;
        for (const std::string& name : names)
        {
            const auto found = table.find(name);
            sum += found == table.end() ? 0 : found->second;
        }
        benchmark::DoNotOptimize(sum);
    }
}
QM_BENCHMARK(BM_StdHashLookup)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_TagListLookup", "BM_StdHashLookup");

constexpr size_t kHTMLBenchPageBytes = 1 << 20;

// Paragraphs with links and references, and lists, up to 1 MB.
std::string GeneratedPage()
{
    std::string page = "<html><head><title>Advice</title></head><body bgcolor=\"#FFFFF0\">";
    for (int block = 0; page.size() < kHTMLBenchPageBytes; ++block)
    {
        page += "<p>The mayor&#39;s advisors say <a href=\"vqm://advice/" + std::to_string(block) +
                "\">this road</a> needs <b>attention</b> &amp; more trees.</p>\n";
        if (block % 4 == 0)
            page += "<ul><li>Zone more housing</li><li>Build a school</li><li>Lower taxes</li></ul>\n";
    }
    return page + "</body></html>";
}

void BM_ParsePage(benchmark::State& state)
{
    const cJXString page(GeneratedPage().c_str());
    for (auto _ : state)
    {
        cJXAutoRefCount<cHTMLDocument> document(new cHTMLDocument);
        document->Init(nullptr, nullptr, cJXString("vqm://advice/"));
        benchmark::DoNotOptimize(document->ParseSGMLElements(page));
        document->Shutdown();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.Strlen());
}
QM_BENCHMARK(BM_ParsePage)->Unit(benchmark::kMillisecond);

// The least a reader of tags does: find every "<".
void BM_MemchrTags(benchmark::State& state)
{
    const std::string page = GeneratedPage();
    for (auto _ : state)
    {
        size_t tags = 0;
        for (const char *at = page.data(), *end = page.data() + page.size();
             (at = static_cast<const char*>(std::memchr(at, '<', size_t(end - at)))) != nullptr; ++at)
            ++tags;
        benchmark::DoNotOptimize(tags);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
QM_BENCHMARK(BM_MemchrTags)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_ParsePage", "BM_MemchrTags");

constexpr int32 kHTMLBenchPageWidth = 600;
constexpr size_t kHTMLBenchParagraphWords = 60;

// The default text size, which the fixed font makes its line height.
int32 PageLineHeight()
{
    return int32(cHTMLDocument::kDefaultFontSizes[3]);
}

// Letters of the page's words: 1 to 12 each, as many as fill the size in KB.
std::vector<int32> WordLengths(int64_t kilobytes)
{
    std::vector<int32> lengths;
    size_t bytes = 0;
    for (int word = 0; bytes < size_t(kilobytes) * 1024; ++word)
    {
        lengths.push_back(1 + (word * 7) % 12);
        bytes += size_t(lengths.back()) + 1;
    }
    return lengths;
}

// The words in paragraphs of 60.
std::string WordsPage(int64_t kilobytes)
{
    std::string page = "<html><body>";
    const std::vector<int32> lengths = WordLengths(kilobytes);
    for (size_t word = 0; word < lengths.size(); ++word)
    {
        page.append(size_t(lengths[word]), char('a' + word % 26));
        page += word % kHTMLBenchParagraphWords == kHTMLBenchParagraphWords - 1 ? "\n<p>" : " ";
    }
    return page + "</body></html>";
}

// The page parsed and laid out in a page 600 pixels wide, every iteration;
// its laid-out height.
int32 LayOutPages(benchmark::State& state, const cJXString& page)
{
    TestFramework framework;
    cJXAutoRefCount<cFixedFontSystem> fonts(new cFixedFontSystem);
    framework.Start(fonts);
    int32 height = 0;
    for (auto _ : state)
    {
        cJXAutoRefCount<cHTMLDocument> document(new cHTMLDocument);
        document->Init(nullptr, nullptr, cJXString("vqm://advice/"));
        document->ParseSGMLElements(page);
        cHTMLDrawContext context;
        context.mrPaintArea = {0, 0, kHTMLBenchPageWidth, 400};
        context.mrVisibleArea = {0, 0, kHTMLBenchPageWidth, 400};
        document->Body()->Layout(context);
        document->Body()->PostLayout();
        height = document->Body()->mnHeight;
        document->Shutdown();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.Strlen());
    return height;
}

void BM_LayOutPage(benchmark::State& state)
{
    const int32 height = LayOutPages(state, cJXString(WordsPage(state.range(0)).c_str()));
    // Each paragraph adds 12 pixels around its lines.
    state.counters["height"] = double(height);
    state.counters["lines"] = double(height / PageLineHeight());
}
QM_BENCHMARK(BM_LayOutPage)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// One word of that many KB and nothing else: every line is a piece of it.
// Twice the word takes twice the time.
void BM_LayOutLongWord(benchmark::State& state)
{
    const std::string page =
        "<html><body>" + std::string(size_t(state.range(0)) * 1024, 'w') + "</body></html>";
    const int32 height = LayOutPages(state, cJXString(page.c_str()));
    state.counters["lines"] = double(height / PageLineHeight());
}
QM_BENCHMARK(BM_LayOutLongWord)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// Tables nested as deep as a page may nest them, each level a short cell
// beside the next level's, the innermost holding that many KB of words.
void BM_LayOutNestedTables(benchmark::State& state)
{
    std::string page = "<html><body>";
    for (uint32 level = 0; level < cHTMLDocument::kMaxTableNesting; ++level)
        page += "<table><tr><td>cell<td>";
    const std::string words = WordsPage(state.range(0));
    page += words.substr(12, words.size() - 26);
    for (uint32 level = 0; level < cHTMLDocument::kMaxTableNesting; ++level)
        page += "</table>";
    const int32 height = LayOutPages(state, cJXString((page + "</body></html>").c_str()));
    state.counters["lines"] = double(height / PageLineHeight());
}
QM_BENCHMARK(BM_LayOutNestedTables)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

// The same words broken greedily at the same fixed width per character.
void BM_GreedyWordBreak(benchmark::State& state)
{
    const std::vector<int32> lengths = WordLengths(state.range(0));
    const int32 space = cWordWrapFixedFont::kAdvance;
    size_t lines = 0;
    for (auto _ : state)
    {
        lines = 1;
        int32 x = 0;
        for (size_t word = 0; word < lengths.size(); ++word)
        {
            const int32 width = lengths[word] * cWordWrapFixedFont::kAdvance;
            if (x + width > kHTMLBenchPageWidth && x > 0)
            {
                ++lines;
                x = 0;
            }
            x += width + space;
            // A paragraph ends its last line.
            if (word % kHTMLBenchParagraphWords == kHTMLBenchParagraphWords - 1)
            {
                ++lines;
                x = 0;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}
QM_BENCHMARK(BM_GreedyWordBreak)->Arg(400)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_LayOutPage/400", "BM_GreedyWordBreak/400");
} // namespace
} // namespace bench_html
