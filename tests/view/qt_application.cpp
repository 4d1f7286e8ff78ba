#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One QApplication for the whole program: made before the first test, gone after the last.
class QtApplication : public ::testing::Environment {
public:
    void SetUp() override { app = std::make_unique<QApplication>(argc, argv); }
    void TearDown() override { app.reset(); }

private:
    int argc = 1;
    char name[11] = "view_tests";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
};

// GoogleTest takes ownership of the environments it is given.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

} // namespace
