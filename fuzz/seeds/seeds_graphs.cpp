// Seeds of the graphs target: the runs the graph tests make, written in the
// target's byte form: a line graph with values, a stacked and a side-by-side
// bar graph, a scatter plot, a flat and a 3-D pie, and outline polygons
// near the window and near the ends of the int32 range.
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

namespace seeds_graphs
{
namespace
{
enum : uint8_t
{
    kLine = 0,
    kBar = 1,
    kScatter = 2,
    kPie = 3,
    kOutline = 4,
    // Operation bytes of a graph run.
    kSetMaximum = 1,
    kSetArea = 5,
    kTickFont = 14,
    kLabel = 15,
    kRotation = 16,
    kTitle = 17,
    kOverlay = 80,
    kPaint = 96,
    kHitTest = 104,
    kOwn = 112,
};

class cSeedBytes
{
public:
    cSeedBytes& Byte(std::initializer_list<int> bytes)
    {
        for (int byte : bytes)
            mBytes.push_back(char(uint8_t(byte)));
        return *this;
    }
    template <class T> cSeedBytes& Put(T value)
    {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        mBytes.append(raw, sizeof(T));
        return *this;
    }
    // A graph run: the font's advance and height, the window and the buffer.
    static cSeedBytes Graph(uint8_t kind)
    {
        cSeedBytes bytes;
        bytes.Byte({kind, 7, 9, 199, 149, 199, 149});
        return bytes;
    }
    // An operation of the graph's own, whose number modulo the table size
    // picks it.
    cSeedBytes& Own(uint8_t op) { return Byte({kOwn + op}); }
    cSeedBytes& Values(std::initializer_list<float> values)
    {
        Byte({int(values.size())});
        for (float value : values)
            Put(value);
        return *this;
    }
    const std::string& Bytes() const { return mBytes; }

private:
    std::string mBytes;
};

std::string LineSeed()
{
    cSeedBytes bytes = cSeedBytes::Graph(kLine);
    // Three series (the list table through op 9), values in series 1.
    bytes.Own(9).Byte({0, 3}).Own(4).Values({20, 30, 45, 0.5f}).Byte({1});
    bytes.Byte({kTickFont, 0, 1, 0, kLabel, 1, 0, 1, kRotation, 1, 1, kTitle, 1});
    bytes.Own(6).Byte({5}).Byte({kPaint});
    bytes.Own(1).Put(float(1e-40f)).Byte({0xE0, 0xE0}).Byte({kPaint});
    return bytes.Bytes();
}

std::string BarSeed(uint8_t type)
{
    cSeedBytes bytes = cSeedBytes::Graph(kBar);
    bytes.Own(0).Byte({type}).Own(10).Byte({0, 3});
    for (uint8_t series = 0; series < 3; ++series)
        bytes.Own(4).Values({3, -2, 5}).Byte({series});
    bytes.Byte({kSetArea, 0}).Byte({0, 0, 0, 0}).Byte({kPaint, kHitTest}).Put(int16_t(60)).Put(int16_t(90));
    return bytes.Bytes();
}

std::string ScatterSeed()
{
    cSeedBytes bytes = cSeedBytes::Graph(kScatter);
    bytes.Own(5).Byte({0, 1}).Own(3).Byte({1, 0xE0});
    bytes.Own(0).Put(-2.0f).Put(1.0f).Byte({0xE0, 0xE0});
    bytes.Own(0).Put(4.0f).Put(3.0f).Byte({0xE0, 0xE0});
    bytes.Byte({kPaint});
    return bytes.Bytes();
}

std::string PieSeed(bool threeD)
{
    cSeedBytes bytes = cSeedBytes::Graph(kPie);
    for (float value : {1.0f, 1.0f, 2.0f})
        bytes.Own(0).Put(value).Byte({0xE0});
    bytes.Own(5).Byte({1, 0, 2});
    if (threeD)
        bytes.Own(3).Byte({0, 60, 40}).Put(uint32(0x12345678)).Byte({0, 50, 30}).Put(uint32(0xC8C8C8C8));
    bytes.Byte({kPaint});
    return bytes.Bytes();
}

std::string OutlineSeed(std::initializer_list<int32_t> coordinates, uint8_t flags)
{
    cSeedBytes bytes;
    bytes.Byte({kOutline, 99, 99, flags, int(coordinates.size() / 2)});
    for (auto it = coordinates.begin(); it != coordinates.end(); it += 2)
        bytes.Byte({1}).Put(it[0]).Put(it[1]);
    bytes.Byte({1, 1});
    return bytes.Bytes();
}
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    folder.Write("line-series", LineSeed());
    folder.Write("bar-stacked", BarSeed(0));
    folder.Write("bar-side-by-side", BarSeed(1));
    folder.Write("scatter-points", ScatterSeed());
    folder.Write("pie-flat", PieSeed(false));
    folder.Write("pie-3d", PieSeed(true));
    folder.Write("outline-triangle", OutlineSeed({10, 20, 5, 5, 20, 5}, 0x31));
    folder.Write("outline-far", OutlineSeed({-2147483647, 0, 2147483647, 1000, 0, 2000000000}, 0x33));
}
} // namespace seeds_graphs

QM_FUZZ_SEEDS_ENTRY(graphs)
