/*
 * Declares fake DirectDraw and Direct3D 7 objects that write the driver's calls to one log and
 * answer as a test has set them up. RecordingWorld holds that log and the answers; the other
 * objects keep a plain reference to it, so it has to outlive them. RecordingContext presents them
 * to the driver and makes the device and its surfaces anew on ReinitDevice. A test usually sets
 * the world's fields, takes a Mark, runs the driver and reads the lines Since that mark.
 */
#pragma once
#include "HBFrame/Graphic/KorGLDriverDX7/cIKGLDX7D3DX.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "Platform/DirectX/IDirect3D7.h"
#include "Platform/DirectX/IDirect3DDevice7.h"
#include "Platform/DirectX/IDirect3DVertexBuffer7.h"
#include "Platform/DirectX/IDirectDraw7.h"
#include "Platform/DirectX/IDirectDrawSurface7.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

// Recording stand-ins for the Direct3D 7 objects, so that the driver's calls
// can be read back and the device can be lost, which the emulation never is.
// Each records into the shared log of the world that made it.

struct RecordingWorld;

// Reference counting shared by the fakes. The count starts at 0, not 1, so whoever creates an
// object must call AddRef before passing it on; a Release without it would wrap the unsigned count
// and never delete.
template <typename Interface> class Counted : public Interface
{
public:
    // Fails for every interface and leaves the output pointer unwritten.
    HRESULT QueryInterface(REFIID, void**) override { return HRESULT(0x80000004); }
    ULONG AddRef() override { return ++mRefs; }
    ULONG Release() override
    {
        if (--mRefs == 0)
        {
            delete this;
            // Returns a literal 0 because mRefs no longer exists after the delete.
            return 0;
        }
        return mRefs;
    }

protected:
    ULONG mRefs = 0;
};

class RecordingSurface : public Counted<IDirectDrawSurface7>
{
public:
    RecordingSurface(RecordingWorld& world, const DDSURFACEDESC2& description);

    HRESULT Blt(RECT* destination, IDirectDrawSurface7* source, RECT* sourceRect, DWORD, void*) override;
    HRESULT Flip(IDirectDrawSurface7*, DWORD) override;
    // No surface is attached to another here; the back buffer is reached through the device's
    // GetRenderTarget.
    HRESULT GetAttachedSurface(DDSCAPS2*, IDirectDrawSurface7**) override { return HRESULT(0x80000008); }
    HRESULT GetPixelFormat(DDPIXELFORMAT* format) override
    {
        *format = mDescription.ddpfPixelFormat;
        return D3D_OK;
    }
    HRESULT GetSurfaceDesc(DDSURFACEDESC2* description) override
    {
        *description = mDescription;
        return D3D_OK;
    }
    HRESULT Lock(RECT*, DDSURFACEDESC2* description, DWORD, void*) override;
    HRESULT Unlock(RECT*) override { return D3D_OK; }
    // Accepts the data but stores nothing, so GetPrivateData fails even after a successful set.
    HRESULT SetPrivateData(REFGUID, const void*, DWORD, DWORD) override { return D3D_OK; }
    HRESULT GetPrivateData(REFGUID, void*, DWORD*) override { return HRESULT(0x80000008); }
    HRESULT FreePrivateData(REFGUID) override { return D3D_OK; }

    // Pixel memory, rows of width times the bytes a pixel takes.
    std::vector<uint8> mPixels;
    DDSURFACEDESC2 mDescription;
    RecordingWorld& mWorld;
};

// Its memory outlasts Lock and Unlock, so a test can read what the driver wrote through the
// world's vertexBuffers.
class RecordingVertexBuffer : public Counted<IDirect3DVertexBuffer7>
{
public:
    RecordingVertexBuffer(RecordingWorld& world, const D3DVERTEXBUFFERDESC& description);
    ~RecordingVertexBuffer() override;

    HRESULT Lock(DWORD flags, void** data, DWORD* size) override;
    HRESULT Unlock() override;
    HRESULT GetVertexBufferDesc(D3DVERTEXBUFFERDESC* description) override
    {
        *description = mDescription;
        return D3D_OK;
    }

    D3DVERTEXBUFFERDESC mDescription;
    // 32 bytes for each vertex of the description, allocated once; Lock hands out its start
    // whatever the flags.
    std::vector<uint8> mVertices;
    RecordingWorld& mWorld;
};

class RecordingDirect3D : public Counted<IDirect3D7>
{
public:
    explicit RecordingDirect3D(RecordingWorld& world) : mWorld(world) {}
    HRESULT CreateVertexBuffer(D3DVERTEXBUFFERDESC* description, IDirect3DVertexBuffer7** buffer,
                               DWORD) override;
    HRESULT EvictManagedTextures() override;

    RecordingWorld& mWorld;
};

class RecordingDevice : public Counted<IDirect3DDevice7>
{
public:
    explicit RecordingDevice(RecordingWorld& world, IDirectDrawSurface7* renderTarget);
    ~RecordingDevice() override;

    HRESULT GetCaps(D3DDEVICEDESC7* description) override;
    HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT GetRenderTarget(IDirectDrawSurface7** target) override;
    HRESULT Clear(DWORD, void*, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) override;
    HRESULT SetViewport(D3DVIEWPORT7* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT7* viewport) override;
    HRESULT SetMaterial(D3DMATERIAL7* material) override;
    HRESULT SetLight(DWORD light, void*) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT DrawPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7*, DWORD start, DWORD count,
                            DWORD) override;
    HRESULT DrawIndexedPrimitiveVB(D3DPRIMITIVETYPE type, IDirect3DVertexBuffer7*, DWORD start, DWORD count,
                                   uint16* indices, DWORD indexCount, DWORD) override;
    HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT LightEnable(DWORD light, int32 enable) override;

    // Holds a counted reference, taken in the constructor and released in the destructor.
    IDirectDrawSurface7* mRenderTarget;
    D3DVIEWPORT7 mViewport{};
    // Last value set for each state; a state not in the map reads as 0.
    std::map<DWORD, DWORD> mRenderStates;
    RecordingWorld& mWorld;
};

class RecordingDirectDraw : public Counted<IDirectDraw7>
{
public:
    explicit RecordingDirectDraw(RecordingWorld& world) : mWorld(world) {}
    HRESULT QueryInterface(REFIID iid, void** object) override;
    HRESULT CreateSurface(DDSURFACEDESC2* description, IDirectDrawSurface7** surface, IUnknown*) override;
    HRESULT GetCaps(DDCAPS* caps, DDCAPS*) override;
    HRESULT TestCooperativeLevel() override;
    HRESULT GetDeviceIdentifier(DDDEVICEIDENTIFIER2* identifier, DWORD) override;

    RecordingWorld& mWorld;
};

// A context object over the recording objects; ReinitDevice builds a new
// device unless the world says it fails.
class RecordingContext : public cIKGLDX7D3DX, public cJXRefCount
{
public:
    // With withDevice false, only GetDD gives an object; the other getters return null.
    RecordingContext(RecordingWorld& world, bool withDevice);
    ~RecordingContext() override;

    bool QueryInterface(uint32, void**) override { return false; }
    // Both bases know AddRef and Release; these forward the interface's calls to the one counter
    // in cJXRefCount.
    uint32 AddRef() override { return cJXRefCount::AddRef(); }
    uint32 Release() override { return cJXRefCount::Release(); }
    // This getter and those below lend their pointer without adding a reference, unlike the
    // device's GetRenderTarget. The device and surface pointers are null after ShutdownDevice or a
    // failed ReinitDevice.
    IDirectDraw7* GetDD() override { return mDirectDraw; }
    IDirect3D7* GetD3D() override { return mDirect3D; }
    IDirect3DDevice7* GetD3DDevice() override { return mDevice; }
    IDirectDrawSurface7* GetPrimary() override { return mPrimary; }
    IDirectDrawSurface7* GetZBuffer() override { return mDepth; }
    HRESULT ReinitDevice() override;
    void ShutdownDevice() override;
    HRESULT UpdateFrame(uint32 flags) override;
    HRESULT RestoreSurfaces() override { return D3D_OK; }

    RecordingWorld& mWorld;
    IDirectDraw7* mDirectDraw = nullptr;
    IDirect3D7* mDirect3D = nullptr;
    RecordingDevice* mDevice = nullptr;
    RecordingSurface* mPrimary = nullptr;
    // Has no getter here; the driver meets it as the device's render target.
    RecordingSurface* mBack = nullptr;
    RecordingSurface* mDepth = nullptr;
};

// What the fakes answer, and the log of every call they saw.
struct RecordingWorld
{
    RecordingWorld();

    // Log lines since the mark, optionally only those starting with prefix.
    std::vector<std::string> Since(size_t mark, const std::string& prefix = "") const;
    // The log's present length, which stays a valid starting point as lines are only appended.
    size_t Mark() const { return log.size(); }
    void Log(const std::string& line)
    {
        if (!quiet)
            log.push_back(line);
    }

    std::vector<std::string> log;
    // Keeps nothing, for timing the driver rather than the log.
    bool quiet = false;
    D3DDEVICEDESC7 caps{};
    // Empty at first, so the device enumerates no texture formats until some are added.
    std::vector<DDPIXELFORMAT> textureFormats;
    DDPIXELFORMAT targetFormat{};
    // Size of the surfaces and the first viewport; a change takes effect at the next ReinitDevice.
    int32 width = 800;
    int32 height = 600;
    bool identifierFails = false;
    // Returned by TestCooperativeLevel; setting a failure here, perhaps with reinitResult, plays a
    // lost device.
    HRESULT cooperativeLevel = D3D_OK;
    HRESULT reinitResult = D3D_OK;
    // Fails a single CreateSurface and then returns to D3D_OK by itself.
    HRESULT surfaceCreateResult = D3D_OK;
    // Applies to surfaces and vertex buffers alike, until it is set back.
    HRESULT lockResult = D3D_OK;
    HRESULT beginSceneResult = D3D_OK;
    // Counts refused locks too, and goes on counting while quiet is set.
    int32 vertexBufferLocks = 0;
    // The buffers now alive, in order of creation; they add and remove themselves, and the list
    // owns none.
    std::vector<RecordingVertexBuffer*> vertexBuffers;
    // The latest context made with a device, not owned; null again once that context is destroyed.
    RecordingContext* context = nullptr;
};
