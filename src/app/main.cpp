/*
 * Runs the application unless one of two earlier checks supplies the exit code.
 */
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/kalvix_app.h"

int main(int argc, char *argv[])
{
    KalvixOptions options;
    // Exit code 0 also returns here: the test is for presence, not value.
    if (const std::optional<int> exitCode = AnswerCommandLine(argc, argv, options))
        return *exitCode;
    if (const std::optional<int> exitCode = AnswerMissingDisplay(argc, argv))
        return *exitCode;
    TKalvixApp app(argc, argv);
    return app.Run(options);
}
