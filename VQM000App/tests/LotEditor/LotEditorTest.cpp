/*
 * Exercises the lot configuration editor: opening, sizing, hit testing, moving objects by key and
 * mouse, fences, drawing, closing and saving. Most tests make a new lot, put objects straight into
 * its array, call the editor's input handlers and compare the array afterwards. The expected
 * pixels and metres follow from the canvas size in LotEditorBed and from cells 16 metres wide. The
 * saving tests extend the fixture with a real folder of files behind a resource manager and a file
 * browser that is answered by a callback.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "VQM000App/LotEditor/cLotConfigurationEditorWinFileBrowser.h"
#include "VQM000App/LotEditor/cVQMLotPlan.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQM000App/tests/LotEditor/LotEditorBed.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using tObject = cVQMLotConfigurationObject;
// Windows virtual key codes. The tests also pass 33 for Page Up and 46 for Delete directly.
constexpr uint32 kLeft = 37;
constexpr uint32 kUp = 38;
constexpr uint32 kRight = 39;
constexpr uint32 kDown = 40;
constexpr uint32 kSpace = 32;
constexpr uint32 kShiftKey = cHBMessage::kShift;
constexpr uint32 kControlKey = cHBMessage::kControl;
constexpr uint32 kAltKey = cHBMessage::kAlt;

// The footprint reaches halfSide each way from the centre: at 20, 20 with 2 it runs from 18 to 22
// on both axes.
tObject Placed(uint8 kind, float x, float z, float halfSide)
{
    return tObject::Square(kind, x, z, halfSide, 7);
}

struct LotEditorTest : LotEditorBed
{
    void SetUp() override
    {
        LotEditorBed::SetUp();
        editor = AddEditor<cVQMWinLotConfigurationEditor>();
    }
    void TearDown() override
    {
        // A test that closed the editor has already taken it from its parent, and there is nothing
        // left to delete.
        if (editor->GetParentWin())
            editor->GetParentWin()->ChildDelete(editor);
        editor = nullptr;
        LotEditorBed::TearDown();
    }
    // A new lot of the size with the objects, at the scale of the bed's canvas.
    void NewLot(uint8 width, uint8 depth, std::vector<tObject> objects = {})
    {
        ASSERT_TRUE(editor->Open(cHBPersistResourceKey()));
        // The size is set before the objects go in, so the resize cannot remove any of them.
        editor->SetLotSize(width, depth, false);
        editor->GetLotConfiguration()->GetLotConfigurationObjectArray() = std::move(objects);
    }
    // The reference points into the array. Adding or removing an object can leave it dangling, so
    // the tests ask again by index after each change.
    tObject& Object(size_t index)
    {
        return editor->GetLotConfiguration()->GetLotConfigurationObjectArray()[index];
    }
    // A key pressed with the modifiers.
    void Key(uint32 key, uint32 modifiers = 0) { editor->HBOnKeyDown(key, modifiers); }

    cJXAutoRefCount<cVQMWinLotConfigurationEditor> editor;
};

TEST_F(LotEditorTest, ANewLotIsOneCellNamedNewLotAndAsksForAFileWhenSaved)
{
    ASSERT_TRUE(editor->Open(cHBPersistResourceKey()));
    EXPECT_EQ(Caption(editor), "Lot Editor -- New Lot *");
    uint32 width = 0;
    uint32 depth = 0;
    editor->GetLotConfiguration()->GetSize(width, depth);
    EXPECT_EQ(width, 1u);
    EXPECT_EQ(depth, 1u);
    EXPECT_TRUE(editor->GetLotConfiguration()->IsCompatibleWithWater());
    // The identity names the file a lot came from. It is empty here, which is why saving has to
    // ask for one.
    EXPECT_TRUE(editor->GetIdentity().IsEmpty());

    std::vector<bool> asked;
    // Runs in place of the modal loop. It notes whether the window is the editor's own browser,
    // and its 0 dismisses it.
    boxes->modalLoop = [&asked](cIHBWin* window)
    {
        asked.push_back(dynamic_cast<cLotConfigurationEditorWinFileBrowser*>(window) != nullptr);
        return uint64(0);
    };
    EXPECT_FALSE(editor->Save(true, true)) << "a browser dismissed saves nothing";
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_TRUE(lots.mWritten.empty());
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->GetChildWindowFromID(cIHBWinFileBrowser::kFileList), nullptr)
        << "the browser is gone afterwards";
}

TEST_F(LotEditorTest, ARepairedLotOpensModifiedWithTheReason)
{
    lots.Add(0x1234, "Corner Shop", 2, 2);
    // Reasons 4 and 1 each have a line of their own. 9 has none, so the text must end with the
    // general sentence.
    const struct
    {
        int reason;
        const char* ending;
    } cases[] = {
        {4, "\n\nReason: The footprint was out of bounds and needs to be fixed."},
        {1, "\n\nReason: The family has changed."},
        {9, "since the last edit."},
    };
    for (const auto& c : cases)
    {
        lots.mFixReason = c.reason;
        boxes->mTexts.clear();
        ASSERT_TRUE(editor->ReadLotConfigurationExemplar({0x6534284A, 0xA8FBD372, 0x1234}));
        ASSERT_EQ(boxes->mTexts.size(), 1u);
        const std::string& text = boxes->mTexts[0];
        // rfind() with position 0 matches only at the start of the text, which makes this a prefix
        // check; the next line compares the ending.
        EXPECT_EQ(text.rfind("This lot has components that have changed since the last edit.", 0), 0u);
        EXPECT_EQ(text.substr(text.size() - std::string(c.ending).size()), c.ending);
        EXPECT_EQ(Caption(editor), "Lot Editor -- Corner Shop *");
    }
    lots.mFixReason = 0;
    boxes->mTexts.clear();
    // The repaired opens above left the lot marked as modified. Clearing the mark shows that an
    // unrepaired read does not set it.
    editor->SetDataHasChanged(false);
    ASSERT_TRUE(editor->ReadLotConfigurationExemplar({0x6534284A, 0xA8FBD372, 0x1234}));
    EXPECT_TRUE(boxes->mTexts.empty());
    EXPECT_FALSE(editor->IsModified());
    EXPECT_FALSE(editor->ReadLotConfigurationExemplar({0x6534284A, 0xA8FBD372, 0x9999}));
}

TEST_F(LotEditorTest, TheLotSizeSetsTheScaleAndShrinkingRemovesWhatFallsOutside)
{
    NewLot(4, 2);
    // A lot of 4 by 2 cells is 64 by 32 metres. Fitted to 400 by 200 of the canvas's 407 by 207
    // pixels, both axes give 0.16 metres a pixel.
    EXPECT_NEAR(editor->GetScale(), 0.16f, 1e-5f);
    editor->SetLotSize(1, 4, false);
    // 16 by 64 metres: the depth needs 64 / 200 = 0.32 and the width just 16 / 400 = 0.04, and the
    // larger value wins so that the whole lot fits.
    EXPECT_NEAR(editor->GetScale(), 0.32f, 1e-5f);

    NewLot(4, 4,
           {Placed(tObject::kBuilding, 48.0f, 8.0f, 8.0f), Placed(tObject::kBuilding, 30.0f, 8.0f, 4.0f)});
    editor->SetDataHasChanged(false);
    // The lot shrinks to 32 by 32 metres. The first building covers 40 to 56 and is removed. The
    // second covers 26 to 34 and crosses the new edge, but its centre at 30 is inside, so it stays
    // where it is.
    editor->SetLotSize(2, 2, true);
    ASSERT_EQ(editor->GetLotConfiguration()->GetLotConfigurationObjectArray().size(), 1u);
    EXPECT_FLOAT_EQ(Object(0).mPosition[0], 30.0f);
    EXPECT_TRUE(editor->IsModified());
}

TEST_F(LotEditorTest, APointOnTheCanvasHitsObjectsBeforeTheLot)
{
    NewLot(2, 1);
    editor->SetLotSize(2, 1, false);
    // At a quarter metre a pixel, as the plan's own test; objects win over lines.
    const float scale = editor->GetScale();
    cVQMLotConfigurationObject* hit = nullptr;
    // 16 metres is the border between the two cells. One pixel to the right still counts as the
    // fence line, as no object lies there yet.
    EXPECT_EQ(editor->DoHitTest(int32(16.0f / scale) + 1, 10, 0, hit), cVQMLotPlan::kHitFenceLine);
    // Both objects share a centre, so the same point tests their order. The hit code is
    // kHitFirstObject plus the index in the array.
    editor->GetLotConfiguration()->GetLotConfigurationObjectArray() = {
        Placed(tObject::kBuilding, 16.0f, 8.0f, 4.0f), Placed(tObject::kProp, 16.0f, 8.0f, 2.0f)};
    const int32 x = int32(16.0f / scale);
    const int32 y = int32(8.0f / scale);
    EXPECT_EQ(editor->DoHitTest(x, y, 0, hit), cVQMLotPlan::kHitFirstObject);
    EXPECT_EQ(hit, &Object(0)) << "the earlier object lies on top";
    // With the second object selected the answer becomes index 1, although the first still lies on
    // top. Without this, a covered object could not be dragged after it was selected.
    editor->SetSelectedLotConfigurationObject(&Object(1));
    EXPECT_EQ(editor->DoHitTest(x, y, 0, hit), cVQMLotPlan::kHitFirstObject + 1)
        << "the selected object keeps the click";
}

TEST_F(LotEditorTest, ArrowKeysMoveTheSelectedObjectBySteps)
{
    NewLot(4, 4, {Placed(tObject::kBuilding, 20.0f, 20.0f, 2.0f)});
    editor->SetSelectedLotConfigurationObject(&Object(0));
    // Shift and Alt step 8 metres, 20 to 28, and the footprint moves along: its right edge goes
    // from 22 to 30. Adding Control doubles the step to 16, and no modifier gives 0.25.
    Key(kRight, kShiftKey | kAltKey);
    EXPECT_FLOAT_EQ(Object(0).mPosition[0], 28.0f);
    EXPECT_FLOAT_EQ(Object(0).mMax[0], 30.0f);
    Key(kRight, kShiftKey | kAltKey | kControlKey);
    EXPECT_FLOAT_EQ(Object(0).mPosition[0], 44.0f);
    Key(kDown);
    EXPECT_FLOAT_EQ(Object(0).mPosition[2], 20.25f);
    // Three steps of 16 from 44 would reach -4. The footprint is stopped 0.05 inside the edge
    // instead, which puts the centre near 2.05.
    Key(kLeft, kShiftKey | kAltKey | kControlKey);
    Key(kLeft, kShiftKey | kAltKey | kControlKey);
    Key(kLeft, kShiftKey | kAltKey | kControlKey);
    EXPECT_NEAR(Object(0).mMin[0], 0.05f, 1e-4f) << "held inside the lot";
    EXPECT_TRUE(editor->IsModified());
}

TEST_F(LotEditorTest, SpaceWithUpAndDownRaisesAndLowersOnlyProps)
{
    NewLot(1, 1, {Placed(tObject::kProp, 8.0f, 8.0f, 1.0f), Placed(tObject::kBuilding, 8.0f, 8.0f, 2.0f)});
    // Space is read from the held keys and not from the modifiers of the key message, so it has to
    // be set here and not passed to Key().
    HeldKeys().insert(kSpace);
    editor->SetSelectedLotConfigurationObject(&Object(0));
    Key(kUp, kControlKey);
    EXPECT_FLOAT_EQ(Object(0).mPosition[1], 0.5f);
    EXPECT_FLOAT_EQ(Object(0).mPosition[2], 8.0f) << "the prop rises instead of moving";
    Key(kDown, kControlKey);
    Key(kDown, kControlKey);
    // Two steps of 0.5 down from 0.5: a prop may go below height 0.
    EXPECT_FLOAT_EQ(Object(0).mPosition[1], -0.5f);
    editor->SetSelectedLotConfigurationObject(&Object(1));
    Key(kUp, kControlKey);
    // For a building the key does nothing at all while Space is held: neither its height nor its
    // place on the lot changes.
    EXPECT_FLOAT_EQ(Object(1).mPosition[1], 0.0f);
    EXPECT_FLOAT_EQ(Object(1).mPosition[2], 8.0f);
}

TEST_F(LotEditorTest, PageUpTurnsDuplicateCopiesAndDeleteAsksFirst)
{
    NewLot(4, 4, {Placed(tObject::kBuilding, 20.0f, 12.0f, 4.0f)});
    // Makes the footprint oblong, 16 wide and 8 deep, since a turned square would look unchanged.
    // In mMin and mMax index 1 is the depth axis, while in mPosition index 1 is the height and
    // index 2 the depth.
    Object(0).mMin[0] = 12.0f;
    Object(0).mMax[0] = 28.0f;
    editor->SetSelectedLotConfigurationObject(&Object(0));
    Key(33);
    // The quarter turn swaps the sides about the centre at 20, 12: the width now runs from 16 to
    // 24 and the depth from 4 to 20.
    EXPECT_FLOAT_EQ(Object(0).mMin[0], 16.0f);
    EXPECT_FLOAT_EQ(Object(0).mMax[1], 20.0f);

    Key('D', kControlKey);
    ASSERT_EQ(editor->GetLotConfiguration()->GetLotConfigurationObjectArray().size(), 2u);
    EXPECT_EQ(editor->GetSelectedObject(), &Object(0)) << "the copy goes in front, selected";
    // The copy is set 4 metres to the right of the original, which is now at index 1.
    EXPECT_FLOAT_EQ(Object(0).mPosition[0], 24.0f);

    // A single "no" for the first Delete. The second finds the list empty and gets the first
    // button, which confirms it.
    boxes->mAnswers = {0x53018149};
    Key(46);
    EXPECT_EQ(editor->GetLotConfiguration()->GetLotConfigurationObjectArray().size(), 2u) << "no keeps it";
    EXPECT_EQ(boxes->mTexts.back(), "Are you sure you want to delete this building?");
    Key(46);
    EXPECT_EQ(editor->GetLotConfiguration()->GetLotConfigurationObjectArray().size(), 1u);
    // The selection must be dropped with the object, or it would point at an array slot that no
    // longer holds it.
    EXPECT_EQ(editor->GetSelectedObject(), nullptr);
}

TEST_F(LotEditorTest, TogglingAFenceEdgeTwiceRestoresTheFences)
{
    NewLot(2, 1);
    const std::vector<cIVQMLotConfiguration::FenceSegment> before = {{0, 0, 1, 0}};
    editor->GetLotConfiguration()->GetFenceSegmentPositionArray() = before;
    editor->SetDataHasChanged(false);
    editor->SetEditMode(cVQMWinLotConfigurationEditor::kModeFences);
    const int32 line = int32(16.0f / editor->GetScale());
    // One pixel right of the border and then two pixels left of it both pick the same edge, so the
    // second click takes away what the first added. These calls take canvas coordinates, without
    // the canvas offset.
    editor->DoEditMouseDownL(line + 1, 10, 0);
    EXPECT_EQ(editor->GetLotConfiguration()->GetFenceSegmentPositionArray().size(), 2u);
    editor->DoEditMouseDownL(line - 2, 12, 0);
    EXPECT_EQ(editor->GetLotConfiguration()->GetFenceSegmentPositionArray(), before);
    // The mark stays set although the fences are back to what they were; it records that edits
    // happened and does not compare contents.
    EXPECT_TRUE(editor->IsModified());
}

TEST_F(LotEditorTest, ADragMovesTheObjectWithThePointer)
{
    NewLot(2, 2, {Placed(tObject::kBuilding, 8.0f, 8.0f, 4.0f)});
    editor->SetDataHasChanged(false);
    const float scale = editor->GetScale();
    // The window's own mouse handlers take editor coordinates, so the canvas offset is added here.
    const int32 x = int32(8.0f / scale) + kCanvasLeft;
    const int32 y = int32(8.0f / scale) + kCanvasTop;
    editor->HBOnMouseDownL(x, y, 0);
    editor->HBOnMouseMove(x + 50, y + 25, 0);
    // A lot of 2 by 2 cells has 0.16 metres a pixel, limited by its depth: 50 pixels move the
    // building 8 metres to 16, and 25 pixels move it 4 metres to 12.
    EXPECT_NEAR(Object(0).mPosition[0], 8.0f + 50.0f * scale, 0.01f);
    EXPECT_NEAR(Object(0).mPosition[2], 8.0f + 25.0f * scale, 0.01f);
    EXPECT_EQ(Caption(editor).substr(Caption(editor).size() - 2), " *");
    editor->HBOnMouseUpL(x + 50, y + 25, 0);
    // Back to the starting point with the button up. An object still held by the drag would return
    // to 8.
    editor->HBOnMouseMove(x, y, 0);
    EXPECT_NEAR(Object(0).mPosition[0], 8.0f + 50.0f * scale, 0.01f) << "released, it stays";
}

TEST_F(LotEditorTest, ThePlanShowsTheGridAndTheBuildingInItsColour)
{
    NewLot(2, 1, {Placed(tObject::kBuilding, 8.0f, 8.0f, 4.0f)});
    editor->DrawCurrentLotConfiguration();
    cJXAutoRefCount<cIHBWinBMP> canvas;
    ASSERT_TRUE(editor->GetChildAs(cVQMWinLotConfigurationEditor::kCanvasID, cIHBWinBMP::kIID,
                                   canvas.AsPPVoidParam()));
    cJXAutoRefCount<cIHBBuffer> buffer;
    ASSERT_TRUE(canvas->GetBMP(cIHBBuffer::kIID, buffer.AsPPVoidParam()));
    const float scale = editor->GetScale();
    const auto rgb = [&](int32 x, int32 y)
    {
        uint8 r = 0, g = 0, b = 0;
        graphics->ConvertNativeValueToRGB(buffer->GetPixel(uint32(x), uint32(y)), r, g, b);
        // Packed as red, green, blue from the high byte down, whatever pixel format the buffer
        // uses.
        return (uint32(r) << 16) | (uint32(g) << 8) | b;
    };
    // At 0.08 metres a pixel the three points lie near 200, 150, then 300, 50, then 100, 100. The
    // building covers 4 to 12 metres, about pixels 50 to 150, so it touches neither of the first
    // two.
    EXPECT_EQ(rgb(int32(16.0f / scale), int32(12.0f / scale)), 0x808080u) << "a grid line";
    EXPECT_EQ(rgb(int32(24.0f / scale), int32(4.0f / scale)), 0xC0C0C0u) << "the background";
    EXPECT_EQ(rgb(int32(8.0f / scale), int32(8.0f / scale)), 0x000080u) << "the building's centre";
}

TEST_F(LotEditorTest, AModifiedLotAsksBeforeClosingAndCancelKeepsIt)
{
    NewLot(1, 1);
    boxes->mAnswers = {0x53018147};
    // A cancel makes Close() return false and leaves the editor in its parent, so the same editor
    // can be asked again below.
    EXPECT_FALSE(editor->Close(true, true));
    EXPECT_NE(editor->GetParentWin(), nullptr);
    boxes->mAnswers = {0x53018149};
    EXPECT_TRUE(editor->Close(true, true));
    EXPECT_EQ(editor->GetParentWin(), nullptr);
    EXPECT_TRUE(lots.mWritten.empty()) << "no closes without writing";
}

TEST_F(LotEditorTest, TexturesSortByGroupThenIDAndEqualIDsAreEqual)
{
    // The result is read by its sign: negative when the first ID sorts earlier, positive when the
    // two are swapped, and zero when they are equal.
    EXPECT_LT(cVQMWinLotConfigurationEditor::CompareTextureIDs(0x1FFF, 0xA001), 0);
    EXPECT_LT(cVQMWinLotConfigurationEditor::CompareTextureIDs(0xA001, 0xA010), 0);
    EXPECT_GT(cVQMWinLotConfigurationEditor::CompareTextureIDs(0xA010, 0x1FFF), 0);
    EXPECT_EQ(cVQMWinLotConfigurationEditor::CompareTextureIDs(0xA010, 0xA010), 0);
}

// A folder of loose lot exemplars ("xyz" files, lot templates' group by
// default) served by the game's resource manager, with the lot 0x1234 in it.
struct LotSaveAsTest : LotEditorTest
{
    void SetUp() override
    {
        LotEditorTest::SetUp();
        // mkdtemp() writes the final name over the X's, so this has to be an array that can be
        // changed and not a pointer to a literal.
        char pattern[] = "/tmp/qm_loteditor_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = std::string(pattern) + "/";
        std::filesystem::create_directories(folder + "elsewhere");
        // The names carry the keys: 00001234.xyz stands for instance 0x1234. The contents are
        // never parsed as a lot here, because lots.Add() below supplies what the editor reads.
        for (const char* name : {"00001234.xyz", "elsewhere/00005678.xyz"})
            std::ofstream(folder + name) << "exemplar";
        segment = new cHBDBSegmentDirectoryFiles;
        segment->Init();
        // The default group and the extension's type complete the key of a file named by its
        // instance alone. Both are set before Open() so that they are in place when the folder is
        // served.
        segment->SetDefaultGroupId(0xA8FBD372);
        segment->AddExtensionAssociation(0x6534284A, cJXString("xyz"));
        segment->SetPath(cJXString(folder.c_str()));
        ASSERT_TRUE(segment->Open(true, true));
        resources->RegisterDBSegment(*segment);
        WL::spRM = resources;
        lots.Add(0x1234, "Corner Shop", 1, 1);
        // Comes last, because the editor needs the lot in the table and the resource manager in
        // place to learn which file the lot came from.
        ASSERT_TRUE(editor->Open({0x6534284A, 0xA8FBD372, 0x1234}));
    }
    void TearDown() override
    {
        // Undone in reverse: the global first, then the registration, the segment and the files.
        // The error code keeps a failed removal from throwing.
        WL::spRM = nullptr;
        resources->UnregisterDBSegment(*segment);
        segment->Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        LotEditorTest::TearDown();
    }
    // The browser picks the file and accepts.
    void Choose(const std::string& path)
    {
        // The path is captured by value, because the callback runs after Choose() has returned. It
        // stays installed until the next Choose() replaces it.
        boxes->modalLoop = [path](cIHBWin* window)
        {
            auto* browser = dynamic_cast<cHBWinFileBrowser*>(window);
            if (!browser)
                return uint64(0);
            // Picked in the list, the name also stands in the name field.
            browser->SetSelection(cJXString(path.c_str()));
            cJXAutoRefCount<cIHBWinTextEdit> field;
            if (cIHBWin* control = browser->GetChildControl(cIHBWinFileBrowser::kFileNameTextEdit))
                control->QueryInterface(cIHBWinTextEdit::kIID, field.AsPPVoidParam());
            // The part after the last slash: "elsewhere/00005678.xyz" puts "00005678.xyz" into the
            // field.
            const std::string name = path.substr(path.rfind('/') + 1);
            if (field)
                field->SetText(name.c_str(), uint32(name.size()), false);
            // 1 accepts the browser, where 0 above dismisses any other window.
            return uint64(1);
        };
    }

    std::string folder;
    cJXAutoRefCount<cHBDBSegmentDirectoryFiles> segment;
    cJXAutoRefCount<cHBPersistResourceManager> resources{new cHBPersistResourceManager};
};

TEST_F(LotSaveAsTest, ACopyIsWrittenWhileTheEditorKeepsTheFileItOpened)
{
    ASSERT_EQ(editor->GetIdentity().mFilePath.ToChar(), folder + "00001234.xyz");
    // Set so that the last check can show the save clearing it.
    editor->SetDataHasChanged(true);
    Choose(folder + "00005678.xyz");
    EXPECT_TRUE(editor->SaveAs(true, true, true));
    ASSERT_EQ(lots.mWritten.size(), 1u);
    // The key written comes from the chosen name, 00005678.xyz giving instance 0x5678, while the
    // editor's identity and the lot's ID remain 0x1234.
    EXPECT_EQ(lots.mWritten[0], (cHBPersistResourceKey{0x6534284A, 0xA8FBD372, 0x5678}));
    EXPECT_EQ(boxes->mTexts.back(), "Lot configuration saved.");
    EXPECT_EQ(editor->GetIdentity().mKey.instance, 0x1234u);
    EXPECT_EQ(editor->GetLotConfiguration()->GetID(), 0x1234u);
    EXPECT_EQ(Caption(editor), "Lot Editor -- Corner Shop");
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(LotSaveAsTest, AFileTheGameWouldNotFindAsThisLotIsRefused)
{
    // The first of these exists on disk and is well named, so being a real file is not enough to
    // be accepted.
    const std::string refused[] = {
        folder + "elsewhere/00005678.xyz", // a folder no segment serves
        folder + "0000567800000777.xyz",   // keyed in another group
        folder + "notes.txt",              // not keyed at all
    };
    for (const std::string& path : refused)
    {
        SCOPED_TRACE(path);
        Choose(path);
        // Emptied on each round so that the comparison sees the one message of this path.
        boxes->mTexts.clear();
        EXPECT_FALSE(editor->SaveAs(false, true, true));
        EXPECT_EQ(boxes->mTexts, std::vector<std::string>{"The file you selected was somehow invalid."});
        EXPECT_EQ(editor->GetIdentity().mKey.instance, 0x1234u);
    }
    // The refusal comes before the write: not even an attempt was noted.
    EXPECT_TRUE(lots.mWritten.empty());
}
TEST_F(LotSaveAsTest, AnsweringYesOnClosingSavesEvenWhenTheCallerMeantOnlyToAsk)
{
    editor->SetDataHasChanged(true);
    // The one answer queued is "yes". No browser is scripted, since the lot already has a file and
    // is saved back under its own key.
    boxes->mAnswers = {0x5301814C};
    EXPECT_TRUE(editor->Close(true, false));
    ASSERT_EQ(lots.mWritten.size(), 1u);
    EXPECT_EQ(lots.mWritten[0].instance, 0x1234u);
    EXPECT_EQ(editor->GetParentWin(), nullptr);
}
} // namespace
