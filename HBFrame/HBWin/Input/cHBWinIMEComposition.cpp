#include "HBFrame/HBWin/Input/cHBWinIMEComposition.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Input/cHBIMECompositionStringData.h"
#include "HBFrame/HBWin/Input/cIHBWinIMEServer.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>

namespace
{
constexpr int kCompositionFontID = 0x68963C4C;
constexpr int32 kCompositionSourcePage = 16;
// Where the window sits over a focus window that is no text editor.
constexpr int32 kCompositionPlainOffset = 2;
// Extra width beyond the text and its gutters, and the extra height that
// leaves room for the underlines.
constexpr int32 kCompositionExtraWidth = 4;
constexpr int32 kCompositionUnderlineRoom = 2;
// The attribute drawn as a thick underline.
constexpr uint8 kCompositionThickAttribute = 2;
constexpr uint32 kCompositionAnnouncements[] = {cIHBWinIMEServer::kCompositionString,
                                                cIHBWinIMEServer::kCompositionCaret,
                                                cIHBWinIMEServer::kCompositionPlace};
} // namespace

cHBWinIMEComposition::cHBWinIMEComposition() : cHBWinTextEdit(kCreationFlags)
{
    mUnderlineColors.fill(0xFFFFFFFF);
}

cHBWinIMEComposition::~cHBWinIMEComposition() = default;

bool cHBWinIMEComposition::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBWinIMEComposition::kIID)
        return cHBWinTextEdit::QueryInterface(iid, out);
    *out = static_cast<cIHBWinIMEComposition*>(this);
    AddRef();
    return true;
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinIMEComposition::Init()
{
    if (GetFlag(Initialized))
        return true;
    cHBWin::SetFlag(PBuff, true);
    SetID(kWindowID);
    cHBWinTextEdit::SetFlag(kFlagSingleLine | kFlagCaretVisible);
    cHBWinTextEdit::ClearFlag(kFlagOutline | kFlagEditable | kFlagEnableClipboard);
    cHBWinTextEdit::SetTextGutterX(0);
    cHBWinTextEdit::SetTextGutterY(0);
    if (!cHBWinTextEdit::GetFont())
        if (cIHBWinCtrlMgr* controls = JX::WCM())
            cHBWinTextEdit::SetFont(controls->SystemFont(kCompositionFontID));
    cHBWinTextEdit::Init();
    if (cIHBWinMgr* manager = GetWindowManager())
        mpFocusWin = manager->HBGetFocus();
    if (mpFocusWin)
        mpFocusWin->QueryInterface(cIHBWinTextEdit::kIID, mpFocusEditor.AsPPVoidParam());
    SetWindowColors();
    SetWindowPosition();
    HBSetCapture();
    SetAnnouncements(true);
    return true;
}

bool cHBWinIMEComposition::Shutdown()
{
    if (!GetFlag(Initialized))
        return cHBWinTextEdit::Shutdown();
    cJXAutoRefCount<cIHBWin> keep(this);
    if (cIHBWinMgr* manager = GetWindowManager())
    {
        if (manager->HBGetCapture() == this)
            manager->HBReleaseCapture(this);
        if (mpFocusWin)
            manager->HBSetFocus(mpFocusWin);
    }
    mpFocusWin = nullptr;
    mpFocusEditor = nullptr;
    SetAnnouncements(false);
    return cHBWinTextEdit::Shutdown();
}

void cHBWinIMEComposition::SetAnnouncements(bool on)
{
    cIHBMessageServer* server = JX::MS();
    if (!server || mbSubscribed == on)
        return;
    HBSetNotifications(*server, static_cast<cIHBMessageTarget*>(static_cast<cHBWin*>(this)),
                       kCompositionAnnouncements, on);
    mbSubscribed = on;
}

// ---------------------------------------------------------------------------
// Colours and flags

bool cHBWinIMEComposition::GetCompositionFontColor(int index, uint32& native)
{
    if (index < 0 || index >= kCompositionFontColorCount)
        return false;
    return GetFontColor(ColorIndex(index), native);
}

bool cHBWinIMEComposition::SetCompositionFontColor(int index, uint32 native)
{
    if (index < 0 || index >= kCompositionFontColorCount)
        return false;
    SetFontColor(ColorIndex(index), native);
    mCompositionFontColors[size_t(index)] = native;
    return true;
}

bool cHBWinIMEComposition::SetCompositionFlag(int flag)
{
    if (IsCompositionFlagSet(flag))
        return true;
    return SetCompositionFlags(int(mnCompositionFlags | uint32(flag)));
}

bool cHBWinIMEComposition::SetCompositionFlags(int flags)
{
    const uint32 changed = mnCompositionFlags ^ uint32(flags);
    mnCompositionFlags = uint32(flags);
    if (GetFlag(Initialized) && (changed & kCompositionFlagOutline))
    {
        if (mnCompositionFlags & kCompositionFlagOutline)
            cHBWinTextEdit::SetFlag(kFlagOutline);
        else
            cHBWinTextEdit::ClearFlag(kFlagOutline);
    }
    return true;
}

bool cHBWinIMEComposition::ClearCompositionFlag(int flag)
{
    if (!IsCompositionFlagSet(flag))
        return true;
    return SetCompositionFlags(int(mnCompositionFlags & ~uint32(flag)));
}

void cHBWinIMEComposition::SetWindowColors()
{
    const uint32 black = MakeFillColor(0, 0, 0);
    const uint32 white = MakeFillColor(255, 255, 255);
    const uint32 defaults[kCompositionFontColorCount] = {
        black, white, black, white, black, white, MakeFillColor(255, 0, 0), MakeFillColor(128, 128, 128)};
    for (int index = 0; index < kCompositionFontColorCount; ++index)
        SetCompositionFontColor(index, defaults[index]);
    mUnderlineColors = {white, black, black, MakeFillColor(192, 0, 0)};
    cHBWinTextEdit::SetFillColor(white);
    if (mpFocusEditor)
        CopyFocusEditorColors();
    if (mnLanguage == kLanguageKorean)
    {
        SetCompositionFontColor(kColorFontNormal, mCompositionFontColors[kColorFontHilited]);
        SetCompositionFontColor(kColorFontNormalBackground, GetHighlightFillColor());
        cHBWinTextEdit::SetFillColor(mCompositionFontColors[kColorFontHilited]);
    }
}

void cHBWinIMEComposition::CopyFocusEditorColors()
{
    for (int index = kColorFontNormal; index <= kColorFontHilitedBackground; ++index)
    {
        uint32 native = 0;
        if (mpFocusEditor->GetFontColor(ColorIndex(index), native))
            SetCompositionFontColor(index, native);
    }
    mUnderlineColors[0] = mCompositionFontColors[kColorFontNormalBackground];
    mUnderlineColors[1] = mCompositionFontColors[kColorFontNormal];
    mUnderlineColors[2] = mCompositionFontColors[kColorFontNormal];
    cHBWinTextEdit::SetFillColor(mpFocusEditor->AsIHBWin()->GetFillColor());
}

// ---------------------------------------------------------------------------
// Messages

bool cHBWinIMEComposition::DoMessage(cHBMessage& message)
{
    if (message.mType == cHBMessage::Character && mpFocusWin)
        return mpFocusWin->DoMessage(message);
    auto* record = reinterpret_cast<const cHBIMECompositionStringData*>(message.mData1);
    switch (message.mType)
    {
    case cIHBWinIMEServer::kCompositionString:
        SetCompositionString(record);
        if (record && record->language != mnLanguage)
        {
            mnLanguage = record->language;
            SetWindowColors();
        }
        break;
    case cIHBWinIMEServer::kCompositionCaret:
        SetCompositionCaretPosition(record);
        break;
    case cIHBWinIMEServer::kCompositionPlace:
        SetWindowPosition();
        break;
    default:
        break;
    }
    return cHBWinTextEdit::DoMessage(message);
}

void cHBWinIMEComposition::SetCompositionString(const cHBIMECompositionStringData* record)
{
    if (!record)
        return;
    if (record->text)
    {
        cJXString text;
        ConvertStringEncoding(record->text, record->length, kCompositionSourcePage, text);
        const uint32 textWidth = GetFont() ? GetFont()->GetStringWidth(text.Data(), text.Strlen()) : 0;
        SetW(int32(textWidth + 2 * GetTextGutterX()) + kCompositionExtraWidth);
        SetText(text, false);
    }
    if (record->attributes)
    {
        mAttributes.assign(record->attributes, record->attributes + record->length);
        for (uint8& attribute : mAttributes)
            if (attribute >= kAttributeCount)
                attribute = 0;
    }
    SetCompositionCaretPosition(record);
}

// The caret counts characters; the walk stops at the end of the text.
void cHBWinIMEComposition::SetCompositionCaretPosition(const cHBIMECompositionStringData* record)
{
    if (!record)
        return;
    const char* text = GetText().Data();
    const uint32 length = GetTextLength();
    uint32 offset = 0;
    for (uint32 step = 0; step < record->caret && offset < length; ++step)
        offset +=
            std::max<uint32>(1, GetCharLength(text + offset, length - offset, GetCurrentFrameworkCodePage()));
    SetInsertionIndex(std::min(offset, length));
}

// ---------------------------------------------------------------------------
// Placement

void cHBWinIMEComposition::SetWindowPosition()
{
    if (!mpFocusWin)
        HBWinMoveTo(kCompositionPlainOffset, kCompositionPlainOffset);
    else if (!mpFocusEditor)
        MoveToInParent(mpFocusWin, kCompositionPlainOffset, kCompositionPlainOffset);
    else
        PlaceOverFocusEditor();
    cHBWinTextEdit::ResizeWindowForExactLineHeights();
    if (mnLanguage != kLanguageKorean)
        SetH(GetH() + kCompositionUnderlineRoom);
}

void cHBWinIMEComposition::PlaceOverFocusEditor()
{
    if (cIHBFont* font = mpFocusEditor->GetFont())
        cHBWinTextEdit::SetFont(font);
    unsigned int line = 0, column = 0;
    int32 x = 0, y = 0;
    mpFocusEditor->GetInsertionLineAndColumn(line, column);
    mpFocusEditor->GetPositionFromLineAndColumn(line, column, x, y);
    x = std::min(x, mpFocusWin->GetW());
    y = std::min(y, mpFocusWin->GetH());
    MoveToInParent(mpFocusWin, x, y);
}

void cHBWinIMEComposition::MoveToInParent(cIHBWin* from, int32 x, int32 y)
{
    if (cIHBWin* parent = GetParentWin())
        from->WindowToWindowCoordinates(parent, x, y);
    HBWinMoveTo(x, y);
}

// ---------------------------------------------------------------------------
// Painting

bool cHBWinIMEComposition::HBPaint()
{
    cHBWinTextEdit::HBPaint();
    if (mnLanguage != kLanguageKorean && GetFont())
        PaintUnderlines();
    return true;
}

void cHBWinIMEComposition::PaintUnderlines()
{
    cIHBFont* font = GetFont();
    const cJXRect& area = GetAreaToDrawTo();
    const int32 height = font->CharHeight(nullptr, 0);
    const int32 below = std::min(font->GetSizeAboveBaseline() + height / 5, area.bottom - area.top - 1);
    const char* text = GetText().Data();
    const uint32 length = GetTextLength();
    const int32 page = GetCurrentFrameworkCodePage();
    uint32 offset = 0;
    for (size_t index = 0; index < mAttributes.size() && offset < length; ++index)
    {
        const uint32 bytes = std::max<uint32>(1, GetCharLength(text + offset, length - offset, page));
        if (const uint8 attribute = mAttributes[index])
        {
            unsigned int line = 0, column = 0;
            int32 x = 0, y = 0;
            GetLineAndColumnFromIndex(line, column, offset);
            GetPositionFromLineAndColumn(line, column, x, y);
            const int32 advance = font->GetAdvanceWidth(text + offset, std::min(bytes, length - offset));
            const int32 top = area.top + y + below;
            DrawUnderline(area.left + x, top, advance, mUnderlineColors[attribute]);
            if (attribute == kCompositionThickAttribute)
                DrawUnderline(area.left + x, top + 1, advance, mUnderlineColors[attribute]);
        }
        offset += bytes;
    }
}

void cHBWinIMEComposition::DrawUnderline(int32 x, int32 y, int32 length, uint32 native)
{
    const cJXRect row{x, y, x + length, y + 1};
    if (cIHBDrawContext* context = GetDrawContext())
    {
        context->SetColor(ConvertNativeToPackedRGB(native));
        context->Fill(row);
    }
    else if (cIHBBuffer* target = GetBufferToDrawTo())
        target->Fill(native, row, nullptr);
}
