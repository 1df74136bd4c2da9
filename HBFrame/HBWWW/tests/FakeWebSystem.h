/*
 * Plays the web system for tests that decide when and how a load ends. LoadDocument notes the
 * request and files a job under a new number; Answer fills in that job and sends it to its target
 * as a kMsgJobResult message. With mImmediate set, LoadDocument calls Answer itself. Jobs stay in
 * mJobs after they are answered or cancelled.
 */
#pragma once
#include "HBFrame/HBWWW/tests/WebSystemStub.h"
#include "HBFrame/HBWin/tests/CountedTestObject.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// A web system that notes each load and answers when the test says, or at
// once as a URL handler would when mImmediateText is set.
class cFakeWebSystem : public cCountedTestObject<cWebSystemStub>
{
public:
    struct tLoad
    {
        std::string url;
        uint32 type;
        bool newURL;
    };

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIHBWWWSystem*>(this);
        AddRef();
        return true;
    }

    uint32 LoadDocument(cJXURL& url, cIHBMessageTarget2* target, RAMDataPreference, void* data,
                        bool newURL) override
    {
        // Noted before the refusal below, so refused loads appear in mLoads too.
        mLoads.push_back({url.GetFullURL().ToChar(), url.GetURLType(), newURL});
        if (mbRefuse || !target)
            return 0;
        // Numbers start at 1, which leaves 0 to mean that no job was made.
        const uint32 id = ++mnLastJob;
        // Map entries do not move when others are added, so this reference and the pointer sent by
        // Answer stay good even if the target starts another load while handling the message.
        Job& job = mJobs[id];
        job.mnJobID = id;
        job.msURL = url.GetFullURL();
        job.mpTarget = target;
        job.mpCustomData = data;
        // The target hears the result before the caller has the job number.
        if (mImmediate)
            Answer(id, true, mImmediateText);
        return id;
    }
    uint32 LoadDocument(const cJXString& url, cIHBMessageTarget2* target, RAMDataPreference preference,
                        void* data, bool newURL) override
    {
        cJXURL record(url);
        return LoadDocument(record, target, preference, data, newURL);
    }
    bool CancelDocumentLoadRequest(uint32 id) override
    {
        // Only noted: the job stays, so a test can still deliver a late answer to it.
        mCancelled.push_back(id);
        return true;
    }

    // Delivers the job's result to its target; what the target answered.
    bool Answer(uint32 id, bool succeeded, const std::string& text)
    {
        // The number must be one that LoadDocument returned; for any other, the lookup would add a
        // blank job without a target.
        Job& job = mJobs[id];
        job.mnSuccess = succeeded ? 1 : 0;
        job.msDocument = text;
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMsgJobResult);
        message->SetVoid1(static_cast<cIHBWWWSystem*>(this));
        message->SetData2(succeeded ? 1 : 0);
        message->SetVoid3(&job);
        return job.mpTarget->DoMessage(message);
    }

    std::vector<tLoad> mLoads;
    std::vector<uint32> mCancelled;
    std::map<uint32, Job> mJobs;
    uint32 mnLastJob = 0;
    bool mbRefuse = false;
    bool IsVisitedURL(const cJXString& url) override { return mVisited.count(url.ToChar()) != 0; }

    // Addresses the player has seen.
    std::set<std::string> mVisited;
    // This flag alone decides; with it set and no text given, the answer is an empty document.
    bool mImmediate = false;
    std::string mImmediateText;
};
