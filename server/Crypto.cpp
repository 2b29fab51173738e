/*
 * Computes digests and MACs, draws random bytes, converts to and from unpadded base64url, and
 * keeps the server's secrets and TLS certificate on disk. A new secret is 32 random bytes in
 * base64url, stored as a text line and read back from its file. Both kinds of file may be
 * requested by several processes at once: secrets are settled by an atomic hard link, the
 * certificate pair by a file lock. A failing random source or keyed hash ends the process, while
 * file errors are returned to the caller as a message.
 */
#include "server/Crypto.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace giostra::server {

// One-shot HMAC that sets up the key on every call; the result is 32 raw bytes, not hex. For many
// messages under one key, HmacSha256Key gives the same value without repeating that setup.
std::string HmacSha256(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &len);
    return std::string(reinterpret_cast<char*>(out), len);
}

// Hashes the two key blocks once and keeps both states, so Mac starts from copies and processes
// just the message and the inner digest.
HmacSha256Key::HmacSha256Key(std::string_view key) : inner_(EVP_MD_CTX_new()), outer_(EVP_MD_CTX_new()) {
    // RFC 2104: a key longer than the block is hashed first, a shorter one padded with zeros.
    unsigned char block[64] = {};
    // A 100-byte key becomes its 32-byte digest followed by 32 zeros; a 43-byte key is copied and
    // followed by 21 zeros. The zeros are there from the initialisation of block.
    if (key.size() > sizeof block) {
        unsigned int len = 0;
        EVP_Digest(key.data(), key.size(), block, &len, EVP_sha256(), nullptr);
    } else {
        std::memcpy(block, key.data(), key.size());
    }
    unsigned char ipad[64], opad[64];
    for (size_t i = 0; i < sizeof block; ++i) {
        ipad[i] = block[i] ^ 0x36;
        opad[i] = block[i] ^ 0x5c;
    }
    bool ok = inner_ && outer_ && EVP_DigestInit_ex(inner_, EVP_sha256(), nullptr) == 1 &&
              EVP_DigestUpdate(inner_, ipad, sizeof ipad) == 1 &&
              EVP_DigestInit_ex(outer_, EVP_sha256(), nullptr) == 1 &&
              EVP_DigestUpdate(outer_, opad, sizeof opad) == 1;
    // The blocks hold the key in recoverable form. OPENSSL_cleanse is used because a compiler may
    // drop a plain memset on memory that isn't read again.
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(ipad, sizeof ipad);
    OPENSSL_cleanse(opad, sizeof opad);
    // Without a working SHA-256 no token can be checked; this is not recoverable.
    if (!ok) std::abort();
}

HmacSha256Key::~HmacSha256Key() {
    EVP_MD_CTX_free(inner_);
    EVP_MD_CTX_free(outer_);
}

// Computes outer(inner(data)) from the prepared states. They are copied and not updated, so the
// key can be used again, and the work context is one per thread, which spares an allocation per
// call and keeps threads from writing to the same context.
std::string HmacSha256Key::Mac(std::string_view data) const {
    struct Work {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        ~Work() { EVP_MD_CTX_free(ctx); }
    };
    thread_local Work work;
    unsigned char inner[EVP_MAX_MD_SIZE], out[EVP_MAX_MD_SIZE];
    unsigned int innerLen = 0, outLen = 0;
    bool ok = EVP_MD_CTX_copy_ex(work.ctx, inner_) == 1 &&
              EVP_DigestUpdate(work.ctx, data.data(), data.size()) == 1 &&
              EVP_DigestFinal_ex(work.ctx, inner, &innerLen) == 1 &&
              EVP_MD_CTX_copy_ex(work.ctx, outer_) == 1 && EVP_DigestUpdate(work.ctx, inner, innerLen) == 1 &&
              EVP_DigestFinal_ex(work.ctx, out, &outLen) == 1;
    if (!ok) std::abort();
    return std::string(reinterpret_cast<char*>(out), outLen);
}

// Gives 64 lowercase hex characters, high half of each byte first: 0xaf becomes "af".
std::string Sha256Hex(std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), out, &len, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string s;
    s.reserve(len * 2);
    for (unsigned i = 0; i < len; ++i) {
        s += hex[out[i] >> 4];
        s += hex[out[i] & 15];
    }
    return s;
}

// Returns n random bytes or doesn't return at all, so callers have no failure to check.
std::string RandomBytes(size_t n) {
    std::string s(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(s.data()), static_cast<int>(n)) != 1) {
        // Without a working random source no secret may be minted; this is not recoverable.
        std::fprintf(stderr, "giostra-server: the system random source failed\n");
        std::abort();
    }
    return s;
}

// A character's position is its 6-bit value. Base64UrlDecode has the same order written out as
// ranges, so the two must change together.
static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Turns each 3 bytes into 4 characters: "Hi!" gives "SGkh". No '=' padding is added, so a rest of
// one byte gives 2 characters ("H" is "SA") and a rest of two gives 3 ("Hi" is "SGk").
std::string Base64UrlEncode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Goes through unsigned char because a negative char would spread its sign bits over the
    // neighbouring bytes.
    auto b = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (bytes.size() - i == 1) {
        unsigned v = b(i) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (bytes.size() - i == 2) {
        unsigned v = (b(i) << 16) | (b(i + 1) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    // A single character left over carries 6 bits, less than a byte, so no encoder produces this
    // length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned acc = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '-') v = 62;
        else if (c == '_') v = 63;
        else return std::nullopt;
        // Bits gather in acc and leave as soon as 8 are there. For "SGk": after S and G there are
        // 12 bits, 'H' goes out and 4 remain; k makes 10, 'i' goes out and 2 remain. The remainder
        // at the end is not output. Older bits shifted out at the top have already been used.
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xff);
        }
    }
    return out;
}

// Collects the differences of all bytes without an early exit, so for equal lengths the time
// doesn't tell where the first mismatch is. Different lengths return at once.
bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Returns nothing for a file that is absent or whose first line is blank, so callers treat both as
// "no value". Trailing spaces and '\r' are dropped, since an editor may leave them and they would
// change the secret.
static std::optional<std::string> ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) return std::nullopt;
    return line;
}

// Returns the stored secret, creating it on first use. A file that exists but is blank is not
// replaced: link() fails on it, the second read finds nothing and an error is returned.
std::optional<std::string> LoadOrCreateSecret(const std::string& path, std::string* error) {
    if (auto s = ReadFirstLine(path)) return s;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Write a private temporary file and hard-link it into place: link() fails if another
    // process got there first, and then its value wins for both.
    std::string tmp = path + ".tmp." + std::to_string(getpid());
    // The process id keeps two processes off the same temporary file; O_TRUNC clears one left by
    // an earlier process with the same id.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        if (error) *error = "impossibile scrivere " + path;
        return std::nullopt;
    }
    std::string value = Base64UrlEncode(RandomBytes(32)) + "\n";
    bool ok = ::write(fd, value.data(), value.size()) == static_cast<ssize_t>(value.size());
    // The data must reach the disk before link() gives it its final name, or a crash could leave
    // that name on an empty file.
    ok = (::fsync(fd) == 0) && ok;
    ::close(fd);
    if (ok) ::link(tmp.c_str(), path.c_str());
    ::unlink(tmp.c_str());
    // Reads the file back instead of returning its own value, because another process may have won
    // the link.
    if (auto s = ReadFirstLine(path)) return s;
    if (error) *error = "impossibile creare il segreto " + path;
    return std::nullopt;
}

bool CreateSelfSignedCertificate(const std::string& certPath, const std::string& keyPath,
                                 std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(certPath).parent_path(), ec);
    // Two servers sharing a data folder may start together: generate under a lock so the
    // certificate and key always belong together.
    std::string lockPath = fs::path(certPath).parent_path() / ".lock";
    int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    if (lockFd < 0 || ::flock(lockFd, LOCK_EX) != 0) {
        if (error) *error = "impossibile bloccare " + lockPath;
        if (lockFd >= 0) ::close(lockFd);
        return false;
    }
    // Closing the descriptor releases the lock, on every return below.
    struct Unlock {
        int fd;
        ~Unlock() { ::close(fd); }
    } unlock{lockFd};
    // Checked under the lock: a second server that waited finds the finished pair here. If one of
    // the files is missing, both are made anew, since a key fits only its own certificate.
    if (fs::exists(certPath) && fs::exists(keyPath)) return true;

    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // The field counts from zero, so 2 means X.509 version 3, which extensions require.
        X509_set_version(cert, 2);
        std::string serial = RandomBytes(16);
        // With the top bit clear, the serial fits in 16 bytes; otherwise its encoding would need a
        // leading zero byte to stay positive.
        serial[0] = static_cast<char>(serial[0] & 0x7f);
        BIGNUM* bn = BN_bin2bn(reinterpret_cast<const unsigned char*>(serial.data()), 16, nullptr);
        BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
        BN_free(bn);
        // Starting an hour in the past lets a client whose clock is somewhat slow accept the new
        // certificate.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 10L * 365 * 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Giostra"), -1, -1, 0);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Subject and issuer are the same name, and the key signs its own certificate: that makes
        // it self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // The certificate is both issuer and subject here. The "hash" identifier below is computed
        // from its public key, so the key must be set before.
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        const std::pair<int, const char*> exts[] = {
            {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
            {NID_basic_constraints, "critical,CA:TRUE"},
            {NID_key_usage, "critical,digitalSignature,keyCertSign"},
            {NID_ext_key_usage, "serverAuth"},
            {NID_subject_key_identifier, "hash"},
        };
        for (auto [nid, value] : exts) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            // X509_add_ext stores a copy, so ext is freed in every round; freeing null after a
            // failure does nothing.
            ok = ok && ext && X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers every field set above.
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        // The key file is created readable by its owner alone. It is written before the
        // certificate, which isn't opened if the key failed.
        int kfd = ::open(keyPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        FILE* kf = kfd >= 0 ? fdopen(kfd, "w") : nullptr;
        ok = kf && PEM_write_PrivateKey(kf, key, nullptr, nullptr, 0, nullptr, nullptr);
        if (kf) fclose(kf);
        FILE* cf = ok ? fopen(certPath.c_str(), "w") : nullptr;
        ok = cf && PEM_write_X509(cf, cert);
        if (cf) fclose(cf);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok && error) *error = "impossibile generare il certificato TLS in " + certPath;
    return ok;
}

}  // namespace giostra::server
