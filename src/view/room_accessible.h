#pragma once

// Makes every room known to assistive technology as a named graphic: its name is the room's
// caption, its description how many figures it holds and whether the rooms stand still. Safe
// to call more than once.
void InstallRoomAccessibility();
