#pragma once

#include <memory>
#include <typeinfo>

// The one Qt application object of a test program: made by qt_test_main before the first test
// and gone after the last, so every test and fixture of the program shares it. It is a plain
// QApplication unless the program asks for another owner of the application object (the
// program's TKalvixApp, which holds its own QApplication) before main runs:
//
//     const bool usesProgramApp = RunTestsUnder<TKalvixApp>();
//
// Whatever the program's tests need set before the application is made (a settings folder,
// an environment variable) goes into such a namespace-scope initializer as well.

// Owns whatever holds the application object.
class TestApplicationOwner {
public:
    virtual ~TestApplicationOwner() = default;
};

template <class App> class OwnedTestApplication : public TestApplicationOwner {
public:
    OwnedTestApplication(int &argc, char **argv) : app(argc, argv) {}
    App &Get() { return app; }

private:
    App app;
};

using MakeTestApplication = std::unique_ptr<TestApplicationOwner> (*)(int &argc, char **argv);

// Replaces the plain QApplication; returns true so it can initialise a namespace-scope constant.
bool RunTestsUnder(MakeTestApplication make);

template <class App> bool RunTestsUnder()
{
    return RunTestsUnder([](int &argc, char **argv) -> std::unique_ptr<TestApplicationOwner> {
        return std::make_unique<OwnedTestApplication<App>>(argc, argv);
    });
}

// The application object the tests run under; only valid while tests run.
TestApplicationOwner &CurrentTestApplication();

template <class App> App &TestApplication()
{
    return dynamic_cast<OwnedTestApplication<App> &>(CurrentTestApplication()).Get();
}
