// Where code lives, checked over the sources: rules files are pure and windows hold no
// statements. A rules file (`*Rules.h`, `*Rules.cpp`) and a window file (a header declaring a
// class derived from Form, and the .cpp beside it) include nothing of platform/db and run no
// SQL; statements live in the stores beside them.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

const QString kSource = QStringLiteral(ZAV_SOURCE_DIR "/src");

// Windows and rules files that still run their own statements, to move into their stores.
const QSet<QString> kStillToMove{
    // the backup window copies the files itself (no SQL); its copying moves beside it
    "shell/AUTO.cpp",
};

QString read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The source files whose home forbids statements, relative to src/.
QStringList checkedFiles()
{
    static const QRegularExpression window(QStringLiteral(R"(class\s+\w+\s*(final\s*)?:\s*public\s+(platform::ui::)?Form\b)"));
    QSet<QString> files;
    QDirIterator it(kSource, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(kSource).relativeFilePath(path);
        if (rel.startsWith("platform/")) continue;   // the stand-in for the platform is below every home
        const QFileInfo info(path);
        if (info.completeBaseName().endsWith("Rules")) files << rel;
        if (window.match(read(path)).hasMatch()) {
            files << rel;
            const QString beside = info.path() + '/' + info.completeBaseName() + (rel.endsWith(".h") ? ".cpp" : ".h");
            if (QFileInfo::exists(beside)) files << QDir(kSource).relativeFilePath(beside);
        }
    }
    QStringList sorted(files.begin(), files.end());
    sorted.sort();
    return sorted;
}

// What a file does that belongs in a store; empty when nothing.
QStringList offences(const QString& text)
{
    static const std::pair<QRegularExpression, QString> kinds[] = {
        {QRegularExpression(QStringLiteral(R"(#include\s+"platform/db/)")), "includes platform/db"},
        {QRegularExpression(QStringLiteral(R"(\bDatabase\b)")), "opens a database"},
        {QRegularExpression(QStringLiteral(R"("[^"\n]*\b(SELECT\s|INSERT\s+INTO|UPDATE\s+\S+\s+SET|DELETE\s+FROM))"),
                            QRegularExpression::CaseInsensitiveOption),
         "holds SQL"},
        {QRegularExpression(QStringLiteral(R"(\b(saveRecord|loadRecord|deleteRecord|recordExists|updateRecord|updateRow|insertRow)\s*\()")),
         "writes or reads a record itself"},
    };
    QStringList found;
    for (const auto& [pattern, what] : kinds)
        if (pattern.match(text).hasMatch()) found << what;
    return found;
}

TEST(CodeHomeTest, RulesAndWindowsHoldNoStatements)
{
    const QStringList files = checkedFiles();
    ASSERT_GT(files.size(), 50) << "the sources were not found under " << kSource.toStdString();
    QStringList wrong, moved;
    for (const QString& rel : files) {
        const QStringList found = offences(read(kSource + '/' + rel));
        if (!found.isEmpty() && !kStillToMove.contains(rel)) wrong << rel + ": " + found.join(", ");
        if (found.isEmpty() && kStillToMove.contains(rel)) moved << rel;
    }
    EXPECT_TRUE(wrong.isEmpty()) << "statements belong in the store beside the window:\n"
                                 << wrong.join('\n').toStdString();
    EXPECT_TRUE(moved.isEmpty()) << "moved to their stores, so off the list of files still to move:\n"
                                 << moved.join('\n').toStdString();
}

TEST(CodeHomeTest, TheCheckSeesWhatItLooksFor)
{
    const struct {
        const char* text;
        QStringList found;
    } cases[] = {
        {"#include \"platform/db/Record.h\"", {"includes platform/db"}},
        {"auto db = Database::open(kFile);", {"opens a database"}},
        {"rows = run(\"select A1 FROM cli\");", {"holds SQL"}},
        {"exec(\"DELETE FROM CLI WHERE CD = ?\")", {"holds SQL"}},
        {"exec(\"UPDATE dir.LIGA SET L4 = ?\")", {"holds SQL"}},
        {"code = saveRecord(db, table(), code, values);", {"writes or reads a record itself"}},
        {"code = employees::save(code, values, true); // Selecione o registro", {}},
        {"say(\"Atualize a lista e selecione outra vez.\");", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(offences(QString::fromUtf8(c.text)), c.found) << c.text;
}

} // namespace
