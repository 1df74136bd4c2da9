// A water menu filled from 2,000 building types (group test, lot lookup,
// name, description, cost, icon and the sort by order and cost) against
// listing the same types' IDs, the least a menu must do.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQM000App/tests/CityView/MenuBuildingWorld.h"
#include "VQMUI/Catalog/cIVQMCatalogItem.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <string>
#include <vector>

namespace bench_menus
{
namespace
{
constexpr uint32 kMenuBenchTypes = 2000;

// Every fourth type belongs to another menu.
void AddMenuBenchTypes(cMenuBuildingWorld& world)
{
    for (uint32 type = 1; type <= kMenuBenchTypes; ++type)
    {
        const std::vector<uint32> groups{type % 4 == 0 ? 0x1401u : kMenuWaterGroup};
        world.Add({type, "Building " + std::to_string(type), "What it does", 100 + (type * 37) % 5000,
                   int32(type % 3), groups});
    }
}

void BM_FillBuildingMenu(benchmark::State& state)
{
    cMenuBuildingWorld world;
    AddMenuBenchTypes(world);
    cJXAutoRefCount<cVQMView3DWin> view(new cVQMView3DWin);
    size_t listed = 0;
    for (auto _ : state)
    {
        cVQMViewMenus::tCatalogItems items;
        view->Menus().AddBuildingsToItemList(0, {kMenuWaterGroup}, {kMenuSewageGroup}, items);
        listed = items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(listed);
}
QM_BENCHMARK(BM_FillBuildingMenu)->Unit(benchmark::kMillisecond);

void BM_ListBuildingTypeIDs(benchmark::State& state)
{
    cMenuBuildingWorld world;
    AddMenuBenchTypes(world);
    std::vector<uint32> types;
    for (auto _ : state)
    {
        world.mBuildings.GetAllBuildingTypes(types);
        benchmark::DoNotOptimize(types.data());
    }
    state.counters["types"] = double(types.size());
}
QM_BENCHMARK(BM_ListBuildingTypeIDs)->Unit(benchmark::kMillisecond);

QM_BENCH_RATIO("BM_FillBuildingMenu", "BM_ListBuildingTypeIDs");
} // namespace
} // namespace bench_menus
