// Laying out and painting a fully expanded tree view of 10,000 nodes against
// the list box painting 10,000 entries, and rebuilding the rows of 200
// folder tabs against measuring their names.
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/Files/cHBWinFolders.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "bench/cBenchControlWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <string>

namespace bench_treeview
{
namespace
{
// The tree keeps 100 parents at either size, so a larger argument makes the branches longer rather
// than adding more of them.
constexpr int kTreeBenchParents = 100;
constexpr int kFolderBenchTabs = 200;

std::string NodeName(int index)
{
    return "Node " + std::to_string(index);
}

// Every iteration marks the layout as needed and paints: the layout walks
// every node, the paint draws the visible rows.
void BM_TreeViewLayoutAndPaint(benchmark::State& state)
{
    cBenchControlWorld world;
    auto* view = new cHBWinTreeView;
    view->SetArea(0, 0, 300, 400);
    world.main->ChildAdd(view->AsIHBWin());
    // The argument counts parents and children together: 10000 / 100 - 1 = 99 children under each
    // of 100 parents gives 10,000 nodes, and 1000 gives 9 children each. The division drops any
    // remainder, so an argument should be a multiple of 100.
    const int perParent = int(state.range(0)) / kTreeBenchParents - 1;
    for (int parent = 0; parent < kTreeBenchParents; ++parent)
    {
        // The returned id is needed twice below, as the parent of the children and as the node to
        // expand.
        const int id =
            view->InsertNode(0, cIHBWinTreeView::kTVInsertLast, cJXString(NodeName(parent).c_str()), nullptr);
        for (int child = 0; child < perParent; ++child)
            view->InsertNode(id, cIHBWinTreeView::kTVInsertLast, cJXString(NodeName(child).c_str()), nullptr);
        view->SetNodeExpanded(id, true);
    }
    bool toggle = false;
    for (auto _ : state)
    {
        // The assignment passes its new value, so the calls get true, false, true and so on. Each
        // one therefore changes the flag, which is what puts the layout into every timed pass.
        view->SetTVFlag(cIHBWinTreeView::kTVMultiSelect, toggle = !toggle);
        view->HBPaint();
        benchmark::DoNotOptimize(view->GetRowCount());
    }
    // Read after the timed loop, so it costs nothing there, and reported so that a tree with too
    // few rows shows up in the results.
    state.counters["rows"] = double(view->GetRowCount());
}
QM_BENCHMARK(BM_TreeViewLayoutAndPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ListBoxPaint(benchmark::State& state)
{
    cBenchControlWorld world;
    auto* list = new cHBWinListBox(false);
    list->SetArea(0, 0, 300, 400);
    world.main->ChildAdd(list->AsIHBWin());
    for (int index = 0; index < state.range(0); ++index)
        list->InsertString(cJXString(NodeName(index).c_str()), cIHBWinListBox::kLastIndex, 0);
    // Nothing changes between two paints, and the filling is done before timing starts, so this
    // loop times painting alone.
    for (auto _ : state)
    {
        list->HBPaint();
        benchmark::DoNotOptimize(list->GetLineCount());
    }
}
QM_BENCHMARK(BM_ListBoxPaint)->Arg(10000)->Unit(benchmark::kMicrosecond);
// The library appends the Arg value to a benchmark's name, so these strings must change together
// with the Arg calls.
QM_BENCH_RATIO("BM_TreeViewLayoutAndPaint/10000", "BM_ListBoxPaint/10000");
// This compares the same work at ten times the nodes: a linear cost gives a ratio of about 10 at
// most, a quadratic one would tend towards 100.
QM_BENCH_RATIO("BM_TreeViewLayoutAndPaint/10000", "BM_TreeViewLayoutAndPaint/1000");

cJXAutoRefCount<cIHBBuffer> OutlineImage()
{
    cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
    image->Init(48, 20, {cHBBufferColorType::kColorType8888, 32});
    return image;
}

// Each iteration marks the folders changed and rebuilds their rows.
void BM_FoldersRecalcTabs(benchmark::State& state)
{
    cBenchControlWorld world;
    auto* folders = new cHBWinFolders;
    cJXAutoRefCount<cIHBBuffer> image = OutlineImage();
    folders->SetFont(world.font);
    folders->SetOutlineBmp(image);
    folders->SetArea(0, 0, 600, 20);
    world.main->ChildAdd(folders->AsIHBWin());
    for (int index = 0; index < kFolderBenchTabs; ++index)
        folders->AddFolder(cJXString(NodeName(index).c_str()), uint32(index));
    for (auto _ : state)
    {
        // The added folder is cleared again with the previous 200, so every rebuild starts from an
        // empty list and ends with the same 200 tabs. Without the clearing the list would grow by
        // 200 in each iteration.
        folders->AddFolder(cJXString("x"), 0);
        folders->DeleteAllFolders();
        for (int index = 0; index < kFolderBenchTabs; ++index)
            folders->AddFolder(cJXString(NodeName(index).c_str()), uint32(index));
        benchmark::DoNotOptimize(folders->RecalcTabs());
    }
    state.counters["rows"] = double(folders->Rows().size());
}
QM_BENCHMARK(BM_FoldersRecalcTabs)->Unit(benchmark::kMicrosecond);

// The least a rebuild does: listing the names and measuring each.
void BM_MeasureFolderNames(benchmark::State& state)
{
    cJXAutoRefCount<cFixedAdvanceFont> font(new cFixedAdvanceFont(8, 10));
    for (auto _ : state)
    {
        // Made anew in each iteration, so the growth of the vector and the construction of the
        // strings are part of the measured floor, just as the folder benchmark pays for building
        // its names.
        std::vector<cJXString> names;
        uint64 total = 0;
        for (int index = 0; index < kFolderBenchTabs; ++index)
        {
            names.emplace_back(NodeName(index).c_str());
            total += font->GetStringWidth(names.back().Data(), names.back().Strlen());
        }
        benchmark::DoNotOptimize(total);
    }
}
QM_BENCHMARK(BM_MeasureFolderNames)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_FoldersRecalcTabs", "BM_MeasureFolderNames");
} // namespace
} // namespace bench_treeview
