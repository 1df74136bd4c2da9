/*
 * Carries a document through its life and keeps what all pages share: the vocabulary, the native
 * colours and the bullet images. The constructor prepares the shared state, an empty text and the
 * default fonts. Init then binds the window and the web system, holding a reference to each, and
 * resets the current font; Shutdown gives all this back and also runs from the destructor. Results
 * of image loads arrive through DoMessage, which hands the successful ones on to the waiting
 * elements.
 */
#include "HBFrame/HBWWW/cHTMLDocument.h"

#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWWW/cHBWinHTML.h"
#include "HBFrame/HBWWW/cHTMLAnchor.h"
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLLink.h"
#include "HBFrame/HBWWW/cHTMLMETA.h"
#include "HBFrame/HBWWW/cIHBWWWSystem.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <algorithm>
#include <mutex>

namespace
{
// The size entry of the default fonts and of a page's first text.
constexpr uint32 kHTMLBaseSizeEntry = 3;
// Colours a bullet image leaves open.
constexpr uint32 kBulletTransparent = 0;

// Ties a shared colour to the red, green and blue it is converted from.
struct tHTMLStaticColor
{
    std::atomic<uint32>& color;
    uint8 red, green, blue;
};

// The face the font system has for the name, or the name itself.
cJXString SubstitutedFace(const char* name)
{
    cJXString face(name);
    cIHBFontSys* fonts = JX::FO();
    cJXString substitute;
    if (fonts && fonts->IsSubstitutionAvailable(face, substitute) && substitute.Strlen() != 0)
        return substitute;
    // Reached without a font system, without a substitute, or when the substitute's name is empty.
    return face;
}

std::once_flag sHTMLVocabularyOnce;
std::mutex sHTMLColorMutex;
// Stays false until a screen format has given real colours, so each new document tries again until
// then.
std::atomic<bool> sbHTMLColorsResolved{false};
} // namespace

cHTMLDocument::cHTMLDocument() : mpGraphicSystem(JX::GS())
{
    // Creates the reader over an empty text, so that mpReader exists before a page is set.
    SetDocument(cJXString());
    mAttributes.max_load_factor(1.0f);
    SetUpSharedState(mpGraphicSystem);
    SetFontSizeTable(kDefaultFontSizes, kFontSizeCount);
    msVariableWidthFontFace = SubstitutedFace("arial");
    msFixedWidthFontFace = SubstitutedFace("courier new");
    // Entry 3 of the default table is 14, the size both faces start with.
    mnVariableWidthFontSize = mnFixedWidthFontSize = mFontSizeTable[kHTMLBaseSizeEntry];
}

cHTMLDocument::~cHTMLDocument()
{
    Shutdown();
}

void cHTMLDocument::SetUpSharedState(cIHBGraphicSystem* graphics)
{
    // The vocabulary is built once, whichever thread makes the first page.
    std::call_once(sHTMLVocabularyOnce,
                   []
                   {
                       sbStaticInited = true;
                       InitTagList();
                       BuildFirstSets();
                   });
    // The colours wait for a screen format: made before there is one, they
    // would stay 0 for good.
    if (!sbHTMLColorsResolved.load())
        ResolveColors(graphics);
}

void cHTMLDocument::ResolveColors(cIHBGraphicSystem* graphics)
{
    if (!graphics)
        return;
    const std::lock_guard<std::mutex> lock(sHTMLColorMutex);
    // Another thread may have resolved the colours while this one waited for the lock.
    if (sbHTMLColorsResolved.load())
        return;
    const tHTMLStaticColor colors[] = {
        {sColorDefault, 0, 0, 0},
        {sVisitedLinkColor, 100, 32, 164},
        {sUnvisitedLinkColor, 0, 0, 255},
        {sActiveLinkColor, 192, 0, 255},
    };
    for (const tHTMLStaticColor& entry : colors)
        entry.color.store(graphics->ConvertRGBValueToNative(entry.red, entry.green, entry.blue));
    // Without a screen every colour converts to 0; blue is never 0 in a
    // screen format.
    const bool resolved = sUnvisitedLinkColor.load() != 0;
    sbHTMLColorsResolved.store(resolved);
}

// Success gives the caller a reference of its own; an unknown id returns false and leaves out as
// it was. Each cast selects the base the caller asked for, because the bases may lie at different
// addresses within the object.
bool cHTMLDocument::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHTMLDocument::kIID || iid == cIHBUnknown::kIID)
        *out = static_cast<cIHTMLDocument*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cHTMLDocument::AddRef()
{
    return ++mnRefCount;
}

// The count starts at 0, so a Release at 0 deletes the document just as one at 1 does. No member
// may be touched after the delete.
uint32 cHTMLDocument::Release()
{
    if (mnRefCount > 1)
        return --mnRefCount;
    delete this;
    return 0;
}

// False means the message was not a job result. A job result is answered with true even when it
// lacks the standard interface or reports a failed load.
bool cHTMLDocument::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != cIHBWWWSystem::kMsgJobResult)
        return false;
    cJXAutoRefCount<cIHBMessage2Standard> result;
    if (!message->QueryInterface(cIHBMessage2Standard::kIID, result.AsPPVoidParam()) || !result)
        return true;
    // A failed load leaves the elements with their own sizes and no image.
    if (result->GetData2() != 0)
        ResourceHasBeenDownloaded(static_cast<const cIHBWWWSystem::Job*>(result->GetVoid3()));
    return true;
}

// The reader is built from this text's data and length, so it is made anew with each text and
// starts again at the beginning.
void cHTMLDocument::SetDocument(const cJXString& text)
{
    msDocument = text;
    // Every step of the reader stays inside the text.
    mpReader = std::make_unique<cJXMemIStream>(msDocument.Data(), msDocument.Strlen());
}

// Fills the caller's whole array: for a count of 9, seven sizes are copied, the last two entries
// become 0 and the answer is 7.
int32 cHTMLDocument::GetFontSizeTable(uint32* sizes, int32 count) const
{
    if (!sizes || count <= 0)
        return 0;
    const int32 copied = std::min<int32>(count, int32(kFontSizeCount));
    std::copy_n(mFontSizeTable, copied, sizes);
    std::fill(sizes + copied, sizes + count, 0u);
    return copied;
}

// A short table replaces only the first entries: with a count of 2, entries 2 to 6 keep their
// sizes. Both default sizes are then read again from entry 3, while the current font is left
// alone.
void cHTMLDocument::SetFontSizeTable(const uint32* sizes, int32 count)
{
    if (!sizes || count <= 0)
        return;
    std::copy_n(sizes, std::min<int32>(count, int32(kFontSizeCount)), mFontSizeTable);
    mnVariableWidthFontSize = mnFixedWidthFontSize = mFontSizeTable[kHTMLBaseSizeEntry];
}

// Anchors are tried in the order they were added, so the first of two with the same name wins;
// those without a name are skipped.
cHTMLAnchor* cHTMLDocument::FindAnchor(const cIHBString& name)
{
    for (cHTMLAnchor* anchor : mAnchors)
        if (anchor->GetNAME() && anchor->GetNAME()->IsEqual(name, true))
            return anchor;
    return nullptr;
}

bool cHTMLDocument::InvalidateVisual()
{
    return mpWin && mpWin->InvalidateSelfAndParents();
}

bool cHTMLDocument::GetBaseURL(cJXString& out) const
{
    if (!mpBaseURL)
        return false;
    out = *mpBaseURL;
    return true;
}

void cHTMLDocument::GetDefaultVariableWidthFontInfo(cJXString& face, uint32& size) const
{
    face = msVariableWidthFontFace;
    size = mnVariableWidthFontSize;
}

void cHTMLDocument::GetDefaultFixedWidthFontInfo(cJXString& face, uint32& size) const
{
    face = msFixedWidthFontFace;
    size = mnFixedWidthFontSize;
}

bool cHTMLDocument::Init(cHBWinHTML* window, cIHBWWWSystem* web, const cJXString& baseURL)
{
    // A second Init before Shutdown changes nothing: the first window, web system and base address
    // stay.
    if (mbInitialized)
        return true;
    mbInitialized = true;
    mpWin = window;
    if (mpWin)
        mpWin->AddRef();
    mpWWWSystem = web;
    if (mpWWWSystem)
        mpWWWSystem->AddRef();
    // Follows the binding of mpWin, so that the window receives the address too.
    SetBaseURL(baseURL);
    mFont = tFontAttributes();
    mFont.mnKind = tFontAttributes::kKindProportional;
    mFont.mnSize = mFontSizeTable[kHTMLBaseSizeEntry];
    mFont.mnColor = sColorDefault;
    mOutputStyle = cHTMLInlineElement::kOutputLeft;
    return true;
}

bool cHTMLDocument::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    ClearParse();
    mFontStack.clear();
    mOutputStyleStack.clear();
    mpBaseURL.reset();
    // Comes before ReleaseBindings, because the loads it cancels run in the web system released
    // there.
    ReleaseImages();
    ReleaseBindings();
    return true;
}

void cHTMLDocument::ReleaseBindings()
{
    // The member is already null when Release runs, so nothing called from there can find the old
    // pointer through this document.
    if (cIHBWWWSystem* web = std::exchange(mpWWWSystem, nullptr))
        web->Release();
    if (cHBWinHTML* window = std::exchange(mpWin, nullptr))
        window->Release();
}

void cHTMLDocument::SetBaseURL(const cJXString& url)
{
    if (!mpBaseURL)
        mpBaseURL = std::make_unique<cJXString>();
    *mpBaseURL = url;
    if (mpWin)
        mpWin->SetBaseURL(url);
}

cIHBBuffer* cHTMLDocument::CreateBullet(tBulletStyle style)
{
    // Integer half of the font size, but at least 1: size 14 gives 7, and size 1 gives 1 instead
    // of an empty image.
    const uint32 diameter = std::max<uint32>(1, mFont.mnSize / 2);
    const uint32 color = mFont.mnColor;
    for (const tBulletInfo& bullet : sBulletBuffers)
        if (bullet.mStyle == style && bullet.mnDiameter == diameter && bullet.mnColor == color)
        {
            bullet.mpBuffer->AddRef();
            return bullet.mpBuffer;
        }
    cIHBBuffer* image = DrawBullet(style, diameter, color);
    // A failure is not cached, so the next call tries to draw again.
    if (!image)
        return nullptr;
    // The cache keeps the reference that came with the new image; the AddRef below makes the
    // caller's.
    sBulletBuffers.push_back({diameter, style, color, image});
    image->AddRef();
    return image;
}

cIHBBuffer* cHTMLDocument::DrawBullet(tBulletStyle style, uint32 diameter, uint32 color)
{
    cIHBBuffer* image = nullptr;
    if (!mpGraphicSystem || !mpGraphicSystem->CreateBuffer(&image) || !image)
        return nullptr;
    if (!image->Init(diameter, diameter, mpGraphicSystem->GetScreenColorType()))
    {
        image->Release();
        return nullptr;
    }
    // Last pixel on either axis: a diameter of 7 covers 0 to 6.
    const int32 last = int32(diameter) - 1;
    image->Fill(kBulletTransparent, nullptr);
    image->SetTransparency(kBulletTransparent);
    if (style == kBulletSquare)
        image->Fill(color, nullptr);
    else
        FillEllipse(image, 0, 0, last, last, color);
    // Clears the inside and leaves a ring one pixel wide: at diameter 7 the inner ellipse spans 1
    // to 5. At diameter 2 it would span 1 to 0, so circles that small stay filled.
    if (style == kBulletCircle && diameter > 2)
        FillEllipse(image, 1, 1, last - 1, last - 1, kBulletTransparent);
    return image;
}
