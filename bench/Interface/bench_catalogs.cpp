// A zone catalog listed from 2,000 exemplars of one group (menu test, name,
// description, item ID, icon look-up and the sort) against listing the same
// group's keys, the least a catalog must do; and one paint of a catalog view
// showing 8 rows against 8 plain blits of the same icons.
#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "HBFrame/Persist/cHBPersistResourceKeyFilterByTypeAndGroup.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "VQMRes/tests/RecordForms.h"
#include "VQMUI/Catalog/VQMCatalogExemplars.h"
#include "VQMUI/Catalog/cVQMCatalogItem.h"
#include "VQMUI/Catalog/cVQMWinCatalogView.h"
#include "VQMUI/tests/CanvasWin.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <string>
#include <vector>

namespace bench_catalogs
{
namespace
{
constexpr uint32 kCatalogBenchExemplars = 2000;
constexpr uint32 kBenchGroup = 0x2A3858E4;
constexpr uint32 kBenchItemType = 0x4A2B2466;
constexpr int32 kIconSide = 44;
constexpr int32 kSpacing = 5;
constexpr int32 kRows = 8;
const cHBBufferColorType kBenchColorType{cHBBufferColorType::kColorType8888, 32};

// Every fourth exemplar belongs to another menu.
std::string CatalogBenchExemplar(uint32 index)
{
    // PropCount must match the four property lines that follow. The sort value is index * 37 %
    // 500, so neighbours lie far apart (index 1 gives 37, index 14 gives 18) and the sort has work
    // to do; over 2,000 exemplars each value occurs four times, which also brings in ties. Menu 0
    // is left with 1,500 of the 2,000.
    return "EQZT1###\r\n"
           "ParentCohort=Key:{0x00000000,0x00000000,0x00000000}\r\n"
           "PropCount=0x00000004\r\n"
           "0x899AFBAD:{\"name\"}=String:1:{\"Zone " +
           std::to_string(index) +
           "\"}\r\n"
           "0x8A2602A9:{\"description\"}=String:1:{\"What it zones\"}\r\n"
           "0x8A2602B9:{\"sort\"}=Uint32:0:{" +
           std::to_string(index * 37 % 500) + "}\r\n" + "0x8A2602BA:{\"menu\"}=Uint32:0:{" +
           std::to_string(index % 4 == 0 ? 1 : 0) + "}\r\n";
}

void AddCatalogBenchExemplars(cRecordForms& forms)
{
    // Instances count from 1 to 2,000, and the same index goes into the key and the text.
    for (uint32 index = 1; index <= kCatalogBenchExemplars; ++index)
        forms.Put({cIKZResExemplar::kType, kBenchGroup, index}, CatalogBenchExemplar(index));
}

void BM_ListCatalogItems(benchmark::State& state)
{
    cRecordForms forms;
    AddCatalogBenchExemplars(forms);
    size_t listed = 0;
    {
        // The resource cache is warm before the clock starts.
        nVQMUI::tCatalogItemList warm;
        nVQMUI::CreateCatalogItemList(warm, nullptr, kBenchGroup, kBenchItemType, 0, 0);
    }
    for (auto _ : state)
    {
        // A new list for each iteration, so building and freeing the items are both timed. Its
        // size is kept outside the loop for the counter.
        nVQMUI::tCatalogItemList items;
        nVQMUI::CreateCatalogItemList(items, nullptr, kBenchGroup, kBenchItemType, 0, 0);
        listed = items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(listed);
}
QM_BENCHMARK(BM_ListCatalogItems)->Unit(benchmark::kMillisecond);

void BM_ListCatalogKeys(benchmark::State& state)
{
    cRecordForms forms;
    AddCatalogBenchExemplars(forms);
    uint32 listed = 0;
    for (auto _ : state)
    {
        // The key list and the filter are made anew each time, as the catalog listing also starts
        // from nothing.
        cJXAutoRefCount<cIHBPersistResourceKeyList> keys;
        cJXAutoRefCount<cHBPersistResourceKeyFilterByTypeAndGroup> filter(
            new cHBPersistResourceKeyFilterByTypeAndGroup(cIKZResExemplar::kType, kBenchGroup));
        // AsPPVoidParam gives an untyped address for an out parameter, hence the cast to the type
        // the manager expects.
        forms.mManager->GetAvailableResourceList(
            reinterpret_cast<cIHBPersistResourceKeyList**>(keys.AsPPVoidParam()), filter);
        // The pointer stays null if the manager gives no list; that counts as no keys.
        listed = keys ? keys->Size() : 0;
        benchmark::DoNotOptimize(keys);
    }
    state.counters["keys"] = double(listed);
}
QM_BENCHMARK(BM_ListCatalogKeys)->Unit(benchmark::kMillisecond);

QM_BENCH_RATIO("BM_ListCatalogItems", "BM_ListCatalogKeys");

cJXAutoRefCount<cIHBBuffer> MakeBuffer(int32 width, int32 height)
{
    cJXAutoRefCount<cIHBBuffer> buffer = CreateMemoryBuffer();
    buffer->Init(uint32(width), uint32(height), kBenchColorType);
    return buffer;
}

// Four pictures of an icon side by side, magenta see-through.
cJXAutoRefCount<cIHBBuffer> MakeIconStrip(uint32 shade)
{
    // A strip of 176 x 44 pixels. The shade fills all of it, then the top four rows are
    // overwritten with magenta, which is made the transparent colour, so a blit has both opaque
    // and skipped pixels.
    cJXAutoRefCount<cIHBBuffer> icon = MakeBuffer(4 * kIconSide, kIconSide);
    icon->Fill(icon->ConvertRGBValueToNative(uint8(shade), 120, 60), nullptr);
    const uint32 magenta = icon->ConvertRGBValueToNative(255, 0, 255);
    icon->Fill(magenta, 0, 0, 4 * kIconSide, 4, nullptr);
    icon->SetTransparency(magenta);
    return icon;
}

struct cCatalogPaintBench
{
    // Builds a parent with a canvas of its own and a view with eight items inside it. The item
    // size is set before the items are added and before the preferred size is asked for, and that
    // size is taken for kRows so that all eight rows show.
    cCatalogPaintBench()
    {
        mParent = new cCanvasWin(&mManager);
        mManager.AddWindowToValidList(mParent);
        mParent->Init();
        mParent->SetArea(0, 0, 200, 500);
        mParent->mpCanvas = MakeBuffer(200, 500);
        mView = new cVQMWinCatalogView(&mManager, nullptr);
        mView->SetItemSize(kIconSide, kIconSide, kSpacing);
        for (int32 row = 0; row < kRows; ++row)
        {
            cJXAutoRefCount<cVQMCatalogItem> item(new cVQMCatalogItem);
            item->mItemID = uint32(row + 1);
            // The shade reaches 7 * 30 = 210 at the last row, within the byte MakeIconStrip cuts
            // it to.
            item->mpIcon = MakeIconStrip(uint32(row * 30));
            // Keeps the very buffers the view shows, so that the plain blits copy the same icons.
            mIcons.push_back(item->mpIcon);
            mView->AddItem(item);
        }
        const cJXPoint size = mView->CalcPreferredSize(kRows);
        mView->SetArea(10, 10, 10 + size.x, 10 + size.y);
        mParent->ChildAdd(mView);
        // Comes last, once the view has its area, its parent and the parent's canvas.
        mView->SetBufferToDrawTo();
    }
    // Parts the view from its parent before the members go.
    ~cCatalogPaintBench() { mParent->ChildDeleteAll(); }

    // Both windows hold a pointer to the manager, so it is declared first and destroyed after
    // them.
    FakeWinMgr mManager;
    cJXAutoRefCount<cCanvasWin> mParent;
    cJXAutoRefCount<cVQMWinCatalogView> mView;
    std::vector<cJXAutoRefCount<cIHBBuffer>> mIcons;
};

void BM_PaintCatalogView(benchmark::State& state)
{
    cCatalogPaintBench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.mView->HBPaint());
}
QM_BENCHMARK(BM_PaintCatalogView)->Unit(benchmark::kMicrosecond);

void BM_BlitCatalogIcons(benchmark::State& state)
{
    cCatalogPaintBench bench;
    cIHBBuffer* canvas = bench.mParent->mpCanvas;
    for (auto _ : state)
    {
        // Starts at the view's own top, 10, and moves down 44 + 5 = 49 per icon; the eighth ends
        // at 397, inside the canvas of 500 rows.
        int32 top = 10;
        for (cIHBBuffer* icon : bench.mIcons)
        {
            // Takes the second of the strip's four pictures, x from 44 to 88.
            canvas->Blt(icon, {kIconSide, 0, 2 * kIconSide, kIconSide},
                        {10, top, 10 + kIconSide, top + kIconSide}, nullptr);
            top += kIconSide + kSpacing;
        }
        // Makes the compiler treat the canvas as read here, so the writes of each round count.
        benchmark::ClobberMemory();
    }
}
QM_BENCHMARK(BM_BlitCatalogIcons)->Unit(benchmark::kMicrosecond);

QM_BENCH_RATIO("BM_PaintCatalogView", "BM_BlitCatalogIcons");
} // namespace
} // namespace bench_catalogs
