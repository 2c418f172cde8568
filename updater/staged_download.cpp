#include "updater/staged_download.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/own_folder.h"
#include "updater/update_files.h"

namespace pellora::updater {

namespace {

std::string Failure(const std::string& what) { return what + ": " + std::strerror(errno); }

/// Removes the private folder at its name in dir, with the files a run left there.
void RemoveStageFolder(int dir) {
    const int stage = ::openat(dir, kStageFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (stage < 0) {
        // A link or a file under the folder's name is taken away, not followed.
        if (errno == ELOOP || errno == ENOTDIR) ::unlinkat(dir, kStageFolder, 0);
        return;
    }
    struct stat st {};
    if (::fstat(stage, &st) == 0 && st.st_uid == ::geteuid()) RemoveFilesOf(stage);
    ::close(stage);
    ::unlinkat(dir, kStageFolder, AT_REMOVEDIR);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

StagedDownload::StagedDownload(std::string installFolder)
    : m_installFolder(std::move(installFolder)) {}

StagedDownload::~StagedDownload() {
    Discard();
    if (m_installDir >= 0) ::close(m_installDir);
}

std::string StagedDownload::FolderPath() const { return m_installFolder + "/" + kStageFolder; }

std::string StagedDownload::FilePath() const { return FolderPath() + "/" + kTempFile; }

bool StagedDownload::MakeFolder(std::string& error) {
    if (m_installDir < 0) {
        m_installDir = ::open(m_installFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_installDir < 0) {
            error = Failure("open installation folder");
            return false;
        }
    }
    // A folder left by an earlier run is emptied and used again; a link or a file in its place
    // is taken away (never followed) and a folder made.
    if (::mkdirat(m_installDir, kStageFolder, 0700) != 0 && errno != EEXIST) {
        error = Failure("make private folder");
        return false;
    }
    m_stageDir =
        ::openat(m_installDir, kStageFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_stageDir < 0 && (errno == ELOOP || errno == ENOTDIR)) {
        ::unlinkat(m_installDir, kStageFolder, 0);
        if (::mkdirat(m_installDir, kStageFolder, 0700) != 0) {
            error = Failure("make private folder");
            return false;
        }
        m_stageDir =
            ::openat(m_installDir, kStageFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (m_stageDir < 0) {
        error = Failure("open private folder");
        return false;
    }
    // The folder opened must be this user's; it is made private before anything goes in, and a
    // folder whose mode cannot be made private is not used.
    struct stat st {};
    if (::fstat(m_stageDir, &st) != 0 || st.st_uid != ::geteuid() ||
        ::fchmod(m_stageDir, 0700) != 0 || ::fstat(m_stageDir, &st) != 0 ||
        (st.st_mode & 077) != 0) {
        error = "the private folder is not this user's own";
        ::close(m_stageDir);
        m_stageDir = -1;
        return false;
    }
    RemoveFilesOf(m_stageDir);
    return true;
}

bool StagedDownload::CreateFile(std::string& error) {
    if (m_stageDir < 0) {
        error = "no private folder";
        return false;
    }
    m_file = ::openat(m_stageDir, kTempFile,
                      O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (m_file < 0) {
        error = Failure("create download");
        return false;
    }
    return true;
}

ReplaceResult StagedDownload::Install(const char* clientName) {
    if (m_file < 0) return ReplaceResult{false, "no download"};
    ReplaceResult result = ReplaceClient(m_file, m_stageDir, kTempFile, m_installDir, clientName);
    if (result.ok) m_installed = true;
    Discard();
    return result;
}

void StagedDownload::Discard() {
    if (m_stageDir >= 0) {
        if (!m_installed) ::unlinkat(m_stageDir, kTempFile, 0);
        // The folder's name is removed only while it is still this run's folder.
        struct stat mine {};
        struct stat named {};
        if (::fstat(m_stageDir, &mine) == 0 &&
            ::fstatat(m_installDir, kStageFolder, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(mine, named)) {
            ::unlinkat(m_installDir, kStageFolder, AT_REMOVEDIR);
        }
        ::close(m_stageDir);
        m_stageDir = -1;
    }
    if (m_file >= 0) {
        ::close(m_file);
        m_file = -1;
    }
}

void RemoveLeftoverDownloads(const std::string& installFolder) {
    const int dir = ::open(installFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::unlinkat(dir, kTempFile, 0);
    RemoveStageFolder(dir);
    ::close(dir);
}

}  // namespace pellora::updater
