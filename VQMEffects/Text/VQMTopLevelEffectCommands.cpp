/*
 * Handles the effect text's lines that need no description block, plus the small "effectGroup"
 * block. Each handler reads its values from the argument list and writes them to something the
 * parser gives access to: render properties, ID tables, the collection, the effects manager, the
 * test effects or the remaps. The bindings share one piece of state, the parser's group ID, which
 * "effectGroup" sets and "instance" lines read. A missing collection silently drops the result,
 * whereas missing render properties or a missing manager end the line with a parse error.
 */
#include "VQMEffects/Text/VQMTopLevelEffectCommands.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Records/cVQMCameraParams.h"
#include "VQMEffects/Records/cVQMMessageTriggerDescription.h"
#include "VQMEffects/Text/VQMEffectLineArguments.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMEffects/Text/cVQMEffectsParserBlock.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Parser/KZResValues.h"
#include "VQMRes/Parser/cParseError.h"

#include <cmath>

using nKZRes::cParseError;
using nKZRes::tArgumentList;
using nKZRes::tIndexList;
using namespace nVQMEffectLine;

namespace
{
// Where a test effect stands when its line gives no position.
constexpr cQ3DVector3 kTestEffectPosition{512.0f, 100.0f, 512.0f};
// A test effect placed by x and z alone stands this far above the ground.
constexpr float kTestEffectHeight = 4.0f;
// The test effect's speed and target parameters.
constexpr cIVQMVisualEffect::tParamType kSpeedParam = 0;
constexpr cIVQMVisualEffect::tParamType kTargetParam = 5;
// Halvings a single camera zoom value is followed by.
constexpr int kCameraHalvings = 4;

void RenderProperty(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    // The command word counts as an argument, so three means the word, the property name and the
    // value.
    RequireArgumentCount(arguments, 3);
    cIVQMRenderProperties* properties = parser.RenderProperties();
    const char* name = arguments[1].ToChar();
    const cJXString& value = arguments[2];
    if (!properties)
        throw cParseError("Unknown render property");
    // The name decides the type, and the type decides how the value is parsed. Bool is asked
    // first, then int, then float, so a name known to more than one kind goes to the earliest.
    if (const uint32 id = properties->BoolPropertyIDFromName(name); id != cIVQMRenderProperties::kNotFound)
        properties->SetBoolValue(id, nKZRes::ParseBool(value));
    else if (const uint32 id = properties->IntPropertyIDFromName(name);
             id != cIVQMRenderProperties::kNotFound)
        properties->SetIntValue(id, nKZRes::ParseInt(value));
    else if (const uint32 id = properties->FloatPropertyIDFromName(name);
             id != cIVQMRenderProperties::kNotFound)
        properties->SetFloatValue(id, nKZRes::ParseFloat(value));
    else
        throw cParseError("Unknown render property");
}

// The table is a template argument so that each instance has the plain handler signature
// cVQMEffectsParserLine is built from, with no extra data to pass.
template <cVQMEffectsParser::tIDTable tTable> void SetID(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    RequireArgumentCount(arguments, 3);
    const uint32 id = nKZRes::ParseUint(arguments[2]);
    // Names are stored in lower case, so "Foo" and "foo" share one entry, and a later line for the
    // same name replaces the earlier ID.
    parser.IDs(tTable)[LowerName(arguments[1])] = id;
}

// Both ways of binding an effect, "effectID" and "instance", end here, so the lower-casing of
// names is the same for the two.
void Bind(cVQMEffectsParser& parser, const cJXString& name, uint32 group, uint32 instance)
{
    if (cIVQMEffectsCollection* collection = parser.Collection())
        collection->AddEffectBinding(LowerName(name).c_str(), group, instance);
}

void EffectID(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    RequireArgumentCount(arguments, 4);
    const uint32 group = nKZRes::ParseUint(arguments[1]);
    const uint32 instance = nKZRes::ParseUint(arguments[2]);
    Bind(parser, arguments[3], group, instance);
}

void OpenEffectGroup(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    // Only the ID is required; further words on the line are not looked at.
    if (arguments.size() < 2)
        throw cParseError("No ID specified!");
    parser.SetGroupID(nKZRes::ParseUint(arguments[1]));
}

// Closing the block leaves the group ID as it is, so a top-level "instance" line that follows
// still uses the last group opened.
void CloseEffectGroup(cVQMEffectsParser&) {}

void Instance(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    RequireArgumentCount(arguments, 3);
    // After "effectGroup 7", a line "instance 3 fire" binds "fire" to group 7, instance 3. The
    // number comes before the name here, as it does on an "effectID" line.
    Bind(parser, arguments[2], parser.GroupID(), nKZRes::ParseUint(arguments[1]));
}

// Three numbers, or x and z with the point a little above the ground there.
cQ3DVector3 TestEffectPosition(const cJXString& text)
{
    // The position arrives as one argument holding several numbers, so it is split a second time.
    tArgumentList numbers;
    nKZRes::SplitIntoArguments(numbers, text);
    if (numbers.size() > 3)
        throw cParseError("Too many components for a Vector3");
    // Components that are not given stay zero: a single number sets x alone.
    float values[3] = {};
    for (size_t i = 0; i < numbers.size(); ++i)
        values[i] = nKZRes::ParseFloat(numbers[i]);
    if (numbers.size() != 2)
        return {values[0], values[1], values[2]};
    // With two numbers the second is z, not y. For 10 and 20 over ground at altitude 30 the result
    // is (10, 34, 20); with no terrain map the ground counts as 0 and y becomes 4.
    const cITRNTerrainMap* ground = WL::spTerrainMap;
    const float height = ground ? ground->GetAltitude(values[0], values[1]) : 0.0f;
    return {values[0], height + kTestEffectHeight, values[1]};
}

cQ3DTransform PlacedTransform(const cQ3DVector3& translation, float scale)
{
    cQ3DTransform transform;
    transform.translation = translation;
    transform.scale = scale;
    // The mask says which parts of the transform are in use. Scale is marked only when it differs
    // from 1, so an unscaled effect carries a translation alone.
    transform.partMask = cQ3DTransform::kTranslation | (scale != 1.0f ? cQ3DTransform::kScale : 0);
    return transform;
}

void TestEffect(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    const tIndexList positional = Positional(arguments, 1);
    const cJXString& name = arguments[positional[0]];
    const cQ3DVector3 position =
        positional.size() > 1 ? TestEffectPosition(arguments[positional[1]]) : kTestEffectPosition;
    const float sourceScale = TakeFloat(arguments, "sourceScale", 1.0f);
    const float scale = TakeFloat(arguments, "scale", 1.0f);
    tIndexList values;
    cQ3DVector3 translation;
    if (TakeOption(values, arguments, "trans"))
    {
        const auto vector = nKZRes::ParseVector3(arguments[values[0]]);
        translation = {vector[0], vector[1], vector[2]};
    }
    cIVQMEffectsManager* manager = parser.Manager();
    // A name the manager does not know is an error in the text, but a creation that fails for a
    // known name just ends the line without a test effect.
    if (!manager || !manager->HasVisualEffect(name.ToChar()))
        throw cParseError("No such effect");
    cIVQMVisualEffect* made = nullptr;
    if (!manager->CreateVisualEffect(name.ToChar(), &made) || !made)
        return;
    // The smart pointer takes its own reference before the one from CreateVisualEffect is
    // released. In the opposite order the effect could be destroyed before it is used.
    cJXAutoRefCount<cIVQMVisualEffect> effect(made);
    made->Release();
    effect->SetSourceTransform(PlacedTransform(position, sourceScale));
    effect->SetEffectTransform(PlacedTransform(translation, scale));
    // Speed and target are passed on only when the line gives them; otherwise the effect keeps its
    // own values.
    if (TakeOption(values, arguments, "speed"))
    {
        const float speed = nKZRes::ParseFloat(arguments[values[0]]);
        effect->SetFloatParams(kSpeedParam, &speed, 1);
    }
    if (TakeOption(values, arguments, "target"))
    {
        const auto vector = nKZRes::ParseVector3(arguments[values[0]]);
        const cQ3DVector3 target{vector[0], vector[1], vector[2]};
        effect->SetVectorParams(kTargetParam, &target, 1);
    }
    const bool hard = TakeFlag(arguments, "hard");
    // The effect is only put on the parser's list here, together with the transition to use; this
    // handler does not start it.
    parser.TestEffects().Add(effect,
                             hard ? cIVQMVisualEffect::kTransitionHard : cIVQMVisualEffect::kTransitionSoft);
}

void MessageTrigger(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    const tIndexList positional = Positional(arguments, 2);
    cVQMMessageTriggerDescription trigger;
    // The message type is written as a number and comes first, followed by the name of the effect.
    trigger.mMessageType = nKZRes::ParseUint(arguments[positional[0]]);
    trigger.mEffectName = arguments[positional[1]];
    if (cIVQMEffectsCollection* collection = parser.Collection())
        collection->AddMessageTrigger(trigger);
}

void Camera(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    const tIndexList positional = Positional(arguments, 1);
    cVQMCameraParams params;
    // Any zoom values the parameters start with are removed, so the list holds just what the line
    // asks for.
    params.mZoomValues.clear();
    for (const int32 index : positional)
        params.mZoomValues.push_back(nKZRes::ParseFloat(arguments[index]));
    // A single zoom is extended by halving the last entry each time: "camera 8" gives 8, 4, 2, 1
    // and 0.5. Two or more values are taken as written.
    if (positional.size() == 1)
        for (int i = 0; i < kCameraHalvings; ++i)
            params.mZoomValues.push_back(params.mZoomValues.back() / 2.0f);
    float start = 100.0f;
    float end = 101.0f;
    tIndexList values;
    if (TakeOption(values, arguments, "parallax", 2))
    {
        start = nKZRes::ParseFloat(arguments[values[0]]);
        end = nKZRes::ParseFloat(arguments[values[1]]);
    }
    params.mParallaxStart = start;
    // The range is a whole number and never negative: "parallax 50 80.9" gives a start of 50 and a
    // range of 30, and an end before the start gives 0. Without the option, 100 and 101 give a
    // range of 1.
    const float range = std::trunc(end - start);
    params.mParallaxRange = range > 0.0f ? range : 0.0f;
    params.mSize = TakeFloat(arguments, "size", params.mSize);
    params.mSideSwipe = TakeFloat(arguments, "sideSwipe", params.mSideSwipe);
    // The parameters are built afresh for every line, so a second "camera" line does not inherit
    // zooms or options from the first.
    if (cIVQMEffectsCollection* collection = parser.Collection())
        collection->SetCameraParams(params);
}

void SetPriority(tArgumentList& arguments, cVQMEffectsParser& parser)
{
    const tIndexList positional = Positional(arguments, 2);
    cVQMEffectsParser::cEffectRemapping remap;
    remap.mPriority = nKZRes::ParseInt(arguments[positional[1]]);
    // The new name is optional; without it the line sets a priority and leaves mNewName at its
    // initial value.
    if (positional.size() > 2)
        remap.mNewName = arguments[positional[2]];
    const cJXString& name = arguments[positional[0]];
    // try_emplace keeps an existing entry, so the first "setPriority" line for a name wins, unlike
    // the ID tables, where the last one does. The key keeps its case as written.
    parser.Remaps().try_emplace(std::string(name.Data(), name.Strlen()), remap);
}
} // namespace

void VQMRegisterTopLevelEffectCommands(cVQMEffectsParser& parser)
{
    using cLine = cVQMEffectsParserLine;
    parser.RegisterCommand("renderprop", new cLine(&RenderProperty));
    parser.RegisterCommand("textureID", new cLine(&SetID<cVQMEffectsParser::kTextureIDs>));
    parser.RegisterCommand("modelID", new cLine(&SetID<cVQMEffectsParser::kModelIDs>));
    parser.RegisterCommand("soundID", new cLine(&SetID<cVQMEffectsParser::kSoundIDs>));
    parser.RegisterCommand("brushID", new cLine(&SetID<cVQMEffectsParser::kBrushIDs>));
    parser.RegisterCommand("effectID", new cLine(&EffectID));
    parser.RegisterCommand("effectGroup", new cVQMEffectsParserBlock(&OpenEffectGroup, &CloseEffectGroup,
                                                                     {{"instance", &Instance}}));
    // Registered a second time so that "instance" also works outside the block, with the same
    // handler and the same stored group.
    parser.RegisterCommand("instance", new cLine(&Instance));
    parser.RegisterCommand("testEffect", new cLine(&TestEffect));
    parser.RegisterCommand("messageTrigger", new cLine(&MessageTrigger));
    parser.RegisterCommand("camera", new cLine(&Camera));
    parser.RegisterCommand("setPriority", new cLine(&SetPriority));
}
