// Arbitrary bytes as a data view's exemplar properties (ramps and lists of
// any length, value ranges, sources, kinds, legend lists, property values of
// unexpected types), read as the data view manager reads them, then painted
// from small grids of the bytes by every painter onto a small overlay, with
// a footprint and a ring; the same bytes are also the traffic volume of a
// few cells at the view's value range, an icon of any size blended onto
// the overlay at any place and turn, and the mini map's tuning ramps and a
// block of its terrain.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/DataViews/VQMMapViewRotatedAlphaBlt.h"
#include "VQM000App/DataViews/cVQMDataViewDefinition.h"
#include "VQM000App/DataViews/cVQMDataViewPainter.h"
#include "VQM000App/DataViews/cVQMTrafficVolumeGrid.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMUI/Views/VQMMiniMapShading.h"
#include "VQMUI/Windows/VQMColorRamp.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_dataviews
{
namespace
{
// Uses the input as one stream that drives five stages in turn: the view's properties, the
// painters, the traffic grid, the icon and the mini map. TestOneInput passes the same reader to
// each stage, and each starts where the last stopped, so a change in how many bytes one stage
// takes alters what a stored input means to the later ones. The definition read from the
// properties links the stages: its ramp, scales and colours steer the painting, its value range
// the traffic grid, and its ramp again the mini map.
constexpr uint32 kProperties[] = {0x4A0B47E0, 0x4A0B47E1, 0x4A0B47E2, 0x4A0B47E3, 0x4A0B47E4, 0x4A0B47E5,
                                  0x4A0B47E6, 0x4A0B47E7, 0x4A0B47E8, 0x4A0B47E9, 0x4A0B47EA, 0x4A0B47EB,
                                  0x4A0B47EC, 0x4A0B47ED, 0x4A0B47EE, 0x4A0B47EF, 0x4A0B47F0, 0x4A0B47F1,
                                  0x4A0B47F2, 0x4A0B47F3, 0x4A0B47F4, 0x4A0B47F5, 0x6B7C5CDD};
constexpr int32 kSide = 8;

// Each property the bytes name gets a value of the form they pick.
void FillProperties(cFuzzByteReader& bytes, cKZPropertyHolder& holder)
{
    // From 0 to 23 assignments over the 23 ids. An id may come up twice, so a later value can meet
    // an earlier one of another type.
    const uint8_t count = bytes.Next<uint8_t>() % 24;
    for (uint8_t i = 0; i < count && bytes.Left() > 0; ++i)
    {
        const uint32 id = kProperties[bytes.Next<uint8_t>() % std::size(kProperties)];
        // The form is chosen apart from the id, so a ramp property can turn up as a bool or a
        // text.
        switch (bytes.Next<uint8_t>() % 5)
        {
        case 0:
            cKZPropertyHelp::SetPropertyValue(&holder, id, bytes.Next<uint32>());
            break;
        case 1:
            cKZPropertyHelp::SetPropertyValue(&holder, id, bytes.Next<uint8_t>() != 0);
            break;
        case 2:
            cKZPropertyHelp::SetPropertyValue(&holder, id, int32(bytes.Next<uint32>()));
            break;
        case 3:
        {
            // From 0 to 39 values, so empty lists and odd lengths occur.
            std::vector<uint32> list(bytes.Next<uint8_t>() % 40);
            for (uint32& value : list)
                value = bytes.Next<uint32>();
            cKZPropertyHelp::SetPropertyValue(&holder, id, list);
            break;
        }
        default:
        {
            const auto [text, length] = bytes.Take(bytes.Next<uint8_t>() % 16);
            // The text passes through c_str, so it ends at the first zero byte: the bytes a, b, 0,
            // c give "ab".
            cKZPropertyHelp::SetPropertyValue(&holder, id, cJXString(std::string(text, length).c_str()));
        }
        }
    }
}

// A small grid in the shape the painters take, an array of pointers to rows. The rows point into
// values, so values must not be resized once they are built, and a copied grid would still point
// at the original's storage.
template <class T> struct cGrid
{
    std::vector<T> values;
    std::vector<const T*> rows;
    int32 count = 0, length = 0;

    explicit cGrid(cFuzzByteReader& bytes)
    {
        // Sides run from 1 to 8 and are never zero: byte 7 gives 8, byte 8 gives 1.
        count = 1 + bytes.Next<uint8_t>() % kSide;
        length = 1 + bytes.Next<uint8_t>() % kSide;
        values.resize(size_t(count * length));
        for (T& value : values)
            value = bytes.Next<T>();
        // Row x starts x * length values in: with length 5, row 2 starts at value 10.
        for (int32 x = 0; x < count; ++x)
            rows.push_back(values.data() + x * length);
    }
};

// Runs the five grid painters over one shared overlay, then draws a footprint and a ring on top.
// The ramp, lots, scales and marked cells are set first because the painter keeps them as state
// between calls.
void Paint(cFuzzByteReader& bytes, const cVQMDataViewDefinition& view)
{
    cVQMDataViewPainter painter;
    painter.SetRamp(view.ramp);
    painter.SetCity({1 + bytes.Next<uint8_t>() % 12, 1 + bytes.Next<uint8_t>() % 12, 16, 16});
    painter.SetInterpolate(view.interpolate);
    std::vector<cVQMDataViewPainter::cLot> lots;
    // Three lots in any case, so lots.front() below is valid. The signed bytes allow lots at
    // negative cells or with reversed corners.
    for (int i = 0; i < 3; ++i)
        lots.push_back({bytes.Next<uint8_t>(), bytes.Next<int8_t>(), bytes.Next<int8_t>(),
                        bytes.Next<int8_t>(), bytes.Next<int8_t>()});
    // Whether a mask exists is passed apart from its value, so a mask of 0 is not taken for no
    // mask.
    painter.SetLotAveraging(view.lotAveragingMask.has_value(), view.lotAveragingMask.value_or(0), lots);
    painter.SetScales(view.UnsignedScale(), view.SignedScale());
    cVQMDataViewPainter::cMarkedCells cells;
    // The painter is given the address, so cells must stay in place while it paints.
    painter.SetMarkedCells(&cells);
    const int32 width = 1 + bytes.Next<uint8_t>() % 20, height = 1 + bytes.Next<uint8_t>() % 20;
    // Exactly width * height pixels with a stride equal to the width, so there is no slack to hide
    // a write past the last pixel.
    std::vector<uint32> pixels(size_t(width * height));
    const cVQMDataViewPainter::cPixels overlay{pixels.data(), width, height, width};
    cGrid<uint8> bytesGrid(bytes);
    painter.PaintUint8(bytesGrid.rows.data(), bytesGrid.count, bytesGrid.length, overlay, 16, 16);
    cGrid<int8> signedBytes(bytes);
    painter.PaintSint8(signedBytes.rows.data(), signedBytes.count, signedBytes.length, overlay, 16, 16);
    cGrid<int16> signedShorts(bytes);
    painter.PaintSint16Scaled(signedShorts.rows.data(), signedShorts.count, signedShorts.length, overlay, 16,
                              16);
    cGrid<uint16> shorts(bytes);
    painter.PaintUint16Scaled(shorts.rows.data(), shorts.count, shorts.length, overlay, 16, 16);
    cGrid<float> floats(bytes);
    painter.PaintFloat32(floats.rows.data(), floats.count, floats.length, overlay, 16, 16);
    // The two lists run in parallel, one colour to a cell, and must still match after all five
    // painters.
    FuzzRequire(cells.cells.size() == cells.colors.size());
    painter.PaintFootprint(overlay, lots.front(), view.footprintColor);
    painter.PaintRing(overlay, bytes.Next<float>(), bytes.Next<float>(), bytes.Next<float>(), view.ringColor);
}

// Feeds up to 15 steps into a grid of at most 8 by 8 cells. Positions run from -128 to 127, so
// many steps fall outside and the grid has to cope with them.
void CountTraffic(cFuzzByteReader& bytes, const cVQMDataViewDefinition& view)
{
    cVQMTrafficVolumeGrid grid(1 + bytes.Next<uint8_t>() % kSide, 1 + bytes.Next<uint8_t>() % kSide,
                               view.valueRange);
    for (uint8_t i = bytes.Next<uint8_t>() % 16; i > 0 && bytes.Left() > 0; --i)
    {
        const int32 x = bytes.Next<int8_t>(), z = bytes.Next<int8_t>();
        // An odd byte adds trips, an even one a ferry step.
        if (bytes.Next<uint8_t>() & 1)
        {
            uint16 counts[4][4];
            for (auto& row : counts)
                for (uint16& count : row)
                    count = bytes.Next<uint16>();
            grid.AddTrips(x, z, counts, bytes.Next<uint16>());
        }
        else
            grid.AddFerryStep(x, z, bytes.Next<uint8_t>(), bytes.Next<uint16>());
    }
    // The remainder keeps the phase below kStripePhases. Marking comes last, when the volumes are
    // in.
    grid.MarkStripes(bytes.Next<uint8_t>() % cVQMTrafficVolumeGrid::kStripePhases);
}

// Map and icon are sized independently from 1 to 24 a side, so the icon may be larger than the
// map. Offsets may be negative, and the turn is passed on unreduced.
void BlendIcon(cFuzzByteReader& bytes)
{
    auto make = [&bytes]
    {
        cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer);
        buffer->Init(1 + bytes.Next<uint8_t>() % 24, 1 + bytes.Next<uint8_t>() % 24,
                     {cHBBufferColorType::eColorType(9), 32});
        buffer->Fill(bytes.Next<uint32>(), nullptr);
        return buffer;
    };
    cJXAutoRefCount<cIHBBuffer> map = make(), icon = make();
    VQMMapViewRotatedAlphaBlt(map, icon, bytes.Next<int8_t>(), bytes.Next<int8_t>(), bytes.Next<int32>());
}

void ShadeMiniMap(cFuzzByteReader& bytes, const std::vector<uint32>& ramp)
{
    // Zeroed first, so the lookups below read defined values even if an empty ramp leaves entries
    // unwritten.
    uint32 palette[256] = {};
    nVQMUI::InterpolateRampToPalette(palette, 256, ramp.data(), int(ramp.size()));
    uint32 block[VQMMiniMapShading::kBlockCells * VQMMiniMapShading::kBlockCells];
    const VQMMiniMapShading::cLight light = VQMMiniMapShading::LightFor(bytes.Next<uint8_t>());
    for (uint32& pixel : block)
    {
        // The index goes straight into the palette, so HeightIndex must answer 0 to 255 for any
        // float.
        const uint32 base = palette[VQMMiniMapShading::HeightIndex(bytes.Next<float>())];
        const int32 b = VQMMiniMapShading::Brightness(bytes.Next<float>(), bytes.Next<float>(), 0, light);
        pixel =
            VQMMiniMapShading::BlendWater(VQMMiniMapShading::Shade(base, b), palette[bytes.Next<uint8_t>()]);
    }
    std::vector<uint32> map(size_t(32 * 32));
    // The block may land partly or wholly outside the 32 by 32 map. The last argument runs from -3
    // to 3, since the remainder keeps the sign: -5 % 4 is -1.
    VQMMiniMapShading::ScaleBlock(block, map.data(), 32, bytes.Next<int8_t>(), bytes.Next<int8_t>(),
                                  bytes.Next<int8_t>() % 4);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    cKZPropertyHolder holder;
    // The holder is on the stack, so it takes a reference of its own: a paired AddRef and Release
    // elsewhere then cannot bring the count to zero and delete it.
    holder.AddRef();
    FillProperties(bytes, holder);
    const cVQMDataViewDefinition view = cVQMDataViewDefinition::Read(&holder);
    // The travel types come from a list of any length, so Read has to cap them.
    FuzzRequire(view.travelTypes.size() <= cVQMDataViewDefinition::kMaxTravelTypes);
    Paint(bytes, view);
    CountTraffic(bytes, view);
    BlendIcon(bytes);
    ShadeMiniMap(bytes, view.ramp);
    return 0;
}
} // namespace fuzz_dataviews

QM_FUZZ_ENTRY(dataviews)
