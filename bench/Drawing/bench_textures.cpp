// Shape-file textures from the bytes of a record to driver textures: opening
// and reading a mipmapped 1024 x 1024 DXT1 and a 256 x 256 8888 texture, and
// uploading them through the texture binding factory to a recording driver,
// against a plain copy of the same bytes.
#include "HBFrame/Package/Pictavo/codex/cmn/ShapeFileBuilder.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/cQ3DFSHTexture.h"
#include "Q3DLib/cQ3DFSHTextureFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTextureBindingFactory.h"
#include "Q3DLib/tests/TextureRecordingDriver.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstring>

namespace bench_textures
{
namespace
{
// The bytes of every level of a side × side texture, each level starting on
// 16 bytes, the way a shape file stores them.
size_t MipmappedBytes(uint32 side, uint32 levels, uint32 bytesPerTexelTimes2, uint32 least)
{
    size_t start = 0, size = 0;
    for (uint32 j = 0, w = side; j<levels; ++j, w = w> least ? w / 2 : w)
    {
        start += (size + 15) / 16 * 16;
        size = size_t(w) * w * bytesPerTexelTimes2 / 2;
    }
    return start + size;
}

std::vector<uint8> ShapeFile(uint8 code, uint32 side, uint32 mipmaps, uint32 bytesPerTexelTimes2,
                             uint32 least)
{
    using namespace nShapeFileBuilder;
    const size_t bytes = MipmappedBytes(side, mipmaps + 1, bytesPerTexelTimes2, least);
    return Build({{0, Texels(code, uint16(side), uint16(side), bytes, mipmaps), {}}});
}

const std::vector<uint8>& File(int which)
{
    static const std::vector<uint8> files[] = {ShapeFile(0x60, 1024, 10, 1, 4),
                                               ShapeFile(0x7D, 256, 0, 8, 1)};
    return files[which];
}

void BM_ReadAndUpload(benchmark::State& state)
{
    const std::vector<uint8>& file = File(int(state.range(0)));
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({0x7AB50E44, 1, 1}, nullptr, file));
    cQ3DFSHTextureFactory textures;
    textures.AddRef();
    cTextureGraphicSystem graphics;
    graphics.AddRef();
    cQ3DTextureBindingFactory bindings;
    bindings.AddRef();
    bindings.SetGDriver(&graphics.mDriver);
    for (auto _ : state)
    {
        record->SeekAbsolute(0);
        cJXAutoRefCount<cIHBPersistResource> resource;
        textures.CreateInstance(0x7AB50E44, cIHBPersistResource::kIID, resource.AsPPVoidParam());
        resource->SetKey(record->GetKey());
        textures.SerialRead(*resource, *record);
        cQ3DTextureBinding* binding = nullptr;
        bindings.GetBinding(static_cast<cQ3DFSHTexture*>(resource.operator->())->GetBufInfo(), &binding);
        binding->Release();
        graphics.mDriver.mLoads.clear();
        graphics.mDriver.mCreated.clear();
    }
    bindings.SetGDriver(nullptr);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}

void BM_CopyBytes(benchmark::State& state)
{
    const std::vector<uint8>& file = File(int(state.range(0)));
    std::vector<uint8> copy(file.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
} // namespace

QM_BENCHMARK(BM_ReadAndUpload)->ArgName("file")->Arg(0)->Arg(1);
QM_BENCHMARK(BM_CopyBytes)->ArgName("file")->Arg(0)->Arg(1);
QM_BENCH_RATIO("BM_ReadAndUpload/file:0", "BM_CopyBytes/file:0");
QM_BENCH_RATIO("BM_ReadAndUpload/file:1", "BM_CopyBytes/file:1");
} // namespace bench_textures
