/*
 * Works out where a lot object stands and how much ground it covers when the editor nudges, turns,
 * resizes or copies it. The functions keep no state: all but the key step and the copy change the
 * object passed in. Position is x, height, z, while the footprint corners hold only x and z, so
 * index 1 of a corner goes with index 2 of the position. Nothing here holds an object inside the
 * lot; PlaceCopy merely asks the bounds whether a shift landed wholly outside.
 */
#include "VQM000App/LotEditor/cVQMLotObjectEdits.h"

#include "HBFrame/Halberd/cHBMessage.h"
#include "VQM000App/LotEditor/cVQMLotBounds.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

namespace
{
constexpr float kFineStep = 0.25f;
constexpr float kControlStep = 0.5f;
constexpr float kShiftFactor = 4.0f;
constexpr float kAltFactor = 8.0f;
constexpr float kCopyOffset = 4.0f;
} // namespace

float cVQMLotObjectEdits::ArrowStep(uint32 modifiers)
{
    // Control picks the base step and the other keys multiply it, so they combine: Control with
    // Shift gives 0.5 * 4 = 2 m, and all three give 0.5 * 4 * 8 = 16 m.
    float step = (modifiers & cHBMessage::kControl) ? kControlStep : kFineStep;
    if (modifiers & cHBMessage::kShift)
        step *= kShiftFactor;
    if (modifiers & cHBMessage::kAlt)
        step *= kAltFactor;
    return step;
}

void cVQMLotObjectEdits::Translate(cVQMLotConfigurationObject& object, float dx, float dz)
{
    object.mPosition[0] += dx;
    object.mMin[0] += dx;
    object.mMax[0] += dx;
    object.mPosition[2] += dz;
    object.mMin[1] += dz;
    object.mMax[1] += dz;
}

void cVQMLotObjectEdits::CentreFootprint(cVQMLotConfigurationObject& object, float width, float depth)
{
    object.mMin[0] = object.mPosition[0] - width / 2.0f;
    object.mMax[0] = object.mPosition[0] + width / 2.0f;
    object.mMin[1] = object.mPosition[2] - depth / 2.0f;
    object.mMax[1] = object.mPosition[2] + depth / 2.0f;
}

void cVQMLotObjectEdits::FitFootprint(cVQMLotConfigurationObject& object, cIVQMLotConfigurationManager* lots,
                                      float otherSide)
{
    // The manager gives the width and depth as the rectangle's first corner.
    VQMRect<float> footprint{otherSide, otherSide, 0.0f, 0.0f};
    // Both sides start at otherSide, so a kind without a branch here, or a null manager, ends as a
    // square centred on the position.
    if (lots && object.mKind == cVQMLotConfigurationObject::kBuilding)
        lots->GetMaxFootprintForBuildingFamilies(object.mIDs, footprint);
    else if (lots && object.mKind == cVQMLotConfigurationObject::kProp)
        lots->GetMaxFootprintForPropFamilies(object.mIDs, footprint);
    else if (lots && object.mKind == cVQMLotConfigurationObject::kFlora)
        lots->GetMaxFootprintForFloraFamilies(object.mIDs, footprint);
    CentreFootprint(object, footprint.x1, footprint.z1);
}

void cVQMLotObjectEdits::Rotate(cVQMLotConfigurationObject& object)
{
    // Orientation runs 0 to 3 and wraps, so 3 turns to 0.
    object.mOrientation = uint8((object.mOrientation + 1) % 4);
    // Both halves are read before any corner is written, because the sides swap. A 32 by 16
    // footprint at (40, 40) becomes x 32 to 48 and z 24 to 56.
    const float halfWidth = (object.mMax[0] - object.mMin[0]) / 2.0f;
    const float halfDepth = (object.mMax[1] - object.mMin[1]) / 2.0f;
    const float x = object.mPosition[0];
    const float z = object.mPosition[2];
    object.mMin[0] = x - halfDepth;
    object.mMax[0] = x + halfDepth;
    object.mMin[1] = z - halfWidth;
    object.mMax[1] = z + halfWidth;
}

cVQMLotConfigurationObject cVQMLotObjectEdits::PlaceCopy(const cVQMLotConfigurationObject& object,
                                                         const cVQMLotBounds& bounds)
{
    const float tries[][2] = {{kCopyOffset, kCopyOffset},
                              {-kCopyOffset, -kCopyOffset},
                              {0.0f, -kCopyOffset},
                              {-2.0f * kCopyOffset, kCopyOffset}};
    cVQMLotConfigurationObject copy = object;
    for (const auto& shift : tries)
    {
        // Each try starts again from the original, so shifts do not add up. If all four land
        // wholly outside, the last one, 8 m left and 4 m down, is returned anyway.
        copy = object;
        Translate(copy, shift[0], shift[1]);
        if (!bounds.IsWhollyOutside(copy))
            break;
    }
    return copy;
}
