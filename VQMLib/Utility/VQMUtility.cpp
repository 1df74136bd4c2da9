/*
 * Wraps language, folder, resource and message services in plain functions that keep no state
 * between calls. Those that need the language manager, the resource manager or the message server
 * fetch it at the time of the call and give up quietly when it is null. Strings are handled as
 * UTF-8 bytes, and both length limits share one count of whole characters. Posting and sending
 * meet in one function that builds the message, while several platform queries just give a fixed
 * answer.
 */
#include "VQMLib/Utility/VQMUtility.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXHash.h"
#include "HBFrame/Persist/HBRecordAsFile.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Platform/Tools/MacFolders.h"
#include "Platform/Tools/UserFolders.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Utility/cProcessMemInfo.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <string>

namespace
{
constexpr const char* kUserDataFolderName = "Quellmark 4/";
// The game's currency sign, U+00A7.
constexpr const char* kCurrencySign = "\xC2\xA7";

cIHBLanguageUtility* CurrentLanguageUtility()
{
    cIHBLanguageManager* languages = JX::LM();
    return languages ? languages->GetLanguageUtility(0) : nullptr;
}

// The user folder of that kind with a closing "/", converted from UTF-8;
// false when the platform reports none.
bool FindUserFolder(uint32 kind, bool create, cIHBString& out)
{
    char folder[kMacTextBufferSize];
    if (!ZTKCocoa_FindFolderPath(kind, create, folder))
        return false;
    // out is written only once the lookup has succeeded, so a caller's earlier value survives a
    // failure.
    out.FromChar(folder);
    out.Append("/", 1);
    return true;
}

// The bytes of the whole characters at the start of text that fit in
// maxBytes.
uint32 WholeCharacterBytes(const cIHBString& text, uint32 maxBytes)
{
    const char* bytes = text.Data();
    const uint32 length = text.Strlen();
    uint32 kept = 0;
    while (kept < length)
    {
        // A character that would cross the limit is left out whole: "a§" takes 1 + 2 bytes, so a
        // limit of 2 keeps only the "a". A step of 0 also ends the count, since the loop could not
        // advance past it; the text from there on is then cut even if it would fit.
        const uint32 step = GetCharLength(bytes + kept, length - kept, kJXCodePageUTF8);
        if (step == 0 || kept + step > maxBytes)
            break;
        kept += step;
    }
    return kept;
}
} // namespace

bool VQMLimitStringLength(cIHBString& text, uint32 maxBytes)
{
    const uint32 kept = WholeCharacterBytes(text, maxBytes);
    if (kept >= text.Strlen())
        return false;
    text.Resize(kept);
    return true;
}

void VQMLimitStringLength(const cIHBString& source, cIHBString& out, uint32 maxBytes)
{
    const uint32 kept = WholeCharacterBytes(source, maxBytes);
    // When both names mean one string, copying would read from the very buffer being written, so
    // the text is shortened in place instead.
    if (&out != &source)
        out.FromChar(source.Data(), kept);
    else if (kept < out.Strlen())
        out.Resize(kept);
}

// The source is read completely before out is written, so both may be the same string. A name of
// nothing but blanks and tabs comes out empty, which callers have to expect.
void VQMSanitizeFileName(const cIHBString& source, cIHBString& out)
{
    cJXString valid;
    MakeFileNameValid(cJXString(source), valid);
    std::string name(valid.Data(), valid.Strlen());
    // The search resumes at the blank that was kept, not after it, so longer runs shrink too: "a
    // b" becomes "a  b" and then "a b".
    for (size_t pair = name.find("  "); pair != std::string::npos; pair = name.find("  ", pair))
        name.erase(pair, 1);
    const size_t first = name.find_first_not_of(" \t");
    const size_t last = name.find_last_not_of(" \t");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    out.FromChar(name.data(), uint32(name.size()));
}

void VQMSetupFPU() {}

void VQMMakeMoneyString(int64 amount, cIHBString& out)
{
    // Without a language utility out keeps whatever it held before.
    if (cIHBLanguageUtility* language = CurrentLanguageUtility())
    {
        const cJXString sign(kCurrencySign);
        language->MakeMoneyString(amount, out, &sign);
    }
}

void VQMMakeFormattedMoneyString(double amount, cIHBString& out, const cIHBString& format)
{
    if (cIHBLanguageUtility* language = CurrentLanguageUtility())
    {
        const cJXString sign(kCurrencySign);
        language->MakeFormattedMoneyString(amount, out, format, &sign);
    }
}

void VQMGetUserDataDirectory(cIHBString& out, bool create)
{
    cJXString dataFolder;
    WL::DataDirectory(dataFolder);
    out.Copy(dataFolder);
    FindUserFolder(kMacDocumentsFolder, true, out);
    // With no folder known at all the result stays empty; adding the name would make a path
    // relative to the working directory.
    if (out.Strlen() == 0)
        return;
    out.Append(cJXString(kUserDataFolderName));
    const cJXString folder(out);
    // The tests run in this order on purpose: an existing folder is used as it is, and a folder
    // inside a missing home is given up before any attempt to create it. Without create the path
    // is returned whether or not it exists.
    if (create && !cJXDirectory::DoesDirectoryExist(folder) &&
        (UserFolders::IsInMissingHome(folder.ToChar()) || !cJXDirectory::CreateDirectoryA(folder)))
        out.Copy(dataFolder);
}

void VQMGetDesktopDirectory(cIHBString& out)
{
    if (!FindUserFolder(kMacDesktopFolder, false, out))
        WL::DataDirectory(out);
}

bool VQMGetSystemFontsDirectory(cIHBString&)
{
    return false;
}

cIKZProperty* VQMGetExemplarProperty(uint32 group, uint32 instance, uint32 propertyID)
{
    cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar({cIKZResExemplar::kType, group, instance});
    if (!exemplar)
        return nullptr;
    const cIKZPropertyHolder* properties = exemplar->AsIKZPropertyHolder();
    return properties ? properties->GetProperty(propertyID) : nullptr;
}

bool VQMGetResourceAsFile(const cHBPersistResourceKey& key, cIHBFile** out, bool writable)
{
    *out = nullptr;
    cIHBPersistResourceManager* resources = WL::spRM;
    cIHBPersistDBRecord* record = nullptr;
    // Success without a record counts as failure too, because the code below calls through the
    // pointer.
    if (!resources || !resources->OpenDBRecord(key, &record, writable) || !record)
        return false;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
    record->QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam());
    cJXAutoRefCount<cIHBFile> file = HBRecordAsFile(serial);
    if (!file)
    {
        // The reference that came with the opened record must not leak: when the manager does not
        // close the record, it is dropped here.
        if (!resources->CloseDBRecord(key, &record))
            record->Release();
        return false;
    }
    // The file holds the record from here on and closes it when it is closed.
    record->Release();
    // The local holder drops its reference on return, so the caller gets one of its own and has to
    // release it.
    file->AddRef();
    *out = file;
    return true;
}

uint32 VQMGetResourceIDFromString(const char* text)
{
    // A CRC of 0x123456 gives 0xFF123456. Null text is hashed like an empty name.
    return nJXHash::CRC24(text ? text : "", false) | 0xFF000000u;
}

bool VQMGetInstalledLanguageAndCountryIDs(uint32& language, uint32& country)
{
    language = 0;
    country = 0;
    return false;
}

void VQMSetCPUUsageCount(int) {}

bool VQMBroadcastMessage2Inl(bool post, uint32 type, uint64 data1, uint64 data2, uint64 data3, uint64 data4,
                             cIHBUnknown* object)
{
    cIHBMessageServer2* server = WL::spMS2;
    // Checked before the message is built, so nothing is allocated without a server.
    if (!server)
        return false;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    message->SetData1(data1);
    message->SetData2(data2);
    message->SetData3(data3);
    message->SetData4(data4);
    message->SetIHBUnknown(object);
    if (post)
        server->MessagePost(message, false);
    else
        server->MessageSend(message);
    // True says only that a server was there, not that anything handled the message.
    return true;
}

bool VQMPostMessage2(uint32 type, uint64 data1, uint64 data2, uint64 data3, uint64 data4, cIHBUnknown* object)
{
    return VQMBroadcastMessage2Inl(true, type, data1, data2, data3, data4, object);
}

bool VQMSendMessage2(uint32 type, uint64 data1, uint64 data2, uint64 data3, uint64 data4, cIHBUnknown* object)
{
    return VQMBroadcastMessage2Inl(false, type, data1, data2, data3, data4, object);
}

void VQMSendProgressMessage(uint32 progress, const cIHBString& text)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kVQMProgressMessage);
    message->SetData1(progress);
    // The message takes a counted string object, so the caller's text is copied into a new one and
    // need not outlive the call.
    cJXAutoRefCount<cIHBString> copy(new cJXString(text));
    message->SetString(copy);
    server->MessageSend(message);
}

bool GetProcessMemInfo(cProcessMemInfo* info)
{
    // A null info is accepted and still answers true.
    if (info)
        *info = cProcessMemInfo();
    return true;
}
