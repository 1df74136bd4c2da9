// Arbitrary bytes as a packed effects resource's package record, read
// through the factory. A resource that reads writes bytes that read back,
// and from the second write on writes back exactly what it read (a
// transform read counts as changed once, and the first write may hold
// names and indices the first read dropped); a record that is refused
// leaves the resource empty.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMEffects/Records/cVQMEffectsResource.h"
#include "VQMEffects/Records/cVQMEffectsResourceFactory.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <vector>

namespace fuzz_effectsresource
{
namespace
{
using tBytes = std::vector<uint8>;

cJXAutoRefCount<cVQMEffectsResource> Made(cVQMEffectsResourceFactory& factory)
{
    cIVQMEffectsResource* made = nullptr;
    FuzzRequire(factory.CreateInstance(cVQMEffectsResource::kType, cIVQMEffectsResource::kIID,
                                       reinterpret_cast<void**>(&made)) &&
                made);
    cJXAutoRefCount<cVQMEffectsResource> resource(dynamic_cast<cVQMEffectsResource*>(made));
    made->Release();
    resource->SetType(cVQMEffectsResource::kType);
    return resource;
}

bool ReadInto(cVQMEffectsResourceFactory& factory, cVQMEffectsResource& resource, const tBytes& bytes)
{
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, bytes));
    return factory.SerialRead(resource, *record);
}

tBytes WrittenBy(cVQMEffectsResourceFactory& factory, cVQMEffectsResource& resource)
{
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({}, nullptr, {}));
    FuzzRequire(factory.SerialWrite(resource, *record));
    return record->mBytes;
}

bool Empty(const cVQMEffectsResource& resource)
{
    return resource.Effects().Empty() && resource.Particles().Size() == 0 && resource.Decals().Size() == 0 &&
           resource.Bindings().empty() && resource.MessageTriggers().empty();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cJXAutoRefCount<cVQMEffectsResourceFactory> factory(new cVQMEffectsResourceFactory);
    const cJXAutoRefCount<cVQMEffectsResource> resource = Made(*factory);
    if (!ReadInto(*factory, *resource, tBytes(data, data + size)))
    {
        FuzzRequire(Empty(*resource));
        return 0;
    }
    const tBytes first = WrittenBy(*factory, *resource);
    const cJXAutoRefCount<cVQMEffectsResource> again = Made(*factory);
    FuzzRequire(ReadInto(*factory, *again, first));
    const tBytes second = WrittenBy(*factory, *again);
    const cJXAutoRefCount<cVQMEffectsResource> settled = Made(*factory);
    FuzzRequire(ReadInto(*factory, *settled, second) && WrittenBy(*factory, *settled) == second);
    return 0;
}
} // namespace fuzz_effectsresource

QM_FUZZ_ENTRY(effectsresource)
