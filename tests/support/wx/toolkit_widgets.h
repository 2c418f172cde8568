#pragma once
// What the toolkit's own widgets show, read from the widgets themselves: button labels, the
// shown open-file dialog and the names its file list holds. The toolkit's calls are found in
// the toolkit the program already runs on.

#include <dlfcn.h>

#include <string>
#include <vector>

namespace pellora::test::toolkit {

namespace detail {

struct List {  // the toolkit's doubly linked list node
    void* data;
    List* next;
    List* prev;
};

struct TreeIter {  // the toolkit's list position, filled in by the list
    int stamp;
    void* data[3];
};

struct Value {  // the toolkit's typed value, zeroed before use
    unsigned long type;
    unsigned long long data[2];
};

template <typename Fn>
Fn Call(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

inline bool IsA(void* instance, const char* typeGetter) {
    auto type = Call<unsigned long (*)()>(typeGetter);
    auto isA = Call<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");
    return instance != nullptr && type != nullptr && isA != nullptr && isA(instance, type()) != 0;
}

inline void Collect(void* widget, const char* typeGetter, std::vector<void*>& out) {
    if (IsA(widget, typeGetter)) out.push_back(widget);
    if (!IsA(widget, "gtk_container_get_type")) return;
    struct Walk {
        const char* type;
        std::vector<void*>* out;
    } walk{typeGetter, &out};
    using Callback = void (*)(void*, void*);
    auto forall = Call<void (*)(void*, Callback, void*)>("gtk_container_forall");
    if (forall == nullptr) return;
    forall(
        widget,
        [](void* child, void* data) {
            auto* w = static_cast<Walk*>(data);
            Collect(child, w->type, *w->out);
        },
        &walk);
}

}  // namespace detail

/// The widget and its descendants (internal ones included) of the type that typeGetter's
/// type function names ("gtk_button_get_type"), in the toolkit's order.
inline std::vector<void*> Descendants(void* widget, const char* typeGetter) {
    std::vector<void*> out;
    detail::Collect(widget, typeGetter, out);
    return out;
}

/// The label a button shows, as the toolkit holds it ('_' before the key that presses it when
/// the label has one).
inline std::string ButtonLabel(void* button) {
    auto label = detail::Call<const char* (*)(void*)>("gtk_button_get_label");
    const char* text = label ? label(button) : nullptr;
    return text ? text : "";
}

/// Whether a widget is shown (itself and every one of its parents).
inline bool Shown(void* widget) {
    auto visible = detail::Call<int (*)(void*)>("gtk_widget_is_visible");
    return visible != nullptr && visible(widget) != 0;
}

/// The labels of the shown buttons inside widget, each with '_' before its key.
inline std::vector<std::string> ShownButtonLabels(void* widget) {
    std::vector<std::string> out;
    for (void* button : Descendants(widget, "gtk_button_get_type")) {
        if (!Shown(button)) continue;
        const std::string label = ButtonLabel(button);
        if (!label.empty()) out.push_back(label);
    }
    return out;
}

/// The shown open-file dialog among the toolkit's windows, or nullptr.
inline void* ShownChooser() {
    auto toplevels = detail::Call<detail::List* (*)()>("gtk_window_list_toplevels");
    auto freeList = detail::Call<void (*)(detail::List*)>("g_list_free");
    if (toplevels == nullptr || freeList == nullptr) return nullptr;
    detail::List* all = toplevels();
    void* found = nullptr;
    for (detail::List* node = all; node != nullptr && found == nullptr; node = node->next) {
        if (detail::IsA(node->data, "gtk_file_chooser_get_type") && Shown(node->data))
            found = node->data;
    }
    freeList(all);
    return found;
}

/// The texts of every row of the open-file dialog's file list (the ones its filter lets
/// through), in the list's order: each row's text columns in the list's order, the shown name
/// first, then the texts the other columns show (size, date).
inline std::vector<std::vector<std::string>> ListedRows(void* chooser) {
    using namespace detail;
    auto getModel = Call<void* (*)(void*)>("gtk_tree_view_get_model");
    auto columns = Call<int (*)(void*)>("gtk_tree_model_get_n_columns");
    auto columnType = Call<unsigned long (*)(void*, int)>("gtk_tree_model_get_column_type");
    auto first = Call<int (*)(void*, TreeIter*)>("gtk_tree_model_get_iter_first");
    auto next = Call<int (*)(void*, TreeIter*)>("gtk_tree_model_iter_next");
    auto getValue = Call<void (*)(void*, TreeIter*, int, Value*)>("gtk_tree_model_get_value");
    auto getString = Call<const char* (*)(const Value*)>("g_value_get_string");
    auto unset = Call<void (*)(Value*)>("g_value_unset");
    std::vector<std::vector<std::string>> out;
    if (!getModel || !columns || !columnType || !first || !next || !getValue || !getString ||
        !unset) {
        return out;
    }
    constexpr unsigned long kStringType = 16 << 2;  // G_TYPE_STRING
    for (void* view : Descendants(chooser, "gtk_tree_view_get_type")) {
        void* model = getModel(view);
        if (model == nullptr) continue;
        std::vector<int> textColumns;
        for (int column = 0; column < columns(model); ++column) {
            if (columnType(model, column) == kStringType) textColumns.push_back(column);
        }
        if (textColumns.empty()) continue;
        TreeIter iter{};
        for (int more = first(model, &iter); more; more = next(model, &iter)) {
            std::vector<std::string> row;
            for (const int column : textColumns) {
                Value value{};
                getValue(model, &iter, column, &value);
                const char* text = getString(&value);
                const bool named = text != nullptr;
                if (named || !row.empty()) row.emplace_back(named ? text : "");
                unset(&value);
                // A row without a name is no file.
                if (row.empty()) break;
            }
            if (!row.empty()) out.push_back(std::move(row));
        }
    }
    return out;
}

/// The names the open-file dialog's file list holds (the ones its filter lets through), in
/// the list's order.
inline std::vector<std::string> ListedNames(void* chooser) {
    std::vector<std::string> out;
    for (const std::vector<std::string>& row : ListedRows(chooser)) out.push_back(row.front());
    return out;
}

/// Ends the open-file dialog with the toolkit's cancel answer.
inline void Cancel(void* chooser) {
    auto respond = detail::Call<void (*)(void*, int)>("gtk_dialog_response");
    constexpr int kCancel = -6;  // GTK_RESPONSE_CANCEL
    if (respond) respond(chooser, kCancel);
}

}  // namespace pellora::test::toolkit
