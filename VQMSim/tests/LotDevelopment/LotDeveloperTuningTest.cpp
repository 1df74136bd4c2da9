/*
 * Feeds a lot developer one faulty tuning property at a time and checks all of its tuning
 * afterwards. Each case pairs a step that fills a property holder with a step that adjusts a set
 * of default values; ReadTuning takes the holder, and Values() gathers the outcome for one
 * comparison. Comparing everything at once also catches a property that disturbs a value it has
 * nothing to do with.
 */
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMSim/tests/LotDevelopment/LotDeveloperFixture.h"

#include <limits>

using namespace LotDeveloperTesting;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Every tuning value, comparable as a whole.
struct TuningValues
{
    // These initial values are the expectation for a developer whose tuning gives nothing usable,
    // so they have to agree with the developer's own defaults; a default changed there has to be
    // changed here.
    uint16 abandonedDecayDays = 90;
    std::vector<float> thresholds = {0.2f, 0.4f, 0.6f};
    float flatnessTolerance = 1.0f;
    float foundationSlope = 1.0f;
    float interiorCutHeight = 0.0f;
    float levellingSlopeLimit = 0.0f;
    uint32 nightChangeMs = 200;
    uint32 batchSize = 8;
    std::vector<VQMPoint<float>> curve;
    // Floats are compared exactly, and NaN equals nothing, not even itself, so a NaN that got
    // through into a field fails the comparison.
    bool operator==(const TuningValues&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of TuningValues.
void PrintTo(const TuningValues& v, std::ostream* out)
{
    *out << "days " << v.abandonedDecayDays << ", thresholds";
    for (float t : v.thresholds)
        *out << ' ' << t;
    *out << ", flat " << v.flatnessTolerance << ", slope " << v.foundationSlope << ", cut "
         << v.interiorCutHeight << ", limit " << v.levellingSlopeLimit << ", ms " << v.nightChangeMs
         << ", batch " << v.batchSize << ", curve";
    for (const auto& point : v.curve)
        *out << " (" << point.x << ", " << point.z << ')';
}

class cTunedLotDeveloper : public cTestLotDeveloper
{
public:
    using cVQMLotDeveloper::ReadTuning;

    TuningValues Values() const
    {
        // Filled by position, so the order has to follow the fields of TuningValues; the inner
        // braces put desirability at threshold 0, low occupancy at 1 and medium occupancy at 2.
        TuningValues values{mAbandonedDecayDays,
                            {mDesirabilityThreshold, mLowOccupancyThreshold, mMediumOccupancyThreshold},
                            mFlatnessTolerance,
                            mFoundationSlope,
                            mInteriorCutHeight,
                            mLevellingSlopeLimit,
                            mNightChangeElapsedMs,
                            mNightChangeBatchSize,
                            {}};
        mDevelopmentCostCurve.GetResponseCurveData(values.curve);
        return values;
    }
};
} // namespace

// A tuning exemplar with short, badly typed or non-finite values keeps the
// defaults for whatever it does not give properly.
TEST(LotDeveloperTuningTest, MalformedValuesKeepTheirDefaults)
{
    using Set = std::function<void(cIKZPropertyHolder*)>;
    struct Case
    {
        const char* name;
        Set set;
        std::function<void(TuningValues&)> expect;
    };
    const uint32 thresholds = Developer::kPropOccupancyThresholds;
    const uint32 curve = Developer::kPropDevelopmentCostCurve;
    auto floats = [](uint32 id, std::vector<float> values) -> Set
    { return [=](cIKZPropertyHolder* tuning) { cKZPropertyHelp::SetPropertyValue(tuning, id, values); }; };
    auto scalar = [](uint32 id, float value) -> Set
    { return [=](cIKZPropertyHolder* tuning) { cKZPropertyHelp::SetPropertyValue(tuning, id, value); }; };
    const Case cases[] = {
        {"no thresholds in the array", floats(thresholds, {}), [](TuningValues&) {}},
        {"one threshold", floats(thresholds, {0.3f}), [](TuningValues& v) { v.thresholds[0] = 0.3f; }},
        {"two thresholds", floats(thresholds, {0.3f, 0.5f}),
         [](TuningValues& v) {
             v.thresholds = {0.3f, 0.5f, 0.6f};
         }},
        {"a threshold that is no number", floats(thresholds, {0.1f, kNaN, 0.3f}),
         [](TuningValues& v) {
             // Elements are judged one by one: the NaN leaves index 1 at 0.4, while the 0.3 behind
             // it still lands at index 2.
             v.thresholds = {0.1f, 0.4f, 0.3f};
         }},
        {"an endless threshold", floats(thresholds, {kInfinity, 0.5f}),
         [](TuningValues& v) { v.thresholds[1] = 0.5f; }},
        {"a single threshold that is no number", scalar(thresholds, kNaN), [](TuningValues&) {}},
        {"thresholds as whole numbers",
         [=](cIKZPropertyHolder* tuning) {
             // Three elements would fill the thresholds by count, so only their type can turn them
             // away.
             cKZPropertyHelp::SetPropertyValue(tuning, thresholds, std::vector<uint32>{1, 2, 3});
         },
         [](TuningValues&) {}},
        {"thresholds as bytes",
         [=](cIKZPropertyHolder* tuning) {
             cKZPropertyHelp::SetPropertyValue(tuning, thresholds, std::vector<uint8>{1, 2});
         },
         [](TuningValues&) {}},
        {"a tolerance that is no number", scalar(Developer::kPropFlatnessTolerance, kNaN),
         [](TuningValues&) {}},
        {"an endless foundation slope", scalar(Developer::kPropFoundationSlope, kInfinity),
         [](TuningValues&) {}},
        {"an endless cut height", scalar(Developer::kPropInteriorCutHeight, -kInfinity),
         [](TuningValues&) {}},
        {"a slope limit that is no number", scalar(Developer::kPropLevellingSlopeLimit, kNaN),
         [](TuningValues&) {}},
        {"a tolerance given as an array", floats(Developer::kPropFlatnessTolerance, {2.0f, 3.0f}),
         [](TuningValues& v) { v.flatnessTolerance = 2.0f; }},
        {"a tolerance array that starts with no number", floats(Developer::kPropFlatnessTolerance, {kNaN}),
         [](TuningValues&) {}},
        {"a curve of one number", floats(curve, {5.0f}), [](TuningValues&) {}},
        {"a curve of three numbers", floats(curve, {1.0f, 2.0f, 3.0f}),
         [](TuningValues& v) {
             v.curve = {{1.0f, 2.0f}};
         }},
        {"a curve of five numbers", floats(curve, {0.0f, 0.0f, 10.0f, 1.0f, 20.0f}),
         [](TuningValues& v) {
             // Numbers pair up as x and z, so five make two points and the unpaired 20 is dropped.
             v.curve = {{0.0f, 0.0f}, {10.0f, 1.0f}};
         }},
        {"a curve that is one number alone", scalar(curve, 5.0f), [](TuningValues&) {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cKZPropertyHolder tuning;
        // The holder lives on the stack; a reference of its own keeps the count from falling to
        // zero when a counted user lets go of it.
        tuning.AddRef();
        c.set(&tuning);
        // A new developer for each case, so that no value read earlier can pass for a kept
        // default.
        cJXAutoRefCount<cTunedLotDeveloper> developer(new cTunedLotDeveloper());
        developer->ReadTuning(&tuning);
        TuningValues expected;
        c.expect(expected);
        EXPECT_EQ(developer->Values(), expected);
    }
}
