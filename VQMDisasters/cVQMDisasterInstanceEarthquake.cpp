/*
 * Runs one earthquake, driven by animation ticks. Init clamps the epicentre, draws the fault line,
 * joins the ticks and announces the disaster; StartDeformation then opens the terrain's long
 * operation and sets two branches off along the line. Ticks move the ground until DoDeformation
 * reports it is done, wait out the minimum duration, and let EndEarthquakeAction report the end
 * and leave the manager's list. Shutdown gives back whatever is still held, with flags telling it
 * which steps are open. The tuning and the typical slope are static, shared by all earthquakes.
 */
#include "VQMDisasters/cVQMDisasterInstanceEarthquake.h"

#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <numbers>

namespace
{
// Used for both joining and leaving the ticks, which keeps the two calls in step.
constexpr uint32 kQuakeTickPriority = 192;

cIVQMAutomataControllerManager* ControllerManager()
{
    cIVQMCity* city = WL::City();
    return city ? city->GetAutomataControllerManager() : nullptr;
}

uint32 SoundCoordinate(float metres)
{
    // The detour through int32 matters for negative values, which a float cannot portably convert
    // to uint32. -2.7 is cut to -2 and travels as 0xFFFFFFFE.
    return uint32(int32(metres));
}
} // namespace

cVQMDisasterInstanceEarthquake::cVQMDisasterInstanceEarthquake(cIVQMDisasterManager* manager)
    : mpManager(manager)
{
    mBranches[0].brushID = kBrushA;
    mBranches[1].brushID = kBrushB;
}

cVQMDisasterInstanceEarthquake::~cVQMDisasterInstanceEarthquake()
{
    if (mbInitialized)
        Shutdown();
}

bool cVQMDisasterInstanceEarthquake::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMDisasterInstance::kIID)
        *out = static_cast<cIVQMDisasterInstance*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return cJXUnknown::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cVQMDisasterInstanceEarthquake::AddRef()
{
    return cJXUnknown::AddRef();
}

uint32 cVQMDisasterInstanceEarthquake::Release()
{
    return cJXUnknown::Release();
}

void cVQMDisasterInstanceEarthquake::StaticInit()
{
    // The callback clears sbInited when the application shuts down, so an Init after that reads
    // the tuning again.
    if (cIVQMApp* app = WL::spVQM)
        app->RegisterShutdownCallbackFunction(&StaticShutdown, nullptr);
    sTuning.Read();
    sbInited = true;
}

bool cVQMDisasterInstanceEarthquake::StaticShutdown(void*)
{
    sbInited = false;
    return true;
}

float cVQMDisasterInstanceEarthquake::TypicalSlope()
{
    // Drawn once, between 0 and pi, and then reused, so earthquakes run in roughly the same
    // direction; ComputeFaultLine adds the small difference of each. StaticShutdown leaves it
    // alone.
    if (!sbFaultLineSlopeInited)
    {
        sFaultLineSlope = float(sRandGen.RandomDoubleUniform() * std::numbers::pi);
        sbFaultLineSlopeInited = true;
    }
    return sFaultLineSlope;
}

bool cVQMDisasterInstanceEarthquake::Init(float x, float z)
{
    if (mbInitialized)
        return true;
    cIVQMCity* city = WL::City();
    // The negated comparisons also turn away NaN sizes. With at least 1 metre each way the extents
    // below cannot be negative, which std::clamp needs for its bounds to be in order.
    if (!city || !(city->SizeX() >= 1.0f) || !(city->SizeZ() >= 1.0f))
        return false;
    if (!sbInited)
        StaticInit();
    // Set before anything is acquired, because Shutdown does nothing while it is false.
    mbInitialized = true;
    mExtentX = city->SizeX() - 1.0f;
    mExtentZ = city->SizeZ() - 1.0f;
    mpTerrain = WL::Terrain();
    mpEffects = WL::spEffectsManager;
    cIVQMDisasterLayer* layer = WL::spDisasterLayer;
    if (!mpManager && layer)
        mpManager = layer->GetDisasterManager(kDisasterID);
    // The extents stop a metre short of the far edges: in a city 1024 metres wide, an x of 2000
    // becomes 1023.
    mEpicenter = {std::clamp(x, 0.0f, mExtentX), std::clamp(z, 0.0f, mExtentZ)};
    ComputeFaultLine();
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        mbTicking = ticks->AddTickableObject(this, kQuakeTickPriority);
    // The returned effect is not kept, so Shutdown does not stop it as it does the branches'
    // travelling effects.
    CreateParticleEffect(kStartEffect, mEpicenter);
    mState = kStateStarting;
    mElapsed = 0;
    PlaceAutomataRepulsors();
    if (layer)
    {
        int cellX = 0, cellZ = 0;
        // The layer files places by city cell, while the epicentre is in metres.
        city->PositionToCell(mEpicenter.x, mEpicenter.z, cellX, cellZ);
        layer->RegisterDisasterLocation(this, cellX, cellZ, nullptr, 0, false);
        layer->DisasterHasBegun(this);
    }
    return true;
}

void cVQMDisasterInstanceEarthquake::ComputeFaultLine()
{
    const float variation = sTuning.mMaxSlopeVariation;
    const float slope = TypicalSlope() + float(sRandGen.RandomDoubleRangeUniform(-variation, variation));
    mLine.Compute(mEpicenter, mExtentX, mExtentZ, slope,
                  cVQMFaultLine::DrawBends(sRandGen, sTuning.mCurviness));
}

void cVQMDisasterInstanceEarthquake::PlaceAutomataRepulsors()
{
    cIVQMAutomataControllerManager* controllers = ControllerManager();
    cIVQMCity* city = WL::City();
    if (!controllers || !city)
        return;
    const cJXString name(kRepulsorTemplate);
    // The step is a fraction of three city widths: 60 metres between repulsors in a city 2000
    // metres wide gives 60 / 6000 = 0.01. The walk's position lives in mLine, so this walk has to
    // finish before StartDeformation begins its own.
    mLine.BeginWalk(sTuning.mDistBetweenRepulsors / (3.0f * city->SizeX()));
    tPoint points[2];
    bool has[2] = {};
    while (mLine.Next(points[0], has[0], points[1], has[1]))
        for (int branch = 0; branch < 2; ++branch)
        {
            // One branch can lack a point at a step where the other still has one.
            if (!has[branch])
                continue;
            const float position[3] = {points[branch].x, AltitudeAt(points[branch]), points[branch].z};
            if (cIVQMAutomataController* made =
                    controllers->AddControllerFromTemplateName(nullptr, name, position))
                mRepulsors.emplace_back(made);
        }
}

void cVQMDisasterInstanceEarthquake::StartDeformation()
{
    cIVQMCity* city = WL::City();
    if (!mbInitialized || !city)
        return;
    // The count restarts here, so the minimum duration runs from the first movement of the ground
    // and not from Init.
    mElapsed = 0;
    mState = kStateDeforming;
    mTravelled = mTarget = 0.0;
    // Strength and width at the epicentre are read from their curves once, at the fixed intensity,
    // and hold for the whole deformation.
    mEpicenterStrength = sTuning.mStrengthAtEpicenter.GetOutputValue(kIntensity);
    mEpicenterWidth = sTuning.mWidthAtEpicenter.GetOutputValue(kIntensity);
    for (tBranch& branch : mBranches)
    {
        branch.brush = {};
        branch.brush.redisplay = false;
        branch.brush.redisplayTag = kRedisplayMode;
        branch.hasPrevious = false;
        branch.sinceEffectMove = 0.0;
        branch.effect = CreateParticleEffect(kTravellingEffect, mEpicenter);
    }
    mLine.BeginWalk(kStrokeLength / (3.0f * city->SizeX()));
    if (mpTerrain)
    {
        // Each begin needs one end. The flag records that it is owed; the tick that finishes the
        // deformation or Shutdown pays it, whichever comes first.
        mpTerrain->BeginLongTerrainOperation();
        mbLongOperation = true;
    }
    PostRumbles();
}

void cVQMDisasterInstanceEarthquake::PostRumbles()
{
    cIHBSndSys* sounds = WL::SS();
    const uint32 rumbles[2] = {kSoundRumbleA, kSoundRumbleB};
    for (uint32 branch = 0; branch < 2; ++branch)
    {
        // 0 means no instance yet. An ID is made once and kept, since Shutdown needs it to stop
        // the sound.
        if (mSoundInstances[branch] == 0)
            mSoundInstances[branch] = cVQMAutomaton::NewSoundInstanceID();
        if (!sounds)
            continue;
        const uint32 instance = mSoundInstances[branch];
        sounds->PostEvent(kSoundEventStart, rumbles[branch], instance, 0, 0);
        // Places the sound just started, by its instance ID, at the epicentre on the ground.
        sounds->PostEvent(kSoundEventPlace, instance, SoundCoordinate(mEpicenter.x),
                          SoundCoordinate(AltitudeAt(mEpicenter)), SoundCoordinate(mEpicenter.z));
    }
}

bool cVQMDisasterInstanceEarthquake::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kVQMMessageAnimationTick)
        return true;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    if (!message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()) || !standard)
        return true;
    // Ending takes the instance off its manager's list, which may hold the
    // last reference: it lives on to the end of the tick.
    const cJXAutoRefCount<cVQMDisasterInstanceEarthquake> self(this);
    DoAnimationTick(uint32(standard->GetData2()));
    return true;
}

void cVQMDisasterInstanceEarthquake::DoAnimationTick(uint32 microseconds)
{
    if (!mbInitialized)
        return;
    // The sum is made in 64 bits and held at the top of the range. In 32 bits, 0xFFFFFFF0 plus
    // 0x20 would wrap to 0x10 and the wait would start over.
    mElapsed = uint32(std::min<uint64>(uint64(mElapsed) + microseconds, 0xFFFFFFFFu));
    if (mState == kStateDeforming && DoDeformation(microseconds))
    {
        mState = kStateWaiting;
        if (mpTerrain && mbLongOperation)
            mpTerrain->EndLongTerrainOperation();
        mbLongOperation = false;
    }
    // Not an else: when the deformation has already taken the minimum duration or longer, the
    // earthquake ends in the same tick that finishes it.
    if (mState == kStateWaiting && mElapsed >= kMinDuration)
    {
        mElapsed = 0;
        mState = kStateEnded;
        EndEarthquakeAction();
    }
}

void cVQMDisasterInstanceEarthquake::EndEarthquakeAction()
{
    if (mpTerrain && mbAccumulating)
        mpTerrain->StopAccumulatingTextureUpdates();
    mbAccumulating = false;
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
    {
        layer->UnregisterDisasterLocations(this);
        layer->DisasterHasEnded();
    }
    // Leaving the list may drop the last other reference, and Shutdown still has to run on this
    // object afterwards.
    const cJXAutoRefCount<cVQMDisasterInstanceEarthquake> self(this);
    if (const cJXAutoRefCount<cIVQMDisasterManager> manager = mpManager)
        manager->RemoveInstanceFromList(this);
    Shutdown();
}

bool cVQMDisasterInstanceEarthquake::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared first, so a further call, the destructor's included, finds nothing left to do.
    mbInitialized = false;
    if (cIHBSndSys* sounds = WL::SS())
        for (uint32 instance : mSoundInstances)
            if (instance != 0)
                sounds->PostEvent(kSoundEventStop, instance, 0, 0, 0);
    // The controllers are taken out of the city's manager before the references go; without a city
    // only the references are dropped.
    if (cIVQMAutomataControllerManager* controllers = ControllerManager())
        for (const cJXAutoRefCount<cIVQMAutomataController>& repulsor : mRepulsors)
            controllers->RemoveController(repulsor);
    mRepulsors.clear();
    // A released effect would go on where the tremor stopped.
    for (tBranch& branch : mBranches)
    {
        if (branch.effect)
            branch.effect->Stop(cIVQMVisualEffect::kTransitionSoft);
        branch.effect = nullptr;
    }
    if (mbTicking)
        if (cIVQMAnimationTickManager* ticks = WL::ATM())
            ticks->RemoveTickableObject(this, kQuakeTickPriority);
    mbTicking = false;
    // Shut down while the ground still moves: the terrain's bracket closes.
    if (mpTerrain && mbLongOperation)
        mpTerrain->EndLongTerrainOperation();
    mbLongOperation = false;
    if (mpTerrain && mbAccumulating)
        mpTerrain->StopAccumulatingTextureUpdates();
    mbAccumulating = false;
    // EndEarthquakeAction has done this already when the earthquake ran its course; it matters
    // when Shutdown comes earlier.
    if (cIVQMDisasterLayer* layer = WL::spDisasterLayer)
        layer->UnregisterDisasterLocations(this);
    // Cleared last, as the steps above still need the terrain.
    mpEffects = nullptr;
    mpTerrain = nullptr;
    mpManager = nullptr;
    return true;
}

cJXAutoRefCount<cIVQMVisualEffect> cVQMDisasterInstanceEarthquake::CreateParticleEffect(const char* name,
                                                                                        tPoint point)
{
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    // Null when there is no effects manager or the effect cannot be made, so callers must test the
    // result before using it.
    if (!mpEffects ||
        !mpEffects->CreateVisualEffect(name, reinterpret_cast<cIVQMVisualEffect**>(effect.AsPPVoidParam())) ||
        !effect)
        return nullptr;
    cQ3DTransform source;
    source.translation = {point.x, AltitudeAt(point), point.z};
    // The mask tells which parts of the transform are set. The transform is handed over before
    // Start, so the effect begins at its point on the ground.
    source.partMask |= cQ3DTransform::kTranslation;
    effect->SetSourceTransform(source);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    return effect;
}

float cVQMDisasterInstanceEarthquake::AltitudeAt(tPoint point) const
{
    // Without terrain everything is placed at height 0.
    return mpTerrain ? mpTerrain->GetAltitude(point.x, point.z) : 0.0f;
}
