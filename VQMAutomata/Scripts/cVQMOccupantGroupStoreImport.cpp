#include "VQMAutomata/Scripts/cVQMOccupantGroupStore.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "KZLua/cIKZLua.h"
#include "VQMAutomata/Scripts/VQMDriveParamsImport.h"
#include "VQMAutomata/Scripts/VQMScriptTableWalk.h"
#include "VQMAutomata/Scripts/VQMScriptValues.h"
#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Lua/KZLuaTableRef.h"

#include <cstring>
#include <utility>
#include <vector>

namespace
{
using VQMScriptTableWalk::ForEachTableEntry;
using VQMScriptTableWalk::WithField;

// A number or a numeric text; a text that is no number gives 0, other
// types the default.
float ReadPercentage(cIKZLua* lua, int tableIndex)
{
    float percentage = 1.0f;
    WithField(lua, "percentage", tableIndex,
              [&](int value)
              {
                  if (lua->IsNumber(value) || lua->Type(value) == cIHBLua5Thread::kTypeString)
                      percentage = nHBLua5Numbers::NarrowToFloat(lua->ToNumber(value));
              });
    return percentage;
}

void ReadAnimOffsets(cIKZLua* lua, int tableIndex, std::map<std::string, uint32>& offsets)
{
    offsets.clear();
    WithField(lua, "anims", tableIndex,
              [&](int anims)
              {
                  if (!lua->IsTable(anims))
                      return;
                  KZLuaTableRef walk(lua, anims);
                  for (bool more = walk.begin(); more; more = walk.next())
                  {
                      // Only text keys: converting another key would break the walk.
                      if (lua->Type(-2) != cIHBLua5Thread::kTypeString)
                          continue;
                      uint32 offset = 0;
                      VQMScriptValues::NumberOrHexAt(lua, lua->GetTop(), offset);
                      offsets.emplace(std::string(lua->ToString(-2), lua->Strlen(-2)), offset);
                  }
              });
}

void ReadParentRef(cIKZLua* lua, int tableIndex, cVQMOccupantGroupTemplate& group)
{
    WithField(lua, "_parent", tableIndex,
              [&](int parent)
              {
                  if (!lua->IsTable(parent))
                      return;
                  VQMScriptValues::DropTableRef(lua, group.mParentTableRef);
                  group.mParentTableRef = VQMScriptValues::TakeTableRef(lua, parent);
              });
}

// Marks the table as the group's, bypassing the table's metamethods.
void StoreGroupHandle(cIKZLua* lua, int tableIndex, cVQMOccupantGroupTemplate& group)
{
    lua->PushString(cVQMOccupantGroupStore::kGroupHandleField);
    cVQMOccupantGroupTemplate* handle = &group;
    std::memcpy(lua->NewUserData(sizeof handle), &handle, sizeof handle);
    lua->RawSet(tableIndex);
    VQMScriptValues::DropTableRef(lua, group.mOwnTableRef);
    group.mOwnTableRef = VQMScriptValues::TakeTableRef(lua, tableIndex);
}

void ReadSpeedRange(cIKZLua* lua, int tableIndex, cVQMOccupantGroupTemplate& group)
{
    group.mMinKph = group.mMaxKph = 0;
    WithField(lua, "kph", tableIndex,
              [&](int kph)
              {
                  std::vector<int32> range;
                  if (!KZLuaHelp::ReadTableAsArray(lua, range, kph) || range.empty())
                      return;
                  group.mMinKph = range[0];
                  if (range.size() >= 2)
                      group.mMaxKph = range[1];
              });
}

// The first of the three layouts whose table is there.
void ReadDriveParams(cIKZLua* lua, int tableIndex, cVQMOccupantGroupTemplate& group)
{
    using tImport = bool (*)(cIKZLua*, int, tAutomataDriveParams*);
    struct tLayout
    {
        const char* mKey;
        tImport mImport;
    };
    static constexpr tLayout kLayouts[] = {
        {"airplane", &VQMDriveParamsImport::ImportAirplaneParams},
        {"helicopter", &VQMDriveParamsImport::ImportHelicopterParams},
        {"WatercraftDriveParams", &VQMDriveParamsImport::ImportWatercraftParams}};
    group.AdoptDriveParams(nullptr);
    for (const tLayout& layout : kLayouts)
    {
        WithField(lua, layout.mKey, tableIndex,
                  [&](int params)
                  {
                      if (group.mpDriveParams || !lua->IsTable(params))
                          return;
                      layout.mImport(lua, params,
                                     group.AdoptDriveParams(std::make_unique<tAutomataDriveParams>()));
                  });
    }
}

void ReadPlayerDriveParams(cIKZLua* lua, int tableIndex, cVQMOccupantGroupTemplate& group)
{
    group.AdoptPlayerDriveParams(nullptr);
    WithField(lua, "playerdrive", tableIndex,
              [&](int params)
              {
                  if (!lua->IsTable(params))
                      return;
                  VQMDriveParamsImport::ImportPlayerDriveParams(
                      lua, params,
                      group.AdoptPlayerDriveParams(std::make_unique<tAutomataPlayerDriveParams>()));
              });
}

tKeyEffect ReadKeyEffect(cIKZLua* lua, int tableIndex, uint32& command)
{
    tKeyEffect effect;
    KZLuaHelp::ReadTableField(lua, "cmd", command, tableIndex);
    KZLuaHelp::ReadTableField(lua, "fx", effect.mEffectName, tableIndex);
    KZLuaHelp::ReadTableField(lua, "bone", effect.mBoneName, tableIndex);
    KZLuaHelp::ReadTableField(lua, "controller", effect.mControllerName, tableIndex);
    static constexpr std::pair<const char*, uint32> kFlagKeys[] = {
        {"hold", tKeyEffect::kFlagHold},
        {"one_shot", tKeyEffect::kFlagOneShot},
        {"hard_transition", tKeyEffect::kFlagHardTransition},
        {"override", tKeyEffect::kFlagOverride}};
    for (const auto& [key, flag] : kFlagKeys)
        if (bool set = false; KZLuaHelp::ReadTableField(lua, key, set, tableIndex) && set)
            effect.mFlags |= flag;
    if (effect.mEffectName.Strlen() != 0)
        effect.mFlags |= tKeyEffect::kFlagHasEffect;
    if (effect.mControllerName.Strlen() != 0)
        effect.mFlags |= tKeyEffect::kFlagHasController;
    return effect;
}

// An entry of three texts, type, group and instance, each hexadecimal.
bool ReadResourceKeyEntry(cIKZLua* lua, int entry, cHBPersistResourceKey& key)
{
    uint32 parts[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        lua->RawGetI(entry, i + 1);
        const bool text = VQMScriptValues::HexAt(lua, lua->GetTop(), parts[i]);
        lua->Pop(1);
        if (!text)
            return false;
    }
    key = {parts[0], parts[1], parts[2]};
    return true;
}
} // namespace

void cVQMOccupantGroupStore::ImportAutomataGroups(cIKZLua* lua)
{
    VQMScriptTableWalk::ForEachNamedTable(lua, "automata_group",
                                          [&](const cJXString& name, int16 table)
                                          {
                                              cVQMOccupantGroupTemplate* group =
                                                  ImportSingleOccupantGroup(lua, name, table);
                                              if (!group)
                                                  return;
                                              AddNamed(mAutomataGroups, name, group);
                                              ImportAutomataKeys(lua, table, *group);
                                          });
}

void cVQMOccupantGroupStore::ImportOccupantGroups(cIKZLua* lua)
{
    VQMScriptTableWalk::ForEachNamedTable(lua, "occupant_group",
                                          [&](const cJXString& name, int16 table)
                                          { ImportSingleOccupantGroup(lua, name, table); });
}

cVQMOccupantGroupTemplate*
cVQMOccupantGroupStore::ImportSingleOccupantGroup(cIKZLua* lua, const cJXString& name, int16 tableIndex)
{
    uint32 groupID = 0;
    VQMScriptValues::ReadNumberOrHexField(lua, "group_id", tableIndex, groupID);
    cVQMOccupantGroupTemplate* group = GetOccupantGroup(name);
    if (!group)
        group = CreateOccupantGroup(name, groupID, false);
    if (!group)
        return nullptr;
    group->mPercentage = ReadPercentage(lua, tableIndex);
    ReadControllers(lua, tableIndex, *group);
    if (!WithField(lua, "models", tableIndex,
                   [&](int models) { ReadGUIDTable(lua, int16(models), group->mModels); }))
        group->mModels.clear();
    ReadAnimOffsets(lua, tableIndex, group->mAnimOffsets);
    ReadParentRef(lua, tableIndex, *group);
    VQMScriptValues::ReadNumberOrHexField(lua, "class_id", tableIndex, group->mClassID);
    StoreGroupHandle(lua, tableIndex, *group);
    return group;
}

void cVQMOccupantGroupStore::ReadControllers(cIKZLua* lua, int tableIndex,
                                             cVQMOccupantGroupTemplate& group) const
{
    const bool listed =
        WithField(lua, "controllers", tableIndex,
                  [&](int controllers)
                  {
                      std::vector<cJXString> names;
                      if (!KZLuaHelp::ReadTableAsArray(lua, names, controllers))
                          return;
                      for (const cJXString& name : names)
                          if (const tControllerTemplate* found =
                                  mControllerTemplateOf ? mControllerTemplateOf(name) : nullptr)
                              group.mControllerTemplates.push_back(found);
                  });
    if (!listed)
        group.mControllerTemplates.clear();
}

void cVQMOccupantGroupStore::ImportAutomataKeys(cIKZLua* lua, int tableIndex,
                                                cVQMOccupantGroupTemplate& group)
{
    WithField(lua, "trailers", tableIndex,
              [&](int trailers)
              {
                  std::vector<cJXString> names;
                  if (KZLuaHelp::ReadTableAsArray(lua, names, trailers))
                      group.mTrailerNames = std::move(names);
              });
    ReadSpeedRange(lua, tableIndex, group);
    ReadDriveParams(lua, tableIndex, group);
    ReadPlayerDriveParams(lua, tableIndex, group);
    VQMScriptValues::ReadHexField(lua, "csi_image", tableIndex, group.mCSIImage);
    VQMScriptValues::ReadHexField(lua, "source_building", tableIndex, group.mSourceBuildingGroup);
    WithField(lua, "key_effects", tableIndex,
              [&](int effects) { ImportKeyEffectsTable(lua, effects, group); });
}

void cVQMOccupantGroupStore::ImportKeyEffectsTable(cIKZLua* lua, int tableIndex,
                                                   cVQMOccupantGroupTemplate& group)
{
    ForEachTableEntry(lua, tableIndex,
                      [&](int entry)
                      {
                          uint32 command = 0;
                          const tKeyEffect effect = ReadKeyEffect(lua, entry, command);
                          if (effect.mEffectName.Strlen() != 0)
                              group.mKeyEffects.emplace(uint8(command), effect);
                      });
}

void cVQMOccupantGroupStore::ReadGUIDTable(cIKZLua* lua, int16 tableIndex,
                                           std::vector<cHBPersistResourceKey>& keys)
{
    keys.clear();
    ForEachTableEntry(lua, tableIndex,
                      [&](int entry)
                      {
                          if (cHBPersistResourceKey key; ReadResourceKeyEntry(lua, entry, key))
                              keys.push_back(key);
                      });
}
