// Watches the X display from outside a program, with no help from it.
//
//   bench_xwatch expose [--title TEXT] [--timeout S] -- PROGRAM ARGS...
//     Acts as the display's window manager (there must be none), starts the
//     program and prints the milliseconds from its start to the first Expose
//     of a top-level window whose caption contains TEXT (any window without
//     --title); then ends the program. Being the manager means every window is
//     mapped by us, so the Expose cannot slip by before we ask for it.
//
//   bench_xwatch map [--title TEXT] [--timeout S] [--stamp] -- PROGRAM ARGS...
//     As a plain client beside the program (no window manager needed), starts
//     it and prints the milliseconds from its start to the MapNotify of a
//     top-level window whose caption contains TEXT: when the window reaches
//     the screen, as any other program sees it. With --stamp, also prints the
//     start's CLOCK_MONOTONIC time in ms, to set the program's own log beside;
//     --grace MS leaves the program that long to finish its log before it is
//     ended.
//
//   bench_xwatch title --title TEXT [--timeout S] [--keep] -- COMMAND ARGS...
//     Runs the command (a trigger such as xdotool, or a program) and prints
//     the milliseconds from its start to the moment a top-level window's
//     caption contains TEXT. A command still running then is ended unless
//     --keep is given.
//
//   bench_xwatch close --title TEXT
//     Sends what a window manager's close button sends (WM_DELETE_WINDOW) to
//     every top-level window whose caption contains TEXT.
//
// Exit status: 0 measured (or closed), 1 the program ended first or failed
// (or no such window), 2 timed out.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

xcb_connection_t *conn;
xcb_window_t root;
xcb_atom_t atomNetWmName, atomUtf8;

xcb_atom_t intern(const char *name)
{
    auto cookie = xcb_intern_atom(conn, 0, uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(xcb_intern_atom_reply(conn, cookie, nullptr),
                                                                     &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string property(xcb_window_t w, xcb_atom_t prop, xcb_atom_t type)
{
    auto cookie = xcb_get_property(conn, 0, w, prop, type, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(xcb_get_property_reply(conn, cookie, nullptr),
                                                                      &std::free);
    if (!r || r->format != 8)
        return {};
    return std::string(static_cast<const char *>(xcb_get_property_value(r.get())),
                       size_t(xcb_get_property_value_length(r.get())));
}

std::string caption(xcb_window_t w)
{
    std::string s = property(w, atomNetWmName, atomUtf8);
    return s.empty() ? property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : s;
}

bool matches(xcb_window_t w, const std::string &title)
{
    return title.empty() || caption(w).find(title) != std::string::npos;
}

void selectInput(xcb_window_t w, uint32_t mask) { xcb_change_window_attributes(conn, w, XCB_CW_EVENT_MASK, &mask); }

pid_t child = 0;
bool childEnded = false;

void reapChild()
{
    if (child && !childEnded) {
        int status;
        if (waitpid(child, &status, WNOHANG) == child)
            childEnded = true;
    }
}

void endChild()
{
    reapChild();
    if (!child || childEnded)
        return;
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        reapChild();
        if (childEnded)
            return;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    childEnded = true;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_xwatch expose|map|title [--title TEXT] [--timeout S] [--keep] [--stamp] -- "
                         "COMMAND ARGS...\n"
                         "       bench_xwatch close --title TEXT\n");
    return 64;
}

int closeWindows(const std::string &title)
{
    const xcb_atom_t protocols = intern("WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = intern("WM_DELETE_WINDOW");
    int closed = 0;
    auto tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, root), nullptr);
    if (tree) {
        xcb_window_t *kids = xcb_query_tree_children(tree);
        for (int k = 0; k < xcb_query_tree_children_length(tree); ++k) {
            if (!matches(kids[k], title))
                continue;
            xcb_client_message_event_t e{};
            e.response_type = XCB_CLIENT_MESSAGE;
            e.format = 32;
            e.window = kids[k];
            e.type = protocols;
            e.data.data32[0] = deleteWindow;
            e.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(conn, 0, kids[k], XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e));
            ++closed;
        }
        std::free(tree);
    }
    // A round trip before leaving: a connection closed right after its last
    // request can lose it.
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
    xcb_disconnect(conn);
    return closed ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return usage();
    const std::string mode = argv[1];
    if (mode != "expose" && mode != "map" && mode != "title" && mode != "close")
        return usage();
    std::string title;
    double timeout = 30;
    bool keep = false, stamp = false;
    int graceMs = 0;
    int i = 2;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--title" && i + 1 < argc)
            title = argv[++i];
        else if (a == "--timeout" && i + 1 < argc)
            timeout = std::atof(argv[++i]);
        else if (a == "--keep")
            keep = true;
        else if (a == "--stamp")
            stamp = true;
        else if (a == "--grace" && i + 1 < argc)
            graceMs = std::atoi(argv[++i]);
        else if (a == "--") {
            ++i;
            break;
        } else
            return usage();
    }
    if ((mode == "close") != (i >= argc) || (mode == "title" && title.empty()))
        return usage();

    conn = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn)) {
        std::fprintf(stderr, "bench_xwatch: cannot open the display\n");
        return 1;
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    atomNetWmName = intern("_NET_WM_NAME");
    atomUtf8 = intern("UTF8_STRING");
    if (mode == "close")
        return closeWindows(title);

    if (mode == "expose") {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t *err =
            xcb_request_check(conn, xcb_change_window_attributes_checked(conn, root, XCB_CW_EVENT_MASK, &mask));
        if (err) {
            std::free(err);
            std::fprintf(stderr, "bench_xwatch: another window manager is running\n");
            return 1;
        }
    } else if (mode == "map") {
        selectInput(root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    } else {
        selectInput(root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        auto tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, root), nullptr);
        if (tree) {
            xcb_window_t *kids = xcb_query_tree_children(tree);
            for (int k = 0; k < xcb_query_tree_children_length(tree); ++k)
                selectInput(kids[k], XCB_EVENT_MASK_PROPERTY_CHANGE);
            std::free(tree);
        }
    }
    xcb_flush(conn);

    const Clock::time_point start = Clock::now();
    if (posix_spawnp(&child, argv[i], nullptr, nullptr, argv + i, environ) != 0) {
        std::fprintf(stderr, "bench_xwatch: cannot start %s\n", argv[i]);
        return 1;
    }
    auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    auto done = [&](int rc) {
        if (rc == 0 && stamp)
            std::printf("%.1f %.3f\n", elapsedMs(),
                        std::chrono::duration<double, std::milli>(start.time_since_epoch()).count());
        else if (rc == 0)
            std::printf("%.1f\n", elapsedMs());
        std::fflush(stdout);
        if (rc == 0 && graceMs > 0)
            usleep(useconds_t(graceMs) * 1000);
        if (!(keep && rc == 0))
            endChild();
        xcb_disconnect(conn);
        return rc;
    };

    const int fd = xcb_get_file_descriptor(conn);
    for (;;) {
        while (xcb_generic_event_t *ev = xcb_poll_for_event(conn)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> hold(ev, &std::free);
            switch (ev->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                auto *e = reinterpret_cast<xcb_map_request_event_t *>(ev);
                selectInput(e->window, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_PROPERTY_CHANGE);
                xcb_map_window(conn, e->window);
                xcb_flush(conn);
                break;
            }
            case XCB_CONFIGURE_REQUEST: {
                auto *e = reinterpret_cast<xcb_configure_request_event_t *>(ev);
                std::vector<uint32_t> values;
                const uint16_t m = e->value_mask;
                if (m & XCB_CONFIG_WINDOW_X)
                    values.push_back(uint32_t(e->x));
                if (m & XCB_CONFIG_WINDOW_Y)
                    values.push_back(uint32_t(e->y));
                if (m & XCB_CONFIG_WINDOW_WIDTH)
                    values.push_back(e->width);
                if (m & XCB_CONFIG_WINDOW_HEIGHT)
                    values.push_back(e->height);
                if (m & XCB_CONFIG_WINDOW_BORDER_WIDTH)
                    values.push_back(e->border_width);
                if (m & XCB_CONFIG_WINDOW_SIBLING)
                    values.push_back(e->sibling);
                if (m & XCB_CONFIG_WINDOW_STACK_MODE)
                    values.push_back(e->stack_mode);
                xcb_configure_window(conn, e->window, m, values.data());
                xcb_flush(conn);
                break;
            }
            case XCB_CIRCULATE_REQUEST: {
                auto *e = reinterpret_cast<xcb_circulate_request_event_t *>(ev);
                xcb_circulate_window(
                    conn, e->place == XCB_PLACE_ON_TOP ? XCB_CIRCULATE_RAISE_LOWEST : XCB_CIRCULATE_LOWER_HIGHEST,
                    e->window);
                xcb_flush(conn);
                break;
            }
            case XCB_MAP_NOTIFY: {
                auto *e = reinterpret_cast<xcb_map_notify_event_t *>(ev);
                if (mode == "map" && e->event == root && !e->override_redirect && matches(e->window, title))
                    return done(0);
                break;
            }
            case XCB_EXPOSE: {
                auto *e = reinterpret_cast<xcb_expose_event_t *>(ev);
                if (mode == "expose" && matches(e->window, title))
                    return done(0);
                break;
            }
            case XCB_CREATE_NOTIFY: {
                auto *e = reinterpret_cast<xcb_create_notify_event_t *>(ev);
                if (mode == "title" && e->parent == root) {
                    // Ask first, then look: a caption set in between is not missed.
                    selectInput(e->window, XCB_EVENT_MASK_PROPERTY_CHANGE);
                    if (matches(e->window, title))
                        return done(0);
                }
                break;
            }
            case XCB_PROPERTY_NOTIFY: {
                auto *e = reinterpret_cast<xcb_property_notify_event_t *>(ev);
                if (mode == "title" && (e->atom == XCB_ATOM_WM_NAME || e->atom == atomNetWmName)
                    && matches(e->window, title))
                    return done(0);
                break;
            }
            default: break;
            }
        }
        if (xcb_connection_has_error(conn)) {
            std::fprintf(stderr, "bench_xwatch: lost the display\n");
            return done(1);
        }
        // A trigger command may end at once; a program under test may not.
        reapChild();
        if (childEnded && mode != "title") {
            std::fprintf(stderr, "bench_xwatch: %s ended before its window was exposed\n", argv[i]);
            return done(1);
        }
        const double left = timeout * 1000 - elapsedMs();
        if (left <= 0) {
            std::fprintf(stderr, "bench_xwatch: timed out\n");
            return done(2);
        }
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, int(std::min(left, 20.0)) + 1);
    }
}
