/*
 * Turns one job detail into the texts and flags the page shows, and acts on its buttons.
 * OpenedWith passes the detail to Show, which copies it, works out each card's content and emits
 * changed() once at the end. The buttons work from what Show left: the number and e-mail texts for
 * the links, the copied detail for the map. A tap with no number or e-mail brings up a notice
 * instead of a link.
 */
#include "DetailForm.h"

#include "JobEntry.h"
#include "shell/MapsHelper.h"

#include "display/Culture.h"
#include "shell/ManagerForm.h"
#include "shell/SceneManager.h"
#include "shell/Shell.h"

#include <QUrl>

namespace kelvaro {

namespace {

QString dateTimeText(const DateTimeOffset& d) {
    return Culture::current().dateTime(d);
}

// A date counts only when it is present and not the no-date value; callers dereference it once
// this returned true.
bool hasDate(const std::optional<DateTimeOffset>& d) {
    return d && !d->isNoDate();
}

} // namespace

DetailForm::DetailForm(QObject* parent) : SceneForm(parent) {}

void DetailForm::OpenedWith(const SceneArgument& with) {
    UseOwnBar();
    const auto* of = std::get_if<DetailOfJob>(&with);
    // Opened with any other argument, the cards are filled from an empty detail.
    Show(of ? of->detail : JobDetail());
}

void DetailForm::Show(const JobDetail& detail) {
    m_detail = detail;
    const std::optional<Address> address = detail.GetAddress();
    // One answer decides both the location line and the map button, and it guards the two
    // dereferences below.
    const bool coords = JobDetail::HasCoords(address);

    m_heading = detail.Reference;
    m_location.clear();
    if (coords) {
        const Coordinate& at = *address->Coords->Geometry;
        // Five decimals place it to about a metre; the service's full doubles only wrap the line.
        m_location = QStringLiteral("Location: ") + QString::number(at.latitude, 'f', 5) + QLatin1Char(',') +
                     QString::number(at.longitude, 'f', 5);
    }
    m_operator = JobEntry::FirstOperatorName(detail);

    m_contact = detail.HasContactInfo();
    m_name = detail.GetContactName().value_or(QString());
    m_number = detail.GetNumber().value_or(QString());
    m_email = detail.GetEmail().value_or(QString());

    m_address.clear();
    m_addressShown = false;
    if (address) {
        // Empty parts are skipped so that they leave no blank lines: Line1 "12 Main Rd", Suburb
        // "Hillside" and Country "Kenya", with the rest empty, give three lines.
        for (const QString* part : {&address->Line1, &address->Line2, &address->Line3, &address->Suburb,
                                    &address->PostalCode, &address->Province})
            if (!part->isEmpty()) m_address += *part + QLatin1Char('\n');
        m_address += address->Country;
        m_addressShown = !m_address.isEmpty();
    }
    m_map = coords;

    m_reference = detail.Reference;
    m_order = detail.OrderNumber;
    m_detailsShown =
        !detail.Reference.isEmpty() || !detail.OrderNumber.isEmpty() || !detail.Comments.isEmpty();
    // The separator is there even when both parts are empty, so m_notes is never empty and the
    // flag has to test the parts.
    m_notes = detail.Comments + QStringLiteral("\r\n\n") + detail.CloneJobNotes;
    m_notesShown = !detail.Comments.isEmpty() || !detail.CloneJobNotes.isEmpty();

    // The date texts start hidden and are only ever shown.
    if (hasDate(detail.SignOffDate)) {
        m_signedShown = true;
        m_signed = QStringLiteral("Signed: ") + dateTimeText(*detail.SignOffDate);
    }
    // The expected start goes first; the creation date stands in only when there is none, under
    // the same label.
    if (!detail.ExpectedStartDate.isNoDate() || !detail.CreateDate.isNoDate()) {
        m_startShown = true;
        m_start = QStringLiteral("Start: ") +
                  dateTimeText(detail.ExpectedStartDate.isNoDate() ? detail.CreateDate : detail.ExpectedStartDate);
    }
    if (hasDate(detail.DownloadedToAppDate)) {
        m_downloadedShown = true;
        m_downloaded = QStringLiteral("Downloaded: ") + dateTimeText(*detail.DownloadedToAppDate);
    }
    Q_EMIT changed();
}

// The plus sign is kept and the rest encoded where needed: "+27 82" becomes "tel:+27%2082".
QString DetailForm::CallLink(const QString& number) {
    // A telephone URI has no authority part: "tel:+27…", never "tel://+27…".
    return QStringLiteral("tel:") + QString::fromLatin1(QUrl::toPercentEncoding(number, "+"));
}

QString DetailForm::SmsLink(const QString& number) {
    return QStringLiteral("sms:") + QString::fromLatin1(QUrl::toPercentEncoding(number, "+"));
}

QString DetailForm::EmailLink(const QString& address) {
    // "?" or "&" in the address would add headers or recipients; only the at sign stays as it is.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@"));
}

void DetailForm::contactRequired(const QString& what) {
    shell().kit.Alert(what, QStringLiteral("Contact required"), DialogIcon::Info);
}

void DetailForm::OnClickCall() {
    if (m_number.isEmpty()) return contactRequired(QStringLiteral("No phone number has been provided"));
    shell().OpenURL(CallLink(m_number));
}

void DetailForm::OnClickSMS() {
    if (m_number.isEmpty()) return contactRequired(QStringLiteral("No phone number has been provided"));
    shell().OpenURL(SmsLink(m_number));
}

void DetailForm::OnClickEmail() {
    if (m_email.isEmpty()) return contactRequired(QStringLiteral("No email address has been provided"));
    shell().OpenURL(EmailLink(m_email));
}

void DetailForm::OnClickOpenMaps() {
    // Held in a local because `at` refers into it. Without coordinates the tap does nothing;
    // btnMap is false then too.
    const std::optional<Address> address = m_detail.GetAddress();
    if (!JobDetail::HasCoords(address)) return;
    const Coordinate& at = *address->Coords->Geometry;
    MapsHelper::OpenMaps(shell(), at.latitude, at.longitude);
}

void DetailForm::OnClickBack() {
    shell().scenes().Close(scene::Detail);
}

} // namespace kelvaro
