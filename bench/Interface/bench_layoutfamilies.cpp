// Layout records of the advanced controls: a tree of 5,000 node records
// built by the tree view's layout reader against inserting the same nodes
// with InsertNode, and a grid filled from 10,000 cell records against the
// same SetCellTextValue calls. The reader finds each node's next child
// without rescanning the records, so its build stays close to linear.
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "bench/cBenchControlWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <string>
#include <vector>

namespace bench_layoutfamilies
{
namespace
{
constexpr uint32 kNodeKeyword = 0x1102;
constexpr uint32 kCellKeyword = 0x1625;
constexpr int kTreeParents = 50;
constexpr int kGridColumns = 100;

// A tag's text records under one keyword, holding a reference to each.
class cRecordList
{
public:
    cRecordList(uint32 keyword, const std::vector<std::string>& records)
    {
        for (const std::string& record : records)
        {
            cIHBVariant* value = new cJXVariant(cJXString(record.c_str()));
            value->AddRef();
            mList.Append({keyword, value});
        }
    }
    cRecordList(const cRecordList&) = delete;
    cRecordList& operator=(const cRecordList&) = delete;
    ~cRecordList()
    {
        for (cHBScriptParameter& parameter : mList)
            parameter.mpValue->Release();
    }
    cHBScriptParameterList& operator*() { return mList; }

private:
    cHBScriptParameterList mList;
};

// Parents under the root, each followed by its children; the last parent's
// children come first, so the build cannot take the records in tag order.
struct tTreeShape
{
    explicit tTreeShape(int nodes)
    {
        const int perParent = nodes / kTreeParents - 1;
        for (int parent = kTreeParents - 1; parent >= 0; --parent)
            for (int child = 0; child < perParent; ++child)
                records.push_back("c" + std::to_string(parent) + "_" + std::to_string(child) + ":Child:p" +
                                  std::to_string(parent) + ":last:");
        for (int parent = 0; parent < kTreeParents; ++parent)
            records.push_back("p" + std::to_string(parent) + ":Parent:Root:last:");
        count = perParent;
    }
    std::vector<std::string> records;
    int count = 0;
};

void BM_TreeFromNodeRecords(benchmark::State& state)
{
    cBenchControlWorld world;
    const tTreeShape shape(int(state.range(0)));
    cRecordList records(kNodeKeyword, shape.records);
    for (auto _ : state)
    {
        cJXAutoRefCount<cHBWinTreeView> view(new cHBWinTreeView);
        cHBLegacyControl::InterpretPropertiesHBWinTreeView(view->AsIHBWin(), *records, false);
        benchmark::DoNotOptimize(view->GetNodeChildrenCount(0));
    }
}
QM_BENCHMARK(BM_TreeFromNodeRecords)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TreeInsertNode(benchmark::State& state)
{
    cBenchControlWorld world;
    const tTreeShape shape(int(state.range(0)));
    const cJXString parentText("Parent");
    const cJXString childText("Child");
    for (auto _ : state)
    {
        cJXAutoRefCount<cHBWinTreeView> view(new cHBWinTreeView);
        for (int parent = 0; parent < kTreeParents; ++parent)
        {
            const int id = view->InsertNode(0, cIHBWinTreeView::kTVInsertLast, parentText, nullptr);
            for (int child = 0; child < shape.count; ++child)
                view->InsertNode(id, cIHBWinTreeView::kTVInsertLast, childText, nullptr);
        }
        benchmark::DoNotOptimize(view->GetNodeChildrenCount(0));
    }
}
QM_BENCHMARK(BM_TreeInsertNode)->Arg(5000)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_TreeFromNodeRecords/5000", "BM_TreeInsertNode/5000");
// Close to 5 when the build is linear in the records.
QM_BENCH_RATIO("BM_TreeFromNodeRecords/5000", "BM_TreeFromNodeRecords/1000");

std::string CellText(int index)
{
    return "Cell " + std::to_string(index);
}

void BM_GridFromCellRecords(benchmark::State& state)
{
    cBenchControlWorld world;
    std::vector<std::string> texts;
    for (int index = 0; index < state.range(0); ++index)
        texts.push_back(std::to_string(index % kGridColumns) + "," + std::to_string(index / kGridColumns) +
                        ",40000," + CellText(index));
    cRecordList records(kCellKeyword, texts);
    for (auto _ : state)
    {
        cJXAutoRefCount<cHBWinGrid> grid(new cHBWinGrid);
        cHBLegacyControl::InterpretPropertiesHBWinGrid(grid->AsIHBWin(), *records, true);
        benchmark::DoNotOptimize(grid->GetFlags());
    }
}
QM_BENCHMARK(BM_GridFromCellRecords)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_GridSetCellTextValue(benchmark::State& state)
{
    cBenchControlWorld world;
    std::vector<std::string> texts;
    for (int index = 0; index < state.range(0); ++index)
        texts.push_back(CellText(index));
    for (auto _ : state)
    {
        cJXAutoRefCount<cHBWinGrid> grid(new cHBWinGrid);
        for (int index = 0; index < state.range(0); ++index)
            grid->SetCellTextValue(index % kGridColumns, index / kGridColumns, texts[index].c_str(),
                                   uint32(texts[index].size()), 1, false);
        benchmark::DoNotOptimize(grid->GetFlags());
    }
}
QM_BENCHMARK(BM_GridSetCellTextValue)->Arg(10000)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_GridFromCellRecords/10000", "BM_GridSetCellTextValue/10000");
} // namespace
} // namespace bench_layoutfamilies
