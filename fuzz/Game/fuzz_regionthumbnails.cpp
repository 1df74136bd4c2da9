// Arbitrary bytes as the eight region-view thumbnail records of a saved city:
// eight chunks, each a little-endian 32-bit length and its bytes, stored at
// instances 0 to 7 (the even ones as image records, the odd ones as the text
// of their name records). The read must hand out whole pictures of at most
// 4096 pixels a side or nothing, leave no temporary file behind, and the
// region view's preparation must keep every span inside its picture, and
// drawing the prepared picture into the view's tiles must stay inside both.
// Four more 32-bit words, read as floats of any value (not-a-number and
// infinities included), are a trend bar's range and two recorded values:
// its position stays between 0 and 1.
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/Indicators/cVQMWinTrendBar.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"
#include "VQMLib/Saving/VQMRegionViewThumbnails.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace fuzz_regionthumbnails
{
namespace
{
struct cHarness
{
    cHarness()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.GetCOMObject()->RealInit();
        mCodecs = std::make_unique<cScopedImageCodecs>();
        WL::spGF = mFactory;
        std::filesystem::create_directory(mFolder.Path() + "/tmp");
        setenv("TMPDIR", (mFolder.Path() + "/tmp").c_str(), 1);
    }

    cHBFramework mFramework;
    std::unique_ptr<cScopedImageCodecs> mCodecs;
    cJXAutoRefCount<cHBPictavoFactory> mFactory{new cHBPictavoFactory};
    cFuzzTempFolder mFolder;
};

bool WriteRecords(const cJXString& path, cFuzzByteReader& reader)
{
    std::error_code ignored;
    std::filesystem::remove(path.ToChar(), ignored);
    cIHBPersistDBSegment* segment = VQMOpenSaveGame(path, true, false);
    if (!segment)
        return false;
    for (uint32 instance = 0; instance < 2 * kVQMThumbnailCount && reader.Left() > 0; ++instance)
    {
        const auto [bytes, size] = reader.Take(reader.Next<uint32_t>());
        if (instance % 2 == 0)
            segment->WriteRecord({kVQMThumbnailImageType, kVQMThumbnailGroup, instance},
                                 const_cast<char*>(bytes), size);
        else
        {
            cJXString text;
            text.FromChar(bytes, size);
            VQMWriteStringRecord(segment, kVQMThumbnailGroup, instance, text);
        }
    }
    return VQMCloseSaveGame(segment);
}

float NextFloat(cFuzzByteReader& reader)
{
    const uint32_t bits = reader.Next<uint32_t>();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The picture composed and drawn into tiles all around it, so that its runs
// are walked at every clipping.
void DrawIntoTiles(cVQMRegionViewCity& city)
{
    cJXAutoRefCount<cVQMWinRegionView> view(new cVQMWinRegionView);
    view->AddCity(&city);
    cJXRect rect;
    cVQMWinRegionView::GetRegionPlayfieldRect(city, rect);
    cJXAutoRefCount<cIHBBuffer> tile = VQMMakeARGBImage(64, 64);
    for (int32 y = rect.top - 32; y < rect.bottom; y += 48)
        for (int32 x = rect.left - 32; x < rect.right; x += 48)
            view->RenderTile(tile, x, y);
    view->ClearCities();
}

void RequireTrendBarOnItsRamp(cFuzzByteReader& reader)
{
    cJXAutoRefCount<cVQMWinTrendBar> bar(new cVQMWinTrendBar);
    const float minimum = NextFloat(reader), maximum = NextFloat(reader);
    bar->SetDataSource(1, minimum, maximum);
    bar->UpdateValue(NextFloat(reader));
    bar->UpdateTrend(NextFloat(reader));
    for (int day = 0; day < 3; ++day)
        bar->InterpolateValue(cVQMWinTrendBar::kDailyStep);
    FuzzRequire(bar->GetCurrent() >= 0.0f && bar->GetCurrent() <= 1.0f);
    FuzzRequire(bar->GetTarget() >= 0.0f && bar->GetTarget() <= 1.0f);
}

void RequireSpansInside(const std::vector<uint32>& spans, cIHBBuffer* image, bool withValues)
{
    for (size_t i = 0; i + 1 < spans.size();)
    {
        const uint32 row = spans[i] >> 16, first = spans[i] & 0xFFFF, end = spans[i + 1] & 0xFFFF;
        FuzzRequire(row < image->Height() && first < end && end <= image->Width() &&
                    spans[i + 1] >> 16 == row);
        i += 2 + (withValues ? end - first : 0);
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cHarness harness;
    cFuzzByteReader reader(data, size);
    const cJXString path((harness.mFolder.Path() + "/City.vqm").c_str());
    if (!WriteRecords(path, reader))
        return 0;

    cJXAutoRefCount<cIHBBuffer> images[kVQMThumbnailCount];
    cIHBBuffer* raw[kVQMThumbnailCount] = {};
    const bool read = VQMReadCityRegionViewThumbnails(path, &raw[0], &raw[1], &raw[2], &raw[3]);
    for (uint32 i = 0; i < kVQMThumbnailCount; ++i)
        *reinterpret_cast<cIHBBuffer**>(images[i].AsPPVoidParam()) = raw[i];
    FuzzRequire(read == (raw[0] != nullptr));
    for (cIHBBuffer* image : raw)
        FuzzRequire(!image ||
                    (read && image->Width() > 0 && image->Height() > 0 &&
                     image->Width() <= kVQMLargestThumbnailSide &&
                     image->Height() <= kVQMLargestThumbnailSide && image->GetBytesPerPixel() == 4));
    FuzzRequire(std::filesystem::is_empty(harness.mFolder.Path() + "/tmp"));

    cVQMRegionViewCity city;
    city.SetLocation({0, 0, 1});
    cJXAutoRefCount<cIHBBuffer> stock = VQMMakeARGBImage(4, 4);
    city.SetCitySnapshotsToDefault(stock, stock);
    city.TakeCitySnapshots(path);
    city.RecalculateImagesFromCitySnapshots();
    FuzzRequire(static_cast<cIHBBuffer*>(city.mpImage) != nullptr);
    RequireSpansInside(city.mShapeSpans, city.mpImage, false);
    RequireSpansInside(city.mHighlightSpans, city.mpImage, true);
    RequireSpansInside(city.mGridSpans, city.mpImage, true);
    DrawIntoTiles(city);
    RequireTrendBarOnItsRamp(reader);
    return 0;
}
} // namespace fuzz_regionthumbnails

QM_FUZZ_ENTRY(regionthumbnails)
