#pragma once
// Another client on a program file: the sqlite3 shell, the engine alone with none of the
// program's SQL functions, as an agency's own tools would write the files.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <optional>

// Runs `sql` in the sqlite3 shell on the file at `path` (stopping at the first error) and
// returns what it printed, errors included; nullopt when no sqlite3 shell is installed.
inline std::optional<QString> sqliteShell(const QString& path, const QString& sql)
{
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    if (shell.isEmpty()) return std::nullopt;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(shell, {"-bail", path});
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAll());
}
