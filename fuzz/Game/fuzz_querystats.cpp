// Arbitrary bytes as the query dialogs' figures: meter images and drawing
// areas of odd sizes with any fraction (NaN and infinities among them), the
// occupancy curves and percentages of the statistics, and growth records with
// any candidate count and outcome code through the developer's report, with
// any growth locks and goofy-stat curves. No drawing reaches outside its
// buffers, and no report piece is longer than the report's line buffer
// allows.
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"
#include "fuzz/cFuzzTempFolder.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryNumbers.h"
#include "VQM000App/CityView/QueryDialogs/VQMQueryStatistics.h"
#include "VQM000App/CityView/QueryReport/VQMQueryReport.h"
#include "VQM000App/CityView/QueryTips/cVQMQueryBuildingTip.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMAuraSimulator.h"

#include <fstream>
#include <string>
#include <vector>

namespace fuzz_querystats
{
constexpr uint32_t kMaxSide = 96;
// Used as a modulus, so an attempt gets 0 to 23 candidates.
constexpr uint32_t kMaxCandidates = 24;
constexpr uint32_t kMaxCurveNumbers = 12;
constexpr uint32_t kGoofyCurveProperty = 0xAA60E745;

// The city's mayor rating, as the goofy stats read it.
class cFuzzAura : public cUncounted<cNullVQMAuraSimulator>
{
public:
    int32 GetMayorRating() override { return mRating; }
    int32 mRating = 0;
};

// A meter drawing into a buffer of its own size.
class cFuzzMeter : public cHBWinBMP
{
public:
    // The buffer and the reported drawing area get the same size, so a pixel drawn past the
    // meter's edge is also past the end of a buffer row.
    cFuzzMeter(uint32 width, uint32 height)
    {
        SetArea(0, 0, int32(width), int32(height));
        mpTarget->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
        mArea = {0, 0, int32(width), int32(height)};
    }
    cIHBBuffer* GetBufferToDrawTo() override { return mpTarget; }
    const cJXRect& GetAreaToDrawTo() override { return mArea; }

    cJXAutoRefCount<cHBBuffer> mpTarget{new cHBBuffer};
    cJXRect mArea;
};

// The result runs from 1 to kMaxSide and is never zero: byte 0 gives 1, byte 95 gives 96, and byte
// 96 wraps round to 1.
uint32 Side(cFuzzByteReader& reader)
{
    return 1 + reader.Next<uint8_t>() % kMaxSide;
}

void DrawMeter(cFuzzByteReader& reader)
{
    cJXAutoRefCount<cFuzzMeter> meter(new cFuzzMeter(Side(reader), Side(reader)));
    // One bit decides whether the meter has an image at all. The image takes its own sides from
    // the input, so it may be smaller or larger than the meter it is drawn on.
    if (reader.Next<uint8_t>() & 1)
    {
        cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
        image->Init(Side(reader), Side(reader), {cHBBufferColorType::kColorType8888, 32});
        meter->SetBMP(image);
    }
    cVQMViewInputControlQuery::DrawPerformanceMeter(meter, reader.Next<float>());
}

void Figures(cFuzzByteReader& reader)
{
    const float usage = cVQMQueryBuildingTip::UsageMeter(reader.Next<uint32_t>(), reader.Next<uint32_t>());
    // NaN fails both comparisons, so this also requires a real number.
    FuzzRequire(usage >= 0.0f && usage <= 1.0f);
    const float jail = cVQMQueryBuildingTip::JailMeter(reader.Next<float>(), reader.Next<int32_t>());
    // Written with negations so that a NaN passes, unlike the usage check above: the jail figure
    // takes a float straight from the input, and just a result that compares below 0 or above 1 is
    // refused.
    FuzzRequire(!(jail < 0.0f) && !(jail > 1.0f));
    FuzzRequire(VQMQueryPercent(reader.Next<uint32_t>(), reader.Next<uint32_t>()) <= 0xFFFFFFFFu);
    // The results are dropped. A plain C++ cast of NaN or of a value too large for the integer
    // type is undefined, and these calls feed in such values.
    VQMQueryTruncate<int32>(reader.Next<double>());
    VQMQueryTruncate<int64>(reader.Next<float>());
}

// Any numbers, odd counts, NaN and infinities among them, as a goofy
// stat's curve, evaluated at any rating.
void GoofyStat(cFuzzByteReader& reader)
{
    // Kept across inputs, but its one field is set again before each use, so no rating carries
    // over.
    static cFuzzAura aura;
    cKZPropertyHolder holder;
    // The holder lives on the stack; this reference keeps its count above zero while the call
    // below takes and releases its own.
    holder.AddRef();
    std::vector<float> numbers(reader.Next<uint8_t>() % kMaxCurveNumbers);
    for (float& number : numbers)
        number = reader.Next<float>();
    // The numbers are read either way, so this bit alone decides between a holder with the curve
    // and one without the property. The curve itself may be empty or hold up to 11 numbers.
    if (reader.Next<uint8_t>() & 1)
        cKZPropertyHelp::SetPropertyValue(&holder, kGoofyCurveProperty, numbers);
    aura.mRating = reader.Next<int32_t>();
    WL::spAuraSim = &aura;
    VQMQueryStatistics::SetOrGetGoofyStat(nullptr, 0x106B, true, &holder, kGoofyCurveProperty);
    // Cleared so that code run after this does not see the fuzzed rating.
    WL::spAuraSim = nullptr;
}

VQMQueryReport::GrowthAttemptRecord Record(cFuzzByteReader& reader)
{
    VQMQueryReport::GrowthAttemptRecord record;
    record.mDayNumber = reader.Next<uint32_t>();
    record.mTractX = reader.Next<int32_t>();
    record.mPopulation = reader.Next<int16_t>();
    // Fills one slot in each column; the modulus keeps the index inside whatever size the column
    // has.
    for (auto& column : record.mOutcomeStats)
        column[reader.Next<uint8_t>() % column.size()] = reader.Next<int32_t>();
    const uint32_t attempts = reader.Next<uint8_t>() % 3;
    for (uint32_t a = 0; a < attempts; ++a)
    {
        cVQMTractDeveloper::BuildAttemptRecord attempt;
        attempt.mbNotFussy = reader.Next<uint8_t>() & 1;
        // Taken whole, without a modulus, so the report also meets codes that stand for no
        // outcome.
        attempt.mOutcome = reader.Next<uint32_t>();
        attempt.mWantedCapacityMin = reader.Next<int32_t>();
        attempt.mCandidates.resize(reader.Next<uint8_t>() % kMaxCandidates);
        for (cVQMTractDeveloper::CandidateLot& lot : attempt.mCandidates)
        {
            lot.mKind = reader.Next<int32_t>();
            lot.mScore = reader.Next<float>();
        }
        record.mBuildAttempts.push_back(attempt);
    }
    return record;
}

void Report(cFuzzByteReader& reader)
{
    // One folder serves every input of the run, and each input opens the same report path in it.
    static cFuzzTempFolder folder;
    const std::string path = folder.Path() + "/report.txt";
    FuzzRequire(VQMQueryReport::OpenReport(cJXString(path.c_str())));
    const VQMQueryReport::GrowthAttemptRecord record = Record(reader);
    VQMQueryReport::WriteBuildInfo(&record);
    VQMQueryReport::tGrowthLocks locks;
    // Each variant uses one byte for its flag and four more just when a lock is set, so the map
    // may hold anything from no locks to all eight. The null and zero parts of the key match the
    // arguments given to WriteGrowthLock, so it asks about the lot these locks belong to.
    for (uint8_t variant = 1; variant <= 8; ++variant)
        if (reader.Next<uint8_t>() & 1)
            locks[{nullptr, 0, 0, variant}] = reader.Next<uint32_t>();
    VQMQueryReport::WriteGrowthLock(locks, nullptr, 0, 0, reader.Next<uint32_t>(), reader.Next<uint32_t>());
    cJXString outcome("kept");
    VQMQueryReport::OutcomeString(reader.Next<int32_t>(), outcome);
    // The report has to be closed before it is read back, or text still waiting to be written
    // could escape the length check.
    VQMQueryReport::CloseReport();
    std::ifstream file(path);
    // Strictly less, because a line of text in a buffer of that size also needs room for its
    // ending null.
    for (std::string line; std::getline(file, line);)
        FuzzRequire(line.size() < VQMQueryReport::kLineBufferSize);
}

int TestOneInput(const uint8_t* data, size_t size)
{
    // The four steps share this reader, so each starts where the one before stopped. Adding,
    // dropping or reordering a read shifts the meaning of all later bytes, and inputs kept from
    // earlier runs would then exercise something else.
    cFuzzByteReader reader(data, size);
    DrawMeter(reader);
    Figures(reader);
    GoofyStat(reader);
    Report(reader);
    return 0;
}
} // namespace fuzz_querystats

QM_FUZZ_ENTRY(querystats)
