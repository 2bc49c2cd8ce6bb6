/*
 * Shows the date and time, makes the day's backup at the press of a button and reports how it
 * went. load() fills the two read-only boxes; realiza() then runs makeBackup(), which calls back
 * during the work so that QTDE can count up. The outcome it returns decides the rest: three
 * outcomes end with a message alone, while any other shows the folder in Label4, reports success
 * or errors and offers to open the folder.
 */
#include "shell/AUTO.h"
#include "shell/Backup.h"

#include "platform/BrDate.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "platform/Clock.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

namespace shell {

using namespace platform::ui;

namespace {

void redLabel(QWidget* w, bool bold)
{
    QPalette p = w->palette();
    // Both roles are set because the function serves two kinds of widget: a QLabel draws with
    // WindowText, a QLineEdit with Text.
    p.setColor(QPalette::WindowText, Qt::red);
    p.setColor(QPalette::Text, Qt::red);
    w->setPalette(p);
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

} // namespace

AUTO::AUTO() : Form("AUTO", QStringLiteral("Backup"))
{
    setClosesOnEscape(true);
    // CustomizeWindowHint switches off the default title bar buttons, so just the title and the
    // close button named here remain, which suits the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(5970), twips(3420));

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    place(frame, 120, 60, 5730, 3240);

    // The frame is the parent, so the positions passed in count from the frame's corner, not the
    // window's.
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
        // These boxes only display what load() puts there. Read-only stops typing, and without a
        // focus policy Tab and clicks pass them by.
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
        // Folder paths and counts are shown letter by letter; the default format would try to
        // recognise markup in them.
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
    // In Brazilian notation whatever the system's locale.
    Text1->setText(platform::formatBrDate(platform::today()));
    // Set once at the load; the time doesn't advance while the window stays open. realiza() asks
    // for the date itself instead of reading Text1.
    Text2->setText(QTime::currentTime().toString("HH:mm"));
    Command1->setFocus();
}

void AUTO::realiza()
{
    // The callback below counts by reading this label back. An empty text converts to 0, so the
    // first call shows 1; without the clearing, a second backup would go on from the old total.
    QTDE->clear();
    BackupRun run;
    {
        // The inner block ends the life of the busy pointer before any of the messages below
        // appears.
        auto busy = Pointer::busy();
        run = makeBackup(today(), [this] {
            QTDE->setText(QString::number(QTDE->text().toInt() + 1));
            // Paints at once. An update() would wait for the event loop, which gets no turn until
            // makeBackup() has returned, and the count would seem to jump to its final value.
            QTDE->repaint();
        });
    }
    // This outcome and the next two return early, so Label4 keeps its text and no folder is
    // offered.
    if (run.outcome == BackupRun::Busy) {
        dialogs().message(QStringLiteral("Já há um backup em andamento em outra cópia do programa."));
        return;
    }
    if (run.outcome == BackupRun::KeptEarlier) {
        dialogs().message(QStringLiteral("Backup não realizado: ") + run.whatFailed() +
                          QStringLiteral(". O backup anterior de hoje foi mantido."));
        return;
    }
    if (run.outcome == BackupRun::NotMade) {
        dialogs().message(QStringLiteral("Backup não realizado: não foi possível criar a pasta ") +
                          QDir::toNativeSeparators(run.folder) + ".");
        return;
    }
    Label4->setText(QDir::toNativeSeparators(run.folder));
    // Success needs both lists empty: one entry in either failed or unsound leads to the error
    // message.
    if (run.failed.isEmpty() && run.unsound.isEmpty())
        dialogs().message(QStringLiteral("Operação realizada com sucesso.\n"
                                         "Backup realizado no computador, porém é importante que se faça uma "
                                         "cópia da pasta toda do backup em um,\n"
                                         "PENDRIVE ou CD, para que não seja perdida nenhuma informação em caso "
                                         "de problemas com o computador."));
    else
        dialogs().message(QStringLiteral("Backup concluído com erros: ") + run.whatFailed() + ".");
    // Asked after a backup with errors as well, since its folder can still be looked into.
    if (dialogs().ask(QStringLiteral("Deseja abrir a pasta de backup de hoje?"))) showFolder(run.folder);
}

} // namespace shell
