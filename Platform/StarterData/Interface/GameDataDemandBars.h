#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <span>
#include <string>

// The control panel's demand block, right of its status texts: the
// residential, commercial and industrial demand bars on a light ground with
// their letters below, which the view configures once a city is loaded and
// a click on which opens the graph of demand, and beside them a trend bar
// for each, following the city's residents, its shops' jobs and its
// industry's jobs through their tuning, with the trend bars' colour ramp
// and arrows.
namespace GameDataFolder
{
class cPackageWriter;

constexpr uint32 kDemandBarClass = 0xC7A0E17E;
constexpr uint32 kTrendBarClass = 0xAA5C2F86;
// The ground behind the bars, the colour a bar leaves unfilled.
constexpr uint32 kDemandGroundRGB = 0xE6ECF2;

struct sDemandBar
{
    // The demand bar's window and its trend bar's.
    uint32 window;
    uint32 trendWindow;
    const char* letter;
    // The history series its trend follows, and the value that fills the
    // trend's ramp.
    uint32 trendSource;
    float trendFull;
};
std::span<const sDemandBar> DemandBars();

// In the control panel.
cJXRect DemandBlockArea();
cJXRect DemandBarArea(size_t index);
cJXRect TrendBarArea(size_t index);
// The block's windows, children of the control panel.
std::string DemandBarsLayoutText();
// The trend bars' pictures and tuning.
bool WriteDemandBars(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
