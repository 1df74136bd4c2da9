#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cJXStringResource.h"
#include "VQM000App/LotEditor/cVQMLotBaseTextureList.h"
#include "VQM000App/LotEditor/cVQMLotEditorEditAreaMenu.h"
#include "VQM000App/LotEditor/cVQMLotEditorNameLookups.h"
#include "VQM000App/LotEditor/cVQMLotEditorObjectMenu.h"
#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"
#include "VQM000App/tests/LotEditor/LotDialogLayouts.h"
#include "VQM000App/tests/LotEditor/LotEditorBed.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using tObject = cVQMLotConfigurationObject;
using tEditor = cVQMWinLotConfigurationEditor;
using tMenu = cVQMLotEditorObjectMenu;
using tLayouts = cLotDialogLayouts;

// These IDs find controls inside the dialog window handed to the answer, so they must match the
// IDs the layouts give their controls.
constexpr uint32 kTextEditor = 0x89264D48;
constexpr uint32 kWidthCombo = 0x0926ECD9;
constexpr uint32 kDepthCombo = 0xE926ED2E;
// The building selection dialog's grid has this same number, written out as 0xE9264E71 in the
// tests below. The two do not clash because the search starts from the dialog that is open, not
// from the whole window tree.
constexpr uint32 kWallGrid = 0xE9264E71;

std::string Text(const cIHBString& text)
{
    // Takes the length from Strlen instead of looking for a terminator, so the copy has exactly
    // the length the source string reports.
    return std::string(text.ToChar(), text.Strlen());
}

// Keeps the order of the rows, so an index into the result is the same row number that Choose
// takes.
std::vector<std::string> Texts(const std::vector<tMenu::Item>& items)
{
    std::vector<std::string> texts;
    for (const tMenu::Item& item : items)
        texts.push_back(Text(item.text));
    return texts;
}

bool MakeBuffer(uint32 iid, void** out)
{
    // The temporary holder gives up its reference at the end of the statement. The buffer then
    // lives on through the reference QueryInterface gave to out, and a refused interface leaves
    // nothing behind.
    return cJXAutoRefCount<cHBBuffer>(new cHBBuffer)->QueryInterface(iid, out);
}

// Pixel buffers made through the class registry.
class cBufferDirector : public cJXCOMDllDirector
{
public:
    // Ties the buffer's class ID to MakeBuffer, so code that asks the class registry for a buffer
    // gets one once this director has been added to it.
    cBufferDirector() { AddCls(cHBBuffer::kCLSID, &MakeBuffer); }
    uint32 GetDirectorID() const override { return 0x7E57B0FF; }
};

// Buildings, families, foundations and walls by table; a building's name
// is "B" and its ID in hexadecimal.
class cTableBuildings : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    void GetAllBuildingTypes(std::vector<uint32>& types) override { types = mBuildings; }
    // Reports the keys of mFamilies in ascending order, whatever order a test wrote them in. The
    // caller's list is emptied first.
    void GetAllBuildingFamilyTypes(std::vector<uint32>& families) override
    {
        families.clear();
        for (const auto& [family, members] : mFamilies)
            families.push_back(family);
    }
    // Looks in mBuildings alone. An ID that stands only as a family member is not valid here,
    // which lets a test build a family with an unknown member.
    bool IsBuildingTypeValid(uint32 type) override
    {
        return std::find(mBuildings.begin(), mBuildings.end(), type) != mBuildings.end();
    }
    // Adds to the caller's set without clearing it. The return value is the size of the family's
    // table entry, so it can exceed the number of IDs newly inserted when some were already there.
    uint32 GetBuildingTypesByFamily(std::set<uint32>& types, uint32 family) override
    {
        const auto found = mFamilies.find(family);
        if (found == mFamilies.end())
            return 0;
        types.insert(found->second.begin(), found->second.end());
        return uint32(found->second.size());
    }
    const cIHBString& GetExemplarName(uint32 type) override
    {
        // std::to_string writes decimal digits, so type 0x501 is named B1281 and 0x502 is B1282.
        // The expected strings in the dialog tests depend on this.
        mName = cJXString(("B" + std::to_string(type)).c_str());
        // The reference leads to one member that the next call overwrites, so a caller that needs
        // two names must copy the first before asking for the second.
        return mName;
    }
    bool GetFoundationKeyFromType(uint32 type, cHBPersistResourceKey& key) override
    {
        return KeyOf(mFoundations, type, key);
    }
    // Walls come out in ascending ID order because they are read from a map. With walls 0x10 and
    // 0x20 this makes 0x10 row 0 of the wall dialog.
    uint32 GetAllLotRetainingWallTypes(std::vector<uint32>& types) override
    {
        types.clear();
        for (const auto& [wall, key] : mWalls)
            types.push_back(wall);
        return uint32(types.size());
    }
    bool GetLotRetainingWallKeyFromType(uint32 type, cHBPersistResourceKey& key) override
    {
        return KeyOf(mWalls, type, key);
    }

    std::vector<uint32> mBuildings;
    std::map<uint32, std::vector<uint32>> mFamilies;
    std::map<uint32, cHBPersistResourceKey> mFoundations;
    std::map<uint32, cHBPersistResourceKey> mWalls;

private:
    // Shared look-up for foundations and walls. For an ID without an entry it returns false and
    // leaves key as the caller passed it.
    static bool KeyOf(const std::map<uint32, cHBPersistResourceKey>& keys, uint32 type,
                      cHBPersistResourceKey& key)
    {
        const auto found = keys.find(type);
        if (found == keys.end())
            return false;
        key = found->second;
        return true;
    }
    cJXString mName;
};

// Props by table, named "P" and their ID.
class cTableProps : public cUncounted<cNullVQMPropManager>
{
public:
    // Init and Shutdown have nothing to prepare or release, since the tables are filled directly
    // by the tests.
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void GetAllPropTypes(std::vector<uint32>& types) override { types = mProps; }
    void GetAllPropFamilyTypes(std::vector<uint32>& families) override
    {
        families.clear();
        for (const auto& [family, members] : mFamilies)
            families.push_back(family);
    }
    bool IsPropTypeValid(uint32 type) override
    {
        return std::find(mProps.begin(), mProps.end(), type) != mProps.end();
    }
    // Appends at the end of the caller's list, keeping the table's order and any duplicates,
    // unlike the set used for buildings. The order matters because family names are put together
    // from their members in turn.
    uint32 GetPropTypesByFamily(std::vector<uint32>& types, uint32 family) override
    {
        const auto found = mFamilies.find(family);
        if (found == mFamilies.end())
            return 0;
        types.insert(types.end(), found->second.begin(), found->second.end());
        return uint32(found->second.size());
    }
    const cIHBString& GetPropName(uint32 type) override
    {
        // Decimal again: prop 0x31 is named P49. As with buildings, one member holds the latest
        // name and each call replaces it.
        mName = cJXString(("P" + std::to_string(type)).c_str());
        return mName;
    }

    std::vector<uint32> mProps;
    std::map<uint32, std::vector<uint32>> mFamilies;

private:
    cJXString mName;
};

// The lot's footprints at their least: 4 by 4 metres for buildings, 2 by 2
// for props and flora, as the lot configuration manager gives them.
class cLeastFootprints : public cTableLotConfigurationManager
{
public:
    // The family list is ignored, so even an empty selection yields this size. An extent of 4
    // means 2 to either side of the object's position, which is the half value the family-change
    // test expects.
    void GetMaxFootprintForBuildingFamilies(const std::vector<uint32>&, VQMRect<float>& footprint) override
    {
        footprint = {4.0f, 4.0f, 0.0f, 0.0f};
    }
    void GetMaxFootprintForPropFamilies(const std::vector<uint32>&, VQMRect<float>& footprint) override
    {
        footprint = {2.0f, 2.0f, 0.0f, 0.0f};
    }
    void GetMaxFootprintForFloraFamilies(const std::vector<uint32>&, VQMRect<float>& footprint) override
    {
        footprint = {2.0f, 2.0f, 0.0f, 0.0f};
    }
};

// An editor on a new lot over the city view, whose dialogs are built by the
// layouts above and answered by `answer` (the dialog is set up as the
// designer leaves it, then its button is returned).
struct LotMenusTest : LotEditorBed
{
    void SetUp() override
    {
        LotEditorBed::SetUp();
        ASSERT_TRUE(framework.Start(layouts));
        WL::spLotConfigurationManager = &footprints;
        WL::spBuildingDevelopmentSim = &buildings;
        WL::spPropManager = &props;
        editor = AddEditor<tEditor>();
        // An empty key opens a new lot instead of a stored one; its name is then New Lot, as the
        // naming test shows.
        ASSERT_TRUE(editor->Open(cHBPersistResourceKey()));
        Lot().SetSize(4, 4);
        // Clears the changed mark after the lot has been resized, so that Modified starts out
        // false and a later star comes from the test's own action.
        editor->SetDataHasChanged(false);
        // Runs in place of waiting for input: it notes the dialog's ID, then lets the answer work
        // on the live window. What it returns is taken as the button pressed, and with no answer
        // set the dialog counts as cancelled.
        boxes->modalLoop = [this](cIHBWin* window) -> uint64
        {
            shown.push_back(window->GetID());
            if (!answer)
                return tEditor::kDialogCancel;
            return answer(*window);
        };
    }
    void TearDown() override
    {
        // The editor is deleted from its parent and released while the service pointers still lead
        // to living tables. The pointers are cleared afterwards because the tables are members of
        // this fixture and die with it.
        if (editor->GetParentWin())
            editor->GetParentWin()->ChildDelete(editor);
        editor = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spPropManager = nullptr;
        WL::spRM = nullptr;
        LotEditorBed::TearDown();
    }
    // The cast result is dereferenced at once, so this may be called only while the editor is open
    // on a cVQMLotConfiguration.
    cVQMLotConfiguration& Lot()
    {
        return *dynamic_cast<cVQMLotConfiguration*>(editor->GetLotConfiguration());
    }
    std::vector<tObject>& Objects() { return Lot().GetLotConfigurationObjectArray(); }
    // Returns a reference into the lot's object vector. It is good until the vector grows or is
    // cleared, so a test must not keep it across another Add or an editor call that adds or
    // removes objects.
    tObject& Add(tObject object)
    {
        Objects().push_back(std::move(object));
        return Objects().back();
    }
    // Searches the window's children at any depth for the ID and asks for the interface of
    // tControl. The result is null when the control is not there, which happens when a test lists
    // it in layouts->mMissing, so answers check it first.
    template <class tControl> static cJXAutoRefCount<tControl> Find(cIHBWin& window, uint32 id)
    {
        cJXAutoRefCount<tControl> control;
        window.GetChildAsRecursive(id, tControl::kIID, control.AsPPVoidParam());
        return control;
    }
    // OK after typing the text into the dialog's text editor; what it
    // showed first is kept.
    void Typing(const std::string& typed)
    {
        // The text is captured by value because this function returns long before the dialog
        // opens. The answer stays in force for later dialogs until it is replaced.
        answer = [this, typed](cIHBWin& window)
        {
            const cJXAutoRefCount<cIHBWinTextEdit> text = Find<cIHBWinTextEdit>(window, kTextEditor);
            // Without a text editor the dialog is still accepted, and shownText keeps what an
            // earlier dialog left in it.
            if (!text)
                return uint64(tEditor::kDialogOK);
            shownText = Text(text->GetText());
            text->SetText(typed.c_str(), unsigned(typed.size()), false);
            return uint64(tEditor::kDialogOK);
        };
    }
    // OK with the grid's rows as given selected, what was selected before
    // noted.
    void Selecting(uint32 gridID, std::vector<int32> rows)
    {
        answer = [this, gridID, rows](cIHBWin& window)
        {
            const cJXAutoRefCount<cIHBWinGrid> grid = Find<cIHBWinGrid>(window, gridID);
            if (!grid)
                return uint64(tEditor::kDialogOK);
            // Both lists describe the latest dialog only, so they are emptied before the rows are
            // read.
            preselected.clear();
            listed.clear();
            cJXRect used;
            // A grid with no used range leaves both lists empty. The bottom row is part of the
            // range, hence the comparison with <= below.
            if (grid->GetCellUsedRange(used))
                for (int32 row = used.top; row <= used.bottom; ++row)
                {
                    cJXString first;
                    cJXString second;
                    grid->GetCellTextValue(0, row, first);
                    grid->GetCellTextValue(1, row, second);
                    // Joins the first two columns with a space, giving lines such as "0x00000020
                    // Stone".
                    listed.push_back(Text(first) + " " + Text(second));
                    if (grid->GetCellIsSelected(0, row))
                        preselected.push_back(row);
                }
            // Cleared after the old selection was recorded and before the new one is made. An
            // empty rows list therefore means OK with nothing selected, which differs from
            // cancelling.
            grid->ClearSelection();
            for (int32 row : rows)
                grid->AddCellToSelection(0, row, true);
            return uint64(tEditor::kDialogOK);
        };
    }
    // Reads the change mark as the designer sees it, from the star at the end of the title, so it
    // also covers the updating of the caption.
    bool Modified() { return Caption(editor).ends_with(" *"); }

    // Held here as well as by the framework so that a test can add control IDs to mMissing between
    // two dialogs.
    cJXAutoRefCount<tLayouts> layouts{new tLayouts};
    cLeastFootprints footprints;
    cTableBuildings buildings;
    cTableProps props;
    cJXAutoRefCount<tEditor> editor;
    // Left empty, it means cancel. Setting it to nullptr again is how tests switch back to
    // cancelling after an accepted dialog.
    std::function<uint64(cIHBWin&)> answer;
    // Collects dialog IDs over the whole test, so a test that runs several cases clears it itself
    // before counting.
    std::vector<uint32> shown;
    std::string shownText;
    std::vector<int32> preselected;
    std::vector<std::string> listed;
};

// The object menu

TEST_F(LotMenusTest, DetailRowsMarkTheCurrentLevelAndKeepOnlyTheOptionalFlag)
{
    const struct
    {
        uint8 kind;
        uint8 flags;
        // The same level sits at different row numbers for different kinds: row 8 is medium for a
        // prop and high for a lot texture. The number must therefore be read against the menu of
        // the object's own kind.
        int row;
        const char* current; // the row marked current, or null
        uint8 after;
    } cases[] = {
        {tObject::kProp, 0x31, 8, nullptr, 0x11},
        {tObject::kProp, 0x21, 7, "Enable in High City Detail <-- Current", 0x01},
        {tObject::kLotTexture, 0x00, 8, "Enable in Low City Detail <-- Current", 0x20},
        {tObject::kFlora, 0x1F, 6, "Enable in Medium City Detail <-- Current", 0x21},
    };
    for (const auto& c : cases)
    {
        // Packs kind and flags into one number to tell failing cases apart; the flags are below
        // 1000, so they do not run into the kind.
        SCOPED_TRACE(int(c.kind) * 1000 + c.flags);
        tObject& object = Add(tObject::Square(c.kind, 16.0f, 16.0f, 2.0f, 5));
        object.mFlags = c.flags;
        const std::vector<std::string> rows = Texts(tMenu::Items(object));
        std::vector<std::string> marked;
        for (const std::string& row : rows)
            if (row.ends_with(" <-- Current"))
                marked.push_back(row);
        EXPECT_EQ(marked, c.current ? std::vector<std::string>{c.current} : std::vector<std::string>{});
        tMenu(*editor).Choose(c.row, 0, 0, object);
        EXPECT_EQ(object.mFlags, c.after);
        EXPECT_FALSE(Modified()) << "the level changes only the object";
        // Leaves an empty lot for the next case. The object reference above is dead from here on.
        Objects().clear();
    }
}

// Row 3 flips bit 0x01 and names the state it would lead to, not the present one. With 0x31 the
// prop is optional, so the row offers Mandatory, and choosing it gives 0x30 with the level bits
// untouched.
TEST_F(LotMenusTest, TheOptionalRowNamesWhatItTurnsThePropInto)
{
    tObject& prop = Add(tObject::Square(tObject::kProp, 16.0f, 16.0f, 2.0f, 5));
    prop.mFlags = 0x31;
    EXPECT_EQ(Texts(tMenu::Items(prop))[3], "Set Prop to Mandatory");
    tMenu(*editor).Choose(3, 0, 0, prop);
    EXPECT_EQ(prop.mFlags, 0x30);
    EXPECT_EQ(Texts(tMenu::Items(prop))[3], "Set Prop to Optional");
    EXPECT_EQ(tMenu::Items(prop).size(), 12u);
}

TEST_F(LotMenusTest, DockingTogglesFromAnEmptyListThroughOnAndOff)
{
    tObject& water = Add(tObject::Square(tObject::kWaterConstraint, 8.0f, 8.0f, 8.0f, 0));
    // An empty list is a state of its own that reads as off. The first choice creates the entry
    // with 1 and the second sets it to 0, so the list does not become empty again.
    water.mIDs.clear();
    EXPECT_EQ(Texts(tMenu::Items(water)), (std::vector<std::string>{"---", "Docking constraint off"}));
    tMenu(*editor).Choose(1, 0, 0, water);
    EXPECT_EQ(water.mIDs, std::vector<uint32>{1});
    EXPECT_EQ(Texts(tMenu::Items(water))[1], "Docking constraint on");
    tMenu(*editor).Choose(1, 0, 0, water);
    EXPECT_EQ(water.mIDs, std::vector<uint32>{0});
    EXPECT_FALSE(Modified());
}

TEST_F(LotMenusTest, ANetworkNodeShowsItsTypeEdgesAndPathAndTheSecondMenusChangeOnlyRealRows)
{
    tObject node = tObject::Square(tObject::kNetworkNode, 8.0f, 8.0f, 8.0f, 13);
    // The entries go by position: network type, minimal edges, maximal edges, then the path. The
    // path is left out here and is shown as 00000000.
    node.mIDs = {13, 0x00000200, 0x02000000};
    const std::vector<std::string> rows = Texts(tMenu::Items(node));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[1], "Change Network Type [unknown]...") << "a type past 12 comes only from elsewhere";
    EXPECT_EQ(rows[2], "Change Minimal Edges [00000200]...");
    EXPECT_EQ(rows[3], "Change Maximal Edges [02000000]...");
    EXPECT_EQ(rows[4], "Set path [00000000]...");

    const std::vector<cJXString> types = tMenu::NetworkTypeRows();
    // Thirteen types, 0 to 12, are followed by a separator and a closing text. Those last two rows
    // are listed but cannot be stored as a type.
    ASSERT_EQ(types.size(), 15u);
    EXPECT_EQ(Text(types[13]), "---");
    EXPECT_EQ(Text(types[14]), "Uncertain, try again later");
    const std::vector<cJXString> edges = tMenu::EdgeRows();
    ASSERT_EQ(edges.size(), 22u);
    EXPECT_EQ(Text(edges[2]), "02000000: north");
    EXPECT_EQ(Text(edges[19]), "00020402: EW south side (ave/hwy)");
    EXPECT_EQ(Text(edges[21]), "Oops");

    for (int refused : {-1, 13, 14})
        EXPECT_FALSE(tMenu::SetNetworkType(node, refused));
    // Edge rows 0 to 19 carry values, while 20 and 21 are refused like an index of -1. A refusal
    // returns false and leaves the node's IDs as they were, which the comparison below confirms.
    for (int refused : {-1, 20, 21})
        EXPECT_FALSE(tMenu::SetEdges(node, 1, refused));
    EXPECT_EQ(node.mIDs, (std::vector<uint32>{13, 0x00000200, 0x02000000}));
    EXPECT_TRUE(tMenu::SetNetworkType(node, 12));
    // The second argument is the position in mIDs: 1 for the minimal and 2 for the maximal edges.
    // Row 15 stores 0x02020202 and the minimal entry beside it stays.
    EXPECT_TRUE(tMenu::SetEdges(node, 2, 15));
    EXPECT_EQ(node.mIDs, (std::vector<uint32>{12, 0x00000200, 0x02020202}));
    EXPECT_FALSE(Modified()) << "a node's new type adds no star to the title";
}

TEST_F(LotMenusTest, KindsWithoutAMenuGetNoRows)
{
    // Kinds 8 and 200 stand for values without a menu of their own; they must yield an empty list,
    // not a failure. A foundation does have a menu, though it holds nothing but the help row.
    for (uint8 kind : {uint8(tObject::kLandConstraint), uint8(8), uint8(200)})
        EXPECT_TRUE(tMenu::Items(tObject::Square(kind, 8.0f, 8.0f, 8.0f, 1)).empty()) << int(kind);
    EXPECT_EQ(Texts(tMenu::Items(tObject::Square(tObject::kFoundation, 8.0f, 8.0f, 8.0f, 1))),
              (std::vector<std::string>{"---", "Help... (F1)"}));
}

// A building carries its foundation's ID in mFirstValue, where 0 means none. Row 2 on a building
// without one must not mark the lot as changed; with 0x77 it resets the value to 0 and does.
TEST_F(LotMenusTest, DeletingABuildingsFoundationChangesTheLotOnlyWhenItHasOne)
{
    tObject& building = Add(tObject::Square(tObject::kBuilding, 16.0f, 16.0f, 4.0f, 5));
    tMenu(*editor).Choose(2, 0, 0, building);
    EXPECT_FALSE(Modified());
    building.mFirstValue = 0x77;
    tMenu(*editor).Choose(2, 0, 0, building);
    EXPECT_EQ(building.mFirstValue, 0u);
    EXPECT_TRUE(Modified());
}

// Both rows answer with a message box that names the keys to use, and position and orientation
// must come out as they went in.
TEST_F(LotMenusTest, RotationAndElevationRowsOnlyTellHow)
{
    tObject& prop = Add(tObject::Square(tObject::kProp, 16.0f, 16.0f, 2.0f, 5));
    tMenu(*editor).Choose(1, 0, 0, prop);
    tMenu(*editor).Choose(2, 0, 0, prop);
    EXPECT_EQ(boxes->mTexts,
              (std::vector<std::string>{
                  "To set the rotation, use the \"page up\" and \"page down\" keys.",
                  "To set the elevation, hold the spacebar while using the up and down arrow keys."}));
    EXPECT_FLOAT_EQ(prop.mPosition[1], 0.0f);
    EXPECT_EQ(prop.mOrientation, 0);
}

// Runs the change twice per kind, first cancelled and then accepted with nothing selected. For a
// building at 20, 12 the least size of 4 gives bounds 18 to 22 and 10 to 14, so an object without
// IDs still has an area around its position.
TEST_F(LotMenusTest, AFamilyChangeToNothingLeavesTheLeastFootprintAroundThePosition)
{
    const struct
    {
        uint8 kind;
        uint32 dialog;
        float half;
    } cases[] = {
        {tObject::kBuilding, 0x89264BF9, 2.0f},
        {tObject::kProp, 0x097CEFB0, 1.0f},
        {tObject::kFlora, 0x89264BFA, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.kind));
        Objects().clear();
        // The IDs and bounds are checked through this reference after both calls, so changing a
        // family has to alter the object in place.
        tObject& object = Add(tObject::Square(c.kind, 20.0f, 12.0f, 6.0f, 5));
        editor->SetDataHasChanged(false);
        shown.clear();
        answer = nullptr;
        tMenu(*editor).Choose(0, 0, 0, object);
        EXPECT_EQ(object.mIDs, std::vector<uint32>{5}) << "cancelled, nothing changes";
        EXPECT_FALSE(Modified());
        Selecting(c.kind == tObject::kBuilding ? 0xE9264E71
                  : c.kind == tObject::kProp   ? 0x097CEFB1
                                               : 0x69433083,
                  {});
        tMenu(*editor).Choose(0, 0, 0, object);
        // Two entries: the cancelled run and the accepted one must both open the dialog that
        // belongs to the kind.
        EXPECT_EQ(shown, (std::vector<uint32>{c.dialog, c.dialog}));
        EXPECT_TRUE(object.mIDs.empty());
        EXPECT_FLOAT_EQ(object.mMin[0], 20.0f - c.half);
        EXPECT_FLOAT_EQ(object.mMax[0], 20.0f + c.half);
        EXPECT_FLOAT_EQ(object.mMin[1], 12.0f - c.half);
        EXPECT_FLOAT_EQ(object.mMax[1], 12.0f + c.half);
        EXPECT_TRUE(Modified());
    }
}

// The edit-area menu and the settings dialogs

TEST_F(LotMenusTest, TheSlopeDialogRefusesSlopesTheLotOrThePreviewCannotTake)
{
    const struct
    {
        const char* typed;
        float maximum;
        uint32 slope;
        const char* message;
    } cases[] = {
        {"45", 90.0f, 45, nullptr},
        {"85", 90.0f, 7, "Slope limited to 80 degrees"},
        {"45", 30.0f, 7, "Slope is outside min/max values for this lot"},
        {"85", 30.0f, 7, "Slope is outside min/max values for this lot"},
        {"0x10", 90.0f, 16, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Lot().SetSlopes(c.maximum, 0.0f, 5.0f);
        editor->Set3DViewSlope(7);
        boxes->mTexts.clear();
        Typing(c.typed);
        // True means the dialog was accepted, even when the slope in it was refused. Only the
        // cancelled call after the loop returns false.
        EXPECT_TRUE(editor->DoSet3DViewSlopeUI());
        EXPECT_EQ(shownText, "7");
        EXPECT_EQ(editor->Get3DViewSlope(), c.slope);
        EXPECT_EQ(boxes->mTexts,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    answer = nullptr;
    EXPECT_FALSE(editor->DoSet3DViewSlopeUI());
    // Still 16 from the last case, since cancelling stores nothing.
    EXPECT_EQ(editor->Get3DViewSlope(), 16u);
}

// The path is the fourth ID and is typed in hexadecimal without a prefix, so 1a2b becomes
// 0x00001A2B. A node with three IDs shows zeros and gains a fourth entry; the second run
// overwrites that entry instead of adding a fifth.
TEST_F(LotMenusTest, ThePathDialogGrowsANodeToFourIDs)
{
    tObject& node = Add(tObject::Square(tObject::kNetworkNode, 8.0f, 8.0f, 8.0f, 0));
    node.mIDs = {0, 0, 0x02000000};
    Typing("1a2b");
    EXPECT_TRUE(editor->DoSetNetworkNodePathUI(&node));
    EXPECT_EQ(shownText, "00000000");
    EXPECT_EQ(node.mIDs, (std::vector<uint32>{0, 0, 0x02000000, 0x00001A2B}));
    EXPECT_FALSE(Modified());
    Typing("ff");
    editor->DoSetNetworkNodePathUI(&node);
    EXPECT_EQ(shownText, "00001a2b");
    EXPECT_EQ(node.mIDs.back(), 0xFFu);
}

TEST_F(LotMenusTest, AnEmptyNameIsStoredAsUnnamed)
{
    Typing("");
    EXPECT_TRUE(editor->DoSetLotNameUI());
    EXPECT_EQ(shownText, "New Lot");
    // The placeholder takes the place of the old name, so typing nothing still counts as a change
    // and adds the star.
    EXPECT_EQ(Caption(editor), "Lot Editor -- <unnamed> *");
    Typing("Corner Shop");
    editor->DoSetLotNameUI();
    EXPECT_EQ(Caption(editor), "Lot Editor -- Corner Shop *");
}

// Entries count from 0 while sizes count from 1, so a lot of 3 by 2 shows the selections 2 and 1,
// and choosing entry 4 gives a width of 5.
TEST_F(LotMenusTest, TheSizeDialogShowsTheSizeAndResizesFromTheSelectedEntries)
{
    Lot().SetSize(3, 2);
    std::vector<int> selected;
    const auto choosing = [&](int width, int depth)
    {
        // Here -2 means leave the box alone and -1 means take its selection away. Width and depth
        // are copied because they are parameters that end with this call, while selected is a
        // local of the test and is written by reference.
        answer = [&, width, depth](cIHBWin& window)
        {
            const cJXAutoRefCount<cIHBWinCombo> widths = Find<cIHBWinCombo>(window, kWidthCombo);
            const cJXAutoRefCount<cIHBWinCombo> depths = Find<cIHBWinCombo>(window, kDepthCombo);
            selected = {widths ? widths->GetSelection() : -2, depths ? depths->GetSelection() : -2};
            if (widths && width != -2)
                widths->SetSelection(width, false);
            if (depths && depth != -2)
                depths->SetSelection(depth, false);
            return uint64(tEditor::kDialogOK);
        };
    };
    uint32 width = 0;
    uint32 depth = 0;
    choosing(-2, -2);
    EXPECT_TRUE(editor->DoSetLotSizeUI());
    EXPECT_EQ(selected, (std::vector<int>{2, 1}));
    Lot().GetSize(width, depth);
    // Packs both extents into one number, 32 for 3 by 2, so a swapped width and depth would show
    // up as 23.
    EXPECT_EQ(width * 10 + depth, 32u);
    EXPECT_FALSE(Modified()) << "the same size changes nothing";

    choosing(4, -1);
    editor->DoSetLotSizeUI();
    Lot().GetSize(width, depth);
    EXPECT_EQ(width * 10 + depth, 52u) << "a box without a selection keeps its extent";
    EXPECT_TRUE(Modified());

    layouts->mMissing = {kDepthCombo};
    choosing(-2, -2);
    editor->DoSetLotSizeUI();
    Lot().GetSize(width, depth);
    EXPECT_EQ(width * 10 + depth, 51u) << "a missing box gives 1";
}

TEST_F(LotMenusTest, TheWallDialogListsTheWallsByNameAndKeepsWhatIsSelected)
{
    cJXAutoRefCount<cListingResourceManager> resources(new cListingResourceManager);
    WL::spRM = resources;
    cJXAutoRefCount<cKZResExemplar> stone(new cKZResExemplar);
    cKZPropertyHelp::SetPropertyValue(stone, 0x00000020, cJXString("Stone"));
    // The resource is filed under the key that the wall table gives for 0x20. Wall 0x10 has a key
    // but no resource behind it, so its row must read unknown.
    resources->mObjects[{0x6534284A, 1, 0x20}] =
        static_cast<cIKZResExemplar*>(static_cast<cKZResExemplar*>(stone));
    buildings.mWalls = {{0x10, {0x6534284A, 1, 0x10}}, {0x20, {0x6534284A, 1, 0x20}}};
    Lot().GetRetainingWallIDArray() = {0x20};
    // Row 0 is wall 0x10, while the lot starts with 0x20 on row 1. The accepted selection replaces
    // the lot's list instead of adding to it, and an empty selection empties it.
    Selecting(kWallGrid, {0});
    EXPECT_TRUE(editor->DoSetRetainingWallUI());
    EXPECT_EQ(listed, (std::vector<std::string>{"0x00000010 unknown", "0x00000020 Stone"}));
    EXPECT_EQ(preselected, std::vector<int32>{1});
    EXPECT_EQ(Lot().GetRetainingWallIDArray(), std::vector<uint32>{0x10});
    EXPECT_TRUE(Modified());
    Selecting(kWallGrid, {});
    editor->DoSetRetainingWallUI();
    EXPECT_TRUE(Lot().GetRetainingWallIDArray().empty());

    layouts->mMissing = {kWallGrid};
    Lot().GetRetainingWallIDArray() = {0x20};
    shown.clear();
    // Returns false before any dialog opens, so a layout without the grid cannot wipe the walls
    // the lot already has.
    EXPECT_FALSE(editor->DoSetRetainingWallUI());
    EXPECT_TRUE(shown.empty()) << "without its grid the dialog is not shown";
    EXPECT_EQ(Lot().GetRetainingWallIDArray(), std::vector<uint32>{0x20});
}

TEST_F(LotMenusTest, TheEditAreaMenuCyclesTheConditionAndEntersModesOnce)
{
    cVQMLotEditorEditAreaMenu menu(*editor);
    const std::vector<cJXString> rows = cVQMLotEditorEditAreaMenu::Rows();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(Text(rows[21]), "Cycle Lot Condition (C)");
    const uint8 before = editor->GetLotCondition();
    // The value differs after one step and is back after seven. As seven is prime, the cycle must
    // be exactly seven steps long and not a shorter one repeated.
    for (int i = 0; i < 7; ++i)
    {
        menu.Choose(21);
        if (i == 0)
        {
            EXPECT_NE(editor->GetLotCondition(), before);
        }
    }
    EXPECT_EQ(editor->GetLotCondition(), before);

    // Covers an index below the list, four rows within it that start nothing, and 25, the first
    // index past the end. None of them may open a dialog or enter a mode.
    for (int row : {-1, 3, 9, 18, 23, 25})
        menu.Choose(row);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(editor->GetEditMode(), tEditor::kModeNone);
    menu.Choose(14);
    EXPECT_EQ(editor->GetEditMode(), tEditor::kModeNetworkNodes);
    menu.Choose(15);
    EXPECT_EQ(editor->GetEditMode(), tEditor::kModeWaterConstraints);

    // Adding a building runs its dialog and enters the mode only with a choice.
    buildings.mBuildings = {0x501};
    answer = nullptr;
    // Cancelled, so the mode stays at the water constraints entered just before.
    menu.Choose(10);
    EXPECT_EQ(editor->GetEditMode(), tEditor::kModeWaterConstraints);
    Selecting(0xE9264E71, {0});
    menu.Choose(10);
    EXPECT_EQ(editor->GetEditMode(), tEditor::kModeBuildings);
}

// The selection dialogs and the look-ups

TEST_F(LotMenusTest, TheBuildingDialogListsFamiliesThenBuildingsAndReturnsAtMost32NonZeroIDs)
{
    // This map is static and outlives the test, so the entry is erased right after the dialog has
    // run. The expectations in between are not fatal and cannot skip the erasing.
    tEditor::sBuildingFamilyNameMap[0x7000] = cJXString("Shops");
    // Family 0 has no name in the map and so borrows its member's, B1281. It is listed and
    // selected like the others, yet its ID is missing from the result.
    buildings.mFamilies = {{0x7000, {0x501}}, {0, {0x501}}};
    buildings.mBuildings = {0x501, 0x502};
    std::vector<uint32> current = {0x502};
    std::vector<uint32> result;
    Selecting(0xE9264E71, {0, 1, 2, 3});
    EXPECT_TRUE(editor->DoSelectBuildingFamiliesUI(result, &current));
    tEditor::sBuildingFamilyNameMap.erase(0x7000);
    EXPECT_EQ(listed, (std::vector<std::string>{"0x00000000 Family: B1281", "0x00000501 Bldg: B1281",
                                                "0x00000502 Bldg: B1282", "0x00007000 Family: Shops"}))
        << "sorted by ID";
    // The current ID 0x502 lands on row 2 because families and buildings are sorted together by
    // ID.
    EXPECT_EQ(preselected, std::vector<int32>{2});
    EXPECT_EQ(result, (std::vector<uint32>{0x501, 0x502, 0x7000})) << "0 is never returned";

    buildings.mFamilies.clear();
    buildings.mBuildings.clear();
    for (uint32 id = 1; id <= 40; ++id)
        buildings.mBuildings.push_back(id);
    std::vector<int32> every;
    for (int32 row = 0; row < 40; ++row)
        every.push_back(row);
    // Selects 40 non-zero IDs, more than the limit of 32. The result is cleared next so that its
    // size speaks for this call alone.
    Selecting(0xE9264E71, every);
    result.clear();
    EXPECT_TRUE(editor->DoSelectBuildingFamiliesUI(result, nullptr));
    EXPECT_LE(result.size(), 32u);
    EXPECT_FALSE(result.empty());
}

// The two flags choose whether families, marked (F), and single props, marked (P), are listed.
// Family 0x900 has no name of its own and shows its member's, P49, so the mark and the ID are what
// tell the two rows apart.
TEST_F(LotMenusTest, ThePropDialogMarksFamiliesAndPropsAsAsked)
{
    props.mFamilies = {{0x900, {0x31}}};
    props.mProps = {0x31};
    const struct
    {
        bool families;
        bool singles;
        std::vector<std::string> rows;
    } cases[] = {
        {true, true, {"0x00000031 P49 (P)", "0x00000900 P49 (F)"}},
        {true, false, {"0x00000900 P49 (F)"}},
        {false, true, {"0x00000031 P49 (P)"}},
    };
    for (const auto& c : cases)
    {
        std::vector<uint32> result;
        Selecting(0x097CEFB1, {});
        EXPECT_TRUE(editor->DoSelectPropFamiliesUI(result, nullptr, c.families, c.singles));
        EXPECT_EQ(listed, c.rows);
    }
}

// A name in the map wins even when the family has members: 0x10 gives Houses, not B1. Otherwise
// members are joined up to eight, and the dots appear from the ninth on, so exactly eight members
// end without them. A family with neither gets the placeholder.
TEST_F(LotMenusTest, FamilyNamesComeFromTheMapElseUpToEightMembersElseAPlaceholder)
{
    const cVQMLotEditorNameLookups::FamilyNameMap named = {{0x10, cJXString("Houses")}};
    const cVQMLotEditorNameLookups::FamilyNameMap none;
    const cVQMLotEditorNameLookups names(named, named, none);
    std::vector<uint32> nine;
    for (uint32 id = 1; id <= 9; ++id)
        nine.push_back(id);
    buildings.mBuildings = nine;
    buildings.mFamilies = {{0x10, {1}}, {0x20, nine}, {0x30, {1, 2, 3, 4, 5, 6, 7, 8}}};
    const struct
    {
        uint32 family;
        const char* name;
    } cases[] = {
        {0x10, "Houses"},
        {0x20, "B1, B2, B3, B4, B5, B6, B7, B8, ..."},
        {0x30, "B1, B2, B3, B4, B5, B6, B7, B8"},
        {0x40, "<Family>"},
    };
    for (const auto& c : cases)
    {
        cJXString name;
        names.GetBuildingFamilyName(c.family, name, &buildings);
        EXPECT_EQ(Text(name), c.name);
    }
    props.mProps = {7};
    // Member 8 is not in mProps and so is not a valid type. It appears as <Prop> within the list
    // instead of being left out.
    props.mFamilies = {{0x50, {7, 8}}};
    cJXString name;
    names.GetPropFamilyName(0x50, name, &props);
    EXPECT_EQ(Text(name), "P7, <Prop>");
    names.GetFloraFamilyName(0x10, name);
    EXPECT_EQ(Text(name), "Houses");
    names.GetFloraFamilyName(0x11, name);
    EXPECT_EQ(Text(name), "<Flora>");
    names.GetBuildingName(0x99, name, &buildings);
    EXPECT_EQ(Text(name), "<Building>");
}

// The type returned and the text go together. Brick, whose property 0x68FCFF37 is 1, gives 3 and
// the suffix Algorithmic, and an exemplar without any property gives 1 and Custom.
TEST_F(LotMenusTest, FoundationNamesTellTheirImplementation)
{
    cJXAutoRefCount<cListingResourceManager> resources(new cListingResourceManager);
    WL::spRM = resources;
    cJXAutoRefCount<cKZResExemplar> brick(new cKZResExemplar);
    cKZPropertyHelp::SetPropertyValue(brick, 0x00000020, cJXString("Brick"));
    cKZPropertyHelp::SetPropertyValue(brick, 0x68FCFF37, uint32(1));
    cJXAutoRefCount<cKZResExemplar> plain(new cKZResExemplar);
    resources->mObjects[{0x6534284A, 2, 1}] =
        static_cast<cIKZResExemplar*>(static_cast<cKZResExemplar*>(brick));
    resources->mObjects[{0x6534284A, 2, 2}] =
        static_cast<cIKZResExemplar*>(static_cast<cKZResExemplar*>(plain));
    // Foundation 3 has a key with no resource behind it, and 4 has no key at all. The look-up
    // stops at different points for them but must end in the same type 0 and the same text.
    buildings.mFoundations = {{1, {0x6534284A, 2, 1}}, {2, {0x6534284A, 2, 2}}, {3, {0x6534284A, 2, 3}}};
    const struct
    {
        uint32 id;
        int type;
        const char* name;
    } cases[] = {
        {1, 3, "Brick (Algorithmic)"},
        {2, 1, "Custom"},
        {3, 0, "Unknown implementation type"},
        {4, 0, "Unknown implementation type"},
    };
    const cVQMLotEditorNameLookups names = tEditor::NameLookups();
    for (const auto& c : cases)
    {
        cJXString name;
        EXPECT_EQ(names.GetFoundationNameAndImplementationType(c.id, name, &buildings), c.type) << c.id;
        EXPECT_EQ(Text(name), c.name);
    }
}

// Adding the foundation the lot already has changes nothing. A different one removes the old
// object and appends the new, so the prop moves from index 2 to 1. An ID of 0 removes without
// adding.
TEST_F(LotMenusTest, TheLotKeepsOneFoundationObject)
{
    Add(tObject::Square(tObject::kBuilding, 16.0f, 16.0f, 4.0f, 5));
    editor->AddLotFoundation(0x11, true);
    ASSERT_EQ(Objects().size(), 2u);
    const uint32 instance = Objects()[1].mObjectInstance;
    editor->AddLotFoundation(0x11, true);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Objects()[1].mObjectInstance, instance) << "the same foundation stays as it was";
    Add(tObject::Square(tObject::kProp, 16.0f, 16.0f, 1.0f, 6));
    editor->AddLotFoundation(0x22, true);
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Objects()[1].mKind, tObject::kProp);
    EXPECT_EQ(Objects()[2].mFirstValue, 0x22u) << "the new one goes at the end";

    // A copy, not a reference, since the push_back below may move the vector's storage. It gives
    // the lot two foundation objects, 0x22 and 0x33, to show that one call removes just the first.
    tObject second = Objects()[2];
    second.mFirstValue = 0x33;
    Objects().push_back(second);
    editor->AddLotFoundation(0, false);
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Objects()[2].mFirstValue, 0x33u) << "only the first goes";
}

TEST_F(LotMenusTest, LotTexturesLieFiveInstancesApartWithTheirThumbnailsThreeAbove)
{
    // The input is sorted, then an ID is kept when it lies at least five above the last one kept:
    // after 0x1000, the next is 0x1005.
    EXPECT_EQ(cVQMLotBaseTextureList::ThinInstances({0x1005, 0x1000, 0x1001, 0x1004, 0x1002, 0x1003}),
              (std::vector<uint32>{0x1000, 0x1005}));
    // From 3 the duplicate 3 and 7 are dropped and 8 is kept. The pair at the top guards against
    // overflow: 0xFFFFFFFE + 5 wraps to 3 in 32 bits, and a comparison against that sum would
    // wrongly let 0xFFFFFFFF through.
    EXPECT_EQ(cVQMLotBaseTextureList::ThinInstances({0xFFFFFFFE, 0xFFFFFFFF, 3, 3, 7, 8}),
              (std::vector<uint32>{3, 8, 0xFFFFFFFE}));

    // Static so that the registered pointer stays valid even if the fatal assertion below leaves
    // the test before RemoveDirector is reached.
    static cBufferDirector buffers;
    JXGetCOMDllDirector()->AddDirector(&buffers);
    cJXAutoRefCount<cListingResourceManager> resources(new cListingResourceManager);
    WL::spRM = resources;
    cJXAutoRefCount<cJXStringResource> image(new cJXStringResource);
    // A string resource stored where an image is expected: the key is found, but the object cannot
    // be turned into a picture.
    cIHBUnknown* undecodable = static_cast<cIHBString*>(static_cast<cJXStringResource*>(image));
    for (uint32 instance = 0x1000; instance <= 0x1005; ++instance)
        resources->mObjects[{0x7AB50E44, 0x0986135E, instance}] = undecodable;
    // An instance under another group, 0x1111, which must not appear among the lot textures.
    resources->mObjects[{0x7AB50E44, 0x1111, 0x2000}] = undecodable;
    std::vector<uint32> ids;
    editor->GetAllLotBaseTextureTypes(ids);
    EXPECT_EQ(ids, (std::vector<uint32>{0x1000, 0x1005}));
    const auto asked = [&](uint32 instance)
    {
        return std::count(resources->mAsked.begin(), resources->mAsked.end(),
                          cHBPersistResourceKey{0x7AB50E44, 0x0986135E, instance});
    };
    // The thumbnail's instance is the texture's plus three: 0x1003 for 0x1000 and 0x1008 for
    // 0x1005. The first exists but cannot be decoded, the second is absent, and each is asked for
    // once.
    EXPECT_EQ(asked(0x1003), 1);
    EXPECT_EQ(asked(0x1008), 1);
    cIHBBuffer* thumbnail = editor->LotBaseTextures().Thumbnail(0);
    ASSERT_NE(thumbnail, nullptr) << "an undecodable thumbnail is replaced";
    EXPECT_EQ(thumbnail->Width(), 32u);
    EXPECT_EQ(thumbnail->Height(), 32u);
    // The replacement is a 32 by 32 buffer in red. The colour is compared in the buffer's own
    // pixel format, so the check does not depend on which format that is.
    EXPECT_EQ(thumbnail->GetPixel(5, 5), thumbnail->ConvertRGBValueToNative(255, 0, 0));

    resources->mObjects.clear();
    editor->GetAllLotBaseTextureTypes(ids);
    // The resources are gone, so the two IDs cannot come from a new search. The list passed in
    // still held two entries, so a call that appended a second copy would give four.
    EXPECT_EQ(ids.size(), 2u) << "built once, kept";
    JXGetCOMDllDirector()->RemoveDirector(&buffers);
}

// The compatibilities dialog

TEST_F(LotMenusTest, CompatibilitiesShowTheSetsAndStoreWhatTheDesignerLeaves)
{
    // Bit n of a set is row n - 1 of its grid: zone types 1 and 9 show as rows 0 and 8, and wealth
    // type 3 as row 2.
    Lot().ZoneTypes().set(1).set(9);
    Lot().WealthTypes().set(3);
    Lot().SetSlopes(12.9f, 2.5f, 30.0f);
    Lot().SetGrowthStage(0);
    // 0x09 is binary 1001, so the first and the last of the four road boxes must be checked.
    Lot().SetRequiredRoads(0x09);
    Lot().SetCompatibleWithWater(true);
    std::map<uint32, std::vector<int32>> selectedRows;
    std::map<uint32, int> values;
    std::vector<bool> roads;
    bool water = false;
    answer = [&](cIHBWin& window)
    {
        for (uint32 grid : {0x49405340u, 0x49405342u, 0x49405343u})
            if (const cJXAutoRefCount<cIHBWinGrid> list = Find<cIHBWinGrid>(window, grid))
            {
                for (int32 row = 0; row < 20; ++row)
                    if (list->GetCellIsSelected(0, row))
                        selectedRows[grid].push_back(row);
                // Each grid is left with nothing selected, which has to empty the zone and wealth
                // sets once the dialog is accepted.
                list->ClearSelection();
            }
        for (uint32 spinner : {0x294053DAu, 0xE9B98665u, 0xE9B98666u, 0xC9B981C9u})
            values[spinner] = Find<cIHBWinSpinner>(window, spinner)->GetValue();
        // Of the four spinners this alone is changed. The others stay as shown, so the test can
        // tell an edited value from one merely displayed.
        Find<cIHBWinSpinner>(window, 0xE9B98666)->SetValue(4);
        for (uint32 box = 0xCA4A929A; box <= 0xCA4A929D; ++box)
        {
            roads.push_back(Find<cIHBWinBtn>(window, box)->IsChecked());
            Find<cIHBWinBtn>(window, box)->SetChecked(false);
        }
        water = Find<cIHBWinBtn>(window, 0x294053DB)->IsChecked();
        Find<cIHBWinBtn>(window, 0x294053DB)->SetChecked(false);
        return uint64(tEditor::kDialogOK);
    };
    EXPECT_TRUE(editor->DoSetLotCompatibilitiesUI());
    EXPECT_EQ(selectedRows[0x49405340], (std::vector<int32>{0, 8}));
    EXPECT_EQ(selectedRows[0x49405342], (std::vector<int32>{2}));
    EXPECT_TRUE(selectedRows[0x49405343].empty());
    // Spinners hold whole numbers and the fraction is cut off, not rounded: 12.9 shows as 12 and
    // 2.5 as 2.
    EXPECT_EQ(values,
              (std::map<uint32, int>{{0x294053DA, 30}, {0xE9B98665, 12}, {0xE9B98666, 2}, {0xC9B981C9, 0}}));
    EXPECT_EQ(roads, (std::vector<bool>{true, false, false, true}));
    EXPECT_TRUE(water);

    EXPECT_TRUE(Lot().ZoneTypes().none());
    EXPECT_TRUE(Lot().WealthTypes().none());
    EXPECT_FLOAT_EQ(Lot().GetMaximumSlope(), 12.9f) << "an untouched spinner keeps the fraction";
    EXPECT_FLOAT_EQ(Lot().GetMinimumSlope(), 4.0f);
    // The stage was 0 and the spinner showed 0, yet 1 is stored, so accepting the dialog raises a
    // stage of 0 to 1.
    EXPECT_EQ(Lot().GetGrowthStage(), 1);
    EXPECT_EQ(Lot().GetRequiredRoadBits(), 0);
    EXPECT_TRUE(Lot().IsCompatibleWithWater()) << "the water box only shows";
    EXPECT_TRUE(Modified());

    layouts->mMissing = {0x49405342};
    Lot().WealthTypes().set(2);
    // Replaces the earlier answer with one that touches no control, so wealth type 2 can survive
    // only because the missing grid is passed over.
    answer = [](cIHBWin&) { return uint64(tEditor::kDialogOK); };
    EXPECT_TRUE(editor->DoSetLotCompatibilitiesUI());
    EXPECT_TRUE(Lot().WealthTypes().test(2)) << "a grid the layout lacks leaves its set";
}
} // namespace
