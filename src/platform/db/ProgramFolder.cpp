// Where the program keeps its files: the program folder, the executables' folder, the files
// the program ships.
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform::db {

// The environment variable wins over everything, then the application's directory, then the
// current directory. Before a QCoreApplication exists the answer is the current directory, so a
// path worked out that early can differ from a later one.
QString programFolder()
{
    const QByteArray home = qgetenv("ZAVAROV_HOME");
    // A relative value is resolved against the current directory at the time of the call.
    if (!home.isEmpty()) return QDir(QString::fromLocal8Bit(home)).absolutePath();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

namespace {
// A function-local static is built on first use, so the setter works even from a static
// initialiser.
QString& executablesOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString executablesFolder()
{
    // An empty override counts as none, so setting an empty folder brings the default back.
    if (!executablesOverride().isEmpty()) return executablesOverride();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void setExecutablesFolder(const QString& folder) { executablesOverride() = folder; }

// Both kinds of slash are refused on every platform, and the colon rules out drive prefixes such
// as "C:x".
bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == "." || name == "..") return false;
    if (name.contains('/') || name.contains('\\') || name.contains(QChar(0))) return false;
    return !name.contains(':');
}

QString programFile(const QString& name)
{
    const QDir dir(programFolder());
    // A bad name yields a fixed path inside the folder instead of an error, so "../x" cannot lead
    // outside it.
    if (!isPlainFileName(name)) return dir.filePath("_invalid_");
    if (QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    // With no match the path keeps the caller's spelling, ready for a file still to be created.
    return dir.filePath(name);
}

namespace {

// The file of that name in `dir`, matched without regard to case; "" when there is none.
QString fileIn(const QDir& dir, const QString& name)
{
    if (QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return QString();
}

} // namespace

QString shippedFile(const QString& name)
{
    const QString own = programFile(name);
    // A file in the program folder takes precedence over one beside the executable.
    if (!isPlainFileName(name) || QFileInfo::exists(own) || !QCoreApplication::instance()) return own;
    const QString beside = fileIn(QDir(QCoreApplication::applicationDirPath()), name);
    return beside.isEmpty() ? own : beside;
}

} // namespace platform::db
