/*
 * Hands out windows by name, making each on demand. A lookup tries the live windows first, then
 * the factories; a newly made window is stored, then loaded, and the showing methods put it on
 * screen. Live windows are held as guarded pointers, so a destroyed one reads as not loaded. A
 * modal window's continuation waits under its pointer until forget runs it.
 */
#include "platform/ui/Forms.h"

#include <QApplication>

namespace platform::ui {

Forms& Forms::instance()
{
    static Forms f;
    return f;
}

std::map<QString, Forms::Entry>& Forms::factories()
{
    // Built on first use: registrations run as static initialisers of other source files, whose
    // order against this one is not fixed.
    static std::map<QString, Entry> m;
    return m;
}

bool Forms::registerForm(const QString& name, Factory factory, Modality how)
{
    factories()[name] = {std::move(factory), how};
    return true;
}

std::optional<std::pair<Forms::Factory, Modality>> Forms::registration(const QString& name)
{
    const auto it = factories().find(name);
    if (it == factories().end()) return std::nullopt;
    return std::make_pair(it->second.factory, it->second.how);
}

void Forms::unregisterForm(const QString& name) { factories().erase(name); }

QStringList Forms::registeredNames()
{
    QStringList names;
    for (const auto& [name, entry] : factories()) names << name;
    return names;
}

bool Forms::isRegistered(const QString& name) const { return factories().count(name) > 0; }

Modality Forms::modality(const QString& name) const
{
    const auto it = factories().find(name);
    return it == factories().end() ? Modality::Modeless : it->second.how;
}

Form* Forms::loaded(const QString& name) const
{
    const auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.data();
}

bool Forms::isLoaded(const QString& name) const { return loaded(name) != nullptr; }

Form* Forms::get(const QString& name)
{
    if (Form* f = loaded(name)) return f;
    const auto it = factories().find(name);
    if (it == factories().end()) return nullptr;
    Form* f = it->second.factory();
    adopt(f);
    return f;
}

Form* Forms::show(const QString& name)
{
    if (modality(name) == Modality::Modal) return showModal(name);
    return showModeless(name);
}

Form* Forms::showModeless(const QString& name)
{
    Form* f = get(name);
    if (f) display(f);
    return f;
}

Form* Forms::showModal(const QString& name, std::function<void()> then)
{
    Form* f = get(name);
    if (f) displayModal(f, std::move(then));
    return f;
}

void Forms::adopt(Form* f)
{
    // Stored before load runs, so a load that asks for its own window finds this one. The key is
    // formName(), which must equal the registered name or the next lookup makes a second window.
    loaded_[f->formName()] = f;
    f->load();
}

void Forms::forget(Form* f)
{
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        if (it->second == f || it->second.isNull()) it = loaded_.erase(it);
        else ++it;
    }
    const auto c = continuations_.find(f);
    if (c != continuations_.end()) {
        // Moved out and erased before it runs, since it may show a window and change the map.
        auto then = std::move(c->second);
        continuations_.erase(c);
        if (then) then();
    }
}

void Forms::display(Form* f)
{
    f->show();
    f->raise();
    f->activateWindow();
}

void Forms::displayModal(Form* f, std::function<void()> then)
{
    // Qt applies a change of modality only to a hidden window, so one already open keeps what it
    // has.
    if (!f->isVisible()) f->setWindowModality(Qt::ApplicationModal);
    if (then) continuations_[f] = std::move(then);
    display(f);
}

void Forms::discardAll(Form* except)
{
    // Cleared first, so no continuation runs while the windows go.
    continuations_.clear();
    const auto forms = openForms();
    for (Form* f : forms) {
        if (f == except) continue;
        f->discard();
    }
}

QList<Form*> Forms::openForms() const
{
    QList<Form*> out;
    for (const auto& [name, f] : loaded_)
        if (f) out << f.data();
    return out;
}

} // namespace platform::ui
