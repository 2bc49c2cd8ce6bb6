#pragma once
// A stand-in window registered under a real window's name for the duration of a test, so the
// windows that open it can be tested before (or apart from) the real one.

#include "platform/ui/Forms.h"

#include <QLineEdit>

class FakeForm : public platform::ui::Form {
    Q_OBJECT
public:
    explicit FakeForm(const QString& name) : Form(name, name)
    {
        auto* f = new QLineEdit(this);
        f->setObjectName("NN");
        ++loads;
    }
    bool queryUnload() override { ++closingSteps; return true; }
    static inline int loads = 0;
    static inline int closingSteps = 0;
};

// Registers FakeForm under `name` and puts the real registration back afterwards.
class ScopedFake {
public:
    ScopedFake(const QString& name, platform::ui::Modality how = platform::ui::Modality::Modeless)
        : name_(name), saved_(platform::ui::Forms::registration(name))
    {
        platform::ui::Forms::registerForm(name, [name] { return new FakeForm(name); }, how);
    }
    ~ScopedFake()
    {
        if (saved_) platform::ui::Forms::registerForm(name_, saved_->first, saved_->second);
        else platform::ui::Forms::unregisterForm(name_);
    }
private:
    QString name_;
    std::optional<std::pair<platform::ui::Forms::Factory, platform::ui::Modality>> saved_;
};
