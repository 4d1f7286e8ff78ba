#include "app/command_line.h"
#include "app/kalvix_app.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> exitCode = AnswerCommandLine(argc, argv))
        return *exitCode;
    TKalvixApp app(argc, argv);
    return app.Run();
}
