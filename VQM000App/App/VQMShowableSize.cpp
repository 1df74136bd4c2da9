#include "VQM000App/App/VQMShowableSize.h"

#include "VQM000App/Renderer/VQMDisplayLink.h"

namespace
{
constexpr uint32 kSmallestWidth = 640;
constexpr uint32 kSmallestHeight = 480;
// No display this game can drive is larger, whether or not the display is known.
constexpr uint32 kLargestSide = 16384;
} // namespace

bool VQMIsShowableSize(uint32 width, uint32 height)
{
    int displayWidth = 0, displayHeight = 0, depth = 0;
    if (MacDisplay::GetCurrentMode)
        MacDisplay::GetCurrentMode(displayWidth, displayHeight, depth);
    const bool tooLarge = width > kLargestSide || height > kLargestSide ||
                          (displayWidth > 0 && displayHeight > 0 &&
                           (width > uint32(displayWidth) || height > uint32(displayHeight)));
    return width >= kSmallestWidth && height >= kSmallestHeight && !tooLarge;
}
