// Signs update archives for the update feed with the developers' Ed25519 key (libsodium).
//   quillmore-sign-update --new-key <secret-key-file>   makes a key pair; prints the public key,
//                                                       which the build takes as QUILLMORE_UPDATE_PUBLIC_KEY
//   quillmore-sign-update <secret-key-file> <archive>   prints the archive's signature for the feed
#include <sodium.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

std::string base64(const unsigned char* bytes, size_t size) {
    std::string text(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);  // the terminating zero
    return text;
}

bool readFile(const char* path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

int newKey(const char* path) {
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    const mode_t old = umask(077);  // the secret key is readable by its owner only
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    umask(old);
    if (!out.write(reinterpret_cast<const char*>(secretKey), sizeof secretKey)) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    sodium_memzero(secretKey, sizeof secretKey);
    std::printf("%s\n", base64(publicKey, sizeof publicKey).c_str());
    return 0;
}

int sign(const char* keyPath, const char* archivePath) {
    std::vector<unsigned char> secretKey, archive;
    if (!readFile(keyPath, secretKey) || secretKey.size() != crypto_sign_SECRETKEYBYTES) {
        std::fprintf(stderr, "%s is not a secret key made with --new-key\n", keyPath);
        return 1;
    }
    if (!readFile(archivePath, archive)) {
        std::fprintf(stderr, "cannot read %s\n", archivePath);
        return 1;
    }
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, archive.data(), archive.size(), secretKey.data());
    sodium_memzero(secretKey.data(), secretKey.size());
    std::printf("%s\n", base64(signature, sizeof signature).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (sodium_init() < 0) return 1;
    if (argc == 3 && std::string(argv[1]) == "--new-key") return newKey(argv[2]);
    if (argc == 3) return sign(argv[1], argv[2]);
    std::fprintf(stderr, "usage: quillmore-sign-update --new-key <secret-key-file>\n"
                         "       quillmore-sign-update <secret-key-file> <archive>\n");
    return 2;
}
