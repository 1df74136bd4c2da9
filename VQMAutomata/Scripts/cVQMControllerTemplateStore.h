#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class cIKZLua;
struct tControllerTemplate;

// The controller templates the automata scripts define in the global tables
// "attractor" and "generator", by name. Templates are read before the
// groups (groups name them), linked to the automata groups once those
// exist, and then stay unchanged until Clear; controllers keep pointers to
// them.
class cVQMControllerTemplateStore
{
public:
    using tTemplateMap = std::map<std::string, std::unique_ptr<tControllerTemplate>>;
    // The group ID of an automata group's name, or false when no automata
    // group has that name.
    using tAutomataGroupLookup = std::function<bool(const cJXString& name, uint32& groupID)>;

    cVQMControllerTemplateStore();
    cVQMControllerTemplateStore(const cVQMControllerTemplateStore&) = delete;
    cVQMControllerTemplateStore& operator=(const cVQMControllerTemplateStore&) = delete;
    ~cVQMControllerTemplateStore();

    // A new template of the kind (a controller class ID) under the name;
    // null, and a diagnostic, when the kind is unknown or the name taken.
    tControllerTemplate* CreateControllerTemplate(const cJXString& name, uint32 kind);
    const tControllerTemplate* GetControllerTemplate(const cJXString& name) const;
    const tTemplateMap& GetControllerTemplateMap() const { return mTemplates; }

    // The import steps, in this order once the scripts have run: both kinds
    // before the groups are read, the linking after.
    void ImportAttractorTemplates(cIKZLua* lua);
    void ImportGeneratorTemplates(cIKZLua* lua);
    void LinkControllerTemplates(const tAutomataGroupLookup& automataGroupID);

    // Deletes every template.
    void Clear();

private:
    void ImportTemplates(cIKZLua* lua, const char* globalName, uint32 kind);
    // The template to fill for the entry, or null when the name belongs to
    // a template of the other kind.
    tControllerTemplate* TemplateForEntry(const cJXString& name, uint32 kind);

    tTemplateMap mTemplates;
};
