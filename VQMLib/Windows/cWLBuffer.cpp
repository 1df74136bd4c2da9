/*
 * Fetches a picture from a file or from the resource manager and holds it as a pixel buffer. Load
 * drives the work: it picks the source by whether a path is set, and converts the result last. The
 * constructors that name a source load at once, while the one that takes only the privateCopy flag
 * needs a setter and then Load. The factory, manager and render properties come from the WL
 * globals, and a source whose global is null yields no buffer.
 */
#include "VQMLib/Windows/cWLBuffer.h"

#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/ScreenColorType.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Persist/cIHBPersistBufferResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// Group of a resource's variant without translucency.
constexpr uint32 kOpaqueGroup = 1;

// The colour type a buffer reports, 16-bit screen type when it has none.
cHBBufferColorType HeldColorType(cIHBBuffer* buffer)
{
    cHBBufferColorType type;
    buffer->GetColorType(type);
    return type.type == 0 ? cHBBufferColorType() : type;
}

// Type 3 asks for the screen's depth, whatever the layout: 16 bits on a
// 16-bit screen, 32 on a 32-bit one, where the shared resource already is.
bool NeedsConversion(cHBBufferColorType held, cHBBufferColorType::eColorType wanted)
{
    // On a 32-bit screen a 32-bit buffer compares 32 with 32 and is kept, even if its type differs
    // from the wanted one; a 16-bit buffer is converted.
    if (wanted == cHBBufferColorType::kColorTypeScreen16)
        return held.bitsPerPixel != ScreenColorType().bitsPerPixel;
    return held.type != wanted;
}

} // namespace

cWLBuffer::cWLBuffer(bool privateCopy) : mbPrivateCopy(privateCopy) {}

cWLBuffer::cWLBuffer(const cHBPersistResourceKey& key, cHBBufferColorType::eColorType colorType,
                     bool privateCopy)
    : mKey(key), mColorType(colorType), mbPrivateCopy(privateCopy)
{
    Load();
}

cWLBuffer::cWLBuffer(uint32 type, uint32 group, uint32 instance, cHBBufferColorType::eColorType colorType,
                     bool privateCopy)
    : cWLBuffer(cHBPersistResourceKey(type, group, instance), colorType, privateCopy)
{
}

cWLBuffer::cWLBuffer(const cJXString& path, cHBBufferColorType::eColorType colorType, bool privateCopy)
    : mPath(path), mColorType(colorType), mbPrivateCopy(privateCopy)
{
    Load();
}

cWLBuffer::~cWLBuffer() = default;

bool cWLBuffer::Load()
{
    // A shared buffer is kept even when a setter has changed the key, path or colour type since,
    // so such a change needs Unload before Load.
    if (mpBuffer && !mbPrivateCopy)
        return true;
    // Dropped before the fetch, so a failed load leaves null and not the earlier picture.
    mpBuffer = nullptr;
    if (mPath.Strlen() != 0)
        LoadFromFile();
    else
        LoadFromResource();
    if (mpBuffer && mColorType != cHBBufferColorType::kColorTypeScreen)
        ConvertToWantedType();
    return mpBuffer;
}

void cWLBuffer::Unload()
{
    mpBuffer = nullptr;
}

void cWLBuffer::LoadFromFile()
{
    if (WL::spGF)
        WL::spGF->LoadFromFile(mPath, reinterpret_cast<cIHBBuffer**>(mpBuffer.AsPPVoidParam()),
                               int(mColorType));
}

cHBPersistResourceKey cWLBuffer::ResourceKey() const
{
    // Works on a copy, so mKey stays as the holder set it and the opaque variant is looked for
    // afresh on each load.
    cHBPersistResourceKey key = mKey;
    if (key.type == 0)
        key.type = kImageResourceType;
    if (WL::spRenderProperties && WL::spRenderProperties->BoolValue(cIVQMRenderProperties::kPreferOpaque))
    {
        cHBPersistResourceKey opaque(key.type, kOpaqueGroup, key.instance);
        // The manager is used without a null test, so callers must have checked it first, as
        // LoadFromResource does. When the variant does not exist, the group asked for stays.
        if (WL::spRM->TestForKey(opaque))
            key.group = kOpaqueGroup;
    }
    return key;
}

void cWLBuffer::LoadFromResource()
{
    cIHBPersistResourceManager* manager = WL::spRM;
    if (!manager)
        return;
    const cHBPersistResourceKey key = ResourceKey();
    cJXAutoRefCount<cIHBPersistBufferResource> resource;
    const bool found = mbPrivateCopy
                           ? manager->GetPrivateResource(key, cIHBPersistBufferResource::kIID,
                                                         resource.AsPPVoidParam(), mColorType, nullptr)
                           : manager->GetResource(key, cIHBPersistBufferResource::kIID,
                                                  resource.AsPPVoidParam(), mColorType, nullptr);
    if (!found || !resource)
        return;
    // The resource hands out its buffer with a reference for the caller.
    cIHBBuffer* buffer = resource->GetBuffer();
    // mpBuffer takes its own reference before the caller's one is released; the other order could
    // destroy the buffer in between.
    mpBuffer = buffer;
    if (buffer)
        buffer->Release();
}

void cWLBuffer::ConvertToWantedType()
{
    // The converted copy replaces the held reference, so the resource manager's shared picture
    // keeps its own type. If no copy comes back, Load returns false.
    if (NeedsConversion(HeldColorType(mpBuffer), mColorType))
        mpBuffer = CopyBufferWithoutKey(mpBuffer, ColorTypeWithDepth(mColorType));
}
