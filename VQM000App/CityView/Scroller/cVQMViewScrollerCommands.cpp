/*
 * Maps command numbers to keyboard scrolling through a table: a command starts a lasting scroll,
 * makes a single step or stops. Starting and stopping go through SetKeyboardScrollDirection, while
 * a single step moves the camera directly.
 */
#include "VQM000App/CityView/Scroller/cVQMViewScroller.h"

#include "VQM000App/Renderer/cVQMCameraControl.h"

namespace
{
enum class eKeyScroll
{
    kStart,
    kOnce,
    kStop
};

// Only start rows use mX and mZ, and only single steps use mAngle.
struct View3DScrollCommand
{
    uint32 mCommand;
    eKeyScroll mKind;
    int32 mX;
    int32 mZ;
    // The viewport angle of a single step.
    float mAngle;
};

// Rows come in threes, start, step and stop, one group per direction. The step's angle matches the
// start's direction: x = -1 goes with pi, z = -1 with 3/2 pi.
constexpr View3DScrollCommand kScrollCommands[] = {
    {0x6A935CD8, eKeyScroll::kStart, -1, 0, 0.0f},     {0x2A9484DA, eKeyScroll::kOnce, 0, 0, 3.1415927f},
    {0x2A948275, eKeyScroll::kStop, 0, 0, 0.0f},       {0x6A935CDD, eKeyScroll::kStart, 0, -1, 0.0f},
    {0x2A9484F2, eKeyScroll::kOnce, 0, 0, 4.712389f},  {0x2A948272, eKeyScroll::kStop, 0, 0, 0.0f},
    {0x6A935CE0, eKeyScroll::kStart, 1, 0, 0.0f},      {0x2A9484FF, eKeyScroll::kOnce, 0, 0, 0.0f},
    {0x2A94826E, eKeyScroll::kStop, 0, 0, 0.0f},       {0x6A935CE2, eKeyScroll::kStart, 0, 1, 0.0f},
    {0x2A94850B, eKeyScroll::kOnce, 0, 0, 1.5707964f}, {0x2A94826B, eKeyScroll::kStop, 0, 0, 0.0f},
};
} // namespace

// A held scroll key keeps its direction until a stop: a second key pressed
// meanwhile, or a single step, changes nothing.
bool cVQMViewScroller::RunScrollCommand(uint32 command)
{
    for (const View3DScrollCommand& row : kScrollCommands)
    {
        if (row.mCommand != command)
            continue;
        // Looks at the keyboard alone; an edge scroll does not block a key.
        const bool idle = mKeyboardDirectionX == 0 && mKeyboardDirectionZ == 0;
        if (row.mKind == eKeyScroll::kStop)
            SetKeyboardScrollDirection(0, 0);
        else if (idle && row.mKind == eKeyScroll::kStart)
            SetKeyboardScrollDirection(row.mX, row.mZ);
        else if (idle)
        {
            // A fixed distance of 1, with no speed, zoom factor or deceleration involved.
            if (cVQMCameraControl* control = CameraControl())
                control->ScrollByViewportAngle(row.mAngle, 1.0f);
        }
        // True even if a held key made the command do nothing, because the answer is about knowing
        // it.
        return true;
    }
    return false;
}
