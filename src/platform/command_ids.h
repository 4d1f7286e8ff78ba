#pragma once

// Menu and dialog command identifiers.
enum CommandId : int {
    IDOK = 1,
    IDCANCEL = 2,
    CM_EXIT = 24310,
    CM_OPEN_SCENE = 203,
    CM_ADD_FIGURE = 204,
    CM_SCENE_OPTIONS = 205,
    CM_PAUSE = 206, // the frame's own: the menu's pause, beside the rooms' key
    // The frame's own too: time under control and the room's picture.
    CM_STEP = 220,
    CM_RESTART = 221,
    CM_SAVE_PICTURE = 222,
    CM_COPY_PICTURE = 223,
    CM_CASCADE_CHILDREN = 24361,
    CM_TILE_CHILDREN = 24362,
    CM_ARRANGE_ICONS = 24364,
    CM_CLOSE_CHILDREN = 24365,
};
