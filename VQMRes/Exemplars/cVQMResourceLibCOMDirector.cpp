/*
 * Fills a class registry with makers for the library's objects and ties some of them into the
 * running application. The constructor only records class IDs with functions that build an object
 * on request. PreAppInit then binds two of those IDs to resource types, so it relies on the
 * constructor's entries, and OnStart asks the registry for the cache by its ID in the same way.
 */
#include "VQMRes/Exemplars/cVQMResourceLibCOMDirector.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cQ3DResSpriteAnimFactory.h"
#include "VQMRes/Editors/KZResourceViewClasses.h"
#include "VQMRes/Editors/KZValueEditorClasses.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMRes/Exemplars/cIKZResExemplarCohort.h"
#include "VQMRes/Exemplars/cKZExemplarCache.h"
#include "VQMRes/Exemplars/cKZResExemplarBinaryFactory.h"
#include "VQMRes/Exemplars/cKZResExemplarCohortFactory.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"
#include "VQMRes/Exemplars/cKZResKeyTable.h"
#include "VQMRes/Parser/cFileParser.h"

namespace
{
// A new object without a reference, seen through tFace; the registry asks it
// for the interface wanted.
template <class T, class tFace> cIHBUnknown* MakeResLibObject()
{
    // The cast to tFace first fixes which base the cIHBUnknown pointer is reached through; a class
    // with several interfaces could otherwise make that conversion ambiguous.
    return static_cast<tFace*>(new T());
}
} // namespace

cVQMResourceLibCOMDirector::cVQMResourceLibCOMDirector()
{
    AddCls(kExemplarFactoryCLSID, &MakeResLibObject<cKZResExemplarFactory, cIHBPersistResourceFactory>);
    AddCls(cIKZResExemplar::kBinaryFactoryCLSID,
           &MakeResLibObject<cKZResExemplarBinaryFactory, cIHBPersistResourceFactory>);
    AddCls(kCohortFactoryCLSID, &MakeResLibObject<cKZResExemplarCohortFactory, cIHBPersistResourceFactory>);
    AddCls(cKZExemplarCache::kCLSID, &MakeResLibObject<cKZExemplarCache, cIHBSystemService>);
    AddCls(cKZResKeyTable::kCLSID, &MakeResLibObject<cKZResKeyTable, cIKZResKeyTable>);
    AddCls(nKZRes::cIFileParser::kCLSID, &MakeResLibObject<nKZRes::cFileParser, nKZRes::cIFileParser>);
    AddCls(cQ3DResSpriteAnimFactory::kClassID,
           &MakeResLibObject<cQ3DResSpriteAnimFactory, cIHBPersistResourceFactory>);
    // Editor classes bring their own maker functions, so a new one is added in that table and not
    // here.
    for (const tKZEditorClass& editor : KZValueEditorClasses())
        AddCls(editor.classID, editor.make);
    KZRegisterResourceViewClasses(*this);
}

bool cVQMResourceLibCOMDirector::PreAppInit()
{
    cIHBPersistResourceManager* manager =
        JXFindSystemService<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                            cIHBPersistResourceManager::kServiceID>();
    if (!manager)
        return false;
    // Only these two factories are bound to a type here; the binary and sprite factories are
    // merely registered under their class IDs.
    manager->RegisterObjectFactory(kExemplarFactoryCLSID, cIKZResExemplar::kType, nullptr);
    manager->RegisterObjectFactory(kCohortFactoryCLSID, cIKZResExemplarCohort::kType, nullptr);
    return true;
}

bool cVQMResourceLibCOMDirector::OnStart(cIHBCOM* registry)
{
    // A null registry is treated like a missing framework: start-up still succeeds, but neither
    // the cache service nor the hook is added.
    cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr;
    if (!framework)
        return true;
    cJXAutoRefCount<cIHBSystemService> cache;
    if (registry->GetClassObject(cKZExemplarCache::kCLSID, cIHBSystemService::kIID, cache.AsPPVoidParam()))
        framework->AddSystemService(cache);
    framework->AddHook(this);
    return true;
}

cVQMResourceLibCOMDirector* GetVQMResourceLibCOMDirector()
{
    // Built on the first call, which runs the constructor's registrations once; later calls return
    // the same address.
    static cVQMResourceLibCOMDirector sDirector;
    return &sDirector;
}
