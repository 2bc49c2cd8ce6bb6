#pragma once
// An action refused with its own message: nothing is written (the transaction it was thrown in
// rolls back) and the action's guard shows the text. Stores throw it; so may a window, which
// needs nothing of the database for that.

#include <QString>

#include <stdexcept>

namespace platform {

class Refused : public std::runtime_error {
public:
    explicit Refused(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }
private:
    QString text_;
};

} // namespace platform
