#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/cIHBWinBtn.h"
#include "HBFrame/HBWin/cIHBWinText.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/cJXString.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kButtonImageID = int(0xE8963EF1);
constexpr int kButtonFillID = int(0x28963F93);

// Holds a new control, taking over the reference its maker gave.
template <class T> cJXAutoRefCount<T> Owned(T* made)
{
    cJXAutoRefCount<T> held(made);
    if (made)
        made->Release();
    return held;
}

struct ControlFactory : ControlTestBed
{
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
    controls->SetSystemBMP(kButtonImageID, standard);
    controls->SetDefaultColor(kButtonFillID, 10, 20, 30);
    using Maker =
        cIHBWinBtn* (cHBWinCtrlMgr::*)(unsigned, const cIHBString&, cIHBBuffer*, const cJXRect*, unsigned);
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
        auto button = Owned(((*controls).*each.make)(7, cJXString("Go"), nullptr, nullptr, 'g'));
        ASSERT_NE(button, nullptr);
        cIHBWin* window = button->AsIHBWin();
        EXPECT_EQ(button->GetStyle(), each.style);
        EXPECT_EQ(window->GetID(), 7u);
        EXPECT_STREQ(window->GetCaption().ToChar(), "Go");
        EXPECT_EQ(window->GetKeyEquivalent(), uint32('g'));
        EXPECT_EQ(window->GetFillColor(), 0xFF0A141Eu);
        cIHBBuffer* image = nullptr;
        EXPECT_TRUE(button->GetBuffer(image));
        EXPECT_EQ(image, standard.operator cIHBBuffer*()) << "without an image the standard one is used";
    }
}

TEST_F(ControlFactory, AButtonKeepsTheImageItIsGiven)
{
    controls->SetSystemBMP(kButtonImageID, Image(64, 16));
    cJXAutoRefCount<cIHBBuffer> own = Image(32, 8);
    auto button = Owned(controls->CreateButton(3, 1, cJXString(), own, nullptr, 0));
    cIHBBuffer* image = nullptr;
    EXPECT_TRUE(button->GetBuffer(image));
    EXPECT_EQ(image, own.operator cIHBBuffer*());
}

TEST_F(ControlFactory, ALabelFitsItsOneLineTextInTheFontColour)
{
    font->SetFontColor(0xFF112233, 0);
    auto label = Owned(controls->CreateLabel(9, cJXString("Name")));
    ASSERT_NE(label, nullptr);
    cIHBWin* window = label->AsIHBWin();
    EXPECT_EQ(window->GetID(), 9u);
    EXPECT_STREQ(window->GetCaption().ToChar(), "Name");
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
} // namespace
