#pragma once
// The fixture every window test uses: a fresh program folder, scripted dialogs and a
// recording desktop, and helpers to drive windows as a person would.

#include "platform/db/Database.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Forms.h"

#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>
#include <map>
#include <QWidget>

class QTableView;
#include <gtest/gtest.h>

// Readable failures: a QString as its text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::ui::ScriptedDialogs& dialogs() { return *dialogs_; }
    platform::ui::RecordingDesktop& desktop() { return *desktop_; }
    platform::ui::Forms& forms() { return platform::ui::Forms::instance(); }
    QString folder() const { return dir_->path(); }
    QString file(const QString& name) const;

    // Driving windows.
    static QWidget* control(QWidget* w, const QString& name);   // fails the test when missing
    template <class T> static T* control(QWidget* w, const QString& name) { return qobject_cast<T*>(control(w, name)); }
    static void focus(QWidget* w, const QString& name);         // gives a control the focus
    static void type(QWidget* w, const QString& name, const QString& text); // focus, then keys
    static void clear(QWidget* w, const QString& name);         // focus, select all, delete
    static void key(QWidget* w, const QString& name, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    static void click(QWidget* w, const QString& name);          // a button (moves the focus first)
    static void trigger(QWidget* w, const QString& name);        // a menu item
    static QString text(QWidget* w, const QString& name);        // a field's value or caption
    static bool hasFocus(QWidget* w, const QString& name);
    static void settle();                                        // processes pending events

    // A person editing the boxes derived values are worked out from, and how each box is left:
    // by Tab, by a click on another box, or not at all (the save button pressed at once).
    enum class Leave { Tab, Click, Save };
    static std::string leaving(Leave how);
    struct Edit {
        QString field;
        QString text;   // typed over what the box holds; "" empties it
    };
    // Brings the page of a box to the front and names a box of that page a click may go to.
    using Page = std::function<QString(const QString& field)>;
    // Each edit in turn: the box emptied, the text typed, the box left as `how` says. With
    // Leave::Save the last box keeps the focus.
    static void edit(QWidget* w, const std::vector<Edit>& edits, Leave how, const Page& page);
    // Every column of a grid shows at its present width without a sideways scroll bar, room
    // kept for the vertical one.
    static bool columnsFit(QTableView* grid);
    // The rows a list shows, each as its cells show; and a double click on a row, as the mouse
    // gives it (a click first), the row scrolled into view.
    static QList<QStringList> listed(QWidget* w, const QString& name = "Grid1");
    static void doubleClickListed(QWidget* w, int row, const QString& name = "Grid1");
    // Puts rows, cells in column order, into a list that holds its rows in memory, as the
    // window's own commands would have listed them.
    static void setListed(QWidget* w, const QList<QStringList>& rows, const QString& name = "Grid1");
    // Where a box's text starts as painted: the first column, inside its frame, of a dark pixel
    // in its middle rows (-1: none). A text cut at the left starts at the frame itself.
    static int firstInk(QWidget* box, int frame);
    // Each note a total shows on the rows it could not count stands inside the total's part of
    // the window and over no other control shown there (boxes, captions, the other notes); a
    // frame drawn round the total does not count.
    static bool notesStandClear(const QList<QWidget*>& totals);

    // Database helpers.
    int rows(const QString& file, const QString& table, const QString& where = QString(),
             const platform::db::Params& params = {});
    platform::db::Rows select(const QString& file, const QString& sql, const platform::db::Params& params = {});
    void exec(const QString& file, const QString& sql, const platform::db::Params& params = {});
    // Inserts one row: column -> value.
    void insertRow(const QString& file, const QString& table, const std::map<QString, QString>& values);
    // The same through a connection opened as the caller wants it (a file of an earlier layout).
    static void insertRow(platform::db::Database& db, const QString& table, const std::map<QString, QString>& values);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    platform::ui::ScriptedDialogs* dialogs_ = nullptr;
    platform::ui::RecordingDesktop* desktop_ = nullptr;
};
