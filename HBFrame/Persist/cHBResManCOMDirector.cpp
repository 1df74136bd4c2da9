/*
 * Registers the resource library's classes by class ID and brings its resource manager into the
 * running framework. The constructor only passes on pairs of class ID and factory function; it
 * makes none of the objects itself. OnStart obtains the manager through the registry by class ID,
 * so the registry must be able to create that class by then.
 */
#include "HBFrame/Persist/cHBResManCOMDirector.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Files/cJXFastCompression3.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"
#include "HBFrame/Persist/cHBDBSegmentPackedFile.h"
#include "HBFrame/Persist/cHBDBSerialRecordAsIHBFile.h"
#include "HBFrame/Persist/cHBPersistASCIIWriter.h"
#include "HBFrame/Persist/cHBPersistBinaryReader.h"
#include "HBFrame/Persist/cHBPersistBinaryResourceFactory.h"
#include "HBFrame/Persist/cHBPersistBinaryWriter.h"
#include "HBFrame/Persist/cHBPersistDBSegmentMultiPackedFiles.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cHBPersistSurveyorWriter.h"
#include "HBFrame/Persist/cJXStringResourceFactory.h"
#include "HBFrame/Persist/cWLTokenResourceFactory.h"

namespace
{
// Makes a new object with no reference, seen through tFace.
template <class T, class tFace> cIHBUnknown* Make()
{
    // The cast picks the interface whose cIHBUnknown is handed out. A class with several
    // interfaces can hold several such bases, and converting straight from T would then be
    // ambiguous. The caller has to take the first reference.
    return static_cast<tFace*>(new T());
}
} // namespace

cHBResManCOMDirector::cHBResManCOMDirector()
{
    // The key accelerator factory (0x42E411C2) belongs to the window library,
    // which sits above this one: the game's main director adds it here.
    AddCls(cHBDBSerialRecordAsIHBFile::kCLSID,
           &Make<cHBDBSerialRecordAsIHBFile, cIHBDBSerialRecordAsIHBFile>);
    // The second template argument must be an interface the class derives from. The three segment
    // classes all use cIHBPersistDBSegment, as the three resource factories all use
    // cIHBPersistResourceFactory.
    AddCls(cHBPersistDBSegmentMultiPackedFiles::kCLSID,
           &Make<cHBPersistDBSegmentMultiPackedFiles, cIHBPersistDBSegment>);
    AddCls(cHBDBSegmentPackedFile::kCLSID, &Make<cHBDBSegmentPackedFile, cIHBPersistDBSegment>);
    AddCls(cHBDBSegmentDirectoryFiles::kCLSID, &Make<cHBDBSegmentDirectoryFiles, cIHBPersistDBSegment>);
    AddCls(cHBPersistResourceKeyList::kCLSID, &Make<cHBPersistResourceKeyList, cIHBPersistResourceKeyList>);
    AddCls(cJXStringResourceFactory::kCLSID, &Make<cJXStringResourceFactory, cIHBPersistResourceFactory>);
    AddCls(cHBPersistResourceManager::kCLSID, &Make<cHBPersistResourceManager, cIHBPersistResourceManager>);
    AddCls(cWLTokenResourceFactory::kCLSID, &Make<cWLTokenResourceFactory, cIHBPersistResourceFactory>);
    AddCls(cHBPersistSurveyorWriter::kCLSID, &Make<cHBPersistSurveyorWriter, cIHBPersistSurveyorWriter>);
    AddCls(cHBPersistBinaryReader::kCLSID, &Make<cHBPersistBinaryReader, cIHBPersistReader>);
    AddCls(cHBPersistBinaryWriter::kCLSID, &Make<cHBPersistBinaryWriter, cIHBPersistWriter>);
    AddCls(cHBPersistASCIIWriter::kCLSID, &Make<cHBPersistASCIIWriter, cIHBPersistWriter>);
    AddCls(cJXFastCompression3::kCLSID, &Make<cJXFastCompression3, cIHBCompressor>);
    AddCls(cHBPersistBinaryResourceFactory::kCLSID,
           &Make<cHBPersistBinaryResourceFactory, cIHBPersistResourceFactory>);
}

bool cHBResManCOMDirector::OnStart(cIHBCOM* registry)
{
    cJXAutoRefCount<cIHBSystemService> manager;
    // A null registry leaves framework null, so the condition below stops before it uses registry.
    cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr;
    if (framework && registry->GetClassObject(cHBPersistResourceManager::kCLSID, cIHBSystemService::kIID,
                                              manager.AsPPVoidParam()))
    {
        // One instance goes to both lists, so the manager that gets idle time is the same one that
        // is listed as a service.
        framework->AddSystemService(manager);
        framework->AddToOnIdle(manager);
    }
    return true;
}

cHBResManCOMDirector* GetHBResManCOMDirector()
{
    // Built on the first call, which C++ guards against concurrent callers, and kept until the
    // program exits; callers must not delete the pointer.
    static cHBResManCOMDirector sDirector;
    return &sDirector;
}
