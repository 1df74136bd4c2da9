/*
 * Ties the commands of the effect text to one parser and keeps the state they share in step with
 * each parse. A manager has to be set first, since its collection is where descriptions go until
 * an open resource swaps in its own. EnableResourceSaving has to come after SetManager, which
 * clears it, and holds for one parse at most, because ParseEnd clears it too.
 */
#include "VQMEffects/Text/cVQMEffectsParser.h"

#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Records/cIVQMEffectsResource.h"
#include "VQMEffects/Text/VQMDecalBlockCommands.h"
#include "VQMEffects/Text/VQMDynamicParticleBlockCommands.h"
#include "VQMEffects/Text/VQMEffectBlockCommands.h"
#include "VQMEffects/Text/VQMEffectsResourceCommands.h"
#include "VQMEffects/Text/VQMParticleBlockCommands.h"
#include "VQMEffects/Text/VQMShakeLightSequenceBlocks.h"
#include "VQMEffects/Text/VQMTopLevelEffectCommands.h"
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
    mbSaveResources = false;
}

void cVQMEffectsParser::RestoreManagerCollection()
{
    // Dropped first, so that without a manager no earlier collection, such as a resource's, stays
    // in use.
    mpCollection = nullptr;
    if (mpManager)
        mpManager->QueryInterface(cIVQMEffectsCollection::kIID, mpCollection.AsPPVoidParam());
}

void cVQMEffectsParser::ParseBegin()
{
    nKZRes::cCommandParser::ParseBegin();
    // The remaps start afresh, while the name-to-ID tables and the group ID stay as the previous
    // parse left them.
    mRemaps.clear();
    mpRenderProperties = WL::spRenderProperties;
    mbInResourceBlock = false;
    mTestEffects.StopAll();
}

void cVQMEffectsParser::ParseEnd()
{
    mpRenderProperties = nullptr;
    // A block still open at the end of the text is dropped rather than stored, and its emptied
    // name makes IsOpen false for the next parse.
    mEffectBuilder.Abandon();
    mbSaveResources = false;
    mbInResourceBlock = false;
    mpResource = nullptr;
    nKZRes::cCommandParser::ParseEnd();
}
