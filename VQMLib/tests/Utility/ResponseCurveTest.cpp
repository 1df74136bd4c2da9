/*
 * Checks how a response curve turns points into output values, and how it takes those points from
 * vectors, properties, exemplars and streams. The helpers build a curve from points, read its
 * points back and wrap numbers in an array property, so that most checks compare plain lists.
 * Failed loads matter as much as good ones, since some sources empty the curve and others leave it
 * as it was.
 */
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
using Points = std::vector<VQMPoint<float>>;

cVQMResponseCurve CurveOf(const Points& points)
{
    cVQMResponseCurve curve;
    curve.SetResponseCurveData(points);
    return curve;
}

Points PointsOf(const cVQMResponseCurve& curve)
{
    // Starts with a point no test uses, so a curve that failed to replace the old contents would
    // show up, above all where an empty list is expected.
    Points points{{9, 9}};
    curve.GetResponseCurveData(points);
    return points;
}

template <class T> cJXAutoRefCount<cKZProperty> ArrayProperty(std::vector<T> values)
{
    // The variant is pointed at the storage of values, which lasts until this function returns, so
    // the property has to be built before then. Element types other than float and int32 take the
    // uint8 branch.
    cJXVariant value;
    if constexpr (std::is_same_v<T, float>)
        value.RefFloat32(values.data(), uint32(values.size()));
    else if constexpr (std::is_same_v<T, int32>)
        value.RefSint32(values.data(), uint32(values.size()));
    else
        value.RefUint8(values.data(), uint32(values.size()));
    return cJXAutoRefCount<cKZProperty>(new cKZProperty(0x100, value));
}
} // namespace

TEST(ResponseCurve, IsLinearBetweenItsPointsAndFlatOutside)
{
    // Where two points share an input, the later one counts from that input on: 4.5 lies on the
    // line from (0, 0) to (5, 10) and gives 9, while 5 gives 20. Falling lines work alike: from
    // (1, 1) to (3, -1), input 2 gives 0. A curve without points gives 0.
    const struct
    {
        Points points;
        float input, output;
    } cases[] = {
        {{{0, 0}, {10, 100}}, 5, 50},
        {{{0, 0}, {10, 100}}, -3, 0},
        {{{0, 0}, {10, 100}}, 10, 100},
        {{{0, 0}, {10, 100}}, 20, 100},
        {{{0, 0}, {5, 10}, {5, 20}, {10, 20}}, 4.5f, 9},
        {{{0, 0}, {5, 10}, {5, 20}, {10, 20}}, 5, 20},
        {{{0, 0}, {5, 10}, {5, 20}, {10, 20}}, 7, 20},
        {{{0, 10}, {5, 10}}, 3, 10},
        {{{0, 10}, {5, 10}}, -1e30f, 10},
        {{{-2, 4}}, 100, 4},
        {{{-2, 4}}, -100, 4},
        {{{0, 0}, {1, 1}, {3, -1}}, 2, 0},
        {{}, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurveOf(c.points).GetOutputValue(c.input), c.output) << c.input;
}

TEST(ResponseCurve, StepsAndBackwardsPointsAreLeftOut)
{
    cVQMResponseCurve curve = CurveOf({{0, 0}, {5, 10}, {5, 20}, {10, 20}});
    // The list omits (5, 20), yet the table above expects 20 at input 7, where a line from (5, 10)
    // to (10, 20) would give 14. Points read back are thus not enough to rebuild a curve with a
    // step.
    EXPECT_EQ(PointsOf(curve), (Points{{0, 0}, {5, 10}, {10, 20}}));
    EXPECT_NEAR(curve.GetOutputValue(4.999f), 10.0f, 0.01f);
    float last = 0;
    EXPECT_TRUE(curve.GetMaxInputValue(last));
    EXPECT_EQ(last, 10);

    // Input 2 lies before the preceding 4, so the third point is dropped and the first two stay.
    EXPECT_EQ(PointsOf(CurveOf({{0, 0}, {4, 8}, {2, 9}})), (Points{{0, 0}, {4, 8}}));
    EXPECT_TRUE(CurveOf({{3, 7}}).GetMaxInputValue(last));
    EXPECT_EQ(last, 3);

    cVQMResponseCurve empty;
    EXPECT_FALSE(empty.SetResponseCurveData(Points{}));
    EXPECT_FALSE(empty.GetMaxInputValue(last));
    EXPECT_EQ(PointsOf(empty), Points{});
    const cVQMResponseCurve copy = curve;
    EXPECT_EQ(copy.GetOutputValue(2.5f), 5);
}

TEST(ResponseCurve, PropertiesGivePairsOfNumbersOfAnyStorageType)
{
    cVQMResponseCurve curve;
    EXPECT_TRUE(curve.SetResponseCurveData(ArrayProperty<float>({0, 1, 2, 3, 4})));
    // The fifth number has no partner and is dropped without failing the call.
    EXPECT_EQ(PointsOf(curve), (Points{{0, 1}, {2, 3}}));
    // Whole numbers are converted, not taken as the bits of floats.
    EXPECT_TRUE(curve.SetResponseCurveData(ArrayProperty<int32>({-10, 0, 10, 50})));
    EXPECT_EQ(PointsOf(curve), (Points{{-10, 0}, {10, 50}}));
    EXPECT_TRUE(curve.SetResponseCurveData(ArrayProperty<uint8>({0, 100, 200, 0})));
    // The bytes make the points (0, 100) and (200, 0), and 100 is halfway between them.
    EXPECT_EQ(curve.GetOutputValue(100), 50);

    EXPECT_FALSE(curve.SetResponseCurveData(ArrayProperty<float>({7})));
    // One number makes no pair, and the failed call also empties the curve: the previous points
    // would have given 99.5 here.
    EXPECT_EQ(curve.GetOutputValue(1), 0);
    // Fills the curve again, so that the empty list below must come from the refused single value.
    EXPECT_TRUE(curve.SetResponseCurveData(ArrayProperty<float>({1, 2})));
    cJXAutoRefCount<cKZProperty> single(new cKZProperty(0x100, cJXVariant(5.0f)));
    EXPECT_FALSE(curve.SetResponseCurveData(single));
    EXPECT_EQ(PointsOf(curve), Points{});
    EXPECT_FALSE(curve.SetResponseCurveData(static_cast<cIKZProperty*>(nullptr)));
}

TEST(ResponseCurve, ExemplarKeysLoadTheirPropertyOrLeaveTheCurve)
{
    cJXAutoRefCount<cRecordingResourceManager> resources(new cRecordingResourceManager);
    // The curve finds exemplars through this global pointer, so it is set before the first load by
    // key and reset at the end, before the manager goes out of scope.
    WL::spRM = resources;
    const cHBPersistResourceKey kKey(cIKZResExemplar::kType, 1, 2);
    cFakeExemplar exemplar(kKey);
    resources->mObjects[kKey] = static_cast<cIKZResExemplar*>(&exemplar);
    exemplar.mProperties.AddProperty(ArrayProperty<float>({0, 0, 1, 10}), false);

    cVQMResponseCurve curve = CurveOf({{0, 3}});
    // The first call names a property the exemplar lacks, the second an exemplar that is not
    // registered. Both keep the flat curve at 3, unlike a bad property passed directly, which
    // empties it.
    EXPECT_FALSE(curve.SetResponseCurveData(kKey, 0x200));
    EXPECT_FALSE(curve.SetResponseCurveData({cIKZResExemplar::kType, 1, 3}, 0x100));
    EXPECT_EQ(curve.GetOutputValue(0.5f), 3);
    EXPECT_TRUE(curve.SetResponseCurveData(kKey, 0x100));
    EXPECT_EQ(curve.GetOutputValue(0.5f), 5);
    WL::spRM = nullptr;
}

TEST(ResponseCurve, CurvesAndCellRectanglesRoundTripThroughStreams)
{
    cJXMemOStream out;
    out << CurveOf({{0, 0}, {5, 10}, {5, 20}, {10, 20}}) << VQMRect<int>{-1, 2, 30, 40};
    std::vector<uint8> bytes = out.GetBytes();
    // A count of 4 bytes, three points of two floats each, and four ints for the rectangle; the
    // step's second point is not written.
    EXPECT_EQ(bytes.size(), 4 + 3 * 8 + 16u);
    const auto read = [](std::vector<uint8> from, cVQMResponseCurve& curve, VQMRect<int>& rect)
    {
        // The bytes arrive by value and are moved into the record, so the caller's vector remains
        // intact for the altered read below.
        cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, std::move(from)));
        *record >> curve >> rect;
    };
    // The curve and the rectangle start with values that differ from the written ones, so a read
    // that did nothing would fail the checks.
    cVQMResponseCurve curve = CurveOf({{1, 1}});
    VQMRect<int> rect{7, 7, 7, 7};
    read(bytes, curve, rect);
    EXPECT_EQ(PointsOf(curve), (Points{{0, 0}, {5, 10}, {10, 20}}));
    EXPECT_EQ(rect, (VQMRect<int>{-1, 2, 30, 40}));

    // A count beyond the record reads nothing and keeps the curve.
    bytes[1] = 1;
    // Replaces the points of the good read, so that finding (1, 1) afterwards proves this curve
    // was kept.
    curve = CurveOf({{1, 1}});
    read(bytes, curve, rect);
    EXPECT_EQ(PointsOf(curve), (Points{{1, 1}}));
}
