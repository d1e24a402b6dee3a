// Qt's own texts (file dialogs, standard buttons, input boxes, context menus) in the program's
// language: the program speaks Chinese, so the dialogs Qt draws for it do too.
#pragma once

namespace homara {

// Loads Qt's Chinese catalogue into the application, once; needs the application object. True
// when Qt's texts are Chinese afterwards (false when the catalogue is not installed).
bool InstallQtTranslations();
// Takes it out again (before the application object goes away, and in tests).
void RemoveQtTranslations();

}  // namespace homara
