#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <vector>

// Where the dispatch indicators' 2D icons may go in one drawing pass: the
// view window's inner area and the screen rectangles already taken, windows
// (the view window's child windows) with clip priority 255 and icons with
// their kind's. An icon keeps clear of
// windows and of icons of its own priority; icons of other priorities may
// overlap.
class cVQMIndicatorClipList
{
public:
    struct tRectInfo
    {
        cJXRect rect;
        uint8 priority = 0;
    };

    static constexpr uint8 kWindowPriority = 255;
    // Icons stay this far inside the view window's edges.
    static constexpr int32 kEdgeMargin = 32;
    static constexpr int32 kIconSide = 42;
    static constexpr int32 kIconStep = 43;
    static constexpr float kSlideStep = 2.0f;
    static constexpr float kSlideLimit = 1.75f;
    // Icons of one building sit on a circle around it.
    static constexpr float kBuildingRadius = 50.0f;
    static constexpr float kBuildingAngleStep = 72.0f;

    // Starts a pass in the view window's area: nothing taken yet.
    void Reset(const cJXRect& viewArea);
    void AddWindow(const cJXRect& area) { mRects.push_back({area, kWindowPriority}); }
    const cJXRect& GetInnerArea() const { return mInner; }
    const std::vector<tRectInfo>& GetRects() const { return mRects; }

    // The rectangle moved inside the inner area, edge by edge; moved tells
    // whether it had to be.
    cJXRect PinInside(const cJXRect& rect, bool& moved) const;
    // The k-th icon (from 1) of a building whose projection is at the centre.
    static cJXRect BuildingIcon(float centreX, float centreY, int k);
    // Finds the nearest free place for a 2D icon that started at the
    // rectangle (see Place), records it with the priority and answers it.
    cJXRect PlaceIcon(const cJXRect& rect, uint8 priority);

private:
    enum class tConflict
    {
        kNone,
        kWindow,
        kIcon,
        // Windows and icons alike.
        kAny
    };

    using tNearby = std::vector<const tRectInfo*>;
    class cSlide;
    class cSweep;

    // The windows and the icons of the priority that a search over the area
    // could meet.
    tNearby InTheWay(const cJXRect& area, uint8 priority) const;
    tConflict Conflict(const cJXRect& rect, const tNearby& nearby) const;
    bool FreeStepAside(cJXRect& rect, const tNearby& nearby) const;
    // The first step of the slide after step at which the rectangle, moved
    // along, may be free or only kept by icons from a free step aside.
    int32 NextStepToTry(const cSlide& slide, const cJXRect& rect, int32 step, const tNearby& nearby) const;
    // The first step of the slide from step on at which none of the
    // blockers that hold the moved rectangle back at step still does; once
    // that reaches the ceiling, the ceiling or more. The inner area's sides
    // count as windows.
    int32 BlockedUntil(const cSlide& slide, const cJXRect& rect, int32 step, const tNearby& nearby,
                       tConflict blockers, int32 ceiling) const;
    cJXRect Place(const cJXRect& rect, uint8 priority) const;

    cJXRect mInner;
    std::vector<tRectInfo> mRects;
};
