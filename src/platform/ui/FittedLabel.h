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

} // namespace platform::ui
