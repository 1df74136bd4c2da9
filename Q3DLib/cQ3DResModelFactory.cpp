/*
 * Creates an empty model for its one resource type and fills it from a record in a second call.
 * SerialRead casts the resource back to the model class, so an object of another class is refused
 * before Read.
 */
#include "Q3DLib/cQ3DResModelFactory.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DResModel.h"

bool cQ3DResModelFactory::CreateInstance(uint32 type, uint32 iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    if (type != cIQ3DResModel::kType || (iid != cIQ3DResModel::kIID && iid != cIHBPersistResource::kIID))
        return false;
    // The model goes with this reference when the interface is refused.
    cJXAutoRefCount<cIQ3DResModel> model(new cQ3DResModel);
    return model->QueryInterface(iid, out);
}

bool cQ3DResModelFactory::SerialRead(cIHBPersistResource& resource, cIHBPersistDBSerialRecord& record)
{
    auto* model = dynamic_cast<cQ3DResModel*>(&resource);
    return model && model->Read(resource.GetType(), record);
}
