#pragma once
// A port on 127.0.0.1 that was free a moment ago, for servers a test starts itself.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace verskontor::test {

inline int FreierPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof adresse;
    ::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &laenge);
    ::close(s);
    return ntohs(adresse.sin_port);
}

} // namespace verskontor::test
