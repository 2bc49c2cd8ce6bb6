// The shared field routines on their own: the amount key filter and centring.
#include "WindowTest.h"

#include "platform/ui/FieldRoutines.h"

#include <QScreen>

using namespace platform::ui;

TEST(NumericKey, DecidesWhatTheAmountFieldReceives)
{
    // `text` is what stays of the field when the key lands (a selected part does not count).
    struct { const char* text; char16_t key; char16_t result; } cases[] = {
        {"12", '5', '5'},         {"", '0', '0'},           {"12", '.', '.'},        {"12", ',', ','},
        {"12,5", ',', 0},         {"12,5", '.', 0},         {"1.234", ',', ','},     {"1.234", '.', '.'},
        {"", ',', ','} /* typed over the selected 10,00 */,  {"10,00", '5', '5'},      {"", 8, 8},
        {"12,5", 8, 8},           {"", '-', '-'},           {"", '+', '+'},          {"", 'a', 0},
        {"", ' ', 0},             {"", 13, 0},              {"", 9, 0},              {"", 22, 22} /* Ctrl+V */,
        {"", 3, 3} /* Ctrl+C */,  {"", 24, 24} /* Ctrl+X */, {"", 1, 1} /* Ctrl+A */, {"", 26, 26} /* Ctrl+Z */,
    };
    for (const auto& c : cases) {
        QChar code(c.key);
        const QChar r = NumericKey(QString::fromLatin1(c.text), code);
        EXPECT_EQ(r.unicode(), c.result) << c.text << " + " << int(c.key);
        EXPECT_EQ(code.unicode(), c.result) << "written back";
    }
}

TEST(CenterForm, CentresTheOuterWindowAndMayGoNegative)
{
    QWidget small, large;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    small.resize(200, 100);
    large.resize(screen.width() + 300, screen.height() + 200);
    small.show();
    large.show();
    CenterForm(small);
    CenterForm(large);
    const QRect s = small.frameGeometry(), l = large.frameGeometry();
    EXPECT_EQ(s.left(), screen.left() + (screen.width() - s.width()) / 2);
    EXPECT_EQ(s.top(), screen.top() + (screen.height() - s.height()) / 2);
    EXPECT_LT(l.left(), screen.left());
    EXPECT_LT(l.top(), screen.top());
    EXPECT_EQ(small.size(), QSize(200, 100)) << "the size is not changed";
}
