/*
 * Copies a rectangle of the colour buffer through the graphics driver's snapshot extension, and on
 * request saves that copy as an image file through the image factory.
 */
#include "VQMLib/Saving/VQMSnapshot.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGSnapshotExtension.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr uint32 kSnapshotQuality = 100;
} // namespace

cIHBBuffer* VQMTakeSnapshot(int x, int y, uint32 width, uint32 height)
{
    cJXAutoRefCount<cIHBGSnapshotExtension> snapshots;
    if (!WL::spGDriver ||
        !WL::spGDriver->QueryInterface(cIHBGSnapshotExtension::kIID, snapshots.AsPPVoidParam()) || !snapshots)
        return nullptr;
    return snapshots->CopyColorBuffer(x, y, int32(width), int32(height), nullptr);
}

bool VQMTakeSnapshot(const cIHBString& path, int x, int y, uint32 width, uint32 height)
{
    if (!WL::spGF)
        return false;
    cIHBBuffer* buffer = VQMTakeSnapshot(x, y, width, height);
    if (!buffer)
        return false;
    const bool saved = WL::spGF->SaveToFile(path, buffer, kSnapshotQuality);
    // The copy came with one reference, so it is released whether or not saving worked; returning
    // early on a failed save would keep the pixels in memory.
    buffer->Release();
    return saved;
}
