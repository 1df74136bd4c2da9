#include "Platform/StarterData/Effects/GameDataPackedEffects.h"

#include "Platform/StarterData/Effects/GameDataEffects.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMEffects/Records/cVQMEffectsResource.h"
#include "VQMEffects/Records/cVQMEffectsResourceFactory.h"
#include "VQMEffects/Text/cVQMEffectsParser.h"
#include "VQMRes/Parser/cParseError.h"

#include <sstream>

namespace GameDataFolder
{
namespace
{
// What the parser takes for the game's effects manager: the resource's
// collection is where the descriptions go. It places no effects.
class cResourceFiller final : public cIVQMEffectsManager
{
public:
    explicit cResourceFiller(cVQMEffectsResource& resource) : mResource(resource) {}

    // Answers for the collection alone and passes that request on to the resource; for any other
    // interface it returns false and leaves out untouched.
    bool QueryInterface(uint32 iid, void** out) override
    {
        return iid == cIVQMEffectsCollection::kIID && mResource.QueryInterface(iid, out);
    }
    // Lives on the stack of the compile, longer than the parser's hold.
    uint32 AddRef() override { return 1; }
    // Never deletes: the object is a local of PackedEffects, and a count that reached zero must
    // not free it.
    uint32 Release() override { return 1; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool HasVisualEffect(const char*) const override { return false; }
    bool CreateVisualEffect(const char*, cIVQMVisualEffect**) override { return false; }
    bool CreateVisualEffect(uint32, uint32, cIVQMVisualEffect**) override { return false; }
    void GetStatsString(cJXString&) override {}
    cIVQMEffectMaps* GetEffectMaps() override { return nullptr; }
    float GetTallestBuildingAltitude() const override { return 0.0f; }
    void FinalRelease() override {}

private:
    // Borrowed without a reference, so the resource has to outlive this object.
    cVQMEffectsResource& mResource;
};

// Every line through the parser; false, with the reason, at the first one
// that does not parse.
bool ParseLines(cVQMEffectsParser& parser, const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    // Counts from 1, blank and comment lines included, so the number in the error is the line's
    // place in the generated text.
    for (int number = 1; std::getline(lines, line); ++number)
    {
        // The parser reports a bad line by throwing. Only its own error type becomes a return
        // value here; any other exception passes through and skips the closing calls in
        // PackedEffects.
        try
        {
            parser.ParseCommand(cJXString(line.c_str()));
        }
        catch (const nKZRes::cParseError& failure)
        {
            error = std::string(failure.What()) + " at line " + std::to_string(number);
            return false;
        }
    }
    return true;
}
} // namespace

cJXAutoRefCount<cVQMEffectsResource> PackedEffects(const std::string& text, std::string& error)
{
    // The order of these locals matters: they go in reverse, so the parser's reference is dropped
    // before the filler it was given, and the filler before this function's hold on the resource.
    cJXAutoRefCount<cVQMEffectsResource> resource(new cVQMEffectsResource);
    resource->SetName(kPackedEffectsName);
    cResourceFiller filler(*resource);
    cJXAutoRefCount<cVQMEffectsParser> parser(new cVQMEffectsParser);
    parser->Init();
    parser->SetManager(&filler);
    parser->ParseBegin();
    const bool parsed = ParseLines(*parser, text, error);
    // Only a text that parsed to its end is reported as a success; ParseEnd follows in both cases,
    // to close what ParseBegin opened.
    if (parsed)
        parser->ParseEndSuccess();
    parser->ParseEnd();
    // Takes the filler away from the parser while it still exists, as it lives only as long as
    // this call.
    parser->SetManager(nullptr);
    parser->Shutdown();
    // After a failure the half-filled resource is not handed out, and the local reference to it is
    // dropped on return.
    return parsed ? resource : nullptr;
}

bool WritePackedEffects(cPackageWriter& package, std::string& error)
{
    // The reason PackedEffects leaves in error is kept and gets a prefix below, where the right
    // side is built before error is overwritten.
    const cJXAutoRefCount<cVQMEffectsResource> resource = PackedEffects(StarterEffectsText(), error);
    if (!resource)
        return error = "the starter effects do not parse: " + error, false;
    const cHBPersistResourceKey key{cVQMEffectsResource::kType, cVQMEffectsParser::kResourceGroup,
                                    kPackedEffectsInstance};
    // The resource carries the same key it is stored under.
    resource->SetKey(key);
    return package.Resource(key, resource, cVQMEffectsResourceFactory::kCLSID,
                            cJXAutoRefCount<cVQMEffectsResourceFactory>(new cVQMEffectsResourceFactory)) ||
           (error = "cannot write the packed effects", false);
}
} // namespace GameDataFolder

namespace GameDataFolder
{
bool WriteEffectsPackage(cPackageWriter& package, std::string& error)
{
    // The first step that fails ends the work, and its reason is the one left in error.
    return WriteEffectTextures(package, error) && WritePackedEffects(package, error);
}
} // namespace GameDataFolder
