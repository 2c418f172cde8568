// The archive check that runs before any workbook library reads a file.
#include "platform/workbook/zip_check.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(zip_check) { (void)pellora::workbook::ZipLooksSound(data); }
