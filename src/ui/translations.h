#pragma once
// Qt's own texts (the system box's Yes/No, the prompt's OK/Cancel) in
// Chinese: the system's Chinese variant when it has one, else Simplified
// Chinese, since every other text of the client is Chinese.

class QCoreApplication;
class QLocale;

namespace qinglan {

// The locale whose Qt translations the client loads for this system locale.
QLocale qtTextLocale(const QLocale& system);

// Installs Qt's translations for qtTextLocale(QLocale::system()); false
// when none could be loaded (the English texts stay).
bool installQtTranslations(QCoreApplication& app);

}  // namespace qinglan
