// The colours the screen tests look for stay told apart: a test that counts
// the ferry's pixels on a screenshot must not count a car's, nor the other
// way round, at any shade the city's light gives a model.
#include "Platform/Main/tests/LitColour.h"
#include "Platform/StarterData/Transport/GameDataFerry.h"
#include "Platform/StarterData/Transport/GameDataTraffic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
uint32_t Shaded(uint32_t rgb, double shade)
{
    uint32_t shaded = 0;
    for (const int shift : {16, 8, 0})
    {
        const double channel = std::min(255.0, std::round(double(rgb >> shift & 0xFF) * shade));
        shaded |= uint32_t(channel) << shift;
    }
    return shaded;
}

TEST(ScreenModelColours, NoShadeOfACarPassesForTheFerryNorOfTheFerryForACar)
{
    const struct
    {
        const char* what;
        uint32_t shown;
        uint32_t lookedFor;
    } cases[] = {{"a car taken for the ferry", GameDataFolder::kCarBGRA, GameDataFolder::kFerryBGRA},
                 {"the ferry taken for a car", GameDataFolder::kFerryBGRA, GameDataFolder::kCarBGRA}};
    for (const auto& c : cases)
        for (int percent = 30; percent <= 120; percent += 5)
            EXPECT_FALSE(ScreenModelColours::ShowsLitColour(Shaded(c.shown & 0xFFFFFF, percent / 100.0),
                                                            c.lookedFor & 0xFFFFFF))
                << c.what << " at " << percent << "%";
}
} // namespace
