// The program's printer: chosen in the printer box, kept for the later printouts, and never
// the system's default printer.
#include "WindowTest.h"

#include "platform/report/ReportControl.h"

using namespace platform::report;

// Checks that the answer of the printer box becomes the chosen printer, and that printerToUse
// settles on a name from that choice, the available printers and the system default. The choice
// outlives a single test, so TearDown empties it for the next one, which may expect to start with
// none.
class PrinterChoiceTest : public WindowTest {
protected:
    void TearDown() override
    {
        setChosenPrinter(QString());
        WindowTest::TearDown();
    }
};

TEST_F(PrinterChoiceTest, TheBoxSetsTheProgramsPrinterAndCancellingKeepsIt)
{
    EXPECT_EQ(chosenPrinter(), "");
    dialogs().answerPrinterName(QString("Laser Sala 2"));
    EXPECT_TRUE(choosePrinter());
    EXPECT_EQ(chosenPrinter(), "Laser Sala 2");
    dialogs().answerPrinterName(std::nullopt);
    EXPECT_FALSE(choosePrinter());
    EXPECT_EQ(chosenPrinter(), "Laser Sala 2");
}

TEST_F(PrinterChoiceTest, PrintsOnTheChosenPrinterWhileItIsThere)
{
    const QStringList available{"Jato", "Laser Sala 2", "Matricial"};
    // The choice wins if listed, then the system default, then the first entry: "Removida" without
    // a default gives "Jato".
    const struct {
        QString chosen, systemDefault, expected;
        QStringList available;
    } cases[] = {
        {"Laser Sala 2", "Jato", "Laser Sala 2", available},
        {"", "Jato", "Jato", available},
        {"Removida", "Matricial", "Matricial", available},   // a printer taken away meanwhile
        {"Removida", "", "Jato", available},
        {"Laser Sala 2", "Jato", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printerToUse(c.chosen, c.available, c.systemDefault), c.expected) << c.chosen.toStdString();
}
