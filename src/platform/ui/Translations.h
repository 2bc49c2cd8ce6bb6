#pragma once
// Qt's own texts (file choosers, the PDF save box, input boxes, standard buttons) in Brazilian
// Portuguese, from the translations Qt ships (Debian package qt6-translations-l10n), or from a
// "translations" folder beside the program.

namespace platform::ui {

// Dates in Qt's own dialogs (the file chooser's "Modificado" column) follow the system's
// locale, not the program's: before the application object is made, the system's time locale
// becomes Brazilian Portuguese whatever the host says; where the machine lacks that locale the C
// library is first set to the host's own, so that it never falls back to plain "C". Other
// categories stay as the host has them.
void preferPortugueseDates();
// Whether the machine has a locale of that name.
bool hasLocale(const char* name);

// Loads and installs them once; false when no translation file was found (Qt then speaks English).
bool installPortugueseTranslations();

} // namespace platform::ui
