/*
 * Sets the program's number conventions from a locale name: the decimal mark goes to
 * SetDecimalSeparator, and a Qt locale is kept for cost texts. CurrencyText uses US English until
 * UseNumbersOfLanguage replaces that locale.
 */
#include "app/NumberRule.h"

#include <QLocale>
#include <QString>

#include <cmath>

#include "data/UnitConv.h"

namespace vzdia {

std::string DecimalMarkOfLanguage(const std::string& localeName) {
  // Only the part before the first "-" or "_" counts: "DE-DE" gives "de".
  const std::string code = localeName.substr(0, localeName.find_first_of("-_"));
  const QLocale::Language language =
      QLocale::codeToLanguage(QString::fromStdString(code).toLower());
  if (language == QLocale::AnyLanguage || language == QLocale::C) return ".";
  return QLocale(language).decimalPoint().toStdString();
}

namespace {

QLocale& CurrencyLocale() {
  // Built on first use; UseNumbersOfLanguage overwrites it in place.
  static QLocale locale(QLocale::English, QLocale::UnitedStates);
  return locale;
}

QLocale LocaleOfLanguage(const std::string& localeName) {
  const std::size_t cut = localeName.find_first_of("-_");
  const QString language = QString::fromStdString(localeName.substr(0, cut)).toLower();
  const QString country =
      cut == std::string::npos ? QString() : QString::fromStdString(localeName.substr(cut + 1));
  const QLocale locale(country.isEmpty() ? language : language + QLatin1Char('_') + country);
  // An unknown language code falls back to US English rather than to Qt's C locale.
  if (locale.language() == QLocale::C || QLocale::codeToLanguage(language) == QLocale::AnyLanguage)
    return QLocale(QLocale::English, QLocale::UnitedStates);
  return locale;
}

}  // namespace

void UseNumbersOfLanguage(const std::string& localeName) {
  SetDecimalSeparator(DecimalMarkOfLanguage(localeName));
  CurrencyLocale() = LocaleOfLanguage(localeName);
}

std::string CurrencyText(double amount) {
  if (!std::isfinite(amount)) return "-";
  QString text = CurrencyLocale().toCurrencyString(amount, QStringLiteral("$"), 2);
  // One kind of no-break space: the narrow one of French grouping is missing in many fonts.
  text.replace(QChar(0x202F), QChar(0x00A0));
  return text.toStdString();
}

}  // namespace vzdia
