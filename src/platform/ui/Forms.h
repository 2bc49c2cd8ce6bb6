#pragma once
// The registry of single-instance windows.
//  - touching a window that is not loaded creates it and runs its load, hidden;
//  - show() displays it, or brings it forward unchanged when it is open;
//  - closing a window unloads it, so the next show loads it afresh;
//  - modal windows block the rest of the program but not the caller's C++ stack: the caller
//    passes a continuation that runs when the window closes;
//  - windows built by other subsystems are registered by name, with how their openers show them.

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <typeinfo>

namespace platform::ui {

enum class Modality { Modeless, Modal };

class Forms {
public:
    static Forms& instance();

    using Factory = std::function<Form*()>;
    // Registers a window by name, with how menus and tiles show it.
    static bool registerForm(const QString& name, Factory factory, Modality how);
    bool isRegistered(const QString& name) const;
    // Every registered window's name, in order.
    static QStringList registeredNames();
    // The registration of a name, to put back after a test replaced it (nullptr: none).
    static std::optional<std::pair<Factory, Modality>> registration(const QString& name);
    static void unregisterForm(const QString& name);
    Modality modality(const QString& name) const;

    // By name (menus and tiles): nullptr when no window of that name is registered.
    Form* get(const QString& name);
    Form* show(const QString& name);                 // as registered (modal or modeless)
    Form* showModeless(const QString& name);
    Form* showModal(const QString& name, std::function<void()> then = {});
    bool isLoaded(const QString& name) const;
    Form* loaded(const QString& name) const;

    // By type: T must be registered or default-constructible.
    template <class T> T& get()
    {
        const QString name = nameOf<T>();
        if (auto* f = loaded(name)) return *static_cast<T*>(f);
        T* f = new T();
        adopt(f);
        return *f;
    }
    template <class T> T& show() { T& f = get<T>(); display(&f); return f; }
    template <class T> T& showModal(std::function<void()> then = {})
    {
        T& f = get<T>();
        displayModal(&f, std::move(then));
        return f;
    }
    template <class T> bool isLoaded() const { return isLoaded(nameOf<T>()); }
    // The window of type T when it is loaded, else nullptr (never loads it).
    template <class T> T* loaded() const { return qobject_cast<T*>(loaded(nameOf<T>())); }
    // T's window as its name is registered: loaded by the registered factory when it is not
    // (a test's stand-in included); nullptr when what is registered under the name is no T.
    template <class T> T* registered() { return qobject_cast<T*>(get(nameOf<T>())); }

    // Shows a loaded window (modeless), or brings it forward.
    void display(Form* f);
    void displayModal(Form* f, std::function<void()> then);
    // Unloads a window without its closing steps (the main window closing).
    void discardAll(Form* except = nullptr);
    QList<Form*> openForms() const;

    // Internal: takes a newly created window, runs its load.
    void adopt(Form* f);
    void forget(Form* f);

    template <class T> static QString nameOf()
    {
        QString n = QString::fromLatin1(T::staticMetaObject.className());
        const int i = n.lastIndexOf("::");
        return i < 0 ? n : n.mid(i + 2);
    }

private:
    Forms() = default;
    struct Entry { Factory factory; Modality how; };
    static std::map<QString, Entry>& factories();
    std::map<QString, QPointer<Form>> loaded_;
    std::map<Form*, std::function<void()>> continuations_;
};

inline Forms& forms() { return Forms::instance(); }

} // namespace platform::ui

// Registers a window class by its name, with how it is shown by menus and tiles.
#define ZAV_REGISTER_FORM(Class, how)                                                               \
    static const bool zav_registered_##Class = ::platform::ui::Forms::registerForm(                 \
        QStringLiteral(#Class), [] { return static_cast<::platform::ui::Form*>(new Class()); }, how)
