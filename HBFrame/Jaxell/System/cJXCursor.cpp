/*
 * Loads cursor files and shows the result by one of three routes. LoadCursorA reads the file,
 * LoadFromBytes decodes it into a graphics buffer, and AddPlatformCursor offers a copy of the
 * pixels to the platform. SetCursor then takes the first route that is available: the named
 * platform cursor, the system cursor, or the buffer drawn by the graphic system.
 */
#include "HBFrame/Jaxell/System/cJXCursor.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "HBFrame/Jaxell/System/cJXCursorFileReader.h"

#include <fstream>
#include <iterator>

namespace
{
// Cursor files are a few kilobytes; anything far larger is not one.
constexpr uint64 kLargestCursorFile = 16u << 20;
constexpr uint32 kSide = cJXCursorFileReader::kSide;

// Each load names its platform cursor anew, so a cursor registered under an
// earlier name stays valid for whoever still shows it.
int32 sNextCursorNumber = 1;

bool ReadWholeFile(const char* path, std::vector<uint8>& bytes)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    // The file was opened at its end, so tellg gives its size, which is checked before memory is
    // set aside.
    const std::streamoff size = file.tellg();
    if (size < 0 || uint64(size) > kLargestCursorFile)
        return false;
    bytes.resize(size_t(size));
    file.seekg(0);
    return bool(file.read(reinterpret_cast<char*>(bytes.data()), size));
}
} // namespace

// A cursor made before the framework exists gets a null graphic system, and its loads then fail in
// MakeImageBuffer.
cJXCursor::cJXCursor() : mpGraphicSystem(JXGetFramework() ? JX::GS() : nullptr) {}

cJXCursor::cJXCursor(const cIHBString& path) : cJXCursor()
{
    LoadCursorA(path);
}

cJXCursor::cJXCursor(const cJXString& path) : cJXCursor()
{
    LoadCursorA(path);
}

bool cJXCursor::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBCursor::kIID)
        return cJXUnknown::QueryInterface(iid, out);
    *out = static_cast<cIHBCursor*>(this);
    // The caller receives a reference of its own and has to release it.
    AddRef();
    return true;
}

bool cJXCursor::SetCursor(bool apply)
{
    if (!apply)
        return true;
    const sJXInputShell& shell = JXInputShell();
    // Cleared first because the buffer route returns early and must leave it false. Every other
    // path, even with no cursor to show, sets it below and takes away the buffer the graphic
    // system was drawing.
    gMacHardwardCursorSet = false;
    if (mbPlatformCursor)
    {
        if (shell.setNamedCursor)
            shell.setNamedCursor(mName.ToChar());
    }
    else if (mHandle != 0)
    {
        if (shell.setSystemCursor)
            shell.setSystemCursor(int(mHandle - 1));
    }
    else if (mpBuffer && mpGraphicSystem)
    {
        mpGraphicSystem->SetCursorBuffer(mpBuffer, mHotX, mHotY);
        return true;
    }
    gMacHardwardCursorSet = true;
    if (mpGraphicSystem)
        mpGraphicSystem->SetCursorBuffer(nullptr, 0, 0);
    return true;
}

bool cJXCursor::ShowCursor(bool show)
{
    const sJXInputShell& shell = JXInputShell();
    // These functions take no cursor, so the call affects the pointer whichever cursor is set.
    void (*change)() = show ? shell.showCursor : shell.hideCursor;
    if (change)
        change();
    return true;
}

bool cJXCursor::GetCursorHotSpot(int& x, int& y)
{
    x = mHotX;
    y = mHotY;
    return true;
}

bool cJXCursor::SetCursorHotSpot(int x, int y)
{
    // Reaches the buffer route at the next SetCursor. A platform cursor was registered with the
    // hot spot of its load and is not registered again here.
    mHotX = int16(x);
    mHotY = int16(y);
    return true;
}

bool cJXCursor::SetCursorHandle(void* handle)
{
    const auto value = reinterpret_cast<uintptr_t>(handle);
    if (value != mHandle)
        mHandle = value;
    return true;
}

bool cJXCursor::SetCursorBuffer(cIHBBuffer* buffer)
{
    mpBuffer = buffer;
    return true;
}

bool cJXCursor::LoadCursorA(const cIHBString& path)
{
    mName.Sprintf("%d-VQM", sNextCursorNumber++);
    // SetCursor prefers a system cursor to a buffer, so one chosen earlier would hide the loaded
    // image.
    mHandle = 0;
    std::vector<uint8> bytes;
    if (!ReadWholeFile(path.ToChar(), bytes))
        return mpBuffer != nullptr;
    if (LoadFromBytes(bytes))
        return true;
    // An unreadable file keeps the earlier buffer, but one that was read and does not decode drops
    // it along with the platform cursor.
    Unload();
    return false;
}

void cJXCursor::Unload()
{
    mpBuffer = nullptr;
    mbPlatformCursor = false;
}

bool cJXCursor::LoadFromBytes(const std::vector<uint8>& bytes)
{
    cJXCursorFileReader reader(bytes.data(), bytes.size());
    if (!reader.ReadHeader())
        return false;
    // Taken over before AddPlatformCursor runs, since that registers the hot spot together with
    // the pixels.
    mHotX = reader.HotX();
    mHotY = reader.HotY();

    // The image is built in this local buffer and reaches mpBuffer only when complete, so a
    // half-read picture is never shown.
    cJXAutoRefCount<cIHBBuffer> buffer;
    uint32 transparent = 0;
    if (!MakeImageBuffer(buffer, transparent))
        return false;
    buffer->Lock(cIHBBuffer::kLockWrite);
    const bool read = reader.ReadImage(*buffer, transparent);
    // Unlocked before the result is tested, so a failed read does not leave the buffer locked.
    buffer->Unlock(cIHBBuffer::kLockWrite);
    if (!read)
        return false;
    // Has to precede AddPlatformCursor, which reads its pixels from mpBuffer.
    mpBuffer = buffer;
    AddPlatformCursor(transparent);
    return true;
}

bool cJXCursor::MakeImageBuffer(cJXAutoRefCount<cIHBBuffer>& buffer, uint32& transparent)
{
    if (!mpGraphicSystem || !mpGraphicSystem->CreateBuffer(cIHBBuffer::kIID, buffer.AsPPVoidParam()) ||
        !buffer->Init(kSide, kSide, {cHBBufferColorType::kColorType8888, 32}))
        return false;
    // Magenta marks transparent pixels, converted to the buffer's own pixel form because ReadImage
    // works on that buffer.
    transparent = buffer->ConvertRGBValueToNative(255, 0, 255);
    buffer->SetTransparency(transparent);
    return true;
}

// The platform takes 0xAARRGGBB pixels; the transparent colour gets alpha 0.
void cJXCursor::AddPlatformCursor(uint32 transparent)
{
    // Reset first, so that without addNamedCursor SetCursor falls through to the buffer instead of
    // naming a cursor from an earlier load.
    mbPlatformCursor = false;
    const sJXInputShell& shell = JXInputShell();
    if (!shell.addNamedCursor)
        return;
    std::vector<uint32> pixels(kSide * kSide);
    for (uint32 y = 0; y < kSide; ++y)
        for (uint32 x = 0; x < kSide; ++x)
        {
            const uint32 pixel = mpBuffer->GetPixel(x, y);
            // Rows are packed one after another: with a side of 32, pixel (3, 2) lands at 2 * 32 +
            // 3 = 67. The mask clears only the top byte, which holds alpha.
            pixels[y * kSide + x] = mpBuffer->IsPixelTransparent(x, y) ? (transparent & 0x00FFFFFF) : pixel;
        }
    mbPlatformCursor = shell.addNamedCursor(mName.ToChar(), pixels.data(), mHotX, mHotY);
}
