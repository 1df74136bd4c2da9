#include "HBFrame/Graphic/KorGLDriverDX7/cPrimitiveManager.h"

#include "HBFrame/Graphic/KorGLDriverDX7/KGLDX7Constants.h"
#include "HBFrame/Graphic/KorGLDriverDX7/TriListGenerators.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cGDriver.h"
#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_2T2F.h"
#include "Platform/DirectX/IDirect3DDevice7.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr auto kDriverVertexFormat = eGDVertexFormat(0x80008101);

bool IsListType(D3DPRIMITIVETYPE type)
{
    return type == D3DPT_POINTLIST || type == D3DPT_LINELIST || type == D3DPT_TRIANGLELIST;
}
} // namespace

namespace nKGLDX7
{
cPrimitiveManager::~cPrimitiveManager()
{
    Shutdown();
}

bool cPrimitiveManager::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBGDriverVertexBufferExtension::kIID)
        return false;
    AddRef();
    *out = static_cast<cIHBGDriverVertexBufferExtension*>(this);
    return true;
}

uint32 cPrimitiveManager::GetVertexBufferName(eGDVertexFormat)
{
    return 0;
}

eGDVertexFormat cPrimitiveManager::VertexBufferType(uint32)
{
    return kGDVertexFormatV3F_C4UB_2T2F;
}

uint32 cPrimitiveManager::MaxVertices(uint32)
{
    return kVertexBufferCapacity;
}

cVertexBuffer* cPrimitiveManager::Buffer(uint32 buffer) const
{
    return buffer < mBuffers.size() ? mBuffers[buffer].get() : nullptr;
}

void* cPrimitiveManager::GetVertices(uint32 buffer, uint32 count)
{
    cVertexBuffer* vertices = Buffer(buffer);
    if (!IsStarted() || !vertices || count > uint32(kVertexBufferCapacity))
        return nullptr;
    if (buffer == 0)
        Flush();
    return vertices->GetVertices(int32(count), true);
}

void* cPrimitiveManager::ContinueVertices(uint32 buffer, uint32 count)
{
    cVertexBuffer* vertices = Buffer(buffer);
    if (!IsStarted() || !vertices || count > uint32(kVertexBufferCapacity))
        return nullptr;
    return vertices->ContinueVertices(int32(count));
}

void cPrimitiveManager::ReleaseVertices(uint32 buffer)
{
    if (cVertexBuffer* vertices = Buffer(buffer))
        vertices->ReleaseVertices();
}

D3DPRIMITIVETYPE cPrimitiveManager::PrimitiveType(eGDPrimType kind) const
{
    switch (kind)
    {
    case kGDPrimTriangleStrip:
        return D3DPT_TRIANGLESTRIP;
    case kGDPrimTriangleFan:
        return D3DPT_TRIANGLEFAN;
    case kGDPrimPoints:
        return D3DPT_POINTLIST;
    case kGDPrimLines:
        return D3DPT_LINELIST;
    case kGDPrimLineStrip:
        return D3DPT_LINESTRIP;
    default:
        return D3DPT_TRIANGLELIST;
    }
}

void cPrimitiveManager::ApplyDriverStages()
{
    if (mpDriver)
        mpDriver->ApplyDirtyStages();
}

void cPrimitiveManager::DrawPrims(uint32 buffer, eGDPrimType kind, void*, uint32)
{
    cVertexBuffer* vertices = Buffer(buffer);
    if (!IsStarted() || !vertices)
        return;
    ++mDrawCount;
    ApplyDriverStages();
    mpDevice->DrawPrimitiveVB(PrimitiveType(kind), vertices->GetD3DBuffer(), DWORD(vertices->GetGroupStart()),
                              DWORD(vertices->GetUsed() - vertices->GetGroupStart()), 0);
}

void cPrimitiveManager::DrawPrimsIndexed(uint32 buffer, eGDPrimType kind, uint32 indexCount, uint16* indices,
                                         void*, uint32)
{
    cVertexBuffer* vertices = Buffer(buffer);
    if (!IsStarted() || !vertices)
        return;
    ++mDrawCount;
    ApplyDriverStages();
    mpDevice->DrawIndexedPrimitiveVB(
        PrimitiveType(kind), vertices->GetD3DBuffer(), DWORD(vertices->GetGroupStart()),
        DWORD(vertices->GetUsed() - vertices->GetGroupStart()), indices, indexCount, 0);
}

void cPrimitiveManager::Reset()
{
    for (const auto& vertices : mBuffers)
    {
        vertices->SetDirect3D(mpDirect3D);
        vertices->AllocateVertexBuffer(kVertexBufferCapacity);
    }
}

void cPrimitiveManager::Init(cGDriver* driver, IDirectDraw7* directDraw, IDirect3D7*,
                             IDirect3DDevice7* device)
{
    mpDriver = driver;
    mpDirectDraw = directDraw;
    if (!mBuffers.empty())
        return;
    // Room for a few full draws from the start, so that merging does not
    // wait for the pool to grow.
    mIndexPool.reserve(kInitialIndexPool);
    D3DDEVICEDESC7 caps{};
    uint32 bufferCaps = kVertexBufferWriteOnly | D3DVBCAPS_SYSTEMMEMORY;
    if (device && !Failed(device->GetCaps(&caps)) && (caps.dwDevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT))
        bufferCaps = kVertexBufferWriteOnly;
    mBuffers.push_back(
        std::make_unique<cVertexBuffer>(directDraw, nullptr, kDriverVertexFormat, bufferCaps, kVertexSize));
}

void cPrimitiveManager::Restart(cGDriver* driver, IDirect3D7* direct3D, IDirect3DDevice7* device)
{
    mpDriver = driver;
    mpDirect3D = direct3D;
    mpDevice = device;
    Reset();
}

void cPrimitiveManager::Stop()
{
    if (!IsStarted())
        return;
    mpDirect3D = nullptr;
    mpDevice = nullptr;
    mQueue.clear();
    mIndicesUsed = 0;
    for (const auto& vertices : mBuffers)
    {
        vertices->Forget();
        vertices->SetDirect3D(nullptr);
    }
}

void cPrimitiveManager::Shutdown()
{
    Stop();
    std::vector<uint16>().swap(mIndexPool);
    mIndicesUsed = 0;
    mBuffers.clear();
}

uint16* cPrimitiveManager::GetIndices(uint32 count)
{
    const size_t needed = size_t(mIndicesUsed) + count;
    if (mIndexPool.size() < needed)
    {
        // Growing may move the pool: only once nothing queued points into it.
        if (mIndexPool.capacity() < needed)
        {
            Submit();
            mIndicesUsed = 0;
        }
        mIndexPool.resize(std::max(mIndexPool.size(), size_t(mIndicesUsed) + count));
    }
    uint16* indices = mIndexPool.data() + mIndicesUsed;
    mIndicesUsed += count;
    return indices;
}

// Space for count vertices in buffer 0. When the queue must be submitted
// first, the caller's new indices move to the front of the emptied pool so
// that the next draw's indices follow them, as merging expects.
void* cPrimitiveManager::TakeVertices(int32 count, uint16*& indices, int32 indexCount)
{
    cVertexBuffer* vertices = Buffer(0);
    void* written = mQueue.empty() ? nullptr : vertices->GetVertices(count, false);
    if (written)
        return written;
    Submit();
    if (indices && indexCount > 0)
    {
        std::memmove(mIndexPool.data(), indices, size_t(indexCount) * sizeof(uint16));
        indices = mIndexPool.data();
    }
    mIndicesUsed = indices ? uint32(std::max(indexCount, 0)) : 0;
    return vertices->GetVertices(count, true);
}

bool cPrimitiveManager::TryMerge(D3DPRIMITIVETYPE type, int32 blockStart, int32 first, int32 count,
                                 uint16* indices, int32 indexCount)
{
    if (mQueue.empty())
        return false;
    cPrimitive& last = mQueue.back();
    const bool indexed = indices != nullptr;
    if (last.primitiveType != type || !IsListType(type) || (last.indices != nullptr) != indexed ||
        last.startVertex + last.vertexCount != blockStart ||
        (indexed && last.indices + last.indexCount != indices))
        return false;
    if (indexed)
    {
        FastAddOffset(indices, uint32(indexCount), blockStart - first - last.startVertex);
        last.indexCount += indexCount;
    }
    last.vertexCount += count;
    last.vertexBytes += count * kVertexSize;
    return true;
}

HRESULT cPrimitiveManager::Queue(eGDVertexFormat format, D3DPRIMITIVETYPE type, int32 stride, int32 first,
                                 int32 count, const void* vertices, int32 indexCount, uint16* indices)
{
    if (!IsStarted() || mBuffers.empty())
        return kResultGenericFailure;
    if (count <= 0 || count > kVertexBufferCapacity)
        return D3D_OK;
    ++mDrawCount;
    const auto* source = static_cast<const uint8*>(vertices) + size_t(first) * size_t(stride);
    void* written = TakeVertices(count, indices, indexCount);
    if (!written)
        return D3D_OK;
    cVertexBuffer& buffer = *mBuffers[0];
    const bool converted = nJXKorGL::ConvertVertices(format, uint32(stride), uint32(count), source,
                                                     static_cast<sVF_V3F_C4UB_2T2F*>(written));
    const int32 blockStart = buffer.GetBlockStart();
    buffer.ReleaseVertices();
    // A format without a position draws nothing rather than stale vertices.
    if (!converted)
        return kResultGenericFailure;
    if (TryMerge(type, blockStart, first, count, indices, indexCount))
        return D3D_OK;
    if (indices && first != 0)
        FastAddOffset(indices, uint32(indexCount), -first);
    mQueue.push_back(
        {type, blockStart, count, indices, indices ? indexCount : 0, written, count * kVertexSize});
    return D3D_OK;
}

HRESULT cPrimitiveManager::Submit()
{
    if (mQueue.empty())
        return D3D_OK;
    if (!IsStarted())
        return kResultGenericFailure;
    IDirect3DVertexBuffer7* buffer = mBuffers[0]->GetD3DBuffer();
    HRESULT result = D3D_OK;
    for (const cPrimitive& primitive : mQueue)
    {
        if (primitive.indices)
            result = mpDevice->DrawIndexedPrimitiveVB(
                primitive.primitiveType, buffer, DWORD(primitive.startVertex), DWORD(primitive.vertexCount),
                primitive.indices, DWORD(primitive.indexCount), 0);
        else
            result = mpDevice->DrawPrimitiveVB(primitive.primitiveType, buffer, DWORD(primitive.startVertex),
                                               DWORD(primitive.vertexCount), 0);
    }
    mQueue.clear();
    return result;
}

HRESULT cPrimitiveManager::Flush()
{
    const HRESULT result = Submit();
    mIndicesUsed = 0;
    return result;
}
} // namespace nKGLDX7
