/*
 * Fills a resident's car and pedestrian models and button bitmaps from exemplars, and hands out
 * its portrait. SetCar and SetPedestrian store what ReadModel finds in mRecord and then pass the
 * model key on to the dispatch, if there is one. GetBitmapBuffer takes the portrait from a
 * resource or from a file in the MyZell directory, depending on mRecord.bitmapID. The Zorvanit
 * calls are forwarded to the dispatch and refused while the resident is not in the city.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Persist/cIHBPersistBufferResource.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMAdvisors/Residents/cVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

namespace nsMyZellModels
{
constexpr cHBPersistResourceKey PortraitKey(uint32 bitmapID)
{
    return {0x856DDBAC, 0x46A006B0, bitmapID};
}
constexpr uint32 kImageFactoryClassID = 0xA2FFB5D3;
constexpr int kPortraitColorType = 8;
// Where the random walker is made, out of sight below the city.
constexpr float kWalkerDepth = -100.0f;
constexpr uint32 kWalkerCreationFlags = 2;
constexpr uint8 kWalkerPriority = 255;

// The model key and button bitmap an exemplar names; the default exemplar
// stands in for none.
void ReadModel(const cIKZResExemplar* exemplar, const cHBPersistResourceKey& fallbackKey,
               cHBPersistResourceKey& modelKey, int32& buttonBitmap)
{
    // Holds the loaded default for the rest of the function, because exemplar is a plain pointer
    // and would not keep it alive.
    cJXAutoRefCount<cIKZResExemplar> fallback;
    if (!exemplar)
    {
        fallback = VQMLoadExemplar(fallbackKey);
        exemplar = fallback;
    }
    // Cleared before anything is read, so with no exemplar at all the caller gets an empty key and
    // bitmap 0, and nothing of the previous model stays in the record.
    modelKey = {};
    buttonBitmap = 0;
    if (!exemplar)
        return;
    const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    cKZPropertyHelp::GetPropertyValue(holder, cVQMMyZell::kModelKeyProperty, modelKey);
    uint32 bitmap = 0;
    if (cKZPropertyHelp::GetPropertyValue(holder, cVQMMyZell::kButtonBitmapProperty, bitmap))
        buttonBitmap = int32(bitmap);
}

bool PortraitFromResource(uint32 bitmapID, cIHBBuffer** out)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIHBPersistBufferResource> image;
    if (!resources ||
        !resources->GetResource(PortraitKey(bitmapID), cIHBPersistBufferResource::kIID, image.AsPPVoidParam(),
                                0, nullptr) ||
        !image)
        return false;
    // Success needs both a true result and a buffer in out, so a caller that sees true can use
    // *out without a null test.
    return image->GetBuffer(cIHBBuffer::kIID, reinterpret_cast<void**>(out)) && *out;
}

bool PortraitFromFile(const cIHBString& file, cIHBBuffer** out)
{
    cIVQMApp* app = WL::spVQM;
    cIHBCOM* registry = ZADID();
    cJXString path;
    // The name is checked before the directory is fetched, since it is joined to the path as it
    // stands.
    if (!app || !registry || !cVQMMyZell::IsPlainFileName(file) || !app->GetMyZellDirectory(path))
        return false;
    path.Append(file);
    cJXAutoRefCount<cIHBPictavoFactory> factory;
    if (!registry->GetClassObject(kImageFactoryClassID, cIHBPictavoFactory::kIID, factory.AsPPVoidParam()) ||
        !factory)
        return false;
    return factory->LoadFromFile(path, out, kPortraitColorType) && *out;
}
} // namespace nsMyZellModels

bool cVQMMyZell::SetCar(const cIKZResExemplar* exemplar)
{
    nsMyZellModels::ReadModel(exemplar, kDefaultCarExemplarKey, mRecord.carModelKey, mRecord.carButtonBitmap);
    set_dispatch_model(kModelCar, mRecord.carModelKey);
    return true;
}

bool cVQMMyZell::SetPedestrian(const cIKZResExemplar* exemplar)
{
    nsMyZellModels::ReadModel(exemplar, kDefaultPedExemplarKey, mRecord.pedestrianModelKey,
                              mRecord.pedestrianButtonBitmap);
    // Drawn on every call because the key serves twice: as the walking model, and as the
    // pedestrian model when the exemplar left instance 0. It must therefore come before that test.
    mWalkingModelKey = random_walking_key();
    if (mRecord.pedestrianModelKey.instance == 0)
        mRecord.pedestrianModelKey = mWalkingModelKey;
    set_dispatch_model(kModelPedestrian, mRecord.pedestrianModelKey);
    set_dispatch_model(kModelWalking, mWalkingModelKey);
    return true;
}

void cVQMMyZell::set_dispatch_model(int32 type, const cHBPersistResourceKey& key)
{
    // Without a dispatch the key is kept in the resident's own fields and nothing is sent.
    if (mRecord.dispatch)
        mRecord.dispatch->SetModelBaseResKey(type, key, 0);
}

cHBPersistResourceKey cVQMMyZell::random_walking_key() const
{
    using namespace nsMyZellModels;
    cIVQMAutomataManager* pedestrians = WL::spPedestrianManager;
    if (!pedestrians)
        return {};
    // The manager keeps the only reference to what it makes.
    cIVQMAutomaton* walker =
        pedestrians->CreateAutomaton(kRandomWalkerGroup, cQ3DVector3{0, kWalkerDepth, 0},
                                     kWalkerCreationFlags, {}, nullptr, kWalkerPriority, nullptr);
    if (!walker)
        return {};
    cHBPersistResourceKey key;
    // The key is copied out before Remove, after which the walker must not be used. If the cast
    // fails the key stays as built, and the walker is still removed.
    if (auto* automaton = dynamic_cast<cVQMAutomaton*>(walker))
        key = automaton->GetModelResourceKey(0);
    walker->Remove(true);
    return key;
}

bool cVQMMyZell::GetBitmapBuffer(cIHBBuffer** out)
{
    if (!out)
        return false;
    *out = nullptr;
    // A non-zero bitmapID decides the source for good: if that resource cannot be loaded, the file
    // is not tried.
    if (mRecord.bitmapID != 0)
        return nsMyZellModels::PortraitFromResource(mRecord.bitmapID, out);
    return mRecord.bitmapFile.Strlen() > 0 && nsMyZellModels::PortraitFromFile(mRecord.bitmapFile, out);
}

bool cVQMMyZell::CanZorvanit()
{
    return mRecord.state != kNotInCity && mRecord.dispatch && mRecord.dispatch->CanZorvanit();
}

bool cVQMMyZell::EnterZorvanit()
{
    return CanZorvanit() && mRecord.dispatch->EnterZorvanit();
}

bool cVQMMyZell::ExitZorvanit()
{
    // Does not go through CanZorvanit, so a resident can ask to leave even when the dispatch would
    // refuse a new entry.
    return mRecord.state != kNotInCity && mRecord.dispatch && mRecord.dispatch->ExitZorvanit();
}
