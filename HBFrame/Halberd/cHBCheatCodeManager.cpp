/*
 * Matches typed text against registered cheats, tells subscribers, and keeps a history, a set of
 * switched-on IDs and an encoded password that can be saved and restored. Typed text enters
 * through DoDefaultCheatCodeProcessing, which tries the cheats first and the enable and disable
 * keywords after. A match goes to SendCheatNotifications and then into the history; a keyword goes
 * to EnableCheatCodes. The enabled flag gates both matching and notification, so switching it and
 * announcing the switch must run in a fixed order. GetCheatCodeSaveData and ReadSaveData share one
 * byte layout and must change together.
 */
#include "HBFrame/Halberd/cHBCheatCodeManager.h"

#include "HBFrame/Halberd/HBCheatPassword.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"

#include <algorithm>
#include <cstring>

namespace
{
// Four 32-bit words, one for each field of a CheatCodeHistoryRecord.
constexpr uint32 kHistoryRecordSize = 16;
// Five 32-bit words: total size, padded block length, block length, history size and enabled size.
constexpr uint32 kFixedSaveSize = 20;

// In 64 bits: a stated length near 2^32 must not wrap to a small padding.
uint64 RoundUpTo4(uint64 n)
{
    // 5 becomes 8 and 8 stays 8. For 0xFFFFFFFD the sum is 0x100000000, which 32 bits would turn
    // into 0.
    return (n + 3) & ~uint64(3);
}

cJXString Lowered(const cIHBString& text)
{
    cJXString lowered(text);
    lowered.MakeLower();
    return lowered;
}
} // namespace

// What a save block holds, read in full and checked before any of it is used.
struct cHBCheatCodeManager::SaveData
{
    // Kept encoded, as read; ReadSaveData decodes it just to check it.
    std::vector<uint8> mPasswordBlock;
    std::vector<CheatCodeHistoryRecord> mHistory;
    std::vector<uint32> mEnabled;
};

cHBCheatCodeManager::cHBCheatCodeManager() : cJXSystemService(kServiceID, kPriority) {}

bool cHBCheatCodeManager::QueryInterface(uint32 iid, void** out)
{
    // The object's cIHBUnknown identity is its cIHBCheatCodeManager face. The cast matters because
    // out is untyped: storing plain this could give the address of the other base.
    if (iid == cIHBUnknown::kIID || iid == cIHBCheatCodeManager::kIID)
    {
        *out = static_cast<cIHBCheatCodeManager*>(this);
        AddRef();
        return true;
    }
    return cJXSystemService::QueryInterface(iid, out);
}

uint32 cHBCheatCodeManager::AddRef()
{
    return cJXSystemService::AddRef();
}

uint32 cHBCheatCodeManager::Release()
{
    return cJXSystemService::Release();
}

// Refuses a text that is already held. IDs are not compared, so several texts may share one ID.
bool cHBCheatCodeManager::RegisterCheatCode(uint32 id, const cIHBString& text)
{
    const bool taken =
        std::any_of(mCheatTexts.begin(), mCheatTexts.end(),
                    [&](const CheatCodeStringAssociation& cheat) { return cheat.mText.IsEqual(text, true); });
    if (taken)
        return false;
    mCheatTexts.push_back({cJXString(text), id, true});
    return true;
}

// Removes the first text with this ID; where several share it, a further call removes the next.
// History and switched-on state for the ID stay.
bool cHBCheatCodeManager::UnregisterCheatCode(uint32 id)
{
    auto found = std::find_if(mCheatTexts.begin(), mCheatTexts.end(),
                              [id](const CheatCodeStringAssociation& cheat) { return cheat.mID == id; });
    if (found == mCheatTexts.end())
        return false;
    mCheatTexts.erase(found);
    return true;
}

// Serves both subscriber lists. A target may be listed under several IDs, but the same target and
// ID together are refused, so one RemoveFrom undoes one AddTo.
template <class Target>
bool cHBCheatCodeManager::AddTo(std::vector<CheatCodeNotificationAssociation<Target>>& list, Target* target,
                                uint32 id)
{
    if (!target)
        return false;
    for (const auto& [held, heldID] : list)
    {
        if (held == target && heldID == id)
            return false;
    }
    list.emplace_back(target, id);
    return true;
}

// Needs the very ID given to AddTo: removing with ID 0 does not drop a target's entries under
// other IDs.
template <class Target>
bool cHBCheatCodeManager::RemoveFrom(std::vector<CheatCodeNotificationAssociation<Target>>& list,
                                     Target* target, uint32 id)
{
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const auto& entry) { return entry.first == target && entry.second == id; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

bool cHBCheatCodeManager::AddNotification(cIHBMessageTarget* target, uint32 id)
{
    return AddTo(mNotifications, target, id);
}

bool cHBCheatCodeManager::RemoveNotification(cIHBMessageTarget* target, uint32 id)
{
    return RemoveFrom(mNotifications, target, id);
}

bool cHBCheatCodeManager::AddNotification2(cIHBMessageTarget2* target, uint32 id)
{
    return AddTo(mNotifications2, target, id);
}

bool cHBCheatCodeManager::RemoveNotification2(cIHBMessageTarget2* target, uint32 id)
{
    return RemoveFrom(mNotifications2, target, id);
}

// Switching history off stops new records; those already held stay and are still saved.
void cHBCheatCodeManager::EnableCheatCodeHistory(bool enable)
{
    mbHistory = enable;
}

void cHBCheatCodeManager::ClearCheatCodeHistory()
{
    mHistory.clear();
}

void cHBCheatCodeManager::AddHistory(uint32 id, eHistoryAction action)
{
    if (mbHistory)
        mHistory.push_back({id, cJXDate().DayNumber(), action, 0});
}

// Call it with a null buffer to learn the size, then with a buffer at least that long. size is
// written and not read, so the buffer's length is the caller's duty. A 5-byte password block, 2
// history records and 3 switched-on IDs give 20 + 8 + 32 + 12 = 72 bytes.
bool cHBCheatCodeManager::GetCheatCodeSaveData(char* buffer, uint32& size)
{
    const uint32 blockLength = uint32(mPasswordBlock.size());
    const uint32 padded = uint32(RoundUpTo4(blockLength));
    const uint32 historySize = uint32(mHistory.size()) * kHistoryRecordSize;
    const uint32 enabledSize = uint32(mEnabledStates.size()) * 4;
    size = kFixedSaveSize + padded + historySize + enabledSize;
    if (!buffer)
        return true;

    cJXMemOStream out(true);
    out.SetUint32(size);
    out.SetUint32(padded);
    out.SetUint32(blockLength);
    out.SetVoid(mPasswordBlock.data(), blockLength);
    // Rounding up to 4 leaves at most 3 bytes to pad.
    const uint8 zeros[3] = {};
    out.SetVoid(zeros, padded - blockLength);
    out.SetUint32(historySize);
    for (const CheatCodeHistoryRecord& record : mHistory)
    {
        for (uint32 word : {record.mID, record.mJulianDay, record.mAction, record.mReserved})
            out.SetUint32(word);
    }
    out.SetUint32(enabledSize);
    for (uint32 id : mEnabledStates)
        out.SetUint32(id);
    std::memcpy(buffer, out.GetBytes().data(), size);
    return true;
}

// Reads the layout GetCheatCodeSaveData writes and returns false at the first mismatch. Each
// stated length is held against total before a vector is sized by it, so a damaged length cannot
// ask for more memory than the block accounts for.
bool cHBCheatCodeManager::ReadSaveData(cIHBIStream& in, uint32 size, SaveData& saved)
{
    uint32 total = 0, padded = 0, blockLength = 0;
    // total may be smaller than size; bytes after the block are left unread.
    if (!in.GetUint32(total) || total > size || !in.GetUint32(padded) || !in.GetUint32(blockLength))
        return false;
    // The padding must be exactly what the writer adds: a length of 5 goes with 8, not with 12.
    if (padded != RoundUpTo4(blockLength) || uint64(padded) + kFixedSaveSize > total)
        return false;
    saved.mPasswordBlock.resize(blockLength);
    if (!in.GetVoid(saved.mPasswordBlock.data(), blockLength) || !in.Skip(padded - blockLength))
        return false;
    std::vector<char> password;
    // An empty block means that no password is set, so there is nothing to decode.
    if (blockLength > 0 &&
        !nHBCheatPassword::Decode(saved.mPasswordBlock.data(), blockLength, kMaxPasswordLength, password))
        return false;

    uint32 historySize = 0;
    if (!in.GetUint32(historySize) || historySize % kHistoryRecordSize != 0 ||
        uint64(padded) + historySize + kFixedSaveSize > total)
        return false;
    saved.mHistory.resize(historySize / kHistoryRecordSize);
    for (CheatCodeHistoryRecord& record : saved.mHistory)
    {
        if (!in.GetUint32(record.mID) || !in.GetUint32(record.mJulianDay) || !in.GetUint32(record.mAction) ||
            !in.GetUint32(record.mReserved))
            return false;
    }

    uint32 enabledSize = 0;
    // The last part must end exactly at total, while the earlier checks leave room for what
    // follows. In the 72-byte example, 8 + 32 + 12 + 20 gives 72.
    if (!in.GetUint32(enabledSize) || enabledSize % 4 != 0 ||
        uint64(padded) + historySize + enabledSize + kFixedSaveSize != total)
        return false;
    saved.mEnabled.resize(enabledSize / 4);
    for (uint32& id : saved.mEnabled)
    {
        if (!in.GetUint32(id))
            return false;
    }
    return true;
}

bool cHBCheatCodeManager::SetCheatCodeSaveData(const char* data, uint32 size)
{
    // Nothing to restore is not a failure.
    if (!data || size < 4)
        return true;
    // Every size is checked against the block before anything changes: a
    // block that fails leaves the password, history and states as they were.
    cJXMemIStream in(data, size, true);
    SaveData saved;
    if (!ReadSaveData(in, size, saved))
        return false;
    // The password block is replaced, even by an empty one, while history is appended and
    // switched-on IDs are merged. Restoring the same block twice doubles its history records but
    // not its IDs.
    mPasswordBlock = std::move(saved.mPasswordBlock);
    mHistory.insert(mHistory.end(), saved.mHistory.begin(), saved.mHistory.end());
    mEnabledStates.insert(saved.mEnabled.begin(), saved.mEnabled.end());
    return true;
}

// With a count of 0 or a null array this returns the number of texts and leaves count alone.
// Otherwise it stores pointers into mCheatTexts, which may go stale once a cheat is registered or
// unregistered.
uint32 cHBCheatCodeManager::GetListOfAllCheatStrings(cIHBString** array, uint32& count)
{
    if (count == 0 || !array)
        return uint32(mCheatTexts.size());
    count = std::min(count, uint32(mCheatTexts.size()));
    for (uint32 i = 0; i < count; ++i)
        array[i] = &mCheatTexts[i].mText;
    return count;
}

// Counts typed entries; records of a state switched on or off are left out, and so is what was
// typed while history was off.
uint32 cHBCheatCodeManager::HasUserUsedCheat(uint32 id)
{
    return uint32(std::count_if(mHistory.begin(), mHistory.end(),
                                [id](const CheatCodeHistoryRecord& record)
                                { return record.mID == id && record.mAction == kEntered; }));
}

bool cHBCheatCodeManager::GetCheatState(uint32 id)
{
    return mEnabledStates.contains(id);
}

// The set is ordered, so a short buffer receives the lowest IDs: with 3, 8 and 20 switched on and
// a count of 2 it gets 3 and 8. A null buffer asks for the number alone.
uint32 cHBCheatCodeManager::GetCheatsWithEnabledStates(uint32* ids, uint32& count)
{
    const uint32 enabled = uint32(mEnabledStates.size());
    if (!ids)
        return count = enabled;
    count = std::min(count, enabled);
    std::copy_n(mEnabledStates.begin(), count, ids);
    return count;
}

// The ID need not belong to a registered cheat. While history is on, a record is added even if the
// state was already as asked.
bool cHBCheatCodeManager::SetCheatState(uint32 id, bool on)
{
    if (on)
        mEnabledStates.insert(id);
    else
        mEnabledStates.erase(id);
    AddHistory(id, on ? kSwitchedOn : kSwitchedOff);
    return true;
}

bool cHBCheatCodeManager::SetStateShouldBeSaved(uint32 id, bool save)
{
    auto found = std::find_if(mCheatTexts.begin(), mCheatTexts.end(),
                              [id](const CheatCodeStringAssociation& cheat) { return cheat.mID == id; });
    if (found == mCheatTexts.end())
        return false;
    found->mbSaveState = save;
    return true;
}

void cHBCheatCodeManager::ClearAllEnabledCheatStates()
{
    mEnabledStates.clear();
}

// An entry under ID 0 hears whatever is sent, so a target listed under both 0 and 42 is told twice
// about cheat 42.
void cHBCheatCodeManager::SendCheatNotifications(const cIHBString& text, uint32 id)
{
    if (!mbCheatCodesEnabled)
        return;
    // Copies: a subscriber may subscribe or unsubscribe while it is told.
    const auto targets = mNotifications;
    for (const auto& [target, cheatID] : targets)
    {
        if (cheatID != id && cheatID != 0)
            continue;
        // The message carries the address of the caller's text, so a target that needs the text
        // later must copy it during DoMessage.
        cHBMessage message{kCheatCodeEnteredMessage, id,
                           reinterpret_cast<uintptr_t>(static_cast<const cIHBString*>(&text)), 0};
        target->DoMessage(message);
    }
    // Copied after the first list has been told, so changes those targets make to this list count
    // in the same round.
    const auto targets2 = mNotifications2;
    for (const auto& [target, cheatID] : targets2)
    {
        if (cheatID != id && cheatID != 0)
            continue;
        // A new message for each target, so that what one changes in it does not reach the next.
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kCheatCodeEnteredMessage);
        message->SetData1(id);
        message->SetVoid2(const_cast<cIHBString*>(&text));
        target->DoMessage(message);
    }
}

// Compares in lower case and stops at the first registered text that the typed text begins with,
// so registration order decides between overlapping cheats. With "fund" registered, "FUND" is an
// exact match, "fund 500" a prefix match and "fun" no match.
uint32 cHBCheatCodeManager::DoesCheatCodeMatch(const cIHBString& text, uint32& id)
{
    id = 0;
    if (!mbCheatCodesEnabled || text.Strlen() == 0)
        return kNoMatch;
    const cJXString typed = Lowered(text);
    for (const CheatCodeStringAssociation& cheat : mCheatTexts)
    {
        const cJXString registered = Lowered(cheat.mText);
        if (typed.BeginsWith(registered.ToChar(), registered.Strlen()))
        {
            id = cheat.mID;
            return typed.Strlen() == registered.Strlen() ? kExactMatch : kPrefixMatch;
        }
    }
    return kNoMatch;
}

// True means the text was used up as a cheat or a keyword line; it does not tell whether
// EnableCheatCodes accepted the password. Keywords are tried even while cheats are disabled, or
// typing could not enable them again.
bool cHBCheatCodeManager::DoDefaultCheatCodeProcessing(const cIHBString& text, uint32& id)
{
    id = 0;
    if (mbCheatCodesEnabled && DoesCheatCodeMatch(text, id) != kNoMatch)
    {
        SendCheatNotifications(text, id);
        AddHistory(id, kEntered);
        return true;
    }
    if (mEnableKeyword.Strlen() == 0 && mDisableKeyword.Strlen() == 0)
        return false;

    cJXString typed = Lowered(text);
    typed.Trim();
    for (const cJXString* keyword : {&mEnableKeyword, &mDisableKeyword})
    {
        if (!typed.BeginsWith(keyword->ToChar(), keyword->Strlen()))
            continue;
        // For "Enable  Rosebud" typed is "enable  rosebud"; Mid drops the 6 characters of the
        // keyword and LTrim leaves "rosebud". A typed password thus arrives in lower case.
        cJXString password = typed.Mid(keyword->Strlen(), cIHBString::kNotFound);
        password.LTrim();
        EnableCheatCodes(keyword == &mEnableKeyword, password);
        return true;
    }
    return false;
}

bool cHBCheatCodeManager::PasswordMatches(const cIHBString& password) const
{
    std::vector<char> stored;
    // Lengths are compared before the characters, so std::equal cannot run past the end of the
    // given password.
    return nHBCheatPassword::Decode(mPasswordBlock.data(), uint32(mPasswordBlock.size()), kMaxPasswordLength,
                                    stored) &&
           stored.size() == password.Strlen() && std::equal(stored.begin(), stored.end(), password.ToChar());
}

// False when the password is too long, wrong or cannot be encoded, and also when the asked state
// already holds. Disabling with a password stores it, and enabling then needs the same one.
bool cHBCheatCodeManager::EnableCheatCodes(bool enable, const cIHBString& password)
{
    if (password.Strlen() > kMaxPasswordLength || enable == mbCheatCodesEnabled)
        return false;
    if (enable)
    {
        if (!mPasswordBlock.empty() && !PasswordMatches(password))
            return false;
        // Enabling uses the password up. The flag is set before the announcement because
        // SendCheatNotifications is silent while it is off.
        mPasswordBlock.clear();
        mbCheatCodesEnabled = true;
        SendCheatNotifications(cJXString(), kCheatCodesEnabledID);
        return true;
    }
    if (password.Strlen() > 0)
    {
        // Encoded before the state changes: an empty result ends the call with cheats still
        // enabled and the old block kept.
        std::vector<uint8> block = nHBCheatPassword::Encode({password.ToChar(), password.Strlen()});
        if (block.empty())
            return false;
        mPasswordBlock = std::move(block);
    }
    // Announced while still enabled, so that subscribers hear it.
    SendCheatNotifications(cJXString(), kCheatCodesDisabledID);
    mbCheatCodesEnabled = false;
    return true;
}

bool cHBCheatCodeManager::GetCheatCodesEnabled()
{
    return mbCheatCodesEnabled;
}

// Hands out the encoded block, not the password text. With a 24-byte block, a 16-byte buffer gets
// nothing, length becomes 24 and the result is false; a null buffer gets the length and true.
bool cHBCheatCodeManager::GetCheatCodePassword(uint8* buffer, uint32& length)
{
    const uint32 blockLength = uint32(mPasswordBlock.size());
    if (blockLength == 0)
    {
        length = 0;
        return true;
    }
    if (buffer && length < blockLength)
    {
        length = blockLength;
        return false;
    }
    if (buffer)
        std::memcpy(buffer, mPasswordBlock.data(), blockLength);
    length = blockLength;
    return true;
}

bool cHBCheatCodeManager::SetCheatCodePassword(uint8* block, uint32 length)
{
    mPasswordBlock.clear();
    // A null block asks for the stored password to be removed and leaves the enabled flag alone.
    if (!block)
        return true;
    // A block is taken only when it reads back as a password; a stored block
    // that cannot be checked would lock cheats for good.
    std::vector<char> password;
    if (!nHBCheatPassword::Decode(block, length, kMaxPasswordLength, password))
        return false;
    mPasswordBlock.assign(block, block + length);
    mbCheatCodesEnabled = true;
    return true;
}

// The keywords are lowered because typed text is lowered before it is compared with them. Passing
// two empty strings turns keyword handling off.
bool cHBCheatCodeManager::SetEnableDisableStrings(const cIHBString& enable, const cIHBString& disable)
{
    mEnableKeyword = Lowered(enable);
    mDisableKeyword = Lowered(disable);
    return true;
}
