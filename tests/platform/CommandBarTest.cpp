// The register command bar: each command as a placed picture button and as a flat menu item,
// both completing the focused field's leave procedure before they run.
#include "WindowTest.h"

#include "platform/ui/CommandBar.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Geometry.h"

#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

using namespace platform::ui;

namespace {

// A small window with one field and two commands. Leaving the field and running a command append
// to the same log, so the log shows their order.
class BARRA : public Form {
public:
    BARRA() : Form("BARRA", "Barra")
    {
        auto* bar = new QMenuBar(this);
        // Keeps the menu bar inside the window on platforms that would otherwise move it to the
        // system's own bar.
        bar->setNativeMenuBar(false);
        body = new QWidget(this);
        body->setObjectName("body");
        body->setGeometry(0, 30, 600, 200);
        T1 = new TextField("T1", body);
        T1->setGeometry(10, 100, 200, 24);
        onLeave(T1, [this] { log << "leave"; });
        // The last braces hold left, top, width, height and step in twips, then the icon size. The
        // second command has neither icon nor tooltip, to cover those empty cases.
        buttons = commandBar(*this, body, bar,
                             {{"SSCommand1", "mnuGrava", "Grava   ", style()->standardIcon(QStyle::SP_DialogSaveButton),
                               "Grava", [this] { log << "grava"; }},
                              {"SSCommand8", "mnuVolta", "Volta", QIcon(), QString(), [this] { log << "volta"; }}},
                             {120, 60, 855, 900, 840, QSize(32, 32)});
        resize(600, 230);
    }
    QWidget* body;
    TextField* T1;
    QList<QPushButton*> buttons;
    QStringList log;
};

} // namespace

TEST_F(WindowTest, CommandBarMakesEachCommandAButtonAndAMenuItem)
{
    BARRA w;
    w.show();
    settle();

    ASSERT_EQ(w.buttons.size(), 2);
    QPushButton* save = w.buttons[0];
    QPushButton* back = w.buttons[1];
    EXPECT_EQ(save->objectName(), "SSCommand1");
    EXPECT_EQ(save->parentWidget(), w.body);
    EXPECT_EQ(save->geometry(), twipsRect(120, 60, 855, 900));
    // The second button sits one step to the right: 120 + 840 = 960. The step is smaller than the
    // width of 855, so neighbours overlap by 15 twips.
    EXPECT_EQ(back->geometry(), twipsRect(960, 60, 855, 900));
    EXPECT_EQ(save->iconSize(), QSize(32, 32));
    EXPECT_FALSE(save->icon().isNull());
    EXPECT_EQ(save->toolTip(), "Grava");
    EXPECT_TRUE(back->toolTip().isEmpty());
    EXPECT_TRUE(save->text().isEmpty());

    const auto items = w.findChild<QMenuBar*>()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->objectName(), "mnuGrava");
    EXPECT_EQ(items[0]->text(), "Grava   ");
    EXPECT_EQ(items[1]->objectName(), "mnuVolta");

    // Button and menu item alike finish the field being left before the command runs.
    type(&w, "T1", "x");
    click(&w, "SSCommand1");
    type(&w, "T1", "y");
    trigger(&w, "mnuVolta");
    // Typing puts the focus back in T1 before each command, so leave is logged twice, each time
    // ahead of the command that caused it.
    EXPECT_EQ(w.log, (QStringList{"leave", "grava", "leave", "volta"}));
}
