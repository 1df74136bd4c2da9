#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Interface/GameDataPanelButtons.h"

#include <span>

// The data views of the starter simulators, one row each: the button of the
// map panel that shows it, what its exemplar asks the data view manager to
// paint, and its legend.
namespace GameDataFolder
{
// The view-mode buttons, each choosing the data view the manager ties to it.
constexpr uint32 kNoDataViewButton = 0x5001;
constexpr uint32 kFireViewButton = 0x5002;
constexpr uint32 kPoliceViewButton = 0x5003;
constexpr uint32 kEducationViewButton = 0x5004;
constexpr uint32 kWaterViewButton = 0x5006;
constexpr uint32 kPowerViewButton = 0x5007;
// Opens the traffic panel, where the congestion button shows its view.
constexpr uint32 kTrafficViewButton = 0x5008;
constexpr uint32 kZonesViewButton = 0x5009;
constexpr uint32 kLandValueViewButton = 0x500A;
constexpr uint32 kCrimeViewButton = 0x500C;
constexpr uint32 kHealthViewButton = 0x500D;
constexpr uint32 kAirPollutionViewButton = 0x500E;
constexpr uint32 kWaterPollutionViewButton = 0x500F;
constexpr uint32 kGarbageViewButton = 0x5010;
constexpr uint32 kCongestionButton = 0x8001;

// The data views, by the numbers their buttons choose.
constexpr uint32 kLandValueView = 2;
constexpr uint32 kPoliceView = 3;
constexpr uint32 kFireView = 5;
constexpr uint32 kPowerView = 7;
constexpr uint32 kAirPollutionView = 8;
constexpr uint32 kCongestionView = 9;
constexpr uint32 kWaterView = 10;
constexpr uint32 kWaterPollutionView = 24;
constexpr uint32 kGarbageView = 25;
constexpr uint32 kEducationView = 27;
constexpr uint32 kHealthView = 28;
// The crime view takes the button whose number is free in the starter data.
constexpr uint32 kCrimeView = 30;
constexpr uint32 kZonesView = 32;

// A legend row: its swatch's colour (0xRRGGBB) and its words. A view's
// ramp has each row's colour as one of its stops.
struct sLegendRow
{
    uint32 rgb;
    const char* text;
};

// What the manager paints: the simulator's grid (its data source; 0 for
// none), a ramp of (position, 0xAARRGGBB) pairs from the lowest painted
// value up, and for a 16-bit source the value it paints with the ramp's top
// (0: the manager's default).
struct sDataViewPainting
{
    uint32 source = 0;
    std::span<const uint32> ramp;
    uint32 valueRange = 0;
};

// The buildings lit with the view (the manager's highlight kind), with their
// lots and the rings where their service falls to half in these colours
// (0xAARRGGBB; 0: not drawn).
struct sDataViewHighlights
{
    uint32 kind = 0;
    uint32 footprintARGB = 0;
    uint32 ringARGB = 0;
};

struct sDataView
{
    uint32 view = 0;
    sPanelButton button{};
    sDataViewPainting painting{};
    sDataViewHighlights highlights{};
    // The mini map shows the zones in their colours.
    bool miniMapZones = false;
    const char* title = "";
    std::span<const sLegendRow> legend{};
};

// In the order the map panel shows their buttons.
std::span<const sDataView> DataViews();
// The row of data view n; null for a view the starter data lacks.
const sDataView* FindDataView(uint32 view);
// The text resources of a view's legend title and of its rows.
uint32 LegendTitleText(uint32 view);
uint32 LegendRowText(uint32 view, size_t row);
} // namespace GameDataFolder
