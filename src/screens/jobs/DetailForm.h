/*
 * Gives the detail page its data as read-only properties over plain fields. Show writes the fields
 * and then sends the one changed() signal, upon which bindings read their getters again; the
 * getters hand out prepared values and do not look at the job. Whether a part is shown comes
 * either from a stored flag or from its text being non-empty. The OnClick methods are called from
 * the page and use the fields as the last Show left them.
 */
#pragma once

#include "display/UiHelper.h"
#include "records/Jobs.h"
#include "shell/SceneForm.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kelvaro {

// The job detail screen: one job (Globals.jobdetail) as four cards — header, contact with call,
// text-message and e-mail buttons, address with a map button, and the job's details with notes
// and dates. It reads only the detail it was given.
class DetailForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtHeading READ txtHeading NOTIFY changed)
    Q_PROPERTY(QString txtLocation READ txtLocation NOTIFY changed)
    Q_PROPERTY(QString txtOperator READ txtOperator NOTIFY changed)
    Q_PROPERTY(bool pnlContact READ pnlContact NOTIFY changed)
    Q_PROPERTY(bool pnlContactName READ pnlContactName NOTIFY changed)
    Q_PROPERTY(QString txtContactName READ txtContactName NOTIFY changed)
    Q_PROPERTY(bool pnlContactNumber READ pnlContactNumber NOTIFY changed)
    Q_PROPERTY(QString txtContactNumber READ txtContactNumber NOTIFY changed)
    Q_PROPERTY(bool btnCall READ pnlContactNumber NOTIFY changed)
    Q_PROPERTY(bool btnSms READ pnlContactNumber NOTIFY changed)
    Q_PROPERTY(bool pnlContactEmail READ pnlContactEmail NOTIFY changed)
    Q_PROPERTY(QString txtContactEmail READ txtContactEmail NOTIFY changed)
    Q_PROPERTY(bool btnEmail READ pnlContactEmail NOTIFY changed)
    Q_PROPERTY(bool pnlAddress READ pnlAddress NOTIFY changed)
    Q_PROPERTY(QString txtAddress READ txtAddress NOTIFY changed)
    Q_PROPERTY(bool btnMap READ btnMap NOTIFY changed)
    Q_PROPERTY(bool pnlJobDetails READ pnlJobDetails NOTIFY changed)
    Q_PROPERTY(bool pnlReference READ pnlReference NOTIFY changed)
    Q_PROPERTY(QString txtReference READ txtReference NOTIFY changed)
    Q_PROPERTY(bool pnlOrder READ pnlOrder NOTIFY changed)
    Q_PROPERTY(QString txtOrder READ txtOrder NOTIFY changed)
    Q_PROPERTY(bool pnlNotes READ pnlNotes NOTIFY changed)
    Q_PROPERTY(QString txtNotes READ txtNotes NOTIFY changed)
    Q_PROPERTY(bool txtSignedShown READ signedShown NOTIFY changed)
    Q_PROPERTY(QString txtSigned READ txtSigned NOTIFY changed)
    Q_PROPERTY(QColor txtSignedColor READ txtSignedColor CONSTANT)
    Q_PROPERTY(bool txtStartShown READ startShown NOTIFY changed)
    Q_PROPERTY(QString txtStart READ txtStart NOTIFY changed)
    Q_PROPERTY(bool txtDownloadedShown READ downloadedShown NOTIFY changed)
    Q_PROPERTY(QString txtDownloaded READ txtDownloaded NOTIFY changed)

public:
    // Alpha comes last, as in JobEntry's colours. QColor reads eight digits with alpha first, so
    // the getter goes through UiHelper::ShownColor instead of building a QColor from this text.
    inline static const QString SignedColour = QStringLiteral("3F9D2FFF");

    explicit DetailForm(QObject* parent = nullptr);

    // Opened for a job's detail (DetailOfJob).
    void OpenedWith(const SceneArgument& with) override;
    // Fills the cards from a job detail.
    void Show(const JobDetail& detail);
    // Refers to the form's own copy, which the next Show overwrites; copy it to keep it longer.
    const JobDetail& detail() const { return m_detail; }

    Q_INVOKABLE void OnClickBack();
    Q_INVOKABLE void OnClickOpenMaps();
    // Call and SMS share one number; when it is empty both show a notice and open no link.
    Q_INVOKABLE void OnClickCall();
    Q_INVOKABLE void OnClickSMS();
    Q_INVOKABLE void OnClickEmail();

    // The links handed to the system; the number or address is percent-encoded so that no text
    // from the service can add to what the link does.
    static QString CallLink(const QString& number);
    // Keeps the plus sign unencoded, as CallLink does, so that an international number stays one.
    static QString SmsLink(const QString& number);
    // Takes a single address: a comma is encoded as well, so a list would not be split into
    // recipients.
    static QString EmailLink(const QString& address);

    QString txtHeading() const { return m_heading; }
    QString txtLocation() const { return m_location; }
    QString txtOperator() const { return m_operator; }
    bool pnlContact() const { return m_contact; }
    // Worked out from the text, as for number, e-mail, reference and order, so there is no second
    // flag to keep in step.
    bool pnlContactName() const { return !m_name.isEmpty(); }
    QString txtContactName() const { return m_name; }
    // Also read by btnCall and btnSms, so the number and its two buttons appear and vanish
    // together.
    bool pnlContactNumber() const { return !m_number.isEmpty(); }
    QString txtContactNumber() const { return m_number; }
    bool pnlContactEmail() const { return !m_email.isEmpty(); }
    QString txtContactEmail() const { return m_email; }
    bool pnlAddress() const { return m_addressShown; }
    QString txtAddress() const { return m_address; }
    bool btnMap() const { return m_map; }
    bool pnlJobDetails() const { return m_detailsShown; }
    bool pnlReference() const { return !m_reference.isEmpty(); }
    QString txtReference() const { return m_reference; }
    bool pnlOrder() const { return !m_order.isEmpty(); }
    QString txtOrder() const { return m_order; }
    bool pnlNotes() const { return m_notesShown; }
    QString txtNotes() const { return m_notes; }
    bool signedShown() const { return m_signedShown; }
    QString txtSigned() const { return m_signed; }
    // Declared CONSTANT, so bindings do not follow it; a colour that could change would need a
    // notify signal.
    QColor txtSignedColor() const { return UiHelper::ShownColor(SignedColour); }
    bool startShown() const { return m_startShown; }
    QString txtStart() const { return m_start; }
    bool downloadedShown() const { return m_downloadedShown; }
    QString txtDownloaded() const { return m_downloaded; }

Q_SIGNALS:
    // Shared by every property that is not CONSTANT: one emit refreshes them all, so it belongs
    // after the last field is written.
    void changed();

private:
    void contactRequired(const QString& what);

    // A full copy, since the map button reads the coordinates at a later tap, when the caller's
    // detail may be gone.
    JobDetail m_detail;
    // m_heading holds the job's reference, the same text as m_reference below.
    QString m_heading, m_location, m_operator;
    bool m_contact = false;
    QString m_name, m_number, m_email;
    bool m_addressShown = false;
    QString m_address;
    // Set from JobDetail::HasCoords, the same test OnClickOpenMaps makes before it reads the
    // coordinates.
    bool m_map = false;
    bool m_detailsShown = false;
    QString m_reference, m_order;
    bool m_notesShown = false;
    // Once Show has run this holds at least the separator between the two notes, so only
    // m_notesShown tells whether there is anything to read.
    QString m_notes;
    bool m_signedShown = false, m_startShown = false, m_downloadedShown = false;
    // Each includes its own label, as in "Signed: " followed by the date.
    QString m_signed, m_start, m_downloaded;
};

} // namespace kelvaro
