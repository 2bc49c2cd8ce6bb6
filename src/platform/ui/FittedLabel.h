#pragma once
// A label for sums and other values that must show whole: a text too long for the box is
// drawn in a smaller size of the label's font instead of losing its leading digits.

#include <QLabel>

namespace platform::ui {

class FittedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The box of a sum: `text` as plain text, right-aligned, on white. The window gives it its
// frame, font and colour.
FittedLabel* sumLabel(const QString& name, QWidget* parent, const QString& text = QString());

} // namespace platform::ui
