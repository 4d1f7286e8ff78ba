#pragma once

#include "platform/base_demo_window.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

// A document that stands in for a scene: it records its ticks and the commands it takes, in a
// log shared with the other documents, as "name:tick" and "name:<id>".
class RecordingWindow : public TBaseDemoWindow {
public:
    RecordingWindow(std::string windowName, std::vector<std::string> &sharedLog,
                    std::set<int> handled = {})
        : name(std::move(windowName)), log(sharedLog), commands(std::move(handled))
    {
    }

    void Tick() override { log.push_back(name + ":tick"); }
    bool HasCommand(int id) const override { return commands.count(id) != 0; }
    void Command(int id) override { log.push_back(name + ":" + std::to_string(id)); }

private:
    std::string name;
    std::vector<std::string> &log;
    std::set<int> commands;
};
