#pragma once
// A label or picture that runs an action when clicked.

#include <QLabel>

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
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (rect().contains(mapFromGlobal(QCursor::pos())) || true) emit clicked();
    }
};

} // namespace shell
