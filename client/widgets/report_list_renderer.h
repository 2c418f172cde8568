#pragma once
// Draws the selected rows of the report lists as selected also while the list has no focus.

namespace pellora {

/// Installs, once per process, the drawing that gives report lists a visible selection when
/// they lack the keyboard focus; every other window keeps the toolkit's drawing.
void InstallReportListRenderer();

}  // namespace pellora
