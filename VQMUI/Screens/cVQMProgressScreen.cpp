/*
 * Draws the picture shown while a city loads, or a plain white frame with a single message during
 * obliteration. Init makes the back buffer, colours, background and shuffled tips; a message about
 * the coming city then makes DoMessage load a thumbnail and its mask. Each SetCaption call
 * repaints at once, composing in the back buffer and copying it to the screen through Present.
 * Present also updates statics shared by all instances, a frame count and a sampled colour, which
 * outlive the object.
 */
#include "VQMUI/Screens/cVQMProgressScreen.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQMLib/Saving/VQMRegionViewThumbnails.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"

#include <algorithm>

namespace
{
constexpr int32 kTextAreaTop = 12;
// Holds only until Init knows the font heights and works out the real bottom.
constexpr int32 kTextAreaInitialBottom = 100;
// Taken off before the halving in RepaintNormal, so the picture rises by half of this, 30 pixels.
constexpr int32 kThumbnailLift = 60;
constexpr int32 kLineGap = 2;
constexpr int32 kTextAreaPadding = 15;
// The frames of every progress screen of the run: a screen is gone once its
// city is up, and the debug listener is asked afterwards.
uint32 sFramesPresented = 0;
// The colour at the middle of the city's picture in the latest of those
// frames (of the frame when it has no picture), 0xRRGGBB.
uint32 sMiddleOfLastFrame = 0;

uint32 ColourAt(cIHBBuffer* frame, const cJXPoint& point)
{
    // The signs are tested before the casts, because a negative coordinate cast to uint32 would
    // become a huge one. A point outside the frame reads as 0, the same as black.
    if (point.x < 0 || point.y < 0 || uint32(point.x) >= frame->Width() || uint32(point.y) >= frame->Height())
        return 0;
    uint8 red = 0, green = 0, blue = 0;
    frame->Lock(cIHBBuffer::kLockStretchSource);
    frame->ConvertNativeValueToRGB(frame->GetPixel(uint32(point.x), uint32(point.y)), red, green, blue);
    frame->Unlock(cIHBBuffer::kLockStretchSource);
    return uint32(red) << 16 | uint32(green) << 8 | blue;
}

cJXAutoRefCount<cIHBBuffer> LoadImage(uint32 instance, cHBBufferColorType::eColorType colorType)
{
    cWLBuffer image(cWLBuffer::kImageResourceType, cVQMProgressScreen::kImageGroup, instance, colorType,
                    false);
    image.Load();
    return cJXAutoRefCount<cIHBBuffer>(image.GetBuffer());
}

// The thumbnail's colour is added in full, so it must already be multiplied by its alpha; only the
// backdrop is scaled here. With back 200, thumbnail 50 and alpha 128 the backdrop gives (200 * 127
// + 128) >> 8 = 99 and the result is 149. The cap at 255 keeps a bright sum from wrapping round to
// a dark byte.
uint8 BlendChannel(uint8 back, uint8 thumbnail, uint32 alpha)
{
    const uint32 value = ((uint32(back) * (255 - alpha) + 128) >> 8) + thumbnail;
    return uint8(std::min<uint32>(value, 255));
}
} // namespace

cVQMProgressScreen::cVQMProgressScreen(const cJXRect& screen, bool obliteration, uint32 tipSeed)
    : mScreenRect(screen), mTextArea(screen), mTipSeed(tipSeed), mbObliteration(obliteration)
{
    mTextArea.top = screen.top + kTextAreaTop;
    mTextArea.bottom = screen.top + kTextAreaInitialBottom;
}

cVQMProgressScreen::~cVQMProgressScreen()
{
    Shutdown();
}

bool cVQMProgressScreen::Init()
{
    if (mbInitialised)
        return true;
    // Set before the steps that can fail, because Shutdown does nothing while the flag is false
    // and the failure paths below rely on it to undo the subscription and release the buffers.
    mbInitialised = true;
    Subscribe(true);
    cIHBWinCtrlMgr* controls = JX::WCM();
    mpFontA = controls ? controls->SystemFont(int(kMainFontID)) : nullptr;
    mpFontB = controls ? controls->SystemFont(int(kTipFontID)) : nullptr;
    // Without both fonts Init still succeeds but makes no back buffer, and both repaints then
    // return before composing a frame.
    if (!mpFontA || !mpFontB)
        return true;
    // Mirrors DrawCaptions, which sets one line in mpFontB and two in mpFontA. With a top of 12
    // and line heights of 16 for B and 20 for A, the bottom is 12 + 40 + 16 + 15 = 83.
    mTextArea.bottom =
        mTextArea.top + 2 * mpFontA->GetLineHeight() + mpFontB->GetLineHeight() + kTextAreaPadding;
    if (!MakeBackBuffer())
    {
        Shutdown();
        return false;
    }
    // Has to follow MakeBackBuffer, since the buffer converts the colours to its own pixel format.
    SetColours();
    if (!LoadBackground())
    {
        Shutdown();
        return false;
    }
    LoadTips(mTipSeed);
    mTipTimer.Start();
    // The timer begins with a whole period already on it, so a tip is due from the start.
    mTipTimer.SetElapsedTime(static_cast<unsigned long long>(kTipPeriodMs));
    return true;
}

bool cVQMProgressScreen::MakeBackBuffer()
{
    cIHBGraphicSystem* system = WL::spGS;
    // An empty or inverted screen rectangle is refused here, before its sizes are cast to unsigned
    // for the buffer.
    if (!system || mScreenRect.Width() <= 0 || mScreenRect.Height() <= 0 ||
        !system->CreateBuffer(reinterpret_cast<cIHBBuffer**>(mpBackBuffer.AsPPVoidParam())))
        return false;
    const cHBBufferColorType screen = system->GetScreenColorType();
    // A graphics system that reports no depth gets a 32-bit buffer.
    return mpBackBuffer->Init(
        uint32(mScreenRect.Width()), uint32(mScreenRect.Height()),
        {cHBBufferColorType::kColorTypeScreen, screen.bitsPerPixel ? screen.bitsPerPixel : 32});
}

void cVQMProgressScreen::SetColours()
{
    // Obliteration draws one line of text, so only the first line colour is set.
    if (mbObliteration)
    {
        mLineColours[0] = mpBackBuffer->ConvertRGBValueToNative(255, 0, 0);
        mBackgroundColour = mpBackBuffer->ConvertRGBValueToNative(255, 255, 255);
        return;
    }
    mLineColours[0] = mpBackBuffer->ConvertRGBValueToNative(255, 255, 255);
    mLineColours[1] = mpBackBuffer->ConvertRGBValueToNative(138, 150, 190);
    mLineColours[2] = mpBackBuffer->ConvertRGBValueToNative(118, 129, 163);
    mBackgroundColour = mpBackBuffer->ConvertRGBValueToNative(187, 204, 204);
}

bool cVQMProgressScreen::LoadBackground()
{
    mpBackground = LoadImage(kBackgroundInstance, cHBBufferColorType::kColorTypeScreen);
    return mpBackground != nullptr;
}

// Tips follow one another in instance order until the first gap; the
// generator then shuffles them so each run shows them in another order.
void cVQMProgressScreen::LoadTips(uint32 seed)
{
    mTips.clear();
    for (uint32 instance = kFirstTipInstance;; ++instance)
    {
        cJXString tip;
        if (!VQMLoadString(tip, kTipGroup, instance, nullptr))
            break;
        mTips.push_back(tip);
    }
    cJXRandom random(seed);
    // Each place swaps with itself or a later one: with 5 tips and i = 1 the generator is given 4,
    // for indexes 1 to 4. Writing i + 1 < size, not i < size - 1, keeps an empty list from
    // underflowing.
    for (size_t i = 0; i + 1 < mTips.size(); ++i)
        std::swap(mTips[i], mTips[i + random.RandomUint32Uniform(uint32(mTips.size() - i))]);
}

bool cVQMProgressScreen::Shutdown()
{
    // Makes repeated calls harmless, which matters because the destructor calls this again after
    // an explicit Shutdown or a failed Init.
    if (!mbInitialised)
        return true;
    mbInitialised = false;
    if (mpBackBuffer)
        mpBackBuffer->Shutdown();
    mpBackBuffer = nullptr;
    mTips.clear();
    mTipTimer.Stop();
    mpBackground = nullptr;
    mpFontA = nullptr;
    mpFontB = nullptr;
    Subscribe(false);
    return true;
}

void cVQMProgressScreen::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    if (on)
        server->AddNotification(this, kCityAboutToInitMessage);
    else
        server->RemoveNotification(this, kCityAboutToInitMessage);
}

void cVQMProgressScreen::SetCaption(uint32 line, const cIHBString& text)
{
    TakeTipWhenDue();
    if (line == 0)
    {
        mCaptions[0].FromChar(text.Data(), text.Strlen());
        mCaptions[1].FromChar("");
        mCaptions[2].FromChar("");
    }
    Repaint();
}

void cVQMProgressScreen::TakeTipWhenDue()
{
    // An empty tip line counts as due whatever the timer says.
    const bool due = mTipTimer.GetElapsedTime() >= kTipPeriodMs || mCaptions[1].Strlen() == 0;
    if (!due || mTips.empty())
        return;
    mTipTimer.Restart();
    mCaptions[1] = mTips.back();
    // A tip is used up once taken. When the list is empty the function returns earlier and leaves
    // the line and the timer as they are.
    mTips.pop_back();
}

bool cVQMProgressScreen::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kCityAboutToInitMessage)
        return false;
    LoadCityThumbnails();
    return true;
}

void cVQMProgressScreen::LoadCityThumbnails()
{
    // The previous pictures go first, so if neither the saved nor the stock ones can be loaded,
    // RepaintNormal finds none and draws no frame.
    mpThumbnail = nullptr;
    mpThumbnailMask = nullptr;
    cIVQMCity* city = WL::spCity;
    if (city)
    {
        cJXString path;
        city->GetCitySaveFilePath(path);
        cJXAutoRefCount<cIHBBuffer> thumbnail;
        cJXAutoRefCount<cIHBBuffer> mask;
        // The city's own pictures count only if there is a save path, the read succeeds and
        // SetThumbnails accepts the pair. A failure at one of these steps falls through to the
        // stock pictures.
        if (path.Strlen() > 0 &&
            VQMReadCityRegionViewThumbnails(path, reinterpret_cast<cIHBBuffer**>(thumbnail.AsPPVoidParam()),
                                            reinterpret_cast<cIHBBuffer**>(mask.AsPPVoidParam()), nullptr,
                                            nullptr) &&
            SetThumbnails(thumbnail, mask))
            return;
    }
    cIVQMApp* app = WL::spVQM;
    cIVQMRegion* region = app ? app->GetRegion() : nullptr;
    const uint32 terrain = region && region->GetBaseTerrainType() == cIVQMRegion::kBaseTerrainWater ? 1 : 0;
    // Without a city the stock pictures are chosen for size type 0.
    LoadDefaultThumbnails(terrain, city ? city->GetCitySizeType() : 0);
}

bool cVQMProgressScreen::LoadDefaultThumbnails(uint32 terrain, uint32 sizeType)
{
    cJXAutoRefCount<cIHBBuffer> thumbnail;
    cJXAutoRefCount<cIHBBuffer> mask;
    return VQMLoadStockCityThumbnails(terrain, sizeType,
                                      reinterpret_cast<cIHBBuffer**>(thumbnail.AsPPVoidParam()),
                                      reinterpret_cast<cIHBBuffer**>(mask.AsPPVoidParam())) &&
           SetThumbnails(thumbnail, mask);
}

// The mask is read at the thumbnail's own coordinates, so the sizes must match. A refused pair
// leaves the current one in place.
bool cVQMProgressScreen::SetThumbnails(cIHBBuffer* thumbnail, cIHBBuffer* mask)
{
    if (!thumbnail || !mask || thumbnail->Width() != mask->Width() || thumbnail->Height() != mask->Height())
        return false;
    mpThumbnail = thumbnail;
    mpThumbnailMask = mask;
    return true;
}

void cVQMProgressScreen::Repaint()
{
    if (mbObliteration)
        RepaintForObliterationProgress();
    else
        RepaintNormal();
}

void cVQMProgressScreen::RepaintNormal()
{
    if (cIHBGraphicSystem2* system = WL::spGS2)
        system->SetUIRenderingMode();
    // Until a thumbnail pair has been set, calls to SetCaption change the text but present
    // nothing.
    if (!mpBackBuffer || !mpThumbnail || !mpThumbnailMask)
        return;
    mpBackBuffer->Fill(mBackgroundColour, nullptr);
    if (mpBackground)
        JXDrawBltTiled(mpBackBuffer, mpBackground, mpBackground->GetBufferArea(),
                       mpBackBuffer->GetBufferArea(), 0, 0, nullptr);
    // On an 800 by 600 screen starting at 0,0, a 200 by 100 picture gets x = 300 and y = (600 -
    // 100 - 60) / 2 = 220, where exact centring would give 250.
    const int32 x = (mScreenRect.right - int32(mpThumbnail->Width())) / 2;
    const int32 y = (mScreenRect.bottom - int32(mpThumbnail->Height()) - kThumbnailLift) / 2;
    BlendThumbnail(mpBackBuffer, mpThumbnail, mpThumbnailMask, x, y);
    // Kept for Present, which samples the finished frame at this point.
    mPictureMiddle = {x + int32(mpThumbnail->Width()) / 2, y + int32(mpThumbnail->Height()) / 2};
    DrawCaptions();
    Present();
}

void cVQMProgressScreen::BlendThumbnail(cIHBBuffer* target, cIHBBuffer* thumbnail, cIHBBuffer* mask, int32 x,
                                        int32 y)
{
    if (!target || !thumbnail || !mask)
        return;
    // The clipping is done in 64 bits so that unsigned sizes and a negative x or y can be mixed
    // without wrapping. For x = -10, a picture 100 wide and a target 50 wide, fromX is 10 and toX
    // is 60, so columns 10 to 59 land on target columns 0 to 49.
    const int64 width = std::min<int64>(thumbnail->Width(), mask->Width());
    const int64 height = std::min<int64>(thumbnail->Height(), mask->Height());
    const int64 fromX = std::max<int64>(0, -int64(x));
    const int64 fromY = std::max<int64>(0, -int64(y));
    const int64 toX = std::min<int64>(width, int64(target->Width()) - x);
    const int64 toY = std::min<int64>(height, int64(target->Height()) - y);
    if (fromX >= toX || fromY >= toY)
        return;
    target->Lock(cIHBBuffer::kLockBlitTarget | cIHBBuffer::kLockWrite);
    for (int64 row = fromY; row < toY; ++row)
        for (int64 column = fromX; column < toX; ++column)
        {
            const uint32 alpha = mask->GetPixel(uint32(column), uint32(row)) & 0xFF;
            // Skipping keeps the backdrop exact: at alpha 0 the blend's rounding would turn 255
            // into 254, and the thumbnail's colour would still be added.
            if (alpha == 0)
                continue;
            const uint32 targetX = uint32(column + x);
            const uint32 targetY = uint32(row + y);
            uint8 backRed, backGreen, backBlue, red, green, blue;
            // Both pixels go through RGB because each buffer has its own native format, and the
            // blend works on 8-bit channels.
            target->ConvertNativeValueToRGB(target->GetPixel(targetX, targetY), backRed, backGreen, backBlue);
            thumbnail->ConvertNativeValueToRGB(thumbnail->GetPixel(uint32(column), uint32(row)), red, green,
                                               blue);
            target->SetPixel(targetX, targetY,
                             target->ConvertRGBValueToNative(BlendChannel(backRed, red, alpha),
                                                             BlendChannel(backGreen, green, alpha),
                                                             BlendChannel(backBlue, blue, alpha)));
        }
    target->Unlock(cIHBBuffer::kLockBlitTarget | cIHBBuffer::kLockWrite);
}

void cVQMProgressScreen::DrawCaptions()
{
    if (!mpFontA || !mpFontB || !mpFontA->LockSurfaceForFontUse(mpBackBuffer))
        return;
    int32 y = mTextArea.top;
    for (uint32 line = 0; line < kLineCount; ++line)
    {
        cIHBFont* font = line == 0 ? mpFontB : mpFontA;
        if (mCaptions[line].Strlen() != 0)
            DrawCentredLine(font, mCaptions[line], y, mLineColours[line]);
        // An empty line still takes its height, so the lines below it keep their places when a
        // text comes or goes.
        y += font->GetLineHeight() + kLineGap;
    }
    mpFontA->UnlockSurfaceForFontUse(mpBackBuffer);
}

// The text is drawn as it stands: tips and captions are data, never formats.
void cVQMProgressScreen::DrawCentredLine(cIHBFont* font, const cIHBString& text, int32 y, uint32 colour)
{
    const int32 width = int32(font->GetStringWidth(text.Data(), text.Strlen()));
    // The width is signed so that text wider than the area starts left of it: 900 pixels in an
    // area from 0 to 800 give x = -50, losing as much on either side.
    const int32 x = (mTextArea.right - width - mTextArea.left) / 2;
    font->DrawTextLine(static_cast<cIHBBuffer*>(mpBackBuffer), x, y, text.Data(), text.Strlen(), colour,
                       mBackgroundColour, nullptr, nullptr);
}

void cVQMProgressScreen::RepaintForObliterationProgress()
{
    if (!mpBackBuffer)
        return;
    cIHBGraphicSystem2* system = WL::spGS2;
    if (cIHBGDriver* driver = system ? system->GetGDriver() : nullptr)
    {
        driver->ClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        // Colour writes must be on, or the clear that follows would leave the colour buffer as it
        // was.
        driver->ColorMask(true);
        driver->Clear(cIHBGDriver::kClearColor);
    }
    mpBackBuffer->Fill(mBackgroundColour, nullptr);
    cJXString message;
    VQMLoadString(message, kObliterationTextGroup, kObliterationTextInstance, nullptr);
    // If the text or the font is missing, the frame is still presented, blank in the background
    // colour.
    if (mpFontA && message.Strlen() != 0 && mpFontA->LockSurfaceForFontUse(mpBackBuffer))
    {
        DrawCentredLine(mpFontA, message, mTextArea.top, mLineColours[0]);
        mpFontA->UnlockSurfaceForFontUse(mpBackBuffer);
    }
    Present();
}

// Callers must have checked mpBackBuffer, which is used here without a test.
void cVQMProgressScreen::Present()
{
    cIHBGraphicSystem2* system = WL::spGS2;
    if (!system)
        return;
    // A frame that did not reach the screen is neither counted nor sampled, so both statics
    // describe the last successful one.
    if (!system->RenderBufferToScreen(mpBackBuffer, mpBackBuffer->GetBufferArea(), mScreenRect))
        return;
    if (cIHBGDriver* driver = system->GetGDriver())
        driver->Flush();
    ++sFramesPresented;
    const cJXPoint frameMiddle{int32(mpBackBuffer->Width() / 2), int32(mpBackBuffer->Height() / 2)};
    // The sample comes from the back buffer, which still holds the frame just shown. Obliteration
    // places no picture, so mPictureMiddle would mean nothing there.
    sMiddleOfLastFrame = ColourAt(mpBackBuffer, mbObliteration ? frameMiddle : mPictureMiddle);
}

uint32 cVQMProgressScreen::GetFramesPresented()
{
    return sFramesPresented;
}

// Also 0 before a frame has been presented, so GetFramesPresented is needed to tell that from a
// black pixel.
uint32 cVQMProgressScreen::GetMiddleOfLastFrame()
{
    return sMiddleOfLastFrame;
}
