/*
 * Connects the city to the message, command and cheat-code servers and carries out what they send.
 * One table of IDs and names drives both the subscriptions and the command registration, so the
 * two stay in step. DoMessage sorts an incoming message by type into a save notice, an entered
 * cheat code or, for any other type, a command whose input and output sets travel in the message's
 * void fields. The handlers end in the city's setters and fields, and answers go back through the
 * output set.
 */
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQM000App/City/cVQMCity.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// One row serves two servers: the ID is the message type to subscribe to and also the number under
// which the command server registers the name.
struct CityCommand
{
    uint32 id;
    const char* name;
};

// In the order the city subscribes to them.
constexpr CityCommand kCityCommands[] = {
    {cVQMCity::kCmdGetCityName, "GetCityName"},
    {cVQMCity::kCmdSetCityName, "SetCityName"},
    {cVQMCity::kCmdGetMayorName, "GetMayorName"},
    {cVQMCity::kCmdSetMayorName, "SetMayorName"},
    {cVQMCity::kCmdGetCitySize, "GetCitySize"},
    {cVQMCity::kCmdGetCityEstablished, "GetCityEstablished"},
    {cVQMCity::kCmdSetCityEstablished, "SetCityEstablished"},
};

// Returns an escaped copy, so the city's stored name keeps the text the player typed.
cJXString ShownLiterally(const cJXString& name)
{
    cJXString escaped;
    gEscapeTokenDelimiters(name, escaped);
    return escaped;
}

struct CityCheatCode
{
    uint32 id;
    const char* text;
};

constexpr CityCheatCode kCityCheatCodes[] = {
    {cVQMCity::kCheatWhereRUFrom, "WhereRUFrom"},
    {cVQMCity::kCheatHelloMyNameIs, "HelloMyNameIs"},
};

// Status of a command asked to do what it refuses.
constexpr int32 kCommandRefused = 2;

// The text of input parameter 0; empty when there is none.
cJXString TextParameter(cIHBCommandParameterSet* in)
{
    cJXString text;
    if (cIHBVariant* parameter = in ? in->GetParameter(0) : nullptr)
        parameter->GetValString(text);
    return text;
}

// Output parameters are stored by ID; an absent ID has no storage of its own.
template <class tSetValue> void SetOutput(cIHBCommandParameterSet* out, uint32 id, tSetValue setValue)
{
    // A caller that passes no output set gets no answer, and setValue is not run at all.
    if (!out)
        return;
    cJXVariant value;
    setValue(value);
    out->SetParameter(id, value);
}

// Input parameter 0 is there and reads as false.
bool FalseParameter(cIHBCommandParameterSet* in)
{
    cIHBVariant* parameter = in ? in->GetParameter(0) : nullptr;
    // Starts as true so that only a successful read of false counts; a missing or unreadable
    // parameter makes the function return false.
    bool value = true;
    return parameter && parameter->GetValBool(value) && !value;
}
} // namespace

void cVQMCity::SubscribeToMessages(bool subscribe)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (const CityCommand& command : kCityCommands)
    {
        if (subscribe)
            server->AddNotification(Target(), command.id);
        else
            server->RemoveNotification(Target(), command.id);
    }
    // The save notice is not a command and has no row in the table, so it is added and removed by
    // hand here.
    if (subscribe)
        server->AddNotification(Target(), kMsgAboutToSave);
    else
        server->RemoveNotification(Target(), kMsgAboutToSave);
}

void cVQMCity::RegisterCommands(bool add)
{
    cIHBCommandServer* server = WL::spCommandServer;
    if (!server)
        return;
    for (const CityCommand& command : kCityCommands)
    {
        if (add)
            server->RegisterCommand(command.id, command.name, nullptr);
        else
            server->UnregisterCommand(command.id);
    }
}

void cVQMCity::RegisterCheatCodes(bool add)
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    // Entered codes are announced by the cheat manager itself, so this target is added there and
    // not in SubscribeToMessages.
    if (add)
        cheats->AddNotification2(Target(), 0);
    else
        cheats->RemoveNotification2(Target(), 0);
    for (const CityCheatCode& cheat : kCityCheatCodes)
    {
        if (add)
            cheats->RegisterCheatCode(cheat.id, cJXString(cheat.text));
        else
            cheats->UnregisterCheatCode(cheat.id);
    }
}

bool cVQMCity::DoMessage(cIHBMessage2* message)
{
    // The cast is unchecked: a message handled below must be a standard one, because its data and
    // void fields are read directly.
    auto* standard = static_cast<cIHBMessage2Standard*>(message);
    const uint32 type = message->GetType();
    // The save notice carries the segment in void 1, the final path in void 3 and the keep flag in
    // data 4. Without a path no thumbnail is written.
    if (type == kMsgAboutToSave)
    {
        // The application's paths are cJXString objects.
        if (const auto* finalPath = static_cast<const cJXString*>(standard->GetVoid3()))
            WriteRegionViewThumbnail(static_cast<cIHBPersistDBSegment*>(standard->GetVoid1()), *finalPath,
                                     standard->GetData4() != 0);
    }
    else if (type == cIHBCheatCodeManager::kCheatCodeEnteredMessage)
        DoCheatCode(uint32(standard->GetData1()), static_cast<const cIHBString*>(standard->GetVoid2()));
    else
        DoCommand(type, static_cast<cIHBCommandParameterSet*>(standard->GetVoid1()),
                  static_cast<cIHBCommandParameterSet*>(standard->GetVoid2()));
    return true;
}

void cVQMCity::DoCheatCode(uint32 cheatID, const cIHBString* typed)
{
    if (cheatID != kCheatWhereRUFrom && cheatID != kCheatHelloMyNameIs)
        return;
    if (!typed)
        return;
    // The new name is the word after the cheat's own.
    const cJXCmdLine words(cJXString(*typed).ToChar());
    // "HelloMyNameIs Ada" gives two words and the name "Ada"; the code alone gives one word and
    // leaves the name as it was.
    if (words.argc() < 2)
        return;
    const cJXString name(words.argv(1));
    if (cheatID == kCheatWhereRUFrom)
        SetCityName(name);
    else
        SetMayorName(name);
}

void cVQMCity::DoCommand(uint32 command, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out)
{
    switch (command)
    {
    // Scripts build the texts the game shows from these names, and a "#" of
    // a shown text starts a token: doubled, the player's name shows as typed
    // instead of running as a script.
    case kCmdGetCityName:
        SetOutput(out, 0, [this](cJXVariant& value) { value.SetValString(ShownLiterally(mCityName)); });
        break;
    case kCmdSetCityName:
        // A missing or empty name is ignored, so the command cannot leave the city nameless.
        if (const cJXString name = TextParameter(in); name.Strlen() > 0)
            SetCityName(name);
        break;
    case kCmdGetMayorName:
        SetOutput(out, 0, [this](cJXVariant& value) { value.SetValString(ShownLiterally(mMayorName)); });
        break;
    case kCmdSetMayorName:
        if (const cJXString name = TextParameter(in); name.Strlen() > 0)
            SetMayorName(name);
        break;
    case kCmdGetCitySize:
        // The size is answered in cells, X in output 0 and Z in output 1.
        SetOutput(out, 0, [this](cJXVariant& value) { value.SetValSint32(mCellCountX); });
        SetOutput(out, 1, [this](cJXVariant& value) { value.SetValSint32(mCellCountZ); });
        break;
    case kCmdGetCityEstablished:
        SetOutput(out, 0, [this](cJXVariant& value) { value.SetValBool(mbEstablished); });
        break;
    // True, no parameter and an unreadable one all found the city. An explicit false changes
    // nothing and is answered with status 2 if there is an output set to carry it.
    case kCmdSetCityEstablished:
        // The command founds a city; it never takes the founding back.
        if (!FalseParameter(in))
            SetEstablished(true);
        else if (out)
            out->SetStatusParameterValue(kCommandRefused);
        break;
    default:
        break;
    }
}
