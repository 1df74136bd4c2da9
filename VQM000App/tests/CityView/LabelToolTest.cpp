/*
 * Drives the tool that writes, turns and moves text labels, and the tool that removes signs and
 * labels, through their key, mouse and dialog calls in a fake city. Labels laid through
 * UpdateTextDecal go to a recording decal, whose place, height, colour and orientation show how
 * the network piece or water under the point decides the layout. Labels written by clicks are real
 * occupants, which the fixture also enters in a map by cell so that later picks find them. The
 * fakes are published through WL globals before Init and withdrawn after Shutdown; the removal
 * fixture builds on the label fixture.
 */
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/tests/FakeTextEdit.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "VQM000App/CityView/LabelTools/VQMSignAndLabelTools.h"
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlLabelTool.h"
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlSignLabelDemolish.h"
#include "VQM000App/tests/CityView/SignToolWorld.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Occupants/cIVQMTextDecalOccupant.h"
#include "VQMLib/Occupants/cVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cVQMTextDecalOccupant.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace
{
using tLabelTool = cVQMViewInputControlLabelTool;
using tLabelNet = cIVQMNetworkManager::eNetworkType;

// The network type serves as a bit number, giving the same kind of mask that the find calls test
// with HasAnyNetworkFlag.
constexpr uint32 LabelTestBit(tLabelNet type)
{
    return 1u << type;
}

// A piece with one edge word per network type.
class cLabelTestPiece : public cUncounted<cNullVQMNetworkOccupant>
{
public:
    cLabelTestPiece(tLabelNet type, uint32 edges)
    {
        SetNetworkFlag(LabelTestBit(type));
        mEdges[type] = edges;
    }
    // A type the piece was not built with reads as 0, because the map's index operator inserts a
    // zero entry.
    uint32 GetEdgeTypesFlag(eNetworkType type) override { return mEdges[type]; }

    std::map<eNetworkType, uint32> mEdges;
};

// The pieces of 16 m cells, found by cell or by point.
class cLabelTestNetworks : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    // The piece stays owned by mPieces, so the pointer is good until its entry is replaced or the
    // map cleared. A piece whose type is outside the mask counts as no piece; the last argument
    // makes no difference here.
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 mask, bool) override
    {
        const auto found = mPieces.find({x, z});
        return found != mPieces.end() && found->second->HasAnyNetworkFlag(mask) ? found->second.get()
                                                                                : nullptr;
    }
    cIVQMNetworkOccupant* FindNetworkOccupant(const float* position, uint32 mask, bool all) override
    {
        // Height is ignored. Rounding with floor keeps negative points apart from cell 0: x = -3
        // gives cell -1, where a plain cast would give 0. The point (67, 7, 109) gives cell (4,
        // 6).
        return FindNetworkOccupant(int(std::floor(position[0] / 16)), int(std::floor(position[2] / 16)), mask,
                                   all);
    }

    std::map<tSignToolPoint, std::unique_ptr<cLabelTestPiece>> mPieces;
};

class cLabelTestCity : public cFakeCity
{
public:
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = int(std::floor(x / 16));
        cellZ = int(std::floor(z / 16));
    }
    void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        // Half a cell is added to the cell's low corner, so cell (4, 6) has its centre at (72,
        // 104), the base of the expected places in the road cases.
        x = 16.0f * float(cellX) + 8;
        z = 16.0f * float(cellZ) + 8;
    }
};

// Finds the labels the test lays by the cell they stand on.
class cLabelTestOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // On success the caller receives a counted reference and has to release it. With no occupant
    // in the cell, or one the filter refuses, the out pointer is left untouched.
    bool GetFirstOccupantByPosition(cIVQMOccupant*& out, float x, float z,
                                    cIVQMOccupantFilter* filter) override
    {
        const auto found = mByCell.find({int(std::floor(x / 16)), int(std::floor(z / 16))});
        if (found == mByCell.end() || (filter && !filter->IsOccupantIncluded(found->second)))
            return false;
        out = found->second;
        out->AddRef();
        return true;
    }

    std::map<tSignToolPoint, cIVQMOccupant*> mByCell;
};

// A label that keeps what it is given.
class cLabelTestDecal : public cFakePropOccupant, public cIVQMTextDecalOccupant
{
public:
    // The decal interface is answered here because the prop base does not supply it; other ids go
    // on to the base.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMTextDecalOccupant::kIID)
            return cFakePropOccupant::QueryInterface(iid, out);
        *out = static_cast<cIVQMTextDecalOccupant*>(this);
        return true;
    }
    // The count is fixed because the label is a plain member of the fixture, which decides its
    // lifetime; a release must not delete it.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    cIVQMOccupant* AsOccupant() override { return this; }
    void SetText(cIHBString&) override {}
    void GetText(cIHBString&) override {}
    void SetTextHeight(float height) override { mHeight = height; }
    void SetDynamic(bool) override {}
    void SetTextColor(cQ3DVector3 colour) override { mColour = colour; }
    void SetOrientation(TextDecalOrientation orientation) override { mOrientation = int(orientation); }
    using cFakePropOccupant::SetOrientation;
    void SetAlpha(float) override {}
    // Keeps x and z and drops the height, position[1].
    void SetPosition(const float position[3]) override { mPlace = {position[0], position[2]}; }

    std::pair<float, float> mPlace;
    float mHeight = 0;
    cQ3DVector3 mColour{};
    // Starts at a value outside the orientations 0 to 3 used in these tests, so a label that was
    // never turned can be told apart.
    int mOrientation = -1;
};

const cQ3DVector3 kLabelTestRoadColour{1.0f, 0.902f, 0.0f};

// Notes the messages posted to end modal runs and where the focus goes.
class cLabelDialogManager : public FakeWinMgr
{
public:
    struct Post
    {
        uint32 type;
        uint64 window, result;
        bool operator==(const Post&) const = default;
    };

    // The post is recorded and not delivered, so no modal run has to exist; a test compares the
    // list with the ends it expects.
    bool HBWinMsgPost(uint32 type, uint64 window, uint64 result) override
    {
        mPosts.push_back({type, window, result});
        return true;
    }
    cIHBWin* HBSetFocus(cIHBWin* window) override { return mpFocused = window; }

    std::vector<Post> mPosts;
    cIHBWin* mpFocused = nullptr;
};

// The edit dialog with its text editor, or without one.
class cLabelDialog : public cHBWin
{
public:
    cIHBWinMgr* GetWindowManager() override { return mpManager; }
    // Any other id yields null, and so does the editor's id until mpEditor is set, which gives the
    // case of a dialog without an editor.
    cIHBWin* GetChildWindowFromIDRecursive(uint32 id) override
    {
        return id == cVQMViewInputControlLabelTool::kTextEditID ? mpEditor : nullptr;
    }

    cIHBWinMgr* mpManager = nullptr;
    cIHBWin* mpEditor = nullptr;
};

cHBMessage LabelDialogMessage(uint32 type, uint64 data1, uint64 data2, uint64 data3)
{
    cHBMessage message;
    message.mType = type;
    message.mData1 = data1;
    message.mData2 = data2;
    message.mData3 = data3;
    return message;
}
} // namespace

class LabelTool : public ::testing::Test, public cSignToolSetting
{
protected:
    LabelTool()
    {
        // The tool is made and initialised after its city, networks and occupants are published,
        // and the destructor undoes this in reverse.
        WL::spCity = &mCity;
        WL::spTrafficNetworkMap = &mNetworks;
        WL::spOccupantManager = &mOccupants;
        mTool = new tLabelTool;
        mTool->Init();
    }
    ~LabelTool() override
    {
        mTool->Shutdown();
        mTool = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spCity = nullptr;
    }

    void AddPiece(int x, int z, tLabelNet type, uint32 edges)
    {
        mNetworks.mPieces[{x, z}] = std::make_unique<cLabelTestPiece>(type, edges);
    }
    // Lays the test label at a point inside cell (x, z).
    void LayAt(int x, int z)
    {
        // The point lies 3 and 13 into the cell, away from the centre at 8 and 8, so a label moved
        // to the centre differs from one left at its point. Cell (2, 2) gives (35, 45).
        const float point[3] = {16.0f * float(x) + 3, 7, 16.0f * float(z) + 13};
        mTool->UpdateTextDecal(point, &mLabel);
    }
    std::pair<float, float> LaidPlace() const { return mLabel.mPlace; }
    // Writes a label with a click at cell (x, y); the renderer finds it there.
    cVQMTextDecalOccupant* WriteLabel(int x, int y)
    {
        mTool->OnMouseDownL(x, y, 0);
        mTool->OnMouseUpL(x, y, 0);
        auto* label = static_cast<cVQMTextDecalOccupant*>(mTool->GetSelection());
        if (label)
            mOccupants.mByCell[{x, y}] = label->AsOccupant();
        return label;
    }

    cLabelTestCity mCity;
    cLabelTestNetworks mNetworks;
    cLabelTestOccupants mOccupants;
    cLabelTestDecal mLabel;
    cJXAutoRefCount<tLabelTool> mTool;
};

TEST_F(LabelTool, RoadsCentreTurnAndSizeTheLabel)
{
    struct Case
    {
        const char* name;
        tLabelNet type;
        uint32 edges;
        int orientation;
        float dx, dz;
        float height;
    };
    // Byte n of the edge word, counted from the lowest, belongs to side n: 0x00000102 has 0x02 on
    // side 0 and 0x01 on side 1. The corner offsets show the directions: side 0 is towards lower
    // x, 1 lower z, 2 higher x and 3 higher z, and a corner pulls the label 4 m towards both its
    // sides. Sides 0 and 1 thus expect (72 - 4, 104 - 4) = (68, 100). An avenue's offset of 8 m
    // reaches the cell's border, as in the straight half at (64, 96).
    const Case cases[] = {
        {"straight street across", cIVQMNetworkManager::kStreet, 0x00020002, 1, 0, 0, 0.64f},
        {"dead-end road open on side 1", cIVQMNetworkManager::kRoad, 0x00000200, 0, 0, 0, 0.8f},
        {"road corner of sides 0 and 1", cIVQMNetworkManager::kRoad, 0x00000102, 2, -4, -4, 0.8f},
        {"road corner of sides 2 and 3", cIVQMNetworkManager::kRoad, 0x03020000, 2, 4, 4, 0.8f},
        {"one-way corner of sides 0 and 3", cIVQMNetworkManager::kOneWayRoad, 0x01000002, 3, -4, 4, 0.8f},
        {"rail corner of sides 1 and 2", cIVQMNetworkManager::kRail, 0x00010200, 3, 4, -4, 0.8f},
        {"four-way street", cIVQMNetworkManager::kStreet, 0x02020202, 1, 0, 0, 0.64f},
        {"avenue straight half", cIVQMNetworkManager::kAvenue, 0x00010001, 2, -8, -8, 2.0f},
        {"avenue all diagonal", cIVQMNetworkManager::kAvenue, 0x03030303, 3, 0, 0, 2.0f},
        {"avenue end meeting side 3", cIVQMNetworkManager::kAvenue, 0x02030102, 2, -8, 8, 2.0f},
        {"avenue with a half side 1", cIVQMNetworkManager::kAvenue, 0x00020402, 1, 0, -8, 2.0f},
    };
    for (const Case& c : cases)
    {
        // Without this the map would still hold the previous case's piece until AddPiece replaced
        // it; clearing keeps the cases independent.
        mNetworks.mPieces.clear();
        AddPiece(4, 6, c.type, c.edges);
        LayAt(4, 6);
        EXPECT_EQ(mLabel.mOrientation, c.orientation) << c.name;
        EXPECT_EQ(LaidPlace(), std::make_pair(72 + c.dx, 104 + c.dz)) << c.name;
        EXPECT_FLOAT_EQ(mLabel.mHeight, c.height) << c.name;
        EXPECT_EQ(mLabel.mColour, kLabelTestRoadColour) << c.name;
        EXPECT_EQ(mTool->GetOrientation(), 1) << c.name << ": the tool keeps its own orientation";
    }
}

TEST_F(LabelTool, OpenGroundAndWaterKeepThePointAndTheToolsOrientation)
{
    LayAt(2, 2);
    EXPECT_EQ(LaidPlace(), std::make_pair(35.0f, 45.0f));
    EXPECT_FLOAT_EQ(mLabel.mHeight, 2.0f);
    EXPECT_EQ(mLabel.mColour, (cQ3DVector3{0.5f, 1.0f, 0.5f}));
    EXPECT_EQ(mLabel.mOrientation, 1);

    // The road piece alone would centre the label at (40, 40) and give orientation 0, so the
    // unchanged point and orientation 1 show that the piece is passed over on water.
    mTerrain.mWaterCells.insert({2, 2});
    AddPiece(2, 2, cIVQMNetworkManager::kRoad, 0x00000200);
    LayAt(2, 2);
    EXPECT_EQ(mLabel.mColour, (cQ3DVector3{0.5f, 0.5f, 1.0f})) << "water wins over a bridge's road";
    EXPECT_EQ(mLabel.mOrientation, 1);
    EXPECT_EQ(LaidPlace(), std::make_pair(35.0f, 45.0f));
}

TEST_F(LabelTool, HomeAndEndTurnTheSelectedLabel)
{
    cVQMTextDecalOccupant* label = WriteLabel(3, 3);
    ASSERT_NE(label, nullptr);
    std::vector<int> orientations;
    for (int press = 0; press < 4; ++press)
    {
        EXPECT_FALSE(mTool->OnKeyDown(tLabelTool::kEndKey, 0)) << "the view sees the key too";
        orientations.push_back(mTool->GetOrientation());
    }
    // From orientation 1, End steps through 3, 0 and 2 and back to 1. Home takes the same ring the
    // other way, so one press from 1 gives 2.
    EXPECT_EQ(orientations, (std::vector<int>{3, 0, 2, 1}));
    mTool->OnKeyDown(tLabelTool::kHomeKey, 0);
    EXPECT_EQ(mTool->GetOrientation(), 2);
}

TEST_F(LabelTool, AClickOnGroundWritesALabelThatAClickAndDragMoves)
{
    // The rotation has to be set before the click, since the tool takes its orientation from the
    // view by the time the label is written: 0 here, against 1 in the unturned view.
    mView.mRotation = 1;
    cVQMTextDecalOccupant* label = WriteLabel(3, 3);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(mProps.mProps.size(), 1u) << "the dialog without its layout keeps the label";
    EXPECT_EQ(mTool->GetOrientation(), 0) << "a turned view turns the tool";
    EXPECT_FLOAT_EQ(label->GetAlpha(), 0.7f);

    AddPiece(5, 3, cIVQMNetworkManager::kStreet, 0x00020002);
    // The press finds the label through the map entry for cell (3, 3) but does not yet drag it.
    // The first move starts the drag and makes the label dynamic until the release.
    mTool->OnMouseDownL(3, 3, 0);
    EXPECT_EQ(mTool->GetState(), tLabelTool::kPressed);
    mTool->OnMouseMove(5, 3, 0);
    EXPECT_EQ(mTool->GetState(), tLabelTool::kDragging);
    EXPECT_TRUE(label->IsDynamic());
    EXPECT_FALSE(mTool->OnKeyDown(VQMSignAndLabelTools::kDeleteKey, 0))
        << "Delete does nothing during a drag";
    // The release lays the label by the rules for the piece under it: the centre of cell (5, 3) is
    // (16 * 5 + 8, 16 * 3 + 8) = (88, 56), and a street gives height 0.64.
    mTool->OnMouseUpL(5, 3, 0);
    EXPECT_FALSE(label->IsDynamic());
    EXPECT_FLOAT_EQ(label->GetTextHeight(), 0.64f);
    float position[3];
    label->GetPosition(position);
    EXPECT_EQ(position[0], 88.0f);
    EXPECT_EQ(position[2], 56.0f);
    const std::vector<uint32> sounds{VQMSignAndLabelTools::kPickUpSound, VQMSignAndLabelTools::kPutDownSound};
    // The whole list is compared, so writing the label must not have added a sound of its own.
    EXPECT_EQ(StartedSounds(), sounds);

    EXPECT_TRUE(mTool->OnKeyDown(VQMSignAndLabelTools::kDeleteKey, 0));
    EXPECT_TRUE(mProps.mProps.empty());
    EXPECT_EQ(mTool->GetSelection(), nullptr);
}

TEST_F(LabelTool, HoverHighlightsTheLabelUnderThePointer)
{
    cVQMTextDecalOccupant* label = WriteLabel(1, 1);
    // Cell (8, 8) holds nothing, so the new label loses its selection and drops from the
    // highlighted alpha 0.7 to 0.5.
    mTool->OnMouseMove(8, 8, 0);
    EXPECT_EQ(mTool->GetSelection(), nullptr);
    EXPECT_FLOAT_EQ(label->GetAlpha(), 0.5f);
    mTool->OnMouseMove(1, 1, 0);
    EXPECT_EQ(mTool->GetSelection(), label);
    EXPECT_FLOAT_EQ(label->GetAlpha(), 0.7f);
    // A miss makes the pick at this point fail. The press is then left to others, and the move
    // drops the selection although no other label was reached.
    mRenderer.mMisses.insert({2, 2});
    EXPECT_FALSE(mTool->OnMouseDownL(2, 2, 0)) << "a press off the terrain is not consumed";
    mTool->OnMouseMove(2, 2, 0);
    EXPECT_EQ(mTool->GetSelection(), nullptr);
}

TEST_F(LabelTool, TheDialogsButtonsAndReturnEndItsRunAndTheFocusGoesToItsEditor)
{
    cLabelDialogManager manager;
    cJXAutoRefCount<cLabelDialog> dialog(new cLabelDialog);
    cJXAutoRefCount<cFakeTextEdit> editor(new cFakeTextEdit);
    dialog->mpManager = &manager;
    // The address is taken through cIHBWin, the type that names a window in the messages; a
    // derived pointer could hold a different address.
    const uint64 window = uint64(reinterpret_cast<uintptr_t>(static_cast<cIHBWin*>(dialog.operator->())));
    const cHBMessage returnKey = LabelDialogMessage(cHBMessage::Character, 13, 0, 0);
    const cHBMessage letterKey = LabelDialogMessage(cHBMessage::Character, 'a', 0, 0);
    struct Case
    {
        const char* name;
        cHBMessage message;
        bool consumed;
        std::vector<uint64> ends;
    };
    const auto notify = [](uint32 id)
    { return LabelDialogMessage(cHBMessage::Command, cHBMessage::kStandardNotification, id, 0); };
    // The message carries the key's address, not a copy, so the key must outlive the DoMessage
    // call. returnKey and letterKey last for the whole test; a temporary would leave a dangling
    // address.
    const auto preview = [](const cHBMessage& key)
    {
        return LabelDialogMessage(cHBMessage::KeyPreview, 0, cHBMessage::Character,
                                  uint64(reinterpret_cast<uintptr_t>(&key)));
    };
    // A button's notification is consumed and ends the run with the button's own id. Return ends
    // it with the OK id but is not consumed, so a test of the return value alone would miss it.
    const Case cases[] = {
        {"OK", notify(tLabelTool::kOkButtonID), true, {tLabelTool::kOkButtonID}},
        {"cancel", notify(tLabelTool::kCancelButtonID), true, {tLabelTool::kCancelButtonID}},
        {"third button", notify(tLabelTool::kThirdButtonID), true, {tLabelTool::kThirdButtonID}},
        {"another control", notify(0x1234), false, {}},
        {"Return in the text", preview(returnKey), false, {tLabelTool::kOkButtonID}},
        {"another character", preview(letterKey), false, {}},
    };
    for (const Case& c : cases)
    {
        manager.mPosts.clear();
        // The cases are const, so DoMessage is given a copy.
        cHBMessage message = c.message;
        EXPECT_EQ(mTool->DoMessage(dialog, message), c.consumed) << c.name;
        std::vector<cLabelDialogManager::Post> expected;
        for (uint64 id : c.ends)
            expected.push_back({cHBMessage::DlgEnd, window, id});
        EXPECT_EQ(manager.mPosts, expected) << c.name;
    }

    // The focus message is consumed with or without an editor; the difference lies in whether the
    // manager is asked to move the focus.
    cHBMessage focus = LabelDialogMessage(cHBMessage::SetFocus, 0, 0, 0);
    EXPECT_TRUE(mTool->DoMessage(dialog, focus));
    EXPECT_EQ(manager.mpFocused, nullptr) << "no editor, no focus to give";
    dialog->mpEditor = editor;
    EXPECT_TRUE(mTool->DoMessage(dialog, focus));
    EXPECT_EQ(manager.mpFocused, static_cast<cIHBWin*>(editor.operator->()));
}

// The removal tool, in the label tool's city: a sign stands at screen
// point (2, 2), a label lies on cell (4, 4).
class SignLabelDemolishTool : public LabelTool
{
protected:
    SignLabelDemolishTool()
    {
        mSign = new cVQMSignpostOccupant;
        mDecal = new cVQMTextDecalOccupant;
        mProps.AddCityProp(mSign->AsOccupant());
        mProps.AddCityProp(mDecal->AsOccupant());
        // The two occupants are found by different routes: the sign by the renderer's pick at a
        // screen point, the label by the occupant manager at its cell.
        mRenderer.Place(2, 2, mSign->AsOccupant());
        mOccupants.mByCell[{4, 4}] = mDecal->AsOccupant();
        mRemover = new cVQMViewInputControlSignLabelDemolish;
        mRemover->Init();
    }
    // Runs before the label fixture's destructor, so the remover shuts down while the WL globals
    // are still set.
    ~SignLabelDemolishTool() override
    {
        mRemover->Shutdown();
        mRemover = nullptr;
    }
    // Signs and labels are different classes, so both are compared as plain occupants; null stands
    // for no selection.
    cIVQMOccupant* Selected() const
    {
        cIVQMPropOccupant* prop = mRemover->GetSelection();
        return prop ? prop->AsOccupant() : nullptr;
    }
    void Click(int x, int y)
    {
        // The move comes first because hovering makes the selection that the release then removes.
        mRemover->OnMouseMove(x, y, 0);
        mRemover->OnMouseDownL(x, y, 0);
        mRemover->OnMouseUpL(x, y, 0);
    }

    cJXAutoRefCount<cVQMSignpostOccupant> mSign;
    cJXAutoRefCount<cVQMTextDecalOccupant> mDecal;
    cJXAutoRefCount<cVQMViewInputControlSignLabelDemolish> mRemover;
};

TEST_F(SignLabelDemolishTool, HoverHighlightsASignOrALabelAndEachReleaseRemovesOne)
{
    mRemover->OnMouseMove(4, 4, 0);
    EXPECT_EQ(Selected(), mDecal->AsOccupant()) << "a label is found where it lies";
    EXPECT_FLOAT_EQ(mDecal->GetAlpha(), 0.7f);
    mRemover->OnMouseMove(2, 2, 0);
    EXPECT_EQ(Selected(), mSign->AsOccupant());
    // The label's alpha falls back to 0.5 as soon as the sign takes over the selection.
    EXPECT_FLOAT_EQ(mDecal->GetAlpha(), 0.5f);
    mRemover->OnMouseMove(7, 7, 0);
    EXPECT_EQ(Selected(), nullptr);

    Click(2, 2);
    ASSERT_EQ(mProps.mProps.size(), 1u);
    EXPECT_EQ(mProps.mProps[0], mDecal->AsOccupant());
    // The sign is already gone, so this release must neither take the label nor play a sound. The
    // click on (4, 4) then brings the count to two removals and two sounds.
    mRemover->OnMouseUpL(2, 2, 0);
    Click(4, 4);
    EXPECT_TRUE(mProps.mProps.empty());
    EXPECT_EQ(mProps.mRemovals, 2) << "a second release with nothing under the pointer removes nothing";
    const std::vector<uint32> sounds{VQMSignAndLabelTools::kRemovalSound,
                                     VQMSignAndLabelTools::kRemovalSound};
    EXPECT_EQ(StartedSounds(), sounds);
}
