// The calendar buttons beside the date fields.
#include "SaleFixture.h"

#include "shell/Cale.h"

// Clicks each calendar button twice, first with a day as the scripted answer and then with none,
// and checks its date field after each click. The answer has to be set before the click that opens
// the calendar.
TEST_F(SaleTest, CalendarButtonsStartOnTodayAndWriteThePickedDay)
{
    auto& w = openRegister();
    const struct {
        const char* button;
        const char* field;
        QString caption;
        QPoint place;   // twips on the screen
    } cases[] = {
        {"Command3", "Q5", "Início da Opção", {8040, 2510}},
        {"Command2", "Q7", "Final da Opção", {9320, 2510}},
        {"Command4", "Q38", "Até", {3960, 6000}},
    };
    for (const auto& c : cases) {
        setValue(&w, c.field, "01012020");
        dialogs().answerDate(QDate(2024, 3, 10));
        click(&w, c.button);
        // The day is written as day, month, year without separators: 10 March 2024 replaces
        // 01012020 with 10032024.
        EXPECT_EQ(text(&w, c.field), "10032024") << c.field;
        EXPECT_TRUE(hasFocus(&w, c.field)) << c.field;
        EXPECT_EQ(dialogs().titles().last(), c.caption);
        EXPECT_EQ(dialogs().lastDatePlace(),
                  QPoint(platform::ui::twips(c.place.x()), platform::ui::twips(c.place.y())));
        // Left without a day: the field keeps its value.
        dialogs().answerDate(std::nullopt);
        click(&w, c.button);
        EXPECT_EQ(text(&w, c.field), "10032024") << c.field;
    }
}
