/*
 * Holds the single definition of the tick switch, initially letting ticks through.
 */
#include "platform/base_demo_window.h"

int SuspendTicks = 0;
