#pragma once
// The help viewer window: choose or type a topic, see its content. F12 opens the topic
// editor; Esc or closing the window ends the program with every editor.

#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace help {

class Ajuda : public platform::ui::Form {
    Q_OBJECT
public:
    explicit Ajuda(QWidget* parent = nullptr);
    void load() override;
    // The magnifier: shows the content of the topic in the topic box.
    void lookup();

protected:
    bool previewKey(int key, Qt::KeyboardModifiers mods) override;
    void unload() override;

private:
    void quit();

    QLabel* Image1;
    QLabel* Label1;
    platform::ui::ComboField* A1;
    QPushButton* Command1;
    QPlainTextEdit* Text1;
};

} // namespace help
