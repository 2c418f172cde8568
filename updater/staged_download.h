#pragma once
// The client download from its creation to its installation, in a folder only the updater uses.

#include <string>

#include "updater/client_replacer.h"

namespace pellora::updater {

/// The download of one run: a file this object creates itself in a private folder (mode 0700)
/// that it makes inside the installation folder, held open from its creation until it replaces
/// the client, so that the file checked is the file installed. Whatever is left of it (file and
/// folder) is removed when the object goes.
class StagedDownload {
  public:
    /// Nothing is made yet; installFolder is the installation folder.
    explicit StagedDownload(std::string installFolder);
    ~StagedDownload();
    StagedDownload(const StagedDownload&) = delete;
    StagedDownload& operator=(const StagedDownload&) = delete;

    /// Opens the installation folder and makes the private folder, or empties one an earlier run
    /// left (its files and links; nothing is followed) and uses it again; a link or a file at
    /// the folder's name is removed first. A folder of another user is never used. False, with
    /// error set, when it cannot.
    bool MakeFolder(std::string& error);
    /// Creates the empty download file in the private folder, never opening one found there.
    bool CreateFile(std::string& error);

    /// The open download file (read and write), -1 before CreateFile.
    int File() const { return m_file; }
    /// Paths of the private folder and of the download, for the trace.
    std::string FolderPath() const;
    std::string FilePath() const;

    /// Puts the download in place of clientName in the installation folder (see ReplaceClient)
    /// and removes the private folder.
    ReplaceResult Install(const char* clientName);

  private:
    void Discard();

    std::string m_installFolder;
    int m_installDir = -1;
    int m_stageDir = -1;
    int m_file = -1;
    bool m_installed = false;
};

/// Removes what an interrupted run can leave in the installation folder: a download directly in
/// it and the private folder with its download. Links are removed, never followed.
void RemoveLeftoverDownloads(const std::string& installFolder);

}  // namespace pellora::updater
