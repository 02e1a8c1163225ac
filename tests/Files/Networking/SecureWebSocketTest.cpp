// wss: the runner's client against a TLS WebSocket server of the test whose certificate it signed
// itself. Unless the certificate is trusted (SSL_CERT_FILE names it) the client refuses it, and
// a trusted certificate for another address is refused too.
#include "Files/Networking/WebSocket.h"
#include "NetworkFixture.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <cstdlib>
#include <thread>

using namespace runner;
using namespace nettest;

namespace
{

// Answers one upgrade over TLS and sends one binary message, "secure hello".
class TlsWebSocketServer
{
public:
    explicit TlsWebSocketServer(const char* certifiedIp)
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

        certFile_ = testing::TempDir() + "wss-cert-" + std::to_string(getpid()) + ".pem";
        if (std::FILE* f = std::fopen(certFile_.c_str(), "w"))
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

private:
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
                std::string request;
                char piece[1024];
                int n = 0;
                while (request.find("\r\n\r\n") == std::string::npos &&
                       (n = SSL_read(ssl, piece, sizeof piece)) > 0)
                {
                    request.append(piece, size_t(n));
                }
                const size_t at = request.find("Sec-WebSocket-Key: ");
                const std::string key = at == std::string::npos
                                            ? ""
                                            : request.substr(at + 19, request.find('\r', at) - at - 19);
                const std::string answer =
                    "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                    "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                    WebSocketAcceptValue(key) + "\r\n\r\n" + "\x82\x0csecure hello";
                SSL_write(ssl, answer.data(), int(answer.size()));
                // Stay until the client goes.
                while (SSL_read(ssl, piece, sizeof piece) > 0)
                {
                }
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
};

// SSL_CERT_FILE for the life of the scope.
class TrustedFile
{
public:
    explicit TrustedFile(const std::string& path) { setenv("SSL_CERT_FILE", path.c_str(), 1); }
    ~TrustedFile() { unsetenv("SSL_CERT_FILE"); }
};

}  // namespace

TEST_F(Network, SecureClientVerifiesCertificateAndAddress)
{
    struct Case
    {
        const char* certifiedIp;
        bool trusted;
        bool connects;
    };
    for (const Case c : {Case{"127.0.0.1", false, false}, Case{"127.0.0.2", true, false},
                         Case{"127.0.0.1", true, true}})
    {
        SCOPED_TRACE(std::string(c.certifiedIp) + (c.trusted ? " trusted" : " untrusted"));
        TlsWebSocketServer server(c.certifiedIp);
        std::unique_ptr<TrustedFile> trust;
        if (c.trusted)
        {
            trust = std::make_unique<TrustedFile>(server.certFile());
        }
        Call("network_set_config", {Real(0), Real(5000)});
        const double client = Call("network_create_socket", {Real(7)});
        testing::internal::CaptureStdout();
        // A ws URL on a wss socket is upgraded to TLS.
        const double r = Call("network_connect_raw",
                              {Real(client), Text("ws://127.0.0.1:" + std::to_string(server.port())),
                               Real(0)});
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("is insecure - upgrading to wss://"), std::string::npos) << log;
        if (!c.connects)
        {
            EXPECT_EQ(r, -1);
            EXPECT_NE(log.find("certificate refused"), std::string::npos) << log;
            continue;
        }
        ASSERT_EQ(r, 0) << log;
        ASSERT_TRUE(PumpEvents("3", 1));
        EXPECT_EQ(OfType("3")[0].at("bytes"), "secure hello");
        EXPECT_EQ(OfType("3")[0].at("message_type"), "1");
        Call("network_destroy", {Real(client)});
    }
}
