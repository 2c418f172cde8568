#pragma once
// A folder of the install opened as itself: never through a symbolic link, every entry handled
// relative to the open folder, so nothing outside it is emptied, read or written.

#include <string>

namespace pellora {

/// Removes every entry of the open folder dirFd that is not a folder (files, links as links,
/// pipes); sub-folders stay. The number removed.
int RemoveFilesOf(int dirFd);

/// One real folder under a parent folder, open for the lifetime of the object. A link, a file
/// or anything but a folder in its place is left as it is and the object stays closed.
class OwnFolder {
  public:
    /// Opens parent/name without following a link in name; makes the folder first when create
    /// is set and nothing stands at the name. An empty parent means the current directory.
    OwnFolder(const std::string& parent, const std::string& name, bool create);
    /// The folder that holds filePath (its last folder opened as above, never made).
    explicit OwnFolder(const std::string& filePath);
    ~OwnFolder();
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    /// The folder is open (it is a real folder of parent).
    bool IsOpen() const { return m_fd >= 0; }
    /// The open folder's descriptor (-1 when closed), for the *at calls.
    int fd() const { return m_fd; }

    /// Removes every entry of the folder that is not a folder (files, links as links, pipes);
    /// sub-folders stay. The number removed.
    int RemoveFiles() const;
    /// A new file of the folder, open for writing: nothing may stand at the name (no link is
    /// followed, no file reused). -1 when it cannot be made.
    int CreateFile(const std::string& name, int mode) const;
    /// The plain file name of the folder opened for appending (made when missing), never
    /// through a link and never waiting: anything but a plain file is refused. -1 on refusal.
    int OpenAppend(const std::string& name) const;
    /// Removes the entry name of the folder (not a folder). False when it fails.
    bool Remove(const std::string& name) const;
    /// Renames the entry from to to, both in the folder. False when it fails.
    bool Rename(const std::string& from, const std::string& to) const;

  private:
    int m_fd = -1;
};

}  // namespace pellora
