/*
 * Loads one exemplar by group and instance and hands its properties to the caller's function.
 */
#include "VQM000App/App/VQMTuningExemplar.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

bool VQMReadTuningExemplar(cIHBPersistResourceManager* resources, uint32 group, uint32 instance,
                           const std::function<void(const cIKZPropertyHolder*)>& read)
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar(resources, {cIKZResExemplar::kType, group, instance});
    if (!exemplar)
        return false;
    // The local reference to the exemplar lasts until read returns, so read must not count on the
    // pointer after that.
    read(exemplar->AsIKZPropertyHolder());
    return true;
}
