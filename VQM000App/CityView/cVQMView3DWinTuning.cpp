#include "VQM000App/CityView/cVQMView3DWin.h"

#include "VQM000App/App/VQMTuningExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr uint32 kViewTuningGroup = 0x690F693F;
constexpr uint32 kViewTuningInstance = 0xE90F6C84;
constexpr uint32 kScrollDecelerationProperty = 0x4975DD20;
constexpr uint32 kDecelerationScalesWithSpeedProperty = 0x4975DD25;
constexpr uint32 kEdgeScrollSpeedProperty = 0x49E5522F;
constexpr uint32 kKeyboardScrollSpeedProperty = 0xA9E581FB;
} // namespace

// A property the exemplar lacks keeps the value built in.
void cVQMView3DWin::ReadTunableValues()
{
    VQMReadTuningExemplar(
        WL::spRM, kViewTuningGroup, kViewTuningInstance,
        [this](const cIKZPropertyHolder* holder)
        {
            cKZPropertyHelp::GetPropertyValue(holder, kScrollDecelerationProperty, mScrollDeceleration);
            cKZPropertyHelp::GetPropertyValue(holder, kDecelerationScalesWithSpeedProperty,
                                              mbDecelerationScalesWithSpeed);
            cKZPropertyHelp::GetPropertyValue(holder, kEdgeScrollSpeedProperty, mEdgeScrollSpeed);
            cKZPropertyHelp::GetPropertyValue(holder, kKeyboardScrollSpeedProperty, mKeyboardScrollSpeed);
        });
}
