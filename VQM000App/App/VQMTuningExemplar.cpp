#include "VQM000App/App/VQMTuningExemplar.h"

#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMRes/cIKZResExemplar.h"

bool VQMReadTuningExemplar(cIHBPersistResourceManager* resources, uint32 group, uint32 instance,
                           const std::function<void(const cIKZPropertyHolder*)>& read)
{
    const cHBPersistResourceKey key{cIKZResExemplar::kType, group, instance};
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    if (!resources ||
        !resources->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) ||
        !exemplar)
        return false;
    read(exemplar->AsIKZPropertyHolder());
    return true;
}
