/*
 * Finds a viewable client window on the X display by part of its _NET_WM_NAME and reports where it
 * sits. FindXWindow opens its own xcb connection for each call and interns the atoms it needs. It
 * walks the tree from the first screen's root with Clients and takes the first match. It then
 * reads that window's frame (the root's child holding it) through TopLevelOf, the window's size
 * and screen origin, and the _NET_FRAME_EXTENTS property, and from these builds the outer
 * rectangle.
 */
#include "x_windows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace pellora::test {
namespace {

// xcb replies are malloc'd and must be released with free; Owned ties that to scope, so the early
// returns below leak nothing.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

// With only_if_exists 0 the server creates the atom if needed; a failed reply yields
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto reply = Own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::string(name).size()), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Reads at most 1024 32-bit units of the property as UTF8_STRING; a missing property or non-8-bit
// format gives an empty string, which Clients counts as no match.
std::string Utf8Name(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t utf8) {
    auto reply =
        Own(xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, utf8, 0, 1024), nullptr));
    if (!reply || reply->format != 8) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// Viewable means mapped with every ancestor mapped, not merely mapped.
bool Viewable(xcb_connection_t* c, xcb_window_t w) {
    auto reply = Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The client windows at most three levels below w (the window managers tried put each client
// into a frame or two of their own).
void Clients(xcb_connection_t* c, xcb_window_t w, int depth, xcb_atom_t name, xcb_atom_t utf8,
             const std::string& part, std::vector<xcb_window_t>& out) {
    auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // A matched window's children are not searched. With depth starting at 0 and recursion only
    // while depth < 3, windows down to four levels below the root are checked, e.g. root → frame →
    // frame → frame → client.
    for (int i = 0; i < count; ++i) {
        const xcb_window_t child = children[i];
        const std::string title = Utf8Name(c, child, name, utf8);
        if (!title.empty() && title.find(part) != std::string::npos && Viewable(c, child)) {
            out.push_back(child);
        } else if (depth < 3) {
            Clients(c, child, depth + 1, name, utf8, part, out);
        }
    }
}

// The place on the root of the root's child that holds w.
ScreenRect TopLevelOf(xcb_connection_t* c, xcb_window_t root, xcb_window_t w) {
    // Climbs parents until the next parent is the root, so the frame's geometry is relative to the
    // root. The climb is bounded at 8 steps. A client that is itself a root child stops at once
    // and gives its own geometry.
    for (int depth = 0; depth < 8; ++depth) {
        auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE) break;
        w = tree->parent;
    }
    auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    if (!geometry) return {};
    return {geometry->x, geometry->y, geometry->width, geometry->height};
}

}  // namespace

std::optional<XPlace> FindXWindow(const std::string& part) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    std::optional<XPlace> found;
    if (xcb_connection_has_error(c) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_atom_t name = Atom(c, "_NET_WM_NAME");
        const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
        const xcb_atom_t extentsName = Atom(c, "_NET_FRAME_EXTENTS");
        std::vector<xcb_window_t> clients;
        Clients(c, root, 0, name, utf8, part, clients);
        if (!clients.empty()) {
            // Only the first match in tree order is reported.
            const xcb_window_t w = clients.front();
            // The frame first: the server answers in order, so a frame already moved means a
            // window position read after it that is no older.
            const ScreenRect frame = TopLevelOf(c, root, w);
            auto geometry = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
            // Geometry x and y are relative to the parent frame, so translating (0,0) to the root
            // gives the client's screen origin.
            auto origin = Own(xcb_translate_coordinates_reply(
                c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr));
            if (geometry && origin) {
                XPlace place;
                place.window = w;
                place.client = {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
                std::uint32_t extents[4] = {0, 0, 0, 0};  // left, right, top, bottom
                auto reply = Own(xcb_get_property_reply(
                    c, xcb_get_property(c, 0, w, extentsName, XCB_ATOM_CARDINAL, 0, 4), nullptr));
                // Extents stay zero unless the property holds exactly four 32-bit values (16
                // bytes).
                if (reply && reply->format == 32 &&
                    xcb_get_property_value_length(reply.get()) == 16) {
                    const auto* values =
                        static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
                    for (int i = 0; i < 4; ++i) extents[i] = values[i];
                }
                place.top = static_cast<int>(extents[2]);
                place.frame = frame;
                // Example: client (100,130,800,600) with extents left 2, right 2, top 30, bottom 2
                // gives outer (98,100,804,632) and top 30.
                place.outer = {place.client.x - static_cast<int>(extents[0]),
                               place.client.y - static_cast<int>(extents[2]),
                               place.client.width + static_cast<int>(extents[0] + extents[1]),
                               place.client.height + static_cast<int>(extents[2] + extents[3])};
                found = place;
            }
        }
    }
    // Reached on every path, including a connection that reported an error.
    xcb_disconnect(c);
    return found;
}

}  // namespace pellora::test
