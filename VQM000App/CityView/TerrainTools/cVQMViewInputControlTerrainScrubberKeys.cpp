/*
 * Sets brush strength and width from the keyboard. Shift with a function key or digit changes the
 * base values, while Shift or Control alone overrides them for as long as it is held. Results go
 * into mBrushParameters, which the next application and the echo read.
 */
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlTerrainScrubber.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

namespace
{
// Function keys and digits have consecutive codes, so a range check and a subtraction give the
// key's number.
constexpr uint32 kScrubberKeyF1 = 112;
constexpr uint32 kScrubberKeyF10 = 121;
constexpr uint32 kScrubberKey0 = 48;
constexpr uint32 kScrubberKey9 = 57;

bool IsScrubberModifierKey(uint32 key)
{
    return key == cVQMViewInputControlTerrainScrubber::kShiftKey ||
           key == cVQMViewInputControlTerrainScrubber::kControlKey;
}
} // namespace

void cVQMViewInputControlTerrainScrubber::ApplyModifiers(uint32 flags)
{
    // Starting from the base values is what restores them once a modifier is released. Modifiers
    // replace the base and do not scale it: base strength 0.3 with Control gives 0.25 by default.
    // Control wins if both are held.
    mBrushParameters.strengthMultiplier = mBaseStrength;
    mBrushParameters.sizeMultiplier = mBaseWidth;
    if (flags & kControlFlag)
    {
        mBrushParameters.strengthMultiplier = kModKey1StrengthMultiplier;
        mBrushParameters.sizeMultiplier = kModKey1WidthMultiplier;
    }
    else if (flags & kShiftFlag)
    {
        mBrushParameters.strengthMultiplier = kModKey2StrengthMultiplier;
        mBrushParameters.sizeMultiplier = kModKey2WidthMultiplier;
    }
}

void cVQMViewInputControlTerrainScrubber::PlaceEchoAgain()
{
    if (mpBrushEcho)
        SetCursorEchoPos(mEchoPosition, mpBrushEcho->IsStarted());
}

bool cVQMViewInputControlTerrainScrubber::OnKeyDown(uint32 key, uint32 flags)
{
    if (!mbScrubberInitialized || !IsOnTop())
        return false;
    bool consumed = false;
    if ((flags & kShiftFlag) && key >= kScrubberKeyF1 && key <= kScrubberKeyF10)
    {
        // F1 gives (112 - 111) / 10 = 0.1 and F10 gives 1.0.
        mBaseStrength = float(key - (kScrubberKeyF1 - 1)) / 10.0f;
        mBrushParameters.strengthMultiplier = mBaseStrength;
        consumed = true;
    }
    else if ((flags & kShiftFlag) && key >= kScrubberKey0 && key <= kScrubberKey9)
    {
        // Digits 1 to 9 give 0.1 to 0.9; 0 stands for full width, as a width of zero would leave
        // no brush.
        mBaseWidth = key == kScrubberKey0 ? 1.0f : float(key - kScrubberKey0) / 10.0f;
        mBrushParameters.sizeMultiplier = mBaseWidth;
        consumed = true;
    }
    else if (IsScrubberModifierKey(key) && mpBrushEcho)
    {
        ApplyModifiers(flags);
        PlaceEchoAgain();
    }
    if (consumed)
        PlaceEchoAgain();
    return consumed;
}

bool cVQMViewInputControlTerrainScrubber::OnKeyUp(uint32 key, uint32 flags)
{
    if (mbScrubberInitialized && IsScrubberModifierKey(key) && mpBrushEcho)
    {
        ApplyModifiers(flags);
        PlaceEchoAgain();
    }
    return false;
}
