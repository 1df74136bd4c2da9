#include "Platform/Tools/DisplayPicker.h"

#include "Platform/Tools/cMacDisplaySource.h"

namespace
{
bool SameRect(const MacPreferences::Rect& a, const MacPreferences::Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

// Every display SDL lists has an accelerated renderer here (Mesa counts as
// one), so listing it is what makes it usable.
int DisplayPicker::ValidateDisplay(cMacDisplaySource& source, int index, const MacPreferences::Rect* rect,
                                   uint32& id)
{
    if (!rect)
        return kNoRect;
    MacPreferences::Rect bounds;
    if (index < 0 || index >= source.NumDisplays() || !source.Bounds(index, bounds) ||
        !SameRect(bounds, *rect))
        return kInvalidDisplay;
    id = uint32(index);
    return 0;
}
