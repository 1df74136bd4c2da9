// The power pole's life cycle, its interface and its model-instance face.
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMTruncatedCell.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>

// A pole is both a city occupant and a 3D model instance, and this code ties the two roles
// together. Init with an exemplar stores view, directions and exemplar before it loads the model,
// and SetPosition then builds the foundation. The pole listens for its own insertion message,
// files its wire cells once and stops listening. GetModelInstances hands out the pole itself,
// which answers bounds and mesh requests through mpModelInstance. Shutdown breaks the connections
// first and calls the base class last.
bool cVQMPowerPoleOccupant::sbInited = false;
cVQMPowerPoleOccupant::tWireTuning cVQMPowerPoleOccupant::sTuning;
// Shared by all poles and refreshed from the city in Init(). GetBoundingBox and UpdateCellExtent
// must use the same widths, or the box would not line up with its cells.
float cVQMPowerPoleOccupant::sCellWidthX = cVQMPowerPoleOccupant::kDefaultCellWidth;
float cVQMPowerPoleOccupant::sCellWidthZ = cVQMPowerPoleOccupant::kDefaultCellWidth;

namespace
{
constexpr const char* kPowerPoleDistressEffect = "powerpolezap";
// The top of a pole's box above its foot.
constexpr float kPowerPoleBoxHeight = 60.0f;

cQ3DTransform PowerPoleEffectSource(const float position[3])
{
    cQ3DTransform source;
    source.translation.SetValues(position[0], position[1], position[2]);
    source.partMask = cQ3DTransform::kTranslation;
    return source;
}
} // namespace

cVQMPowerPoleOccupant::cVQMPowerPoleOccupant() : cVQMOccupant(kTypePowerPole) {}

cVQMPowerPoleOccupant::~cVQMPowerPoleOccupant() = default;

// The casts matter because each base sits at its own address inside the object. A mesh request
// goes to the loaded model and fails while there is none. Delegated requests return before the
// AddRef below, which counts only pointers handed out here.
bool cVQMPowerPoleOccupant::QueryInterface(uint32 iid, void** out)
{
    if (iid == kModelMeshIID)
        return mpModelInstance && mpModelInstance->QueryInterface(iid, out);
    if (iid == kCLSID)
        *out = this;
    else if (iid == cIVQMPowerPoleOccupant::kIID || iid == kNetworkIdentityIID)
        *out = static_cast<cIVQMPowerPoleOccupant*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return cVQMOccupant::QueryInterface(iid, out) || cQ3DModelInstanceBasic::QueryInterface(iid, out);
    AddRef();
    return true;
}

// One override serves every base, so a reference taken through any interface lands in the single
// count kept by cVQMOccupant.
uint32 cVQMPowerPoleOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMPowerPoleOccupant::Release()
{
    return cVQMOccupant::Release();
}

cIVQMOccupant* cVQMPowerPoleOccupant::AsOccupant()
{
    return this;
}

// Counts list entries, including those whose pole is null, so a caller looping to this number must
// expect null from GetConnectionOccupant.
int cVQMPowerPoleOccupant::GetNumberOfConnections()
{
    return int(mConnections.size());
}

cIVQMOccupant* cVQMPowerPoleOccupant::GetConnectionOccupant(int index)
{
    if (index < 0 || size_t(index) >= mConnections.size() || !mConnections[size_t(index)].pole)
        return nullptr;
    return mConnections[size_t(index)].pole->AsOccupant();
}

void cVQMPowerPoleOccupant::GetCell(int& x, int& z)
{
    x = mCellX;
    z = mCellZ;
}

int64 cVQMPowerPoleOccupant::GetCostOfDemolition()
{
    return sTuning.costOfDemolition;
}

bool cVQMPowerPoleOccupant::GetDistressed()
{
    return mbDistressed;
}

// The flag is stored before anything can fail, so a pole without an effects manager still reports
// its distress. Repeated calls with true keep the running effect.
void cVQMPowerPoleOccupant::SetDistressed(bool distressed)
{
    mbDistressed = distressed;
    if (!distressed)
    {
        StopDistressEffect(cIVQMVisualEffect::kTransitionSoft);
        return;
    }
    // A failed creation is tried again at the next call.
    cIVQMEffectsManager* effects = WL::spEffectsManager;
    if (mpDistressEffect || !effects)
        return;
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    if (!effects->CreateVisualEffect(kPowerPoleDistressEffect,
                                     reinterpret_cast<cIVQMVisualEffect**>(effect.AsPPVoidParam())) ||
        !effect)
        return;
    // Placed before Start, so the effect begins at the pole. SetPosition moves it afterwards.
    effect->SetSourceTransform(PowerPoleEffectSource(mPosition));
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    mpDistressEffect = effect;
}

// The reference is dropped whether or not the effect had started, so a later SetDistressed(true)
// creates a new one. Does nothing when there is no effect.
void cVQMPowerPoleOccupant::StopDistressEffect(int transition)
{
    if (!mpDistressEffect)
        return;
    if (mpDistressEffect->IsStarted())
        mpDistressEffect->Stop(cIVQMVisualEffect::tTransitionType(transition));
    mpDistressEffect = nullptr;
}

bool cVQMPowerPoleOccupant::IsPreview()
{
    return mbPreview;
}

void cVQMPowerPoleOccupant::SetPreview(bool preview)
{
    mbPreview = preview;
}

bool cVQMPowerPoleOccupant::Init()
{
    cVQMOccupant::Init();
    if (cIVQMCity* city = WL::City())
    {
        sCellWidthX = city->CellWidthX();
        sCellWidthZ = city->CellWidthZ();
    }
    Subscribe(true);
    // The next draw loads the model again.
    mpModelInstance = nullptr;
    return true;
}

bool cVQMPowerPoleOccupant::Init(cIKZResExemplar* exemplar, int directionsMask)
{
    StaticInit();
    // A second call changes nothing: its exemplar and mask are ignored.
    if (IsInitialized())
        return true;
    Init();
    // Zoom, rotation and mask must be known before the model loads, since LoadModel picks the
    // model instance from all three.
    CurrentViewZoomAndRotation(mZoom, mRotation);
    mDirectionsMask = uint32(directionsMask);
    SetDefaultExemplar(exemplar);
    // SetDefaultExemplar returns early when the exemplar is already the current one, so model and
    // attachment points are loaded here in either case.
    LoadModel();
    InitConnectionPoints();
    // The foundation depends on the position and view, so it stays empty until SetPosition or a
    // draw builds it.
    mFloorVertices.clear();
    mWall1Vertices.clear();
    mWall2Vertices.clear();
    mDrawAttributes.mFlags = 0;
    mDrawAttributes.mHighlightType = 0;
    mDrawAttributes.mValue = 1.0f;
    // Distress may have been set before this point; calling again creates the effect if it is
    // still absent.
    if (mbDistressed)
        SetDistressed(true);
    return true;
}

bool cVQMPowerPoleOccupant::Shutdown()
{
    // Done while the pole still has its model, subscription and base state, since the neighbours
    // are involved too.
    BreakAllConnectionsAtDestination(true);
    mbBoundsDirty = false;
    mpModelInstance = nullptr;
    mFloorVertices.clear();
    mWall1Vertices.clear();
    mWall2Vertices.clear();
    Subscribe(false);
    StopDistressEffect(cIVQMVisualEffect::kTransitionHard);
    cVQMOccupant::Shutdown();
    return true;
}

void cVQMPowerPoleOccupant::Subscribe(bool on)
{
    cIHBMessageServer2* server = WL::spMS2;
    // Repeated calls are harmless. Without a server the flag keeps its value, so a later call can
    // still do the work.
    if (on == mbSubscribed || !server)
        return;
    if (on)
        server->AddNotification(this, kMsgInserted);
    else
        server->RemoveNotification(this, kMsgInserted);
    mbSubscribed = on;
}

bool cVQMPowerPoleOccupant::DoMessage(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    // Insertions of other occupants arrive here too. The comparison needs the cIVQMOccupant cast,
    // because a plain this would have a different address from the pointer in the message.
    if (message && message->GetType() == kMsgInserted &&
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) &&
        standard->GetVoid1() == static_cast<cIVQMOccupant*>(this))
    {
        // Only the first insertion files the wire cells.
        Subscribe(false);
        InsertAllPowerLineOccupants();
    }
    return true;
}

void cVQMPowerPoleOccupant::SetDefaultExemplar(cIKZResExemplar* exemplar)
{
    if (exemplar == GetDefaultExemplar())
        return;
    cVQMOccupant::SetDefaultExemplar(exemplar);
    LoadModel();
    InitConnectionPoints();
    // UpdateConnection must not add or remove entries of mConnections while this loop walks it.
    // The local reference keeps the neighbour alive through both updates.
    for (const tConnection& connection : mConnections)
    {
        // Whichever side draws the wires rebuilds them.
        cJXAutoRefCount<cVQMPowerPoleOccupant> other = connection.pole;
        if (!other)
            continue;
        UpdateConnection(other);
        other->UpdateConnection(this);
    }
}

void cVQMPowerPoleOccupant::GetPosition(float pos[3])
{
    std::copy_n(mPosition, 3, pos);
}

void cVQMPowerPoleOccupant::SetPosition(const float pos[3])
{
    std::copy_n(pos, 3, mPosition);
    SetModelPosition();
    cITRNTerrain* terrain = WL::Terrain();
    const float width = terrain ? terrain->CellWidth() : kDefaultCellWidth;
    mCellX = VQMTruncatedCell(pos[0] / width);
    mCellZ = VQMTruncatedCell(pos[2] / width);
    // Off the terrain the corners keep the pole's own height, so the base equals the foot and the
    // walls get no height.
    float corners[4] = {pos[1], pos[1], pos[1], pos[1]};
    if (terrain && mCellX >= 0 && mCellZ >= 0)
        terrain->GetCellCornerAltitudes(uint32(mCellX), uint32(mCellZ), corners);
    // The lowest corner is taken so that the walls reach the ground on a slope. It must be set
    // before CreateWalls, which in turn needs the floor from CreateFloor.
    mBaseHeight = *std::min_element(std::begin(corners), std::end(corners));
    CreateFloor();
    CreateWalls();
    if (mpDistressEffect)
        mpDistressEffect->SetSourceTransform(PowerPoleEffectSource(mPosition));
}

void cVQMPowerPoleOccupant::GetBoundingBox(float min[3], float max[3])
{
    if (mbBoundsDirty)
        UpdateCellExtent();
    // The extent names cells inclusively, hence the added one on the far side. With 16 wide cells,
    // a pole in cell 2 with wires to cell 5 spans x from 32 to 96.
    min[0] = float(mCellExtent[0]) * sCellWidthX;
    min[1] = mBaseHeight;
    min[2] = float(mCellExtent[1]) * sCellWidthZ;
    max[0] = float(mCellExtent[2] + 1) * sCellWidthX;
    max[1] = mPosition[1] + kPowerPoleBoxHeight;
    max[2] = float(mCellExtent[3] + 1) * sCellWidthZ;
}

void cVQMPowerPoleOccupant::UpdateCellExtent()
{
    const int32 x = VQMTruncatedCell(mPosition[0] / sCellWidthX);
    const int32 z = VQMTruncatedCell(mPosition[2] / sCellWidthZ);
    int32 extent[4] = {x, z, x, z};
    for (const tConnection& connection : mConnections)
    {
        // A connection without wires here does not widen the box, so only the side holding the
        // wires covers them.
        if (connection.wires.empty())
            continue;
        extent[0] = std::min(extent[0], connection.otherCellX);
        extent[1] = std::min(extent[1], connection.otherCellZ);
        extent[2] = std::max(extent[2], connection.otherCellX);
        extent[3] = std::max(extent[3], connection.otherCellZ);
    }
    std::copy_n(extent, 4, mCellExtent);
    mbBoundsDirty = false;
}

void cVQMPowerPoleOccupant::SetHighlight(int index, bool)
{
    mDrawAttributes.mHighlightType = uint8(index);
    if (index != 0)
        mDrawAttributes.mFlags |= VQMDrawAttributes::kHighlighted;
    else
        mDrawAttributes.mFlags &= uint8(~VQMDrawAttributes::kHighlighted);
}

// The transform is refreshed even when there is no room for a result. The counter rises on every
// call, moved or not. The caller owns the reference added to the returned pointer.
bool cVQMPowerPoleOccupant::GetModelInstances(int, int, cIQ3DModelInstance** out, int capacity, int& count)
{
    count = 0;
    mTransform.translation.SetValues(mPosition[0], mPosition[1], mPosition[2]);
    mTransform.partMask |= cQ3DTransform::kTranslation;
    ++mTransform.changeCounter;
    if (!out || capacity < 1)
        return false;
    out[count++] = static_cast<cIQ3DModelInstance*>(this);
    AddRef();
    return true;
}

// Without a model the box is left as the caller passed it.
void cVQMPowerPoleOccupant::GetBounds(cQ3DBoundingBox& out)
{
    if (mpModelInstance)
        mpModelInstance->GetBounds(out);
}

void cVQMPowerPoleOccupant::GetWorldBounds(cQ3DBoundingBox& out)
{
    float min[3], max[3];
    GetBoundingBox(min, max);
    out.minimum.SetValues(min[0], min[1], min[2]);
    out.maximum.SetValues(max[0], max[1], max[2]);
}

void cVQMPowerPoleOccupant::GetTransform(cQ3DTransform& out) const
{
    out = mTransform;
}

// Stored on the pole only; the loaded model is not moved. The next GetModelInstances call
// overwrites the translation with mPosition.
void cVQMPowerPoleOccupant::SetTransform(const cQ3DTransform& transform)
{
    mTransform = transform;
}

// The value is the same for every pole, so poles sort together.
uint32 cVQMPowerPoleOccupant::GetSortValue(uint32& out) const
{
    out = kPowerLineTexture;
    return out;
}

// Gives the same cIVQMOccupant pointer that LoadModel sets as the model's owner, without adding a
// reference.
cIHBUnknown* cVQMPowerPoleOccupant::GetOwner() const
{
    return static_cast<cIVQMOccupant*>(const_cast<cVQMPowerPoleOccupant*>(this));
}

cIQ3DResModel* cVQMPowerPoleOccupant::GetResModel() const
{
    return mpModelInstance ? mpModelInstance->GetResModel() : nullptr;
}

uint32 cVQMPowerPoleOccupant::GetHBCLSID() const
{
    return kCLSID;
}

// Both outputs are zero when there is no 3D view, never left unset.
void cVQMPowerPoleOccupant::CurrentViewZoomAndRotation(int32& zoom, int32& rotation)
{
    int viewZoom = 0, viewRotation = 0;
    if (WL::spView3D)
        WL::spView3D->GetZoomAndRotation(viewZoom, viewRotation);
    zoom = viewZoom;
    rotation = viewRotation;
}

cIHBUnknown* ZADID_CreatecVQMPowerPoleOccupant()
{
    return static_cast<cIVQMPowerPoleOccupant*>(new cVQMPowerPoleOccupant());
}
