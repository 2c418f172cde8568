/*
 * Signs a message made of the version, a line feed and every byte of the file with libsodium's
 * detached signing, then writes the signature to sigPath + ".part" and renames that onto sigPath.
 * Each failing step sets error and answers false, removing the ".part" file once it may exist.
 */
#include "release_signer.h"

#include <sodium.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace pellora::sign {

bool SignFile(const std::string& secretKey, const std::string& version, const std::string& path,
              const std::string& sigPath, std::string& error) {
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES) {
        error = "bad secret key";
        return false;
    }
    // A line feed inside the version would blur where the version ends and the file's bytes begin
    // in the signed message.
    if (version.find('\n') != std::string::npos) {
        error = "the version must not hold a line feed";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string message = version + "\n";
    message.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching end of file sets only eof and fail; bad marks a real read error.
    if (in.bad()) {
        error = path + ": read error";
        return false;
    }
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), reinterpret_cast<const unsigned char*>(secretKey.data()));
    const std::string temp = sigPath + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(signature), sizeof signature);
        out.close();
        // Checking after close also catches an error raised while flushing the buffered signature.
        if (!out) {
            error = temp + ": cannot be written";
            std::remove(temp.c_str());
            return false;
        }
    }
    // The rename replaces sigPath in one step only once the whole signature was written.
    if (std::rename(temp.c_str(), sigPath.c_str()) != 0) {
        error = sigPath + ": cannot be written";
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace pellora::sign
