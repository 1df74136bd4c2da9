/*
 * Runs visual effects at the reg points of a model, in a table keyed by point name. Init fills the
 * table from points whose names carry the effect prefix, and AddRegEffect puts in others or
 * replaces them. Starting and stopping work on the whole table or on the entries that share an
 * effect name. Update joins the model's transform with the point's placement for the current frame
 * and passes the result to the started effects. Entries point at placements held by the model's
 * data, so the table is emptied before the model is let go.
 */
#include "VQMEffects/Components/cVQMModelRegEffects.h"

#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cIQ3DResModel.h"
#include "Q3DLib/cQ3DAnimInfo.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
constexpr cIVQMVisualEffect::tParamType kEmitVelocityParam = 15;

// The result points into the model's own animation data and is not the caller's to free. It is
// null when any link on the way is missing.
const cQ3DRegPoints* RegPointsOf(cIQ3DModelInstance* model)
{
    cIQ3DResModel* resource = model ? model->GetResModel() : nullptr;
    const cQ3DAnimInfo* info = resource ? resource->GetAnimInfo() : nullptr;
    return info ? &info->mRegPoints : nullptr;
}

// "fx_smoke" and "fx_2_smoke" both name smoke; "fx_12fire" names 12fire;
// a point without the prefix names none (empty).
std::string EffectNameOfPoint(const std::string& point)
{
    const size_t prefix = std::strlen(cVQMModelRegEffects::kRegEffectPrefix);
    if (point.compare(0, prefix, cVQMModelRegEffects::kRegEffectPrefix) != 0)
        return {};
    std::string rest = point.substr(prefix);
    const size_t underscore = rest.find('_');
    // The first character alone is tested for a digit, so "fx_2nd_smoke" also names smoke. A bare
    // prefix leaves an empty name, which the caller treats like a point without the prefix.
    if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0])) && underscore != std::string::npos)
        rest.erase(0, underscore + 1);
    return rest;
}

cJXString Text(const std::string& text)
{
    cJXString made;
    made.FromChar(text.c_str());
    return made;
}

cJXAutoRefCount<cIVQMVisualEffect> MadeEffect(cIVQMEffectsManager& manager, const cJXString& name)
{
    cIVQMVisualEffect* made = nullptr;
    if (!manager.CreateVisualEffect(name.ToChar(), &made) || !made)
        return nullptr;
    // The counted pointer takes its reference before the one from creation is released. The other
    // way round, the effect could be destroyed in between.
    cJXAutoRefCount<cIVQMVisualEffect> effect(made);
    made->Release();
    return effect;
}
} // namespace

bool cVQMModelRegEffects::Init()
{
    if (mpModel)
        InitEffectsList();
    return true;
}

bool cVQMModelRegEffects::Shutdown()
{
    // The entries go first because their placement pointers lead into the model's data.
    ClearEffectsList();
    mpModel = nullptr;
    return true;
}

void cVQMModelRegEffects::ClearEffectsList()
{
    // Erasing an entry merely drops a reference, so the effect is stopped first in case someone
    // else still holds it.
    for (auto& [point, entry] : mRegEffects)
        if (entry.mpEffect)
            entry.mpEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
    mRegEffects.clear();
}

void cVQMModelRegEffects::SetModel(cIQ3DModelInstance* model)
{
    if (model == mpModel)
        return;
    // The table is left empty for the new model; Init has to be called to fill it from the new
    // points.
    Shutdown();
    mpModel = model;
}

void cVQMModelRegEffects::InitEffectsList()
{
    const cQ3DRegPoints* points = RegPointsOf(mpModel);
    if (!points)
        return;
    points->ForEach(
        [this](const std::string& point, const tTransforms& placements)
        {
            // The full point name is the key, so "fx_smoke" and "fx_2_smoke" become two entries
            // with the same effect name, and a call by name reaches both.
            const std::string effectName = EffectNameOfPoint(point);
            if (!effectName.empty())
                AddRegEffect(Text(point), Text(effectName), &placements);
        });
}

cIVQMVisualEffect* cVQMModelRegEffects::AddRegEffect(const cJXString& point, const cJXString& effectName)
{
    // A point the model does not have may still carry an effect: with no placements found, it gets
    // the default transform from Placement.
    const cQ3DRegPoints* points = RegPointsOf(mpModel);
    return AddRegEffect(point, effectName, points ? points->Find(point.ToChar()) : nullptr);
}

cIVQMVisualEffect* cVQMModelRegEffects::AddRegEffect(const cJXString& point, const cJXString& effectName,
                                                     const tTransforms* placements)
{
    cIVQMEffectsManager* manager = WL::spEffectsManager;
    if (!manager)
        return nullptr;
    const std::string key = point.ToChar();
    // This makes an empty entry when the point has none yet, which is why a failed creation below
    // has to erase it again.
    tRegEffect& entry = mRegEffects[key];
    if (entry.mpEffect)
    {
        // The old effect is stopped and dropped before the new one is made, so if creation fails
        // the point ends up with no effect at all.
        entry.mpEffect->Stop(cIVQMVisualEffect::kTransitionHard);
        entry.mpEffect = nullptr;
    }
    entry.mpEffect = MadeEffect(*manager, effectName);
    if (!entry.mpEffect)
    {
        mRegEffects.erase(key);
        return nullptr;
    }
    entry.mpTransforms = placements;
    entry.mEffectName = effectName;
    // The table keeps its reference; a caller who needs the effect beyond the life of the entry
    // must take one of its own.
    return entry.mpEffect;
}

cIVQMVisualEffect* cVQMModelRegEffects::FindRegEffect(const cJXString& point)
{
    const auto found = mRegEffects.find(point.ToChar());
    return found == mRegEffects.end() ? nullptr : static_cast<cIVQMVisualEffect*>(found->second.mpEffect);
}

void cVQMModelRegEffects::RemoveRegEffect(const cJXString& point)
{
    const auto found = mRegEffects.find(point.ToChar());
    if (found == mRegEffects.end())
        return;
    if (found->second.mpEffect)
        found->second.mpEffect->Stop(cIVQMVisualEffect::kTransitionHard);
    mRegEffects.erase(found);
}

void cVQMModelRegEffects::StartAllEffects(tTransitionType transition)
{
    // Effects already running are passed over, so calling this again does not restart them.
    for (auto& [point, entry] : mRegEffects)
        if (entry.mpEffect && !entry.mpEffect->IsStarted())
            entry.mpEffect->Start(transition);
}

void cVQMModelRegEffects::StopAllEffects(tTransitionType transition)
{
    for (auto& [point, entry] : mRegEffects)
        if (entry.mpEffect && entry.mpEffect->IsStarted())
            entry.mpEffect->Stop(transition);
}

// Calls act on the entries with this effect name and tells whether there were any. The table is
// being walked meanwhile, so act must not erase entries.
template <class tAct> bool cVQMModelRegEffects::ForEachNamed(const cJXString& name, tAct act)
{
    bool matched = false;
    for (auto& [point, entry] : mRegEffects)
    {
        if (!entry.mpEffect || !entry.mEffectName.IsEqual(name, false))
            continue;
        matched = true;
        act(entry);
    }
    return matched;
}

bool cVQMModelRegEffects::AddAndStart(const cJXString& name, tTransitionType transition)
{
    // The name serves as point and effect alike, so the effect lands on a point of exactly that
    // name if the model has one. An entry already under that key is replaced.
    cIVQMVisualEffect* added = AddRegEffect(name, name);
    if (added)
        added->Start(transition);
    return added != nullptr;
}

bool cVQMModelRegEffects::StartNamedEffects(const cJXString& name, tTransitionType transition,
                                            bool addIfMissing)
{
    // Unlike StartAllEffects, this sends Start to running effects as well and leaves it to them
    // whether to begin again.
    if (ForEachNamed(name, [transition](tRegEffect& entry) { entry.mpEffect->Start(transition); }))
        return true;
    return addIfMissing && AddAndStart(name, transition);
}

void cVQMModelRegEffects::StopNamedEffects(const cJXString& name, tTransitionType transition)
{
    ForEachNamed(name,
                 [transition](tRegEffect& entry)
                 {
                     if (entry.mpEffect->IsStarted())
                         entry.mpEffect->Stop(transition);
                 });
}

void cVQMModelRegEffects::ToggleNamedEffects(const cJXString& name, tTransitionType transition,
                                             bool addIfMissing)
{
    // Entries are switched one by one: of two with the same name, one running and one stopped, the
    // two trade states.
    const bool matched = ForEachNamed(name,
                                      [transition](tRegEffect& entry)
                                      {
                                          if (entry.mpEffect->IsStarted())
                                              entry.mpEffect->Stop(transition);
                                          else
                                              entry.mpEffect->Start(transition);
                                      });
    if (!matched && addIfMissing)
        AddAndStart(name, transition);
}

void cVQMModelRegEffects::RecreateNamedEffects(const cJXString& name, tTransitionType transition,
                                               bool addIfMissing)
{
    cIVQMEffectsManager* manager = WL::spEffectsManager;
    if (!manager)
        return;
    const bool matched = ForEachNamed(name,
                                      [&](tRegEffect& entry)
                                      {
                                          // The entry keeps its point and placements and changes
                                          // its effect alone. If creation fails it stays in the
                                          // table without an effect, which is why the loops over
                                          // the table test the pointer.
                                          entry.mpEffect = MadeEffect(*manager, name);
                                          if (entry.mpEffect)
                                              entry.mpEffect->Start(transition);
                                      });
    if (!matched && addIfMissing)
        AddAndStart(name, transition);
}

int32 cVQMModelRegEffects::CurrentFrame() const
{
    // A model that is not animated counts as standing at frame 0. The reference gained from the
    // query is given back once the frame is read.
    cIQ3DModelInstanceAnimated* animated = nullptr;
    if (!mpModel ||
        !mpModel->QueryInterface(cIQ3DModelInstanceAnimated::kIID, reinterpret_cast<void**>(&animated)))
        return 0;
    const int32 frame = animated->GetFrame();
    animated->Release();
    return frame;
}

// A frame past the point's placements uses its last one, so that a point
// placed for fewer frames than the model has stays where it was last.
cQ3DTransform cVQMModelRegEffects::Placement(const tRegEffect& entry, int32 frame)
{
    cQ3DTransform placement;
    if (!entry.mpTransforms || entry.mpTransforms->empty())
        return placement;
    const size_t last = entry.mpTransforms->size() - 1;
    // With four placements, frame 7 uses index 3 and frame -1 uses index 0. The list is known not
    // to be empty here, so the subtraction above cannot wrap.
    const cQ3DRegPoints::cTransform& at =
        (*entry.mpTransforms)[frame < 0 ? 0 : std::min(size_t(frame), last)];
    placement.Rotate(at.mAxis, at.mAngle);
    placement.translation = at.mOffset;
    // The offset was written straight into the field, so the bit that marks a translation is set
    // by hand.
    placement.partMask |= cQ3DTransform::kTranslation;
    return placement;
}

template <class tPlace> bool cVQMModelRegEffects::ForEachStarted(tPlace place)
{
    if (!mpModel || mRegEffects.empty())
        return false;
    // The frame is read once, so the effects are all placed for the same pose. The result is true
    // for a model with entries even when none of them is started.
    const int32 frame = CurrentFrame();
    for (auto& [point, entry] : mRegEffects)
        if (entry.mpEffect && entry.mpEffect->IsStarted())
            place(entry.mpEffect, Placement(entry, frame));
    return true;
}

bool cVQMModelRegEffects::Update()
{
    PlaceEffects(nullptr);
    return true;
}

// The position is where the owner stands, which the model's own transform
// already gives.
bool cVQMModelRegEffects::Update(const cQ3DVector3&, const cQ3DVector3& direction, float speed)
{
    // The speed scales the direction as given: (0, 0, 1) at speed 5 gives (0, 0, 5), while a
    // direction not of length 1 would change the speed.
    const cQ3DVector3 velocity = direction * speed;
    PlaceEffects(&velocity);
    return true;
}

void cVQMModelRegEffects::PlaceEffects(const cQ3DVector3* velocity)
{
    cQ3DTransform model;
    if (mpModel)
        mpModel->GetTransform(model);
    ForEachStarted(
        [&](cIVQMVisualEffect* effect, const cQ3DTransform& placement)
        {
            // The product is built on a copy, because the model's transform is needed unchanged
            // for the next effect. The order of the two factors matters.
            cQ3DTransform placed = model;
            placed *= placement;
            effect->SetSourceTransform(placed);
            if (velocity)
                effect->SetVectorParams(kEmitVelocityParam, velocity, 1);
        });
}

bool cVQMModelRegEffects::GetCurrentEffects(std::vector<CurrentEffectItem>& items)
{
    // The list is cleared even when false is returned. The placements are relative to the model,
    // without its own transform, unlike those that Update hands to the effects.
    items.clear();
    return ForEachStarted(
        [&items](cIVQMVisualEffect* effect, const cQ3DTransform& placement) {
            items.push_back({effect, placement});
        });
}
