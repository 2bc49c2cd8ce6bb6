// Test main: a QApplication on the offscreen platform, then GoogleTest.
#include <QApplication>
#include <QLocale>
#include "platform/Clock.h"
#include "platform/ui/Translations.h"
#include "StatementLog.h"
#include <gtest/gtest.h>

#ifdef ZAV_WITH_APP
#include "app/Subsystems.h"
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The programs' own start: dates in Qt's dialogs in Portuguese.
    platform::ui::preferPortugueseDates();
    QApplication app(argc, argv);
    // One day for the whole run, in the program and in the tests' expectations alike: a run
    // that crosses midnight would otherwise compare one day with the next.
    platform::setToday(QDate::currentDate());
    QApplication::setStyle("Fusion");
#ifdef ZAV_WITH_APP
    app::registerAll();
#endif
    // Every statement a test makes the program run is planned, for the check after the run.
    testsupport::recordStatements();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
