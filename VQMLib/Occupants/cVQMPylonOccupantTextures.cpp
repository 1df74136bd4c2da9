/*
 * Makes and frees the two textures of a pylon, the sign's and the call number's. Police and fire
 * signs borrow a shared texture through a binding, while the resident's sign is composed here from
 * a base image and a picture and belongs to the pylon. Whether mpSignBinding is held tells the two
 * apart on release. The call number is drawn into a small square buffer, and its quad is built
 * from the same measurements. A texture ID of 0 means there is none.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "VQMLib/Drawing/nsTexUtil.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Windows/VQMLoadResidentPicture.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr auto kPasteLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget);
constexpr auto kReadLock = cIHBBuffer::kLockStretchSource;
// Base texels at or below this are (nearly) transparent: the picture shows
// through them.
constexpr uint32 kMostSeeThroughTexel = 0x3FFFFFFF;
// The colour that marks a picture's own transparent texels.
constexpr uint32 kPictureKeyColour = 0xFF00FF;
// The atlas columns RebuildModel can pick for UI states 0 to 3 and for the blink; column 0 gets no
// picture.
constexpr int32 kPictureColumns[] = {1, 2, 3};
constexpr int32 kSmallestNumberTexture = 32;
constexpr uint32 kNumberColour = 0xFF000000;
constexpr int kNumberAntialiasing = 3;

uint32 InstanceForState(const uint32 (&table)[8], int32 state)
{
    // The last entry is 0, so a state of -1 or 9 yields instance 0.
    return state >= 0 && state < 8 ? table[state] : table[7];
}

// The range of a picture's pixels that lands inside [from, to) when its
// first pixel lands at start.
struct cPasteRange
{
    int32 first, end;
};
cPasteRange PasteRange(int32 start, int32 from, int32 to, int32 size)
{
    // A 60-pixel picture starting at 48 in a slot from 52 to 104 gives first = 4 and end = 56, so
    // 4 pixels are cut on each side. When nothing overlaps, first is not below end and the loops
    // do not run.
    return {std::max(0, from - start), std::clamp(to - start, 0, size)};
}

// The picture over the base's see-through texels in each atlas column,
// centred across the column's square slot and clipped to it.
void PastePicture(cIHBBuffer& base, cIHBBuffer& picture)
{
    const cJXRect& area = picture.GetBufferArea();
    const int32 width = int32(picture.Width());
    const int32 height = int32(picture.Height());
    const int32 slot = cVQMPylonOccupant::kPictureSlot;
    const int32 top = area.top + (slot - width) / 4;
    const cPasteRange rows = PasteRange(top, 0, std::min(slot, int32(base.Height())), height);
    for (const int32 column : kPictureColumns)
    {
        const int32 left = column * slot + area.left + (slot - width) / 2;
        // Clipping to the slot keeps a wide picture out of the neighbouring column, and clipping
        // to the base's width keeps the pixel access inside the buffer.
        const int32 slotRight = std::min(column * slot + slot, int32(base.Width()));
        const cPasteRange columns = PasteRange(left, column * slot, slotRight, width);
        for (int32 r = rows.first; r < rows.end; ++r)
            for (int32 j = columns.first; j < columns.end; ++j)
            {
                const uint32 texel = picture.GetPixel(uint32(j), uint32(r));
                const uint32 x = uint32(left + j), y = uint32(top + r);
                // Alpha is the texel's highest byte, so comparing the whole value tests for an
                // alpha of at most 0x3F: 0x3F123456 takes the picture, 0x40000000 keeps the base.
                // The key colour is matched without its alpha.
                if (base.GetPixel(x, y) <= kMostSeeThroughTexel && (texel & 0xFFFFFF) != kPictureKeyColour)
                    base.SetPixel(x, y, texel);
            }
    }
}

// A cleared square buffer of the side, or none.
cJXAutoRefCount<cIHBBuffer> ClearSquareBuffer(int32 side)
{
    cJXAutoRefCount<cIHBBuffer> buffer;
    cIHBGraphicSystem* graphics = JX::GS();
    if (!graphics || !graphics->CreateBuffer(reinterpret_cast<cIHBBuffer**>(buffer.AsPPVoidParam())) ||
        !buffer || !buffer->Init(uint32(side), uint32(side), {cHBBufferColorType::kColorType8888, 32}) ||
        !buffer->Lock(kPasteLock))
        return {};
    // Zero is transparent in this format, so only the digits drawn later show.
    buffer->Fill(0, nullptr);
    buffer->Unlock(kPasteLock);
    return buffer;
}
} // namespace

void cVQMPylonOccupant::ReleaseSignTexture()
{
    // A bound texture belongs to its binding, so dropping the reference is enough; only a texture
    // the pylon made itself is handed to ReleaseTexture.
    if (mpSignBinding)
        mpSignBinding = nullptr;
    else if (mSignTextureID != 0)
        nsTexUtil::ReleaseTexture(WL::spGDriver, mSignTextureID);
    mSignTextureID = 0;
}

void cVQMPylonOccupant::RebuildCurrentTexture()
{
    // Goes first, while the binding still tells who owns the old texture; the factory then writes
    // into an empty pointer.
    ReleaseSignTexture();
    uint32 instance = 0;
    switch (mDispatchType)
    {
    case 0:
    case 6:
        instance = InstanceForState(kPoliceDispatchPylonResId, mDispatchState);
        break;
    case 1:
    case 5:
        instance = InstanceForState(kFireDispatchPylonResId, mDispatchState);
        break;
    case 4:
        BuildMyZellTexture();
        return;
    // Other dispatch types go on to ask for instance 0. If no binding is found, the texture ID
    // stays 0.
    default:
        break;
    }
    cIQ3DTextureBindingFactory* bindings = WL::spTextureBindingFactory;
    if (bindings &&
        bindings->GetBinding({kTextureType, kTextureGroup, instance},
                             reinterpret_cast<cQ3DTextureBinding**>(mpSignBinding.AsPPVoidParam())) &&
        mpSignBinding)
        mSignTextureID = mpSignBinding->GetTextureID();
}

void cVQMPylonOccupant::BuildMyZellTexture()
{
    cWLBuffer base(kImageType, kResidentBaseGroup,
                   InstanceForState(kMyZellDispatchPylonResId, mDispatchState),
                   cHBBufferColorType::kColorType8888, true);
    cJXAutoRefCount<cIHBBuffer> picture;
    // Leaves the sign without a texture, since the caller has already released the old one.
    if (!base.GetBuffer() || !LoadResidentPicture(picture))
        return;
    // Without a picture, or when a lock fails, the base image still becomes the sign, just with
    // nothing pasted in.
    if (picture && base.GetBuffer()->Lock(kPasteLock))
    {
        if (picture->Lock(kReadLock))
        {
            PastePicture(*base.GetBuffer(), *picture);
            picture->Unlock(kReadLock);
        }
        base.GetBuffer()->Unlock(kPasteLock);
    }
    if (!nsTexUtil::SetupTexture(base.GetBuffer(), WL::spGDriver, mSignTextureID, true, nullptr, nullptr,
                                 nullptr))
        mSignTextureID = 0;
}

bool cVQMPylonOccupant::LoadResidentPicture(cJXAutoRefCount<cIHBBuffer>& picture) const
{
    return VQMLoadResidentPicture(uint32(mBitmapID), mBitmapPath, picture);
}

void cVQMPylonOccupant::ReleaseNumberTexture()
{
    if (mNumberTextureID != 0)
        nsTexUtil::ReleaseTexture(WL::spGDriver, mNumberTextureID);
    mNumberTextureID = 0;
}

void cVQMPylonOccupant::BuildCallNumberTexture(float signHeight)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cIHBFont> font(controls ? controls->SystemFont(kCallNumberFontID) : nullptr);
    // Leaves early, before the font is touched, and keeps the previous number texture and quad.
    if (!font)
        return;
    // The font comes from the control manager and is not the pylon's own, so its antialiasing is
    // remembered here and put back at the end.
    const int antialiasing = font->GetAntialiasing();
    font->SetAntialiasing(kNumberAntialiasing);
    char text[8];
    // The number is 16 bits wide, at most 65535, so five digits and the terminator fit the eight
    // characters.
    const uint32 length = uint32(std::snprintf(text, sizeof text, "%d", int(mCallNumber)));
    const int32 width = int32(font->GetStringWidth(text, length));
    const int32 height = font->CharHeight(text, length);
    const int32 side = width <= kSmallestNumberTexture && height <= kSmallestNumberTexture
                           ? kSmallestNumberTexture
                           : nsTexUtil::GetNearestPowerOfTwo(std::max(width, height));
    ReleaseNumberTexture();
    // If the buffer or the upload fails, the number texture stays 0, but the quad is still built
    // and the font restored.
    if (cJXAutoRefCount<cIHBBuffer> buffer = ClearSquareBuffer(side))
    {
        font->DrawTextLine(static_cast<cIHBBuffer*>(buffer), 0, 0, text, length, kNumberColour,
                           kFontColorUnset, nullptr, nullptr);
        if (!nsTexUtil::SetupTexture(buffer, WL::spGDriver, mNumberTextureID, true, nullptr, nullptr,
                                     nullptr))
            mNumberTextureID = 0;
    }
    BuildNumberQuad(signHeight, float(width), float(height), float(side));
    font->SetAntialiasing(antialiasing);
}
