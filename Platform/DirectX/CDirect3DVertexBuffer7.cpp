/*
 * Keeps vertices in an OpenGL buffer object and works out from the vertex format how large a
 * vertex is and where its parts lie. A write goes through Lock, which maps the whole buffer, then
 * through the two flush globals, which name the bytes written, and ends in Unlock, which flushes
 * that range and unmaps. Binding is tracked in a global shared by the buffers, so a bind that
 * bypasses it must update it too.
 */
#include "Platform/DirectX/CDirect3DVertexBuffer7.h"

#include "Platform/DirectX/MacVertexBufferGlobals.h"
#include "Platform/ZTK/MacGL.h"

#include <SDL.h>

// Byte range written since Lock. One pair serves all buffers, so it has to describe the buffer
// about to be unlocked, and it must be set before Unlock reads and clears it.
uint32 g_MacVBOffsetToFlush = 0;
uint32 g_MacVBSizeToFlush = 0;
// Mirrors the GL_ARRAY_BUFFER binding, with 0 for none. If it goes stale, BindArrayBuffer skips a
// bind that was needed and later calls act on the wrong buffer.
GLuint g_CurrVBO = 0;
GLuint g_CurrVarId = 0;

namespace
{
// Floats in texture-coordinate set `set`.
int32 TexCoordFloats(DWORD format, int set)
{
    // Each set has a two-bit code starting at bit 16, and the codes are not in order of size: 0
    // means two floats, 1 three, 2 four and 3 one. For set 1 the code sits in bits 18 and 19, so a
    // 3 there gives one float.
    static constexpr int32 kFloats[4] = {2, 3, 4, 1};
    return kFloats[(format >> (16 + 2 * set)) & 3];
}

uint32 TexCoordSetCount(DWORD format)
{
    return (format & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
}
} // namespace

// Adds up the bytes of the parts named in the format. Position, diffuse colour and two sets with
// code 0 give 12 + 4 + 8 + 8 = 32.
uint32 CDirect3DVertexBuffer7::GetFVFSize(DWORD format)
{
    DWORD position = format & D3DFVF_POSITION_MASK;
    uint32 size = position == D3DFVF_XYZ ? 12 : position == D3DFVF_XYZRHW ? 16 : 0;
    if (format & D3DFVF_NORMAL)
        size += 12;
    if (format & D3DFVF_DIFFUSE)
        size += 4;
    if (format & D3DFVF_SPECULAR)
        size += 4;
    for (uint32 set = 0; set < TexCoordSetCount(format); ++set)
        size += 4 * uint32(TexCoordFloats(format, int(set)));
    return size;
}

// Normals and specular colours are counted by the size but never drawn.
CDirect3DVertexBuffer7::Layout CDirect3DVertexBuffer7::LayoutOf(DWORD format)
{
    // For an untransformed position, a diffuse colour and two sets of two floats, colour lands at
    // 12 and the sets at 16 and 24. Without a diffuse colour, colorOffset keeps its -1.
    Layout layout;
    int32 offset = (format & D3DFVF_POSITION_MASK) == D3DFVF_XYZ ? 12 : 0;
    if (format & D3DFVF_DIFFUSE)
    {
        layout.colorOffset = offset;
        offset += 4;
    }
    if (TexCoordSetCount(format) > 0)
    {
        for (int set = 0; set < 2; ++set)
        {
            layout.texCoordSize[set] = TexCoordFloats(format, set);
            layout.texCoordOffset[set] = offset;
            offset += 4 * layout.texCoordSize[set];
        }
    }
    return layout;
}

void CDirect3DVertexBuffer7::BindArrayBuffer(GLuint buffer)
{
    if (g_CurrVBO == buffer)
        return;
    gl().BindBuffer(GL_ARRAY_BUFFER, buffer);
    g_CurrVBO = buffer;
}

// The initialisers read the argument and not mDescription, because that member is declared last
// and is not yet built when the size and layout are computed.
CDirect3DVertexBuffer7::CDirect3DVertexBuffer7(const D3DVERTEXBUFFERDESC& description)
    : mSizeInBytes(GetFVFSize(description.dwFVF) * description.dwNumVertices),
      mLayout(LayoutOf(description.dwFVF)), mDescription(description)
{
    AddRef();
    // Without buffer object support mBufferObject stays 0, the mark on which Lock, Unlock and the
    // destructor return early.
    if (!gl().GenBuffers)
        return;
    gl().GenBuffers(1, &mBufferObject);
    gl().BindBuffer(GL_ARRAY_BUFFER, mBufferObject);
    g_CurrVBO = mBufferObject;
    // A null source reserves storage without filling it; the contents are undefined until a Lock
    // writes them.
    gl().BufferData(GL_ARRAY_BUFFER, mSizeInBytes, nullptr, GL_STREAM_DRAW);
}

CDirect3DVertexBuffer7::~CDirect3DVertexBuffer7()
{
    if (!mBufferObject)
        return;
    // The cached binding must drop to 0 with the buffer. OpenGL may hand the freed name out again,
    // and a stale cache would then take the new buffer for one already bound.
    gl().BindBuffer(GL_ARRAY_BUFFER, 0);
    gl().DeleteBuffers(1, &mBufferObject);
    g_CurrVBO = 0;
}

HRESULT CDirect3DVertexBuffer7::QueryInterface(REFIID, void** object)
{
    AddRef();
    *object = static_cast<IDirect3DVertexBuffer7*>(this);
    return D3D_OK;
}

ULONG CDirect3DVertexBuffer7::AddRef()
{
    return ++mRefCount;
}

ULONG CDirect3DVertexBuffer7::Release()
{
    if (--mRefCount == 0)
    {
        delete this;
        // Returns a literal, since mRefCount is gone once the object is deleted.
        return 0;
    }
    return mRefCount;
}

// A discarding Lock orphans the old storage and a no-overwrite Lock does
// not wait for draws still reading it; Unlock flushes only what the driver
// says it wrote.
HRESULT CDirect3DVertexBuffer7::Lock(DWORD flags, void** data, DWORD*)
{
    if (!mBufferObject)
        return D3D_OK;
    BindArrayBuffer(mBufferObject);
    // With explicit flushing, bytes outside a flushed range are not guaranteed to reach the
    // buffer, so a writer that leaves the flush globals at 0 loses its data.
    GLbitfield access = GL_MAP_WRITE_BIT | GL_MAP_FLUSH_EXPLICIT_BIT;
    if (flags & DDLOCK_DISCARDCONTENTS)
        access |= GL_MAP_INVALIDATE_BUFFER_BIT;
    if (flags & DDLOCK_NOOVERWRITE)
        access |= GL_MAP_UNSYNCHRONIZED_BIT;
    *data = gl().MapBufferRange(GL_ARRAY_BUFFER, 0, mSizeInBytes, access);
    return D3D_OK;
}

HRESULT CDirect3DVertexBuffer7::Unlock()
{
    if (!mBufferObject)
        return D3D_OK;
    BindArrayBuffer(mBufferObject);
    // Summed in 64 bits, because in 32 bits an offset of 4294967295 plus a size of 2 would wrap to
    // 1 and pass the range test.
    uint64 end = uint64(g_MacVBOffsetToFlush) + g_MacVBSizeToFlush;
    if (g_MacVBSizeToFlush > 0 && end <= mSizeInBytes)
        gl().FlushMappedBufferRange(GL_ARRAY_BUFFER, g_MacVBOffsetToFlush, g_MacVBSizeToFlush);
    else if (g_MacVBSizeToFlush > 0)
        SDL_Log("Vertex range %u+%u lies outside a buffer of %u bytes", g_MacVBOffsetToFlush,
                g_MacVBSizeToFlush, mSizeInBytes);
    // Runs even when the range was refused, as a buffer left mapped could not be drawn from.
    gl().UnmapBuffer(GL_ARRAY_BUFFER);
    // Cleared so that a later Unlock of another buffer does not flush this range again.
    g_MacVBOffsetToFlush = 0;
    g_MacVBSizeToFlush = 0;
    return D3D_OK;
}

HRESULT CDirect3DVertexBuffer7::GetVertexBufferDesc(D3DVERTEXBUFFERDESC* description)
{
    *description = mDescription;
    return D3D_OK;
}
