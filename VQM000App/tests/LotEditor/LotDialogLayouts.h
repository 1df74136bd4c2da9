/*
 * Stands in for the UI script service by building a dialog window and its controls from a table
 * keyed by layout instance. A request is checked against the table and noted, the window is joined
 * to its parent, and its controls are added one by one except those a test has listed as missing.
 * The second creation method wraps the first and answers with a requested interface. Tests set the
 * missing controls before the dialog is asked for.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/tests/FakeTextEdit.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The lot editor's dialogs as the UI script service builds them from their
// layouts: a general window of the asked ID holding the layout's controls
// (text editor, size combo boxes of 1 to 16, list grids, spinners of 0 to
// 100, check boxes). A control in mMissing is left out.
class cLotDialogLayouts : public cNullUIScripts
{
public:
    enum Kind
    {
        kText,
        kCombo,
        kGrid,
        kSpinner,
        kBox,
    };
    // One table entry: the ID the dialog code looks the control up by, and which class Add()
    // creates for it.
    struct Control
    {
        uint32 id;
        Kind kind;
    };

    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        // The window comes back with a reference of its own. QueryInterface() takes another for
        // the caller, so this one is released whether or not the interface was found.
        cIHBWin* made = CreateWindowFromScript(key, parent, id);
        if (!made)
            return false;
        const bool answered = made->QueryInterface(iid, out);
        made->Release();
        return answered;
    }
    cIHBWin* CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id) override
    {
        const auto layout = mLayouts.find(key.instance);
        // Another group, an unlisted instance or a null parent yields null, and such a request is
        // not noted in mAsked.
        if (key.group != 0x96A006B0 || layout == mLayouts.end() || !parent)
            return nullptr;
        mAsked.push_back(key.instance);
        auto* window = new cHBWinGen;
        // This is the caller's reference, taken before the parent gets the window.
        window->AddRef();
        window->SetID(id);
        window->SetArea(10, 20, 410, 320);
        parent->ChildAdd(window);
        window->Init();
        for (const Control& control : layout->second)
            if (!mMissing.contains(control.id))
                Add(*window, control);
        return window;
    }

    // The same control ID may stand in more than one layout: 0xE9264E71 is the grid of both
    // 0xE9263D4E and 0xE9263D4F, so putting it in mMissing removes it from both.
    std::map<uint32, std::vector<Control>> mLayouts = {
        {0xE9263D4C, {{0x89264D48, kText}}},
        {0xE9263DE5, {{0x0926ECD9, kCombo}, {0xE926ED2E, kCombo}}},
        {0xE9263D4E, {{0xE9264E71, kGrid}}},
        {0xE9263D4F, {{0xE9264E71, kGrid}}},
        {0x89404462, {{0x69433083, kGrid}}},
        {0x697CEF4C, {{0x097CEFB1, kGrid}}},
        {0x6987B3F7, {{0x6987B3F9, kGrid}}},
        {0xE9263D4D,
         {{0x294053DB, kBox},
          {0x294053DA, kSpinner},
          {0xE9B98665, kSpinner},
          {0xE9B98666, kSpinner},
          {0xC9B981C9, kSpinner},
          {0x49405340, kGrid},
          {0x49405342, kGrid},
          {0x49405343, kGrid},
          {0xCA4A929A, kBox},
          {0xCA4A929B, kBox},
          {0xCA4A929C, kBox},
          {0xCA4A929D, kBox}}},
    };
    std::set<uint32> mMissing;
    // Instances of the layouts built, in the order of the requests, repeats included.
    std::vector<uint32> mAsked;

private:
    // Creates the control and gives it to the window, whose reference keeps it once the local
    // holder ends. A new Kind needs a case here, because child is used after the switch without a
    // null check.
    static void Add(cIHBWin& window, const Control& control)
    {
        cJXAutoRefCount<cIHBWin> child;
        switch (control.kind)
        {
        case kText:
            child = static_cast<cHBWin*>(new cFakeTextEdit);
            break;
        case kCombo:
        {
            auto* combo = new cHBWinCombo(false);
            for (int size = 1; size <= 16; ++size)
                combo->InsertString(cJXString(std::to_string(size).c_str()), -2);
            child = combo->AsIHBWin();
            break;
        }
        case kGrid:
            child = static_cast<cIHBWin*>(new cHBWinGrid);
            break;
        case kSpinner:
        {
            auto* spinner = new cHBWinSpinner;
            spinner->SetMinMax(0, 100);
            child = spinner->AsIHBWin();
            break;
        }
        case kBox:
            child = static_cast<cIHBWin*>(new cHBWinBtn);
            break;
        }
        // The ID and area are set before the control joins the window, and Init() runs once it has
        // a parent.
        child->SetID(control.id);
        child->SetArea(10, 10, 200, 200);
        window.ChildAdd(child);
        child->Init();
    }
};
