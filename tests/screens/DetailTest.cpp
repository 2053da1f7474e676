// The job detail: cards shown by what the job has, dates, contact actions and their links.
#include "ScreenFixture.h"

#include "screens/jobs/DetailForm.h"
#include "screens/jobs/JobsForm.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/MapsHelper.h"
#include "shell/TermsPanel.h"
#include "testing/QtPrinters.h"

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

// Checks what the job detail makes of a record: which cards and texts it shows, and which links or
// messages its taps produce. Three tests attach a form of their own to the shell and pass
// hand-made records to Show, so no download is involved; the last one goes through the jobs list
// and the open scenes. Links gather in services.openedUrls, dialogs and toasts in kit, and a later
// check in the same test has to allow for what earlier taps left there.
class DetailTest : public ScreenTest {};

// Fills only some of the address lines, so the expected text also shows that unset ones leave no
// blank line.
Address address(double lat, double lon) {
    Address a;
    a.Line1 = QStringLiteral("12 Main Road");
    a.Suburb = QStringLiteral("Rosebank");
    a.PostalCode = QStringLiteral("2196");
    a.Country = QStringLiteral("South Africa");
    MapStudyCoordinate c;
    c.Geometry = Coordinate{lat, lon};
    a.Coords = c;
    return a;
}

TEST_F(DetailTest, CardsFollowWhatTheJobHas) {
    DetailForm form;
    form.attach(*shell);
    JobDetail bare;
    bare.CreateDate = *DateTimeOffset::fromParts(2024, 3, 5, 7, 5, 0, 0, 120);
    // A date that is present but holds the minimum must count as not signed, so the signed line
    // stays hidden below.
    bare.SignOffDate = DateTimeOffset(); // the minimum date
    form.Show(bare);
    EXPECT_FALSE(form.pnlContact());
    EXPECT_FALSE(form.pnlAddress());
    EXPECT_FALSE(form.btnMap());
    EXPECT_FALSE(form.pnlJobDetails());
    EXPECT_FALSE(form.signedShown());
    EXPECT_FALSE(form.downloadedShown());
    EXPECT_EQ(form.txtLocation(), QStringLiteral(""));
    EXPECT_EQ(form.txtOperator(), QStringLiteral(""));
    // Without an ExpectedStartDate the start line falls back on CreateDate; the second job has one
    // and shows that instead.
    ASSERT_TRUE(form.startShown());
    EXPECT_EQ(form.txtStart(), QStringLiteral("Start: 05/03/2024, 07:05")); // the create date

    JobDetail d;
    d.Reference = QStringLiteral("JOB-7");
    d.Comments = QStringLiteral("Gate code 1234");
    d.CloneJobNotes = QStringLiteral("From JOB-3");
    d.ExpectedStartDate = *DateTimeOffset::fromParts(2024, 4, 1, 8, 0);
    d.SignOffDate = *DateTimeOffset::fromParts(2024, 4, 2, 16, 30);
    d.DownloadedToAppDate = *DateTimeOffset::fromParts(2024, 4, 1, 6, 9);
    User op;
    op.FirstName = QStringLiteral("Sipho");
    op.LastName = QStringLiteral("Dlamini");
    d.Operators = QList<User>{op};
    Site site;
    site.ContactName = QStringLiteral("Lerato");
    site.Address = address(-26.1458, 28.0436);
    d.Site = site;
    form.Show(d);
    EXPECT_EQ(form.txtHeading(), QStringLiteral("JOB-7"));
    // The label pads both coordinates to five decimals, whereas the map link below carries them
    // unpadded, as -26.1458,28.0436.
    EXPECT_EQ(form.txtLocation(), QStringLiteral("Location: -26.14580,28.04360"));
    EXPECT_EQ(form.txtOperator(), QStringLiteral("Sipho Dlamini"));
    EXPECT_TRUE(form.pnlContact());
    // Only a contact name was given, so the card appears with that row alone.
    EXPECT_TRUE(form.pnlContactName());
    EXPECT_FALSE(form.pnlContactNumber());
    EXPECT_FALSE(form.pnlContactEmail());
    EXPECT_TRUE(form.pnlAddress());
    EXPECT_EQ(form.txtAddress(), QStringLiteral("12 Main Road\nRosebank\n2196\nSouth Africa"));
    EXPECT_TRUE(form.btnMap());
    EXPECT_TRUE(form.pnlJobDetails());
    EXPECT_TRUE(form.pnlReference());
    EXPECT_FALSE(form.pnlOrder());
    EXPECT_TRUE(form.pnlNotes());
    // The two notes are joined by "\r\n" and a further "\n"; the comparison is exact, so a changed
    // separator fails.
    EXPECT_EQ(form.txtNotes(), QStringLiteral("Gate code 1234\r\n\nFrom JOB-3"));
    EXPECT_EQ(form.txtSigned(), QStringLiteral("Signed: 02/04/2024, 16:30"));
    EXPECT_EQ(form.txtSignedColor(), QColor(0x3F, 0x9D, 0x2F));
    EXPECT_EQ(form.txtStart(), QStringLiteral("Start: 01/04/2024, 08:00"));
    EXPECT_EQ(form.txtDownloaded(), QStringLiteral("Downloaded: 01/04/2024, 06:09"));
    form.OnClickOpenMaps();
    EXPECT_EQ(services.openedUrls.value(0), AppConfig::Current().MapServiceUrl + "/maps?q=-26.1458,28.0436");

    // Only a country: one line without a break; latitude 0: no map and no location.
    site.Address = Address();
    site.Address->Country = QStringLiteral("Lesotho");
    MapStudyCoordinate zero;
    zero.Geometry = Coordinate{0, 27.5};
    site.Address->Coords = zero;
    // The job holds its own copy of the site, so the edited one has to be assigned again before
    // Show.
    d.Site = site;
    form.Show(d);
    EXPECT_EQ(form.txtAddress(), QStringLiteral("Lesotho"));
    EXPECT_FALSE(form.btnMap());
    EXPECT_EQ(form.txtLocation(), QStringLiteral(""));
    form.OnClickOpenMaps();
    // Still the one link from the first map tap: without a usable position the tap opens nothing.
    EXPECT_EQ(services.openedUrls.size(), 1);
}

TEST_F(DetailTest, ContactActionsAlertOrOpenTheirLinks) {
    DetailForm form;
    form.attach(*shell);
    JobDetail d;
    User contact;
    contact.FirstName = QStringLiteral("Anna");
    // A number made of blanks counts as none: its row is hidden and the taps raise the alert.
    contact.MobileNumber = QStringLiteral("   ");
    d.ContextUser = contact;
    form.Show(d);
    EXPECT_TRUE(form.pnlContact());
    EXPECT_FALSE(form.pnlContactNumber());
    // The order matters, since the checks after the loop find the dialogs by position: call, text
    // message, e-mail.
    for (auto click : {&DetailForm::OnClickCall, &DetailForm::OnClickSMS, &DetailForm::OnClickEmail}) {
        (form.*click)();
        ASSERT_FALSE(kit.dialogs.isEmpty());
        EXPECT_EQ(kit.dialogs.last().title, QStringLiteral("Contact required"));
        EXPECT_EQ(kit.dialogs.last().icon, DialogIcon::Info);
    }
    EXPECT_EQ(kit.dialogs[0].body, QStringLiteral("No phone number has been provided"));
    EXPECT_EQ(kit.dialogs[1].body, QStringLiteral("No phone number has been provided"));
    EXPECT_EQ(kit.dialogs[2].body, QStringLiteral("No email address has been provided"));
    EXPECT_TRUE(services.openedUrls.isEmpty());

    // Service data cannot add to what a link does.
    contact.MobileNumber = QStringLiteral("+27 71 234 5678");
    // The "?", "=" and "&" must arrive encoded as %3F, %3D and %26, so that the whole text remains
    // one recipient and adds no copy or body.
    contact.Email = QStringLiteral("anna@example.com?cc=all@example.com&body=x");
    d.ContextUser = contact;
    form.Show(d);
    form.OnClickCall();
    form.OnClickSMS();
    form.OnClickEmail();
    EXPECT_EQ(services.openedUrls,
              (QStringList{"tel:+27712345678", "sms:+27712345678",
                           "mailto:anna@example.com%3Fcc%3Dall@example.com%26body%3Dx"}));
    // The same holds for phone numbers: ";" becomes %3B, "=" becomes %3D and "#" becomes %23.
    EXPECT_EQ(DetailForm::CallLink(QStringLiteral("123;ext=9#")), QStringLiteral("tel:123%3Bext%3D9%23"));
    EXPECT_TRUE(kit.toasts.isEmpty()) << "every link was taken";
}

// Every address the app hands to the system, on a device where nothing takes it: the user is told,
// once a tap, instead of the tap doing nothing.
TEST_F(DetailTest, AnAddressNoApplicationTakesIsToldToTheUser) {
    DetailForm form;
    form.attach(*shell);
    JobDetail d;
    User contact;
    contact.MobileNumber = QStringLiteral("+27 13 932 6396");
    contact.Email = QStringLiteral("anna@example.com");
    d.ContextUser = contact;
    Site site;
    site.Address = address(-26.1458, 28.0436);
    d.Site = site;
    form.Show(d);
    // The lambdas capture by reference, so the table must not outlive the form. It covers taps on
    // the form as well as links opened by the shell's helpers and by sync().
    const std::pair<const char*, std::function<void()>> handOffs[] = {
        {"call", [&] { form.OnClickCall(); }},
        {"text message", [&] { form.OnClickSMS(); }},
        {"e-mail", [&] { form.OnClickEmail(); }},
        {"job map", [&] { form.OnClickOpenMaps(); }},
        {"site map", [&] { MapsHelper::OpenMaps(*shell, -26.1458, 28.0436); }},
        {"terms", [&] { TermsPanel::OpenTermsOfService(*shell); }},
        {"privacy", [&] { TermsPanel::OpenPrivacyPolicy(*shell); }},
        {"app store", [&] { sync().OnClickViewAppOnStore(); }},
    };
    // From here on the system refuses every link, yet each one is still recorded as asked for.
    services.handlersPresent = false;
    for (const auto& [name, tap] : handOffs) {
        SCOPED_TRACE(name);
        // Emptied for each tap, so the comparison below demands exactly one message, not merely
        // one among others.
        kit.toasts.clear();
        // The links are not cleared, so each tap is measured by the growth of the list; the first
        // entry is therefore still the call's when it is checked after the loop.
        const qsizetype asked = services.openedUrls.size();
        tap();
        EXPECT_EQ(services.openedUrls.size(), asked + 1) << "not handed to the system";
        EXPECT_EQ(kit.toasts, QStringList{QStringLiteral("No application can open this on this device.")});
    }
    EXPECT_EQ(services.openedUrls.first(), QStringLiteral("tel:+27139326396"));
    EXPECT_TRUE(kit.dialogs.isEmpty());
}

TEST_F(DetailTest, OpenedFromTheJobsOptionsAndClosed) {
    allDates();
    scenes().OpenAlone(scene::Jobs);
    auto* jobs = qobject_cast<JobsForm*>(scenes().Form(scene::Jobs));
    ASSERT_TRUE(jobs && idle(jobs));
    // Shown on purpose beforehand; otherwise the later check that the detail hides the navigation
    // could pass without the detail doing anything.
    shell->managerForm().ShowNav();
    // A copy, so the comparison does not depend on the list staying as it is while the detail
    // loads.
    const Job job = jobs->jobList()[2];
    jobs->OnOptions(2);
    jobs->OnClickDetails();
    ASSERT_TRUE(idle(jobs));
    EXPECT_FALSE(jobs->pnlOptions());
    auto* detail = qobject_cast<DetailForm*>(scenes().Form(scene::Detail));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->detail().Id, job.Id);
    EXPECT_EQ(detail->txtHeading(), job.Reference);
    EXPECT_FALSE(shell->managerForm().navShown());
    // Going back must undo both effects of opening: the scene closes and the navigation returns.
    detail->OnClickBack();
    EXPECT_FALSE(scenes().IsOpen(scene::Detail));
    EXPECT_TRUE(shell->managerForm().navShown());

    // A failed download opens nothing rather than another job's detail.
    service->addFault(*demo::parseFault(QStringLiteral("Jobs/GetJobDetails=500")));
    // Another row than before, with the detail already closed, so a detail found open afterwards
    // could only come from this failed request.
    jobs->OnOptions(3);
    jobs->OnClickDetails();
    ASSERT_TRUE(idle(jobs));
    EXPECT_FALSE(scenes().IsOpen(scene::Detail));
}

} // namespace
