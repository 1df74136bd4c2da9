#pragma once
#include "HBFrame/Graphic/KorGLDriverDX7/cPrimitive.h"
#include "HBFrame/Graphic/KorGLDriverDX7/cVertexBuffer.h"
#include "HBFrame/Graphic/cIHBGDriverVertexBufferExtension.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"

#include <memory>
#include <vector>

class IDirect3DDevice7;

namespace nKGLDX7
{
class cGDriver;

// The driver's vertex storage and batching: draws copy their vertices into
// one shared dynamic buffer and queue a record; consecutive compatible
// records merge, and the queue reaches the device with one call per record
// whenever the driver changes state or ends the frame. Also the
// vertex-buffer extension for callers that write vertices themselves.
class cPrimitiveManager : public cIHBGDriverVertexBufferExtension, public cJXRefCount
{
public:
    static constexpr int32 kVertexBufferCapacity = 32768;
    static constexpr int32 kVertexSize = 32;
    static constexpr size_t kInitialIndexPool = 3 * kVertexBufferCapacity;

    cPrimitiveManager() = default;
    ~cPrimitiveManager() override;

    // Counts by hand: the count is cJXRefCount's, which also offers RemoveRef and RefCount.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }

    uint32 GetVertexBufferName(eGDVertexFormat format) override;
    eGDVertexFormat VertexBufferType(uint32 buffer) override;
    uint32 MaxVertices(uint32 buffer) override;
    void* GetVertices(uint32 buffer, uint32 count) override;
    void* ContinueVertices(uint32 buffer, uint32 count) override;
    void ReleaseVertices(uint32 buffer) override;
    void DrawPrims(uint32 buffer, eGDPrimType kind, void* ignored, uint32 ignoredCount) override;
    void DrawPrimsIndexed(uint32 buffer, eGDPrimType kind, uint32 indexCount, uint16* indices, void* ignored,
                          uint32 ignoredCount) override;
    void Reset() override;

    // Adds buffer 0 for a new mode; the manager starts at the first Restart.
    void Init(cGDriver* driver, IDirectDraw7* directDraw, IDirect3D7* direct3D, IDirect3DDevice7* device);
    void Restart(cGDriver* driver, IDirect3D7* direct3D, IDirect3DDevice7* device);
    // Drops the queue and every buffer's storage.
    void Stop();
    void Shutdown();
    bool IsStarted() const { return mpDirect3D != nullptr; }

    // count free indices in the pool; they stay valid until the queue is
    // submitted.
    uint16* GetIndices(uint32 count);
    // Copies the vertices first to first + count - 1 and queues them; the
    // indices (from GetIndices) are relative to the vertex pointer.
    HRESULT Queue(eGDVertexFormat format, D3DPRIMITIVETYPE type, int32 stride, int32 first, int32 count,
                  const void* vertices, int32 indexCount, uint16* indices);
    HRESULT Flush();
    HRESULT FlushScene() { return Flush(); }

    const std::vector<cPrimitive>& GetQueue() const { return mQueue; }
    // Every draw queued or drawn from a vertex buffer, counting round.
    uint32 DrawCount() const { return mDrawCount; }
    D3DPRIMITIVETYPE PrimitiveType(eGDPrimType kind) const;

private:
    HRESULT Submit();
    void* TakeVertices(int32 count, uint16*& indices, int32 indexCount);
    bool TryMerge(D3DPRIMITIVETYPE type, int32 blockStart, int32 first, int32 count, uint16* indices,
                  int32 indexCount);
    cVertexBuffer* Buffer(uint32 buffer) const;
    void ApplyDriverStages();

    cGDriver* mpDriver = nullptr;
    IDirectDraw7* mpDirectDraw = nullptr;
    IDirect3D7* mpDirect3D = nullptr;
    IDirect3DDevice7* mpDevice = nullptr;
    std::vector<cPrimitive> mQueue;
    std::vector<uint16> mIndexPool;
    uint32 mIndicesUsed = 0;
    uint32 mDrawCount = 0;
    std::vector<std::unique_ptr<cVertexBuffer>> mBuffers;
};
} // namespace nKGLDX7
