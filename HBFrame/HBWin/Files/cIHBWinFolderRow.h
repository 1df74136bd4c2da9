#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBFont;
class cIHBString;

// One row of folder tabs, laid out left to right; at most one tab of a row
// is selected. Only the folders control makes rows.
class cIHBWinFolderRow : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA13351A3;

    virtual bool CanThisTabBeAdded(const cIHBString* name) = 0;
    // False without a font or when the tab does not fit the row.
    virtual bool AddTab(const cIHBString* name, uint32 id) = 0;
    // Widens the tabs until they fill the row, the spare pixels going one
    // by one from the left.
    virtual bool StretchToFit() = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    virtual bool ClearSelection() = 0;
    // The selected tab's index, -1 for none.
    virtual int32 GetSelection() = 0;
    virtual bool GetSelectedTabName(cIHBString& name) = 0;
    virtual bool GetSelectedTabID(uint32& id) = 0;
    // Case-sensitive; false and the selection unchanged when none matches.
    virtual bool SelectTab(const cIHBString& name) = 0;
    virtual bool SelectTab(uint32 id) = 0;
};
