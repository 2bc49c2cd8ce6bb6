#include "platform/ui/RegisterChrome.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"

#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace platform::ui {

void RegisterChrome::placeOnTab(QWidget* w, const Place& p)
{
    place(w, p.left, p.top - kTabStrip, p.width, p.height);
}

BuildStyle RegisterChrome::fieldStyle(BuildStyle style)
{
    style.originY = twips(kTabStrip);
    return style;
}

RegisterChrome buildChrome(Form& form, const ChromeSpec& design)
{
    RegisterChrome c;
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    c.menuBar = new QMenuBar(&form);
    c.menuBar->setObjectName("menuBar");
    c.menuBar->setNativeMenuBar(false);
    layout->setMenuBar(c.menuBar);
    c.body = new QWidget(&form);
    c.body->setObjectName("body");
    setBackColor(c.body, vbColor(kGrey));
    c.body->setMinimumSize(twips(design.client.width()), twips(design.client.height()));
    layout->addWidget(c.body);

    c.buttons = commandBar(form, c.body, c.menuBar, design.commands, design.buttons);
    if (design.whiteButtons)
        for (QPushButton* b : c.buttons) b->setStyleSheet("background: white;");

    if (!design.tabs.isEmpty()) {
        c.tabs = new QTabWidget(c.body);
        c.tabs->setObjectName("SSTab1");
        QFont tabFont = design.tabFontFamily.isEmpty() ? c.tabs->font() : QFont(design.tabFontFamily);
        tabFont.setPointSizeF(9.75);
        tabFont.setBold(true);
        c.tabs->tabBar()->setFont(tabFont);
        place(c.tabs, design.tabsPlace.left, design.tabsPlace.top, design.tabsPlace.width, design.tabsPlace.height);
        for (const QString& caption : design.tabs) {
            auto* page = new QWidget;
            page->setAutoFillBackground(true);
            setBackColor(page, vbColor(kGrey));
            c.tabs->addTab(page, caption);
            c.pages.push_back(page);
        }
    }

    if (design.grid) {
        const ListGrid& g = *design.grid;
        QWidget* parent = g.page < int(c.pages.size()) ? c.pages[size_t(g.page)] : c.body;
        c.grid = new FlexGrid(g.name, parent);
        c.grid->setCols(int(g.columns.size()));
        c.grid->setRows(1);
        for (int i = 0; i < int(g.columns.size()); ++i) {
            c.grid->setTextMatrix(0, i, g.columns[size_t(i)].title);
            c.grid->setColWidthTwips(i, g.columns[size_t(i)].widthTwips);
        }
        if (parent == c.body) place(c.grid, g.place.left, g.place.top, g.place.width, g.place.height);
        else RegisterChrome::placeOnTab(c.grid, g.place);
    }

    const QSize size(twips(design.client.width()), twips(design.client.height()) + c.menuBar->sizeHint().height());
    if (design.fixedSize) {
        form.setFixedSize(size);
        form.setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    } else {
        form.resize(size);
    }
    return c;
}

namespace {

void showPage(QTabWidget* tabs, QWidget* page)
{
    if (tabs->currentWidget() == page) return;
    // Hiding the page that holds the focus would hand it to the next control in the chain,
    // whose own leave rule could turn the tabs again: let go of it first.
    if (QWidget* focused = QApplication::focusWidget(); focused && tabs->isAncestorOf(focused))
        focused->clearFocus();
    tabs->setCurrentWidget(page);
}

} // namespace

void focusShown(QWidget* field)
{
    if (!field) return;
    // Outermost tabs first, so that each page turned to is itself on show.
    std::vector<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* w = field; w && !w->isWindow(); w = w->parentWidget())
        if (QWidget* stack = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(w) >= 0)
                pages.emplace_back(tabs, w);
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) showPage(it->first, it->second);
    field->setFocus(Qt::OtherFocusReason);
}

void turnToTab(QTabWidget* tabs, int index, QWidget* field)
{
    // A click on another control of the window lands where it is made: no turning away from it.
    if (QWidget* clicked = QApplication::focusWidget(); lastFocusReason() == Qt::MouseFocusReason && clicked &&
        clicked->window() == tabs->window() && clicked->isVisible() && !qobject_cast<QTabBar*>(clicked))
        return;
    const auto turn = [tabs = QPointer<QTabWidget>(tabs), index, field = QPointer<QWidget>(field)] {
        if (!tabs) return;
        showPage(tabs, tabs->widget(index));
        if (field) field->setFocus();
    };
    if (tabs->currentWidget() != tabs->widget(tabs->currentIndex())) QTimer::singleShot(0, tabs, turn);
    else turn();
}

} // namespace platform::ui
