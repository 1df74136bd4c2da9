/*
 * Drives the compass window procedure against a fake view and a fake message server and checks
 * which of four child windows is visible. The fixture builds the parent window and its faces,
 * publishes the fakes through the WL globals and attaches the procedure. Tests then call the
 * procedure directly, with a view change through Turn or with a button command, and read the
 * outcome from Faces or from the fake view's rotation.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Drawing/cVQMViewState.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeView.h"
#include "VQMUI/Views/cVQMCompassWinProc.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kCompassID = 0xEA8CAD14;

class CompassTest : public ControlTestBed
{
protected:
    void SetUp() override
    {
        ControlTestBed::SetUp();
        WL::spMS2 = &mServer;
        WL::spView3D = &mView;
        mpCompass = new cHBWinGen;
        mpCompass->SetID(kCompassID);
        // Face k belongs to rotation k - 1: rotation 2 shows the window with ID kCompassID + 3,
        // which is index 2 in Faces.
        for (uint32 k = 1; k <= 4; ++k)
        {
            cJXAutoRefCount<cHBWinGen> face(new cHBWinGen);
            face->SetID(kCompassID + k);
            mpCompass->ChildAdd(face);
        }
        mpProcedure = new cVQMCompassWinProc;
        mpCompass->SetWinProc(mpProcedure);
    }
    void TearDown() override
    {
        mpCompass->SetWinProc(nullptr);
        mpCompass->Shutdown();
        // The globals point at members of this fixture, so they are cleared before those members
        // are destroyed.
        WL::spView3D = nullptr;
        WL::spMS2 = nullptr;
        ControlTestBed::TearDown();
    }
    void Turn(int zoom, int rotation)
    {
        // The old state is copied before the view is overwritten; otherwise both states would be
        // equal and the message would report no turn. The message carries bare pointers to these
        // locals, which works because DoMessage runs before Turn returns.
        cVQMViewState before{mView.mZoom, mView.mRotation};
        mView.mZoom = zoom;
        mView.mRotation = rotation;
        cVQMViewState after{zoom, rotation};
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(cVQMCompassWinProc::kMsgViewRotatedOrZoomed);
        message->SetVoid1(&before);
        message->SetVoid2(&after);
        mpProcedure->DoMessage(message);
    }
    std::vector<bool> Faces()
    {
        std::vector<bool> shown;
        for (uint32 k = 1; k <= 4; ++k)
            shown.push_back(mpCompass->GetChildWindowFromID(kCompassID + k)->IsVisible());
        return shown;
    }

    cFakeMessageServer2 mServer;
    cFakeView mView;
    cJXAutoRefCount<cHBWinGen> mpCompass;
    cVQMCompassWinProc* mpProcedure = nullptr;
};
} // namespace

TEST_F(CompassTest, ShowsOnlyTheFaceOfTheViewsRotation)
{
    Turn(1, 2);
    EXPECT_EQ(Faces(), (std::vector<bool>{false, false, true, false}));
    Turn(1, 0);
    EXPECT_EQ(Faces(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(CompassTest, AZoomWithoutARotationChangesNothing)
{
    Turn(1, 3);
    // Shown by hand: only a rotation may change the faces.
    mpCompass->GetChildWindowFromID(kCompassID + 1)->ShowWindow();
    // Only the zoom differs, 1 to 4. Had the procedure refreshed the faces, the one shown by hand
    // would be hidden again.
    Turn(4, 3);
    EXPECT_EQ(Faces(), (std::vector<bool>{true, false, false, true}));
}

// A press on the face shown turns the view back to north; a command of any
// other control, or another notice of a face, leaves the view as it is.
TEST_F(CompassTest, APressedFaceTurnsTheViewNorthUp)
{
    // At rotation 2 the face shown is kCompassID + 3, yet the hidden kCompassID + 1 turns the view
    // as well. kCompassID + 5 is the first ID past the faces.
    const struct
    {
        const char* name;
        uint64 code;
        uint32 control;
        int rotation;
    } cases[] = {
        {"the face shown", cIHBWinBtn::BtnNotifyActivated, kCompassID + 3, 0},
        {"another face", cIHBWinBtn::BtnNotifyActivated, kCompassID + 1, 0},
        {"a control beside the faces", cIHBWinBtn::BtnNotifyActivated, kCompassID + 5, 2},
        {"the compass itself", cIHBWinBtn::BtnNotifyActivated, kCompassID, 2},
        {"a right click", cIHBWinBtn::BtnNotifyRightClicked, kCompassID + 3, 2},
    };
    for (const auto& c : cases)
    {
        // An earlier case may have left the view at 0, so each one starts again from rotation 2.
        Turn(1, 2);
        cHBMessage command{cHBMessage::Command, c.code, c.control, 0};
        EXPECT_EQ(mpProcedure->DoWinProcMessage(mpCompass, command), c.rotation == 0) << c.name;
        EXPECT_EQ(mView.mRotation, c.rotation) << c.name;
    }
}
