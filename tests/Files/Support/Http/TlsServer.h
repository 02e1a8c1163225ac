// A TLS server on 127.0.0.1 with a certificate it signed itself, made fresh for each test: a
// client that checks certificates must refuse it, unless it is told to trust that certificate
// (CertificatePem). It answers "hello" to whoever completes the
// handshake and counts the handshakes that completed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace httptest
{

// One background thread serves one connection at a time, so a second client waits in the listen
// backlog until the first is closed. The object owns the key, certificate, context, listening
// socket and thread. The destructor joins the thread, so it must run on another one.
class TlsServer
{
public:
    TlsServer()
    {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        // The version field counts from zero, so 2 means X.509 version 3, which is needed for the
        // extensions added below.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), 0);
        // Valid from now for 3600 seconds, one hour.
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(cert_, name);
        X509V3_CTX v3{};
        X509V3_set_ctx(&v3, cert_, cert_, nullptr, nullptr, 0);
        for (const char* extension : {"subjectAltName=IP:127.0.0.1", "basicConstraints=CA:TRUE"})
        {
            const std::string text = extension;
            const size_t equals = text.find('=');
            X509_EXTENSION* made = X509V3_EXT_conf(nullptr, &v3, text.substr(0, equals).c_str(),
                                                   text.substr(equals + 1).c_str());
            X509_add_ext(cert_, made, -1);
            // X509_add_ext stores a copy, so the extension made here still has to be freed.
            X509_EXTENSION_free(made);
        }
        // Signing comes last because the signature covers every field and extension set above; a
        // later change would invalidate it.
        X509_sign(cert_, key_, EVP_sha256());
        context_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context_, cert_);
        SSL_CTX_use_PrivateKey(context_, key_);

        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        // The address was bound with port 0, so the system picked a free port; getsockname reads
        // back which one, and Url needs it.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because Serve uses the context and the listener at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~TlsServer()
    {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        // Shutting down the listener makes the waiting accept fail, which ends Serve. The context
        // is freed only after the join, since the thread may still be using it.
        thread_.join();
        SSL_CTX_free(context_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }

    std::string Url(const std::string& path) const
    {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The count rises before the answer is written, so a client that has read "hello" is already
    // included.
    int Handshakes() const { return handshakes_; }
    // The certificate as a PEM text, for a trust store of one.
    std::string CertificatePem() const
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert_);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // The bytes belong to the BIO, so they are copied before it is freed.
        std::string pem(data, static_cast<size_t>(size));
        BIO_free(bio);
        return pem;
    }

private:
    void Serve()
    {
        for (;;)
        {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0)
            {
                return;
            }
            SSL* ssl = SSL_new(context_);
            SSL_set_fd(ssl, connection);
            // A client that refuses the certificate makes this fail; its connection is closed
            // without being counted or answered.
            if (SSL_accept(ssl) == 1)
            {
                ++handshakes_;
                // The request is read whole first: closing on unread bytes would reset the
                // connection under the answer.
                std::string request;
                char block[1024];
                int n = 0;
                while (request.find("\r\n\r\n") == std::string::npos &&
                       (n = SSL_read(ssl, block, int(sizeof block))) > 0)
                {
                    request.append(block, static_cast<size_t>(n));
                }
                const char answer[] =
                    "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
                // One less than the array size, so the terminating zero is not sent.
                SSL_write(ssl, answer, int(sizeof answer - 1));
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
            ::close(connection);
        }
    }

    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> handshakes_{0};
    std::thread thread_;
};

}  // namespace httptest
