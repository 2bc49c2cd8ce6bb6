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

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace {

const QString kSource = QStringLiteral(ZAV_SOURCE_DIR "/src");

// Windows and rules files that still run their own statements, to move into their stores
// (none left now).
const QSet<QString> kStillToMove;

QString read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every class of the sources with the classes it derives from (their last names), read from
// the headers.
std::map<QString, QStringList> classBases(std::map<QString, QString>* headerOf = nullptr)
{
    static const QRegularExpression declared(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{)"));
    static const QRegularExpression base(QStringLiteral(R"((?:public|protected|private)\s+(?:[\w]+::)*(\w+))"));
    std::map<QString, QStringList> bases;
    QDirIterator it(kSource, {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        for (auto m = declared.globalMatch(read(path)); m.hasNext();) {
            const auto c = m.next();
            for (auto b = base.globalMatch(c.captured(2)); b.hasNext();) bases[c.captured(1)] << b.next().captured(1);
            if (headerOf) (*headerOf)[c.captured(1)] = QDir(kSource).relativeFilePath(path);
        }
    }
    return bases;
}

// True when `name` is Form or derives from it through any chain of classes.
bool isWindow(const QString& name, const std::map<QString, QStringList>& bases, int depth = 0)
{
    if (name == "Form") return true;
    const auto it = bases.find(name);
    if (it == bases.end() || depth > 20) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const QString& b) { return isWindow(b, bases, depth + 1); });
}

// The classes of the program's windows (platform's own bases aside).
QStringList windowClasses()
{
    std::map<QString, QString> headerOf;
    const auto bases = classBases(&headerOf);
    QStringList out;
    for (const auto& [name, header] : headerOf)
        if (!header.startsWith("platform/") && isWindow(name, bases)) out << name;
    return out;
}

// The source files whose home forbids statements, relative to src/: every rules file, and the
// header and the .cpp of every window, however far down its class derives from Form.
QStringList checkedFiles()
{
    std::map<QString, QString> headerOf;
    const auto bases = classBases(&headerOf);
    QSet<QString> files;
    for (const auto& [name, header] : headerOf) {
        if (header.startsWith("platform/") || !isWindow(name, bases)) continue;   // the platform is below every home
        files << header;
        const QFileInfo info(kSource + '/' + header);
        const QString beside = info.path() + '/' + info.completeBaseName() + ".cpp";
        if (QFileInfo::exists(beside)) files << QDir(kSource).relativeFilePath(beside);
    }
    QDirIterator it(kSource, {"*Rules.h", "*Rules.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(kSource).relativeFilePath(it.next());
        if (!rel.startsWith("platform/")) files << rel;
    }
    QStringList sorted(files.begin(), files.end());
    sorted.sort();
    return sorted;
}

// Where a window file reaches into another window's controls through the registry: a window
// got from forms() (or from a function that returns one) whose capitalised member, a control by
// the names the windows give them, is used rather than called. A window's own instance (a
// static of its class showing it) is its own.
QStringList registryReaches(const QString& text, const QStringList& own = {})
{
    static const QRegularExpression typed(QStringLiteral(R"(<\s*(?:const\s+)?(?:\w+::)*(\w+)\s*\*?\s*>)"));
    const auto others = [&](const QString& statement) { return !own.contains(typed.match(statement).captured(1)); };
    static const QRegularExpression bound(QStringLiteral(R"((\w+)\s*=\s*[^;{}]*\b(?:forms\(\)|Forms::instance\(\))[^;{}]*)"));
    static const QRegularExpression returned(
        QStringLiteral(R"(\b(\w+)\s*\(\s*\)\s*(?:const\s*)?\{\s*return\s+[^;]*\b(?:forms\(\)|Forms::instance\(\))[^;]*)"));
    static const QRegularExpression chained(
        QStringLiteral(R"(\b(?:forms\(\)|Forms::instance\(\))\s*\.\s*\w+\s*(?:<[^<>]*>)?\s*\([^()]*\)\s*(?:\.|->)\s*([A-Z]\w*)\b(?!\s*\())"));
    QStringList reached;
    for (auto m = chained.globalMatch(text); m.hasNext();)
        if (const auto c = m.next(); others(c.captured(0))) reached << c.captured(0).simplified();
    QStringList ways;
    for (auto m = bound.globalMatch(text); m.hasNext();)
        if (const auto b = m.next(); others(b.captured(0))) ways << QRegularExpression::escape(b.captured(1));
    for (auto m = returned.globalMatch(text); m.hasNext();)
        if (const auto r = m.next(); others(r.captured(0))) ways << QRegularExpression::escape(r.captured(1)) + R"(\s*\(\s*\))";
    for (const QString& way : ways) {
        const QRegularExpression use(R"(\b)" + way + R"(\s*(?:\.|->)\s*([A-Z]\w*)\b(?!\s*\())");
        for (auto m = use.globalMatch(text); m.hasNext();) reached << m.next().captured(0).simplified();
    }
    reached.removeDuplicates();
    return reached;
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

TEST(CodeHomeTest, WindowsDerivedThroughOtherClassesAreChecked)
{
    // Each derives from Form through a class of its own subsystem.
    const QStringList windows = windowClasses();
    for (const char* name : {"CAIXA", "BUSCAX", "BUSCALOCA", "IMPECON2", "IMPECON3", "cada", "faq"})
        EXPECT_TRUE(windows.contains(name)) << name;
    const QStringList files = checkedFiles();
    for (const char* file : {"properties/search/BUSCAX.cpp", "finance/settled/IMPECON3.cpp", "help/faq.cpp", "help/cada.h"})
        EXPECT_TRUE(files.contains(file)) << file;
}

TEST(CodeHomeTest, WindowsReachNoOtherWindowsControls)
{
    std::map<QString, QString> headerOf;
    classBases(&headerOf);
    std::map<QString, QStringList> declaredIn;   // header without ".h" -> its classes
    for (const auto& [name, header] : headerOf) declaredIn[header.chopped(2)] << name;
    QStringList wrong;
    for (const QString& rel : checkedFiles())
        if (const QStringList reached = registryReaches(read(kSource + '/' + rel), declaredIn[rel.left(rel.lastIndexOf('.'))]);
            !reached.isEmpty())
            wrong << rel + ": " + reached.join("; ");
    EXPECT_TRUE(wrong.isEmpty()) << "a window opens or tells another through a function with the values it passes:\n"
                                 << wrong.join('\n').toStdString();
    const struct {
        const char* text;
        int reaches;
    } cases[] = {
        {"FECHACX& f = forms().get<FECHACX>();\n f.A1->setText(A9->text());", 1},
        {"auto* book = qobject_cast<CAIXA*>(forms().loaded(\"CAIXA\"));\n plan = book->Combo1->currentText();", 1},
        {"BUSCON* searchWindow() { return forms().loaded<BUSCON>(); }\n searchWindow()->Text1->clear();", 1},
        {"forms().get<FrmImg>().PS->setText(code);", 1},
        {"auto& viewer = forms().get<FrmImg>();\n viewer.showPhotos(code, photos);", 0},
        {"if (auto* book = forms().loaded<CAIXA>()) book->carrega();", 0},
        {"FrmImg::Imagem(Image1);", 0},
        {"bxx& w = forms().get<bxx>();\n w.NN->setText(code);", 0},   // in bxx.cpp: its own
    };
    for (const auto& c : cases) EXPECT_EQ(registryReaches(QString::fromUtf8(c.text), {"bxx"}).size(), size_t(c.reaches)) << c.text;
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
