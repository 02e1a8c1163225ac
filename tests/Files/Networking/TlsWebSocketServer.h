// A TLS WebSocket server for the wss tests, and the trust of its certificate for a scope.
#pragma once

#include "Files/Networking/WebSocket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace nettest
{

// A TLS WebSocket server on 127.0.0.1 whose certificate (for certifiedIp) it signed itself; it
// serves one client at a time. After the upgrade it sends one binary message, "secure hello".
// As a hostile server (partialRecord) it sends the message "late hello" instead, split: the first
// byte of its TLS record (partialSent() is then true), then, once a message from the client has
// arrived (or 3 s have passed), the rest; messageBeforeRecord() tells which came first.
// With sessionTickets it speaks TLS 1.3 only and sends that many session tickets after the
// handshake, as ordinary TLS 1.3 servers do (bytes that carry nothing for the application);
// without, it sends none.
class TlsWebSocketServer
{
public:
    explicit TlsWebSocketServer(const char* certifiedIp, bool partialRecord = false,
                                int sessionTickets = 0)
        : partialRecord_(partialRecord)
    {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 7);
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("wss test"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        X509V3_CTX v3{};
        X509V3_set_ctx(&v3, cert_, cert_, nullptr, nullptr, 0);
        const std::string san = std::string("IP:") + certifiedIp;
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, san.c_str());
        X509_add_ext(cert_, ext, -1);
        X509_EXTENSION_free(ext);
        X509_sign(cert_, key_, EVP_sha256());
        context_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context_, cert_);
        SSL_CTX_use_PrivateKey(context_, key_);
        SSL_CTX_set_num_tickets(context_, size_t(sessionTickets));
        if (sessionTickets > 0)
        {
            SSL_CTX_set_min_proto_version(context_, TLS1_3_VERSION);
        }

        std::string pattern = testing::TempDir() + "wss-cert-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        certFile_ = pattern;
        if (std::FILE* f = fd >= 0 ? ::fdopen(fd, "w") : nullptr)
        {
            PEM_write_X509(f, cert_);
            std::fclose(f);
        }

        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 4);
        socklen_t length = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TlsWebSocketServer()
    {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
        std::remove(certFile_.c_str());
        SSL_CTX_free(context_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    int port() const { return port_; }
    const std::string& certFile() const { return certFile_; }
    bool partialSent() const { return partialSent_; }
    bool messageBeforeRecord() const { return messageBeforeRecord_; }
    // The TLS version of the last client's handshake (TLS1_3_VERSION, ...); 0 before one.
    int version() const { return version_; }

private:
    // "late hello" in one TLS record, written to the connection in two parts around the wait for
    // the client's message.
    void SendSplitRecord(SSL* ssl, int connection)
    {
        BIO* memory = BIO_new(BIO_s_mem());
        SSL_set0_wbio(ssl, memory);
        SSL_write(ssl, "\x82\x0alate hello", 12);
        char* bytes = nullptr;
        const long size = BIO_get_mem_data(memory, &bytes);
        const std::string record(bytes, size_t(size));
        ::send(connection, record.data(), 1, MSG_NOSIGNAL);
        partialSent_ = true;
        timeval wait{3, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char piece[256];
        messageBeforeRecord_ = SSL_read(ssl, piece, sizeof piece) > 0;
        ::send(connection, record.data() + 1, record.size() - 1, MSG_NOSIGNAL);
        timeval none{};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof none);
    }

    void Serve()
    {
        // The client may go while this thread writes: no SIGPIPE for the test process.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        for (;;)
        {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0)
            {
                return;
            }
            SSL* ssl = SSL_new(context_);
            SSL_set_fd(ssl, connection);
            if (SSL_accept(ssl) == 1)
            {
                version_ = SSL_version(ssl);
                std::string request;
                char piece[1024];
                int n = 0;
                while (request.find("\r\n\r\n") == std::string::npos &&
                       (n = SSL_read(ssl, piece, sizeof piece)) > 0)
                {
                    request.append(piece, size_t(n));
                }
                const size_t at = request.find("Sec-WebSocket-Key: ");
                const std::string key =
                    at == std::string::npos
                        ? ""
                        : request.substr(at + 19, request.find('\r', at) - at - 19);
                const std::string answer =
                    "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                    "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                    runner::WebSocketAcceptValue(key) + "\r\n\r\n" +
                    (partialRecord_ ? "" : "\x82\x0csecure hello");
                SSL_write(ssl, answer.data(), int(answer.size()));
                if (partialRecord_)
                {
                    SendSplitRecord(ssl, connection);
                }
                // Stay until the client goes.
                while (SSL_read(ssl, piece, sizeof piece) > 0)
                {}
            }
            SSL_free(ssl);
            ::close(connection);
        }
    }

    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* context_ = nullptr;
    std::string certFile_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    const bool partialRecord_;
    std::atomic<bool> partialSent_{false};
    std::atomic<bool> messageBeforeRecord_{false};
    std::atomic<int> version_{0};
};

// SSL_CERT_FILE for the life of the scope.
class TrustedFile
{
public:
    explicit TrustedFile(const std::string& path) { setenv("SSL_CERT_FILE", path.c_str(), 1); }
    ~TrustedFile() { unsetenv("SSL_CERT_FILE"); }
};

}  // namespace nettest
