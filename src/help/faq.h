#pragma once
// The question editor: the frequently asked questions (table faq) and their answers.

#include "help/TitleEditor.h"

namespace help {

class faq : public TitleEditor {
    Q_OBJECT
public:
    faq();
};

} // namespace help
