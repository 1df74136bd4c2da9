/*
 * Draws small icons and button strips from filled rectangles, without loading any image. Each
 * public maker gets a magenta buffer from MakeTransparentBuffer, locks it, paints through a
 * cBrowserPen and unlocks it again. Pixels left unpainted stay magenta and so count as
 * transparent. Strips hold four faces side by side, and the pen's offset lets the same drawing
 * code serve each face.
 */
#include "HBFrame/HBWin/Files/FileBrowserImages.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

namespace FileBrowserImages
{
namespace
{
constexpr uint32 kBrowserBufferCLSID = 0xC470D325;
constexpr uint32 kBrowserBufferIID = 0x20732180;
constexpr int32 kButtonFace = 21;
constexpr int32 kButtonHeight = 22;
constexpr int32 kArrowFace = 16;
constexpr int32 kArrowHeight = 15;
constexpr auto kBrowserImageLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite);

struct tBrowserRGB
{
    uint8 red, green, blue;
};
constexpr tBrowserRGB kBrowserMagenta{255, 0, 255};
constexpr tBrowserRGB kBrowserBlack{0, 0, 0};
constexpr tBrowserRGB kBrowserWhite{255, 255, 255};
constexpr tBrowserRGB kFolderYellow{255, 248, 144};
constexpr tBrowserRGB kPageGrey{191, 184, 191};
constexpr tBrowserRGB kPageDark{127, 120, 127};
constexpr tBrowserRGB kDriveGrey{175, 176, 175};
constexpr tBrowserRGB kDriveDark{112, 112, 112};
constexpr tBrowserRGB kDriveLight{208, 208, 208};
constexpr tBrowserRGB kDisc{191, 191, 191};
constexpr tBrowserRGB kFaceFrame{100, 100, 100};
constexpr tBrowserRGB kDisabledFill{170, 170, 170};
constexpr tBrowserRGB kDisabledLine{125, 125, 125};

// Draws into a locked buffer, offset by the face being drawn.
class cBrowserPen
{
public:
    cBrowserPen(cIHBBuffer* buffer, int32 x, int32 y) : mpBuffer(buffer), mnX(x), mnY(y) {}
    void Box(int32 left, int32 top, int32 right, int32 bottom, tBrowserRGB colour)
    {
        mpBuffer->Fill(Native(colour), {mnX + left, mnY + top, mnX + right, mnY + bottom}, nullptr);
    }
    // Fills the whole box with the line colour, then all but a one-pixel rim with the fill.
    void Frame(int32 left, int32 top, int32 right, int32 bottom, tBrowserRGB line, tBrowserRGB fill)
    {
        Box(left, top, right, bottom, line);
        Box(left + 1, top + 1, right - 1, bottom - 1, fill);
    }
    uint32 Native(tBrowserRGB colour) const
    {
        return mpBuffer->ConvertRGBValueToNative(colour.red, colour.green, colour.blue);
    }

private:
    cIHBBuffer* mpBuffer;
    int32 mnX, mnY;
};

// The tab's bottom line and the body's top line share row 5; drawing the body second makes them
// one line.
void DrawFolder(cBrowserPen& pen, tBrowserRGB line, tBrowserRGB fill)
{
    pen.Frame(1, 3, 8, 6, line, fill);
    pen.Frame(1, 5, 17, 16, line, fill);
}

void DrawPage(cBrowserPen& pen)
{
    // The grey corner has to follow the frame, as it paints over the frame's lines there.
    pen.Frame(3, 1, 15, 16, kBrowserBlack, kBrowserWhite);
    pen.Box(11, 1, 15, 5, kPageGrey);
    pen.Box(11, 4, 15, 5, kPageDark);
    for (int32 y = 7; y < 14; y += 2)
        pen.Box(5, y, 13, y + 1, kPageGrey);
}

// Types other than 4, 5 and 6 get the bare drive body. The stem of type 4 ends at row 16, the last
// one of an icon 17 high.
void DrawDrive(cBrowserPen& pen, uint32 type)
{
    pen.Frame(1, 7, 17, 14, kBrowserBlack, kDriveGrey);
    pen.Box(2, 8, 16, 9, kDriveLight);
    pen.Box(2, 12, 16, 13, kDriveDark);
    if (type == 4)
        pen.Box(8, 14, 10, 17, kBrowserBlack);
    else if (type == 5)
        pen.Frame(5, 1, 13, 7, kBrowserBlack, kDisc);
    else if (type == 6)
        pen.Box(4, 9, 14, 11, kBrowserBlack);
}

// Type 1 is the plain folder, and type 0 the same folder with an arrow on top. Types from 3 up all
// draw a drive.
void DrawIcon(cIHBBuffer* buffer, uint32 type)
{
    cBrowserPen pen(buffer, 0, 0);
    if (type <= 1)
        DrawFolder(pen, kBrowserBlack, kFolderYellow);
    if (type == 0)
    {
        pen.Box(7, 8, 9, 14, kBrowserBlack);
        pen.Box(5, 9, 11, 10, kBrowserBlack);
    }
    else if (type == 2)
        DrawPage(pen);
    else if (type >= 3)
        DrawDrive(pen, type);
}

void DrawButtonFace(cIHBBuffer* buffer, int32 face, uint32 type)
{
    // The folder reaches 17 across, so with the offset of 2 it ends at 19 and stays within its
    // 21-pixel face.
    cBrowserPen pen(buffer, face * kButtonFace + 2, 2);
    const bool disabled = face == 0;
    const tBrowserRGB line = disabled ? kDisabledLine : kBrowserBlack;
    DrawFolder(pen, line, disabled ? kDisabledFill : kFolderYellow);
    if (type == 2)
    {
        pen.Box(12, 0, 14, 6, line);
        pen.Box(10, 1, 16, 2, line);
    }
    else
    {
        pen.Box(12, 0, 15, 5, line);
        pen.Box(11, 2, 16, 3, line);
    }
}
} // namespace

// The registered buffer class is tried first and the graphics system second, but the graphics
// system is needed either way for the screen's colour type. Init comes before the magenta is
// converted, since the native value depends on the buffer's colour format.
cJXAutoRefCount<cIHBBuffer> MakeTransparentBuffer(int32 width, int32 height)
{
    cJXAutoRefCount<cIHBBuffer> buffer;
    cIHBGraphicSystem* graphics = JX::GS();
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(kBrowserBufferCLSID, kBrowserBufferIID, buffer.AsPPVoidParam());
    if (!buffer && graphics)
        graphics->CreateBuffer(cIHBBuffer::kIID, buffer.AsPPVoidParam());
    if (!buffer || !graphics || !buffer->Init(uint32(width), uint32(height), graphics->GetScreenColorType()))
        return nullptr;
    const uint32 magenta =
        buffer->ConvertRGBValueToNative(kBrowserMagenta.red, kBrowserMagenta.green, kBrowserMagenta.blue);
    if (buffer->Lock(kBrowserImageLock))
    {
        buffer->Fill(magenta, nullptr);
        buffer->Unlock(kBrowserImageLock);
    }
    buffer->SetTransparency(magenta);
    return buffer;
}

// If this second lock fails, the caller gets the undrawn buffer and not null.
cJXAutoRefCount<cIHBBuffer> MakeIcon(uint32 type)
{
    cJXAutoRefCount<cIHBBuffer> buffer = MakeTransparentBuffer(kIconWidth, kIconHeight);
    if (buffer && buffer->Lock(kBrowserImageLock))
    {
        DrawIcon(buffer, type);
        buffer->Unlock(kBrowserImageLock);
    }
    return buffer;
}

cJXAutoRefCount<cIHBBuffer> MakeButtonFaces(uint32 type)
{
    cJXAutoRefCount<cIHBBuffer> buffer = MakeTransparentBuffer(4 * kButtonFace, kButtonHeight);
    if (!buffer || !buffer->Lock(kBrowserImageLock))
        return buffer;
    for (int32 face = 0; face < 4; ++face)
        DrawButtonFace(buffer, face, type);
    // Only the fourth face gets a raised edge, light at top and left and grey at bottom and right.
    // The pen starts at 3 * 21 = 63, so the right edge lands in column 83, the last of 84.
    cBrowserPen pen(buffer, 3 * kButtonFace, 0);
    pen.Box(1, 0, kButtonFace - 1, 1, kBrowserWhite);
    pen.Box(0, 0, 1, kButtonHeight - 1, kBrowserWhite);
    pen.Box(0, kButtonHeight - 1, kButtonFace, kButtonHeight, kFaceFrame);
    pen.Box(kButtonFace - 1, 0, kButtonFace, kButtonHeight - 1, kFaceFrame);
    buffer->Unlock(kBrowserImageLock);
    return buffer;
}

cJXAutoRefCount<cIHBBuffer> MakeComboDownArrow()
{
    cJXAutoRefCount<cIHBBuffer> buffer = MakeTransparentBuffer(4 * kArrowFace, kArrowHeight);
    if (!buffer || !buffer->Lock(kBrowserImageLock))
        return buffer;
    for (int32 face = 0; face < 4; ++face)
    {
        cBrowserPen pen(buffer, face * kArrowFace, 0);
        // Each row loses a pixel at both ends, giving widths of 8, 6, 4 and 2 centred in the
        // 16-pixel face.
        for (int32 row = 0; row < 4; ++row)
            pen.Box(4 + row, 5 + row, 12 - row, 6 + row, kBrowserBlack);
    }
    buffer->Unlock(kBrowserImageLock);
    return buffer;
}
} // namespace FileBrowserImages
