#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cJXSpanList.h"

void FillEllipse(cIHBBuffer* buffer, int left, int top, int right, int bottom, uint32 color)
{
    constexpr auto kFlags = cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill;
    if (!buffer->Lock(kFlags))
        return;
    const cJXRect& area = buffer->GetBufferArea();
    cJXSpanList spans;
    spans.SetRowWindow(area.top, area.bottom);
    // Float sums: an inclusive edge at the top of the int range still works.
    spans.SetEllipse(float(left), float(top), float(right) + 1.0f, float(bottom) + 1.0f);
    spans.Draw(buffer, color);
    buffer->Unlock(kFlags);
}
