#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Renderer/VQMShakeDescriptionTypes.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Records/cIVQMEffectsResource.h"
#include "VQMEffects/Records/cVQMDecalDescription.h"
#include "VQMEffects/Records/cVQMDynamicParticleDescription.h"
#include "VQMEffects/Records/cVQMLightDescription.h"
#include "VQMEffects/Records/cVQMOpenDescriptionT.h"
#include "VQMEffects/Records/cVQMSequenceDescription.h"
#include "VQMEffects/Text/cIVQMEffectsParser.h"
#include "VQMEffects/Text/cVQMEffectBuilder.h"
#include "VQMEffects/Text/cVQMParticleBlockState.h"
#include "VQMEffects/Text/cVQMTestEffects.h"
#include "VQMRes/Parser/cCommandParser.h"

#include <array>
#include <map>
#include <string>

cIHBUnknown* ZADID_CreatecVQMEffectsParser();

// Reads the effect text into an effects collection: the manager's, or that of
// a packed effects resource the text opens. Keeps what the commands share
// across lines: the name-to-ID tables, the effect group of "instance", the
// priority remaps of "setPriority", the test effects and the block being
// built.
class cVQMEffectsParser : public nKZRes::cCommandParser, public cIVQMEffectsParser
{
public:
    static constexpr uint32 kResourceType = 0xEA5118B0;
    static constexpr uint32 kResourceGroup = 0xEA5118B1;

    // The name-to-ID tables that "textureID", "modelID", "soundID" and
    // "brushID" fill, by lower-case name.
    enum tIDTable : uint32
    {
        kTextureIDs,
        kModelIDs,
        kSoundIDs,
        kBrushIDs,
        kIDTableCount,
    };
    using tIDs = std::map<std::string, uint32>;

    // A "setPriority" entry, applied by the effect block of that name.
    struct cEffectRemapping
    {
        int32 mPriority = 1;
        cJXString mNewName;
        bool mbUsed = false;
    };
    using tRemaps = std::map<std::string, cEffectRemapping>;

    cVQMEffectsParser() = default;
    ~cVQMEffectsParser() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return nKZRes::cCommandParser::AddRef(); }
    uint32 Release() override { return nKZRes::cCommandParser::Release(); }

    bool Shutdown() override;
    void RegisterCommands() override;
    void ParseBegin() override;
    void ParseEnd() override;
    bool ReadyToParse() override { return mpManager != nullptr; }

    void SetManager(cIVQMEffectsManager* manager) override;
    void EnableResourceSaving() override { mbSaveResources = true; }
    nKZRes::cICommandParser* AsCommandParser() override { return this; }
    void StartTestEffects() override { mTestEffects.StartAll(); }

    cIVQMEffectsManager* Manager() const { return mpManager; }
    // Where descriptions go; null stores nothing.
    cIVQMEffectsCollection* Collection() const { return mpCollection; }
    // An open resource's collection, or back to the manager's.
    void SetCollection(cIVQMEffectsCollection* collection) { mpCollection = collection; }
    void RestoreManagerCollection();
    bool SavingResources() const { return mbSaveResources; }
    // Held from ParseBegin to ParseEnd; may be null.
    cIVQMRenderProperties* RenderProperties() const { return mpRenderProperties; }

    tIDs& IDs(tIDTable table) { return mIDs[table]; }
    uint32 GroupID() const { return mGroupID; }
    void SetGroupID(uint32 group) { mGroupID = group; }
    tRemaps& Remaps() { return mRemaps; }
    cVQMTestEffects& TestEffects() { return mTestEffects; }
    cVQMEffectBuilder& EffectBuilder() { return mEffectBuilder; }
    cVQMOpenDescriptionT<cVQMDecalDescription>& OpenDecal() { return mDecal; }
    cVQMOpenDescriptionT<cVQMDynamicParticleDescription>& OpenDynamicParticle() { return mDynamicParticle; }
    cVQMOpenDescriptionT<cVQMShakeDescription>& OpenShake() { return mShake; }
    cVQMOpenDescriptionT<cVQMLightDescription>& OpenLight() { return mLight; }
    // A new sequence a block, held by reference.
    cVQMOpenDescriptionT<cJXAutoRefCount<cVQMSequenceDescription>>& OpenSequence() { return mSequence; }
    cVQMParticleBlockState& ParticleBlock() { return mParticleBlock; }

    // The resource an "effectsResource" block fills; null with saving off.
    cIVQMEffectsResource* Resource() const { return mpResource; }
    void SetResource(cIVQMEffectsResource* resource) { mpResource = resource; }
    const cHBPersistResourceKey& ResourceKey() const { return mResourceKey; }
    void SetResourceKey(const cHBPersistResourceKey& key) { mResourceKey = key; }
    bool InResourceBlock() const { return mbInResourceBlock; }
    void SetInResourceBlock(bool inside) { mbInResourceBlock = inside; }

private:
    cJXAutoRefCount<cIVQMEffectsManager> mpManager;
    cJXAutoRefCount<cIVQMEffectsCollection> mpCollection;
    cJXAutoRefCount<cIVQMEffectsResource> mpResource;
    cHBPersistResourceKey mResourceKey{kResourceType, kResourceGroup, 0};
    cJXAutoRefCount<cIVQMRenderProperties> mpRenderProperties;
    bool mbSaveResources = false;
    bool mbInResourceBlock = false;
    std::array<tIDs, kIDTableCount> mIDs;
    uint32 mGroupID = 0;
    tRemaps mRemaps;
    cVQMTestEffects mTestEffects;
    cVQMEffectBuilder mEffectBuilder;
    cVQMOpenDescriptionT<cVQMDecalDescription> mDecal;
    cVQMOpenDescriptionT<cVQMDynamicParticleDescription> mDynamicParticle;
    cVQMOpenDescriptionT<cVQMShakeDescription> mShake;
    cVQMOpenDescriptionT<cVQMLightDescription> mLight;
    cVQMOpenDescriptionT<cJXAutoRefCount<cVQMSequenceDescription>> mSequence;
    cVQMParticleBlockState mParticleBlock;
};
