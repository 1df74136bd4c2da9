// Arbitrary bytes as a run of settings and data for one of the four graphs
// (values with NaN, infinities, denormals and the sentinels, indexes,
// ranges, steps, decimal places, plot and label rectangles, masks of odd
// sizes and depths, overlay objects), each run ending in a paint into a
// 16-bit memory buffer and hit tests; or as a polygon for the outline
// window, painted into its own buffer. Nothing may hang or write outside a
// buffer. Counts and sizes that only allocate (series counts, category
// indexes, hit-test blocks) are kept small: they are the owner's to choose.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinOutline.h"
#include "HBFrame/HBWin/Graphs/MiscGraphArrow.h"
#include "HBFrame/HBWin/Graphs/MiscGraphPicture.h"
#include "HBFrame/HBWin/Graphs/MiscGraphRect.h"
#include "HBFrame/HBWin/Graphs/MiscGraphTextInfo.h"
#include "HBFrame/HBWin/Graphs/cHBBarGraph.h"
#include "HBFrame/HBWin/Graphs/cHBLineGraph.h"
#include "HBFrame/HBWin/Graphs/cHBPieGraph.h"
#include "HBFrame/HBWin/Graphs/cHBScatterGraph.h"
#include "HBFrame/HBWin/Window/SaturationMaskBlt.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstdint>
#include <vector>

namespace fuzz_graphs
{
namespace
{
// Ends a run after this many operations, so a long input leaves its remaining bytes unread.
constexpr int kMaxOperations = 200;
// An exclusive limit: Count() takes the remainder, so a series count runs from 0 to 23.
constexpr uint32 kMaxSeries = 24;
constexpr uint32 kMaxPolygonPoints = 64;

using Axis = cIHBGraph::Axis;

// Reads the settings of one run off the bytes.
class cGraphInput
{
public:
    cGraphInput(const uint8_t* data, size_t size) : mReader(data, size) {}

    bool More() const { return mReader.Left() > 0; }
    uint8_t Byte() { return mReader.Next<uint8_t>(); }
    int32 Int() { return mReader.Next<int32>(); }
    float Float() { return mReader.Next<float>(); }
    // The remainder keeps the cast within the axis values 0 to 2.
    Axis AnAxis() { return Axis(Byte() % 3); }
    // An index: mostly small, sometimes 0xFFFFFFFF or anything.
    uint32 Index()
    {
        // Of the 256 values, 224 give an index from 0 to 11 (0x1D is 29, so 5), the 16 from 0xE0
        // give 0xFFFFFFFF, and the last 16 read a whole uint32 more. Small indexes come often
        // enough that separate operations meet on the same series.
        const uint8_t kind = Byte();
        if (kind < 0xE0)
            return kind % 12;
        return kind < 0xF0 ? 0xFFFFFFFFu : mReader.Next<uint32>();
    }
    // The limit is exclusive and must not be 0, as it is the divisor.
    uint32 Count(uint32 limit) { return Byte() % limit; }
    // A category name's index: setting one far past the end grows the list
    // to it, which only allocates.
    uint32 CategoryIndex()
    {
        // Gives 0 to 39, or 0xFFFFFFFF. Unlike Index() it has no branch for an arbitrary value,
        // which could ask for a list of billions of names.
        const uint8_t kind = Byte();
        return kind < 0xF0 ? kind % 40 : 0xFFFFFFFFu;
    }
    uint32 Divisions() { return mReader.Next<uint32>(); }
    cJXRect Rect()
    {
        const uint8_t kind = Byte();
        // An odd byte takes four raw int32 values. Nothing sorts them, so the rectangle may be
        // inverted, empty or too wide for its extent to fit an int32.
        if (kind & 1)
            return {Int(), Int(), Int(), Int()};
        // Mostly near the buffer.
        auto near = [this] { return int32(int8_t(Byte())) * 3 + 100; };
        // Each byte is read as signed, giving -284 to 481 in steps of 3: 0xFF is -1 and becomes
        // 97. That reaches past both sides of a buffer at most 200 pixels wide. The braces fix the
        // reading order from left to right.
        return {near(), near(), near(), near()};
    }
    cJXPoint Point()
    {
        return {int32(int16_t(mReader.Next<int16_t>())), int32(int16_t(mReader.Next<int16_t>()))};
    }
    // A picture of an odd size and depth, its pixels from the bytes.
    cJXAutoRefCount<cIHBBuffer> Picture()
    {
        static const cHBBufferColorType kTypes[] = {{cHBBufferColorType::kColorType8Bit, 8},
                                                    {cHBBufferColorType::kColorType565, 16},
                                                    {cHBBufferColorType::kColorType1555, 16},
                                                    {cHBBufferColorType::kColorType8888, 32}};
        const cHBBufferColorType type = kTypes[Byte() % 4];
        // Adding 1 keeps both sides between 1 and 70, so a picture is never asked for with an
        // empty side.
        const uint32 width = Byte() % 70 + 1;
        const uint32 height = Byte() % 70 + 1;
        cJXAutoRefCount<cIHBBuffer> picture(new cHBBuffer);
        // A failed Init yields a null reference, which the callers pass on to the graph as it is.
        if (!picture->Init(width, height, type))
            return {};
        // One seed makes all the pixels, so a picture costs the same few bytes of input whatever
        // its size.
        const uint32 seed = mReader.Next<uint32>();
        picture->Lock(cIHBBuffer::kLockWrite);
        // The shift stays below 24, within the width of the seed. With seed 0x100, pixel (3, 1) is
        // (0x100 >> 4) * 2 = 0x20. Pixels with x equal to y come out 0.
        for (uint32 y = 0; y < height; ++y)
            for (uint32 x = 0; x < width; ++x)
                picture->SetPixel(x, y, (seed >> ((x + y) % 24)) * (x ^ y));
        picture->Unlock(cIHBBuffer::kLockWrite);
        return picture;
    }
    std::vector<float> Values()
    {
        // From 0 to 39 values, so an empty list reaches the graph too. Each float is taken as raw
        // bits, with no filtering.
        std::vector<float> values(Byte() % 40);
        for (float& value : values)
            value = Float();
        return values;
    }

private:
    // The one read position of the run. Every getter moves it, so adding, removing or reordering a
    // read changes what all later bytes of an existing input mean.
    cFuzzByteReader mReader;
};

// Settings every graph has.
void ApplyBaseSetting(cHBGraph& graph, cGraphInput& in, uint8_t op, cIHBFont* font)
{
    // RunGraph sends 0 to 79 here, so cases 0 to 13 are each reached by four op values and the
    // rest by three. The default is exactly case 21.
    switch (op % 22)
    {
    case 0:
        // Not compared with the maximum of case 1, so the axis range may be inverted, empty or NaN
        // when the graph paints.
        graph.SetAxisMinValue(in.AnAxis(), in.Float());
        break;
    case 1:
        graph.SetAxisMaxValue(in.AnAxis(), in.Float());
        break;
    case 2:
        graph.SetMajorTickSpacing(in.AnAxis(), in.Float());
        break;
    case 3:
        graph.SetMinorTickSpacing(in.AnAxis(), in.Float());
        break;
    case 4:
        graph.SetMajorTickDecimalPlaces(in.AnAxis(), in.Int());
        break;
    case 5:
        graph.SetGraphArea(in.Rect());
        break;
    case 6:
    {
        // Read in its own statement, so the rectangle's bytes come before the axis byte.
        cJXRect rect = in.Rect();
        graph.SetAxisLabelPosition(in.AnAxis(), rect);
    }
    break;
    case 7:
    {
        cJXRect rect = in.Rect();
        graph.SetTitlePosition(rect);
    }
    break;
    case 8:
        // Reads 32 bits and keeps the low 16 as a signed length: 0x0001FFFF becomes -1. Negative
        // lengths are therefore tried as well.
        graph.SetMajorTickLength(in.AnAxis(), int32(int16_t(in.Int())));
        break;
    case 9:
        graph.SetMinorTickLength(in.AnAxis(), int32(int16_t(in.Int())));
        break;
    case 10:
        graph.SetMinorTickUsage(in.AnAxis(), cIHBGraph::Usage(in.Byte() % 3));
        break;
    case 11:
        graph.SetMajorTickUsage(in.AnAxis(), cIHBGraph::Usage(in.Byte() % 3));
        break;
    case 12:
        graph.SetMajorTickGridUsage(in.AnAxis(), cIHBGraph::Usage(in.Byte() % 2));
        break;
    case 13:
        graph.SetAxisTickTextDrawing(in.AnAxis(), cIHBGraph::Usage(in.Byte() % 2));
        break;
    case 14:
        // An even byte passes no font, so tick text is also tried after its font is taken away.
        graph.SetAxisTickFont(in.AnAxis(), in.Byte() & 1 ? font : nullptr, in.Byte());
        break;
    case 15:
        graph.SetAxisLabelFont(in.AnAxis(), font, 0x80000000u);
        graph.SetAxisLabel(in.AnAxis(), cJXString("Label"), in.Byte() & 1);
        break;
    case 16:
        graph.SetAxisLabelRotation(in.AnAxis(), cIHBGraph::GraphRotation(in.Byte() % 5));
        break;
    case 17:
        graph.SetTitleFont(font, 0);
        graph.SetTitle(cJXString("Title"), in.Byte() & 1);
        break;
    case 18:
        graph.SetMajorTickDivisions(in.AnAxis(), in.Divisions(), in.Byte() & 1);
        break;
    case 19:
        graph.SetMinorTickDivisions(in.AnAxis(), in.Divisions(), in.Byte() & 1);
        break;
    case 20:
        graph.SetGraphBackgroundPattern(in.Picture());
        break;
    default:
        graph.SetAxisZeroPosition(in.AnAxis(), in.Int());
        break;
    }
}

void AddOverlay(cHBGraph& graph, cGraphInput& in, cIHBFont* font)
{
    // Each call adds one more object. Nothing here removes any, so they pile up and every later
    // paint draws them all. The graph hands back a pointer to the new object, which is then filled
    // in place.
    switch (in.Byte() % 5)
    {
    case 0:
    {
        // Both kinds are filled through the line type, which an arrow pointer converts to.
        MiscGraphLine* line = in.Byte() & 1 ? graph.AddMiscGraphArrow() : graph.AddMiscGraphLine();
        // The comma operators fix the order of the four reads. The ends may lie anywhere in the
        // int32 range, so even their difference may not fit an int32.
        line->mnX1 = in.Int(), line->mnY1 = in.Int(), line->mnX2 = in.Int(), line->mnY2 = in.Int();
        line->mnThickness = in.Byte() % 5;
        break;
    }
    case 1:
    {
        MiscGraphRect* rect = graph.AddMiscGraphRect();
        rect->mRect = in.Rect();
        rect->mbFill = in.Byte() & 1;
        rect->mnOutlineThickness = in.Byte() % 6;
        break;
    }
    case 2:
    {
        MiscGraphTextInfo* text = graph.AddMiscGraphTextInfo();
        text->mRect = in.Rect();
        text->mText.FromChar("a few words in a box");
        text->SetFont(font, in.Int());
        break;
    }
    case 3:
    {
        MiscGraphPicture* picture = graph.AddMiscGraphPicture();
        picture->SetBuffer(in.Picture());
        picture->mnX = in.Int();
        picture->mnY = in.Int();
        picture->mbRelativeToGraphArea = in.Byte() & 1;
        break;
    }
    default:
        // Sets only the two arrow heads; the coordinates stay as a new arrow has them.
        if (auto* arrow = graph.AddMiscGraphArrow())
            arrow->mbArrowHead = {bool(in.Byte() & 1), bool(in.Byte() & 1)};
        break;
    }
}

// Shared by the line, bar and scatter graphs, whose types offer these calls under the same names.
// The pie graph has its own series cases in ApplyPieSetting.
template <class tGraph> void ApplyListSetting(tGraph& graph, cGraphInput& in, uint8_t op)
{
    // Remainders 5 to 7 change nothing.
    switch (op % 8)
    {
    case 0:
        graph.SetSeriesCount(in.Count(kMaxSeries));
        break;
    case 1:
        graph.InsertSeries(in.Index());
        break;
    case 2:
        graph.RemoveSeries(in.Index());
        break;
    case 3:
        graph.RemoveSeriesInfo(in.Index());
        break;
    case 4:
        graph.SetSeriesName(cJXString("name"), in.Index());
        break;
    default:
        break;
    }
}

void ApplyLineSetting(cHBLineGraph& graph, cGraphInput& in, uint8_t op)
{
    // Declared before the switch because a case label may not jump past an initialised variable in
    // the same scope.
    std::vector<float> values;
    // The op is 112 to 255 here, 144 values, so each remainder comes up 12 times. Remainders 9 to
    // 11 go to the list settings, which take one more byte to choose among themselves.
    switch (op % 12)
    {
    case 0:
        graph.SetGraphOrientation(cIHBGraph::GraphOrientation(in.Byte() % 3));
        break;
    case 1:
        graph.InsertData(in.Float(), in.Index(), in.Index());
        break;
    case 2:
        graph.RemoveData(in.Index(), in.Index());
        break;
    case 3:
        graph.SetData(in.Float(), in.Index(), in.Index());
        break;
    case 4:
        // Filled in a statement of its own, so the values are read before the series index.
        values = in.Values();
        graph.SetData(values, in.Index());
        break;
    case 5:
        values = in.Values();
        graph.AppendData(values, in.Index());
        break;
    case 6:
        graph.InsertCategoryName(cJXString("cat"), in.CategoryIndex());
        break;
    case 7:
        graph.SetSymbolUse(cIHBGraph::Usage(in.Byte() % 2), cIHBGraph::Usage(in.Byte() % 2), in.Index());
        break;
    case 8:
    {
        cIHBLineGraph::LineGraphSeriesInfo info;
        info.mnLineWidth = in.Byte() % 4;
        graph.InsertSeriesInfo(info, in.Index());
    }
    break;
    default:
        ApplyListSetting(graph, in, in.Byte());
        break;
    }
}

void ApplyBarSetting(cHBBarGraph& graph, cGraphInput& in, uint8_t op)
{
    std::vector<float> values;
    switch (op % 12)
    {
    case 0:
        graph.SetBarGraphType(cIHBBarGraph::BarGraphType(in.Byte() % 3));
        break;
    case 1:
        graph.SetGraphOrientation(cIHBGraph::GraphOrientation(in.Byte() % 3));
        break;
    case 2:
        graph.InsertData(in.Float(), in.Index(), in.Index());
        break;
    case 3:
        graph.SetData(in.Float(), in.Index(), in.Index());
        break;
    case 4:
        values = in.Values();
        graph.SetData(values, in.Index());
        break;
    case 5:
        graph.SetBarWidthPercentage(in.Float());
        break;
    case 6:
        graph.SetBarPattern(in.Picture(), in.Index());
        break;
    case 7:
    {
        cIHBBarGraph::BarGraphSeriesInfo info;
        // Holds the picture until SetSeriesInfo returns, so that mpPattern refers to a live buffer
        // during the call. It is null if the picture could not be made.
        cJXAutoRefCount<cIHBBuffer> picture = in.Picture();
        info.mpPattern = picture;
        graph.SetSeriesInfo(info, in.Index());
    }
    break;
    case 8:
        graph.InsertCategoryName(cJXString("cat"), in.CategoryIndex());
        break;
    case 9:
        graph.RemoveData(in.Index(), in.Index());
        break;
    default:
        ApplyListSetting(graph, in, in.Byte());
        break;
    }
}

void ApplyScatterSetting(cHBScatterGraph& graph, cGraphInput& in, uint8_t op)
{
    std::vector<cJX2DPointFloat32> points;
    switch (op % 8)
    {
    case 0:
        graph.InsertData(in.Float(), in.Float(), in.Index(), in.Index());
        break;
    case 1:
        graph.SetData(in.Float(), in.Float(), in.Index(), in.Index());
        break;
    case 2:
        points.resize(in.Byte() % 30);
        for (cJX2DPointFloat32& point : points)
            point = {in.Float(), in.Float()};
        graph.AppendData(points, in.Index());
        break;
    case 3:
        graph.SetSeriesLineDrawing(in.Byte() & 1, in.Index());
        break;
    case 4:
        graph.RemoveData(in.Index(), in.Index());
        break;
    default:
        ApplyListSetting(graph, in, in.Byte());
        break;
    }
}

void ApplyPieSetting(cHBPieGraph& graph, cGraphInput& in, uint8_t op, cIHBFont* font)
{
    cJXPoint point;
    switch (op % 10)
    {
    case 0:
        graph.InsertData(in.Float(), in.Index());
        break;
    case 1:
        graph.SetData(in.Float(), in.Index());
        break;
    case 2:
        graph.SetViewType(cIHBPieGraph::ViewType(in.Byte() % 3));
        break;
    case 3:
        // The two masks are made independently, so they may differ in size and depth, and either
        // may be null.
        graph.Set3DViewMaskBuffers(in.Picture(), in.Picture());
        break;
    case 4:
        graph.SetMinPercentageToDisplay(in.Float());
        break;
    case 5:
        graph.SetPercentageTextFont(in.Byte() & 1 ? font : nullptr, in.Byte());
        graph.SetPercentageTextDecimalPlaces(in.Byte());
        break;
    case 6:
        graph.SetSeriesCount(in.Count(kMaxSeries));
        break;
    case 7:
        // Asks for a text position between paints, perhaps for a series that does not exist. The
        // point is not checked.
        graph.GetPositionForPercentageText(in.Index(), point);
        break;
    case 8:
        graph.RemoveSeriesInfo(in.Index());
        break;
    default:
        graph.InsertSeries(in.Index());
        break;
    }
}

// Builds a font, a graph and a target buffer from the first bytes, then applies operations until
// the bytes or the count run out. The apply callable gets the operations that belong to one graph
// type. The font is declared before the graph and so is released after it.
template <class tGraph, class tApply> void RunGraph(cGraphInput& in, tApply apply)
{
    cJXAutoRefCount<cFixedAdvanceFont> font(new cFixedAdvanceFont(in.Byte() % 9 + 1, in.Byte() % 15 + 1));
    font->mbFillGlyphs = true;
    cJXAutoRefCount<tGraph> graph(new tGraph);
    // The area goes up to 250 on a side and the buffer below only to 200, chosen separately, so
    // the graph is often larger than what it paints into.
    graph->SetArea(0, 0, in.Byte() % 250 + 1, in.Byte() % 250 + 1);
    cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer);
    if (!buffer->Init(in.Byte() % 200 + 1, in.Byte() % 200 + 1, {cHBBufferColorType::kColorType565, 16}))
        return;
    for (int count = 0; count < kMaxOperations && in.More(); ++count)
    {
        // Splits the byte into 80 values for common settings, 16 for overlays, 8 for a paint, 8
        // for a hit test and 144 for the graph's own settings.
        const uint8_t op = in.Byte();
        if (op < 80)
            ApplyBaseSetting(*graph, in, op, font);
        else if (op < 96)
            AddOverlay(*graph, in, font);
        else if (op < 104)
        {
            // A paint in the middle of the run, so later settings meet a graph that has already
            // painted.
            graph->CompleteRedraw(buffer);
            // Emptied after each of these paints, so that it does not grow over the run.
            font->mDrawn.clear();
        }
        else if (op < 112)
        {
            cJXPoint point = in.Point();
            uint32 code = 0;
            graph->DoHitTest(point, code);
        }
        else
            apply(*graph, in, op, static_cast<cIHBFont*>(font));
    }
    // Runs even when no operation did, so a graph with its default settings is painted too.
    graph->CompleteRedraw(buffer);
}

void RunOutline(cGraphInput& in)
{
    cJXAutoRefCount<cHBWinOutline> outline(new cHBWinOutline);
    outline->SetArea(0, 0, in.Byte() % 200 + 1, in.Byte() % 200 + 1);
    outline->SetFlag(cIHBWin::PBuff, true);
    outline->Init();
    outline->SetFlags(in.Byte());
    // Between 0 and 63 points; none, one or two of them make no real polygon.
    std::vector<cJXPoint> points(in.Byte() % kMaxPolygonPoints);
    for (cJXPoint& point : points)
    {
        // An even byte gives coordinates from -206 to 304 in steps of 2: 0xF6 is -10 and becomes
        // 30.
        const uint8_t kind = in.Byte();
        // Near the window, or anywhere up to the ends of the int32 range.
        point = kind & 1 ? cJXPoint{in.Int(), in.Int()}
                         : cJXPoint{int32(int8_t(in.Byte())) * 2 + 50, int32(int8_t(in.Byte())) * 2 + 50};
    }
    // An empty polygon is passed as count 0 with a null pointer.
    outline->SetShapePoly(int(points.size()), points.empty() ? nullptr : points.data(), false, in.Byte() & 1);
    outline->HBPaint();
    outline->ResizeToFitVertexBounds(in.Byte() & 1);
    // Points may lie at the ends of the int32 range, so the fitted size must stay bounded whatever
    // the vertices ask for.
    FuzzRequire(outline->GetW() <= cHBWinOutline::kLargestExtent &&
                outline->GetH() <= cHBWinOutline::kLargestExtent);
    // Paints again because the window may now have another size than at the first paint.
    outline->HBPaint();
    // GetShapePoly takes no size, so the vector must have room for the whole stored polygon before
    // the call.
    std::vector<cJXPoint> stored(size_t(outline->GetPolyCount()));
    outline->GetShapePoly(stored.data());
    outline->Shutdown();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cGraphInput in(data, size);
    // The first byte picks the target by its remainder: 0x07 gives 2, the scatter graph.
    switch (in.Byte() % 5)
    {
    case 0:
        RunGraph<cHBLineGraph>(in,
                               [](cHBLineGraph& graph, cGraphInput& input, uint8_t op, cIHBFont* font)
                               {
                                   // Own settings arrive as 112 to 255, so the font is set for ops
                                   // from 128 on and left alone for 112 to 127.
                                   if (op & 0x80)
                                       graph.SetSymbolFont(font, op);
                                   ApplyLineSetting(graph, input, op);
                               });
        break;
    case 1:
        // The bar settings use no font, but RunGraph passes one to every callable, so the
        // parameter stays, unnamed.
        RunGraph<cHBBarGraph>(in, [](cHBBarGraph& graph, cGraphInput& input, uint8_t op, cIHBFont*)
                              { ApplyBarSetting(graph, input, op); });
        break;
    case 2:
        RunGraph<cHBScatterGraph>(in,
                                  [](cHBScatterGraph& graph, cGraphInput& input, uint8_t op, cIHBFont* font)
                                  {
                                      if (op & 0x80)
                                          graph.SetSymbolFont(font, op);
                                      ApplyScatterSetting(graph, input, op);
                                  });
        break;
    case 3:
        RunGraph<cHBPieGraph>(in, [](cHBPieGraph& graph, cGraphInput& input, uint8_t op, cIHBFont* font)
                              { ApplyPieSetting(graph, input, op, font); });
        break;
    default:
        RunOutline(in);
        break;
    }
    return 0;
}
} // namespace fuzz_graphs

QM_FUZZ_ENTRY(graphs)
