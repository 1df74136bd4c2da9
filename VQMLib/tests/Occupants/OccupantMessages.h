/*
 * Records the messages that occupants send or post, so a test can compare their types and data
 * afterwards. Constructing the object installs it in WL::spMS2 and destroying it sets that to
 * null, so two must not be alive at once. MessageSend and MessagePost both go through Note, which
 * appends to mMessages in order of arrival.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <vector>

// Message server 2 as the game's accessor finds it, noting what occupants
// send and post. It keeps no message, so a message's reference to its
// occupant is gone once the occupant's call returns.
class cOccupantMessages : public cUncounted<cIHBMessageServer2>
{
public:
    // The numbers are copies, but void1 and object are bare pointers without a reference. Compare
    // them freely, and follow them only while the occupant is alive.
    struct Message
    {
        uint32 type;
        bool sent; // delivered at once rather than queued
        void* void1;
        cIHBUnknown* object;
        bool hasData2;
        uint64 data2;
        uint64 data3;
        bool hasData4;
        uint64 data4;
    };

    cOccupantMessages() { WL::spMS2 = this; }
    ~cOccupantMessages() { WL::spMS2 = nullptr; }

    bool MessageSend(cIHBMessage2* message) override { return Note(message, true); }
    bool MessagePost(cIHBMessage2* message, bool) override { return Note(message, false); }
    bool AddNotification(cIHBMessageTarget2*, uint32) override { return false; }
    bool RemoveNotification(cIHBMessageTarget2*, uint32) override { return false; }
    void GeneralMessagePostToTarget(cIHBMessage2*, cIHBMessageTarget2*) override {}
    void CancelGeneralMessagePostsToTarget(cIHBMessageTarget2*) override {}
    bool OnTick(uint32) override { return true; }
    uint32 GetMessageQueueSize() override { return 0; }
    void SetAlwaysClearQueueOnTick(bool) override {}
    uint32 GetRefCount() override { return 1; }
    bool CreateMessage(uint32, uint32, void**) override { return false; }

    // Gives the types in order of arrival, so one comparison checks number, order and kind.
    std::vector<uint32> Types() const
    {
        std::vector<uint32> types;
        for (const Message& message : mMessages)
            types.push_back(message.type);
        return types;
    }

    std::vector<Message> mMessages;

private:
    // A message that does not answer to cIHBMessage2Standard is left out of the list and its
    // sender gets false. The queried reference is dropped on return.
    bool Note(cIHBMessage2* message, bool sent)
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        if (!message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
            return false;
        mMessages.push_back({message->GetType(), sent, standard->GetVoid1(), standard->GetIHBUnknown(),
                             standard->GetHasData2(), standard->GetData2(), standard->GetData3(),
                             standard->GetHasData4(), standard->GetData4()});
        return true;
    }
};
