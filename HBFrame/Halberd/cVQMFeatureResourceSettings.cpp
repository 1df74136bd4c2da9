/*
 * Opens feature settings as files by joining two services, the framework's resource manager and
 * the class registry, both looked up again for each request. A key is opened as a database record,
 * which is then bound to an adapter object, and the caller receives that adapter's file interface.
 * Ownership of the record passes to the file on success; otherwise the record is closed here.
 */
#include "HBFrame/Halberd/cVQMFeatureResourceSettings.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBDBSerialRecordAsIHBFile.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"

namespace
{
cJXAutoRefCount<cIHBPersistResourceManager> ResourceManager()
{
    // Stays null when there is no framework, so callers must test the result before using it.
    cJXAutoRefCount<cIHBPersistResourceManager> manager;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cIHBPersistResourceManager::kServiceID, cIHBPersistResourceManager::kIID,
                                    manager.AsPPVoidParam());
    return manager;
}

cJXAutoRefCount<cIHBDBSerialRecordAsIHBFile> NewRecordAsFile()
{
    cJXAutoRefCount<cIHBDBSerialRecordAsIHBFile> adapter;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(cVQMFeatureResourceSettings::kRecordAsFileClass,
                                 cIHBDBSerialRecordAsIHBFile::kIID, adapter.AsPPVoidParam());
    return adapter;
}

// The file interface of a new record-as-file object bound to the record;
// null when the record is no serial record or the registry cannot make one.
cIHBFile* RecordAsFile(cIHBPersistDBRecord& record)
{
    cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
    cJXAutoRefCount<cIHBDBSerialRecordAsIHBFile> adapter = NewRecordAsFile();
    cIHBFile* file = nullptr;
    // The file interface is asked for last, so a missing adapter or an unsuitable record leaves no
    // file reference to give back.
    if (!adapter || !record.QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam()) ||
        !adapter->QueryInterface(cIHBFile::kIID, reinterpret_cast<void**>(&file)))
        return nullptr;
    // The returned file pointer carries its own reference, which keeps the adapter alive after the
    // local holder goes.
    adapter->SetDBSerialRecord(serial);
    return file;
}
} // namespace

bool cVQMFeatureResourceSettings::IsReachable()
{
    // Makes a trial adapter and drops it again, since reading needs both the manager and the
    // adapter class.
    return ResourceManager() && NewRecordAsFile();
}

bool cVQMFeatureResourceSettings::GetResourceAsFile(uint32 type, uint32 group, uint32 instance,
                                                    cIHBFile** file)
{
    *file = nullptr;
    cJXAutoRefCount<cIHBPersistResourceManager> manager = ResourceManager();
    const cHBPersistResourceKey key(type, group, instance);
    cIHBPersistDBRecord* record = nullptr;
    if (!manager || !manager->OpenDBRecord(key, &record, false))
        return false;
    *file = RecordAsFile(*record);
    if (!*file)
    {
        // No file took over the record, so it must be closed here, under the key that opened it.
        manager->CloseDBRecord(key, &record);
        return false;
    }
    // The file holds the record from here on and closes it when it is closed.
    record->Release();
    return true;
}
