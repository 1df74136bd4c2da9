// Arbitrary bytes as the view's saved records: the camera control's record,
// and transforms in the masked and in the older form, one after the other. A
// transform read keeps every part its mask leaves clear at identity, and
// writes back to the bytes it came from. The camera control takes a record
// whole or not at all, and writes back what it took. The renderer's record,
// read through a game save, is written back the same after a reload, and so
// is the animation tick manager's and the model maker's, which keeps only
// views and city sizes that can exist. The city view takes its own record whole
// or not at all: refused, it saves what it saved before.
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/Models/cVQMModelMaker.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz_viewrecords
{
namespace
{
void RequireIdentityWhereClear(const cQ3DTransform& transform)
{
    const cQ3DTransform identity;
    FuzzRequire((transform.partMask & cQ3DTransform::kRotation) || transform.rotation == identity.rotation);
    FuzzRequire((transform.partMask & cQ3DTransform::kTranslation) ||
                transform.translation == identity.translation);
    FuzzRequire((transform.partMask & cQ3DTransform::kScale) || transform.scale == 1.0f);
}

void RequireSameBytes(const cJXMemOStream& written, const uint8_t* data, uint64 size)
{
    FuzzRequire(written.GetBytes().size() <= size);
    FuzzRequire(std::memcmp(written.GetBytes().data(), data, written.GetBytes().size()) == 0);
}

void CheckCameraControlRecord(const uint8_t* data, size_t size)
{
    cJXAutoRefCount<cVQMCameraControl> control(new cVQMCameraControl);
    control->SetZoomAndRotation(2, 1);
    cJXMemOStream before;
    control->Write(before);
    cJXMemIStream in(data, size);
    cJXMemOStream after;
    if (!control->Read(in))
    {
        control->Write(after);
        FuzzRequire(after.GetBytes() == before.GetBytes());
        return;
    }
    control->Write(after);
    RequireSameBytes(after, data, size);
    FuzzRequire(after.GetBytes().size() == in.GetPosition());
}

void CheckRendererViewport(const cVQM3DRender& renderer)
{
    const cJXRect& rect = renderer.GetViewportRect();
    FuzzRequire(rect.left >= 0 && rect.top >= 0 && rect.left <= rect.right && rect.top <= rect.bottom);
}

void LoadSaveLoadRenderer(cVQMDBSegment& segment)
{
    nFuzzSavedRecord::LoadSaveLoad<cVQM3DRender, &CheckRendererViewport>(segment);
}

// The round trip is the whole check: the bands hold what was read.
void CheckTickManager(const cVQMAnimationTickManager&) {}

void LoadSaveLoadTickManager(cVQMDBSegment& segment)
{
    nFuzzSavedRecord::LoadSaveLoad<cVQMAnimationTickManager, &CheckTickManager>(segment);
}

void CheckModelMaker(const cVQMModelMaker& maker)
{
    const auto inRange = [](int32 value, int32 lowest, int32 highest)
    { return value >= lowest && value <= highest; };
    for (int32 zoom : {maker.GetZoom(), maker.GetPreviousZoom(), maker.GetCurrentZoom()})
        FuzzRequire(inRange(zoom, -1, 4));
    for (int32 rotation : {maker.GetRotation(), maker.GetPreviousRotation(), maker.GetCurrentRotation()})
        FuzzRequire(inRange(rotation, -1, 3));
    const VQMRect<int>& city = maker.GetCityRect();
    for (int32 cells : {city.x1, city.z1, city.x2, city.z2})
        FuzzRequire(inRange(cells, 0, 256));
}

void LoadSaveLoadModelMaker(cVQMDBSegment& segment)
{
    nFuzzSavedRecord::LoadSaveLoad<cVQMModelMaker, &CheckModelMaker>(segment);
}

const cHBPersistResourceKey kCityViewRecordKey{0xA9C8647C, 0xE9C8647E, 1};

std::string SavedCityView(cVQMView3DWin& view, cVQMDBSegment& segment)
{
    FuzzRequire(view.City().DoSave(&segment));
    return nFuzzSavedRecord::RecordBytes(segment, kCityViewRecordKey);
}

void LoadSaveLoadCityView(cVQMDBSegment& segment)
{
    const cJXVariant saveVersion{uint32{cVQMCOMSerializer::kCurrentSaveVersion}};
    const std::string fuzzed = nFuzzSavedRecord::RecordBytes(segment, nFuzzSavedRecord::kFuzzedKey);
    cJXAutoRefCount<cVQMView3DWin> view(new cVQMView3DWin);
    view->AssertGlobalEffectTrigger(3);
    const std::string before = SavedCityView(*view, segment);
    FuzzRequire(
        segment.WriteRecord(kCityViewRecordKey, const_cast<char*>(fuzzed.data()), uint32(fuzzed.size())));
    const bool loaded = view->City().DoLoad(&segment, &saveVersion);
    const std::string after = SavedCityView(*view, segment);
    if (!loaded)
    {
        FuzzRequire(after == before && view->City().IsNewCity());
        return;
    }
    cJXAutoRefCount<cVQMView3DWin> reloaded(new cVQMView3DWin);
    FuzzRequire(reloaded->City().DoLoad(&segment, &saveVersion));
    FuzzRequire(SavedCityView(*reloaded, segment) == after);
}

constexpr nFuzzSavedRecord::Loader kSavedViewLoaders[] = {{"renderer", &LoadSaveLoadRenderer},
                                                          {"animation ticks", &LoadSaveLoadTickManager},
                                                          {"model maker", &LoadSaveLoadModelMaker},
                                                          {"city view", &LoadSaveLoadCityView}};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    CheckCameraControlRecord(data, size);
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kSavedViewLoaders);
    cJXMemIStream in(data, size);
    while (!in.GetError() && in.GetRemaining() > 0)
    {
        const uint64 start = in.GetPosition();
        cQ3DTransform masked;
        masked.Rotate({0, 1, 0}, 1.0f);
        in >> masked;
        if (in.GetError())
            break;
        RequireIdentityWhereClear(masked);
        cJXMemOStream out;
        out << masked;
        // Only the mask bits beyond the three parts, and a stored scale of 1, are not written back.
        if ((data[start] & ~7) == 0 &&
            (masked.partMask & cQ3DTransform::kScale) == (data[start] & cQ3DTransform::kScale))
            RequireSameBytes(out, data + start, size - start);

        cQ3DTransform legacy;
        const uint64 legacyStart = in.GetPosition();
        if (!Q3DTransformLegacyLoad(in, legacy))
            break;
        RequireIdentityWhereClear(legacy);
        cJXMemOStream legacyOut;
        Q3DTransformLegacySave(legacyOut, legacy);
        FuzzRequire(legacyOut.GetBytes().size() == in.GetPosition() - legacyStart);
    }
    return 0;
}
} // namespace fuzz_viewrecords

QM_FUZZ_ENTRY(viewrecords)
