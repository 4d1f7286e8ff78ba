#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <csignal>
#include <functional>
#include <sys/resource.h>

struct ToolRun {
    int exitCode = -1; // -1 when the tool crashed or had to be killed
    QString out;
    QString err;
};

// A tool run as a user runs it, in its own working folder. childSetup, when given, runs in the
// child just before the tool starts (to lower a resource limit, say).
inline ToolRun RunTool(const QString &program, const QStringList &arguments,
                       const QString &workingFolder, const std::function<void()> &childSetup = {})
{
    QProcess tool;
    tool.setWorkingDirectory(workingFolder);
    if (childSetup)
        tool.setChildProcessModifier(childSetup);
    tool.start(program, arguments);
    ToolRun run;
    if (!tool.waitForStarted())
        return run;
    if (!tool.waitForFinished(120'000)) {
        tool.kill();
        tool.waitForFinished();
    }
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// A child setup under which no file the tool writes can grow past bytes, as on a full disk:
// writes beyond it fail (EFBIG) instead of raising the signal that would end the tool.
inline std::function<void()> FileSizeLimit(rlim_t bytes)
{
    return [bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    };
}
