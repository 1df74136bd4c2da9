/*
 * Saves and restores the model maker's view, city size and links to other objects as one versioned
 * record. Write copies the members into a tRecord and Read fills one from the stream; both walk
 * VisitRecordFields, so the two directions cannot drift apart. Read hands the values to the
 * members only after the stream and the ranges have been checked, so a refused record does not
 * leave them half replaced.
 */
#include "VQM000App/Models/cVQMModelMaker.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

namespace
{
// Allows -1, the value the record's zoom and rotation fields start with, so a model maker saved
// before its view was set can be read back.
constexpr int32 kLowestViewValue = -1;
constexpr int32 kHighestZoom = 4;
constexpr int32 kHighestRotation = 3;
constexpr int32 kLargestCityCells = 256;

bool InRange(int32 value, int32 lowest, int32 highest)
{
    return value >= lowest && value <= highest;
}

// Each field of the record once, in its order; reading and writing both
// walk this list.
template <class tRecord, class tVisitor> void VisitRecordFields(tRecord& record, tVisitor& visit)
{
    // The order of these calls is the stored layout. Moving, adding or removing one makes existing
    // records unreadable, so such a change needs a new kRecordVersion.
    visit.Reference(record.renderer, cIVQM3DRender::kIID);
    visit.Value(record.zoom);
    visit.Value(record.rotation);
    visit.Value(record.cityWidth);
    visit.Value(record.cityDepth);
    visit.Value(record.cityRect.x1);
    visit.Value(record.cityRect.z1);
    visit.Value(record.cityRect.x2);
    visit.Value(record.cityRect.z2);
    visit.Value(record.savedWord);
    visit.Reference(record.occupantManager, cIVQMOccupantManager::kIID);
    visit.Reference(record.lotManager, cIVQMLotManager::kIID);
    visit.Reference(record.lotDeveloper, cIVQMLotDeveloper::kIID);
    visit.Reference(record.terrain, cITRNTerrain::kIID);
    for (float& angle : record.cameraAngles)
        visit.Value(angle);
    visit.Value(record.previousZoom);
    visit.Value(record.previousRotation);
    visit.Value(record.currentZoom);
    visit.Value(record.currentRotation);
}

struct RecordWriter
{
    cIHBOStream& stream;

    // The interface ID matters only for reading; the parameter is here so that both visitors fit
    // the same calls.
    template <class tObject> void Reference(const cJXAutoRefCount<tObject>& object, uint32)
    {
        VQMWriteHBSerializable(stream, static_cast<tObject*>(object));
    }
    void Value(const int32& value) { stream.SetSint32(value); }
    void Value(const uint32& value) { stream.SetUint32(value); }
    void Value(const float& value) { stream.SetFloat32(value); }
};

struct RecordReader
{
    cIHBIStream& stream;

    template <class tObject> void Reference(cJXAutoRefCount<tObject>& object, uint32 iid)
    {
        // After an error no further objects are created from the stream. Plain values need no such
        // test, as Read checks for errors before it uses the record.
        if (!stream.GetError())
            VQMReadHBSerializable(stream, iid, object.AsPPVoidParam());
    }
    void Value(int32& value) { stream.GetSint32(value); }
    void Value(uint32& value) { stream.GetUint32(value); }
    void Value(float& value) { stream.GetFloat32(value); }
};
} // namespace

// What the saved record holds, read whole before the model maker takes it.
struct cVQMModelMaker::tRecord
{
    // The references held here are dropped with the record, so objects read before a failure are
    // released when Read returns.
    cJXAutoRefCount<cIVQM3DRender> renderer;
    int32 zoom = -1;
    int32 rotation = -1;
    int32 cityWidth = 0;
    int32 cityDepth = 0;
    VQMRect<int> cityRect;
    uint32 savedWord = 0;
    cJXAutoRefCount<cIVQMOccupantManager> occupantManager;
    cJXAutoRefCount<cIVQMLotManager> lotManager;
    cJXAutoRefCount<cIVQMLotDeveloper> lotDeveloper;
    cJXAutoRefCount<cITRNTerrain> terrain;
    std::array<float, 4> cameraAngles{};
    int32 previousZoom = -1;
    int32 previousRotation = -1;
    int32 currentZoom = -1;
    int32 currentRotation = -1;

    // Views and city sizes nothing could have saved are refused.
    bool IsPlausible() const
    {
        // The names in the braces are the members, since the loop variable comes into scope only
        // afterwards. The range is -1 to 4, so a single zoom of 5 refuses the whole record.
        for (int32 zoom : {zoom, previousZoom, currentZoom})
            if (!InRange(zoom, kLowestViewValue, kHighestZoom))
                return false;
        for (int32 rotation : {rotation, previousRotation, currentRotation})
            if (!InRange(rotation, kLowestViewValue, kHighestRotation))
                return false;
        // Sizes and rectangle edges share the limits 0 and 256, both included; -1 is not accepted
        // here as it is for views.
        for (int32 cells : {cityWidth, cityDepth, cityRect.x1, cityRect.z1, cityRect.x2, cityRect.z2})
            if (!InRange(cells, 0, kLargestCityCells))
                return false;
        return true;
    }
};

bool cVQMModelMaker::Write(cIHBOStream& stream) const
{
    tRecord record;
    record.renderer = mpRenderer;
    record.zoom = mZoom;
    record.rotation = mRotation;
    record.cityWidth = mCityWidth;
    record.cityDepth = mCityDepth;
    record.cityRect = mCityRect;
    record.savedWord = mSavedWord;
    record.occupantManager = mpOccupantManager;
    record.lotManager = mpLotManager;
    record.lotDeveloper = mpLotDeveloper;
    record.terrain = mpTerrain;
    record.cameraAngles = mCameraAngles;
    record.previousZoom = mPreviousZoom;
    record.previousRotation = mPreviousRotation;
    record.currentZoom = mCurrentZoom;
    record.currentRotation = mCurrentRotation;
    // The version goes ahead of the fields and outside VisitRecordFields, because Read must judge
    // it before it can trust the layout.
    stream.SetUint16(kRecordVersion);
    RecordWriter writer{stream};
    VisitRecordFields(record, writer);
    return !stream.GetError();
}

bool cVQMModelMaker::Read(cIHBIStream& stream)
{
    // Set before anything is checked, so it holds after a failed read too.
    mbLoaded = true;
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    tRecord record;
    RecordReader reader{stream};
    VisitRecordFields(record, reader);
    // One check covers all fields, since the error state is asked for once the whole list has been
    // walked. Up to here only mbLoaded has changed.
    if (stream.GetError() || !record.IsPlausible())
        return false;
    mpRenderer = record.renderer;
    // The view utilities are not stored but taken from the restored renderer, so this must follow
    // the assignment above. Without a renderer the pointer is null.
    mpViewUtilities = static_cast<VQMViewUtilities*>(mpRenderer ? mpRenderer->GetViewUtilities() : nullptr);
    mZoom = record.zoom;
    mRotation = record.rotation;
    mCityWidth = record.cityWidth;
    mCityDepth = record.cityDepth;
    mCityRect = record.cityRect;
    mSavedWord = record.savedWord;
    mpOccupantManager = record.occupantManager;
    mpLotManager = record.lotManager;
    mpLotDeveloper = record.lotDeveloper;
    mpTerrain = record.terrain;
    mCameraAngles = record.cameraAngles;
    mPreviousZoom = record.previousZoom;
    mPreviousRotation = record.previousRotation;
    mCurrentZoom = record.currentZoom;
    mCurrentRotation = record.currentRotation;
    return true;
}
