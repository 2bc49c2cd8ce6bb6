// The calendar popup, driven through its own window.
#include "WindowTest.h"

#include "shell/Cale.h"
#include "platform/Clock.h"

#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>

using shell::Cale;

// Checks the calendar window through the events a user sends it: keys and clicks go to the month
// sheet or the month buttons, and the tests read back the selected date, the heading and the day
// cells. The fixture loads the window, gives it a date before showing it, and lets pending events
// run before a test looks at the result. Tests of GetDate first take their answer from a scripted
// dialog service. The derived fixture then replaces that service with the real picker, where
// GetDate waits and the test's steps have to run from inside that wait.
class CaleTest : public WindowTest {
protected:
    Cale& open(const QDate& d)
    {
        Cale& c = forms().get<Cale>();
        c.start(d);
        c.show();
        settle();
        return c;
    }
    static QWidget* sheet(Cale& c) { return c.findChild<QWidget*>("picMonth"); }
    static void press(Cale& c, int k)
    {
        QTest::keyClick(sheet(c), Qt::Key(k));
        settle();
    }
    // The point is used unchanged as a mouse position on the sheet, so cellRect has to answer in
    // the sheet's own coordinates.
    static QPoint centreOf(Cale& c, int day) { return c.cellRect(day).center(); }
    // What a person's double click delivers: a click, then the double click and its release.
    static void doubleClick(QWidget* w, QPoint pos = QPoint())
    {
        // With the default null position QTest aims at the middle of the widget, which is what the
        // month buttons need.
        QTest::mouseClick(w, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
        QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
        settle();
    }
};

TEST_F(CaleTest, KeysMoveTheSelectionAcrossMonthsAndYears)
{
    Cale& c = open(QDate(2024, 1, 31));
    EXPECT_EQ(c.windowTitle(), QString::fromUtf8("Calendário"));
    EXPECT_EQ(text(&c, "lblMonth"), "janeiro 2024");
    EXPECT_TRUE(hasFocus(&c, "picMonth"));

    // Each step starts from the date the one before it left. 31 January plus a month is cut to 29
    // February, and PageUp then gives 29 January, because the original 31 is not remembered. Down
    // adds seven days, so 29 January becomes 5 February.
    struct { int key; QDate then; const char* month; } steps[] = {
        {Qt::Key_PageDown, QDate(2024, 2, 29), "fevereiro 2024"},   // the month's last day
        {Qt::Key_PageUp, QDate(2024, 1, 29), "janeiro 2024"},
        {Qt::Key_Down, QDate(2024, 2, 5), "fevereiro 2024"},
        {Qt::Key_Up, QDate(2024, 1, 29), "janeiro 2024"},
        {Qt::Key_Right, QDate(2024, 1, 30), "janeiro 2024"},
        {Qt::Key_Right, QDate(2024, 1, 31), "janeiro 2024"},
        {Qt::Key_Right, QDate(2024, 2, 1), "fevereiro 2024"},
        {Qt::Key_Left, QDate(2024, 1, 31), "janeiro 2024"},
        {Qt::Key_Space, QDate(2024, 1, 31), "janeiro 2024"},          // any other key: nothing
    };
    for (const auto& s : steps) {
        press(c, s.key);
        EXPECT_EQ(c.currentDate(), s.then) << s.month;
        EXPECT_EQ(text(&c, "lblMonth"), QString::fromUtf8(s.month));
    }
    // Starting again on the visible window replaces the date, and one step left must cross the
    // year as well as the month.
    c.start(QDate(2025, 1, 1));
    press(c, Qt::Key_Left);
    EXPECT_EQ(c.currentDate(), QDate(2024, 12, 31));
    EXPECT_EQ(text(&c, "lblMonth"), "dezembro 2024");
    EXPECT_TRUE(c.isVisible()) << "moving never closes the window";
}

TEST_F(CaleTest, DaysStandInTheColumnOfTheirWeekday)
{
    Cale& c = open(QDate(2025, 3, 10));   // 31 days, begins on a Saturday
    auto cells = c.dayCells();
    ASSERT_EQ(cells.size(), 31);
    EXPECT_EQ(cells[0].row, 0);
    // Columns run from Sunday as 0 to Saturday as 6. With the 1st in column 6, day n falls at
    // position 6 + n - 1: the 30th is at 35, row 5 column 0, and the 31st at 36, row 5 column 1.
    // Such a month needs a sixth row.
    EXPECT_EQ(cells[0].col, 6);
    EXPECT_EQ(cells[29].row, 5);
    EXPECT_EQ(cells[30].row, 5);
    EXPECT_EQ(cells[30].col, 1);
    for (const auto& d : cells) EXPECT_EQ(d.red, d.col == 0) << d.day;
    EXPECT_TRUE(cells[1].red);   // Sunday the 2nd

    c.start(QDate(2024, 6, 1));   // 30 days, begins on a Saturday
    cells = c.dayCells();
    ASSERT_EQ(cells.size(), 30);
    EXPECT_EQ(cells[29].row, 5);
    EXPECT_EQ(cells[29].col, 0);
    // Every cell lies inside the sheet.
    const QRect inner = static_cast<QFrame*>(sheet(c))->contentsRect();
    // The contents rectangle leaves out the frame's border, so a sixth row that ran over the
    // border would fail here.
    for (const auto& d : cells) EXPECT_TRUE(inner.contains(d.rect)) << d.day;
}

TEST_F(CaleTest, OnlyTodaysNumberIsBoldAndOnlyInTodaysMonth)
{
    const QDate today = platform::today();
    Cale& c = open(today);
    for (const auto& d : c.dayCells()) EXPECT_EQ(d.bold, d.day == today.day()) << d.day;
    // A month later the same day number normally exists again, so a bold test that compared only
    // the day number would be caught.
    c.start(today.addMonths(1));
    for (const auto& d : c.dayCells()) EXPECT_FALSE(d.bold) << d.day;
}

TEST_F(CaleTest, ClicksSelectDaysAndEmptyCellsDoNothing)
{
    Cale& c = open(QDate(2024, 5, 15));   // May 2024 begins on a Wednesday
    QTest::mouseClick(sheet(c), Qt::LeftButton, {}, centreOf(c, 22));
    EXPECT_EQ(c.currentDate(), QDate(2024, 5, 22));
    QTest::mouseClick(sheet(c), Qt::RightButton, {}, centreOf(c, 3));
    EXPECT_EQ(c.currentDate(), QDate(2024, 5, 3)) << "any button";
    // The cell before the 1st and the cells after the 31st are empty.
    const QRect first = c.cellRect(1);
    // 1 May 2024 stands in column 3, so one cell width to the left is column 2 of the same row,
    // which holds no day.
    QTest::mouseClick(sheet(c), Qt::LeftButton, {}, first.center() - QPoint(first.width(), 0));
    QTest::mouseClick(sheet(c), Qt::LeftButton, {}, c.cellRect(31).center() + QPoint(first.width(), 0));
    // The bottom right corner is column 6 of the last row, well past the 31st.
    QTest::mouseClick(sheet(c), Qt::LeftButton, {}, QPoint(sheet(c)->width() - 2, sheet(c)->height() - 2));
    EXPECT_EQ(c.currentDate(), QDate(2024, 5, 3));
}

TEST_F(CaleTest, MonthButtonsMoveOneMonthPerClickAndTwoPerDoubleClick)
{
    Cale& c = open(QDate(2024, 1, 31));
    QWidget* next = control(&c, "lblNext");
    QWidget* prev = control(&c, "lblPrev");
    EXPECT_EQ(text(&c, "lblNext"), ">>");
    EXPECT_EQ(text(&c, "lblPrev"), "<<");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(c.currentDate(), QDate(2024, 2, 29));
    // The click and the double click each count as one step, so 29 February goes to 29 April.
    doubleClick(next);
    EXPECT_EQ(c.currentDate(), QDate(2024, 4, 29));
    EXPECT_EQ(text(&c, "lblMonth"), "abril 2024");
    QTest::mouseClick(prev, Qt::LeftButton);
    doubleClick(prev);
    // One step back from 29 April and then two more end on 29 January; the 31st the test began
    // with is not restored.
    EXPECT_EQ(c.currentDate(), QDate(2024, 1, 29));
    QTest::mouseClick(next, Qt::RightButton);
    EXPECT_EQ(c.currentDate(), QDate(2024, 1, 29)) << "only the left button";
}

TEST_F(CaleTest, GetDateAnswersFromTheDialogsServiceAndUnloadsTheWindow)
{
    QDate d(2024, 3, 5);
    dialogs().answerDate(QDate(2024, 3, 9));
    forms().get<Cale>().move(40, 60);   // the caller places it
    EXPECT_TRUE(forms().get<Cale>().GetDate(d, "Data de vencimento"));
    EXPECT_EQ(d, QDate(2024, 3, 9));
    EXPECT_FALSE(forms().isLoaded<Cale>());

    // The first call unloaded the window, so this one works on a newly loaded Cale. No answer is
    // scripted any more, and the date passed in must stay as it was.
    EXPECT_FALSE(forms().get<Cale>().GetDate(d));   // nothing picked
    EXPECT_EQ(d, QDate(2024, 3, 9));
    // A call without a caption falls back to the window's own title.
    EXPECT_EQ(dialogs().titles(), (QStringList{"Data de vencimento", QString::fromUtf8("Calendário")}));
}

// The production picker: the window itself, application-modal, waited for.
class CalePicker : public CaleTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the two calls after it have the last word on which
        // dialog service and picker are used.
        CaleTest::SetUp();
        platform::ui::setDialogs(nullptr);   // the Qt service, which asks the installed picker
        shell::installCalendarPicker();
    }
    // Runs `steps` on the open calendar once GetDate has shown it.
    std::pair<bool, QDate> pick(QDate start, const QString& caption, std::function<void(Cale&)> steps)
    {
        Cale& c = forms().get<Cale>();
        c.move(100, 80);
        // GetDate does not return until the window is done, so the steps are queued beforehand and
        // run from the event loop it waits in. Queued after the call, they would come too late.
        QTimer::singleShot(0, [&, steps] {
            Cale* open = static_cast<Cale*>(forms().loaded("Cale"));
            ASSERT_NE(open, nullptr);
            seenTitle = open->windowTitle();
            seenModal = open->isVisible() && open->windowModality() == Qt::ApplicationModal;
            seenPos = open->pos();
            steps(*open);
        });
        // GetDate writes into this function's own copy of the start date, so the returned pair
        // holds the picked day, or the unchanged start when nothing was picked.
        const bool ok = c.GetDate(start, caption);
        settle();
        return {ok, start};
    }
    // Noted while the window is open, because GetDate has unloaded it by the time the test can
    // check.
    QString seenTitle;
    bool seenModal = false;
    QPoint seenPos;
};

TEST_F(CalePicker, EnterPicksTheSelectedDay)
{
    const auto [ok, d] = pick(QDate(2024, 5, 15), "Data da proposta", [](Cale& c) {
        press(c, Qt::Key_Right);
        press(c, Qt::Key_Right);
        press(c, Qt::Key_Return);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(d, QDate(2024, 5, 17));
    EXPECT_EQ(seenTitle, "Data da proposta");
    EXPECT_TRUE(seenModal);
    EXPECT_EQ(seenPos, QPoint(100, 80));
    EXPECT_FALSE(forms().isLoaded<Cale>());
}

TEST_F(CalePicker, EscOrTheCloseButtonPickNothing)
{
    auto [ok, d] = pick(QDate(2024, 5, 15), QString(), [](Cale& c) {
        // The selection has moved to 15 June when Esc is pressed, so getting 15 May back shows
        // that moving alone does not change the caller's date.
        press(c, Qt::Key_PageDown);
        press(c, Qt::Key_Escape);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(d, QDate(2024, 5, 15));
    EXPECT_EQ(seenTitle, QString::fromUtf8("Calendário"));

    std::tie(ok, d) = pick(QDate(2024, 5, 15), QString(), [](Cale& c) {
        press(c, Qt::Key_Down);
        c.close();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(d, QDate(2024, 5, 15));
}

TEST_F(CalePicker, DoubleClickPicksTheDayUnderThePointerOrKeepsTheSelection)
{
    auto [ok, d] = pick(QDate(2024, 5, 15), QString(), [](Cale& c) {
        doubleClick(sheet(c), centreOf(c, 28));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(d, QDate(2024, 5, 28));

    std::tie(ok, d) = pick(QDate(2024, 5, 15), QString(), [](Cale& c) {
        const QRect first = c.cellRect(1);
        // The cell before the 1st is empty, so the first click selects nothing. The double click
        // still accepts, and the answer is the 15th selected at the start.
        doubleClick(sheet(c), first.center() - QPoint(first.width(), 0));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(d, QDate(2024, 5, 15));
}
