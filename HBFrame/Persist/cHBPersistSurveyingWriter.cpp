/*
 * Writes a resource in two passes: a surveyor first collects the objects and foreign resources it
 * refers to, then the derived writer puts out the result. The surveyors form a stack whose top
 * serves the helper methods, so they work for the innermost WriteRoot in progress.
 */
#include "HBFrame/Persist/cHBPersistSurveyingWriter.h"

#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/HBPersistCreate.h"
#include "HBFrame/Persist/cHBPersistSurveyorWriter.h"

bool cHBPersistSurveyingWriter::WriteRoot(cIHBPersistResource2* resource, cIHBOStream* stream)
{
    cJXAutoRefCount<cIHBPersistSurveyorWriter> surveyor =
        HBPersistCreate<cIHBPersistSurveyorWriter, cHBPersistSurveyorWriter>(
            cHBPersistSurveyorWriter::kCLSID);
    if (!surveyor || !resource || !stream)
        return false;
    // Pushed before the survey, because OutputStream and LocateReferent read the top of the stack.
    mSurveyors.push_back(surveyor);
    bool written = surveyor->WriteRoot(resource, stream) && WriteSurveyed(*surveyor, *stream);
    // Flushed before the error check, so that an error raised by the flush counts too. This and
    // the notices below also happen after a failed write.
    stream->Flush();
    written = written && !stream->GetError();
    for (int i = 0; i < surveyor->NumDependentResources(); ++i)
        surveyor->DependentResource(i)->OnSerializationComplete();
    mSurveyors.pop_back();
    return written;
}

cIHBPersistSurveyorWriter* cHBPersistSurveyingWriter::Surveyor() const
{
    return mSurveyors.empty() ? nullptr : static_cast<cIHBPersistSurveyorWriter*>(mSurveyors.back());
}

cIHBOStream* cHBPersistSurveyingWriter::OutputStream()
{
    cIHBPersistSurveyorWriter* surveyor = Surveyor();
    if (surveyor)
        return surveyor->OutputStream();
    return cHBPersistSurveyorWriter::DiscardingStream();
}

bool cHBPersistSurveyingWriter::WriteObjectRef(const char* name, cIHBUnknown* object)
{
    // The temporary from AsReferent lives until the call returns and keeps the referent held
    // meanwhile.
    return WriteObjectRef(
        name, static_cast<cIHBPersistSerializableReferent*>(cHBPersistSurveyorWriter::AsReferent(object)));
}

bool cHBPersistSurveyingWriter::LocateReferent(cIHBPersistSerializableReferent* referent, uint8& kind,
                                               int& index) const
{
    cIHBPersistSurveyorWriter* surveyor = Surveyor();
    if (!referent || !surveyor)
        return false;
    cIHBPersistResource2* owner = referent->GetOwnerResource();
    // A referent without an owner gets kind 1 and is then not found, so the result is false.
    kind = owner == surveyor->Resource() ? 0 : 1;
    index = kind == 0 ? surveyor->IndexOfObjectRef(referent) : surveyor->IndexOfDependentResource(owner);
    return index >= 0;
}
