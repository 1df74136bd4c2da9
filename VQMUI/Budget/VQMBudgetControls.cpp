#include "VQMUI/Budget/VQMBudgetControls.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Jaxell/JXShortcuts.h"
#include "VQMLib/Utility/VQMUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nVQMBudgetControls
{
uint32 NativeColour(uint8 red, uint8 green, uint8 blue)
{
    cIHBGraphicSystem* graphics = JX::GS();
    return graphics ? graphics->ConvertRGBValueToNative(red, green, blue) : 0;
}

void SetVisible(cIHBWin* root, uint32 id, bool visible)
{
    if (cIHBWin* window = root ? root->GetChildWindowFromIDRecursive(id) : nullptr)
        window->SetFlag(cIHBWin::Visible, visible);
}

void MoneyText(int64 amount, cIHBString& out)
{
    VQMMakeMoneyString(amount, out);
}

int32 TruncatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    return int32(std::clamp(std::trunc(value), double(INT32_MIN), double(INT32_MAX)));
}

int64 TruncatedInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is the first double past the range; -2^63 is inside it.
    constexpr double kLimit = 9223372036854775808.0;
    const double truncated = std::trunc(value);
    if (truncated >= kLimit)
        return INT64_MAX;
    return truncated <= -kLimit ? INT64_MIN : int64(truncated);
}
} // namespace nVQMBudgetControls
