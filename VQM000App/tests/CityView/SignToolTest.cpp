/*
 * Drives the sign tool through the calls a city view makes: mouse, keys, characters and messages.
 * A click on the ground puts up a sign and starts editing, typed or pasted text goes to that sign,
 * and Return or a press elsewhere ends the edit. The tests follow the tool's state and selection
 * alongside the props filed in mProps, since a sign can be selected without being edited.
 */
#include "HBFrame/Halberd/cHBMessage.h"
#include "VQM000App/CityView/LabelTools/VQMSignAndLabelTools.h"
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlSignTool.h"
#include "VQM000App/tests/CityView/SignToolWorld.h"
#include "VQMLib/Occupants/cIVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cVQMSignpostOccupant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using tSignTool = cVQMViewInputControlSignTool;

std::string SignToolText(cIVQMSignpostOccupant* sign)
{
    cJXString text;
    sign->GetText(text);
    return std::string(text.Data(), text.Strlen());
}
} // namespace

class SignTool : public ::testing::Test, public cSignToolSetting
{
protected:
    // The cSignToolSetting base is built before this body runs, so the WL globals are set by the
    // time Init is called.
    SignTool()
    {
        mTool = new tSignTool;
        mTool->Init();
    }
    ~SignTool() override
    {
        // This runs before the base destructor clears the WL globals, so Shutdown still has them.
        mTool->Shutdown();
        mTool = nullptr;
    }

    // Clicks empty ground at the point: a new sign in edit mode, which the
    // renderer picks there from now on.
    cVQMSignpostOccupant* PutUpSign(int x, int y)
    {
        // The press and release share one point, so no drag starts. The result is a plain pointer:
        // mProps holds a reference, and once the sign is taken down the pointer must not be used.
        mTool->OnMouseDownL(x, y, 0);
        mTool->OnMouseUpL(x, y, 0);
        auto* sign = static_cast<cVQMSignpostOccupant*>(mTool->GetSelection());
        if (sign)
            mRenderer.mOccupants[{x, y}] = sign->AsOccupant();
        return sign;
    }
    void Type(const std::string& bytes)
    {
        // Expects each byte to be consumed, including those that leave the text unchanged, such as
        // half a character, a stray byte or letters past the limit.
        for (char byte : bytes)
            EXPECT_TRUE(mTool->OnCharacter(byte));
    }

    cJXAutoRefCount<tSignTool> mTool;
};

TEST_F(SignTool, AClickOnTheGroundPutsUpASignThatTakesTheTypedText)
{
    cVQMSignpostOccupant* sign = PutUpSign(3, 4);
    ASSERT_NE(sign, nullptr);
    ASSERT_EQ(mProps.mProps.size(), 1u);
    EXPECT_EQ(mTool->GetState(), tSignTool::kEditing);
    EXPECT_TRUE(sign->IsEditMode());
    float position[3];
    sign->AsOccupant()->GetPosition(position);
    // The middle of cell 3 is 16 * 3 + 8 = 56, and that of cell 4 is 72. The renderer reports a
    // height of 0 at the picked point, so the 30 comes from the terrain's altitude.
    EXPECT_EQ(position[0], 56.0f);
    EXPECT_EQ(position[1], 30.0f) << "on the ground above the sea";
    EXPECT_EQ(position[2], 72.0f);
    EXPECT_EQ(StartedSounds(), std::vector<uint32>{VQMSignAndLabelTools::kPutDownSound});

    Type("Pier\xC3");
    EXPECT_EQ(SignToolText(sign), "Pier") << "half a character shows nothing yet";
    // A9 completes the character begun by the C3 of the previous call, and 80 has no lead byte and
    // is dropped.
    Type("\xA9\x80s");
    EXPECT_EQ(SignToolText(sign), "Pier\xC3\xA9s");
    Type("\b");
    EXPECT_EQ(SignToolText(sign), "Pier\xC3\xA9");
    Type("\r");
    EXPECT_FALSE(sign->IsEditMode());
    EXPECT_EQ(mTool->GetSelection(), nullptr);
    EXPECT_EQ(mTool->GetState(), tSignTool::kIdle);
    EXPECT_EQ(mProps.mProps.size(), 1u) << "a sign with text stays";
}

// With a window inside the city view holding the keyboard, the view offers
// each character to its tools as a key press with the character flag.
TEST_F(SignTool, CharactersOfferedAsKeyPressesAreTypedOntoTheSign)
{
    cVQMSignpostOccupant* sign = PutUpSign(2, 2);
    ASSERT_NE(sign, nullptr);
    for (char byte : std::string("Dock\xC3\xA9\b\b"))
        EXPECT_TRUE(mTool->OnKeyDown(uint8(byte), tSignTool::kCharacterKeyFlag | cHBMessage::kShift));
    EXPECT_EQ(SignToolText(sign), "Doc");
    EXPECT_TRUE(mTool->OnKeyDown('\r', tSignTool::kCharacterKeyFlag));
    EXPECT_FALSE(sign->IsEditMode());
    EXPECT_EQ(mTool->GetState(), tSignTool::kIdle);
    EXPECT_FALSE(mTool->OnKeyDown('x', tSignTool::kCharacterKeyFlag)) << "no sign is being edited";
    EXPECT_EQ(SignToolText(sign), "Doc");
}

TEST_F(SignTool, ASignOnALakeStandsAtSeaLevel)
{
    // Below the terrain double's sea level of 25, so the higher of the two decides.
    mTerrain.mAltitude = 12;
    cVQMSignpostOccupant* sign = PutUpSign(0, 0);
    float position[3];
    sign->AsOccupant()->GetPosition(position);
    EXPECT_EQ(position[1], 25.0f);
}

TEST_F(SignTool, FortyTypedCharactersKeepThirtyThreeAndPastedLineFeedsCount)
{
    cVQMSignpostOccupant* sign = PutUpSign(1, 1);
    Type(std::string(40, 'w'));
    EXPECT_EQ(SignToolText(sign), std::string(33, 'w'));
    Type("\r");

    sign = PutUpSign(5, 5);
    // The line feeds use up two places: 11 characters plus 22 marks reach 33, of which 31 remain.
    SetClipboardText(("North\nGate\n" + std::string(40, '!')).c_str());
    EXPECT_TRUE(mTool->OnKeyDown(tSignTool::kPasteKey, cHBMessage::kControl));
    EXPECT_EQ(SignToolText(sign), "NorthGate" + std::string(22, '!'));
    // There is still room for two characters, so a paste here would show as "No" at the end of the
    // text.
    EXPECT_TRUE(mTool->OnKeyDown(tSignTool::kPasteKey, cHBMessage::kControl | cHBMessage::kShift))
        << "consumed while editing, but no paste";
    EXPECT_EQ(SignToolText(sign), "NorthGate" + std::string(22, '!'));
}

TEST_F(SignTool, EscapeRestoresTheTextButKeepsEditingAndLetsTheKeyGoOn)
{
    cVQMSignpostOccupant* sign = PutUpSign(2, 2);
    Type("Dock");
    Type("\r");
    mTool->OnMouseMove(2, 2, 0);
    mTool->OnMouseDownL(2, 2, 0);
    mTool->OnMouseUpL(2, 2, 0);
    ASSERT_EQ(mTool->GetState(), tSignTool::kEditing) << "a click without a drag edits";
    // The second edit began with "Dock", so that is what Escape goes back to, not the empty text
    // the sign was put up with.
    Type("yard");
    EXPECT_EQ(SignToolText(sign), "Dockyard");
    // False lets the key pass on even though the text was reverted.
    EXPECT_FALSE(mTool->OnKeyDown(tSignTool::kEscapeKey, 0));
    EXPECT_EQ(SignToolText(sign), "Dock");
    EXPECT_EQ(mTool->GetState(), tSignTool::kEditing);
    EXPECT_TRUE(sign->IsEditMode());
}

TEST_F(SignTool, AnEmptySignGoesOnlyWhenThePointerLeavesIt)
{
    cVQMSignpostOccupant* sign = PutUpSign(2, 2);
    // A press on empty ground during an edit just ends the edit; the count of one prop below shows
    // that no second sign went up.
    mTool->OnMouseDownL(7, 7, 0);
    EXPECT_EQ(mTool->GetState(), tSignTool::kIdle);
    EXPECT_FALSE(sign->IsEditMode());
    // The renderer still picks the empty sign at its point, so the pointer selects it again and it
    // stays until the next move leads away.
    mTool->OnMouseMove(2, 2, 0);
    EXPECT_EQ(mTool->GetSelection(), sign);
    EXPECT_EQ(mProps.mProps.size(), 1u);
    mTool->OnMouseMove(6, 6, 0);
    EXPECT_EQ(mTool->GetSelection(), nullptr);
    EXPECT_TRUE(mProps.mProps.empty());
}

TEST_F(SignTool, ADragMovesTheSignAndDeleteTakesItDown)
{
    cVQMSignpostOccupant* sign = PutUpSign(2, 2);
    Type("Ferry\r");
    mTool->OnMouseDownL(2, 2, 0);
    EXPECT_EQ(mTool->GetState(), tSignTool::kPressed);
    // Moving to another point while pressed turns the press into a drag. The drop at (4, 3) gives
    // 16 * 4 + 8 = 72 and 16 * 3 + 8 = 56.
    mTool->OnMouseMove(4, 3, 0);
    EXPECT_EQ(mTool->GetState(), tSignTool::kDragging);
    mTool->OnMouseUpL(4, 3, 0);
    EXPECT_EQ(mTool->GetState(), tSignTool::kIdle);
    float position[3];
    sign->AsOccupant()->GetPosition(position);
    EXPECT_EQ(position[0], 72.0f);
    EXPECT_EQ(position[2], 56.0f);
    // The first put-down is from the click that created the sign; the drag adds the other two.
    const std::vector<uint32> sounds{VQMSignAndLabelTools::kPutDownSound, VQMSignAndLabelTools::kPickUpSound,
                                     VQMSignAndLabelTools::kPutDownSound};
    EXPECT_EQ(StartedSounds(), sounds);

    // Delete works in the idle state because the dropped sign is still selected.
    EXPECT_TRUE(mTool->OnKeyDown(VQMSignAndLabelTools::kDeleteKey, 0));
    EXPECT_TRUE(mProps.mProps.empty());
    EXPECT_EQ(mTool->GetSelection(), nullptr);
}

TEST_F(SignTool, TheTextInputPositionIsTheTopOfTheSignWhileEditing)
{
    cHBMessage request;
    request.mType = tSignTool::kMsgTextInputPosition;
    EXPECT_FALSE(mTool->DoMessage(request));
    EXPECT_EQ(request.mData1, 0u) << "no answer when not editing";

    cVQMSignpostOccupant* sign = PutUpSign(3, 6);
    Type("Mill");
    float low[3], high[3];
    sign->AsOccupant()->GetBoundingBox(low, high);
    float top[3] = {(low[0] + high[0]) / 2, high[1], (low[2] + high[2]) / 2};
    // The projection writes over its argument, so top then holds screen coordinates in its first
    // two places.
    mRenderer.mUtilities.ProjectPointToViewportCoordinates(top);
    // The request object is the one used before the edit, where mData1 stayed 0, so the 1 comes
    // from this call.
    EXPECT_FALSE(mTool->DoMessage(request)) << "never consumed";
    EXPECT_EQ(request.mData1, 1u);
    EXPECT_EQ(int32(request.mData2), int32(std::lround(top[0])));
    EXPECT_EQ(int32(request.mData3), int32(std::lround(top[1])));
}

TEST_F(SignTool, APressThatMissesTheTerrainIsNotConsumed)
{
    // With no ground under the point there is nowhere to stand a sign, so the press passes on and
    // no edit begins.
    mRenderer.mMisses.insert({9, 9});
    EXPECT_FALSE(mTool->OnMouseDownL(9, 9, 0));
    EXPECT_TRUE(mProps.mProps.empty());
    EXPECT_FALSE(mTool->OnCharacter('a')) << "characters pass when not editing";
}
