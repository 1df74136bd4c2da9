#include <csignal>
#include <cstdio>

// The process entry. Until the application shell exists it only reports the
// version it was built as.
int main()
{
    // A peer that goes away mid-answer must cost a failed send, not the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("Quellmark 4 version %s\n", QM_VERSION);
    return 0;
}
