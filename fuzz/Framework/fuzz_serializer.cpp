// Arbitrary bytes read by the binary reader of resource graphs into a small
// graph resource whose nodes and points are made through the class registry.
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Persist/cHBPersistBinaryReader.h"
#include "HBFrame/Persist/tests/SerializedGraph.h"
#include "fuzz/FuzzEntry.h"

#include <cstdint>

namespace fuzz_serializer
{
namespace
{
// A framework whose registry knows the graph's classes, for the whole run.
void SetUpOnce()
{
    static const bool sDone = []
    {
        auto* framework = new cHBFramework();
        cHBFramework::sSetFrameWork(framework);
        framework->GetCOMObject()->RealInit();
        RegisterGraphClasses();
        return true;
    }();
    (void)sDone;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    SetUpOnce();
    cJXAutoRefCount<cGraphResource> root(new cGraphResource());
    cJXAutoRefCount<cHBPersistBinaryReader> reader(new cHBPersistBinaryReader());
    cJXMemIStream in(data, size);
    reader->ReadRoot(root, &in);
    return 0;
}
} // namespace fuzz_serializer

QM_FUZZ_ENTRY(serializer)
