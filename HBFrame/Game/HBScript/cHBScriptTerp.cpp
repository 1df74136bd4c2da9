/*
 * Runs layout text in one pass: GetToken cuts the next token, Step hands it to the handler of the
 * current state, and the handlers report to the script target. A parameter stays pending until the
 * following word or '>' shows that it is complete, then moves into the list of the current tag.
 * The string, file and resource entries end in ExecuteScript, which reads the caller's
 * NUL-terminated buffer in place, so that buffer has to outlive the run. Words are looked up in
 * the vocabulary stack before they are tried as numbers.
 */
#include "HBFrame/Game/HBScript/cHBScriptTerp.h"

#include "HBFrame/Game/HBScript/HBScriptQuotedText.h"
#include "HBFrame/Game/HBScript/cHBScriptVocab.h"
#include "HBFrame/Game/HBScript/cIHBScriptCompilingTarget.h"
#include "HBFrame/Game/HBScript/cIHBScriptInterpretingTarget.h"
#include "HBFrame/Game/HBScript/cIHBScriptTarget.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"

#include <memory>
#include <new>

namespace
{
enum eTerpState : uint32
{
    kStateIdle = 0,
    kStateOutside = 1,
    kStateAfterOpen = 2,
    kStateInTag = 3,
    kStateAfterName = 4,
    kStateAfterEquals = 5,
    kStateSkippingTag = 6,
    kStateAfterUnknownName = 7,
    kStateAfterUnknownEquals = 8,
    kStateError = 10,
};

// Has to cover the blanks that IsDelimiter knows. GetToken would read a blank missing here as a
// word of length zero, leave the read position where it is and could loop without end.
bool IsTerpSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// A word that starts with a decimal digit, read as a number in the base the
// word itself suggests; the low 32 bits count.
bool ReadTerpNumber(const cIHBString& word, uint32& out)
{
    const char* text = word.ToChar();
    // This test keeps words such as -5 and zz out, so as values they stay text, while 0x10 gives
    // 16 and 1f gives 31.
    if (text[0] < '0' || text[0] > '9')
        return false;
    out = static_cast<uint32>(JXConvertToUintPtrA(text));
    return true;
}

// Room for a text of length bytes and its NUL; null when it cannot be had.
std::unique_ptr<char[]> AllocateTerpText(uint32 length)
{
    // The sum is made in 64 bits; in 32 bits a length of 0xFFFFFFFF would wrap to an allocation of
    // 0 bytes.
    return std::unique_ptr<char[]>(new (std::nothrow) char[uint64(length) + 1]);
}

cIHBVariant* NewCountedVariant(cJXVariant* variant)
{
    variant->AddRef();
    return variant;
}
} // namespace

// The interpreter's own vocabulary lies at the bottom of the stack and PopVocabulary refuses to
// remove it, so front() and back() have an element for the whole life of the object.
cHBScriptTerp::cHBScriptTerp()
{
    cHBScriptVocab* own = new cHBScriptVocab();
    own->AddRef();
    mVocabularies.push_back(own);
}

cHBScriptTerp::~cHBScriptTerp()
{
    ClearParams();
    DropTarget();
    // Pops the pushed vocabularies; the last one, which PopVocabulary leaves in place, is released
    // by hand below.
    while (PopVocabulary())
    {
    }
    mVocabularies.front()->Release();
    if (mpContext)
        mpContext->Release();
}

// The three fields are null before the first Release, so code that runs during a target's
// destruction finds no half-dropped target here. Each non-null pointer carries a reference of its
// own.
void cHBScriptTerp::DropTarget()
{
    cIHBScriptTarget* target = std::exchange(mpTarget, nullptr);
    cIHBScriptInterpretingTarget* interpreting = std::exchange(mpInterpretingTarget, nullptr);
    cIHBScriptCompilingTarget* compiling = std::exchange(mpCompilingTarget, nullptr);
    if (interpreting)
        interpreting->Release();
    if (compiling)
        compiling->Release();
    if (target)
        target->Release();
}

bool cHBScriptTerp::SetScriptTarget(cIHBScriptTarget* target)
{
    // The new reference comes before DropTarget, because setting the present target again could
    // otherwise release its last reference.
    if (target)
        target->AddRef();
    DropTarget();
    if (!target)
        return true;
    mpTarget = target;
    // DropTarget has nulled both pointers, so a query that fails without writing leaves its
    // pointer null, and the calls of that interface are skipped.
    target->QueryInterface(cIHBScriptInterpretingTarget::kIID,
                           reinterpret_cast<void**>(&mpInterpretingTarget));
    target->QueryInterface(cIHBScriptCompilingTarget::kIID, reinterpret_cast<void**>(&mpCompilingTarget));
    return true;
}

bool cHBScriptTerp::SetContext(cIHBVariant* context)
{
    // Counted before the old context is released, so that passing the present context again does
    // not destroy it.
    if (context)
        context->AddRef();
    if (mpContext)
        mpContext->Release();
    mpContext = context;
    return true;
}

bool cHBScriptTerp::ExecuteScriptString(const cIHBString& text)
{
    return ExecuteScript(text.ToChar());
}

bool cHBScriptTerp::ExecuteScriptFile(const cIHBString& path)
{
    cJXFile file(path);
    if (!file.Exists() || !file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 1))
        return false;
    const uint32 length = file.Length();
    // A length of all ones is the file layer's failure value, not a size.
    if (length == 0 || length == 0xFFFFFFFF)
        return false;
    std::unique_ptr<char[]> buffer = AllocateTerpText(length);
    if (!buffer)
        return false;
    // A file that shrank since its length was taken runs what it still has;
    // a read error runs nothing.
    uint32 count = length;
    if (!file.ReadWithCount(buffer.get(), count) || count > length)
        return false;
    // count is at most length here, so the NUL falls within the length + 1 bytes allocated. A NUL
    // inside the file ends the text earlier.
    buffer[count] = '\0';
    // Closed before the run, so the file is not held open while the target's callbacks work.
    file.Close();
    return ExecuteScript(buffer.get());
}

bool cHBScriptTerp::ExecuteScriptResource(const cHBPersistResourceKey& key)
{
    cJXSysServPtr<cIHBPersistResourceManager, cIHBPersistResourceManager::kIID,
                  cIHBPersistResourceManager::kServiceID>
        manager;
    cIHBPersistDBRecord* record = nullptr;
    if (!manager || !manager->OpenDBRecord(key, &record, false))
        return false;
    cJXAutoRefCount<cIHBPersistDBSerialRecord> serial;
    bool ok = false;
    if (record->QueryInterface(cIHBPersistDBSerialRecord::kIID, serial.AsPPVoidParam()))
    {
        const uint32 size = serial->GetSize();
        std::unique_ptr<char[]> buffer = AllocateTerpText(size);
        // A record that cannot deliver the bytes it claims runs nothing; an
        // empty one has nothing to read and runs an empty text.
        if (buffer && (size == 0 || serial->GetFieldVoid(buffer.get(), size)))
        {
            buffer[size] = '\0';
            ok = ExecuteScript(buffer.get());
        }
    }
    // The serial interface is given up before its record is closed. Both steps also run when the
    // query or the read failed, since the record was opened above.
    serial = nullptr;
    manager->CloseDBRecord(key, &record);
    return ok;
}

bool cHBScriptTerp::AddToken(const cIHBString& word, cIHBVariant* value)
{
    return mVocabularies.back()->AddTranslation(word, value);
}

bool cHBScriptTerp::AddToken(const cIHBString& word, uint32 value)
{
    return mVocabularies.back()->AddTranslation(word, value);
}

bool cHBScriptTerp::RemoveToken(const cIHBString& word)
{
    return mVocabularies.back()->RemoveTranslation(word);
}

bool cHBScriptTerp::RemoveAllTokens()
{
    // Empties the top vocabulary alone; words it was hiding in the ones below come into view
    // again.
    return mVocabularies.back()->Clear();
}

bool cHBScriptTerp::PushVocabulary(cIHBScriptVocab* vocabulary)
{
    if (!vocabulary)
        return false;
    vocabulary->AddRef();
    mVocabularies.push_back(vocabulary);
    return true;
}

bool cHBScriptTerp::PopVocabulary()
{
    if (mVocabularies.size() < 2)
        return false;
    cIHBScriptVocab* top = mVocabularies.back();
    mVocabularies.pop_back();
    top->Release();
    return true;
}

bool cHBScriptTerp::GetLocalTranslation(const cIHBString& word, cIHBVariant** out)
{
    // The search goes from the newest vocabulary to the oldest, so a pushed word hides the same
    // word below it. A word stored with a null value also ends the search: the answer is true and
    // out is null.
    for (auto vocabulary = mVocabularies.rbegin(); vocabulary != mVocabularies.rend(); ++vocabulary)
        if ((*vocabulary)->GetTranslation(word, out))
            return true;
    return false;
}

bool cHBScriptTerp::GetUint32(const cIHBString& word, uint32& out)
{
    cJXAutoRefCount<cIHBVariant> translation;
    if (GetLocalTranslation(word, reinterpret_cast<cIHBVariant**>(translation.AsPPVoidParam())))
    {
        // A translated word is not tried as a number afterwards: if 1A stands for a string, it is
        // no name, although it starts with a digit.
        if (!translation || translation->GetType() != tagJXVariant::kUint32)
            return false;
        out = translation->GetValUint32();
        return true;
    }
    return ReadTerpNumber(word, out);
}

bool cHBScriptTerp::ExecuteScript(const char* text)
{
    // mState leaves idle before ScriptBegin and returns to it after ScriptEnd, so a run started
    // from a callback is refused here without a call on the target.
    if (mState != kStateIdle)
        return false;
    // The target stays alive for the whole run even if a callback replaces it.
    cJXAutoRefCount<cIHBScriptTarget> target(mpTarget);
    mpText = text;
    mpReadPosition = text;
    mState = kStateOutside;
    // A text that ended inside a tag, such as <tag a=1, leaves both flags set, so they are reset
    // for the new run.
    mTagOpen = false;
    mParamPending = false;
    if (target)
        target->ScriptBegin(this);

    cJXString token;
    eTType kind = kTokenText;
    // In <tag a=1 b> the word tag opens the tag, a becomes pending, 1 becomes its value, b flushes
    // a=1 and is pending itself, and '>' flushes b with a null value and closes the tag. An error
    // set by Step ends the loop before another token is handled.
    while (GetToken(token, kind, mState == kStateOutside))
    {
        if (mState == kStateError)
            break;
        Step(token, kind);
    }

    mpText = nullptr;
    mpReadPosition = nullptr;
    // Releases values still pending or listed. A text that ends inside a tag is no error: the tag
    // gets no closing call and its pending parameter is dropped.
    ClearParams();
    const bool ok = mState != kStateError;
    // Read from the field again, since a callback may have replaced the target; the end then goes
    // to the new one.
    if (mpTarget)
        mpTarget->ScriptEnd(this, ok);
    mState = kStateIdle;
    return ok;
}

bool cHBScriptTerp::GetToken(cJXString& token, eTType& kind, bool literal)
{
    if (!mpReadPosition)
        return false;
    const char* cursor = mpReadPosition;
    // A literal runs up to the next '<' or the end, so '>', blanks and quotes outside tags are
    // plain text. With nothing before the '<' the code goes on to the token branch, and no empty
    // literal is reported.
    if (literal && *cursor != '<' && *cursor != '\0')
    {
        const char* start = cursor;
        while (*cursor != '\0' && *cursor != '<')
            ++cursor;
        token.FromChar(start, static_cast<uint32>(cursor - start));
        kind = kTokenText;
        mpReadPosition = cursor;
        return true;
    }
    while (IsTerpSpace(*cursor))
        ++cursor;
    mpReadPosition = cursor;
    switch (*cursor)
    {
    case '\0':
        return false;
    case '<':
        kind = kTokenOpen;
        break;
    case '>':
        kind = kTokenClose;
        break;
    case '=':
        kind = kTokenEquals;
        break;
    case '"':
    {
        const char* start = ++cursor;
        // An opening quote as the last character yields no token, and the run ends there as at the
        // end of the text.
        if (*start == '\0')
        {
            mpReadPosition = start;
            return false;
        }
        kind = kTokenText;
        mpReadPosition = nHBScriptQuotedText::ReadQuoted(start, token);
        return true;
    }
    default:
    {
        const char* start = cursor;
        // The word has at least one character, because blanks are skipped and the other delimiters
        // have cases of their own above. Brackets and commas belong to it, so (0,0,100,20) is one
        // word.
        while (!nHBScriptQuotedText::IsDelimiter(*cursor))
            ++cursor;
        token.FromChar(start, static_cast<uint32>(cursor - start));
        kind = kTokenWord;
        mpReadPosition = cursor;
        return true;
    }
    }
    token.FromChar(cursor, 1);
    mpReadPosition = cursor + 1;
    return true;
}

void cHBScriptTerp::Step(const cJXString& token, eTType kind)
{
    switch (mState)
    {
    case kStateOutside:
        StepOutside(token, kind);
        break;
    case kStateAfterOpen:
        StepAfterOpen(token, kind);
        break;
    // StepInTag tells the two states apart by mState, as '=' is accepted right after a name alone.
    case kStateInTag:
    case kStateAfterName:
        StepInTag(token, kind);
        break;
    case kStateAfterEquals:
        StepAfterEquals(token, kind);
        break;
    case kStateSkippingTag:
        StepSkippingTag(kind);
        break;
    case kStateAfterUnknownName:
        StepAfterUnknownName(token, kind);
        break;
    case kStateAfterUnknownEquals:
        StepAfterUnknownEquals(kind);
        break;
    default:
        mState = kStateError;
        break;
    }
}

void cHBScriptTerp::StepOutside(const cJXString& token, eTType kind)
{
    if (kind == kTokenOpen)
    {
        mState = kStateAfterOpen;
        return;
    }
    if (kind != kTokenText)
    {
        mState = kStateError;
        return;
    }
    if (!mpTarget)
        return;
    // Handed over as its own counted string, so a target may keep it.
    cJXAutoRefCount<cJXString> literal(new cJXString(token));
    mpTarget->ScriptLiteral(this, literal);
}

void cHBScriptTerp::StepAfterOpen(const cJXString& token, eTType kind)
{
    // A name that GetUint32 cannot resolve is no error; its tag is skipped. An empty tag <> goes
    // back outside without a call on the target.
    if (kind == kTokenWord)
        mState = parseOpenTag(token) ? kStateInTag : kStateSkippingTag;
    else if (kind == kTokenClose)
        mState = kStateOutside;
    else
        mState = kStateError;
}

void cHBScriptTerp::StepInTag(const cJXString& token, eTType kind)
{
    if (kind == kTokenWord)
    {
        // A new name completes the parameter before it. The flush has to come first, because
        // ParseName overwrites mPendingID.
        parseFlushLastParm();
        ParseName(token);
    }
    else if (kind == kTokenClose)
    {
        // The last parameter has no word after it, so '>' flushes it, ahead of the closing calls
        // that report the list.
        parseFlushLastParm();
        parseCloseTag();
        mState = kStateOutside;
    }
    else if (kind == kTokenEquals && mState == kStateAfterName)
        mState = kStateAfterEquals;
    else
        mState = kStateError;
}

void cHBScriptTerp::StepAfterEquals(const cJXString& token, eTType kind)
{
    if (kind == kTokenText)
        parseParmStrValue(token);
    else if (kind == kTokenWord)
        parseParmValue(token);
    // The value stays pending in kStateInTag, where a second '=', as in a=1=2, is an error.
    mState = kind == kTokenText || kind == kTokenWord ? kStateInTag : kStateError;
}

void cHBScriptTerp::StepSkippingTag(eTType kind)
{
    // A '>' inside quotes arrives within a text token and does not end the skipping. The order of
    // tokens is not checked in a skipped tag.
    if (kind == kTokenClose)
        mState = kStateOutside;
}

// Nothing needs a flush in this state, because StepInTag flushed before ParseName failed on the
// name.
void cHBScriptTerp::StepAfterUnknownName(const cJXString& token, eTType kind)
{
    if (kind == kTokenWord)
        ParseName(token);
    else if (kind == kTokenClose)
    {
        parseCloseTag();
        mState = kStateOutside;
    }
    else if (kind == kTokenEquals)
        mState = kStateAfterUnknownEquals;
    else
        mState = kStateError;
}

void cHBScriptTerp::StepAfterUnknownEquals(eTType kind)
{
    // The value is consumed unread with no parameter pending, so an unknown q=5 leaves no entry in
    // the list.
    mState = kind == kTokenText || kind == kTokenWord ? kStateInTag : kStateError;
}

void cHBScriptTerp::ParseName(const cJXString& word)
{
    uint32 id = 0;
    if (!GetUint32(word, id))
    {
        mState = kStateAfterUnknownName;
        return;
    }
    mPendingID = id;
    mParamPending = true;
    mState = kStateAfterName;
}

bool cHBScriptTerp::parseOpenTag(const cJXString& word)
{
    uint32 id = 0;
    if (!GetUint32(word, id))
        return false;
    mTagID = id;
    mTagOpen = true;
    if (mpInterpretingTarget)
        mpInterpretingTarget->BeginExecuteTag(this, id);
    // The list of the previous tag stays filled after parseCloseTag, so it is emptied here before
    // the first parameter arrives.
    ClearParams();
    return true;
}

void cHBScriptTerp::parseFlushLastParm()
{
    if (!mParamPending)
        return;
    // The list takes over the pending reference.
    cIHBVariant* value = std::exchange(mpPendingValue, nullptr);
    const uint32 id = mPendingID;
    mParamPending = false;
    mParameters.Append({id, value});
    if (mpInterpretingTarget)
        mpInterpretingTarget->ApplyProperty(this, id, value);
}

void cHBScriptTerp::parseCloseTag()
{
    if (!mTagOpen)
        return;
    mTagOpen = false;
    // A target with both interfaces gets the closing call first and the whole tag after it.
    if (mpInterpretingTarget)
        mpInterpretingTarget->EndExecuteTag(this, mTagID);
    if (mpCompilingTarget)
        mpCompilingTarget->ScriptTag(this, mTagID, mParameters);
}

void cHBScriptTerp::parseParmStrValue(const cJXString& text)
{
    cJXVariant* value = new cJXVariant();
    value->SetValString(text);
    SetPendingValue(NewCountedVariant(value));
}

void cHBScriptTerp::parseParmValue(const cJXString& word)
{
    cIHBVariant* value = nullptr;
    uint32 number = 0;
    // The translation comes with an added reference, which SetPendingValue takes over. With b
    // translated to 2, a=b gives 2; a word without translation becomes a number if it starts with
    // a digit, else a string.
    if (GetLocalTranslation(word, &value))
        SetPendingValue(value);
    else if (ReadTerpNumber(word, number))
        SetPendingValue(NewCountedVariant(new cJXVariant(number)));
    else
        parseParmStrValue(word);
}

// Takes over the caller's reference. The field changes before the old value is released, so code
// run by that release does not find a dangling pointer.
void cHBScriptTerp::SetPendingValue(cIHBVariant* value)
{
    cIHBVariant* old = std::exchange(mpPendingValue, value);
    if (old)
        old->Release();
}

void cHBScriptTerp::ClearParams()
{
    SetPendingValue(nullptr);
    cHBScriptParameterList parameters;
    // Swapped out first, so mParameters is already empty while the values are released.
    std::swap(parameters, mParameters);
    for (const cHBScriptParameter& parameter : parameters)
        if (parameter.mpValue)
            parameter.mpValue->Release();
}
