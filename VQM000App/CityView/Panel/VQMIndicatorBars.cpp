/*
 * Configures indicator windows that already exist below a main window and creates none itself.
 * Both passes look up each window by ID and interface and skip one that is not found, so a partial
 * layout still gets the rest set up. The demand pass works from a constant table; the trend pass
 * walks a run of IDs and uses each a second time to find that bar's tuning.
 */
#include "VQM000App/CityView/Panel/VQMIndicatorBars.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Indicators/cIVQMWinRCI.h"
#include "VQM000App/Indicators/cIVQMWinTrendBar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <iterator>
#include <vector>

// The control panel's demand bars, one a zone type in its colour, and its
// trend bars, each following a history series through its tuning.

namespace
{
struct sDemandBar
{
    uint32 window;
    uint8 red, green, blue;
    std::vector<uint32> demands;
};

// Each row gives a window ID, the red, green and blue parts, and the demand codes that the bar
// combines into one setting call.
const sDemandBar kDemandBars[] = {
    {0x09D27EB0, 0, 200, 0, {0x1010, 0x1020, 0x1030}},
    {0x29D27EC0, 0, 0, 200, {0x3110, 0x3120, 0x3320, 0x3130, 0x3330}},
    {0x49D27ED0, 200, 200, 0, {0x4200, 0x4300, 0x4400}},
};
constexpr uint32 kTrendImageGroup = 0x46A006B0;
constexpr uint32 kTrendBarImage = 0x14015580;
constexpr uint32 kTrendArrowsImage = 0x14015584;
constexpr uint32 kFirstTrendBar = 0x6A5E6EDC;
constexpr uint32 kTrendBarCount = 6;
constexpr uint32 kTrendTuningGroup = 0x690F693F;
constexpr uint32 kDataSourceProperty = 0x6A6564F4;
constexpr uint32 kResponseCurveProperty = 0x6A6564F6;

// The data source and the response curve of a trend bar's tuning; false
// without either.
bool ReadTrendTuning(uint32 bar, uint32& source, cVQMResponseCurve& curve)
{
    // The window ID doubles as the instance in the resource key, so giving a bar a new ID also
    // means moving its tuning exemplar.
    const cHBPersistResourceKey key{cIKZResExemplar::kType, kTrendTuningGroup, bar};
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    if (!WL::spRM ||
        !WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) || !exemplar)
        return false;
    // The curve is read only once the source is found. When the curve then fails, source has
    // already been written, so a caller must go by the result and not by the value.
    return cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kDataSourceProperty, source) &&
           curve.SetResponseCurveData(key, kResponseCurveProperty);
}
} // namespace

void VQMConfigureDemandBars(cIHBWin* main, cIHBWin* panel)
{
    if (!main)
        return;
    for (const sDemandBar& entry : kDemandBars)
    {
        cJXAutoRefCount<cIVQMWinRCI> bar;
        if (!main->GetChildAsRecursive(entry.window, cIVQMWinRCI::kIID, bar.AsPPVoidParam()) || !bar)
            continue;
        // The colour is packed as opaque alpha, red, green, blue: the first row's 0, 200, 0
        // becomes 0xFF00C800.
        bar->SetColor(0xFF000000 | uint32(entry.red) << 16 | uint32(entry.green) << 8 | entry.blue);
        // The table is constant, so a local copy supplies the writable array; it lives only until
        // the end of this turn of the loop.
        std::vector<uint32> demands = entry.demands;
        bar->SetDemandType(demands.data(), int32(demands.size()));
        bar->AsIHBWin()->SetNotificationTarget(panel);
    }
}

void VQMConfigureTrendBars(cIHBWin* main)
{
    if (!main)
        return;
    cWLBuffer ramp(cWLBuffer::kImageResourceType, kTrendImageGroup, kTrendBarImage,
                   cHBBufferColorType::eColorType(1), false);
    cWLBuffer arrows(cWLBuffer::kImageResourceType, kTrendImageGroup, kTrendArrowsImage,
                     cHBBufferColorType::eColorType(1), false);
    ramp.Load();
    arrows.Load();
    // The IDs must stay consecutive: six bars from 0x6A5E6EDC end at 0x6A5E6EE1.
    for (uint32 window = kFirstTrendBar; window < kFirstTrendBar + kTrendBarCount; ++window)
    {
        cJXAutoRefCount<cIVQMWinTrendBar> bar;
        if (!main->GetChildAsRecursive(window, cIVQMWinTrendBar::kIID, bar.AsPPVoidParam()) || !bar)
            continue;
        bar->SetArtwork(ramp.GetBuffer(), arrows.GetBuffer());
        uint32 source = 0;
        // A new source and curve for each bar keep one bar's tuning from leaking into the next. A
        // bar whose tuning fails still has its artwork but gets no data source here.
        cVQMResponseCurve curve;
        if (ReadTrendTuning(window, source, curve))
            bar->SetDataSource(source, curve);
    }
}
