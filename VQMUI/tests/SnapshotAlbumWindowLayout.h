/*
 * Builds in code the window tree that the snapshot album expects from its layout, so that its
 * lookups by ID find real controls. A request for the album's layout instance gives a 640 by 480
 * window holding a large and a small frame, and one helper hangs the controls into whichever frame
 * they belong to. The areas are fixed numbers that tests can compare with.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotAlbum.h"

// The album window's layout: its frames, placeholders and controls as the
// album finds them by ID.
class cSnapshotAlbumLayout : public cNullUIScripts
{
public:
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        using t = cVQMWinSnapshotAlbum;
        *out = nullptr;
        // The out pointer is null by now, so a refused instance leaves the caller with false and
        // null, not with an old pointer.
        if (key.instance != t::kLayoutInstance)
            return false;
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
        window->SetID(id);
        window->SetArea(0, 0, 640, 480);
        if (parent)
            parent->ChildAdd(window);
        cIHBWin* large = Add(window, new cHBWin, t::kLargeFrameID, {0, 0, 600, 460});
        cIHBWin* small = Add(window, new cHBWin, t::kSmallFrameID, {0, 0, 500, 300});
        Add(small, new cHBWin, t::kSmallPlaceholderID, {12, 39, 304, 257});
        Add(large, new cHBWin, t::kLargePlaceholderID, {10, 10, 590, 450});
        Add(small, new cHBWinListBox(false), t::kAlbumListID, {320, 40, 480, 120});
        Add(small, new cHBWinTextEdit, t::kInformationTextID, {320, 130, 480, 200});
        Add(small, new cHBWinTextEdit, t::kDescriptionTextID, {320, 210, 480, 260});
        Add(small, new cHBWinText, t::kCounterTextID, {12, 260, 100, 280});
        // Five buttons, 40 wide and 44 apart, start at 100, 144, 188, 232 and 276; the last ends
        // at 316, short of the text column at 320.
        int32 left = 100;
        for (uint32 button : {t::kPreviousButtonID, t::kNextButtonID, t::kDeleteButtonID, t::kCloseButtonID,
                              t::kLargeFrameButtonIDs[0]})
        {
            Add(small, new cHBWinBtn, button, {left, 262, left + 40, 290});
            left += 44;
        }
        Add(large, new cHBWinBtn, t::kSmallFrameButtonID, {10, 450, 50, 458});
        return window->QueryInterface(iid, out);
    }

private:
    static cIHBWin* Add(cIHBWin* parent, cIHBWin* child, uint32 id, const cJXRect& area)
    {
        // Keeps the new child alive until the parent has taken it. The plain pointer returned
        // afterwards rests on the parent's reference alone.
        cJXAutoRefCount<cIHBWin> held(child);
        child->SetID(id);
        child->SetArea(area);
        parent->ChildAdd(child);
        return child;
    }
};
