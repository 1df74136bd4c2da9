/*
 * Turns drawing calls into work for the engine of the attached target. Draw adds the origin and
 * passes on to DrawNoTransform, which cleans points from outside and offers the operation to the
 * engine. The engine's answer decides the rest: nothing more, a tessellation into simpler shapes
 * that mostly re-enter DrawNoTransform, or a rasterization that ends in a span list. Colours,
 * blending, antialiasing and line thickness are kept here as well as forwarded, so that
 * AttachEngine can replay them into a new engine. Without an engine, drawing calls do nothing.
 */
#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"

#include "HBFrame/Graphic/HBDraw/DrawCoordinates.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToBufferFactory.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContextEngine.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawSystem.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"

#include <algorithm>
#include <cmath>

using namespace nHBDrawTessellation;
using nHBDrawCoordinates::Intersect;

namespace
{
// Points per primitive of each operation; 0 for the polygon, which takes
// all points of the call.
constexpr int32 kPointsPerPrimitive[] = {1, 2, 4, 2, 2, 2, 3, 4, 0};

// An engine for the target from the draw system; without one (tools and
// tests that run no framework) the software engine draws every buffer.
cIHBDrawContextEngine* CreateEngineFor(cIHBBuffer* target)
{
    cIHBDrawContextEngine* engine = nullptr;
    if (cIHBDrawSystem* drawSystem =
            JXFindSystemService<cIHBDrawSystem, cIHBDrawSystem::kIID, cIHBDrawSystem::kServiceID>())
    {
        // Where a draw system exists its refusal is final: the software factory below is not tried
        // after it. Either way the engine comes back with a reference that AttachEngine gives up.
        return drawSystem->CreateEngine(target, &engine) ? engine : nullptr;
    }
    cJXAutoRefCount<cHBDrawContextRenderToBufferFactory> factory(new cHBDrawContextRenderToBufferFactory);
    return factory->CreateEngine(target, &engine) ? engine : nullptr;
}
} // namespace

cHBDrawContext::~cHBDrawContext()
{
    // The engine is shut down explicitly, because dropping this reference need not destroy it:
    // GetEngine hands the pointer out and others may hold it.
    if (mpEngine)
        mpEngine->Shutdown();
}

void cHBDrawContext::ClipReset()
{
    mTransform.clip = mCanvasArea;
    // The engine is told at once, so that it never draws with a stale clip.
    RecomputeClipRect();
}

void cHBDrawContext::Clip(const cJXRect& rect)
{
    // The rectangle is relative to the origin while the stored clip is absolute. With the origin
    // at (10, 0), a rectangle spanning 0 to 50 in x becomes 10 to 60. The sum is made in 64 bits
    // and clamped, so an edge at INT32_MAX stays there instead of wrapping to a negative value.
    const int64 x = nHBDrawCoordinates::ToInt32(mTransform.originX);
    const int64 y = nHBDrawCoordinates::ToInt32(mTransform.originY);
    auto move = [](int64 edge, int64 by)
    { return int32(std::clamp(edge + by, int64(INT32_MIN), int64(INT32_MAX))); };
    const cJXRect moved{move(rect.left, x), move(rect.top, y), move(rect.right, x), move(rect.bottom, y)};
    // Clips only ever shrink here; widening takes ClipReset or PopTransform.
    mTransform.clip = Intersect(mTransform.clip, moved);
    RecomputeClipRect();
}

void cHBDrawContext::ClipAbsolute(const cJXRect& rect)
{
    mTransform.clip = Intersect(mTransform.clip, rect);
    if (mpEngine)
        mpEngine->SetClipRect(mTransform.clip);
}

void cHBDrawContext::Offset(const cJXPoint& delta)
{
    mTransform.originX += float(delta.x);
    mTransform.originY += float(delta.y);
}

void cHBDrawContext::OffsetAbsolute(const cJXPoint& origin)
{
    mTransform.originX = float(origin.x);
    mTransform.originY = float(origin.y);
}

void cHBDrawContext::PopTransform()
{
    if (mTransformStack.empty())
        return;
    mTransform = mTransformStack.back();
    mTransformStack.pop_back();
    if (mpEngine)
        mpEngine->SetClipRect(mTransform.clip);
}

void cHBDrawContext::PopState()
{
    if (mStateStack.empty())
        return;
    // The state goes back through the setters, not by assigning mState, because each setter
    // compares with mState and tells the engine only of a difference. Assigning first would make
    // them all return early and leave the engine with the old values.
    const cState state = mStateStack.back();
    SetAntialiasing(state.antialiasing);
    SetBltModulate(state.bltModulate);
    SetAlphaBlend(state.alphaBlend);
    SetLineThickness(state.lineThickness);
    mStateStack.pop_back();
}

cJXPoint cHBDrawContext::GetOrigin() const
{
    return {nHBDrawCoordinates::ToInt32(mTransform.originX), nHBDrawCoordinates::ToInt32(mTransform.originY)};
}

void cHBDrawContext::SetTarget(cIHBBuffer* target)
{
    // Setting the same target again changes nothing: origin, clip and suspend count all stay. To
    // start afresh on the same buffer, a caller has to pass null first.
    if (target == mpTarget)
        return;
    if (mpEngine)
    {
        // The old engine is shut down while mpTarget still holds a reference to the buffer it
        // draws into.
        mpEngine->Shutdown();
        mpEngine = nullptr;
    }
    mpTarget = target;
    if (!target)
        return;
    // The clip must be set before AttachEngine, which passes it to the new engine. The transform
    // and state stacks are left as they are.
    mTransform.clip = target->GetBufferArea();
    mTransform.originX = mTransform.originY = 0;
    AttachEngine();
    mbBltActive = false;
    mbBltTiling = false;
    mSuspendCount = 0;
}

void cHBDrawContext::AttachEngine()
{
    cIHBDrawContextEngine* engine = CreateEngineFor(mpTarget);
    if (!engine)
        return;
    mpEngine = engine;
    // mpEngine has taken its own reference by now, so the one that came with the creation is given
    // up. In the other order the count could reach zero before mpEngine held the engine.
    engine->Release();
    if (!mpEngine->Init(static_cast<cIHBBuffer*>(mpTarget)))
    {
        // Nothing can draw into this target: drawing does nothing.
        mpEngine = nullptr;
        return;
    }
    mpEngine->SetClipRect(mTransform.clip);
    // A new engine knows nothing of the state set so far. The setters skip unchanged values and
    // would not send it later, so all of it is sent here.
    mpEngine->SetColorTable(0, kColorCount, mColorTable);
    mpEngine->SetAlphaBlend(mState.alphaBlend);
    mpEngine->SetBltModulate(mState.bltModulate);
    mpEngine->SetAntialiasing(mState.antialiasing);
    mpEngine->SetLineThickness(mState.lineThickness);
    cJXRect scratch;
    // The rectangle reported for the empty source is of no use, so it goes to a scratch variable
    // and mBltRect is left alone.
    mpEngine->SetBltSource(nullptr, 0, 0, 0, 0, scratch);
    mpEngine->SetGradientTransform(nullptr, 0, 0);
    mpEngine->GetCanvasArea(mCanvasArea);
}

void cHBDrawContext::ResetToDefaultState()
{
    // Colours, origin, clip and both stacks are not part of this reset.
    SetAlphaBlend(0);
    SetBltModulate(false);
    SetAntialiasing(false);
    SetLineThickness(1.0f);
    ClearBlt();
    ClearBltTiling();
    ClearGradient();
}

void cHBDrawContext::SetColor(uint32 index, uint32 argb)
{
    if (index >= kColorCount)
        return;
    mColorTable[index] = argb;
    if (mpEngine)
        mpEngine->SetColorTable(0, kColorCount, mColorTable);
}

void cHBDrawContext::SetAlphaBlend(int32 alpha)
{
    if (alpha == mState.alphaBlend)
        return;
    mState.alphaBlend = alpha;
    if (mpEngine)
        mpEngine->SetAlphaBlend(alpha);
}

void cHBDrawContext::SetBltModulate(bool modulate)
{
    if (modulate == mState.bltModulate)
        return;
    mState.bltModulate = modulate;
    if (mpEngine)
        mpEngine->SetBltModulate(modulate);
}

void cHBDrawContext::SetAntialiasing(bool antialiasing)
{
    if (antialiasing == mState.antialiasing)
        return;
    mState.antialiasing = antialiasing;
    if (mpEngine)
        mpEngine->SetAntialiasing(antialiasing);
}

void cHBDrawContext::SetLineThickness(float thickness)
{
    if (thickness == mState.lineThickness)
        return;
    // Not positive or NaN gives 0; an infinite thickness is held to the
    // drawable range so that its rounding stays an integer.
    mState.lineThickness = thickness > 0 ? float(nHBDrawCoordinates::Clamp(thickness)) : 0.0f;
    // The whole-pixel thickness is never below 1: 2.6 gives 3, while 0.3 gives 0 and is raised to
    // 1, so that thin lines do not vanish where the rounded value is used.
    mState.roundedLineThickness = std::max(int32(mState.lineThickness + 0.5f), 1);
    if (mpEngine)
        mpEngine->SetLineThickness(mState.lineThickness);
}

void cHBDrawContext::ClearGradient()
{
    if (mpEngine)
        mpEngine->SetGradientTransform(nullptr, 0, 0);
}

void cHBDrawContext::SetGradientTransform(const float matrix[][4], float referenceX, float referenceY)
{
    if (mpEngine)
        mpEngine->SetGradientTransform(matrix, referenceX, referenceY);
}

void cHBDrawContext::ClearBlt()
{
    SetBlt(nullptr, 0, 0, 1, 1);
    // SetBlt returns early without an engine, so the flag is cleared here in any case.
    mbBltActive = false;
    RecomputeClipRect();
}

void cHBDrawContext::SetBlt(cIHBUnknown* source, float x, float y, float scaleX, float scaleY)
{
    if (!mpEngine)
        return;
    // The position is made absolute with the origin of this moment; a later Offset does not move
    // the source. The engine fills mBltRect, and its result says whether that rectangle now limits
    // drawing.
    mbBltActive = mpEngine->SetBltSource(source, x + mTransform.originX, y + mTransform.originY, scaleX,
                                         scaleY, mBltRect);
    RecomputeClipRect();
}

void cHBDrawContext::ClearBltTiling()
{
    mbBltTiling = false;
    if (mpEngine)
        mpEngine->ClearBltTiling();
    RecomputeClipRect();
}

void cHBDrawContext::SetBltTiling(const cJXRect& sourceRect)
{
    mbBltTiling = true;
    if (mpEngine)
        mpEngine->SetBltTiling(sourceRect);
    RecomputeClipRect();
}

void cHBDrawContext::RecomputeClipRect()
{
    if (!mpEngine)
        return;
    // An untiled source has pixels only inside mBltRect, so the engine's clip is cut down to it: a
    // clip of 0 to 100 and a source covering 20 to 50 give 20 to 50. A tiled source repeats past
    // that rectangle, and only the plain clip applies. Each change of source or tiling has to come
    // back here.
    mpEngine->SetClipRect(mbBltActive && !mbBltTiling ? Intersect(mTransform.clip, mBltRect)
                                                      : mTransform.clip);
}

void cHBDrawContext::Clear()
{
    // The clip is already absolute, so the fill bypasses Draw; adding the origin would shift it a
    // second time.
    const cJXRect& c = mTransform.clip;
    const float rect[4] = {float(c.left), float(c.top), float(c.right), float(c.bottom)};
    DrawNoTransform(kFillRect, rect, 2);
}

void cHBDrawContext::Point(int32 x, int32 y)
{
    // Integer coordinates name a pixel, and the half moves the point to its centre. Pixel (3, 4)
    // becomes (3.5, 4.5), which Rasterize widens by a half each way to the rectangle from (3, 4)
    // to (4, 5). Fill adds no half, since its coordinates are edges.
    const float point[2] = {float(x) + 0.5f, float(y) + 0.5f};
    Draw(kDrawPoint, point, 1);
}

void cHBDrawContext::Line(int32 x0, int32 y0, int32 x1, int32 y1)
{
    const float points[4] = {float(x0) + 0.5f, float(y0) + 0.5f, float(x1) + 0.5f, float(y1) + 0.5f};
    Draw(kDrawLine, points, 2);
}

void cHBDrawContext::Fill(const cJXRect& rect)
{
    const float points[4] = {float(rect.left), float(rect.top), float(rect.right), float(rect.bottom)};
    Draw(kFillRect, points, 2);
}

void cHBDrawContext::FillEllipse(int32 x0, int32 y0, int32 x1, int32 y1)
{
    const float points[4] = {float(x0), float(y0), float(x1), float(y1)};
    Draw(kFillEllipse, points, 2);
}

void cHBDrawContext::Blt(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destRect)
{
    if (sourceRect.IsEmpty() || destRect.IsEmpty())
        return;
    // The empty check above keeps these divisions from dividing by zero.
    const float scaleX = float(destRect.Width()) / float(sourceRect.Width());
    const float scaleY = float(destRect.Height()) / float(sourceRect.Height());
    // The position passed is where the source buffer's own corner would land, not that of the
    // source rectangle. With source columns 10 to 20 and destination columns 100 to 120 the scale
    // is 2 and x is 100 - 10 * 2 = 80, so column 10 lands on 80 + 20 = 100.
    SetBlt(source, float(destRect.left) - float(sourceRect.left) * scaleX,
           float(destRect.top) - float(sourceRect.top) * scaleY, scaleX, scaleY);
    ClearBltTiling();
    Fill(destRect);
    // A source or tiling that was set before the call is not restored.
    ClearBlt();
}

void cHBDrawContext::BltTiled(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destRect,
                              int32 offsetX, int32 offsetY)
{
    if (sourceRect.IsEmpty() || destRect.IsEmpty())
        return;
    SetBlt(source, float(destRect.left) + float(offsetX), float(destRect.top) + float(offsetY), 1, 1);
    // SetBlt has just narrowed the engine's clip to a single copy of the source; turning tiling on
    // widens it again, so this must come before the fill.
    SetBltTiling(sourceRect);
    Fill(destRect);
    ClearBltTiling();
    ClearBlt();
}

void cHBDrawContext::Flush()
{
    if (mpEngine)
        mpEngine->Flush();
}

void cHBDrawContext::Suspend()
{
    if (!mpTarget)
        return;
    // Calls nest and are counted even without an engine. After two calls the first Resume only
    // lowers the count to 1, and the second wakes the engine. The flush comes first, so that
    // pending drawing is handed over before the engine is suspended.
    ++mSuspendCount;
    if (mpEngine)
    {
        mpEngine->Flush();
        mpEngine->Suspend();
    }
}

void cHBDrawContext::Resume()
{
    if (mSuspendCount <= 0)
        return;
    if (--mSuspendCount == 0 && mpEngine)
        mpEngine->Resume();
}

bool cHBDrawContext::Lock(cHBBufferSurfaceDesc& desc, bool write)
{
    return mpEngine && mpEngine->LockTarget(desc, write);
}

void cHBDrawContext::Unlock()
{
    if (mpEngine)
        mpEngine->UnlockTarget();
}

void cHBDrawContext::Draw(eDrawingOp op, const float* points, int32 count)
{
    if (!mpEngine || count <= 0)
        return;
    // Nested operations go to DrawNoTransform directly, so the origin is added just once and
    // mPointBuffer is not overwritten while its points are still being drawn.
    mPointBuffer.resize(size_t(2) * size_t(count));
    for (int32 i = 0; i < count; ++i)
    {
        mPointBuffer[size_t(2 * i)] = points[2 * i] + mTransform.originX;
        mPointBuffer[size_t(2 * i + 1)] = points[2 * i + 1] + mTransform.originY;
    }
    DrawNoTransform(op, mPointBuffer.data(), count);
}

void cHBDrawContext::DrawNoTransform(eDrawingOp op, const float* points, int32 count)
{
    // The range check also guards the lookup in kPointsPerPrimitive, whose entries follow the
    // order of the operations.
    if (!mpEngine || op < kDrawPoint || op > kFillPolygon || count <= 0)
        return;
    // Tessellated points are bounded and finite by construction; only what
    // comes from outside needs a look.
    if (mDispatchDepth == 0)
    {
        points = SanitizedPoints(op, points, count);
        if (count == 0)
            return;
    }
    // Each level writes into the other buffer than the level that called
    // it, whose output may be this level's input.
    const int callerIndex = mTessellationIndex;
    // With only two buffers, a third level writes into the first one's again. A level must
    // therefore not read its output, nor an input held in a tessellation buffer, once it has
    // handed work on.
    mTessellationIndex ^= 1;
    ++mDispatchDepth;
    Dispatch(op, points, count, mTessellation[mTessellationIndex]);
    --mDispatchDepth;
    mTessellationIndex = callerIndex;
}

const float* cHBDrawContext::SanitizedPoints(eDrawingOp op, const float* points, int32& count)
{
    const int64 values = 2 * int64(count);
    // NaN fails this comparison too, so it ends up on the slow path below.
    const bool inRange = std::all_of(
        points, points + values, [](float v) { return std::fabs(v) <= float(nHBDrawCoordinates::kLimit); });
    if (inRange)
        return points;
    // The points are judged one primitive at a time, so one bad line leaves the others standing,
    // while a polygon counts as a single primitive and is dropped whole. Points left over at the
    // end that do not fill a primitive are dropped as well: five points of a line list keep four.
    const int32 per = kPointsPerPrimitive[op] ? kPointsPerPrimitive[op] : count;
    mSanitizedPoints.clear();
    for (int32 first = 0; first + per <= count; first += per)
    {
        const float* primitive = points + 2 * first;
        if (!nHBDrawCoordinates::AllFinite(primitive, 2 * int64(per)))
            continue;
        for (int32 i = 0; i < 2 * per; ++i)
            mSanitizedPoints.push_back(float(nHBDrawCoordinates::Clamp(primitive[i])));
    }
    count = int32(mSanitizedPoints.size() / 2);
    return mSanitizedPoints.data();
}

void cHBDrawContext::Dispatch(eDrawingOp op, const float* points, int32 count, std::vector<float>& out)
{
    // For an answer other than these two, nothing further is done here.
    switch (mpEngine->Draw(op, points, count))
    {
    case cIHBDrawContextEngine::kDrawTesselate:
        Tessellate(op, points, count, out);
        break;
    case cIHBDrawContextEngine::kDrawRasterize:
        Rasterize(op, points, count, out);
        break;
    default:
        break;
    }
}

cLineStyle cHBDrawContext::LineStyle() const
{
    return {mState.antialiasing, mState.lineThickness, mState.roundedLineThickness};
}

void cHBDrawContext::Tessellate(eDrawingOp op, const float* points, int32 count, std::vector<float>& out)
{
    out.clear();
    switch (op)
    {
    case kDrawPoint:
        AddPointSquares(out, points, count);
        break;
    case kDrawLine:
        for (int32 i = 0; i + 2 <= count; i += 2)
            AddThickSegment(out, LineStyle(), points[2 * i], points[2 * i + 1], points[2 * i + 2],
                            points[2 * i + 3]);
        break;
    case kDrawCubicBezier:
        AddBezierSegments(out, LineStyle(), points, count);
        break;
    case kFillRect:
        AddRectQuads(out, points, count);
        break;
    case kDrawEllipse:
        // Antialiased outlines are turned into Bezier curves by Rasterize, and those come back
        // through DrawNoTransform as an operation of their own.
        if (mState.antialiasing)
            return Rasterize(op, points, count, out);
        for (int32 i = 0; i + 2 <= count; i += 2)
            AddEllipseRing(out, points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3]);
        break;
    case kFillEllipse:
        for (int32 i = 0; i + 2 <= count; i += 2)
        {
            // Each ellipse is handed on by itself, since a polygon call takes all its points as
            // one shape. Handing on inside the loop works because no nested step issues
            // kFillEllipse, so the input never lies in a buffer that the next level overwrites.
            out.clear();
            AddEllipsePolygon(out, points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3]);
            DrawNoTransform(kFillPolygon, out.data(), int32(out.size() / 2));
        }
        return;
    case kFillTri:
        // Nothing simpler than a triangle exists to hand on, so the recursion ends here.
        return;
    case kFillQuad:
        AddQuadTriangles(out, points, count);
        break;
    case kFillPolygon:
        AddPolygonFan(out, points, count);
        if (!out.empty())
            mpEngine->Draw(kFillTri, out.data(), int32(out.size() / 2));
        return;
    }
    // What the tessellators above hand on: quads, and triangles of quads.
    if (!out.empty())
        DrawNoTransform(op == kFillQuad ? kFillTri : kFillQuad, out.data(), int32(out.size() / 2));
}

void cHBDrawContext::Rasterize(eDrawingOp op, const float* points, int32 count, std::vector<float>& out)
{
    switch (op)
    {
    case kDrawPoint:
    {
        out.clear();
        for (int32 i = 0; i < count; ++i)
            out.insert(out.end(), {points[2 * i] - 0.5f, points[2 * i + 1] - 0.5f, points[2 * i] + 0.5f,
                                   points[2 * i + 1] + 0.5f});
        // Points become unit rectangles and are offered to the engine again, which may take
        // rectangles directly even though it declined points.
        DrawNoTransform(kFillRect, out.data(), int32(out.size() / 2));
        return;
    }
    case kDrawEllipse:
    {
        out.clear();
        AddEllipseCurves(out, points, count);
        if (!out.empty())
            DrawNoTransform(kDrawCubicBezier, out.data(), int32(out.size() / 2));
        return;
    }
    default:
        break;
    }
    // Begin takes the clip before any shape is added, since the finished list goes to the engine
    // as preclipped. All primitives of the call are gathered before the single flush at the end.
    mRasterizer.Begin(mTransform.clip);
    switch (op)
    {
    case kDrawLine:
        for (int32 i = 0; i + 2 <= count; i += 2)
            mRasterizer.AddLine(points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3]);
        break;
    case kDrawCubicBezier:
        for (int32 i = 0; i + 4 <= count; i += 4)
            mRasterizer.AddBezier(points + 2 * i);
        break;
    case kFillRect:
        mRasterizer.AddRects(points, count);
        break;
    case kFillEllipse:
        mRasterizer.AddEllipses(points, count);
        break;
    case kFillTri:
    case kFillQuad:
    {
        const int32 corners = op == kFillTri ? 3 : 4;
        // An incomplete group at the end is ignored: seven points give two triangles.
        for (int32 i = 0; i + corners <= count; i += corners)
            mRasterizer.AddPolygon(points + 2 * i, corners);
        break;
    }
    case kFillPolygon:
        mRasterizer.AddPolygon(points, count);
        break;
    default:
        break;
    }
    FlushSpans();
}

void cHBDrawContext::FlushSpans()
{
    // Shapes that leave no spans cost no engine call.
    if (mRasterizer.SpanCount() > 0)
        mpEngine->DrawPreclippedSpanList(mRasterizer.Spans(), mRasterizer.SpanCount());
}

cIHBUnknown* ZADID_CreatecHBDrawContext()
{
    return static_cast<cIHBDrawContext*>(new cHBDrawContext);
}

uint32 ZADID_cHBDrawContextCLSID()
{
    return cHBDrawContext::kCLSID;
}
