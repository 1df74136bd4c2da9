/*
 * Builds ground rectangles from model bounds and tests two of them for overlap by the separating
 * axis method. The model constructor sets enabled last, so each early return leaves a box that
 * TestForCollision treats as touching nothing. The other constructor takes its values as they are,
 * so its axis must already have length 1 for the reach sums to hold.
 */
#include "VQMAutomata/Models/AutomataOBB.h"

#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTransform.h"

#include <cmath>

namespace
{
// Taken off the full extents before they are halved and scaled. A train car 12 long gets a half
// length of (12 - 2) * 0.5 = 5 at scale 1.
struct tOBBMargins
{
    float alongX;
    float alongZ;
};

constexpr tOBBMargins kTrainCarMargins{2.0f, 1.0f};
constexpr tOBBMargins kAutomatonMargins{0.5f, 0.5f};

bool IsTrainCar(cVQMAutomaton* automaton)
{
    void* trainCar = nullptr;
    if (!automaton->QueryInterface(cVQMAutomaton::AutomataOBB::kTrainCarIID, &trainCar))
        return false;
    // A successful query hands over a reference; only the answer matters here, so it is given back
    // at once.
    static_cast<cIHBUnknown*>(trainCar)->Release();
    return true;
}
} // namespace

cVQMAutomaton::AutomataOBB::AutomataOBB(cVQMAutomaton* automaton, const cQ3DVector3& position, float scale)
{
    cIQ3DModelInstanceAnimated* model = automaton ? automaton->GetModelInstance() : nullptr;
    if (!model)
        return;
    cQ3DBoundingBox bounds;
    model->GetBounds(bounds);
    const tOBBMargins margins = IsTrainCar(automaton) ? kTrainCarMargins : kAutomatonMargins;
    const float length = (bounds.maximum.x - bounds.minimum.x) - margins.alongX;
    const float width = (bounds.maximum.z - bounds.minimum.z) - margins.alongZ;
    cQ3DTransform transform;
    model->GetTransform(transform);
    const float rowX = transform.rotation[0][0];
    const float rowZ = transform.rotation[0][2];
    const float groundLength = std::sqrt(rowX * rowX + rowZ * rowZ);
    // A model turned to stand on its axis has no direction on the ground.
    if (!(groundLength > 0.0f))
        return;
    centreX = transform.translation.x + position.x;
    centreZ = transform.translation.z + position.z;
    halfLength = length * 0.5f * scale;
    halfWidth = width * 0.5f * scale;
    // Dividing by the ground length makes a unit axis: a row with x = 3 and z = 4 has length 5 and
    // gives the axis (0.6, -0.8).
    axisX = rowX / groundLength;
    axisZ = -rowZ / groundLength;
    enabled = true;
}

cVQMAutomaton::AutomataOBB::AutomataOBB(float centreX, float centreZ, float halfLength, float halfWidth,
                                        float axisX, float axisZ)
    : enabled(true), centreX(centreX), centreZ(centreZ), halfLength(halfLength), halfWidth(halfWidth),
      axisX(axisX), axisZ(axisZ)
{
}

// Projects the line between the centres onto the direction. The comparison is strict, so boxes
// that just touch are not separated.
bool cVQMAutomaton::AutomataOBB::SeparatesAlong(float alongX, float alongZ, float reach,
                                                const AutomataOBB& other) const
{
    const float distance = (other.centreX - centreX) * alongX + (other.centreZ - centreZ) * alongZ;
    return std::fabs(distance) > reach;
}

// Four separating axes: each box's length and width directions.
bool cVQMAutomaton::AutomataOBB::TestForCollision(const AutomataOBB& other) const
{
    if (!enabled || !other.enabled)
        return false;
    const AutomataOBB& b = other;
    // Absolute values suffice because a rectangle is symmetric about its centre. They say how much
    // of each of one box's extents counts along the other's axes.
    const float cosine = std::fabs(axisX * b.axisX + axisZ * b.axisZ);
    const float sine = std::fabs(-axisZ * b.axisX + axisX * b.axisZ);
    // Parallel boxes with half lengths 5 and 3 reach 8, so centres 9 apart are separated. At a
    // right angle the other box adds its half width instead of its half length.
    if (SeparatesAlong(axisX, axisZ, halfLength + b.halfLength * cosine + b.halfWidth * sine, b))
        return false;
    if (SeparatesAlong(-axisZ, axisX, halfWidth + b.halfWidth * cosine + b.halfLength * sine, b))
        return false;
    if (SeparatesAlong(b.axisX, b.axisZ, b.halfLength + halfLength * cosine + halfWidth * sine, b))
        return false;
    return !SeparatesAlong(-b.axisZ, b.axisX, b.halfWidth + halfWidth * cosine + halfLength * sine, b);
}
