/*
 * Pushes 1 MiB through a pipe while a timer signal keeps interrupting the writing thread, then
 * compares what a second thread received. Data flows from JXWriteDescriptor into the pipe and out
 * through JXReadDescriptor; closing the write end tells the reader to stop.
 */
#include "HBFrame/Jaxell/JaxellUnix/JXFileIO.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/time.h>
#include <thread>
#include <unistd.h>

namespace
{
// A slow reader and a timer signal that interrupts the blocked writer without
// restarting its call: the writer sees EINTR and short writes and must go on.
TEST(FileIOTest, WritesGoOnAfterInterruptionsAndShortWrites)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    struct sigaction previous;
    ASSERT_EQ(::sigaction(SIGALRM, &action, &previous), 0);

    std::string data(1 << 20, 0);
    // The i / 251 term keeps the pattern from repeating every 256 bytes. With i * 7 alone, blocks
    // of 4096 bytes would all be alike and a swapped pair would go unseen.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + i / 251);
    std::string received;
    std::thread reader(
        [&]
        {
            // SIGALRM goes to the process, and blocking it here leaves the writing thread to take
            // it.
            sigset_t alarm;
            sigemptyset(&alarm);
            sigaddset(&alarm, SIGALRM);
            ::pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
            char block[4096];
            while (const ssize_t n = JXReadDescriptor(pipeEnds[0], block, sizeof block))
            {
                if (n < 0)
                    break;
                received.append(block, size_t(n));
                ::usleep(50);
            }
        });
    const itimerval every{{0, 500}, {0, 500}};
    ::setitimer(ITIMER_REAL, &every, nullptr);
    uint32 written = 0;
    const bool ok = JXWriteDescriptor(pipeEnds[1], data.data(), uint32(data.size()), written);
    // The timer must stop before the old handler returns, since the default action of SIGALRM ends
    // the process.
    const itimerval stop{};
    ::setitimer(ITIMER_REAL, &stop, nullptr);
    ::close(pipeEnds[1]);
    reader.join();
    ::close(pipeEnds[0]);
    ::sigaction(SIGALRM, &previous, nullptr);

    EXPECT_TRUE(ok);
    EXPECT_EQ(written, data.size());
    EXPECT_TRUE(received == data);
}
} // namespace
