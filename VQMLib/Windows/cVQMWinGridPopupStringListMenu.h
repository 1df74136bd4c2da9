#pragma once
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

#include <vector>

class cIHBFont;
class cIHBWinGrid;
class cJXString;

// The popup list menu: a grid control shown as a drop-down list of strings,
// whose key and button messages this filter takes first. Escape or a
// release outside the list ends its modal run with -1, a release on a row
// with that row; other keys are taken and ignored.
class cVQMWinGridPopupStringListMenu : public cJXCountedInterface<cIHBWinMessageFilter>
{
public:
    // The grid the class registry makes, set up as the menu of the items in
    // the font; null when no grid class is registered.
    static cJXAutoRefCount<cIHBWinGrid> CreateMenuGrid(const std::vector<cJXString>& items, cIHBFont* font,
                                                       uint32 id);

    explicit cVQMWinGridPopupStringListMenu(cIHBWinGrid* grid) : mpGrid(grid) {}

    bool DoMessage(cIHBWin* window, cHBMessage& message) override;
    bool HBOnKeyDown(uint32 key, uint32 modifiers);
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers);

private:
    void EndWith(int64 result);

    // Lent: the grid holds this filter.
    cIHBWinGrid* mpGrid;
};
