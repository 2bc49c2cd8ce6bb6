#pragma once
// Runs the fault helper, a second copy of the program that saves suppliers (and can be made to
// die inside a save), in its own process. Only the test programs that are given its path
// (ZAV_FAULT_HELPER) include this.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace fault {

// The codes of the suppliers a helper reported saved ("saved CODE" lines).
inline QStringList savedCodes(const QByteArray& out)
{
    QStringList codes;
    for (const QByteArray& line : out.split('\n'))
        if (line.startsWith("saved ")) codes << QString::fromUtf8(line.mid(6)).trimmed();
    return codes;
}

inline std::unique_ptr<QProcess> start(const QStringList& args)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QStringLiteral(ZAV_FAULT_HELPER), args);
    p->waitForStarted();
    p->closeWriteChannel();   // a verb that reads its input (check) sees its end, not a wait
    return p;
}

struct Run {
    bool killed = false;   // died by a signal (the helper's own kill inside a save)
    int exitCode = 0;
    QStringList saved;
};

// Runs the helper to its end.
inline Run run(const QStringList& args)
{
    auto p = start(args);
    p->waitForFinished(120000);
    return {p->exitStatus() == QProcess::CrashExit, p->exitCode(), savedCodes(p->readAllStandardOutput())};
}

} // namespace fault
