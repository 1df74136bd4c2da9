#pragma once
#include "HBFrame/Net/JXNetwork/cJXNetCommandGenerator.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

// One line to the game's debug command listener on this machine, as a
// developer's tool sends it; the answer, empty when there was none in time.
inline std::string SendDebugCommand(const std::string& line, std::chrono::seconds timeout)
{
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    if (connection < 0)
        return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(cJXNetCommandGenerator::kPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    const std::string request = line + "\n";
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        write(connection, request.data(), request.size()) == ssize_t(request.size()))
    {
        // The game answers on its next poll and closes the connection.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        pollfd entry{connection, POLLIN, 0};
        char buffer[256];
        while (std::chrono::steady_clock::now() < deadline && poll(&entry, 1, 100) >= 0)
        {
            if (!(entry.revents & (POLLIN | POLLHUP)))
                continue;
            const ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0)
                break;
            answer.append(buffer, size_t(got));
        }
    }
    close(connection);
    return answer;
}
