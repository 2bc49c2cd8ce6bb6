// A second copy of the program for fault tests: it saves suppliers with their contacts through
// the supplier register, as a person would, and can be made to die in the middle of a save;
// it also checks a folder's supplier files and takes a backup. Started by the tests and by
// tools/faulttest.sh.
//
//   zav_faulthelper save FOLDER [--count N] [--contacts C] [--die-at dbwrite:K|supersync]
//       Saves N suppliers (without --count: until killed), each with C contacts (3), and prints
//       "saved CODE" once each save has committed. With --die-at it then starts one more save
//       and kills itself inside that save's commit: before its K-th write to a database file,
//       or right after the super-journal of the two-file save is written.
//   zav_faulthelper check FOLDER [--contacts C] [--backup]
//       Opens the supplier files as the program would (recovering them), then prints
//       "suppliers S lost L damaged D": D counts a file that fails PRAGMA integrity_check or is
//       missing from a backup (--backup), every supplier without exactly C contacts or contact
//       without supplier, and (with --backup) every journal lying beside the files;
//       L counts the codes read from standard input ("saved CODE" lines) that are not there.
//   zav_faulthelper die-in-update FOLDER FILE
//       Changes every row of the table t (column x) of the database file FILE in one
//       transaction and dies once the change has begun to reach the file itself: the file is
//       left half-written, with the journal that undoes it.
//   zav_faulthelper backup FOLDER
//       Takes the day's backup of FOLDER and prints the backup folder; exit status 1 when it
//       could not copy every file.
//   zav_faulthelper create-table FOLDER FILE MS
//       Creates the database file FILE with a table t of one row, in one transaction held open
//       for MS milliseconds (prints "begun" once it holds it): another copy creating a file.
//   zav_faulthelper read FOLDER FILE...
//       Opens each file as the program does (recovering it) and counts the rows of its tables;
//       prints "ok" or the reason the program would show, exit status 1.
//   zav_faulthelper setup|work|check-copies|act FOLDER ...
//       Several copies settling, deleting, re-opening and renewing leases, entering and
//       settling accounts, posting and deleting cash entries (copies.cpp; /work/notes/faulttest.md).

#include "copies.h"

#include "app/Subsystems.h"
#include "people/FORNE.h"
#include "platform/db/Database.h"
#include "platform/db/Journals.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Forms.h"
#include "shell/Backup.h"

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// ---- a file system that can die at a chosen moment --------------------------------------------

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;
sqlite3_io_methods g_methods;
bool g_armed = false;
int g_dbWritesLeft = 0;        // die before this many-th write to a database file (0: never)
bool g_dieOnSuper = false;     // die once a super-journal has been written and synced

struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
    int flags;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

void die()
{
    std::fflush(stdout);
    std::raise(SIGKILL);
}

int shimClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int shimRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int shimWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    if (g_armed && g_dbWritesLeft > 0 && (reinterpret_cast<ShimFile*>(f)->flags & SQLITE_OPEN_MAIN_DB) &&
        --g_dbWritesLeft == 0)
        die();
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int shimSync(sqlite3_file* f, int flags)
{
    const int rc = real(f)->pMethods->xSync(real(f), flags);
    if (g_armed && g_dieOnSuper && (reinterpret_cast<ShimFile*>(f)->flags & SQLITE_OPEN_SUPER_JOURNAL)) die();
    return rc;
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int shimLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int shimUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int shimCheckReserved(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int shimFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int shimSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int shimDevice(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shimShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p)
{
    return real(f)->pMethods->xShmMap(real(f), i, s, e, p);
}
int shimShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void shimShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shimShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int shimFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int shimUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* f = reinterpret_cast<ShimFile*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->flags = flags;
    const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    f->base.pMethods = f->real->pMethods ? &g_methods : nullptr;
    return rc;
}
int shimDelete(sqlite3_vfs*, const char* n, int s) { return g_real->xDelete(g_real, n, s); }
int shimAccess(sqlite3_vfs*, const char* n, int f, int* r) { return g_real->xAccess(g_real, n, f, r); }
int shimFullPath(sqlite3_vfs*, const char* n, int s, char* o) { return g_real->xFullPathname(g_real, n, s, o); }
int shimRandomness(sqlite3_vfs*, int n, char* o) { return g_real->xRandomness(g_real, n, o); }
int shimSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int shimTime(sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); }
int shimLastError(sqlite3_vfs*, int n, char* o) { return g_real->xGetLastError(g_real, n, o); }
int shimTime64(sqlite3_vfs*, sqlite3_int64* t) { return g_real->xCurrentTimeInt64(g_real, t); }

void installShim()
{
    g_real = sqlite3_vfs_find(nullptr);
    g_shim = *g_real;
    g_shim.zName = "faultshim";
    g_shim.szOsFile = int(sizeof(ShimFile)) + g_real->szOsFile;
    g_shim.pNext = nullptr;
    g_shim.xOpen = shimOpen;
    g_shim.xDelete = shimDelete;
    g_shim.xAccess = shimAccess;
    g_shim.xFullPathname = shimFullPath;
    g_shim.xRandomness = shimRandomness;
    g_shim.xSleep = shimSleep;
    g_shim.xCurrentTime = shimTime;
    g_shim.xGetLastError = shimLastError;
    g_shim.xCurrentTimeInt64 = shimTime64;
    g_methods = sqlite3_io_methods{3,          shimClose,        shimRead,       shimWrite,     shimTruncate,
                                   shimSync,   shimFileSize,     shimLock,       shimUnlock,    shimCheckReserved,
                                   shimFileControl, shimSectorSize, shimDevice,  shimShmMap,    shimShmLock,
                                   shimShmBarrier,  shimShmUnmap,   shimFetch,   shimUnfetch};
    sqlite3_vfs_register(&g_shim, 1);
}

// ---- the commands -------------------------------------------------------------------------

QString option(const QStringList& args, const QString& name, const QString& fallback = QString())
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

int save(const QStringList& args)
{
    const int count = option(args, "--count", "-1").toInt();
    const int contacts = option(args, "--contacts", "3").toInt();
    const QString dieAt = option(args, "--die-at");
    auto* w = qobject_cast<people::FORNE*>(platform::ui::forms().show("FORNE"));
    if (!w) return 2;
    auto* name = w->findChild<QComboBox*>("A2");
    auto* code = w->findChild<QLineEdit*>("A1");
    auto* contact = w->findChild<QLineEdit*>("A31");
    auto* phone = w->findChild<QLineEdit*>("A32");
    const QString tag = QString::number(QCoreApplication::applicationPid());
    for (int i = 0; count < 0 || i <= count; ++i) {
        if (i == count) {
            if (dieAt.isEmpty()) break;
            g_armed = true;
            if (dieAt == "supersync") g_dieOnSuper = true;
            else g_dbWritesLeft = dieAt.section(':', 1).toInt();
        }
        w->novo();
        name->setEditText(QString("Fornecedor %1-%2").arg(tag).arg(i));
        for (int c = 1; c <= contacts; ++c) {
            contact->setText(QString("Contato %1 de %2-%3").arg(c).arg(tag).arg(i));
            phone->setText("3333-0000");
            w->lancaContato();
        }
        w->grava();
        if (!code->text().isEmpty()) {
            std::printf("saved %s\n", qPrintable(code->text()));
            std::fflush(stdout);
        }
    }
    return g_armed ? 3 : 0;   // armed and still alive: the kill point was never reached
}

int check(const QStringList& args)
{
    const QDir dir(args.value(1));
    const int contacts = option(args, "--contacts", "3").toInt();
    int damaged = 0;
    if (args.contains("--backup"))
        for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
            if (platform::db::isJournalOf(f, dir) || platform::db::isSuperJournal(f)) ++damaged;
    QSet<QString> suppliers;
    try {
        std::map<QString, int> perSupplier;
        for (const QString file : {"FORNEX.MDB", "FORNE2.Mdb"}) {
            if (!QFile::exists(dir.filePath(file))) {
                // A copy killed before its first save leaves no contacts file yet; a backup
                // holds both files always.
                if (args.contains("--backup")) ++damaged;
                continue;
            }
            auto db = platform::db::Database::openPath(dir.filePath(file));
            if (db.first("PRAGMA integrity_check")->at(0) != QString("ok")) ++damaged;
        }
        if (damaged == 0) {
            // Opened as the register opens them (FOLDER is the program folder here), which
            // makes what a copy killed before its first save had not made yet.
            auto db = platform::db::Database::open("FORNEX.MDB");
            db.attach("FORNE2.Mdb", "contatos");
            for (const auto& r : db.query("SELECT a1 FROM main.cli")) suppliers << r.text("a1");
            for (const auto& r : db.query("SELECT CD, count(*) AS n FROM contatos.CLI GROUP BY CD"))
                perSupplier[r.text("CD")] = r.text("n").toInt();
            for (const QString& s : suppliers)
                if (perSupplier.count(s) == 0 ? contacts != 0 : perSupplier[s] != contacts) ++damaged;
            for (const auto& [cd, n] : perSupplier)
                if (!suppliers.contains(cd)) ++damaged;
        }
    } catch (const platform::db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        ++damaged;
    }
    int lost = 0;
    QTextStream in(stdin);
    for (QString line; in.readLineInto(&line);)
        if (line.startsWith("saved ") && !suppliers.contains(line.mid(6).trimmed())) ++lost;
    std::printf("suppliers %d lost %d damaged %d\n", int(suppliers.size()), lost, damaged);
    return lost == 0 && damaged == 0 ? 0 : 1;
}

int dieInUpdate(const QStringList& args)
{
    auto db = platform::db::Database::openPath(QDir(args[1]).filePath(args.value(2)));
    // A small page cache makes the change spill into the file before the commit.
    db.script("PRAGMA cache_size = 10");
    db.script("BEGIN");
    g_armed = true;
    g_dbWritesLeft = 3;
    db.exec("UPDATE t SET x = ?", {QString(300, 'z')});
    return 3;   // never reached the file
}

int createTable(const QStringList& args)
{
    // A copy creating a database file: the file is there, its table comes with the commit.
    auto db = platform::db::Database::openPath(QDir(args[1]).filePath(args.value(2)), true);
    db.script("BEGIN IMMEDIATE; CREATE TABLE t (x TEXT); INSERT INTO t VALUES ('1');");
    std::printf("begun\n");
    std::fflush(stdout);
    QThread::msleep(args.value(3).toULong());
    db.script("COMMIT");
    return 0;
}

int readFiles(const QStringList& args)
{
    try {
        for (const QString& file : args.mid(2)) {
            auto db = platform::db::Database::open(file);
            for (const auto& t : db.query("SELECT name FROM sqlite_master WHERE type = 'table'"))
                db.first("SELECT count(*) FROM " + platform::db::quoteIdentifier(t.text("name")));
        }
    } catch (const platform::db::DbError& e) {
        std::printf("%s\n", qPrintable(e.reason()));
        return 1;
    }
    std::printf("ok\n");
    return 0;
}

} // namespace

void fault::arm(const QString& dieAt)
{
    g_armed = true;
    if (dieAt == "supersync") g_dieOnSuper = true;
    else g_dbWritesLeft = dieAt.section(':', 1).toInt();
}

namespace {

int backup()
{
    const shell::BackupRun run = shell::makeBackup(QDate::currentDate());
    std::printf("%s\n", qPrintable(run.folder));
    if (!run.failed.isEmpty()) std::fprintf(stderr, "not copied: %s\n", qPrintable(run.failed.join(", ")));
    if (!run.unsound.isEmpty()) std::fprintf(stderr, "failed the check: %s\n", qPrintable(run.unsound.join(", ")));
    if (run.outcome == shell::BackupRun::NotMade) std::fprintf(stderr, "the backup folder could not be made\n");
    if (run.outcome == shell::BackupRun::Busy) std::fprintf(stderr, "another backup is under way\n");
    return run.outcome == shell::BackupRun::Done && run.failed.isEmpty() && run.unsound.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    installShim();
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zav_faulthelper save|check|backup FOLDER [options]\n");
        return 2;
    }
    qputenv("ZAVAROV_HOME", QFile::encodeName(QDir(args[1]).absolutePath()));
    app::registerAll();
    platform::ui::setDialogs(std::make_unique<platform::ui::ScriptedDialogs>());
    platform::ui::setDesktop(std::make_unique<platform::ui::RecordingDesktop>());
    if (args[0] == "save") return save(args);
    if (args[0] == "check") return check(args);
    if (args[0] == "die-in-update") return dieInUpdate(args);
    if (args[0] == "backup") return backup();
    if (args[0] == "read") return readFiles(args);
    if (args[0] == "create-table") return createTable(args);
    if (args[0] == "setup") return fault::setupCopies(args);
    if (args[0] == "work") return fault::workCopies(args);
    if (args[0] == "check-copies") return fault::checkCopies(args);
    if (args[0] == "act") return fault::actOnce(args);
    std::fprintf(stderr, "unknown command %s\n", qPrintable(args[0]));
    return 2;
}
