#include "VQMLib/Utility/VQMQuadGrid.h"

#include "VQMLib/Utility/VQMGridElement.h"

#include <algorithm>
#include <cmath>

namespace
{
// Far beyond any map, and small enough that N * N quadrants stay countable
// in an int.
constexpr int kMaxQuadrantsPerSide = 4096;

int QuadrantsPerSide(float size, float quadrantSize)
{
    if (!(quadrantSize > 0.0f))
        return 0;
    const float quadrants = size / quadrantSize + 0.1f;
    if (!(quadrants >= 1.0f))
        return 0;
    return int(std::min(quadrants, float(kMaxQuadrantsPerSide)));
}

bool IsEmptyRange(const VQMRect<int>& range)
{
    return range.x2 < range.x1 || range.z2 < range.z1;
}
} // namespace

VQMQuadGrid::VQMQuadGrid(float size, float quadrantSize)
{
    SetSize(size, quadrantSize);
}

VQMQuadGrid::~VQMQuadGrid()
{
    RemoveAllElements();
}

bool VQMQuadGrid::SetSize(float size, float quadrantSize)
{
    // Elements listed under the old size would sit in the wrong quadrants
    // and never be found again to be released.
    RemoveAllElements();
    mSize = size;
    mQuadrantSize = quadrantSize;
    mInverseQuadrantSize = quadrantSize > 0.0f ? 1.0f / quadrantSize : 0.0f;
    mQuadrantsPerSide = QuadrantsPerSide(size, quadrantSize);
    mQuadrants.clear();
    mQuadrants.resize(size_t(mQuadrantsPerSide) * size_t(mQuadrantsPerSide));
    return true;
}

int VQMQuadGrid::QuadrantIndex(float position, int indexIfNaN) const
{
    const float index = position * mInverseQuadrantSize - 0.5f;
    if (std::isnan(index))
        return indexIfNaN;
    // One quadrant beyond either side is as good as any further off, and
    // keeps the value within an int.
    const float clamped = std::clamp(index, -1.0f, float(mQuadrantsPerSide));
    // Nearest, ties to even: an exact multiple k of the quadrant size falls
    // into k - 1 for odd k and into k for even k.
    return int(std::nearbyint(clamped));
}

VQMRect<int> VQMQuadGrid::QuadrantRect(const VQMRect<float>& rect) const
{
    // A NaN corner empties the range, whichever corner it is.
    return {QuadrantIndex(rect.x1, mQuadrantsPerSide), QuadrantIndex(rect.z1, mQuadrantsPerSide),
            QuadrantIndex(rect.x2, -1), QuadrantIndex(rect.z2, -1)};
}

VQMRect<int> VQMQuadGrid::ClampedRange(const VQMRect<int>& gridRect) const
{
    return {std::max(gridRect.x1, 0), std::max(gridRect.z1, 0), std::min(gridRect.x2, mQuadrantsPerSide - 1),
            std::min(gridRect.z2, mQuadrantsPerSide - 1)};
}

template <class Visit> void VQMQuadGrid::ForEachQuadrant(const VQMRect<int>& range, Visit&& visit)
{
    for (int x = range.x1; x <= range.x2; ++x)
        for (int z = range.z1; z <= range.z2; ++z)
            visit(GetQuadrant(x, z));
}

void VQMQuadGrid::SetGridRectForElement(const VQMRect<float>& rect, VQMGridElement* element) const
{
    element->SetGridRect(QuadrantRect(rect));
}

bool VQMQuadGrid::AddElement(VQMGridElement* element, unsigned int flags)
{
    const VQMRect<int> range = ClampedRange(element->GetGridRect());
    if (IsEmptyRange(range))
        return false;
    ForEachQuadrant(range,
                    [&](VQMQuadGridQuadrant& quadrant)
                    {
                        quadrant.Add(element);
                        quadrant.AddFlags(uint16(flags));
                    });
    ++mElementCount;
    return true;
}

bool VQMQuadGrid::RemoveFromRange(VQMGridElement* element, const VQMRect<int>& range)
{
    bool listed = false;
    ForEachQuadrant(range, [&](VQMQuadGridQuadrant& quadrant) { listed |= quadrant.Remove(element); });
    return listed;
}

bool VQMQuadGrid::RemoveElement(VQMGridElement* element)
{
    // The range is taken first: the last quadrant's release may destroy the
    // element.
    const VQMRect<int> range = ClampedRange(element->GetGridRect());
    if (IsEmptyRange(range) || !RemoveFromRange(element, range))
        return false;
    --mElementCount;
    return true;
}

bool VQMQuadGrid::MoveElement(VQMGridElement* element, const VQMRect<float>& newRect, unsigned int flags)
{
    const VQMRect<int> gridRect = QuadrantRect(newRect);
    if (gridRect == element->GetGridRect())
        return true;
    // Held across the removal, which drops every quadrant's reference.
    element->AddRef();
    bool moved = false;
    if (RemoveElement(element))
    {
        element->SetGridRect(gridRect);
        moved = AddElement(element, flags);
    }
    element->Release();
    return moved;
}

void VQMQuadGrid::GetAllElements(VQMGridElement** out, int& count)
{
    const int capacity = out ? count : 0;
    int collected = 0;
    // The mark set on collection keeps an element listed in many quadrants
    // from being collected again.
    for (size_t q = 0; q < mQuadrants.size() && collected < capacity; ++q)
    {
        for (VQMGridElement* element : mQuadrants[q].Elements())
        {
            if (collected == capacity)
                break;
            if (element->HasFlags(VQMGridElement::kGridMark))
                continue;
            element->AddFlags(VQMGridElement::kGridMark);
            out[collected++] = element;
        }
    }
    for (int i = 0; i < collected; ++i)
        out[i]->ClearFlags(VQMGridElement::kGridMark);
    count = collected;
}

void VQMQuadGrid::RemoveAllElements()
{
    for (VQMQuadGridQuadrant& quadrant : mQuadrants)
        quadrant.RemoveAll();
    mElementCount = 0;
}

void VQMQuadGrid::GetQuadrantsOfScreenRect(const VQMRect<float>& rect, int& x1, int& z1, int& x2,
                                           int& z2) const
{
    const VQMRect<int> range = ClampedRange(QuadrantRect(rect));
    x1 = range.x1;
    z1 = range.z1;
    x2 = range.x2;
    z2 = range.z2;
}

void VQMQuadGrid::GetQuadrantsOfScreenRect(const VQMRect<float>& rect, VQMQuadGridQuadrant** out, int& count)
{
    const int capacity = out ? count : 0;
    int written = 0;
    ForEachQuadrant(ClampedRange(QuadrantRect(rect)),
                    [&](VQMQuadGridQuadrant& quadrant)
                    {
                        if (written < capacity)
                            out[written++] = &quadrant;
                    });
    count = written;
}

void VQMQuadGrid::SetQuadrantFlagsForElement(const VQMGridElement* element, unsigned int flags)
{
    ForEachQuadrant(ClampedRange(element->GetGridRect()),
                    [&](VQMQuadGridQuadrant& quadrant) { quadrant.AddFlags(uint16(flags)); });
}

void VQMQuadGrid::SetQuadrantFlagsForAllQuadrants(unsigned int flags)
{
    for (VQMQuadGridQuadrant& quadrant : mQuadrants)
        quadrant.AddFlags(uint16(flags));
}
