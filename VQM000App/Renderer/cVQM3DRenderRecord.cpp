/*
 * Saves the renderer's viewport, camera control and view state to a stream and restores them from
 * it. The values carry no names or tags, so reading depends on taking them in the same order and
 * widths in which writing put them, behind a 16-bit version. Reading gathers everything in a local
 * record and touches the renderer's members only once the stream and the values have passed every
 * check.
 */
#include "VQM000App/Renderer/cVQM3DRender.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"

namespace
{
constexpr int32 kMaxViewportSide = cVQMCameraControl::kMaxViewportSide;

struct cRendererRecord
{
    // The zeros matter because the results of the single reads are not looked at; a field has a
    // defined value even before the stream's error state is asked.
    int32 width = 0;
    int32 height = 0;
    cJXRect rect;
    cJXAutoRefCount<cVQMCameraControl> control;
    uint32 projectionState = 0;
    uint32 viewState = 0;
    int32 cameraView = 0;

    bool IsSound() const
    {
        // Zero is accepted, so a renderer saved without a viewport size can be read back.
        const bool sizeSound =
            width >= 0 && height >= 0 && width <= kMaxViewportSide && height <= kMaxViewportSide;
        // Edges may coincide, so an empty rectangle passes. With a width of 800, a right edge of
        // 800 is accepted and 801 is refused; left needs no upper check of its own, as it may not
        // exceed right.
        const bool rectSound = rect.left >= 0 && rect.top >= 0 && rect.left <= rect.right &&
                               rect.top <= rect.bottom && rect.right <= width && rect.bottom <= height;
        return sizeSound && rectSound && cameraView >= 0 && cameraView <= 3;
    }
};
} // namespace

bool cVQM3DRender::Write(cIHBOStream& stream) const
{
    stream.SetUint16(uint16(kRecordVersion));
    stream.SetSint32(mViewportWidth);
    stream.SetSint32(mViewportHeight);
    stream.SetSint32(mViewportRect.left);
    stream.SetSint32(mViewportRect.top);
    stream.SetSint32(mViewportRect.right);
    stream.SetSint32(mViewportRect.bottom);
    // The inner cast gets the plain camera control pointer, the outer one steps to its
    // cIHBSerializable base.
    VQMWriteHBSerializable(stream,
                           static_cast<cIHBSerializable*>(static_cast<cVQMCameraControl*>(mpCameraControl)));
    stream.SetUint32(mLastProjectionState);
    stream.SetUint32(mLastViewState);
    stream.SetSint32(mCurrentCameraView);
    return !stream.GetError();
}

// A record is taken whole or not at all: a version other than 2, a viewport
// that no display has, or a camera control that cannot be read leave the
// renderer as it was.
bool cVQM3DRender::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    cRendererRecord record;
    stream.GetSint32(record.width);
    stream.GetSint32(record.height);
    stream.GetSint32(record.rect.left);
    stream.GetSint32(record.rect.top);
    stream.GetSint32(record.rect.right);
    stream.GetSint32(record.rect.bottom);
    // The error state is asked before the camera control is read, so a record cut short in the
    // viewport values never gets as far as the object.
    if (stream.GetError() ||
        !VQMReadHBSerializable(stream, cVQMCameraControl::kIID, record.control.AsPPVoidParam(), true))
        return false;
    stream.GetUint32(record.projectionState);
    stream.GetUint32(record.viewState);
    stream.GetSint32(record.cameraView);
    if (stream.GetError() || !record.IsSound())
        return false;
    // Nothing below can refuse the record any more; a new check belongs above this point.
    mViewportWidth = record.width;
    mViewportHeight = record.height;
    mViewportRect = record.rect;
    mpCameraControl = record.control;
    mLastProjectionState = record.projectionState;
    mLastViewState = record.viewState;
    mCurrentCameraView = record.cameraView;
    return true;
}
