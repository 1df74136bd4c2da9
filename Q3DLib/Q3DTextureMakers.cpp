/*
 * Turns pixels into texture bindings through one factory call, MakeBinding. Text is drawn into a
 * temporary 32-bit buffer, which then goes down the plain or the DXT3 path like a caller's own
 * buffer. Both paths lock the buffer, hand its texels or the blocks made from them to the factory,
 * and unlock only afterwards, because the surface pointer is read in between.
 */
#include "Q3DLib/Q3DTextureMakers.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DRect2D.h"
#include "Q3DLib/cQ3DTextureBufferInfo.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
constexpr uint32 kSystemFont = 0x68963C4C;
constexpr uint32 kFormatARGB = 3;
constexpr uint32 kFormatDXT3 = 9;
constexpr auto kLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget);

cIQ3DTextureBindingFactory* Factory()
{
    return JXFindSystemService<cIQ3DTextureBindingFactory, cIQ3DTextureBindingFactory::kIID,
                               cIQ3DTextureBindingFactory::kServiceID>();
}

// The data type of 32-bit ARGB texture data for a buffer's colour type, or 0.
uint32 DataTypeOf(uint32 colorType)
{
    constexpr uint32 kTypes[] = {14, 0, 14, 14, 10, 14, 10, 13, 1, 1};
    // Types past the end of the table give 0, as does type 1; the caller then passes format 0 as
    // well.
    return colorType < std::size(kTypes) ? kTypes[colorType] : 0;
}

bool MakeBinding(const void* texels, uint32 width, uint32 height, uint32 pitch, uint32 format, uint32 type,
                 cQ3DTextureBinding** out)
{
    cIQ3DTextureBindingFactory* factory = Factory();
    // levels and info live on the stack, so the pointers in them hold only until GetBinding
    // returns.
    const void* levels[1] = {texels};
    const cQ3DTextureBufferInfo info{1, 1, width, height, pitch, format, type, levels, nullptr};
    return factory && factory->GetBinding(&info, out);
}

// The DXT3 block of the 4 × 4 texels at texels: white, with their alpha.
void MakeWhiteBlock(const uint8* texels, uint32 stride, uint8* block)
{
    // DXT3 keeps 4 bits of alpha per texel, the leftmost in the lowest bits, with the low byte
    // stored first. Alphas FF, 80, 00, 10 become F, 8, 0, 1, so the row is 0x108F, stored as 8F,
    // 10.
    for (uint32 row = 0; row < 4; ++row)
    {
        uint16 alphas = 0;
        for (uint32 column = 0; column < 4; ++column)
            alphas |= uint16((texels[row * stride + column * 4 + 3] >> 4) << (4 * column));
        block[2 * row] = uint8(alphas);
        block[2 * row + 1] = uint8(alphas >> 8);
    }
    // Colour 0 black, colour 1 white, and every texel index 1.
    const uint8 colours[8] = {0x00, 0x00, 0xFF, 0xFF, 0x55, 0x55, 0x55, 0x55};
    std::memcpy(block + 8, colours, sizeof colours);
}
} // namespace

namespace nQ3D
{
int CeilPow2(int n)
{
    // The test comes before the cast because a negative n would turn into a huge unsigned number.
    // 5 gives 8 and 8 stays 8; above 2^30 the result no longer fits an int.
    return n <= 1 ? 1 : int(std::bit_ceil(uint32(n)));
}

bool CreateTextureFromBuffer(cIHBBuffer* buffer, cQ3DTextureBinding** out, const cJXRect* area)
{
    // Lock comes last, so a failure of any earlier check leaves nothing to unlock.
    if (!buffer || !out || !Factory() || !buffer->Lock(kLock))
        return false;
    // The factory's pitch counts texels while the stride counts bytes; the floor of 1 prevents a
    // division by zero.
    const uint32 bytesPerTexel = std::max<uint32>(buffer->GetBytesPerPixel(), 1);
    const uint32 pitch = buffer->GetColorSurfaceStride() / bytesPerTexel;
    const uint8* texels = buffer->GetColorSurfaceBits();
    uint32 width = buffer->Width();
    uint32 height = buffer->Height();
    if (area)
    {
        // Rows are skipped by the whole buffer's pitch, which also stays the pitch of the area. At
        // 4 bytes and a pitch of 64, left 2 and top 1 start at byte (64 + 2) × 4 = 264. The area
        // must lie inside the buffer, with right and bottom exclusive.
        texels += (uint64(area->top) * pitch + uint64(area->left)) * bytesPerTexel;
        width = uint32(area->right - area->left);
        height = uint32(area->bottom - area->top);
    }
    const uint32 colorType = buffer->GetColorType().type;
    const uint32 type = DataTypeOf(colorType);
    const bool made = MakeBinding(texels, width, height, pitch, type != 0 ? kFormatARGB : 0, type, out);
    buffer->Unlock(kLock);
    return made;
}

bool CreateTextureFromTexels(const uint32* texels, uint32 width, uint32 height, cQ3DTextureBinding** out)
{
    if (!texels || !out || width == 0 || height == 0)
        return false;
    return MakeBinding(texels, width, height, width, kFormatARGB,
                       DataTypeOf(cHBBufferColorType::kColorType8888), out);
}

bool CreateCompressedTextureFromTextBuffer(cIHBBuffer* buffer, cQ3DTextureBinding** out)
{
    if (!buffer || buffer->GetColorType().type != cHBBufferColorType::kColorType8888 ||
        buffer->Width() % 4 != 0 || buffer->Height() % 4 != 0 || !buffer->Lock(kLock))
        return false;
    const uint32 width = buffer->Width();
    const uint32 height = buffer->Height();
    const uint32 stride = buffer->GetColorSurfaceStride();
    const uint8* texels = buffer->GetColorSurfaceBits();
    // Each 4 × 4 block takes 16 bytes, so 64 × 32 texels need 16 × 8 × 16 = 2048. The loops below
    // fill them left to right, then down, the order DXT3 expects.
    std::vector<uint8> blocks(size_t(width / 4) * (height / 4) * 16);
    uint8* block = blocks.data();
    for (uint32 y = 0; y < height; y += 4)
        for (uint32 x = 0; x < width; x += 4, block += 16)
            MakeWhiteBlock(texels + size_t(y) * stride + size_t(x) * 4, stride, block);
    const bool made = MakeBinding(blocks.data(), width, height, width, kFormatDXT3, 0, out);
    buffer->Unlock(kLock);
    return made;
}

bool CreateTextureFromText(const char* text, cQ3DTextureBinding** out, cIHBFont* font, cJXPoint* size,
                           cQ3DRect2D* area, bool compressed)
{
    if (!text || !out)
        return false;
    if (!font && JX::WCM())
        font = JX::WCM()->SystemFont(int(kSystemFont));
    cIHBGraphicSystem* graphics = JX::GS();
    if (!font || !graphics)
        return false;
    cJXAutoRefCount<cIHBFont> heldFont(font);
    const int antialiasing = font->GetAntialiasing();
    // Set before measuring, so that the text is measured as it will be drawn. The font belongs to
    // others too, so no return may be added between here and the call that restores the old value.
    font->SetAntialiasing(3);
    const uint32 length = uint32(std::strlen(text));
    const int w = int(font->GetStringWidth(text, length));
    const int h = font->CharHeight(text, length);
    // The 2 leaves room for a border texel on each side. A text of 50 × 20 gets 64 × 32 and starts
    // at x0 = 8, y0 = 5. A width or height of 0 gives a side of 2, which the compressed path
    // refuses.
    const int tw = CeilPow2(w + 2);
    const int th = CeilPow2(h + 2);
    const int x0 = (tw - w) / 2 + 1;
    const int y0 = (th - h) / 2 - 1;

    bool made = false;
    cJXAutoRefCount<cIHBBuffer> buffer;
    if (graphics->CreateBuffer(reinterpret_cast<cIHBBuffer**>(buffer.AsPPVoidParam())) &&
        buffer->Init(uint32(tw), uint32(th), {cHBBufferColorType::kColorType8888, 32}))
    {
        if (buffer->Lock(kLock))
        {
            buffer->Fill(0, nullptr);
            buffer->Unlock(kLock);
        }
        font->DrawTextLine(static_cast<cIHBBuffer*>(buffer), x0, y0, text, length, 0xFFFFFFFF, 0x08000000,
                           nullptr, nullptr);
        if (buffer->Lock(kLock))
        {
            // The border is drawn after the text, so it overwrites any glyph texels on the
            // outermost rows and columns.
            buffer->DrawLine(0, 0, tw - 1, 0, 1, 0);
            buffer->DrawLine(tw - 1, 0, tw - 1, th - 1, 1, 0);
            buffer->DrawLine(0, th - 1, tw - 1, th - 1, 1, 0);
            buffer->DrawLine(0, 0, 0, th - 1, 1, 0);
            buffer->Unlock(kLock);
        }
        made = compressed ? CreateCompressedTextureFromTextBuffer(buffer, out)
                          : CreateTextureFromBuffer(buffer, out, nullptr);
    }
    font->SetAntialiasing(antialiasing);
    // Size and area are reported even when no texture was made; only the early returns above leave
    // them untouched.
    if (size)
        *size = {tw, th};
    if (area)
        *area = {float(x0 + w), float(y0 + h), float(x0), float(y0)};
    return made;
}
} // namespace nQ3D
