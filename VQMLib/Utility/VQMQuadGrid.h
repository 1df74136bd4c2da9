#pragma once
#include "VQMLib/Utility/VQMQuadGridQuadrant.h"
#include "VQMLib/Utility/VQMRect.h"

#include <vector>

class VQMGridElement;

// A square area cut into N by N quadrants, each listing the elements whose
// grid rectangle covers it. Rectangles given in area units (x1, z1 the near
// corner, x2, z2 the far one) become inclusive quadrant ranges; quadrants
// are indexed first by x, then by z. The grid knows nothing of what its
// elements stand for, nor of its quadrants' flags.
class VQMQuadGrid
{
public:
    VQMQuadGrid(float size, float quadrantSize);
    ~VQMQuadGrid();
    VQMQuadGrid(const VQMQuadGrid&) = delete;
    VQMQuadGrid& operator=(const VQMQuadGrid&) = delete;

    // N becomes the whole number of quadrants that fit along a side. Meant
    // for an empty grid: elements still listed are removed, not re-placed.
    bool SetSize(float size, float quadrantSize);

    int GetElementCount() const { return mElementCount; }
    int GetQuadrantsPerSide() const { return mQuadrantsPerSide; }
    float GetSize() const { return mSize; }
    float GetQuadrantSize() const { return mQuadrantSize; }
    // Within 0..N-1 on both axes.
    VQMQuadGridQuadrant& GetQuadrant(int x, int z) { return mQuadrants[QuadrantOffset(x, z)]; }

    // The quadrant range of rect, stored in the element without listing it.
    void SetGridRectForElement(const VQMRect<float>& rect, VQMGridElement* element) const;
    // Lists the element in every quadrant of its grid rectangle that lies on
    // the grid, ORing flags into each; false when none does.
    bool AddElement(VQMGridElement* element, unsigned int flags);
    // Unlists the element from its quadrants; false when none listed it.
    bool RemoveElement(VQMGridElement* element);
    // Re-lists the element for newRect. Nothing happens when the quadrant
    // range stays the same; false when the element was not in the grid
    // (its rectangle unchanged) or the new range misses the grid (then it
    // is no longer listed).
    bool MoveElement(VQMGridElement* element, const VQMRect<float>& newRect, unsigned int flags);
    // Every element once, up to count (the capacity of out); count becomes
    // the number written.
    void GetAllElements(VQMGridElement** out, int& count);
    void RemoveAllElements();

    // The quadrant range of rect cut to the grid; empty when x2 < x1 or z2 < z1.
    void GetQuadrantsOfScreenRect(const VQMRect<float>& rect, int& x1, int& z1, int& x2, int& z2) const;
    // The quadrants of that range, x outer and z inner, up to count.
    void GetQuadrantsOfScreenRect(const VQMRect<float>& rect, VQMQuadGridQuadrant** out, int& count);
    void SetQuadrantFlagsForElement(const VQMGridElement* element, unsigned int flags);
    void SetQuadrantFlagsForAllQuadrants(unsigned int flags);

private:
    VQMRect<int> QuadrantRect(const VQMRect<float>& rect) const;
    int QuadrantIndex(float position, int indexIfNaN) const;
    VQMRect<int> ClampedRange(const VQMRect<int>& gridRect) const;
    size_t QuadrantOffset(int x, int z) const { return size_t(x) * size_t(mQuadrantsPerSide) + size_t(z); }
    // Unlists the element from the quadrants of range; whether any listed it.
    bool RemoveFromRange(VQMGridElement* element, const VQMRect<int>& range);
    // Calls visit(quadrant) for every quadrant of a clamped range, x outer.
    template <class Visit> void ForEachQuadrant(const VQMRect<int>& range, Visit&& visit);

    int mElementCount = 0;
    float mSize = 0.0f;
    float mQuadrantSize = 0.0f;
    float mInverseQuadrantSize = 0.0f;
    int mQuadrantsPerSide = 0;
    std::vector<VQMQuadGridQuadrant> mQuadrants;
};
