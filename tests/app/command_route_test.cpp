/*
 * Checks that a command goes to the first target on the route that handles it. Three recording
 * targets write to one shared log, so a test can compare both who took a command and that nobody
 * else did. The route gets its targets from a function, and the fixture changes that function's
 * result between calls.
 */
#include "app/command_route.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Handles a fixed set of commands and records, in a shared log, which target took which.
class Target : public CommandTarget {
public:
    Target(std::string targetName, std::set<int> ids, std::vector<std::string> &sharedLog)
        : name(std::move(targetName)), handled(std::move(ids)), log(sharedLog)
    {
    }

    bool HasCommand(int id) const override { return handled.count(id) != 0; }
    void Command(int id) override { log.push_back(name + ":" + std::to_string(id)); }

private:
    std::string name;
    std::set<int> handled;
    std::vector<std::string> &log;
};

class CommandRouteTest : public ::testing::Test {
protected:
    // Declared before the targets, which keep a reference to it, so that it outlives them.
    std::vector<std::string> log;
    Target scene{"scene", {204, 205}, log};
    Target client{"client", {203, 204}, log};
    Target application{"application", {24310}, log};
    bool sceneActive = true;
    // The null entries stand at the front, in the middle and between targets to show that the
    // route passes over them.
    CommandRoute route{[this] {
        return std::vector<CommandTarget *>{sceneActive ? &scene : nullptr, nullptr, &client,
                                            nullptr, &application};
    }};
};

TEST_F(CommandRouteTest, FirstHandlerOnTheRouteTakesTheCommand)
{
    // Both scene and client handle 204, and the scene, being earlier, takes it.
    const std::vector<std::pair<int, std::string>> cases = {
        {204, "scene:204"}, {205, "scene:205"}, {203, "client:203"}, {24310, "application:24310"}};
    for (const auto &[id, expected] : cases) {
        log.clear();
        EXPECT_TRUE(route.HasCommand(id)) << id;
        route.Command(id);
        EXPECT_EQ(log, std::vector<std::string>{expected}) << id;
    }
}

TEST_F(CommandRouteTest, RouteIsAskedAnewForEveryCommand)
{
    sceneActive = false;
    EXPECT_FALSE(route.HasCommand(205));
    // With the scene off the route, 204 falls to the client.
    route.Command(204);
    EXPECT_EQ(log, std::vector<std::string>{"client:204"});
    sceneActive = true;
    EXPECT_TRUE(route.HasCommand(205));
}

TEST_F(CommandRouteTest, UnhandledCommandGoesNowhere)
{
    EXPECT_FALSE(route.HasCommand(24361));
    route.Command(24361);
    EXPECT_TRUE(log.empty());
}

} // namespace
