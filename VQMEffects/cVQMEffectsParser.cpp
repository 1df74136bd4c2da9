/*
 * Sets up a command parser for effects text and keeps the state its commands share.
 * RegisterCommands adds the effect commands to those of the base parser, and SetManager supplies
 * the manager whose collection they work on. ParseBegin and ParseEnd then bracket each parse and
 * reset what belongs to that parse alone.
 */
#include "VQMEffects/cVQMEffectsParser.h"

#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMEffects/VQMDecalBlockCommands.h"
#include "VQMEffects/VQMDynamicParticleBlockCommands.h"
#include "VQMEffects/VQMEffectBlockCommands.h"
#include "VQMEffects/VQMEffectsResourceCommands.h"
#include "VQMEffects/VQMParticleBlockCommands.h"
#include "VQMEffects/VQMShakeLightSequenceBlocks.h"
#include "VQMEffects/VQMTopLevelEffectCommands.h"
#include "VQMEffects/cIVQMEffectsCollection.h"
#include "VQMEffects/cIVQMEffectsManager.h"
#include "VQMEffects/cIVQMEffectsResource.h"
#include "VQMLib/Windows/WLAccessors.h"

cIHBUnknown* ZADID_CreatecVQMEffectsParser()
{
    return static_cast<cIVQMEffectsParser*>(new cVQMEffectsParser());
}

cVQMEffectsParser::~cVQMEffectsParser() = default;

bool cVQMEffectsParser::QueryInterface(uint32 iid, void** out)
{
    if (!out)
        return false;
    if (iid == cIVQMEffectsParser::kIID)
    {
        *out = static_cast<cIVQMEffectsParser*>(this);
        // The caller receives a reference of its own and has to release it.
        AddRef();
        return true;
    }
    return nKZRes::cCommandParser::QueryInterface(iid, out);
}

// The file driver shuts a parser down whenever it is handed one again, so the
// manager and the tables outlive this; the test effects do not.
bool cVQMEffectsParser::Shutdown()
{
    mTestEffects.StopAll();
    return nKZRes::cCommandParser::Shutdown();
}

void cVQMEffectsParser::RegisterCommands()
{
    nKZRes::cCommandParser::RegisterCommands();
    VQMRegisterTopLevelEffectCommands(*this);
    VQMRegisterEffectsResourceCommands(*this);
    VQMRegisterEffectBlockCommands(*this);
    VQMRegisterParticleBlockCommands(*this);
    VQMRegisterDynamicParticleBlockCommands(*this);
    VQMRegisterDecalBlockCommands(*this);
    VQMRegisterShakeLightSequenceBlocks(*this);
}

void cVQMEffectsParser::SetManager(cIVQMEffectsManager* manager)
{
    mpManager = manager;
    RestoreManagerCollection();
    // Cleared here and in ParseEnd but not in ParseBegin, so a value set after SetManager lasts
    // through the next parse and no further.
    mbSaveResources = false;
}

void cVQMEffectsParser::RestoreManagerCollection()
{
    // Emptied first, so that without a manager the collection of the former one does not linger.
    mpCollection = nullptr;
    if (mpManager)
        mpManager->QueryInterface(cIVQMEffectsCollection::kIID, mpCollection.AsPPVoidParam());
}

void cVQMEffectsParser::ParseBegin()
{
    nKZRes::cCommandParser::ParseBegin();
    mRemaps.clear();
    mpRenderProperties = WL::spRenderProperties;
    mbInResourceBlock = false;
    mTestEffects.StopAll();
}

void cVQMEffectsParser::ParseEnd()
{
    mpRenderProperties = nullptr;
    mEffectBuilder.Abandon();
    mbSaveResources = false;
    mbInResourceBlock = false;
    mpResource = nullptr;
    // The base class ends last, mirroring ParseBegin, where it starts first.
    nKZRes::cCommandParser::ParseEnd();
}
