/*
 * Opens one fixed database record through the resource manager, reads it as a cue ini file and
 * applies its default entries. What was opened is closed in reverse order, and the answer is what
 * the enumeration of the entries reported.
 */
#include "VQMAudio/Director/VQMSequencingConfiguration.h"

#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/HBRecordAsFile.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/CueMan/cCueIniFile.h"

namespace
{
constexpr cHBPersistResourceKey kConfigurationKey{0, 0x8A5971C5, 0xEA8A1115};
} // namespace

bool VQMApplySequencingConfiguration()
{
    cJXAutoRefCount<cIHBPersistResourceManager> manager;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cIHBPersistResourceManager::kServiceID, cIHBPersistResourceManager::kIID,
                                    manager.AsPPVoidParam());
    cIHBPersistDBRecord* record = nullptr;
    // Nothing is open yet if this returns. Past this point every path has to reach CloseDBRecord,
    // so a failed step below only leaves applied at false.
    if (!manager || !manager->OpenDBRecord(kConfigurationKey, &record, false) || !record)
        return false;
    bool applied = false;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
    if (record->QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam()) && serial)
        if (cJXAutoRefCount<cIHBFile> file = HBRecordAsFile(serial))
        {
            cJXAutoRefCount<cCueIniFile> configuration(new cCueIniFile(file));
            applied = configuration->EnumDefaultEntries();
            configuration->Close();
            file->Close();
        }
    // The serial interface is another reference to the record, so it is let go before the manager
    // closes the record.
    serial = nullptr;
    manager->CloseDBRecord(kConfigurationKey, &record);
    return applied;
}
