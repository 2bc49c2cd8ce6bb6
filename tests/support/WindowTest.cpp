#include "WindowTest.h"
#include "StatementLog.h"

#include "platform/ui/ListView.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"
#include "platform/ui/Uncounted.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

// The folder comes first, since the environment variable, the executables folder and the copied
// templates all depend on its path.
void WindowTest::SetUp()
{
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    qputenv("ZAVAROV_HOME", dir_->path().toLocal8Bit());
    // The executables stand in the same folder unless a test says otherwise.
    platform::db::setExecutablesFolder(dir_->path());
    // Templates and the sample files, as the build lays them out in the program folder, and
    // the sample templates only the tests print.
    const QDir templates(QStringLiteral(ZAV_SOURCE_DIR "/templates"));
    for (const QString& f : templates.entryList(QDir::Files))
        QFile::copy(templates.filePath(f), dir_->filePath(f));
    // QFile::copy does not overwrite, so where a sample has the name of a program template, the
    // program's one stays.
    const QDir samples(QStringLiteral(ZAV_SOURCE_DIR "/tests/templates"));
    for (const QString& f : samples.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::copy(samples.filePath(f), dir_->filePath(f));
    auto d = std::make_unique<platform::ui::ScriptedDialogs>();
    // The plain pointer is taken before ownership moves away; dialogs() and desktop() read these
    // pointers, which are good only while the installed objects are.
    dialogs_ = d.get();
    platform::ui::setDialogs(std::move(d));
    auto k = std::make_unique<platform::ui::RecordingDesktop>();
    desktop_ = k.get();
    platform::ui::setDesktop(std::move(k));
    platform::db::Database::setBusyTimeout(3000);
    platform::report::setReportObserver(std::make_unique<platform::report::RecordingReports>());
}

void WindowTest::TearDown()
{
    platform::ui::Forms::instance().discardAll();
    settle();
    // Windows closed outside an event loop are deleted now, before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    platform::report::setReportObserver(nullptr);
    platform::db::setExecutablesFolder(QString());
    // The folder goes with its files: no connection waits for them.
    platform::db::closeIdleConnections();
    dir_.reset();
}

QString WindowTest::file(const QString& name) const { return platform::db::programFile(name); }

QWidget* WindowTest::control(QWidget* w, const QString& name)
{
    // A window's control on a tab not built yet is built as it is asked for.
    auto* form = qobject_cast<platform::ui::Form*>(w);
    // findChild looks only below `w`, so the next line lets a window be asked for by its own name.
    // A missing control fails the test but does not stop it: callers get null and must cope.
    auto* c = form ? form->control<QWidget>(name) : w->findChild<QWidget*>(name);
    if (!c && w->objectName() == name) c = w;
    EXPECT_NE(c, nullptr) << "no control " << name.toStdString() << " in " << w->objectName().toStdString();
    return c;
}

// Handling one event may queue another, which a later pass picks up; hence several passes rather
// than one.
void WindowTest::settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Scans column by column from the left, so the first dark pixel found is the leftmost. Only the
// middle half of the height is read, which keeps the top and bottom borders out: for a box 20
// pixels high, rows 5 to 14. Dark means a grey level below 96 of 255.
int WindowTest::firstInk(QWidget* box, int frame)
{
    const QImage img = box->grab().toImage();
    for (int x = frame; x < img.width() - frame; ++x)
        for (int y = img.height() / 4; y < img.height() * 3 / 4; ++y)
            if (qGray(img.pixel(x, y)) < 96) return x;
    return -1;
}

// Failures are reported with the names of the controls and the scan goes on, so one run shows
// every clash; the result sums them up.
bool WindowTest::notesStandClear(const QList<QWidget*>& totals)
{
    bool clear = true;
    for (QWidget* total : totals) {
        const QRect note = platform::ui::uncountedPlace(total);
        // An empty rectangle means there is no place to check for this total.
        if (note.isNull()) continue;
        QWidget* parent = total->parentWidget();
        const QString name = total->objectName() + "Ilegiveis";
        EXPECT_TRUE(parent->rect().contains(note)) << name.toStdString();
        clear = clear && parent->rect().contains(note);
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The note itself, found by its name, would always overlap its own place.
            if (w->objectName() == name || w->isHidden() || w->isWindow()) continue;
            // A sibling that encloses the total is a frame round it and is skipped. The total's
            // rectangle contains itself too, so it is exempted here and still tested against its
            // note.
            if (w != total && w->geometry().contains(total->geometry())) continue;
            EXPECT_FALSE(w->geometry().intersects(note)) << name.toStdString() << " over " << w->objectName().toStdString();
            clear = clear && !w->geometry().intersects(note);
        }
    }
    return clear;
}

// The scroll bar's width is taken off whether or not the bar shows now, so the columns still fit
// once more rows bring it up. A grid 400 wide with a frame of 1, row heads of 20 and a bar of 16
// leaves 400 - 2 - 20 - 16 = 362 for the visible columns.
bool WindowTest::columnsFit(QTableView* grid)
{
    if (!grid) return false;
    int total = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) total += grid->columnWidth(c);
    const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const int rowHeads = grid->verticalHeader()->isVisible() ? grid->verticalHeader()->width() : 0;
    const int room = grid->width() - 2 * grid->frameWidth() - rowHeads - bar;
    EXPECT_LE(total, room) << grid->objectName().toStdString();
    return total <= room;
}

QList<QStringList> WindowTest::listed(QWidget* w, const QString& name)
{
    auto* list = w->findChild<platform::ui::ListView*>(name);
    EXPECT_NE(list, nullptr) << name.toStdString();
    QList<QStringList> out;
    // The test of `list` in the condition makes a missing list give no rows, after the failure
    // above.
    for (int r = 0; list && r < list->source()->rowCount(); ++r) out << list->source()->shownRow(r);
    return out;
}

void WindowTest::doubleClickListed(QWidget* w, int row, const QString& name)
{
    auto* list = w->findChild<platform::ui::ListView*>(name);
    ASSERT_NE(list, nullptr) << name.toStdString();
    if (!w->isVisible()) w->show();
    QApplication::setActiveWindow(w->window());
    const QModelIndex at = list->source()->index(row, 0);
    // Scrolling must come before visualRect, which gives the row's present place in the viewport;
    // for a row out of view that point would lie outside it.
    list->scrollTo(at);
    const QPoint p = list->visualRect(at).center();
    // The mouse events go to the viewport, the child widget that receives them in a Qt item view,
    // and in its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, p);
    settle();
}

// Works only on a list whose source is a RowsModel; any other source fails the test here.
void WindowTest::setListed(QWidget* w, const QList<QStringList>& rows, const QString& name)
{
    auto* list = w->findChild<platform::ui::ListView*>(name);
    ASSERT_NE(list, nullptr) << name.toStdString();
    auto* model = qobject_cast<platform::ui::RowsModel*>(list->source());
    ASSERT_NE(model, nullptr) << name.toStdString();
    QStringList fields;
    for (const auto& c : model->columns()) fields << c.field;
    platform::db::Rows out;
    for (const QStringList& cells : rows) {
        std::vector<platform::db::Value> values;
        // value(i) gives an empty string past the end, so a short row is padded and extra cells
        // are dropped: with three columns, {"a", "b"} becomes "a", "b" and "".
        for (int i = 0; i < fields.size(); ++i) values.push_back(cells.value(i));
        out.emplace_back(fields, std::move(values));
    }
    model->setRows(std::move(out));
    settle();
}

void WindowTest::focus(QWidget* w, const QString& name)
{
    QWidget* c = control(w, name);
    if (!c) return;
    if (!w->isVisible()) w->show();
    // Qt gives the keyboard focus only within the active window, so the window is shown and
    // activated before setFocus.
    QApplication::setActiveWindow(w->window());
    c->setFocus(Qt::OtherFocusReason);
    settle();
}

void WindowTest::type(QWidget* w, const QString& name, const QString& text)
{
    focus(w, name);
    // Keys go to the widget that ended up with the focus, which may be an inner editor or a focus
    // proxy of the named control. Nothing is cleared first; the text goes in where the cursor
    // stands.
    QWidget* c = QApplication::focusWidget();
    if (!c) return;
    // QTest maps only ASCII to keys; accented letters go in as the text of an unnamed key.
    for (const QChar ch : text) {
        if (ch.unicode() < 128) QTest::keyClick(c, char(ch.unicode()));
        else QTest::sendKeyEvent(QTest::Click, c, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    settle();
}

void WindowTest::clear(QWidget* w, const QString& name)
{
    focus(w, name);
    QWidget* c = control(w, name);
    if (auto* le = qobject_cast<QLineEdit*>(c)) le->selectAll();
    // Only an editable combo box has a line edit; without one there is nothing to select.
    if (auto* cb = qobject_cast<QComboBox*>(c); cb && cb->lineEdit()) cb->lineEdit()->selectAll();
    if (auto* te = qobject_cast<QTextEdit*>(c)) te->selectAll();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(c)) pe->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    settle();
}

std::string WindowTest::leaving(Leave how)
{
    switch (how) {
    case Leave::Tab: return "left by Tab";
    case Leave::Click: return "left by a click";
    case Leave::Save: return "saved at once";
    }
    return {};
}

// With Leave::Save only the last box keeps the focus. Of two edits, the first is left by Tab and
// the second ends the loop as soon as it is typed.
void WindowTest::edit(QWidget* w, const std::vector<Edit>& edits, Leave how, const Page& page)
{
    for (size_t i = 0; i < edits.size(); ++i) {
        const Edit& e = edits[i];
        // Asked for before the box is touched, as the call also brings the box's page to the
        // front.
        const QString other = page(e.field);
        clear(w, e.field);
        if (!e.text.isEmpty()) type(w, e.field, e.text);
        if (how == Leave::Save && i + 1 == edits.size()) break;
        if (how == Leave::Click) {
            QTest::mouseClick(control(w, other), Qt::LeftButton);
            settle();
        } else {
            // The empty name sends Tab to whatever has the focus now, the box just edited, without
            // focusing it again.
            key(w, QString(), Qt::Key_Tab);
        }
    }
}

void WindowTest::key(QWidget* w, const QString& name, int k, Qt::KeyboardModifiers mods)
{
    if (!name.isEmpty()) focus(w, name);
    // With nothing focused the key goes to the window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
    QTest::keyClick(target, Qt::Key(k), mods);
    settle();
}

void WindowTest::click(QWidget* w, const QString& name)
{
    QWidget* c = control(w, name);
    if (!c) return;
    if (!w->isVisible()) w->show();
    QApplication::setActiveWindow(w->window());
    // A click moves the focus to a button that can take it, as the mouse does.
    if (c->focusPolicy() & Qt::ClickFocus) c->setFocus(Qt::MouseFocusReason);
    // Lets the box that lost the focus run its handlers before the button acts, as happens with a
    // real click.
    settle();
    // A button is clicked through its own method, which does nothing when it is disabled; other
    // widgets get a mouse click at their centre.
    if (auto* b = qobject_cast<QAbstractButton*>(c)) b->click();
    else QTest::mouseClick(c, Qt::LeftButton);
    settle();
}

void WindowTest::trigger(QWidget* w, const QString& name)
{
    auto* a = w->findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << "no menu item " << name.toStdString();
    if (a) a->trigger();
    settle();
}

// The kinds are tried in order: a button gives its caption, an entry box or label its field value,
// and anything else, such as the window itself, its title. A missing control gives an empty
// string.
QString WindowTest::text(QWidget* w, const QString& name)
{
    QWidget* c = control(w, name);
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
    if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QLabel*>(c) ||
        qobject_cast<QTextEdit*>(c) || qobject_cast<QPlainTextEdit*>(c))
        return platform::ui::fieldValue(c);
    return c ? c->windowTitle() : QString();
}

// Focus often sits on a part of a control, such as the editor inside a combo box, so a child or a
// focus proxy in either direction counts as the control.
bool WindowTest::hasFocus(QWidget* w, const QString& name)
{
    QWidget* c = control(w, name);
    QWidget* f = QApplication::focusWidget();
    return c && f && (f == c || f->focusProxy() == c || c->isAncestorOf(f) || c->focusProxy() == f);
}

// The table name is quoted but `where` goes into the SQL as it stands, so values belong in
// `params`. The count gives one row even for an empty table, so at(0) has something to read.
int WindowTest::rows(const QString& file, const QString& table, const QString& where, const platform::db::Params& params)
{
    testsupport::TestsOwnStatements own;
    auto db = platform::db::Database::open(file);
    const QString sql =
        "SELECT count(*) FROM " + platform::db::quoteIdentifier(table) + (where.isEmpty() ? QString() : " WHERE " + where);
    return db.first(sql, params)->at(0)->toInt();
}

platform::db::Rows WindowTest::select(const QString& file, const QString& sql, const platform::db::Params& params)
{
    testsupport::TestsOwnStatements own;
    return platform::db::Database::open(file).query(sql, params);
}

void WindowTest::exec(const QString& file, const QString& sql, const platform::db::Params& params)
{
    testsupport::TestsOwnStatements own;
    platform::db::Database::open(file).exec(sql, params);
}

void WindowTest::insertRow(const QString& file, const QString& table, const std::map<QString, QString>& values)
{
    testsupport::TestsOwnStatements own;
    auto db = platform::db::Database::open(file);
    insertRow(db, table, values);
}

// Columns, marks and parameters grow in the same loop, which keeps each value with its column. {a:
// "1", b: "2"} gives ("a", "b") VALUES (?, ?) with "1" and "2" bound in that order. At least one
// column is needed, since SQLite refuses an empty list.
void WindowTest::insertRow(platform::db::Database& db, const QString& table, const std::map<QString, QString>& values)
{
    testsupport::TestsOwnStatements own;
    QStringList cols, marks;
    platform::db::Params params;
    for (const auto& [c, v] : values) {
        cols << '"' + c + '"';
        marks << "?";
        params.push_back(v);
    }
    db.exec("INSERT INTO \"" + table + "\" (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", params);
}
