#pragma once
// The topic editor: the help topics (table topico) and their contents.

#include "help/TitleEditor.h"

namespace help {

class cada : public TitleEditor {
    Q_OBJECT
public:
    cada();
};

} // namespace help
