#pragma once
// A label or picture that runs an action when clicked: the mouse pressed on it and released on
// it. A press that ends elsewhere clicks nothing.

#include <QLabel>
#include <QMouseEvent>

namespace shell {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& name, QWidget* parent = nullptr) : QLabel(parent)
    {
        setObjectName(name);
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
    }
signals:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QLabel::mousePressEvent(e);
        pressed_ = e->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        pressed_ = false;
        if (click) emit clicked();
    }
private:
    bool pressed_ = false;
};

} // namespace shell
