#include "VQM000App/CityView/Scroller/cVQMViewScroller.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/VQMAppSwitches.h"
#include "VQM000App/App/VQMTuningExemplar.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/CityView/Window/VQMRenderPropertyOverrides.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
constexpr uint32 kViewTuningGroup = 0x690F693F;
constexpr uint32 kViewTuningInstance = 0xE90F6C84;
constexpr uint32 kScrollDecelerationProperty = 0x4975DD20;
constexpr uint32 kDecelerationScalesWithSpeedProperty = 0x4975DD25;
constexpr uint32 kEdgeScrollSpeedProperty = 0x49E5522F;
constexpr uint32 kKeyboardScrollSpeedProperty = 0xA9E581FB;

// A rate of zero, below zero or no number at all would never bring a scroll
// to rest (or never start one): the value already there stays.
void ReadPositiveRate(const cIKZPropertyHolder* holder, uint32 id, float& rate, const char* name)
{
    float read = rate;
    cKZPropertyHelp::GetPropertyValue(holder, id, read);
    if (std::isfinite(read) && read > 0.0f)
        rate = read;
    else
        VQMAppLogNote("View tuning: scroll rate that is no positive number ignored", cJXString(name));
}

void ApplyIniFileRenderProperties()
{
    cJXString path;
    if (!WL::spVQM || !WL::spVQM->GetAppIniFilePath(path) || path.Strlen() == 0)
        return;
    cJXIniFile ini(path);
    VQMApplyIniRenderProperties(ini);
}
} // namespace

// A property the exemplar lacks keeps the value built in. The ini file's
// render properties come before the command line's, which win.
void cVQMViewScroller::ReadTunableValues()
{
    VQMReadTuningExemplar(
        WL::spRM, kViewTuningGroup, kViewTuningInstance,
        [this](const cIKZPropertyHolder* holder)
        {
            ReadPositiveRate(holder, kScrollDecelerationProperty, mScrollDeceleration, "deceleration");
            cKZPropertyHelp::GetPropertyValue(holder, kDecelerationScalesWithSpeedProperty,
                                              mbDecelerationScalesWithSpeed);
            ReadPositiveRate(holder, kEdgeScrollSpeedProperty, mEdgeScrollSpeed, "edge scroll speed");
            ReadPositiveRate(holder, kKeyboardScrollSpeedProperty, mKeyboardScrollSpeed,
                             "keyboard scroll speed");
        });
    ApplyIniFileRenderProperties();
    if (const cIHBCmdLine* line = VQMAppCommandLine())
        VQMApplyRenderPropSwitches(*line);
}
