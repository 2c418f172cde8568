#pragma once
// Multipart form posts to the web server: every upload goes through CHttpFormPost.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pellora {

/// Result codes of CHttpFormPost, with the numbering of the classic system error codes.
namespace post_error {
inline constexpr int kSuccess = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kAccessDenied = 5;  ///< a file part that cannot be opened, or no file
inline constexpr int kNotEnoughMemory = 8;
inline constexpr int kNotConnected = 21;
inline constexpr int kReadFault = 30;  ///< a file part that cannot be read
inline constexpr int kInvalidParameter = 87;
inline constexpr int kBufferOverflow = 111;
inline constexpr int kAlreadyExists = 183;
inline constexpr int kMoreData = 234;
inline constexpr int kInternalError = 1359;
inline constexpr int kEmptyFile = 4306;
inline constexpr int kCannotConnect = 12029;  ///< no connection to the server
inline constexpr int kTimeout = 12002;        ///< the request timed out
inline constexpr int kHttpStatus = 12152;     ///< the server answered with a status of 400 or more
}  // namespace post_error

/// The boundary the posts declare; every part line starts with "--" before it.
inline constexpr const char* kFormBoundary = "--XJ-MPFD-BOUNDARY";

/// One entry of the part table.
struct FormPart {
    int kind = 0;                ///< 0 a text part, 1 a file part
    std::string name;            ///< the text part's field name
    std::string value;           ///< the text part's value
    std::string fileField;       ///< the file part's field name
    std::string fileName;        ///< file name written into the file part's header
    std::string filePath;        ///< path of the file whose bytes are sent
    std::uint64_t fileSize = 0;  ///< the file's size when the part was added
};

/// A multipart form post: Connect, AddField/AddFile in order, Send. Every operation but Close
/// returns one of post_error, 0 for success. Texts are CP949 bytes, sent unconverted.
class CHttpFormPost {
  public:
    CHttpFormPost();
    ~CHttpFormPost();
    CHttpFormPost(const CHttpFormPost&) = delete;
    CHttpFormPost& operator=(const CHttpFormPost&) = delete;

    /// Opens the client with the agent and remembers host and port; 183 when open already,
    /// 87 without host.
    int Connect(const std::string& agent, const std::string& host, int port);
    /// Adds a text part; 87 when name or value is missing or unsafe.
    int AddField(const std::string& name, const std::string& value);
    /// Adds a file part with the file's current size; 2 missing file, 4306 empty file, 87 bad
    /// arguments.
    int AddFile(const std::string& name, const std::string& fileName, const std::string& path);
    /// Builds the body and posts it to path; on 0 the parts are cleared and the status and the
    /// reply body stored where asked.
    int Send(const std::string& path, long* status = nullptr, std::string* replyBody = nullptr);
    /// Drops every part.
    void ClearFields();
    /// Closes the client.
    void Close();

    /// The parts added so far, in order.
    std::vector<FormPart> Parts() const;

    /// The exact body Send would post for the current parts (files read now); 0 or an error.
    int BuildBody(std::string& body) const;

  private:
    /// Appends a part under the parts lock; 0 or kNotEnoughMemory.
    int StorePart(FormPart&& part);
    FormPart* NewField();

    struct Connection;
    std::unique_ptr<Connection> m_hConnect;
    mutable std::mutex m_csParts;
    std::vector<FormPart> m_pParts;
};

}  // namespace pellora
