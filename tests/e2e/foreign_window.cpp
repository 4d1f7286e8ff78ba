// A window of another program, as xscreensaver makes one for its modes: a plain X window of a
// given size and colour, its id written on standard output (in decimal, one line). It lives
// until it is killed; the tests resize it from outside (xdotool windowsize), as a user's
// screensaver or window manager would.
// Usage: foreign_window WIDTH HEIGHT RGB, e.g. foreign_window 320 240 0x336699.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: foreign_window WIDTH HEIGHT RGB\n");
        return 2;
    }
    const long width = std::strtol(argv[1], nullptr, 10);
    const long height = std::strtol(argv[2], nullptr, 10);
    const unsigned long colour = std::strtoul(argv[3], nullptr, 0);
    if (width < 1 || width > 32767 || height < 1 || height > 32767 || colour > 0xffffff) {
        std::fprintf(stderr, "foreign_window: sides from 1 to 32767, a colour 0xRRGGBB\n");
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        // Worded as X clients word it, so the test starts again on a new server (e2e_outer).
        std::fprintf(stderr, "foreign_window: cannot open display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int k = 0; k < screenNumber; ++k)
        xcb_screen_next(&screens);
    const xcb_screen_t *screen = screens.data;

    // A 24-bit TrueColor screen, as Xvfb's: the pixel is the colour.
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {static_cast<std::uint32_t>(colour)};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0,
                      static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    const char name[] = "foreign window";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, std::strlen(name), name);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    std::printf("%u\n", window);
    std::fflush(stdout);
    // The server draws the background itself; events only tell when the server has gone.
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection))
        std::free(event);
    xcb_disconnect(connection);
    return 0;
}
