// Typing one character at the end of a 10,000-line wrapped text (the lines
// are laid out again from the line before the edit) against laying out the
// whole text; one ticker step against a plain blit of its strip.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cHBWinTextTicker.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include "bench/QMBenchmark.h"

#include <string>

namespace bench_textedit
{
namespace
{
constexpr int kLines = 10000;

// An editor 200 px wide whose text wraps into kLines lines of 23 characters.
cJXAutoRefCount<cHBWinTextEdit> LongEditor()
{
    cJXAutoRefCount<cHBWinTextEdit> edit(new cHBWinTextEdit);
    edit->SetFont(cJXAutoRefCount<cFixedAdvanceFont>(new cFixedAdvanceFont(8, 10)));
    edit->ClearFlag(cIHBWinTextEdit::kFlagVerticalScrollbar);
    edit->SetArea(0, 0, 200, 400);
    edit->Init();
    std::string text;
    // Each pass adds 23 characters, 184 px at 8 px each. The next "word" would end at 216 px, past
    // the 200 px width, so the wrap falls here without any newline in the text.
    for (int line = 0; line < kLines; ++line)
        text += "word word word word wo ";
    edit->SetText(text.data(), uint32(text.size()), false);
    // The largest index puts the insertion point at the end, where TypeAtEnd needs it.
    edit->SetInsertionIndex(0xFFFFFFFF);
    return edit;
}

void TypeAtEnd(benchmark::State& state)
{
    // Built outside the loop, so the first full layout isn't timed. The text is not reset between
    // iterations and grows by one character each time.
    cJXAutoRefCount<cHBWinTextEdit> edit = LongEditor();
    for (auto _ : state)
        edit->HBOnCharacter('x');
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void RecalculateAll(benchmark::State& state)
{
    cJXAutoRefCount<cHBWinTextEdit> edit = LongEditor();
    for (auto _ : state)
        edit->RecalculateAll();
    state.SetItemsProcessed(int64_t(state.iterations()));
}

// A started framework with a ticker showing one message, shared in form by both ticker benchmarks.
// The framework must start before the ticker is created, and the destructor shuts the ticker down
// while framework and graphics still exist.
struct TickerBed
{
    TickerBed()
    {
        framework.Start(graphics);
        ticker = new cHBWinTextTicker;
        ticker->SetFont(cJXAutoRefCount<cFixedAdvanceFont>(new cFixedAdvanceFont(8, 10)));
        ticker->SetArea(0, 0, 640, 16);
        ticker->Init();
        // 35 characters at 8 px make 280 px, less than the ticker's width of 640.
        cJXAutoRefCount<cJXString> text(new cJXString("The mayor opens a new park downtown"));
        ticker->AddMessage(text, 0xFFFFFFFF, 0xFF000000, 1, nullptr);
    }
    ~TickerBed() { ticker->Shutdown(); }

    TestFramework framework;
    cJXAutoRefCount<cTestGraphicSystem> graphics{new cTestGraphicSystem};
    cJXAutoRefCount<cHBWinTextTicker> ticker;
};

void TickerStep(benchmark::State& state)
{
    TickerBed bed;
    for (auto _ : state)
        bed.ticker->Step();
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void StripBlit(benchmark::State& state)
{
    TickerBed bed;
    cIHBBuffer* strip = bed.ticker->GetStripBuffer();
    cJXAutoRefCount<cHBBuffer> target(new cHBBuffer);
    // Same size and colour type as the strip, so the blit neither scales nor converts pixels.
    target->Init(strip->Width(), strip->Height(), strip->GetColorType());
    for (auto _ : state)
        target->Blt(strip, strip->GetBufferArea(), target->GetBufferArea(), nullptr);
    state.SetItemsProcessed(int64_t(state.iterations()));
}
} // namespace

QM_BENCHMARK(TypeAtEnd);
QM_BENCHMARK(RecalculateAll);
QM_BENCHMARK(TickerStep);
QM_BENCHMARK(StripBlit);
} // namespace bench_textedit
