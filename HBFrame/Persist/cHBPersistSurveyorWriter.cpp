/*
 * Walks the graph of a root resource without writing it, to number what a later writing pass
 * needs. Objects owned by the root are indexed and walked in turn, while those of other resources
 * only add their owner to a second list. Indices follow the order of discovery and hold until the
 * next WriteRoot or Clear.
 */
#include "HBFrame/Persist/cHBPersistSurveyorWriter.h"

#include "HBFrame/Jaxell/Files/cJXNullOStream.h"
#include "HBFrame/Persist/cIHBPersistSerializable2.h"

template <typename T> void cHBPersistSurveyorWriter::IndexedList<T>::Add(T* item)
{
    // The index is the list's size before the insertion: the first item gets 0, the next 1. An
    // item already known keeps its index and is not added again.
    if (indices.try_emplace(item, int(items.size())).second)
        items.emplace_back(item);
}

template <typename T> int cHBPersistSurveyorWriter::IndexedList<T>::IndexOf(T* item) const
{
    const auto found = indices.find(item);
    return found == indices.end() ? -1 : found->second;
}

template <typename T> T* cHBPersistSurveyorWriter::IndexedList<T>::At(int index) const
{
    return index >= 0 && size_t(index) < items.size() ? static_cast<T*>(items[size_t(index)]) : nullptr;
}

bool cHBPersistSurveyorWriter::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    if (iid != cIHBPersistWriter::kIID)
        return cJXCountedInterface::QueryInterface(iid, out);
    *out = static_cast<cIHBPersistWriter*>(this);
    AddRef();
    return true;
}

void cHBPersistSurveyorWriter::Clear()
{
    mpRoot = nullptr;
    mObjects = {};
    mDependents = {};
    mpStream = nullptr;
}

bool cHBPersistSurveyorWriter::WriteRoot(cIHBPersistResource2* resource, cIHBOStream* stream)
{
    Clear();
    if (!resource)
        return false;
    mpRoot = resource;
    mObjects.Add(resource);
    // The list grows while it is walked: each object adds those it refers to.
    bool walked = true;
    // Cycles end by themselves, since Add ignores known objects. Write stands before walked, so
    // one failure does not cut the survey short.
    for (size_t i = 0; i < mObjects.items.size(); ++i)
        walked = mObjects.items[i]->Write(*this) && walked;
    // Set only after the walk; until then OutputStream gives the discarding stream, so anything
    // the objects write directly during the survey goes nowhere.
    mpStream = stream;
    return walked;
}

bool cHBPersistSurveyorWriter::WriteObject(const char*, cIHBPersistSerializable2* object)
{
    // The object is walked in place as part of its parent and gets no index; null counts as
    // success.
    return !object || object->Write(*this);
}

bool cHBPersistSurveyorWriter::WriteObjectRef(const char*, cIHBPersistSerializableReferent* referent)
{
    if (!referent)
        return true;
    // The owner decides: the root's own objects join the walk, a foreign owner is noted but not
    // walked, and a referent without an owner is passed over with success.
    cIHBPersistResource2* owner = referent->GetOwnerResource();
    if (owner == mpRoot)
        mObjects.Add(referent);
    else if (owner)
        mDependents.Add(owner);
    return true;
}

bool cHBPersistSurveyorWriter::WriteObjectRef(const char* name, cIHBUnknown* object)
{
    return WriteObjectRef(name, static_cast<cIHBPersistSerializableReferent*>(AsReferent(object)));
}

cJXAutoRefCount<cIHBPersistSerializableReferent> cHBPersistSurveyorWriter::AsReferent(cIHBUnknown* object)
{
    cJXAutoRefCount<cIHBPersistSerializableReferent> referent;
    // Null, or an object that lacks the interface, gives a null referent, which WriteObjectRef
    // accepts as nothing to do.
    if (object)
        object->QueryInterface(cIHBPersistSerializableReferent::kIID, referent.AsPPVoidParam());
    return referent;
}

cIHBOStream* cHBPersistSurveyorWriter::DiscardingStream()
{
    // One shared stream serves every surveyor, and also writers that have no WriteRoot in
    // progress.
    static cJXNullOStream sDiscard;
    return &sDiscard;
}

cIHBOStream* cHBPersistSurveyorWriter::OutputStream()
{
    return mpStream ? mpStream : DiscardingStream();
}

cIHBPersistSerializableReferent* cHBPersistSurveyorWriter::ObjectRef(int index)
{
    return mObjects.At(index);
}

int cHBPersistSurveyorWriter::IndexOfObjectRef(cIHBPersistSerializableReferent* referent)
{
    return mObjects.IndexOf(referent);
}

cIHBPersistResource2* cHBPersistSurveyorWriter::DependentResource(int index)
{
    return mDependents.At(index);
}

int cHBPersistSurveyorWriter::IndexOfDependentResource(cIHBPersistResource2* resource)
{
    return mDependents.IndexOf(resource);
}
