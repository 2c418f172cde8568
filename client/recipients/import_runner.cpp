/*
 * Runs import work at once on the calling thread, with progress that never asks it to stop, then
 * runs done. expectedSeconds is ignored.
 */
#include "client/recipients/import_runner.h"

namespace pellora {
namespace {

class NoProgress final : public ImportProgress {
  public:
    bool Report(double) override { return true; }
};

}  // namespace

void InlineImportRunner::Run(Work work, std::function<void()> done, double) {
    NoProgress progress;
    if (work) work(progress);
    if (done) done();
}

}  // namespace pellora
