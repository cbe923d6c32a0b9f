#include "app/NumberRule.h"

#include <QLocale>
#include <QString>

#include "data/UnitConv.h"

namespace vzdia {

std::string DecimalMarkOfLanguage(const std::string& localeName) {
  const std::string code = localeName.substr(0, localeName.find_first_of("-_"));
  const QLocale::Language language =
      QLocale::codeToLanguage(QString::fromStdString(code).toLower());
  if (language == QLocale::AnyLanguage || language == QLocale::C) return ".";
  return QLocale(language).decimalPoint().toStdString();
}

void UseNumbersOfLanguage(const std::string& localeName) {
  SetDecimalSeparator(DecimalMarkOfLanguage(localeName));
}

}  // namespace vzdia
