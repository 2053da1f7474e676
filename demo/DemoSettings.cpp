#include "DemoSettings.h"

#include <QLocale>
#include <QRegularExpression>

namespace kelvaro::demo {

QStringList DemoSettings::defaultDateFormats() {
    // The app widens the year of the locale's pattern to four digits; so does this.
    QString system = QLocale::system().dateFormat(QLocale::ShortFormat);
    system.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    QStringList formats = QStringList{system} + commonDateFormats();
    formats.removeDuplicates();
    return formats;
}

QStringList DemoSettings::commonDateFormats() {
    return {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy"),   QStringLiteral("yyyy-MM-dd"),
            QStringLiteral("yyyy/MM/dd"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("d MMM yyyy"),
            QStringLiteral("M/d/yyyy")};
}

} // namespace kelvaro::demo
