#pragma once

#include "platform/base_demo_window.h"

#include <functional>
#include <vector>

// The targets a menu command visits in turn; the first one with a handler takes it. The chain
// is asked anew for every command, since the active document changes; null entries are windows
// on the route that handle nothing themselves.
class CommandRoute : public CommandTarget {
public:
    using Chain = std::function<std::vector<CommandTarget *>()>;

    explicit CommandRoute(Chain chain);

    bool HasCommand(int id) const override;
    void Command(int id) override;

private:
    CommandTarget *HandlerOf(int id) const;

    Chain chain;
};
