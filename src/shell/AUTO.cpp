#include "shell/AUTO.h"

#include "platform/db/Database.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

#include <sqlite3.h>

namespace shell {

using namespace platform::ui;

namespace {

bool isDatabaseFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(16) == QByteArray("SQLite format 3", 16);
}

bool copyDatabase(const QString& from, const QString& to)
{
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(from.toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_open_v2(to.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK) {
        if (sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main")) {
            // Another copy of the program holding the file is waited for, briefly.
            QElapsedTimer waited;
            waited.start();
            int rc;
            for (;;) {
                rc = sqlite3_backup_step(b, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
                if (waited.elapsed() > platform::db::Database::busyTimeout()) break;
                sqlite3_sleep(50);
            }
            const int finished = sqlite3_backup_finish(b);
            ok = rc == SQLITE_DONE && finished == SQLITE_OK;
        }
    }
    sqlite3_close_v2(src);
    sqlite3_close_v2(dst);
    if (!ok) QFile::remove(to);
    return ok;
}

// A rollback journal belongs to its database file, which is copied consistently without it;
// a journal copied beside that copy would be played back into it.
bool isJournalOf(const QString& name, const QDir& folder)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString s = QString::fromLatin1(suffix);
        if (name.endsWith(s, Qt::CaseInsensitive) && name.size() > s.size() &&
            QFileInfo::exists(folder.filePath(name.left(name.size() - s.size()))))
            return true;
    }
    return false;
}

void redLabel(QWidget* w, bool bold)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    p.setColor(QPalette::Text, Qt::red);
    w->setPalette(p);
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

bool copyForBackup(const QString& from, const QString& to)
{
    if (isDatabaseFile(from)) return copyDatabase(from, to);
    QFile::remove(to);
    if (QFile::copy(from, to)) return true;
    QFile::remove(to);
    return false;
}

AUTO::AUTO() : Form("AUTO", QStringLiteral("Backup"))
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(5970), twips(3420));

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    place(frame, 120, 60, 5730, 3240);

    auto label = [frame](const QString& name, const QString& caption, int left, int top, int width) {
        auto* l = new QLabel(caption, frame);
        l->setObjectName(name);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        place(l, left, top, width, 255);
        return l;
    };
    label("Label1", QStringLiteral("Data:"), 240, 240, 1800);
    label("Label2", QStringLiteral("Hora:"), 2280, 240, 1800);
    label("Label3", QStringLiteral("Local do Backup:"), 240, 960, 3000);
    label("Label5", QStringLiteral("Arquivos:"), 240, 1680, 1800);

    Text1 = new QLineEdit(frame);
    Text1->setObjectName("Text1");
    Text2 = new QLineEdit(frame);
    Text2->setObjectName("Text2");
    for (QLineEdit* t : {Text1, Text2}) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setAlignment(Qt::AlignCenter);
        redLabel(t, true);
    }
    place(Text1, 240, 480, 1800, 330);
    place(Text2, 2280, 480, 1440, 330);

    Label4 = new QLabel(frame);
    Label4->setObjectName("Label4");
    QTDE = new QLabel(frame);
    QTDE->setObjectName("QTDE");
    for (QLabel* l : {Label4, QTDE}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        setBackColor(l, vbColor(kWhite));
        redLabel(l, l == QTDE);
    }
    place(Label4, 240, 1200, 5250, 330);
    place(QTDE, 240, 1920, 1440, 330);

    Command1 = commandButton("Command1", QStringLiteral("Realiza BACKUP "), [this] { realiza(); });
    Command1->setToolTip(QStringLiteral("Clique aqui para iniciar o backup."));
    place(Command1, 2040, 2580, 1920, 495);
    Command2 = commandButton("Command2", QStringLiteral("Volta"), [this] { close(); });
    place(Command2, 4080, 2580, 1530, 495);
    QWidget::setTabOrder(Command1, Command2);
}

void AUTO::load()
{
    centerForm();
    // In the system's short date and time formats.
    Text1->setText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    Text2->setText(QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat));
    Command1->setFocus();
}

void AUTO::realiza()
{
    const QDir home(platform::db::programFolder());
    const QString name = "Backup " + today().toString("dd.MM.yyyy");
    const QString target = home.filePath(name);
    // The new copy is built beside the day's folder and takes its place only when complete,
    // so a run that stops half-way never leaves the day without its backup.
    const QString building = home.filePath("." + name + ".novo");
    const QString previous = home.filePath("." + name + ".anterior");

    QStringList failed;
    int count = 0;
    QTDE->clear();
    bool swapped = false;
    bool keptEarlier = false;
    {
        auto busy = Pointer::busy();
        // What an interrupted run left behind: the previous copy goes back if it had been
        // moved aside, a half-built copy goes away.
        if (QFileInfo(previous).isDir()) {
            if (!QFileInfo::exists(target)) QDir(home).rename(QFileInfo(previous).fileName(), name);
            else QDir(previous).removeRecursively();
        }
        QDir(building).removeRecursively();

        if (QDir(home).mkdir(QFileInfo(building).fileName())) {
            const QDir into(building);
            const auto files = home.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo& f : files) {
                const QString file = f.fileName();
                const bool skipped = file == "DT.MDB" || file == "DT.ldb" || isJournalOf(file, home);
                if (!skipped && !copyForBackup(f.filePath(), into.filePath(file))) failed << file;
                QTDE->setText(QString::number(++count));
                QTDE->repaint();
            }
            // Swap the new copy in; one that misses files does not replace the day's
            // earlier backup, which may hold them.
            QDir h(home);
            const bool hadOld = QFileInfo::exists(target);
            if (!failed.isEmpty() && hadOld) {
                keptEarlier = true;
            } else if (!hadOld || h.rename(name, QFileInfo(previous).fileName())) {
                if (h.rename(QFileInfo(building).fileName(), name)) {
                    swapped = true;
                    if (hadOld) QDir(previous).removeRecursively();
                } else if (hadOld) {
                    h.rename(QFileInfo(previous).fileName(), name);
                }
            }
            if (!swapped) QDir(building).removeRecursively();
        }
    }

    if (keptEarlier) {
        dialogs().message(QStringLiteral("Backup não realizado: não foi possível copiar ") + failed.join(", ") +
                          QStringLiteral(". O backup anterior de hoje foi mantido."));
        return;
    }
    if (!swapped) {
        dialogs().message(QStringLiteral("Backup não realizado: não foi possível criar a pasta ") +
                          QDir::toNativeSeparators(target) + ".");
        return;
    }
    Label4->setText(QDir::toNativeSeparators(target));
    if (failed.isEmpty())
        dialogs().message(QStringLiteral("Operação realizada com sucesso.\n"
                                         "Backup realizado no computador, porém é importante que se faça uma "
                                         "cópia da pasta toda do backup em um,\n"
                                         "PENDRIVE ou CD, para que não seja perdida nenhuma informação em caso "
                                         "de problemas com o computador."));
    else
        dialogs().message(QStringLiteral("Backup concluído com erros: ") + failed.join(", "));
    if (dialogs().ask(QStringLiteral("Deseja abrir a pasta de backup de hoje?"))) desktop().openFolder(target);
}

} // namespace shell
