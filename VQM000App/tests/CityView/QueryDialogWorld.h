/*
 * Builds the surroundings in which query dialogs can be made, filled and closed without a screen
 * or a player. cQueryDialogLayouts turns lists of controls into windows, cQueryDialogWinMgr runs
 * them through a callback, and fakes for the fire simulator, zones, lots and buildings supply the
 * figures and record what is written. QueryDialogWorld joins them: SetUp starts the framework with
 * the layouts and points the global services at the fakes, AddStation places a building, and
 * Command stands for a click inside the dialog. TearDown drops the tool while those globals are
 * still set, then clears them.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/tests/CityView/QueryToolWorld.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/NullVQMFireProtectionSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// A window manager whose modal run plays the player's part, then ends with
// the result the dialog posted (1 when it posted none).
class cQueryDialogWinMgr : public FakeWinMgr
{
public:
    // Runs mPlay to its end before returning, so there is no message loop. mEnded is reset for
    // each run, or a result left by an earlier dialog would be returned again.
    uint64 DoModalWin(cIHBWin* window) override
    {
        ++mModalRuns;
        mEnded = false;
        if (mPlay)
            mPlay(window);
        return mEnded ? mResult : 1;
    }
    // Takes only the end-of-dialog message and keeps its last argument as the result; if several
    // are posted in one run, the last one counts. Other messages are refused.
    bool HBWinMsgPost(uint32 type, uint64, uint64 result) override
    {
        if (type != cHBMessage::DlgEnd)
            return false;
        mEnded = true;
        mResult = result;
        return true;
    }

    std::function<void(cIHBWin*)> mPlay;
    int mModalRuns = 0;
    bool mEnded = false;
    uint64 mResult = 1;
};

// A buffer that counts its locks, with the flags of the last one.
class cCountingBuffer : public cHBBuffer
{
public:
    bool Lock(eLockFlags flags) override
    {
        ++mLocks;
        mLastFlags = flags;
        return cHBBuffer::Lock(flags);
    }
    bool Unlock(eLockFlags flags) override
    {
        ++mUnlocks;
        return cHBBuffer::Unlock(flags);
    }
    int mLocks = 0;
    int mUnlocks = 0;
    uint32 mLastFlags = 0;
};

// A bitmap control drawing into a buffer of its own size.
class cMeterControl : public cHBWinBMP
{
public:
    // The target has the control's own size and starts as all zeros, so a pixel that drawing
    // leaves alone stays 0, unlike either band colour.
    cMeterControl(cIHBWinMgr* manager, int32 width, int32 height) : cHBWinBMP(manager, nullptr)
    {
        SetArea(0, 0, width, height);
        mpTarget->Init(uint32(width), uint32(height), {cHBBufferColorType::kColorType8888, 32});
        mpTarget->Fill(0, nullptr);
        mArea = {0, 0, width, height};
    }
    cIHBBuffer* GetBufferToDrawTo() override { return mpTarget; }
    const cJXRect& GetAreaToDrawTo() override { return mArea; }

    cJXAutoRefCount<cCountingBuffer> mpTarget{new cCountingBuffer};
    cJXRect mArea;
};

// The meter image: its upper half the filled band, its lower half the empty one.
inline constexpr uint32 kFilledColour = 0xFF00FF00;
inline constexpr uint32 kEmptyColour = 0xFFFF0000;

// With height 4, rows 0 and 1 are filled and rows 2 and 3 empty. The division rounds down, so an
// odd height gives its extra row to the empty band: for 5 it is two against three.
inline cJXAutoRefCount<cHBBuffer> MeterImage(uint32 width, uint32 height)
{
    cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
    image->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
    image->Fill(kFilledColour, 0, 0, int32(width), int32(height / 2), nullptr);
    image->Fill(kEmptyColour, 0, int32(height / 2), int32(width), int32(height), nullptr);
    return image;
}

// Builds the dialog layouts the tests name: a general window holding the
// controls listed, by ID and kind.
class cQueryDialogLayouts : public cNullUIScripts
{
public:
    enum Kind
    {
        kGeneral,
        kEditor,
        kMeter,
        kSlider,
        kText,
        kButton,
    };
    struct Control
    {
        uint32 id;
        Kind kind;
        // 0 puts the control directly in the dialog, so a control with ID 0 cannot be named as a
        // parent.
        uint32 parent = 0;
    };

    explicit cQueryDialogLayouts(FakeWinMgr& manager) : mManager(manager) {}
    // Requests are recorded whether or not they succeed, so tests can see which layout was asked
    // for. The output stays null unless the group matches and the instance is listed. The parent
    // window passed in is ignored, so the dialog starts detached.
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin*, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        mAsked.push_back(key.instance);
        const auto layout = mLayouts.find(key.instance);
        if (key.group != cVQMViewInputControlQuery::kLayoutGroup || layout == mLayouts.end())
            return false;
        cJXAutoRefCount<cIHBWin> root(new cHBWinGen(&mManager, nullptr));
        root->SetID(id);
        root->SetArea(0, 0, 300, 200);
        for (const Control& control : layout->second)
        {
            // Looked up among the windows added so far, so a parent must come before its children
            // in the list.
            cIHBWin* parent =
                control.parent ? root->GetChildWindowFromIDRecursive(control.parent) : root.operator->();
            cJXAutoRefCount<cIHBWin> child = Make(control.kind);
            child->SetID(control.id);
            parent->ChildAdd(child);
        }
        // Keeps the last dialog alive after its caller lets go, for checks made once it has
        // closed.
        mpLast = root;
        return root->QueryInterface(iid, out);
    }

    std::map<uint32, std::vector<Control>> mLayouts;
    std::vector<uint32> mAsked;
    cJXAutoRefCount<cIHBWin> mpLast;

private:
    // Makes one control of the kind, gives it the fake manager and enters it in that manager's
    // list of valid windows. Tests rely on the slider's range of 0 to 200 and the meter's width of
    // 101 pixels.
    cJXAutoRefCount<cIHBWin> Make(Kind kind)
    {
        cJXAutoRefCount<cIHBWin> window;
        switch (kind)
        {
        case kGeneral:
            window = new cHBWinGen(&mManager, nullptr);
            break;
        case kEditor:
            window = new cHBWinTextEdit;
            break;
        case kMeter:
            window = new cMeterControl(&mManager, 101, 8);
            break;
        case kSlider:
        {
            cJXAutoRefCount<cHBWinSlider> slider(new cHBWinSlider);
            slider->SetMinimumValue(0);
            slider->SetMaximumValue(200);
            window = slider->AsIHBWin();
            break;
        }
        case kText:
            window = new cHBWinText(&mManager, nullptr);
            break;
        case kButton:
        {
            cJXAutoRefCount<cHBWinBtn> button(new cHBWinBtn);
            button->SetButtonStyle(cIHBWinBtn::BtnStyleToggle);
            window = button->AsIHBWin();
            break;
        }
        }
        window->SetWindowManager(&mManager);
        mManager.AddWindowToValidList(window);
        return window;
    }

    FakeWinMgr& mManager;
};

// The fire simulator's funding and figures for one station.
class cQueryDialogFire : public cUncounted<cNullVQMFireProtectionSimulator>
{
public:
    // Either output may be null. The occupant is ignored, so all stations share one amount and one
    // funding.
    bool GetStationFunding(cIVQMOccupant*, int32* cost, VQMPercentage* funding) override
    {
        if (cost)
            *cost = mAmount;
        if (funding)
            *funding = mFunding;
        return true;
    }
    bool SetStationFunding(cIVQMOccupant*, const VQMPercentage& funding) override
    {
        // Each write is kept in order and also becomes the next value read, so mSet shows how
        // often funding was applied and mFunding what it came to.
        mSet.push_back(funding.GetFraction());
        mFunding = funding;
        return true;
    }
    float GetStationEfficiency(cIVQMOccupant*) override { return mEfficiency; }

    int32 mAmount = 1000;
    VQMPercentage mFunding{0.8f};
    float mEfficiency = 0.75f;
    std::vector<float> mSet;
};

class cQueryDialogZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int x, int z) override
    {
        const auto found = mZones.find({x, z});
        return found == mZones.end() ? ZoneType(0) : ZoneType(found->second);
    }
    std::map<tDemolishCell, int> mZones;
};

// A building with a name and properties, standing on its lot.
class cQueryDialogBuilding : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    cQueryDialogBuilding(int x, int z) : mPlace(cIVQMOccupant::kTypeBuilding, x, z)
    {
        // The occupant points back to this building, so the object must stay where it was made;
        // AddStation therefore holds it by unique_ptr.
        mPlace.mFaceIID = cIVQMBuildingOccupant::kIID;
        mPlace.mpFace = static_cast<cIVQMBuildingOccupant*>(this);
    }
    cIVQMOccupant* AsOccupant() override { return &mPlace; }
    bool GetName(cJXString& name) override
    {
        name = mName;
        return true;
    }
    void SetName(cJXString& name) override
    {
        // Recorded even when the name is unchanged, so an empty list proves that nothing was
        // written.
        mRenames.push_back(name.ToChar());
        mName = name;
    }

    cQueryTestOccupant mPlace;
    cJXString mName{"Station One"};
    std::vector<std::string> mRenames;
};

// A lot whose building is a named station.
class cQueryDialogLot : public cQueryTestLot
{
public:
    using cQueryTestLot::cQueryTestLot;
    cIVQMBuildingOccupant* GetBuilding() const override { return mpStation; }

    cIVQMBuildingOccupant* mpStation = nullptr;
};

// The query tool in its test city with dialogs made from test layouts and
// run by a window manager that plays the player's part.
class QueryDialogWorld : public QueryToolWorld
{
protected:
    static constexpr uint32 kStationLayout = 0x5A000001;

    void SetUp() override
    {
        ASSERT_TRUE(mFramework.Start(mLayouts));
        WL::spFireProtectionSim = &mFire;
        WL::spZoneManager = &mZones;
        mLayouts->mLayouts[kStationLayout] = {
            {0x1000, cQueryDialogLayouts::kEditor}, {0x1001, cQueryDialogLayouts::kMeter},
            {0x1002, cQueryDialogLayouts::kSlider}, {0x1102, cQueryDialogLayouts::kText},
            {0x1003, cQueryDialogLayouts::kText},   {0x1004, cQueryDialogLayouts::kText},
            {0, cQueryDialogLayouts::kButton},      {1, cQueryDialogLayouts::kButton}};
    }
    void TearDown() override
    {
        DropTool();
        WL::spZoneManager = nullptr;
        WL::spFireProtectionSim = nullptr;
    }
    // A lot over one cell with a station whose dialog is the station layout.
    cQueryDialogBuilding& AddStation(int x, int z)
    {
        auto& lot = static_cast<cQueryDialogLot&>(
            *mLots.mLots.emplace_back(std::make_unique<cQueryDialogLot>(VQMRect<int>{x, z, x, z})));
        auto& building = *mBuildings.emplace_back(std::make_unique<cQueryDialogBuilding>(x, z));
        building.mPlace.SetProperty(cVQMViewInputControlQuery::kDialogLayoutProperty, kStationLayout);
        lot.mpStation = &building;
        mRenderer.Place(x, z, building.AsOccupant());
        return building;
    }
    // The player's command from a control of the dialog.
    static void Command(cIHBWin* dialog, uint32 code, uint32 control)
    {
        cJXAutoRefCount<cIHBWinGen> general;
        // The command goes straight to the dialog's window procedure, with no queue between. A
        // failed assertion returns from this helper alone; the test runs on.
        ASSERT_TRUE(dialog->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()));
        cHBMessage command{cHBMessage::Command, code, control, 0};
        general->GetWinProc()->DoWinProcMessage(dialog, command);
    }
    static std::string Caption(cIHBWin* dialog, uint32 id)
    {
        cIHBWin* window = dialog->GetChildWindowFromIDRecursive(id);
        // A missing control gives a text that cannot be mistaken for an empty caption.
        return window ? window->GetCaption().ToChar() : "(none)";
    }
    static std::string Money(int64 amount)
    {
        // The expected text comes from the library's own formatter, so tests compare amounts and
        // do not depend on how money is written.
        cJXString text;
        VQMMakeMoneyString(amount, text);
        return text.ToChar();
    }

    // Declared before mLayouts, which keeps a reference to it: members are built in this order and
    // destroyed in reverse.
    cQueryDialogWinMgr mManager;
    TestFramework mFramework;
    cJXAutoRefCount<cQueryDialogLayouts> mLayouts{new cQueryDialogLayouts(mManager)};
    cQueryDialogFire mFire;
    cQueryDialogZones mZones;
    std::vector<std::unique_ptr<cQueryDialogBuilding>> mBuildings;
};
