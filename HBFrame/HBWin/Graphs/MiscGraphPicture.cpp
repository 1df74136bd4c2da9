/*
 * Holds one reference to a picture and copies it onto the graph's buffer, moving it with the plot
 * rectangle if asked to. Code that assigns mpBuffer directly must hand over a reference, since the
 * destructor releases it.
 */
#include "HBFrame/HBWin/Graphs/MiscGraphPicture.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/HBWin/Graphs/cIHBGraph.h"

MiscGraphPicture::~MiscGraphPicture()
{
    if (mpBuffer)
        mpBuffer->Release();
}

void MiscGraphPicture::DrawSelf(cIHBGraph* graph, cIHBBuffer* buffer)
{
    if (!mpBuffer)
        return;
    const cJXRect& area = mpBuffer->GetBufferArea();
    int64 left = mnX;
    int64 top = mnY;
    if (mbRelativeToGraphArea)
    {
        cJXRect plot;
        graph->GetGraphArea(plot);
        left += plot.left;
        top += plot.top;
    }
    // Summed in 64 bits, then clamped. With mnX 5, a plot left of 40 and area.right 32, the
    // picture spans 45 to 77.
    const cJXRect destination{ClampToInt32(left), ClampToInt32(top), ClampToInt32(left + area.right),
                              ClampToInt32(top + area.bottom)};
    HBGraphDrawing::Step(buffer, 0x8010, [&] { graph->Blt(mpBuffer, buffer, area, destination); });
}

void MiscGraphPicture::SetBuffer(cIHBBuffer* picture)
{
    if (picture == mpBuffer)
        return;
    if (picture)
        picture->AddRef();
    if (mpBuffer)
        mpBuffer->Release();
    mpBuffer = picture;
}
