#pragma once
// Answers the next native open-file dialog as a user would: picks a file and presses Open.

#include <dlfcn.h>
#include <wx/timer.h>

#include <chrono>
#include <string>

namespace pellora::test {

/// While it lives, the first open-file dialog shown gets path selected in its file list and is
/// accepted once the list shows the file as selected; after about ten seconds it is cancelled
/// instead.
class FileDialogAnswer : public wxEvtHandler {
  public:
    explicit FileDialogAnswer(std::string path) : m_path(std::move(path)), m_timer(this) {
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_timer.Start(50);
    }
    ~FileDialogAnswer() override { m_timer.Stop(); }

    /// The dialog was accepted with the file.
    bool Answered() const { return m_answered; }
    /// When it was accepted.
    std::chrono::steady_clock::time_point AnsweredAt() const { return m_answeredAt; }

  private:
    // The toolkit's own calls, found in the toolkit the program already runs on.
    using SelectFn = int (*)(void*, const char*);
    using GetFn = char* (*)(void*);
    using FreeFn = void (*)(void*);
    using ResponseFn = void (*)(void*, int);
    static constexpr int kAccept = -3;  // GTK_RESPONSE_ACCEPT
    static constexpr int kCancel = -6;  // GTK_RESPONSE_CANCEL
    static constexpr int kGiveUpTicks = 200;

    struct List {  // the toolkit's doubly linked list node
        void* data;
        List* next;
        List* prev;
    };

    // The shown open-file dialog among the toolkit's windows, or nullptr.
    static void* ShownChooser() {
        auto toplevels =
            reinterpret_cast<List* (*)()>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
        auto chooserType =
            reinterpret_cast<unsigned long (*)()>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_type"));
        auto isA = reinterpret_cast<int (*)(void*, unsigned long)>(
            dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
        auto visible =
            reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
        auto freeList = reinterpret_cast<void (*)(List*)>(dlsym(RTLD_DEFAULT, "g_list_free"));
        if (!toplevels || !chooserType || !isA || !visible || !freeList) return nullptr;
        List* all = toplevels();
        void* found = nullptr;
        for (List* node = all; node && !found; node = node->next) {
            if (isA(node->data, chooserType()) && visible(node->data)) found = node->data;
        }
        freeList(all);
        return found;
    }

    std::string Selected(void* chooser) const {
        auto get = reinterpret_cast<GetFn>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filename"));
        auto release = reinterpret_cast<FreeFn>(dlsym(RTLD_DEFAULT, "g_free"));
        char* name = get ? get(chooser) : nullptr;
        std::string out = name ? name : "";
        if (name && release) release(name);
        return out;
    }

    void Tick() {
        auto select =
            reinterpret_cast<SelectFn>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_select_filename"));
        auto respond = reinterpret_cast<ResponseFn>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
        if (!select || !respond) return;
        if (void* widget = ShownChooser()) {
            if (Selected(widget) == m_path) {
                m_answered = true;
                m_answeredAt = std::chrono::steady_clock::now();
                m_timer.Stop();
                respond(widget, kAccept);
            } else if (++m_ticks > kGiveUpTicks) {
                m_timer.Stop();
                respond(widget, kCancel);
            } else if (m_ticks % 4 == 1) {
                // The list fills in the background; the choice is repeated until it holds.
                select(widget, m_path.c_str());
            }
        }
    }

    std::string m_path;
    wxTimer m_timer;
    int m_ticks = 0;
    bool m_answered = false;
    std::chrono::steady_clock::time_point m_answeredAt{};
};

}  // namespace pellora::test
