/*
 * Builds the main window and leads from its six tiles, or the keys F1 to F6, to other windows of
 * the program. A tile's title, its picture and its key run the same method. Four of these methods
 * go through guarded(), which reads the password record and opens the window only when the
 * module's field is stored but empty; the other two open theirs directly. load() takes the caption
 * from the site file and the name label from the agency record. Closing this window ends the whole
 * program.
 */
#include "shell/INICIO.h"

#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Pointer.h"
#include "shell/AgencyStore.h"
#include "shell/ClickLabel.h"
#include "shell/PasswordStore.h"
#include "shell/SENHA2.h"
#include "shell/Pictures.h"
#include "shell/Shared.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

using namespace platform::ui;
using platform::db::DbError;

namespace shell {

namespace {

const QString kNoBrowser = QStringLiteral("Não foi possível abrir a página: verifique se há um navegador instalado "
                                          "neste computador.");

QLabel* textLabel(QWidget* parent, const QString& text, int left, int top, int width, const QFont& font,
                  const QColor& colour)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->move(twips(left), twips(top));
    l->adjustSize();
    // The label already fits its text; the width asked for is only a minimum, so a longer text is
    // not cut off.
    l->resize(std::max(l->width(), twips(width)), l->height());
    return l;
}

} // namespace

INICIO::INICIO() : Form("INICIO", "Vivuvuzodid - ")
{
    setWindowFlags(Qt::Window);
    setBackColor(this, vbColor(0xFFFFFF));
    resize(twips(15645), twips(10155));
    setMinimumSize(twips(15645) / 2, twips(10155) / 2);
    setKeyPreview(true);
    setClosesOnEscape(false);   // Esc here would end the program
    setFocusPolicy(Qt::StrongFocus);

    Image66 = new QLabel(this);
    Image66->setObjectName("Image66");
    Image66->setScaledContents(true);
    Image66->setGeometry(twips(0), twips(-120), twips(22635), twips(2265));
    Image66->setPixmap(pictures::banner(twips(22635), twips(2265), "Vivuvuzodid"));

    nome = new QLabel(this);
    nome->setObjectName("nome");
    nome->setTextFormat(Qt::PlainText);
    QFont nf("MS Sans Serif", 13);
    nf.setPointSizeF(13.5);
    nf.setBold(true);
    nome->setFont(nf);
    QPalette np = nome->palette();
    np.setColor(QPalette::WindowText, vbColor(0xFFFFFF));
    nome->setPalette(np);
    // Only the position is set here; showAgencyName() sizes the label whenever it writes the name.
    nome->move(twips(360), twips(480));

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setScaledContents(true);
    Image2->setPixmap(pictures::strip(twips(22635), twips(945)));

    // Positions are in twips, three tiles in each of two columns. The key in the hint is plain
    // text: it has to agree with the method given here and with the switch in previewKey().
    addTile("CC1", "Cadastros", 2880, 2880, "Image4", 2640, 3240, "cadastros",
            "Imóveis, Opção de Venda ,Funcionários.", "Tecle F1 ", false, &INICIO::cadastros);
    addTile("Label10", "Buscas", 2880, 4920, "Image10", 2520, 5280, "buscas",
            "Busca resumida de imóveis cadastrados", "Tecle F2 ", false, &INICIO::buscas);
    addTile("Label4", "Proposta e Sinal de Negócio", 2880, 7320, "Image14", 2520, 7680, "proposta",
            "Emissão  de proposta e sinal de negócio.", "Tecle F3", false, &INICIO::proposta);
    addTile("Label9", "Financeiro", 9720, 2880, "Image1", 9360, 3240, "financeiro",
            "Caixa, Recibo, Contas a Pagar e Receber.", "Tecle F4", true, &INICIO::financeiro);
    addTile("Label5", "Contatos Telefônicos", 9720, 4920, "Image11", 9360, 5280, "contatos",
            "Controle de ligações de compra e venda.", "Tecle F5", true, &INICIO::contatos);
    addTile("Label12", "Operacional", 9720, 7320, "Image8", 9360, 7680, "operacional",
            "Cadastro da imobiliária, senhas e backup.", "Tecle F6", true, &INICIO::operacional);

    auto* help = new ClickLabel("Image5", this);
    help->setPixmap(pictures::roundIcon("?", QColor(0x1E, 0x88, 0xE5), twips(480)));
    help->setToolTip("Ajuda");
    help->setGeometry(twips(60), twips(4140), twips(480), twips(480));
    connect(help, &ClickLabel::clicked, this, [] { startHelpViewer(); });

    auto* support = new ClickLabel("img_menu2", this);
    support->setGeometry(twips(0), twips(4620), twips(540), twips(1995));
    {
        QPixmap p(support->size());
        p.fill(QColor(0x2E, 0x7D, 0x32));
        QPainter g(&p);
        g.setPen(Qt::white);
        g.setFont(QFont("DejaVu Sans", 8, QFont::Bold));
        // The origin moves to the middle and the axes turn a quarter to the left, so the text runs
        // upwards. The rectangle therefore swaps the sides: a picture 36 wide and 133 high needs
        // one 133 wide and 36 high around the origin.
        g.translate(p.width() / 2, p.height() / 2);
        g.rotate(-90);
        g.drawText(QRect(-p.height() / 2, -p.width() / 2, p.height(), p.width()), Qt::AlignCenter,
                   "Suporte online");
        support->setPixmap(p);
    }
    support->setCursor(Qt::WhatsThisCursor);
    connect(support, &ClickLabel::clicked, this, [] {
        if (!desktop().openUrl(platform::setting("web/suporte",
                                                 "https://www.vivuvuzodid.com.br/dados/suporte_online/chat.php")))
            dialogs().message(kNoBrowser);
    });

    auto* video = new ClickLabel("Image3", this);
    video->setPixmap(pictures::roundIcon("\u25B6", QColor(0xC6, 0x28, 0x28), twips(480)));
    video->setToolTip("Vídeo Aulas");
    video->setGeometry(twips(120), twips(6780), twips(480), twips(480));
    connect(video, &ClickLabel::clicked, this, [] {
        if (dialogs().message("Deseja abrir as vídeos aulas?", Buttons::YesNo, Icon::Question) != Answer::Yes)
            return;
        if (!desktop().openUrl(platform::setting("web/videoaulas", "https://www.vivuvuzodid.com.br/software-imobiliaria")))
            dialogs().message(kNoBrowser);
    });

    layoutStrips();
}

// Builds a tile from separate children of the window. The bullet follows the title's position, but
// the rule and the texts take their left edge from rightColumn, so titleLeft, picLeft and
// rightColumn must describe the same column.
ClickLabel* INICIO::addTile(const QString& titleName, const QString& title, int titleLeft, int titleTop,
                            const QString& pictureName, int picLeft, int picTop, const QString& kind,
                            const QString& description, const QString& keyHint, bool rightColumn,
                            void (INICIO::*action)())
{
    auto* bulletPic = new QLabel(this);
    bulletPic->setPixmap(pictures::bullet(twips(150)));
    bulletPic->setGeometry(twips(titleLeft - 240), twips(titleTop + 60), twips(150), twips(150));

    auto* titleLabel = new ClickLabel(titleName, this);
    titleLabel->setText(title);
    QFont tf("Tahoma");
    tf.setPointSizeF(9.75);
    tf.setBold(true);
    titleLabel->setFont(tf);
    titleLabel->move(twips(titleLeft), twips(titleTop));
    titleLabel->adjustSize();
    connect(titleLabel, &ClickLabel::clicked, this, [this, action] { (this->*action)(); });

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    const int lineLeft = rightColumn ? 9480 : 2640;
    line->setGeometry(twips(lineLeft), twips(titleTop + 270), twips(4320), 2);
    QPalette lp = line->palette();
    lp.setColor(QPalette::WindowText, vbColor(0x80000001));
    line->setPalette(lp);

    auto* picture = new ClickLabel(pictureName, this);
    picture->setGeometry(twips(picLeft), twips(picTop), twips(780), twips(780));
    picture->setPixmap(pictures::tile(kind, twips(780), twips(780)));
    connect(picture, &ClickLabel::clicked, this, [this, action] { (this->*action)(); });

    QFont df("Arial");
    df.setPointSizeF(8.25);
    const QColor grey = vbColor(0x404040);
    const int textLeft = rightColumn ? 10320 : 3480;
    // The three texts start level with the picture, 240 twips apart. For "operacional" they start
    // 120 lower: with the picture at 7680 they stand at 7800, 8040 and 8280.
    const int first = picTop + (kind == "operacional" ? 120 : 0);
    textLabel(this, description, textLeft, first, 3600, df, grey);
    textLabel(this, "Para acessar o módulo clique na figura ao lado.", textLeft, first + 240, 3600, df, grey);
    textLabel(this, keyHint, textLeft, first + 480, 3600, df, grey);
    return picture;
}

QString INICIO::firstLine(const QByteArray& content)
{
    // Written on Windows (CR LF) or elsewhere (LF): the first line ends at either. The text
    // is read as UTF-8 when it is valid, otherwise in the Windows ANSI code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() does its work only when its result is converted to a QString, so hasError() means
    // something only after this line.
    QString text = utf8.decode(content);
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        // A Qt build may lack the windows-1252 decoder. Latin-1 then stands in; it differs only
        // for the bytes 0x80 to 0x9F.
        text = ansi.isValid() ? QString(ansi.decode(content)) : QString::fromLatin1(content);
    }
    // "Casa\r\nRua" breaks at 4 and gives "Casa"; a text without a line break is returned whole.
    const int end = text.indexOf(QRegularExpression("[\r\n]"));
    return end < 0 ? text : text.left(end);
}

void INICIO::load()
{
    centerForm();
    QString line;
    // A missing file, an empty one and a first line of blanks all lead to the short caption.
    // Otherwise the line is used untrimmed, as the trimming serves only the test.
    if (const auto site = siteFile()) line = firstLine(*site);
    // Without a site the caption is the program's name alone, with no separator left hanging.
    setWindowTitle(line.trimmed().isEmpty() ? QStringLiteral("Vivuvuzodid") : "Vivuvuzodid - " + line);
    showAgencyName();
}

QString INICIO::agencyName() const { return nome->text(); }

void INICIO::showAgencyName()
{
    // Cleared first, so that no earlier name remains when the record is missing or cannot be read.
    // Exceptions other than DbError pass on to the caller.
    nome->clear();
    try {
        if (const auto row = agencyRecord()) nome->setText(row->text("NOME"));
    } catch (const DbError&) {
        // An unreadable agency file leaves the name empty; the program still starts.
    }
    nome->adjustSize();
}

void INICIO::layoutStrips()
{
    const QRect frame = frameGeometry();
    const int outerWidth = std::max(frame.width(), width());
    const int outerHeight = std::max(frame.height(), height());
    Image66->resize(outerWidth, Image66->height());
    // The strip ends 1340 - 945 = 395 twips above the outer height. That height can include the
    // title bar, while children are placed from below it.
    Image2->setGeometry(0, outerHeight - twips(1340), outerWidth, twips(945));
    Image2->lower();
    // The one lowered last lies deepest: Image66 under Image2, and both under the labels and
    // tiles.
    Image66->lower();
}

void INICIO::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    layoutStrips();
}

// Modifiers are ignored, so Shift+F1 acts as F1. True is returned only for the six keys handled
// here.
bool INICIO::previewKey(int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_F1: cadastros(); return true;
    case Qt::Key_F2: buscas(); return true;
    case Qt::Key_F3: proposta(); return true;
    case Qt::Key_F4: financeiro(); return true;
    case Qt::Key_F5: contatos(); return true;
    case Qt::Key_F6: operacional(); return true;
    default: return false;
    }
}

// The first argument is the column under which CADSENHA saves the module's password, so the names
// must match there; the last asks for the busy pointer while the window opens.
void INICIO::cadastros() { guarded("A2", "OPERA1", true); }
void INICIO::proposta() { guarded("A6", "PROPOSTA", true); }
void INICIO::financeiro() { guarded("A4", "OPERA2", true); }
void INICIO::contatos() { guarded("A9", "LIGA", false); }

void INICIO::buscas()
{
    openWindow("OPERA5");
}

void INICIO::operacional()
{
    openWindow("OPERA");
}

// The field decides between three outcomes: without a record or with a null field nothing happens,
// a stored password leads to askModulePassword() and no window, and an empty text opens the
// window.
void INICIO::guarded(const QString& field, const QString& window, bool hourglass)
{
    std::optional<platform::db::Value> value;
    const bool read = platform::ui::guard([&] {
        // Read afresh at every use: a password changed by another copy applies at once.
        if (const auto row = passwordRecord()) value = row->value(field);
    });
    // value has two layers: the outer one is empty when there is no record, the inner one when the
    // field is null. Both must be ruled out before the text is read below.
    if (!read || !value) return;
    if (!value->has_value()) return;   // a field never saved guards nothing and opens nothing

    if (!value->value().isEmpty()) {
        askModulePassword(field);   // no prompt: a guarded module stays closed
        return;
    }

    // Set after all the early returns, so none of them can leave the busy pointer behind.
    if (hourglass) Pointer::setBusy();
    openWindow(window);
    // The window is on screen now, loaded or only brought forward: the arrow is back.
    if (hourglass) Pointer::restore();
}

void INICIO::closeEvent(QCloseEvent* e)
{
    // Closing the main window ends the program; the other windows go with it without
    // running their own closing steps.
    forms().discardAll(this);
    Form::closeEvent(e);
    // The zero timer puts quit() off until this close event has been handled. Its context is qApp
    // and not the window, so the program still ends if the window is gone by then.
    QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
}

} // namespace shell
