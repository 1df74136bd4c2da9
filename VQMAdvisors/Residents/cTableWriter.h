#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "KZLua/cIKZLua.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/Advice/cVQMAdviceSubject.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"

namespace nsMyZellVariables
{
// Writes fields of the script table on top of the stack.
class cTableWriter
{
public:
    explicit cTableWriter(cIKZLua* lua) : mpLua(lua) {}

    void Number(const char* key, double value)
    {
        mpLua->PushString(key);
        mpLua->PushNumber(value);
        mpLua->SetTable(-3);
    }
    void Truth(const char* key, bool value) { Number(key, value ? 1 : 0); }
    // A new string object the table holds.
    void String(const char* key, const cIHBString& text)
    {
        cJXString* held = new cJXString;
        held->Copy(text);
        held->AddRef();
        mpLua->PushString(key);
        mpLua->PushUserTag(static_cast<cIHBString*>(held), Tag(kStringTag));
        mpLua->SetTable(-3);
    }
    // The resident's cached string, put into the table when it is made;
    // later updates change only its text.
    cJXString& Shared(const char* key, cJXAutoRefCount<cJXString>& held)
    {
        if (!held)
        {
            held = cJXAutoRefCount<cJXString>(new cJXString);
            held->AddRef();
            mpLua->PushString(key);
            mpLua->PushUserTag(static_cast<cIHBString*>(static_cast<cJXString*>(held)), Tag(kStringTag));
            mpLua->SetTable(-3);
        }
        return *held;
    }
    // A new advice subject for the object; a null user datum without one.
    void Subject(const char* key, cIHBUnknown* object, bool always = false)
    {
        cIVQMAdviceSubject* subject = nullptr;
        if (object || always)
        {
            cJXAutoRefCount<cIHBUnknown> made(ZADID_CreatecVQMAdviceSubject());
            if (made && made->QueryInterface(cIVQMAdviceSubject::kIID, reinterpret_cast<void**>(&subject)) &&
                subject && object)
                subject->SetObject(object);
        }
        mpLua->PushString(key);
        mpLua->PushUserTag(subject, Tag(kSubjectTag));
        mpLua->SetTable(-3);
    }

    // The advice subject the table holds under the key, null when it holds
    // none or a value of another kind.
    cIVQMAdviceSubject* SubjectAt(const char* key)
    {
        mpLua->PushString(key);
        mpLua->GetTable(-2);
        const int tag = Tag(kSubjectTag);
        auto* subject = mpLua->Type(-1) == cIHBLua5Thread::kTypeUserData && tag != 0 && mpLua->Tag(-1) == tag
                            ? static_cast<cIVQMAdviceSubject*>(mpLua->ToUserTag(-1))
                            : nullptr;
        mpLua->Pop(1);
        return subject;
    }

private:
    static constexpr int kSubjectTag = 0;
    static constexpr int kStringTag = 1;

    static int Tag(int kind)
    {
        cVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
        return system ? system->GetDataTag(kind) : 0;
    }

    cIKZLua* mpLua;
};

} // namespace nsMyZellVariables
