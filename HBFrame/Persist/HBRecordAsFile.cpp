/*
 * Creates the wrapper by class ID, gives it the record, and only then asks for its file interface;
 * a failure before that point yields a null reference.
 */
#include "HBFrame/Persist/HBRecordAsFile.h"

#include "HBFrame/Persist/HBPersistCreate.h"
#include "HBFrame/Persist/cHBDBSerialRecordAsIHBFile.h"

cJXAutoRefCount<cIHBFile> HBRecordAsFile(cIHBPersistDBSerialRecord* record)
{
    cJXAutoRefCount<cIHBDBSerialRecordAsIHBFile> wrapper =
        HBPersistCreate<cIHBDBSerialRecordAsIHBFile, cHBDBSerialRecordAsIHBFile>(
            cHBDBSerialRecordAsIHBFile::kCLSID);
    if (!wrapper || record == nullptr || !wrapper->SetDBSerialRecord(record))
        return {};
    return cJXAutoRefCount<cIHBFile>(wrapper->AsIHBFile());
}
