#pragma once
// Web pages save nothing by themselves: every download a page starts in a web view is refused.

class wxWebView;

namespace pellora {

/// Refuses, from now on, every download that a page shown in view (or in any view of its
/// browser context) starts: no file is written, no folder chosen. Each refusal is traced as
/// "web-download" "refused".
void RefuseWebDownloads(wxWebView* view);

}  // namespace pellora
