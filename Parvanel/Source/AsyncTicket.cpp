// AsyncTicket: one asynchronous framework ticket reporting to its session.
#include "AsyncTicket.h"

#include "SessionBasedClass.h"

AsyncTicket::AsyncTicket(SessionBasedClass* session) : mTicket(korvell_malloc(8)), mSession(session) {}

AsyncTicket::~AsyncTicket()
{
    if (mTicket)
        NB_destroy(mTicket);
}

KorvellTicket AsyncTicket::GetTicket()
{
    return mTicket;
}

int16_t AsyncTicket::GetLastResult()
{
    return mLastResult;
}

void AsyncTicket::IsDone(float* percent)
{
    float progress = 0.0f;
    int32_t word = 0;
    int16_t result = 0;
    if (!mTicket || NB_checkTicket(mTicket, &progress, &word, &result) != 0)
        return;
    if (percent)
        *percent = progress;
    if (progress >= 100.0f) {
        mLastResult = result;
        if (mSession)
            mSession->AsyncCompletion(this);
    }
}

void AsyncTicket::BlockUntilDone()
{
    if (mTicket)
        NB_block(mTicket);
    IsDone(nullptr);
}
