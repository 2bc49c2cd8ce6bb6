/*
 * Reads and writes the program's INI settings, through QSettings for ordinary values and by
 * editing the text itself for raw ones. The raw path splits the file into lines, finds values by
 * section and name, and joins the lines again, so that comments, order, line breaks and encoding
 * survive a rewrite. A rewrite holds a lock file from its read to its save.
 */
#include "platform/Settings.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>

namespace platform {

QString settingsFile() { return db::programFile("Zavarov.ini"); }

QString setting(const QString& key, const QString& defaultValue)
{
    QSettings s(settingsFile(), QSettings::IniFormat);
    return s.value(key, defaultValue).toString();
}

void setSetting(const QString& key, const QString& value)
{
    QSettings s(settingsFile(), QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
}

namespace {

// One line of the settings file: its text, and the line break that ended it.
struct Line {
    QString text;
    QString end;
};

// Beside the lines, keeps the encoding and byte order mark that rewriteRawSettings() needs to save
// the file in the form it was read.
struct RawFile {
    std::vector<Line> lines;
    bool latin1 = false;
    bool bom = false;
};

RawFile readRaw(const QString& path)
{
    RawFile out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        out.bom = true;
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // One invalid sequence makes the whole file Latin-1, where each byte is one character, so
    // untouched lines go back byte for byte.
    if (utf8.hasError()) {
        out.latin1 = true;
        text = QString::fromLatin1(bytes);
    }
    // Each break stays with its line, "\r\n" or "\n", and a last line without one gets an empty
    // end; joining text and end restores the file exactly.
    for (qsizetype start = 0; start < text.size();) {
        qsizetype nl = text.indexOf('\n', start);
        if (nl < 0) nl = text.size();
        Line l{text.mid(start, nl - start), nl < text.size() ? QStringLiteral("\n") : QString()};
        if (l.text.endsWith('\r')) {
            l.text.chop(1);
            l.end.prepend('\r');
        }
        out.lines.push_back(l);
        start = nl + 1;
    }
    return out;
}

// Walks the file's lines; `take` gets each line that holds a value, with its section and name.
void eachValue(std::vector<Line>& lines, const std::function<void(Line&, const QString& section, const QString& name,
                                                                   qsizetype equals)>& take)
{
    QString section;
    for (Line& l : lines) {
        const QString t = l.text.trimmed();
        if (t.startsWith('[') && t.endsWith(']')) {
            section = t.mid(1, t.size() - 2).trimmed();
            continue;
        }
        if (t.startsWith(';') || t.startsWith('#')) continue;
        // The position is taken in the untrimmed line, because callers cut and rebuild l.text at
        // it. The first "=" ends the name; later ones belong to the value.
        const qsizetype equals = l.text.indexOf('=');
        if (equals < 0) continue;
        take(l, section, l.text.left(equals).trimmed(), equals);
    }
}

bool sameKey(const QString& key, const QString& section, const QString& name)
{
    // A key without a slash belongs to [General], as in QSettings: "Path" matches Path under
    // [General], "Db/Path" matches Path under [Db].
    const qsizetype slash = key.indexOf('/');
    const QString s = slash < 0 ? QStringLiteral("General") : key.left(slash);
    const QString n = slash < 0 ? key : key.mid(slash + 1);
    return s.compare(section, Qt::CaseInsensitive) == 0 && n.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QString> rawSetting(const QString& key, const QString& file)
{
    RawFile raw = readRaw(file.isEmpty() ? settingsFile() : file);
    std::optional<QString> out;
    eachValue(raw.lines, [&](Line& l, const QString& section, const QString& name, qsizetype equals) {
        // Later matches overwrite earlier ones, so the last duplicate wins. The value keeps its
        // blanks and quotes; "name=" gives an empty text, a missing key nullopt.
        if (sameKey(key, section, name)) out = l.text.mid(equals + 1);
    });
    return out;
}

int rewriteRawSettings(const QStringList& keys,
                       const std::function<std::optional<QString>(const QString&, const QString&)>& change,
                       const QString& file)
{
    const QString path = file.isEmpty() ? settingsFile() : file;
    if (!QFile::exists(path)) return 0;
    // The lock QSettings takes while it writes the file, so neither undoes the other.
    QLockFile lock(path + ".lock");
    // Taken before the file is read and held until the return, so the lines edited are still
    // current when saved. After ten seconds of waiting nothing is changed.
    if (!lock.tryLock(10000)) return 0;
    RawFile raw = readRaw(path);
    int changed = 0;
    eachValue(raw.lines, [&](Line& l, const QString& section, const QString& name, qsizetype equals) {
        for (const QString& key : keys) {
            if (!sameKey(key, section, name)) continue;
            // A nullopt from `change` leaves the line as it is and uncounted. Duplicate lines of a
            // key are each offered.
            if (const auto value = change(key, l.text.mid(equals + 1))) {
                l.text = l.text.left(equals + 1) + *value;
                ++changed;
            }
            return;
        }
    });
    if (changed == 0) return 0;
    QString text;
    for (const Line& l : raw.lines) text += l.text + l.end;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return 0;
    QByteArray bytes = raw.latin1 ? text.toLatin1() : text.toUtf8();
    if (raw.bom) bytes.prepend("\xEF\xBB\xBF");
    out.write(bytes);
    // QSaveFile replaces the old file only on commit, so a failed write leaves it whole and
    // reports 0 changes.
    return out.commit() ? changed : 0;
}

} // namespace platform
