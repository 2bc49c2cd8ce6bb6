#pragma once
// Qt's own texts (file choosers, the PDF save box, input boxes, standard buttons) in Brazilian
// Portuguese, from the translations Qt ships (Debian package qt6-translations-l10n), or from a
// "translations" folder beside the program.

namespace platform::ui {

// Loads and installs them once; false when no translation file was found (Qt then speaks English).
bool installPortugueseTranslations();

} // namespace platform::ui
