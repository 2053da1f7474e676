#pragma once

#include "shell/SceneForm.h"
#include "shell/TermsPanel.h"

#include <QCoroTask>
#include <QString>

namespace kelvaro {

// The registration screen: log-in form, then the terms panel, then the first sync and the start
// menu; beside it the password-reset panel and the links for people without a log-in.
class ExistingRegistrationForm : public kelvaro::SceneForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString txtEmail READ txtEmail WRITE setTxtEmail NOTIFY fieldsChanged)
    Q_PROPERTY(QString txtPassword READ txtPassword WRITE setTxtPassword NOTIFY fieldsChanged)
    Q_PROPERTY(QString txtEmailNewPassword READ txtEmailNewPassword WRITE setTxtEmailNewPassword NOTIFY
                   fieldsChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(bool spinner READ spinner NOTIFY stateChanged)
    Q_PROPERTY(bool form READ formShown NOTIFY stateChanged)
    Q_PROPERTY(bool pnlResetPassword READ resetShown WRITE setResetShown NOTIFY stateChanged)
    Q_PROPERTY(bool pnlTermsAndConditions READ termsShown NOTIFY stateChanged)
    Q_PROPERTY(bool tglTermsOfService READ termsOfService WRITE setTermsOfService NOTIFY stateChanged)
    Q_PROPERTY(bool tglMarketing READ marketing WRITE setMarketing NOTIFY stateChanged)
    Q_PROPERTY(bool btnAgreeAndContinue READ agreeEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString GetStartedURL READ GetStartedURL CONSTANT)

public:
    inline static const QString EmailRequired = QStringLiteral("A valid email address is required");
    inline static const QString PasswordRequired = QStringLiteral("A valid password is required");

    explicit ExistingRegistrationForm(QObject* parent = nullptr);

    void Opened() override;

    QString txtEmail() const { return m_email; }
    void setTxtEmail(const QString& text);
    QString txtPassword() const { return m_pw; }
    void setTxtPassword(const QString& text);
    QString txtEmailNewPassword() const { return m_emailNewPassword; }
    void setTxtEmailNewPassword(const QString& text);
    QString message() const { return m_message; }
    bool spinner() const { return m_spinner; }
    // The log-in form shows unless the terms or the reset panel are in front.
    bool formShown() const { return !m_terms.shown() && !m_reset; }
    bool resetShown() const { return m_reset; }
    void setResetShown(bool shown);
    bool termsShown() const { return m_terms.shown(); }
    bool termsOfService() const { return m_terms.termsOfService(); }
    void setTermsOfService(bool on);
    bool marketing() const { return m_terms.marketing(); }
    void setMarketing(bool on);
    bool agreeEnabled() const { return m_terms.agreeEnabled(); }
    QString GetStartedURL() const;

    // Validate, then register (log-in, company, user, storing) and show the terms panel.
    Q_INVOKABLE void StartSearchClick();
    Q_INVOKABLE void OnEmailClearClicked();
    Q_INVOKABLE void OnPasswordClearClicked();
    Q_INVOKABLE void OnClickAgreeTermsOfService();
    Q_INVOKABLE void OnClickAgreeAndContinue();
    // Hides the terms panel and forgets the log-in (user, device and token entries); a store that
    // refuses is told to the user.
    Q_INVOKABLE void CancelTermsOfUse();
    QCoro::Task<> ForgetLogIn();
    Q_INVOKABLE void OnClickTermsOfService();
    Q_INVOKABLE void OnClickPrivacyPolicy();
    Q_INVOKABLE void OnNoLoginClick();
    Q_INVOKABLE void OnResendNewPassword();
    Q_INVOKABLE void CancelClick();

    // The routines behind the buttons, for callers that wait for them.
    QCoro::Task<> Register();
    QCoro::Task<> AgreeAndContinue();
    QCoro::Task<> ResendNewPassword();

Q_SIGNALS:
    void fieldsChanged();
    void stateChanged();

private:
    void setSpinner(bool shown);
    void setMessage(const QString& text);
    void setTerms(bool shown);

    QString m_email;
    QString m_pw;
    QString m_emailNewPassword;
    QString m_message;
    bool m_spinner = false;
    bool m_reset = false;
    TermsPanel m_terms;
};

} // namespace kelvaro
