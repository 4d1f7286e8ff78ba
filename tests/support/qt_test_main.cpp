#include "qt_test_application.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

MakeTestApplication &Maker()
{
    static MakeTestApplication make = [](int &argc,
                                         char **argv) -> std::unique_ptr<TestApplicationOwner> {
        return std::make_unique<OwnedTestApplication<QApplication>>(argc, argv);
    };
    return make;
}

std::unique_ptr<TestApplicationOwner> &Current()
{
    static std::unique_ptr<TestApplicationOwner> current;
    return current;
}

// Made when the tests start rather than in main: listing the tests needs no display.
class ApplicationEnvironment : public ::testing::Environment {
public:
    ApplicationEnvironment(int &count, char **arguments) : argc(count), argv(arguments) {}
    void SetUp() override { Current() = Maker()(argc, argv); }
    void TearDown() override { Current().reset(); }

private:
    int &argc;
    char **argv;
};

} // namespace

bool RunTestsUnder(MakeTestApplication make)
{
    Maker() = make;
    return true;
}

TestApplicationOwner &CurrentTestApplication()
{
    if (!Current()) {
        ADD_FAILURE() << "no application object outside the tests' run";
        std::abort();
    }
    return *Current();
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // GoogleTest owns the environment; argc and argv outlive it, as Qt needs them to.
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
