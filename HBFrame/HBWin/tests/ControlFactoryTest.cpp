/*
 * Checks how the control manager makes controls: through its named makers, by kind number, and
 * through creators registered from outside. Tests give the manager images, colours and a font,
 * have a control made, and read its properties back. Makers return a reference that the caller
 * must drop, so results go straight into a counted holder. A counting creator records how often it
 * is started and shut down, and reference counts show whether the manager still lists it.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinOptGrp.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBCtrlCreator.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/HBWin/tests/CountedTestObject.h"
#include "HBFrame/HBWin/tests/FakeTextEdit.h"
#include "HBFrame/HBWin/tests/References.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Image and colour IDs are passed as int, control kinds as unsigned. The casts keep the bit
// pattern of values too large for int, such as 0xE8963EF1.
constexpr int kStandardButtonImageID = int(0xE8963EF1);
constexpr int kButtonFillID = int(0x28963F93);
constexpr int kLightID = int(0xA8963FAD);
constexpr int kShadeID = int(0x08963FAF);
constexpr unsigned kTextEditKind = 0xE8963E41;
constexpr unsigned kSingleLineEditKind = 0x68963E45;
constexpr unsigned kPanelKind = 0x88963E39;

// A creator that answers one control kind with a fresh fake text edit and
// counts how the manager treats it.
class cTestCreator : public cCountedTestObject<cIHBCtrlCreator>
{
public:
    cTestCreator(unsigned kind, bool initResult) : mKind(kind), mbInitResult(initResult) {}

    // Adds a reference for the caller on success; for another interface it returns false and
    // leaves the output as it was.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBCtrlCreator::kIID)
            return false;
        *out = static_cast<cIHBCtrlCreator*>(this);
        AddRef();
        return true;
    }
    bool Init() override
    {
        ++mInits;
        return mbInitResult;
    }
    void Shutdown() override { ++mShutdowns; }
    bool CreateCtrl(unsigned kind, unsigned iid, void** out) override
    {
        // Runs before the kind is compared, so even a creator that will decline can change the
        // manager's list while the manager is walking through it.
        if (onCreate)
            onCreate();
        if (kind != mKind)
            return false;
        // The holder keeps the new edit alive during QueryInterface and then lets go. If the
        // interface is refused, nobody else holds the edit and it is freed.
        cJXAutoRefCount<cFakeTextEdit> made(new cFakeTextEdit);
        mpLastMade = made;
        return made->QueryInterface(iid, out);
    }

    std::function<void()> onCreate;
    int mInits = 0;
    int mShutdowns = 0;
    // Holds no reference. It is good for comparing, and for use while the test still holds the
    // control.
    cFakeTextEdit* mpLastMade = nullptr;

private:
    unsigned mKind;
    bool mbInitResult;
};

// A button class a game put in the class registry in place of the built-in one.
class cRegisteredButton : public cHBWinBtn
{
};

// The director below cannot be taken out again by these tests, so this switch confines its buttons
// to the one test that wants them.
bool gRegistryMakesButtons = false;

bool MakeRegisteredButton(uint32 iid, void** out)
{
    if (!gRegistryMakesButtons)
        return false;
    cJXAutoRefCount<cRegisteredButton> button(new cRegisteredButton);
    return button->QueryInterface(iid, out);
}

class cButtonClassDirector : public cJXCOMDllDirector
{
public:
    // Registers under the built-in button's own class ID, which is what lets it take that button's
    // place.
    cButtonClassDirector() { AddCls(cHBWinBtn::kCLSID, &MakeRegisteredButton); }
    uint32 GetDirectorID() const override { return 0x7E57B770; }
};

// Holds a new control, taking over the reference its maker gave.
template <class T> cJXAutoRefCount<T> Owned(T* made)
{
    // The holder adds its reference before the maker's is released; the other way round the count
    // could reach zero and free the control. Null passes through as an empty holder.
    cJXAutoRefCount<T> held(made);
    if (made)
        made->Release();
    return held;
}

struct ControlFactory : ControlTestBed
{
    // Uses the screen's colour type, so the image has the same pixel format as the test's screen.
    cJXAutoRefCount<cIHBBuffer> Image(uint32 width, uint32 height)
    {
        cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
        image->Init(width, height, graphics->GetScreenColorType());
        return image;
    }
};

TEST_F(ControlFactory, ButtonMakersGiveTheirStyleAndTheManagersLook)
{
    cJXAutoRefCount<cIHBBuffer> standard = Image(64, 16);
    controls->SetSystemBMP(kStandardButtonImageID, standard);
    controls->SetDefaultColor(kButtonFillID, 10, 20, 30);
    using Maker =
        cIHBWinBtn* (cHBWinCtrlMgr::*)(unsigned, const cIHBString&, cIHBBuffer*, const cJXRect*, unsigned);
    // The makers share one signature, which allows a table of member pointers with the style each
    // must give: 2, 3 or 4.
    const struct
    {
        Maker make;
        int style;
    } cases[] = {
        {&cHBWinCtrlMgr::CreateButton, 2},       {&cHBWinCtrlMgr::CreateFixedButton, 2},
        {&cHBWinCtrlMgr::CreateToggleButton, 3}, {&cHBWinCtrlMgr::CreateFixedToggleButton, 3},
        {&cHBWinCtrlMgr::CreateRadioCheck, 4},   {&cHBWinCtrlMgr::CreateCheckBox, 4},
        {&cHBWinCtrlMgr::CreateRadioButton, 4},
    };
    for (const auto& each : cases)
    {
        // No image and no area are passed, so the button must fall back on the standard image set
        // above.
        auto button = Owned(((*controls).*each.make)(7, cJXString("Go"), nullptr, nullptr, 'g'));
        ASSERT_NE(button, nullptr);
        cIHBWin* window = button->AsIHBWin();
        EXPECT_EQ(button->GetStyle(), each.style);
        EXPECT_EQ(window->GetID(), 7u);
        EXPECT_STREQ(window->GetCaption().ToChar(), "Go");
        EXPECT_EQ(window->GetKeyEquivalent(), uint32('g'));
        // 10, 20 and 30 are 0x0A, 0x14 and 0x1E, with a full alpha byte in front.
        EXPECT_EQ(window->GetFillColor(), 0xFF0A141Eu);
        cIHBBuffer* image = nullptr;
        EXPECT_TRUE(button->GetBuffer(image));
        EXPECT_EQ(image, standard.operator cIHBBuffer*()) << "without an image the standard one is used";
    }
}

TEST_F(ControlFactory, TheClassRegistrysButtonReplacesTheBuiltInOne)
{
    // Static and attached once, since the directory is handed its address and may use it after
    // this test has ended.
    static cButtonClassDirector director;
    static bool attached = false;
    if (!attached)
        JXGetCOMDllDirector()->AddDirector(&director);
    attached = true;
    // On for this one call only; later tests get the built-in button again.
    gRegistryMakesButtons = true;
    auto button = Owned(controls->CreateCheckBox(12, cJXString("On"), nullptr, nullptr, 0));
    gRegistryMakesButtons = false;
    // The interface pointer alone would not show which class made the button, hence the cast to
    // the concrete one.
    EXPECT_NE(dynamic_cast<cRegisteredButton*>(button.operator cIHBWinBtn*()), nullptr);
    EXPECT_EQ(button->AsIHBWin()->GetID(), 12u);
    EXPECT_EQ(button->GetStyle(), 4);
}

TEST_F(ControlFactory, AButtonKeepsTheImageItIsGiven)
{
    // The standard image is set as well, so the test shows that the button's own image goes before
    // it.
    controls->SetSystemBMP(kStandardButtonImageID, Image(64, 16));
    cJXAutoRefCount<cIHBBuffer> own = Image(32, 8);
    auto button = Owned(controls->CreateButton(3, 1, cJXString(), own, nullptr, 0));
    cIHBBuffer* image = nullptr;
    EXPECT_TRUE(button->GetBuffer(image));
    EXPECT_EQ(image, own.operator cIHBBuffer*());
}

TEST_F(ControlFactory, ALabelFitsItsOneLineTextInTheFontColour)
{
    // The label is given no colour; it must take this one from the manager's default font.
    font->SetFontColor(0xFF112233, 0);
    auto label = Owned(controls->CreateLabel(9, cJXString("Name")));
    ASSERT_NE(label, nullptr);
    cIHBWin* window = label->AsIHBWin();
    EXPECT_EQ(window->GetID(), 9u);
    EXPECT_STREQ(window->GetCaption().ToChar(), "Name");
    // 4 * 8 = 32 for the text and 4 more for the gutters.
    EXPECT_EQ(window->GetW(), 36) << "four characters of 8 px and the gutters";
    unsigned alignment = 0;
    EXPECT_TRUE(label->GetAlignment(alignment));
    EXPECT_EQ(alignment, 1u);
    unsigned colour = 0;
    EXPECT_TRUE(label->GetTextColor(colour));
    EXPECT_EQ(colour, 0xFF112233u);
    EXPECT_FALSE(label->GetWinTextFlag(cIHBWinText::TextMultiLine));
    EXPECT_FALSE(label->IsBackgroundOpaque());
}
TEST_F(ControlFactory, AnOptionGroupWithoutAnAreaFillsToTheDefaultHeight)
{
    controls->SetDefaultColor(kLightID, 1, 1, 1);
    controls->SetDefaultColor(kShadeID, 2, 2, 2);
    const cJXRect area{10, 10, 110, 60};
    // Runs once without an area and once with one that is 50 high. The cast gives both list
    // entries the same pointer type.
    for (const cJXRect* given : {static_cast<const cJXRect*>(nullptr), &area})
    {
        auto group = Owned(controls->CreateOptGrp(5, cJXString("Size"), given));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->AsIHBWin()->GetID(), 5u);
        EXPECT_STREQ(group->AsIHBWin()->GetCaption().ToChar(), "Size");
        // Starts at -1, which is not an expected value, so a getter that wrote nothing would be
        // noticed.
        int type = -1;
        int height = -1;
        EXPECT_TRUE(group->GetAutoFillType(type, height));
        EXPECT_EQ(type, 0);
        // The given area's height, 60 - 10 = 50, is also the fill height. Without an area the fill
        // height is 128 while the window itself is still 0 high.
        EXPECT_EQ(height, given ? 50 : 128);
        EXPECT_EQ(group->AsIHBWin()->GetH(), given ? 50 : 0);
        EXPECT_TRUE(group->GetOptGrpFlag(1));
        EXPECT_FALSE(group->GetOptGrpFlag(4));
        EXPECT_TRUE(group->GetOptGrpFlag(8));
        unsigned left = 0, top = 0, right = 0, bottom = 0;
        EXPECT_TRUE(group->GetOutlineColors(left, top, right, bottom));
        EXPECT_EQ(std::vector<unsigned>({left, top, right, bottom}),
                  std::vector<unsigned>({0xFF010101u, 0xFF010101u, 0xFF020202u, 0xFF010101u}));
    }
}

TEST_F(ControlFactory, ABitmapWindowTakesTheImageSizeOnlyWhenAsked)
{
    cJXAutoRefCount<cIHBBuffer> image = Image(24, 12);
    auto sized = Owned(controls->CreateWinBMP(3, image, true));
    EXPECT_EQ(sized->AsIHBWin()->GetID(), 3u);
    EXPECT_EQ(sized->AsIHBWin()->GetW(), 24);
    EXPECT_EQ(sized->AsIHBWin()->GetH(), 12);
    auto unsized = Owned(controls->CreateWinBMP(3, image, false));
    EXPECT_EQ(unsized->AsIHBWin()->GetW(), 0);
    // Asking for the image's size without an image is allowed and leaves the width at 0.
    auto empty = Owned(controls->CreateWinBMP(3, nullptr, true));
    EXPECT_EQ(empty->AsIHBWin()->GetW(), 0);
}

TEST_F(ControlFactory, SpinnersAndLineInputsGetTheManagersOutline)
{
    controls->SetDefaultColor(kLightID, 1, 1, 1);
    controls->SetDefaultColor(kShadeID, 2, 2, 2);
    // After the ID and a 0 come minimum -5, maximum 50, step 5 and the starting value 10, as the
    // getters below confirm.
    auto spinner = Owned(controls->CreateSpinner(8, 0, -5, 50, 5, 10));
    EXPECT_EQ(spinner->AsIHBWin()->GetID(), 8u);
    int minimum = 0, maximum = 0, step = 0;
    EXPECT_TRUE(spinner->GetMinMax(minimum, maximum));
    EXPECT_TRUE(spinner->GetStepSize(step));
    EXPECT_EQ(std::vector<int>({minimum, maximum, step, spinner->GetValue()}),
              std::vector<int>({-5, 50, 5, 10}));
    unsigned left = 0, top = 0, right = 0, bottom = 0;
    EXPECT_TRUE(spinner->GetOutlineColors(left, top, right, bottom));
    EXPECT_EQ(std::vector<unsigned>({left, top, right, bottom}),
              std::vector<unsigned>({0xFF010101u, 0xFF010101u, 0xFF020202u, 0xFF020202u}));

    auto input = Owned(controls->CreateLineInput(9, false));
    EXPECT_EQ(input->AsIHBWin()->GetID(), 9u);
    EXPECT_FALSE(input->IsEditable());
    // Starts from another type than the expected one, so the check holds only if the getter writes
    // it.
    cIHBWinLineInput::tOutlineType type = cIHBWinLineInput::OutlineNone;
    EXPECT_TRUE(input->GetOutlineType(type));
    EXPECT_EQ(type, cIHBWinLineInput::Outline3D);
    unsigned light = 0, shade = 0;
    EXPECT_TRUE(input->GetOutlineColor(cIHBWinLineInput::OutlineTopLeft, light));
    EXPECT_TRUE(input->GetOutlineColor(cIHBWinLineInput::OutlineBottomRight, shade));
    EXPECT_EQ(light, 0xFF010101u);
    EXPECT_EQ(shade, 0xFF020202u);
}

TEST_F(ControlFactory, EveryBuiltInKindIsMadeAndUnknownKindsLeaveTheOutputAlone)
{
    for (unsigned kind :
         {0x88963E15u, 0xC8963E1Du, 0x68963E21u, 0xE8963E24u, 0x48963E28u, 0x28963E2Cu, 0x48963E30u,
          0x48963E33u, 0x28963E36u, 0x88963E39u, 0xC8963E3Cu, 0x68963E48u, 0xA8963E4Bu, 0xE8963E4Du})
    {
        // A new holder for each kind, so every control is released before the next is made.
        cJXAutoRefCount<cIHBWin> window;
        EXPECT_TRUE(controls->CreateDefaultCtrl(kind, cIHBWin::kIID, window.AsPPVoidParam()))
            << std::hex << kind;
        EXPECT_NE(window, nullptr);
    }
    // Points at itself, a value no maker would write, so any change to the output shows up.
    void* untouched = &untouched;
    // The two edit kinds are refused like an unknown one, because no creator that makes text edits
    // is registered here.
    for (unsigned kind : {0x12345678u, kTextEditKind, kSingleLineEditKind})
    {
        EXPECT_FALSE(controls->CreateDefaultCtrl(kind, cIHBWin::kIID, &untouched)) << std::hex << kind;
        EXPECT_FALSE(controls->CreateCtrl(kind, cIHBWin::kIID, &untouched)) << std::hex << kind;
        EXPECT_EQ(untouched, &untouched);
    }
    // The kind is known, but its window does not offer the button interface; this too must fail
    // without touching the output.
    EXPECT_FALSE(controls->CreateDefaultCtrl(kPanelKind, cIHBWinBtn::kIID, &untouched))
        << "a general window is no button";
    EXPECT_EQ(untouched, &untouched);
}

TEST_F(ControlFactory, ScrollBarKindsRunAlongTheirOwnDirection)
{
    // Pairs each kind with the orientation it must report, 1 or 2.
    for (const auto& [kind, direction] : {std::pair{0x28963E2Cu, 1}, std::pair{0x48963E30u, 2}})
    {
        cJXAutoRefCount<cIHBWinScrollbar> bar;
        ASSERT_TRUE(controls->CreateDefaultCtrl(kind, cIHBWinScrollbar::kIID, bar.AsPPVoidParam()));
        EXPECT_EQ(bar->GetOrientation(), direction);
        EXPECT_EQ(bar->GetValue(), 100);
    }
}

TEST_F(ControlFactory, CheckButtonKindsTakeTheirImageOrALineHighArea)
{
    cJXAutoRefCount<cIHBBuffer> radio = Image(40, 20);
    // Only this kind's image is set. The second button below is of another kind whose image was
    // not, and so has none.
    controls->SetSystemBMP(int(0xC8963EF6), radio);
    cJXAutoRefCount<cIHBWinBtn> withImage;
    ASSERT_TRUE(controls->CreateDefaultCtrl(0xA8963E4B, cIHBWinBtn::kIID, withImage.AsPPVoidParam()));
    EXPECT_EQ(withImage->GetStyle(), 4);
    cJXRect area;
    EXPECT_TRUE(withImage->GetImageArea(area));
    EXPECT_EQ(area.bottom - area.top, 20) << "the image's own area";
    int captionStyle = 0;
    EXPECT_TRUE(withImage->GetCaptionStyle(captionStyle));
    EXPECT_EQ(captionStyle, 2);

    cJXAutoRefCount<cIHBWinBtn> withoutImage;
    ASSERT_TRUE(controls->CreateDefaultCtrl(0x68963E48, cIHBWinBtn::kIID, withoutImage.AsPPVoidParam()));
    // Starts as a real image, so the null below must have been written by GetBuffer.
    cIHBBuffer* image = radio;
    EXPECT_TRUE(withoutImage->GetBuffer(image));
    EXPECT_EQ(image, nullptr);
}

TEST_F(ControlFactory, CreatorsAreAskedNewestFirstAndListedOnce)
{
    cJXAutoRefCount<cTestCreator> older(new cTestCreator(kTextEditKind, true));
    cJXAutoRefCount<cTestCreator> newer(new cTestCreator(kTextEditKind, true));
    ASSERT_TRUE(controls->RegisterCtrlCreator(older));
    ASSERT_TRUE(controls->RegisterCtrlCreator(newer));
    cJXAutoRefCount<cIHBWinTextEdit> edit;
    ASSERT_TRUE(controls->CreateCtrl(kTextEditKind, cIHBWinTextEdit::kIID, edit.AsPPVoidParam()));
    // Both creators answer this kind; the edit comes from the one registered last.
    EXPECT_EQ(edit.operator cIHBWinTextEdit*(), static_cast<cIHBWinTextEdit*>(newer->mpLastMade));

    // Registering a listed creator shuts it down and starts it again, hence one shutdown and two
    // starts in total.
    ASSERT_TRUE(controls->RegisterCtrlCreator(older)) << "again: moved to the front";
    EXPECT_EQ(older->mShutdowns, 1);
    EXPECT_EQ(older->mInits, 2);
    // Lets the first edit go before the holder's pointer is handed out to be overwritten.
    edit = nullptr;
    ASSERT_TRUE(controls->CreateCtrl(kTextEditKind, cIHBWinTextEdit::kIID, edit.AsPPVoidParam()));
    EXPECT_EQ(edit.operator cIHBWinTextEdit*(), static_cast<cIHBWinTextEdit*>(older->mpLastMade));
    // One reference is the test's and one the list's; a second entry would make it 3.
    EXPECT_EQ(References(older.operator cTestCreator*()), 2u) << "listed once";

    EXPECT_TRUE(controls->RemoveCtrlCreator(older));
    EXPECT_FALSE(controls->RemoveCtrlCreator(older));
    EXPECT_EQ(References(older.operator cTestCreator*()), 1u);
    // Shutting the manager down also shuts down the creator still listed and drops the list's
    // reference to it.
    controls->Shutdown();
    EXPECT_EQ(newer->mShutdowns, 1);
    EXPECT_EQ(References(newer.operator cTestCreator*()), 1u);
}

TEST_F(ControlFactory, ACreatorThatRemovesALaterOneIsFollowedByTheRestOnly)
{
    // Only the list holds these two, so removing one frees it.
    auto* removed = new cTestCreator(kTextEditKind, true);
    // Registered first and so asked last: the order becomes first, removed, last.
    auto* last = new cTestCreator(kTextEditKind, true);
    ASSERT_TRUE(controls->RegisterCtrlCreator(last));
    ASSERT_TRUE(controls->RegisterCtrlCreator(removed));
    cJXAutoRefCount<cTestCreator> first(new cTestCreator(kPanelKind, true));
    ASSERT_TRUE(controls->RegisterCtrlCreator(first));
    // `first` declines the text edit kind, but while being asked it removes the next creator in
    // line, which frees it. The manager must then go on to `last` without touching the freed one,
    // and the test must not use `removed` again either.
    first->onCreate = [&] { controls->RemoveCtrlCreator(removed); };
    cJXAutoRefCount<cIHBWinTextEdit> edit;
    ASSERT_TRUE(controls->CreateCtrl(kTextEditKind, cIHBWinTextEdit::kIID, edit.AsPPVoidParam()));
    EXPECT_EQ(edit.operator cIHBWinTextEdit*(), static_cast<cIHBWinTextEdit*>(last->mpLastMade));
}

TEST_F(ControlFactory, ACreatorThatFailsToStartIsNotListed)
{
    cJXAutoRefCount<cTestCreator> failing(new cTestCreator(kTextEditKind, false));
    EXPECT_FALSE(controls->RegisterCtrlCreator(failing));
    // Only the test's own reference is left, so the manager kept none after the failed start.
    EXPECT_EQ(References(failing.operator cTestCreator*()), 1u);
    void* untouched = &untouched;
    EXPECT_FALSE(controls->CreateCtrl(kTextEditKind, cIHBWinTextEdit::kIID, &untouched));
    EXPECT_FALSE(controls->RegisterCtrlCreator(nullptr));
}

TEST_F(ControlFactory, ASingleLineEditIsOneAndAHalfFontLinesHighOr16)
{
    cJXAutoRefCount<cTestCreator> creator(new cTestCreator(kTextEditKind, true));
    // The single-line kind is built from a text edit, so a creator for that kind has to be
    // registered first.
    ASSERT_TRUE(controls->RegisterCtrlCreator(creator));
    // The font is 10 high, so one and a half lines are 15. Without a font the height is a fixed
    // 16.
    for (const auto& [withFont, height] : {std::pair{true, 15}, std::pair{false, 16}})
    {
        // The conversion is spelled out because both branches of the conditional need a common
        // pointer type.
        controls->SetSystemFont(kDefaultFontID, withFont ? font.operator cFixedAdvanceFont*() : nullptr);
        cJXAutoRefCount<cIHBWin> window;
        ASSERT_TRUE(controls->CreateDefaultCtrl(kSingleLineEditKind, cIHBWin::kIID, window.AsPPVoidParam()));
        EXPECT_EQ(window->GetH(), height);
        EXPECT_EQ(window->GetW(), 16);
        // Masks out the one flag of interest, so other edit flags may change without breaking the
        // check.
        EXPECT_EQ(creator->mpLastMade->mEditFlags & cIHBWinTextEdit::kFlagSingleLine,
                  int(cIHBWinTextEdit::kFlagSingleLine));
    }
}
} // namespace
