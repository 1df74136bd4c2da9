#include "VQMLib/tests/Utility/NullTRNTerrainView.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Lots/cVQMLot.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace
{
// The cells a lot levelled, with the height each was levelled to.
class cLevellingView : public cUncounted<cNullTRNTerrainView>
{
public:
    void LevelCell(int x, int z, float height) override { mLevelled[{x, z}] = height; }
    void RemoveCellLevelling(int x, int z) override { mLevelled.erase({x, z}); }

    std::map<std::pair<int, int>, float> mLevelled;
};

TEST(LotLevelling, FlagOneLevelsEveryCellOfTheLotInTheTerrainView)
{
    cSizedCity city(64, 64);
    cLevellingView view;
    city.mTerrain.mpView = &view;
    WL::spTerrain = city.GetTerrain();
    cJXAutoRefCount<cVQMLot> lot(new cVQMLot(4, 5, 2, 3, 0));
    lot->SetAltitude(30.0f);

    lot->SetFlags(cIVQMLot::kFlagLevelled);
    std::map<std::pair<int, int>, float> all;
    for (int x : {4, 5})
        for (int z : {5, 6, 7})
            all[{x, z}] = 30.0f;
    EXPECT_EQ(view.mLevelled, all);

    // Other bits leave the levelling alone; clearing the bit undoes it.
    view.mLevelled.erase({4, 5});
    lot->SetFlags(cIVQMLot::kFlagLevelled | cIVQMLot::kFlagHistorical);
    EXPECT_EQ(view.mLevelled.size(), 5u);
    lot->SetFlags(0);
    EXPECT_TRUE(view.mLevelled.empty());

    // A loaded lot levels its cells again once the city is up.
    lot->SetFlags(cIVQMLot::kFlagLevelled);
    view.mLevelled.clear();
    lot->PostCityInit();
    EXPECT_EQ(view.mLevelled, all);
    WL::spTerrain = nullptr;
}
} // namespace
