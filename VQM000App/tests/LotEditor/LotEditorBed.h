/*
 * Provides the fixture shared by the lot editor tests: a view window, editors with hand-made
 * controls, scripted message boxes, a table of lots and a simulated keyboard. SetUp() publishes
 * the view and the table through the WL globals and installs the keyboard hook, and TearDown()
 * undoes this. Tests queue answers and add lots, act on an editor, then read the texts and keys
 * that were noted. The set of held keys is shared by the whole process, so it is emptied for each
 * test.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMLotConfigurationManager.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

// A window manager whose message boxes answer from a list (the first button
// of the box once the list is empty) and note what they said.
class cAnsweringWinMgr : public cEndNotingWinMgr
{
public:
    // The text is noted before the answer is chosen, so a box appears in mTexts whatever it
    // returned. With no answer queued, the low 16 bits of the style decide: 3 or 4 gives
    // 0x5301814C, anything else 0x5301814A.
    int64 HBMsgBox(const cIHBString& message, const cIHBString& title, uint32 style, bool, uint32) override
    {
        mTexts.emplace_back(message.ToChar(), message.Strlen());
        mCaptions.emplace_back(title.ToChar(), title.Strlen());
        if (!mAnswers.empty())
        {
            const int64 answer = mAnswers.front();
            mAnswers.pop_front();
            return answer;
        }
        return (style & 0xFFFF) == 3 || (style & 0xFFFF) == 4 ? 0x5301814C : 0x5301814A;
    }

    // Used from the front, one for each box. An answer left over goes to the next box, even one
    // from a later step of the test.
    std::deque<int64> mAnswers;
    std::vector<std::string> mTexts;
    std::vector<std::string> mCaptions;

protected:
    ~cAnsweringWinMgr() override = default;
};

// Lot templates read from a table by instance, repaired with a set reason,
// and written by noting the key.
class cTableLotConfigurationManager : public cUncounted<cNullVQMLotConfigurationManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // On success the caller owns one reference to the result; an unknown ID gives null and false.
    // The copy keeps edits away from the table. It carries the ID, name, size and objects, and
    // other properties, such as fences, start at their defaults.
    bool ReadLotConfiguration(const cHBPersistResourceKey& key,
                              cIVQMLotConfiguration*& configuration) override
    {
        configuration = nullptr;
        for (auto& lot : mTemplates)
            if (lot->GetID() == key.instance)
            {
                // A fresh copy, as reading the exemplar again gives.
                auto* copy = new cVQMLotConfiguration;
                copy->AddRef();
                copy->SetID(lot->GetID());
                cJXString name;
                lot->GetName(name);
                copy->SetName(name);
                uint32 width = 0;
                uint32 depth = 0;
                lot->GetSize(width, depth);
                copy->SetSize(uint8(width), uint8(depth));
                copy->GetLotConfigurationObjectArray() = lot->GetLotConfigurationObjectArray();
                configuration = copy;
                return true;
            }
        return false;
    }
    bool WriteLotConfiguration(const cHBPersistResourceKey& key, cIVQMLotConfiguration*,
                               cIHBPersistDBSegment*) override
    {
        // Noted before the result is known, so mWritten counts attempts, including those that
        // mbWrites makes fail.
        mWritten.push_back(key);
        return mbWrites;
    }
    // 0 means nothing was repaired; another value makes the editor report a reason.
    int FixLotConfiguration(cIVQMLotConfiguration*) override { return mFixReason; }
    uint32 GetLotConfigurationsByFilter(ConfigurationSet& set, cIVQMLotConfigurationFilter*) override
    {
        // A reference is added just for newly inserted lots, so that clearing the set releases
        // each of its entries once. The filter is ignored, and the count returned covers lots the
        // set held before.
        for (auto& lot : mTemplates)
            if (set.insert(lot).second)
                lot->AddRef();
        return uint32(set.size());
    }
    void ClearLotConfigurationSet(ConfigurationSet& set) override
    {
        for (cIVQMLotConfiguration* lot : set)
            lot->Release();
        set.clear();
    }
    // Returns the table's own lot without adding a reference, unlike ReadLotConfiguration(), so
    // changes to it show in later reads.
    cIVQMLotConfiguration* GetLotConfiguration(uint32 id) override
    {
        for (auto& lot : mTemplates)
            if (lot->GetID() == id)
                return lot;
        return nullptr;
    }

    // A template of the ID, name and size.
    cVQMLotConfiguration* Add(uint32 id, const char* name, uint8 width, uint8 depth)
    {
        // The table's reference keeps the lot alive behind the returned pointer. IDs are not
        // checked for duplicates; lookups find the first one added.
        cJXAutoRefCount<cVQMLotConfiguration> lot(new cVQMLotConfiguration);
        lot->SetID(id);
        lot->SetName(cJXString(name));
        lot->SetSize(width, depth);
        mTemplates.push_back(lot);
        return lot;
    }

    std::vector<cJXAutoRefCount<cVQMLotConfiguration>> mTemplates;
    std::vector<cHBPersistResourceKey> mWritten;
    int mFixReason = 0;
    bool mbWrites = true;
};

// Keys held down, as the keyboard reads them now.
inline std::set<uint32>& HeldKeys()
{
    static std::set<uint32> keys;
    return keys;
}
inline int32 HeldKeyState(uint32 key)
{
    // 0x8000 is the bit with which GetAsyncKeyState reports a key that is down now.
    return HeldKeys().count(key) ? 0x8000 : 0;
}

// The city view window with editors over it, each with its canvas (407 x
// 207 pixels), canvas frame and status line; the lot templates come from
// `lots`.
struct LotEditorBed : ControlTestBed
{
    static constexpr int32 kCanvasWidth = 407;
    static constexpr int32 kCanvasHeight = 207;
    static constexpr int32 kCanvasLeft = 10;
    static constexpr int32 kCanvasTop = 30;

    // Runs before SetUp(), so the base fixture starts with the answering window manager in place.
    // The boxes member is already built when this body executes.
    LotEditorBed() { windows = boxes; }
    void SetUp() override
    {
        ControlTestBed::SetUp();
        view = new cHBWin;
        view->SetArea(0, 0, 640, 480);
        ASSERT_TRUE(main->ChildAdd(view));
        WL::spView3DWin = view;
        WL::spLotConfigurationManager = &lots;
        HeldKeys().clear();
        sJXInputShell shell;
        // Replaces just the key state function; the rest of the shell keeps its default values.
        shell.getAsyncKeyState = HeldKeyState;
        JXSetInputShell(shell);
    }
    void TearDown() override
    {
        JXSetInputShell({});
        // The view and the editors in it go while the WL globals still point at live objects.
        main->ChildDelete(view);
        view = nullptr;
        WL::spView3DWin = nullptr;
        WL::spLotConfigurationManager = nullptr;
        ControlTestBed::TearDown();
    }

    template <class tEditor> cJXAutoRefCount<tEditor> AddEditor()
    {
        cJXAutoRefCount<tEditor> editor(new tEditor);
        editor->SetArea(0, 0, 440, 280);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one.
        EXPECT_TRUE(view->ChildAdd(editor));
        // The frame reaches 4 pixels past the canvas on each side: from 6, 26 it is 415 wide and
        // 215 high around a canvas at 10, 30.
        AddChild(editor, new cHBWinFlatRect, cVQMWinLotConfigurationEditor::kCanvasFrameID, kCanvasLeft - 4,
                 kCanvasTop - 4, kCanvasWidth + 8, kCanvasHeight + 8);
        AddChild(editor, new cHBWinBMP, cVQMWinLotConfigurationEditor::kCanvasID, kCanvasLeft, kCanvasTop,
                 kCanvasWidth, kCanvasHeight);
        AddChild(editor, new cHBWinText, cVQMWinLotConfigurationEditor::kStatusLineID, 10, 250, 400, 20);
        Deliver();
        return editor;
    }
    static void AddChild(cIHBWin* parent, cIHBWin* child, uint32 id, int32 left, int32 top, int32 width,
                         int32 height)
    {
        // Holds the new child while it is set up, and frees it at the end if the parent did not
        // take it.
        cJXAutoRefCount<cIHBWin> held(child);
        child->SetID(id);
        // SetArea() takes edges, not sizes: the canvas at 10, 30 ends at 417, 237.
        child->SetArea(left, top, left + width, top + height);
        parent->ChildAdd(child);
    }
    static std::string Caption(cIHBWin* window)
    {
        const cIHBString& caption = window->GetCaption();
        return std::string(caption.ToChar(), caption.Strlen());
    }

    cJXAutoRefCount<cAnsweringWinMgr> boxes{new cAnsweringWinMgr};
    cJXAutoRefCount<cHBWin> view;
    cTableLotConfigurationManager lots;
};
