#include "help/Ajuda.h"

#include "help/Help.h"
#include "help/Pictures.h"
#include "help/cada.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace help {

using namespace platform::ui;

namespace {

// The window's own typeface, with look-alikes where it is not installed.
QFont avantGarde(qreal points)
{
    QFont f;
    f.setFamilies({QStringLiteral("AvantGarde Bk BT"), QStringLiteral("URW Gothic"),
                   QStringLiteral("TeX Gyre Adventor"), QStringLiteral("Century Gothic"),
                   QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

void setTextColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// Client area of the 8625 by 9630 twips window (the outer size counts the frame and title).
constexpr int kWidth = 567;
constexpr int kHeight = 604;

} // namespace

Ajuda::Ajuda(QWidget* parent) : Form(QStringLiteral("Ajuda"), QStringLiteral("Software - Ajuda"), parent)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kWidth, kHeight);
    setBackColor(this, vbColor(kWhite));
    setKeyPreview(true);
    // Only the topic box turns yellow and selects its text; the content box stays as it is.
    setFocusColours(false);
    setSelectOnEntry(false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setGeometry(0, 0, kWidth, twips(1740));
    Image1->setPixmap(bannerPicture(kWidth, twips(1740)));

    Label1 = new QLabel(QStringLiteral("Digite o tópico desejado e clique na lupa ao lado:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(avantGarde(9.75));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    setTextColour(Label1, Qt::white);
    place(Label1, 360, 300, 7800, 300);

    A1 = new ComboField(QStringLiteral("A1"), this, true);
    A1->setFont(avantGarde(15.75));
    setTextColour(A1, vbColor(0x404040));
    setTextColour(A1->lineEdit(), vbColor(0x404040));
    setBackColor(A1, vbColor(kWhite));
    place(A1, 360, 720, 6840, 570);
    autoComplete(A1);

    Command1 = commandButton(QStringLiteral("Command1"), QString(), [this] { lookup(); });
    Command1->setIcon(magnifierPicture());
    Command1->setIconSize(QSize(30, 30));
    place(Command1, 7320, 690, 690, 630);

    Text1 = new NoteField(QStringLiteral("Text1"), this);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(avantGarde(12));
    setTextColour(Text1, vbColor(0x404040));
    setBackColor(Text1, vbColor(kWhite));
    Text1->setGeometry(twips(240), twips(1920), kWidth - twips(240), kHeight - twips(1920) - 6);

    setTabOrder(A1, Command1);
    setTabOrder(Command1, Text1);

    // The topic box selects its text on entry, by keyboard and by mouse alike.
    setSelectOnEntry(A1, true);
    onEnter(A1, [this] {
        setBackColor(A1, vbColor(kFocusYellow));
        Text1->clear();
    });
    onLeave(A1, [this] {
        setBackColor(A1, vbColor(kWhite));
        lookup();
    });
}

void Ajuda::load()
{
    setWindowState(Qt::WindowNoState);
    guard([this] {
        A1->addItems(titles(QStringLiteral("topico")));
        // The list offers the topics; the box itself starts empty.
        A1->setCurrentIndex(-1);
        A1->setEditText(QString());
    });
}

void Ajuda::lookup()
{
    guard([this] {
        if (const auto content = contentOf(A1->currentText())) Text1->setPlainText(inShortParagraphs(*content));
    });
}

bool Ajuda::previewKey(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F12) {
        forms().show<cada>();
        return true;
    }
    if (key == Qt::Key_Escape) {
        quit();
        return true;
    }
    return false;
}

void Ajuda::quit()
{
    // At once: the editors go without a word, whatever they hold.
    forms().discardAll();
    endProgram();
}

void Ajuda::unload()
{
    forms().discardAll(this);
    endProgram();
}

} // namespace help
