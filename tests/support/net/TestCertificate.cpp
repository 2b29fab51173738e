// Throwaway certificates for the HTTPS wire tests, made with OpenSSL's API (no openssl command).

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "tests/support/net/ScriptedServer.h"

namespace giostra::test {
namespace {

// Turns a failed step into an exception; the unique_ptr owners in the callers then free their
// OpenSSL objects and files.
void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void AddExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate stands as issuer and subject at once, since it signs itself; the "hash"
    // value needs the subject here to compute its identifier from the public key.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "bad extension");
    // X509_add_ext stores a copy, so the extension made above is still ours to free; -1 appends it
    // at the end.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

void WritePem(const std::string& path, const std::function<int(FILE*)>& write) {
    // The deleter closes the file on each way out, also when the check on the write throws;
    // unique_ptr does not call it for a null pointer.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "w"), std::fclose);
    Check(file != nullptr, "cannot write a PEM file");
    Check(write(file.get()) == 1, "cannot encode a PEM file");
}

}  // namespace

TestCertificate MakeSelfSignedCertificate(const std::string& directory, const std::string& name,
                                          const std::string& subjectAltNames) {
    std::filesystem::create_directories(directory);
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    Check(key != nullptr, "cannot generate a key");
    std::unique_ptr<X509, void (*)(X509*)> certificate(X509_new(), X509_free);
    // Versions count from zero, so 2 means X.509 v3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;  // positive
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    // Valid from one hour ago, which tolerates clocks that differ slightly, until 24 hours from
    // now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    // Must come before the subject key identifier below, which is a hash of this key.
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), subject);
    AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(certificate.get(), NID_subject_key_identifier, "hash");
    AddExtension(certificate.get(), NID_subject_alt_name, subjectAltNames.c_str());
    // Signed last, because the signature covers the fields and extensions set above. X509_sign
    // returns the signature's length, not 1, hence the test for more than zero.
    Check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "cannot sign");

    TestCertificate files{directory + "/" + name + ".crt", directory + "/" + name + ".key"};
    WritePem(files.certFile, [&](FILE* f) { return PEM_write_X509(f, certificate.get()); });
    WritePem(files.keyFile, [&](FILE* f) {
        return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    std::filesystem::permissions(files.keyFile,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return files;
}

std::string MakeTemporaryDirectory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so pattern is the template before the call
    // and the finished path after it.
    Check(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary directory");
    return pattern;
}

}  // namespace giostra::test
