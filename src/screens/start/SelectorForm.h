#pragma once

#include "shell/SceneForm.h"
#include "shell/TermsPanel.h"

#include "records/Organisation.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kelvaro {

// The start menu: the launch checks first, then the drawer header, the company's naming words and
// the user, the terms panel when the latest terms are not accepted, the settings with the version
// notice, and the three areas of the app.
class SelectorForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pnlTermsAndMarketing READ termsShown NOTIFY stateChanged)
    Q_PROPERTY(bool tglTermsOfService READ termsOfService WRITE setTermsOfService NOTIFY stateChanged)
    Q_PROPERTY(bool tglMarketing READ marketing WRITE setMarketing NOTIFY stateChanged)
    Q_PROPERTY(bool btnAgreeAndContinue READ agreeEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString txtGreeting READ txtGreeting NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)

public:
    // The navigation bar under the content: opaque light grey.
    static constexpr quint32 NavigationBarColour = 0xFFEEEEEE;

    explicit SelectorForm(QObject* parent = nullptr);

    // The user and token of the registered device, as the start menu last loaded them.
    inline static std::optional<User> usr;
    inline static std::optional<AuthToken> token;

    // Each part lower-cased with its first letter upper-cased, joined by one blank.
    static QString DrawerName(const QString& firstName, const QString& lastName);

    void Opened() override;

    bool termsShown() const { return m_terms.shown(); }
    bool termsOfService() const { return m_terms.termsOfService(); }
    void setTermsOfService(bool on);
    bool marketing() const { return m_terms.marketing(); }
    void setMarketing(bool on);
    bool agreeEnabled() const { return m_terms.agreeEnabled(); }
    QString txtGreeting() const;
    // The opening downloads are still running.
    bool loading() const { return m_loading; }

    Q_INVOKABLE void OnClickJobs();
    Q_INVOKABLE void OnClickAnalytics();
    Q_INVOKABLE void OnClickItems();
    Q_INVOKABLE void OnClickAgreeTermsAndAgreements();
    Q_INVOKABLE void OnClickAgreeAndContinue();
    Q_INVOKABLE void OnClickTermsOfService();
    Q_INVOKABLE void OnClickPrivacyPolicy();
    Q_INVOKABLE void MenuVisible();
    Q_INVOKABLE void UserReset();
    Q_INVOKABLE void Exit();

    // The routines behind the opening steps and the buttons, for callers that wait for them.
    QCoro::Task<> OpeningDownloads(bool namingAndUser);
    QCoro::Task<> NamingAndUser();
    QCoro::Task<> AgreeAndContinue();

Q_SIGNALS:
    void stateChanged();

private:
    void setTerms(bool shown);

    bool m_loading = false;
    TermsPanel m_terms;
};

} // namespace kelvaro
