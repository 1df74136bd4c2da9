/*
 * Creates empty path sets on request and fills existing ones from a text record, keeping a
 * half-read set away from the resource.
 */
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathSetTextReader.h"
#include "VQMLib/Utility/VQMRoadDrivingSide.h"

bool cVQMPathInfoFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    *out = nullptr;
    if (type != cIVQMPathInfo::kResourceType ||
        (iid != cIVQMPathInfo::kIID && iid != cVQMPathInfo::kResourceIID))
        return false;
    // The holder keeps its own reference until return, while QueryInterface takes the one the
    // caller receives.
    cJXAutoRefCount<cVQMPathInfo> paths(new cVQMPathInfo);
    paths->SetType(type);
    return paths->QueryInterface(iid, out);
}

bool cVQMPathInfoFactory::ReadPathSet(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record,
                                      bool leftHandTraffic)
{
    cVQMPathInfo* target = dynamic_cast<cVQMPathInfo*>(&resource);
    if (!target || resource.GetType() != cIVQMPathInfo::kResourceType)
        return false;
    // The text goes into a scratch set first. After a complete read the contents are swapped, and
    // the resource's old records disappear with the scratch set; a failed read returns before the
    // target is touched.
    cJXAutoRefCount<cVQMPathInfo> read(new cVQMPathInfo);
    if (!cVQMPathSetTextReader(record, leftHandTraffic).Read(*read))
        return false;
    target->TakeRecordsFrom(*read);
    return true;
}

bool cVQMPathInfoFactory::SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    return ReadPathSet(resource, record, DrivesOnTheLeft());
}

bool cVQMPathInfoFactory::SerialWrite(cIHBPersistResource&, cIHBPersistDBSerialRecord&)
{
    // Path sets are authored as text elsewhere; the game never writes them.
    return false;
}
