/*
 * Builds the pieces of a budget dialog at run time: captions, buttons, check boxes, sliders,
 * bitmaps, a background stacked from image strips, and a message popup. The add_ methods share one
 * pattern: create the control, set its font, colours and flags, place it, then hand it to the
 * parent with ChildAdd. If the parent or control is missing they add nothing and report no error.
 * TakeGeometry has to run before the Setup methods, because StackSegments sizes the dialog with
 * the width it stored. StackSegments in turn records where the rows start and how high the dialog
 * became. BuildMessagePopup reuses the same add_ methods on two nested windows of its own.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/HBWinTakeOver.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/cVQMSubBudgetWindow.h"

namespace
{
using namespace nVQMBudgetLook;
constexpr uint32 kImageGroup = 0x46A006B0;
constexpr int32 kTextRoom = 1000;
constexpr int32 kMissingImageWidth = 26;
constexpr int32 kMissingImageHeight = 16;
constexpr int32 kSliderHeight = 14;
constexpr int32 kPlainLineHeight = 16;
constexpr int kHighlightFont = 0x4A809919;
constexpr uint32 kCheckSound = 0x8A5C324A;
constexpr uint32 kPushSound = 0x4A5C31D7;
constexpr uint32 kTextCursor = 17;
constexpr int kMode0 = 0;
constexpr int kMode6 = 6;
// Not an alignment: add_text tests for it and passes 0 to the control instead.
constexpr int kMode99 = 99;
constexpr int32 kEmptyWidth = 300;
constexpr int32 kEmptyHeight = 100;
constexpr uint32 kPopupImage = 0x144161E4;
constexpr uint32 kPopupAreaImage = 0x14416242;
constexpr uint32 kCloseBoxImage = 0x140155B4;
constexpr int32 kCloseBoxX = 269;
constexpr int32 kCloseBoxY = 11;
constexpr int kPopupTitleFont = int(0xEA85D307);
constexpr int kPopupMessageFont = int(0xEA85D308);
// A slot's position in the table carries its meaning. StackSegments reads slots 1 to 3 only when
// the first section has rows, and 4 to 6 only when the second has, so reordering the table changes
// the picture.
constexpr uint32 kSmallLayout[8] = {0x140155F0, 0x140155F1, 0x140155F2, 0x140155F3,
                                    0x140155F4, 0x140155F5, 0x140155F6, 0x140155F7};
constexpr uint32 kBigLayout[8] = {0x140155D0, 0x140155D1, 0x140155D2, 0x140155D3,
                                  0x140155D4, 0x140155D5, 0x140155D6, 0x140155D7};
constexpr uint32 kIndivTop = 0x2BFEB0CF;
constexpr uint32 kIndivHead = 0x2BFEB0CB;
constexpr uint32 kIndivPair = 0x2BFEB0CC;
constexpr uint32 kIndivFoot = 0x2BFEB0CD;
constexpr uint32 kIndivBottom = 0x2BFEB0CE;

// An image of the dialog's group; empty when the game's data lacks it.
cJXAutoRefCount<cIHBBuffer> LoadImage(uint32 instance)
{
    cWLBuffer image(cWLBuffer::kImageResourceType, kImageGroup, instance,
                    cHBBufferColorType::kColorTypeScreen, false);
    // A failed load gives null, and callers choose what that means: an image button falls back to
    // a fixed size, a bitmap is left out, a background segment counts as height 0.
    if (!image.Load())
        return nullptr;
    return cJXAutoRefCount<cIHBBuffer>(image.GetBuffer());
}

// Null when there is no control manager or it returns no such font. Callers test for it and then
// leave the control with the font it already has.
cIHBFont* SystemFont(int id)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    return controls ? controls->SystemFont(id) : nullptr;
}

// A fixed-width control's place on its line; without its font in the
// game's data it keeps its own height (or a plain line's), but never its
// place, lest every such control pile up in the dialog's corner.
void PlaceOnLine(cIHBWin* window, cIHBFont* face, int32 x, int32 y, int32 width)
{
    int32 height = face ? face->GetLineHeight() : window->GetH();
    // With no font and a window of height 0, a control at 20, 40 and 80 wide gets the area 20, 40,
    // 100, 56.
    if (height <= 0)
        height = kPlainLineHeight;
    window->SetArea(x, y, x + width, y + height);
}

// Shared by the captions and text buttons. It leaves visibility and buffering flags alone and only
// stops the window from being raised or taking the focus.
void ClearDrawFlags(cIHBWin* window)
{
    window->SetFlag(cIHBWin::Raisable, false);
    window->SetFlag(cIHBWin::AcceptFocus, false);
}

// The class ID picks the implementation and the template argument the interface asked of it, so
// the two must match. Null means there is no registry or it refused the request, and callers have
// to check.
template <class tInterface> cJXAutoRefCount<tInterface> MakeByClass(uint32 clsid)
{
    cJXAutoRefCount<tInterface> made;
    cIHBCOM* registry = ZADID();
    if (!registry || !registry->GetClassObject(clsid, tInterface::kIID, made.AsPPVoidParam()))
        return nullptr;
    return made;
}
} // namespace

// Returns the width of the caption as measured, not that of the much wider window left behind, and
// 0 when nothing was added. The mode both places the window and selects the alignment.
int32 cVQMSubBudgetWindow::add_text(cIHBWin* parent, uint32 id, int32 x, int32 y, const cIHBString& caption,
                                    int mode, int font, uint8 red, uint8 green, uint8 blue)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cIHBWinText> text =
        controls ? HBWinTakeOver(controls->CreateLabel(id, caption)) : nullptr;
    if (!parent || !text)
        return 0;
    cIHBWin* window = text->AsIHBWin();
    window->SetID(id);
    // The font has to be set before FitWindowToText, since the measured width and height depend on
    // it.
    if (cIHBFont* face = SystemFont(font))
        text->SetFont(face);
    text->SetTextColor(cIHBWinText::TextColor, nVQMBudgetControls::NativeColour(red, green, blue));
    text->FitWindowToText(false, false);
    const int32 width = window->GetW();
    const int32 height = window->GetH();
    // Room for later captions of any length.
    window->SetArea(width, 0, kTextRoom, height);
    // A mode other than 0, 6 or 99 goes straight to SetAlignment. The window then stays where
    // SetArea put it, and x and y are not used.
    if (mode == kMode0)
    {
        window->HBWinMoveTo(x, y);
        text->SetAlignment(0);
    }
    else if (mode == kMode6)
    {
        // Here x is the right edge. With x 300 and a caption 120 wide the window is 880 wide and
        // moves to -580, so it ends at 300 and later captions grow to the left.
        window->HBWinMoveTo(x - (kTextRoom - width), y);
        text->SetAlignment(6);
    }
    else if (mode == kMode99)
    {
        // Replaces the one-line area with a block derived from the parent's size, so the parent
        // must have its final size before this call.
        window->SetArea(x, y, parent->GetW() - 2 * x, parent->GetH() - y);
        text->SetAlignment(0);
    }
    else
        text->SetAlignment(unsigned(mode));
    ClearDrawFlags(window);
    parent->ChildAdd(window);
    return width;
}

// Returns the width it was given even when no control could be made, so a caller adding up widths
// keeps the same layout either way. Unlike add_text, it never measures the caption.
int32 cVQMSubBudgetWindow::add_fixed_text(cIHBWin* parent, uint32 id, int32 x, int32 y, int32 width,
                                          const cJXString& caption, int alignment, int font, uint8 red,
                                          uint8 green, uint8 blue)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cIHBWinText> text =
        controls ? HBWinTakeOver(controls->CreateLabel(id, caption)) : nullptr;
    if (!parent || !text)
        return width;
    cIHBWin* window = text->AsIHBWin();
    window->SetID(id);
    text->SetTextColor(cIHBWinText::TextColor, nVQMBudgetControls::NativeColour(red, green, blue));
    cIHBFont* face = SystemFont(font);
    if (face)
        text->SetFont(face);
    PlaceOnLine(window, face, x, y, width);
    text->SetAlignment(unsigned(alignment));
    ClearDrawFlags(window);
    parent->ChildAdd(window);
    return width;
}

// Returns the requested width on failure too, like add_fixed_text. The caller's colour goes to
// font colour slot 0 only; slot 2 is fixed to black.
int32 cVQMSubBudgetWindow::add_text_button(cIHBWin* parent, uint32 id, int32 x, int32 y, int32 width,
                                           const cJXString& caption, int captionStyle, int font, uint8 red,
                                           uint8 green, uint8 blue)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cIHBWinBtn> button =
        controls ? HBWinTakeOver(controls->CreateButton(id, caption, nullptr, nullptr, 0)) : nullptr;
    if (!parent || !button)
        return width;
    cIHBWin* window = button->AsIHBWin();
    window->SetID(id);
    button->SetBtnFlag(0x80, true);
    button->SetBtnFlag(0x10, true);
    button->SetBtnFlag(0x20, false);
    button->SetStyle(2, nullptr, nullptr);
    button->SetFontColor(0, nVQMBudgetControls::NativeColour(red, green, blue));
    button->SetFontColor(2, nVQMBudgetControls::NativeColour(0, 0, 0));
    cIHBFont* face = SystemFont(font);
    if (face)
        button->SetFont(face);
    PlaceOnLine(window, face, x, y, width);
    button->SetCaptionStyle(captionStyle);
    cIHBWinMgr* manager = JX::WM();
    // Either manager may be missing. The button is still added then, just without the text cursor.
    if (cIHBCursorManager* cursors = manager ? manager->GetCursorManager() : nullptr)
        window->SetCursor(cursors->GetCursor(kTextCursor), false);
    ClearDrawFlags(window);
    parent->ChildAdd(window);
    return width;
}

namespace
{
// Makes the button for both add_image_button methods but neither places it nor gives it a parent.
// A missing image still yields a working button with its ID, 26 by 16 in size; null comes back
// only without a control manager or when creation fails.
cJXAutoRefCount<cIHBWinBtn> MakeImageButton(int style, uint32 id, uint32 imageID)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return nullptr;
    cJXAutoRefCount<cIHBBuffer> image = LoadImage(imageID);
    cJXRect area{0, 0, kMissingImageWidth, kMissingImageHeight};
    if (image)
        area = cJXRect{0, 0, int32(image->Width()), int32(image->Height())};
    cJXString empty;
    // The area pointer is passed only together with an image, so the fallback size never reaches
    // the control as an image area.
    cJXAutoRefCount<cIHBWinBtn> button =
        HBWinTakeOver(controls->CreateButton(unsigned(style), id, empty, image, image ? &area : nullptr, 0));
    if (button)
    {
        button->AsIHBWin()->SetID(id);
        if (!image)
            button->AsIHBWin()->SetSize(kMissingImageWidth, kMissingImageHeight);
        else
            button->AsIHBWin()->SetSize(area.right, area.bottom);
    }
    return button;
}
} // namespace

// A check box: no frame around it, so its own ID is its place.
void cVQMSubBudgetWindow::add_image_button1(cIHBWin* parent, uint32 id, int32 x, int32 y, uint32 image,
                                            uint32, bool checked)
{
    cJXAutoRefCount<cIHBWinBtn> button = MakeImageButton(cIHBWinBtn::BtnStyleRadioCheck, id, image);
    // A button made for a null parent is simply dropped here, as its only holder is the local
    // reference.
    if (!parent || !button)
        return;
    cIHBWin* window = button->AsIHBWin();
    button->SetBtnFlag(4, false);
    for (cIHBWin::tWinFlag flag :
         {cIHBWin::PBuff, cIHBWin::PBuffTrans, cIHBWin::PBuffErase, cIHBWin::AlphaBlend})
        window->SetFlag(flag, true);
    button->SetSoundID(0, kCheckSound);
    button->SetChecked(checked);
    window->HBWinMoveTo(x, y);
    parent->ChildAdd(window);
}

// Puts the button inside a flat rectangle and adds that rectangle to the parent. With highlight
// set, the button also gets its own font and buffer flags; the sound and font colours are the same
// either way.
void cVQMSubBudgetWindow::add_image_button2(cIHBWin* parent, uint32 id, int32 x, int32 y, uint32 image,
                                            uint32, bool highlight)
{
    cJXAutoRefCount<cIHBWinBtn> button = MakeImageButton(2, id, image);
    if (!parent || !button)
        return;
    cIHBWin* window = button->AsIHBWin();
    if (highlight)
    {
        window->SetFlag(cIHBWin::PBuff, false);
        window->SetFlag(cIHBWin::PBuffTrans, true);
        window->SetFlag(cIHBWin::PBuffErase, true);
        window->SetFlag(cIHBWin::Raisable, false);
        if (cIHBFont* face = SystemFont(kHighlightFont))
            button->SetFont(face);
    }
    button->SetBtnFlag(4, highlight);
    button->SetSoundID(0, kPushSound);
    button->SetFontColor(0, nVQMBudgetControls::NativeColour(0x3F, 0x49, 0x67));
    button->SetFontColor(2, nVQMBudgetControls::NativeColour(0x3F, 0x49, 0x67));
    button->SetFontColor(1, nVQMBudgetControls::NativeColour(0x66, 0x66, 0x66));
    window->SetFlag(cIHBWin::AlphaBlend, true);

    // The frame carries the button: a search by ID finds the button below
    // it, and the frame by ID + 0x100.
    cJXAutoRefCount<cIHBWinFlatRect> frame = MakeByClass<cIHBWinFlatRect>(0xC2AFA76E);
    // The button reaches the parent only through the frame, so without a frame nothing is added.
    if (!frame)
        return;
    cIHBWin* frameWindow = frame->AsIHBWin();
    // The frame takes its size from the button, then carries the position in the parent. The
    // button itself goes to 0, 0 because its place now counts from the frame's corner.
    frameWindow->SetArea(window->GetArea());
    frameWindow->HBWinMoveTo(x, y);
    window->HBWinMoveTo(0, 0);
    for (cIHBWin::tWinFlag flag :
         {cIHBWin::PBuff, cIHBWin::PBuffTrans, cIHBWin::PBuffErase, cIHBWin::Raisable})
        frameWindow->SetFlag(flag, false);
    // BuildMessagePopup finds the frame again by this same sum, so both places must use the same
    // offset.
    frameWindow->SetID(id + kFrameOffset);
    frame->SetFillColor(0xFF, 0x00, 0xFF);
    frame->SetOutlineFlags(0x40);
    parent->ChildAdd(frameWindow);
    frameWindow->ChildAdd(window);
}

// The width is the caller's but the height is fixed at kSliderHeight. The range and starting value
// go to the control as given, so the caller must pass a value that fits the range.
void cVQMSubBudgetWindow::add_slider(cIHBWin* parent, uint32 id, int32 x, int32 y, int32 width, int direction,
                                     int minimum, int maximum, int value)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cIHBWinSlider> slider =
        controls ? HBWinTakeOver(controls->CreateSlider(id, direction, minimum, maximum, value)) : nullptr;
    if (!parent || !slider)
        return;
    cIHBWin* window = slider->AsIHBWin();
    window->SetID(id);
    window->SetFlag(cIHBWin::PBuff, false);
    window->SetFlag(cIHBWin::AlphaBlend, true);
    window->SetArea(x, y, x + width, y + kSliderHeight);
    window->SetFlag(cIHBWin::Raisable, false);
    parent->ChildAdd(window);
}

void cVQMSubBudgetWindow::add_Bitmap(uint32 imageID, int32 x, int32 y, cIHBWin* parent, uint32 id)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cIHBBuffer> image = LoadImage(imageID);
    // Unlike an image button, a bitmap has no fallback size: without its image no window is added,
    // and a later search for its ID in the parent finds none from here.
    if (!parent || !controls || !image)
        return;
    cJXAutoRefCount<cIHBWinBMP> bitmap = HBWinTakeOver(controls->CreateWinBMP(id, image, true));
    if (!bitmap)
        return;
    cIHBWin* window = bitmap->AsIHBWin();
    window->SetArea(x, y, x + int32(image->Width()), y + int32(image->Height()));
    bitmap->SetWinBMPFlag(4, true);
    window->SetFlag(cIHBWin::PBuffTrans, true);
    window->SetFlag(cIHBWin::PBuff, true);
    window->SetFlag(cIHBWin::Raisable, false);
    window->SetFlag(cIHBWin::AlphaBlend, true);
    window->SetID(id);
    parent->ChildAdd(window);
}

// Adds one background strip to the parent and returns its height, so the caller can add the result
// to its running y. A strip that cannot be made returns 0, and the next one moves up into its
// place.
int32 cVQMSubBudgetWindow::GetBudgetSegment(uint32 imageID, int32 x, int32 y, cIHBWin* parent)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cIHBBuffer> image = LoadImage(imageID);
    if (!parent || !controls || !image)
        return 0;
    cJXAutoRefCount<cIHBWinBMP> bitmap = HBWinTakeOver(controls->CreateWinBMP(0, image, true));
    if (!bitmap)
        return 0;
    cIHBWin* window = bitmap->AsIHBWin();
    window->SetArea(x, y, x + int32(image->Width()), y + int32(image->Height()));
    bitmap->SetWinBMPFlag(6, true);
    window->SetFlag(cIHBWin::Raisable, false);
    parent->ChildAdd(window);
    return int32(image->Height());
}

// The row image shows two rows, so one row is half its height: an image 40 high gives rows of 20.
// Without the image both values become 0 rather than keeping those of an earlier call.
void cVQMSubBudgetWindow::TakeGeometry(uint32 rowImage)
{
    cJXAutoRefCount<cIHBBuffer> image = LoadImage(rowImage);
    mWidth = image ? int32(image->Width()) : 0;
    mRowHeight = image ? int32(image->Height()) / 2 : 0;
}

// Centres in the parent, or in the main window when there is no parent; with neither, only the
// size changes. A width of 300 in a parent of 1024 gives x 362, while 1100 gives -38, so an
// oversized window overhangs both sides equally.
void cVQMSubBudgetWindow::SizeAndCentre(cIHBWin* window, int32 width, int32 height)
{
    window->SetSize(width, height);
    if (cIHBWin* parent = window->GetParentWin())
        window->HBWinMoveTo((parent->GetW() - width) / 2, (parent->GetH() - height) / 2);
    else if (cIHBWinMgr* manager = window->GetWindowManager())
        if (cIHBWin* main = manager->GetMainWindow())
            window->HBWinMoveTo((main->GetW() - width) / 2, (main->GetH() - height) / 2);
}

// Segments: top, first head, first row pair, first foot, second head, second
// row pair, second foot, bottom.
void cVQMSubBudgetWindow::StackSegments(cIHBWin* window, const uint32 (&segments)[8], uint32 rowsA,
                                        uint32 rowsB)
{
    // The strips go on the background window, not on the dialog itself. Without a background each
    // strip counts as 0 and mHeight stays 0.
    cIHBWin* background = GetBackground();
    mHeight = 0;
    mHeight += GetBudgetSegment(segments[0], 0, mHeight, background);
    // A section with no rows loses its head and foot as well, and its first-row position keeps
    // whatever value it had before.
    if (rowsA > 0)
    {
        mHeight += GetBudgetSegment(segments[1], 0, mHeight, background);
        // Taken after the head and before the first pair, so this is the top of the first row.
        // With a top of 30, a head of 20, pairs of 40, a foot of 10 and a bottom of 15, four rows
        // start at 50 and the dialog ends up 155 high.
        mFirstRowY = mHeight;
        // Each strip covers two rows, and the division rounds down: 4 rows draw two strips, and so
        // do 5. Callers should count in pairs.
        for (uint32 pair = 0; pair < rowsA / 2; ++pair)
            mHeight += GetBudgetSegment(segments[2], 0, mHeight, background);
        mHeight += GetBudgetSegment(segments[3], 0, mHeight, background);
    }
    if (rowsB > 0)
    {
        mHeight += GetBudgetSegment(segments[4], 0, mHeight, background);
        mSecondRowY = mHeight;
        for (uint32 pair = 0; pair < rowsB / 2; ++pair)
            mHeight += GetBudgetSegment(segments[5], 0, mHeight, background);
        mHeight += GetBudgetSegment(segments[6], 0, mHeight, background);
    }
    mHeight += GetBudgetSegment(segments[7], 0, mHeight, background);
    // Has to follow the stacking, since mHeight is only complete once the bottom strip is in. The
    // width comes from TakeGeometry, not from the strips.
    SizeAndCentre(window, mWidth, mHeight);
    if (background)
        background->SetSize(mWidth, mHeight);
}

void cVQMSubBudgetWindow::SetupWindow(cIHBWin* window, uint32 rowsA, uint32 rowsB)
{
    // Differs from SetupWindowBig only in the image table; the stacking and the recorded row
    // positions work the same way.
    StackSegments(window, kSmallLayout, rowsA, rowsB);
}

void cVQMSubBudgetWindow::SetupWindowBig(cIHBWin* window, uint32 rowsA, uint32 rowsB)
{
    StackSegments(window, kBigLayout, rowsA, rowsB);
}

void cVQMSubBudgetWindow::SetupWindowIndiv(cIHBWin* window, uint32 rows)
{
    // The single section stands where the second one would.
    const uint32 layout[8] = {kIndivTop, 0, 0, 0, kIndivHead, kIndivPair, kIndivFoot, kIndivBottom};
    // With 0 rows in the first section the zero slots are never loaded. The rows therefore start
    // at mSecondRowY, and mFirstRowY is not set by this layout.
    StackSegments(window, layout, 0, rows);
}

namespace
{
// Makes a bare window without title bar, frame, side bar or system buttons that cannot be moved or
// resized. It has no parent or size yet. The background is kept only for the window that is to
// show a picture.
cJXAutoRefCount<cIHBWinGen> MakePopupWindow(uint32 id, bool keepBackground)
{
    cJXAutoRefCount<cIHBWinGen> popup = MakeByClass<cIHBWinGen>(cIHBWinGen::kCLSID);
    if (!popup)
        return nullptr;
    for (int flag : {cIHBWinGen::kMovable, cIHBWinGen::kSizable, cIHBWinGen::kSideBar,
                     cIHBWinGen::kSysButton55, cIHBWinGen::kSysButton54})
        popup->SetWinGenFlag(flag, false);
    popup->SetWinGenFlag(cIHBWinGen::kNoTitleBar, true);
    popup->SetWinGenFlag(cIHBWinGen::kNoBackground, !keepBackground);
    popup->SetWinGenFlag(cIHBWinGen::kNoFrame, true);
    popup->AsIHBWin()->SetID(id);
    return popup;
}
} // namespace

// Builds two nested windows: an outer one without background that holds the buttons, and a body
// inside it with the picture and texts. Returns false if either cannot be made, before anything is
// added to the dialog. The dialog pointer is used unchecked, so it must not be null.
bool cVQMSubBudgetWindow::BuildMessagePopup(cIHBWin* window, const cIHBString& title,
                                            const cIHBString& message, int32 width, int32 height,
                                            uint32 areaID, uint32 closeID, int32 closeX)
{
    // Comes first because the next two lines overwrite the members that hold any earlier popup.
    RemovePopup(window);
    mpPopup = MakePopupWindow(kPopupID, false);
    mpPopupBody = MakePopupWindow(kDialogID, true);
    if (!mpPopup || !mpPopupBody)
    {
        mpPopup = nullptr;
        return false;
    }
    cIHBWin* popup = mpPopup->AsIHBWin();
    popup->SetFlag(cIHBWin::PBuff, false);
    popup->SetFlag(cIHBWin::IgnoreMouse, false);
    window->ChildAdd(popup);
    // Raising is allowed only for this one pull to the front and then switched off again, so the
    // popup keeps its place afterwards.
    popup->SetFlag(cIHBWin::Raisable, true);
    popup->PullToFront();
    popup->SetFlag(cIHBWin::Raisable, false);

    cIHBWin* body = mpPopupBody->AsIHBWin();
    // The body ignores the mouse, so it does not take clicks meant for the buttons, which belong
    // to the outer window.
    for (cIHBWin::tWinFlag flag :
         {cIHBWin::Moveable, cIHBWin::PBuff, cIHBWin::PBuffTrans, cIHBWin::IgnoreMouse, cIHBWin::AlphaBlend})
        body->SetFlag(flag, true);
    body->SetFlag(cIHBWin::Raisable, false);
    if (cJXAutoRefCount<cIHBBuffer> image = LoadImage(kPopupImage))
        mpPopupBody->SetBackgroundBitmap(cIHBWinGen::kBGEdge, image);
    popup->ChildAdd(body);
    popup->SetArea(0, 0, width, height);
    body->SetArea(0, 0, width, height);

    add_text(body, kPopupTitleID, 10, 5, title, kMode0, kPopupTitleFont, kText[0], kText[1], kText[2]);
    // Mode 99 reads the body's size, so the SetArea calls above must come first. In a body of 300
    // by 100 the message runs from 15, 25 to 270, 75.
    add_text(body, kPopupMessageID, 15, 25, message, kMode99, kPopupMessageFont, kText[0], kText[1],
             kText[2]);

    // This button is stretched to cover the whole popup. add_image_button2 sized both it and its
    // frame to the image, so each has to be resized on its own below.
    add_image_button2(popup, areaID, 0, 0, kPopupAreaImage, 0, false);
    if (cIHBWin* frame = popup->GetChildWindowFromID(areaID + kFrameOffset))
        frame->SetSize(width, height);
    // The button is a child of its frame, not of the popup, so it needs the recursive search; the
    // frame is a direct child and does not.
    if (cIHBWin* area = popup->GetChildWindowFromIDRecursive(areaID))
        area->SetSize(width, height);
    add_image_button2(popup, closeID, closeX, kCloseBoxY, kCloseBoxImage, 0, false);
    // The buttons sit two levels down, inside frames inside the popup. Naming the dialog as target
    // brings their notifications to it directly.
    for (uint32 id : {areaID, closeID})
        if (cIHBWin* button = popup->GetChildWindowFromIDRecursive(id))
            button->SetNotificationTarget(window);
    return true;
}

// The dialog shrinks to the popup's size so that the message fills it. If the popup could not be
// built, the dialog keeps its size and place.
void cVQMSubBudgetWindow::SetEmptyWindow(cIHBWin* window, const cIHBString& title, const cIHBString& message)
{
    if (BuildMessagePopup(window, title, message, kEmptyWidth, kEmptyHeight, kEmptyCloseArea, kEmptyCloseBox,
                          kCloseBoxX))
        SizeAndCentre(window, kEmptyWidth, kEmptyHeight);
}
