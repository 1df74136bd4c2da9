#include <cstdio>

// The process entry. Until the application shell exists it only reports the
// version it was built as.
int main()
{
    std::printf("Quellmark 4 version %s\n", QM_VERSION);
    return 0;
}
