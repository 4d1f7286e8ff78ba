/*
 * Passes a menu command to the first target in a freshly fetched chain that reports a handler; an
 * id that no target handles does nothing.
 */
#include "app/command_route.h"

#include <utility>

CommandRoute::CommandRoute(Chain targets) : chain(std::move(targets)) {}

CommandTarget *CommandRoute::HandlerOf(int id) const
{
    for (CommandTarget *target : chain()) {
        if (target != nullptr && target->HasCommand(id))
            return target;
    }
    return nullptr;
}

bool CommandRoute::HasCommand(int id) const
{
    return HandlerOf(id) != nullptr;
}

void CommandRoute::Command(int id)
{
    if (CommandTarget *target = HandlerOf(id))
        target->Command(id);
}
