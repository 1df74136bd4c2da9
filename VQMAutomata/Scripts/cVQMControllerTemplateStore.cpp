/*
 * Builds controller templates from script tables, owns them by name and later resolves the group
 * names they carry. Both imports run through ImportTemplates, which gets a new or existing
 * template from TemplateForEntry and fills it from the entry's table. Attractors and generators
 * share one map, so a name can belong to only one of the two kinds. LinkControllerTemplates turns
 * group names into IDs and must wait until the automata groups exist. Template pointers handed out
 * stay good until Clear or the store's destruction.
 */
#include "VQMAutomata/Scripts/cVQMControllerTemplateStore.h"

#include "KZLua/cIKZLua.h"
#include "VQMAutomata/Controllers/cVQMAutomataController.h"
#include "VQMAutomata/Controllers/tAttractorTemplate.h"
#include "VQMAutomata/Controllers/tControllerTemplate.h"
#include "VQMAutomata/Controllers/tGeneratorTemplate.h"
#include "VQMAutomata/Scripts/VQMControllerTemplateReaders.h"
#include "VQMAutomata/Scripts/VQMControllerTemplateValues.h"
#include "VQMAutomata/Scripts/VQMScriptTableWalk.h"
#include "VQMAutomata/Scripts/VQMScriptValues.h"

#include <string>
#include <utility>

namespace
{
std::string TemplateKey(const cJXString& name)
{
    return std::string(name.Data(), name.Strlen());
}

const char* KindWord(uint32 kind)
{
    return kind == cVQMAutomataController::kAttractorType ? "attractor" : "generator";
}

void ImportKindKeys(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate)
{
    if (controllerTemplate.controllerType == cVQMAutomataController::kAttractorType)
    {
        // Zeroed before the read, so a count from an earlier fill of the same template does not
        // carry over.
        controllerTemplate.maxCount = 0;
        VQMControllerTemplateValues::ReadNumber(lua, "max_count", tableIndex, controllerTemplate.maxCount);
    }
    else
        VQMControllerTemplateReaders::ImportGeneratorKeys(
            lua, tableIndex, static_cast<tGeneratorTemplate&>(controllerTemplate));
}
} // namespace

cVQMControllerTemplateStore::cVQMControllerTemplateStore() = default;

// Defined here and not in the header, where tControllerTemplate is only declared: destroying the
// map's unique_ptr elements needs the complete type.
cVQMControllerTemplateStore::~cVQMControllerTemplateStore() = default;

tControllerTemplate* cVQMControllerTemplateStore::CreateControllerTemplate(const cJXString& name, uint32 kind)
{
    std::unique_ptr<tControllerTemplate> made{cVQMAutomataController::CreateTemplateInstance(name, kind)};
    if (!made)
        return nullptr;
    // When the name is taken, try_emplace leaves made untouched, so the new template is freed on
    // return and the existing one stays as it was.
    auto [at, added] = mTemplates.try_emplace(TemplateKey(name), std::move(made));
    if (!added)
    {
        VQMScriptValues::LogDiagnostic(
            "Couldn't create controller template named \"%s\".  Name already exists?", name.ToChar());
        return nullptr;
    }
    return at->second.get();
}

const tControllerTemplate* cVQMControllerTemplateStore::GetControllerTemplate(const cJXString& name) const
{
    const auto at = mTemplates.find(TemplateKey(name));
    return at == mTemplates.end() ? nullptr : at->second.get();
}

void cVQMControllerTemplateStore::ImportAttractorTemplates(cIKZLua* lua)
{
    ImportTemplates(lua, "attractor", cVQMAutomataController::kAttractorType);
}

void cVQMControllerTemplateStore::ImportGeneratorTemplates(cIKZLua* lua)
{
    ImportTemplates(lua, "generator", cVQMAutomataController::kGeneratorType);
}

void cVQMControllerTemplateStore::ImportTemplates(cIKZLua* lua, const char* globalName, uint32 kind)
{
    VQMScriptTableWalk::ForEachNamedTable(
        lua, globalName,
        [&](const cJXString& name, int16 table)
        {
            tControllerTemplate* controllerTemplate = TemplateForEntry(name, kind);
            if (!controllerTemplate)
                return;
            controllerTemplate->name = name;
            // The downcasts here and in ImportKindKeys rely on TemplateForEntry, which turns away
            // an existing template of the other kind.
            if (kind == cVQMAutomataController::kAttractorType)
                VQMControllerTemplateReaders::ImportAttractorKeys(
                    lua, table, static_cast<tAttractorTemplate&>(*controllerTemplate));
            VQMControllerTemplateReaders::ImportSharedKeys(lua, table, *controllerTemplate);
            ImportKindKeys(lua, table, *controllerTemplate);
        });
}

tControllerTemplate* cVQMControllerTemplateStore::TemplateForEntry(const cJXString& name, uint32 kind)
{
    // An entry whose name already has a template of this kind fills that template again, so
    // pointers to it remain valid.
    const auto at = mTemplates.find(TemplateKey(name));
    if (at == mTemplates.end())
        return CreateControllerTemplate(name, kind);
    if (at->second->controllerType != kind)
    {
        VQMScriptValues::LogDiagnostic("Couldn't create %s template \"%s\", it already exists of type %d!",
                                       KindWord(kind), name.ToChar(), int(at->second->controllerType));
        return nullptr;
    }
    return at->second.get();
}

void cVQMControllerTemplateStore::LinkControllerTemplates(const tAutomataGroupLookup& automataGroupID)
{
    for (auto& [name, controllerTemplate] : mTemplates)
    {
        // Linking works once per import: the IDs are rebuilt from the names, and the names are
        // then discarded. A second run without a new import would leave the ID list empty.
        controllerTemplate->automataGroups.clear();
        // Unknown names are dropped silently and the order is kept: for names A, B and C with B
        // unknown, the list holds the IDs of A and C.
        for (const cJXString& groupName : controllerTemplate->automataGroupNames)
            if (uint32 groupID = 0; automataGroupID(groupName, groupID))
                controllerTemplate->automataGroups.push_back(groupID);
        controllerTemplate->automataGroupNames.clear();
    }
}

void cVQMControllerTemplateStore::Clear()
{
    mTemplates.clear();
}
