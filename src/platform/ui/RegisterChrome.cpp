#include "platform/ui/RegisterChrome.h"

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

namespace {

// Set on the tab control while a click on its strip turns its pages.
const char* const kTabClicked = "zavTabClicked";

// The page's first control in the window's tab order that takes the focus by Tab.
QWidget* firstBoxOf(QWidget* page)
{
    QWidget* window = page->window();
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            !w->focusProxy())
            return w;
    return nullptr;
}

// A click on a tab shows that tab with the focus in it: the box that last had it there, else
// its first box.
void followTabClicks(QTabWidget* tabs)
{
    QObject::connect(tabs->tabBar(), &QTabBar::tabBarClicked, tabs, [tabs](int) {
        tabs->setProperty(kTabClicked, true);
        QTimer::singleShot(0, tabs, [tabs] { tabs->setProperty(kTabClicked, false); });
    });
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs](int index) {
        if (!tabs->property(kTabClicked).toBool()) return;
        QWidget* page = tabs->widget(index);
        if (!page) return;
        if (QWidget* f = QApplication::focusWidget(); f && page->isAncestorOf(f)) return;
        QWidget* box = page->focusWidget() && page->focusWidget()->isVisible() ? page->focusWidget() : firstBoxOf(page);
        if (box) box->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace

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
        followTabClicks(c.tabs);
    }

    if (design.list) {
        const ListSpec& l = *design.list;
        QWidget* parent = l.page < int(c.pages.size()) ? c.pages[size_t(l.page)] : c.body;
        c.listRows = new RowsModel(l.columns, &form);
        c.list = new ListView(l.name, c.listRows, parent);
        if (parent == c.body) place(c.list, l.place.left, l.place.top, l.place.width, l.place.height);
        else RegisterChrome::placeOnTab(c.list, l.place);
        c.list->fitColumns();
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

void turnToTab(QTabWidget* tabs, int index, QWidget* field)
{
    // The hand-over is the Tab key's (and Enter's, which moves on as Tab does). A click anywhere,
    // on a box or on a tab, Shift+Tab, or a page change that took the focus along, leaves it
    // where it went: the click lands where it is made.
    if (lastFocusReason() != Qt::TabFocusReason || tabs->property(kTabClicked).toBool()) return;
    if (tabs->currentWidget() != tabs->widget(tabs->currentIndex())) return;   // between two pages
    if (field) focusShown(field, Qt::TabFocusReason);
    else tabs->setCurrentIndex(index);
}

} // namespace platform::ui
