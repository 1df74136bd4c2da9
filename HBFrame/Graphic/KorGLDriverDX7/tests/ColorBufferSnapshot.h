#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGSnapshotExtension.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

// The driver's colour buffer as drawn so far, before the frame is presented;
// null when the driver cannot copy it. The driver makes the buffer through
// the graphic system service, which must be offered.
inline cJXAutoRefCount<cHBBuffer> ColorBufferSnapshot(cIHBGDriver& driver, uint32 width, uint32 height)
{
    cJXAutoRefCount<cIHBGSnapshotExtension> snapshots;
    cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer());
    if (!driver.QueryInterface(cIHBGSnapshotExtension::kIID, snapshots.AsPPVoidParam()) ||
        snapshots->CopyColorBuffer(0, 0, width, height, buffer) != buffer.operator->())
        return {};
    return buffer;
}
