/*
 * The hit test is answered by the children: a point within the bounds counts only if a visible
 * child that does not ignore the mouse contains it.
 */
#include "VQMUI/Windows/cVQMWinGenTransparent.h"

namespace nsWinGenTransparent
{
struct tPointQuery
{
    int32 x;
    int32 y;
    bool taken;
};

bool ChildTakesPoint(cIHBWin* /*parent*/, uint32 /*id*/, void* child, void* data)
{
    auto& query = *static_cast<tPointQuery*>(data);
    auto* window = static_cast<cIHBWin*>(child);
    if (!query.taken && window->IsVisible() && !window->GetFlag(cIHBWin::IgnoreMouse) &&
        window->IsPointInWindowScreenCoordinates(query.x, query.y))
        query.taken = true;
    return true;
}
} // namespace nsWinGenTransparent

bool cVQMWinGenTransparent::IsPointInWindowWindowCoordinates(int32 x, int32 y)
{
    if (x < 0 || y < 0 || x >= GetW() || y >= GetH())
        return false;
    // The children are tested in screen coordinates, so the point is converted in place before
    // they are enumerated.
    nsWinGenTransparent::tPointQuery query{x, y, false};
    WindowToScreenCoordinates(query.x, query.y);
    EnumChildren(cIHBWin::kIID, &nsWinGenTransparent::ChildTakesPoint, &query);
    return query.taken;
}
