#pragma once
// The amounts every amount box of the program is tried with, typed and pasted, and what each
// must give: the amount in cents, or a save refused with the field's message.
#include "platform/Money.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <vector>

namespace amounts {

struct Case {
    QString text;
    bool pasted = false;
    std::optional<qint64> cents;   // in cents; nullopt: the save is refused, nothing written
    std::string what() const { return (pasted ? "pasted " : "typed ") + text.toStdString(); }
};

// `lettersTyped`: the box takes every key as typed (letters typed into a filtered box never
// reach it, so typed "abc" is tried only where they do).
inline std::vector<Case> cases(bool lettersTyped = true)
{
    const struct { const char* text; std::optional<qint64> cents; } table[] = {
        {"1.500,00", 150000}, {"1.500", 150000}, {"1500,5", 150050},         {"12.5", 1250},
        {"0,99", 99},         {"1.234.567,89", 123456789}, {"abc", std::nullopt}, {"12,3415", std::nullopt},
        {"-50", std::nullopt},       {"0.500", std::nullopt},    {"0.50", 50},
    };
    std::vector<Case> out;
    for (const bool pasted : {false, true})
        for (const auto& t : table) {
            if (!pasted && !lettersTyped && QString(t.text) == "abc") continue;
            out.push_back({QString::fromUtf8(t.text), pasted, t.cents});
        }
    return out;
}

// The message of a refused amount, naming the field.
inline QString refusal(const QString& field)
{
    return field + QString::fromUtf8(": Valor inválido. Digite o valor como 1.234,56.");
}

// Puts the case's text into the focused box `box` over what it held: typed key by key, or pasted.
inline void enter(QWidget* box, const Case& c)
{
    QApplication::setActiveWindow(box->window());
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    if (c.pasted) {
        QGuiApplication::clipboard()->setText(c.text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        for (const QChar ch : c.text) QTest::keyClick(box, char(ch.unicode()));
    }
    QApplication::processEvents();
}

// What a stored amount text is worth (nullopt when it cannot be read).
inline std::optional<qint64> worth(const QString& stored)
{
    if (const auto cents = platform::brMoney(stored)) return cents->count();
    return std::nullopt;
}

} // namespace amounts
