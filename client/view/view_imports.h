#pragma once
// The main view's recipient imports: 엑셀화일 and its sheets, 텍스트화일 and its delimiter,
// 직접입력, the address book's hand-over and the receiver column.

#include <memory>
#include <string>

namespace pellora {

class CPellora2View;
class FileChooser;
class ImportWorker;
struct ImportTarget;
struct WorkbookMembers;

/// Runs the imports of the view into its grid; a file is read on a worker thread while the
/// window is held as a modal dialog holds it.
class ViewImports {
  public:
    /// The imports of view, asking for files through chooser (not owned).
    ViewImports(CPellora2View& view, FileChooser& chooser);
    ~ViewImports();
    ViewImports(const ViewImports&) = delete;
    ViewImports& operator=(const ViewImports&) = delete;

    void OnExcelFile();
    void OnSelchangeSheet();
    void OnTextFile();
    void OnSelchangeDelimiter();
    void OnDirectInput();
    void ImportAddressBookData(const std::string& numbers);
    void OnSelchangeReceiverColumn();
    /// True while an import is reading its file or running its next step.
    bool ImportRunning() const;

  private:
    // The imports' view of the grid, the form, the boxes and the import progress bar.
    ImportTarget MakeImportTarget();
    // A new import of the files the user chose, replacing the last one; null while one runs.
    struct ImportSession;
    ImportSession* NewImportSession();
    // The workbook members the Excel import reads and writes.
    WorkbookMembers Workbook();

    CPellora2View& m_view;
    FileChooser& m_chooser;
    std::unique_ptr<ImportSession> m_import;
    std::unique_ptr<ImportWorker> m_importWorker;
};

}  // namespace pellora
