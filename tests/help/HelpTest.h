#pragma once
// Fixture of the help viewer's tests: a fresh folder whose ajuda.mdb is created, filled with
// the shipped help, on first use; ending the program is counted instead of performed.

#include "WindowTest.h"

#include "help/Help.h"

#include <QComboBox>
#include <QTest>

class HelpTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        help::registerSubsystem();
        help::setProgramEnd([this] { ++ended; });
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        help::setProgramEnd({});
    }

    platform::ui::Form& show(const QString& name)
    {
        platform::ui::Form* f = forms().showModeless(name);
        EXPECT_NE(f, nullptr);
        settle();
        return *f;
    }

    // Leaves the help tables empty.
    void emptyHelp()
    {
        exec(help::kHelpFile, "DELETE FROM topico");
        exec(help::kHelpFile, "DELETE FROM faq");
        exec(help::kHelpFile, "DELETE FROM conteudo");
    }
    void addTitle(const QString& table, const QString& title)
    {
        exec(help::kHelpFile, "INSERT INTO " + table + " (A1) VALUES (?)", {title});
    }
    void addContent(const QString& id, const QString& text)
    {
        exec(help::kHelpFile, "INSERT INTO conteudo (ID, A1) VALUES (?, ?)", {id, text});
    }
    QStringList column(const QString& sql, const platform::db::Params& params = {})
    {
        QStringList out;
        for (const auto& r : select(help::kHelpFile, sql, params)) out << r.at(0).value_or("<null>");
        return out;
    }

    static QStringList listed(QWidget* editor)
    {
        QStringList out;
        for (const QStringList& row : WindowTest::listed(editor)) out << row.value(0);
        return out;
    }
    static QStringList items(QWidget* viewer)
    {
        auto* c = viewer->findChild<QComboBox*>("A1");
        QStringList out;
        for (int i = 0; c && i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // Double-clicks the list row that shows `title`, as the mouse does.
    static void doubleClick(QWidget* editor, const QString& title)
    {
        const int row = listed(editor).indexOf(title);
        ASSERT_GE(row, 0) << title.toStdString();
        doubleClickListed(editor, row);
    }

    int ended = 0;
};
