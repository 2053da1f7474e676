// The report viewer over the demo service: a downloaded report opens it with its pages and the
// checklist's name, a document that cannot be shown opens nothing, sharing, and closing it.
#include "ScreenFixture.h"

#include "demo/Faults.h"
#include "screens/jobs/JobsForm.h"
#include "screens/checklists/OpenReport.h"
#include "screens/checklists/PDFData.h"
#include "service/Sync.h"
#include "shell/ManagerForm.h"
#include "shell/SceneHelper.h"
#include "storage/AdapterFs.h"
#include "testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfDocument>

#include "FirstChecklist.h"

using namespace kelvaro;
using namespace kelvaro::testing;

namespace {

class ReportsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        host.factories.insert(scene::PdfViewer, [] { return new PDFData; });
        allDates();
        const std::optional<ChecklistException> listed = FirstListedChecklist(sync(), globals);
        ASSERT_TRUE(listed);
        chk = *listed;
        wait(sync().GetReportsList());
        ASSERT_TRUE(sync().lookups.companyreports && !sync().lookups.companyreports->isEmpty());
        report = sync().lookups.companyreports->first();
        // Where the checklists screen hands over: the jobs area with its navigation.
        open<JobsForm>(scene::Jobs);
        shell->managerForm().ShowNav();
        kit.dialogs.clear();
    }
    void fault(const char* text) { service->addFault(*demo::parseFault(QLatin1String(text))); }
    PDFData* viewer() { return qobject_cast<PDFData*>(scenes().Form(scene::PdfViewer)); }
    QString documentPath() const {
        FileDownload doc;
        doc.FileName = FileDownload::SafeFileName(report.ReportName + QStringLiteral(".pdf"));
        return doc.DocumentPath();
    }
    bool openReport() { return wait(OpenReport(*shell, report, chk, chk.ChecklistID)); }

    ChecklistException chk;
    CompanyReport report;
};

TEST_F(ReportsTest, AGoodReportOpensTheViewerOnEveryPageUnderTheChecklistsName) {
    chk.ChecklistName = QStringLiteral("Fire Safety Walk");
    ASSERT_TRUE(openReport());
    EXPECT_EQ(scenes().OpenScenes(), (QStringList{scene::Jobs, scene::PdfViewer}));
    PDFData* pdf = viewer();
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->txtHeader(), QStringLiteral("Fire Safety Walk"));
    EXPECT_FALSE(shell->managerForm().navShown());
    EXPECT_TRUE(pdf->BtnShareAndroid());
    EXPECT_FALSE(pdf->BtnShareIOS());

    // The document as Qt PDF reads the saved file: several pages, drawn with something on them.
    const QByteArray saved = *AdapterFs::ReadBytes(documentPath());
    EXPECT_EQ(pdf->GetPDFDataBytes(), saved);
    QPdfDocument reader(nullptr);
    ASSERT_EQ(reader.load(documentPath()), QPdfDocument::Error::None);
    EXPECT_GT(reader.pageCount(), 1);
    EXPECT_EQ(pdf->pageCount(), reader.pageCount());
    const QImage page = reader.render(0, QSize(300, 424));
    ASSERT_FALSE(page.isNull());
    EXPECT_NE(page.pixelColor(0, 0), QColor(Qt::black));
    bool inked = false;
    for (int y = 0; y < page.height() && !inked; ++y)
        for (int x = 0; x < page.width() && !inked; ++x)
            inked = qGray(page.pixel(x, y)) < 128;
    EXPECT_TRUE(inked) << "the first page shows text";
    EXPECT_EQ(pdf->documentUrl().toLocalFile(), documentPath()); // the view reads the same file

    const QString n = QString::number(reader.pageCount());
    EXPECT_EQ(pdf->txtPage(), QStringLiteral("Page 1 of ") + n);
    pdf->setCurrentPage(reader.pageCount() - 1);
    EXPECT_EQ(pdf->txtPage(), QStringLiteral("Page %1 of %1").arg(n));
    pdf->setCurrentPage(99);
    EXPECT_EQ(pdf->currentPage(), reader.pageCount() - 1);

    // The service said how long the document is: the progress knew its whole size.
    ASSERT_EQ(kit.progress.size(), 1);
    ASSERT_FALSE(kit.progress[0].isEmpty());
    const auto [received, total] = kit.progress[0].last();
    EXPECT_EQ(received, total);
    EXPECT_GT(total, saved.size()); // the whole answer: the document in Base64 inside JSON
    EXPECT_TRUE(kit.dialogs.isEmpty());
}

TEST_F(ReportsTest, ADocumentThatCannotBeShownOpensNoViewerAndLeavesNoFile) {
    struct Case {
        const char* fault;
        const char* alertTitle; // none: nothing told (no Data at all)
    };
    for (const Case& c : {Case{"ChecklistsReports=500", "Connection to Servers"},
                          Case{"ChecklistsReports=empty", nullptr}, Case{"ChecklistsReports=bad-base64", "Oops!"},
                          Case{"ChecklistsReports=empty-data", "Oops!"}, Case{"ChecklistsReports=not-pdf", "Oops!"},
                          Case{"ChecklistsReports=broken-pdf", "Oops!"}}) {
        service->clearFaults();
        fault(c.fault);
        kit.dialogs.clear();
        QFile::remove(documentPath());
        globals.fileChecklistPdf = std::make_shared<FileDownload>(); // one from before

        EXPECT_FALSE(openReport()) << c.fault;
        EXPECT_FALSE(scenes().IsOpen(scene::PdfViewer)) << c.fault;
        EXPECT_FALSE(globals.fileChecklistPdf) << c.fault;
        EXPECT_FALSE(QFile::exists(documentPath())) << c.fault;
        EXPECT_TRUE(shell->managerForm().navShown()) << c.fault;
        if (c.alertTitle) {
            ASSERT_EQ(kit.dialogs.size(), 1) << c.fault;
            EXPECT_EQ(kit.dialogs[0].title, QLatin1String(c.alertTitle)) << c.fault;
        } else {
            EXPECT_TRUE(kit.dialogs.isEmpty()) << c.fault;
        }
        if (QLatin1String(c.alertTitle ? c.alertTitle : "") == QLatin1String("Oops!")) {
            EXPECT_EQ(kit.dialogs[0].body, QStringLiteral("There was a problem downloading the document"));
            EXPECT_EQ(kit.dialogs[0].icon, DialogIcon::NotificationsNone);
        }
    }
}

TEST_F(ReportsTest, ShareHandsTheFileToTheSystemUnderItsNameOrSaysItIsGone) {
    report.ReportName = QStringLiteral("Site Audit");
    ASSERT_TRUE(openReport());
    PDFData* pdf = viewer();
    ASSERT_TRUE(pdf);
    const QString main = documentPath();
    const QString copy = AdapterFs::DataPath() + QStringLiteral("/Saved PDF/Site Audit.pdf");

    pdf->onClickShare();
    ASSERT_EQ(services.shared.size(), 1);
    const auto& s = services.shared[0];
    EXPECT_EQ(s.subject, QStringLiteral("Site Audit.pdf"));
    EXPECT_EQ(s.text, QStringLiteral("Site Audit.pdf"));
    EXPECT_EQ(s.title, QStringLiteral("Site Audit.pdf"));
    EXPECT_EQ(s.filePath, main);

    // Only the copy under "Saved PDF" is left: that one goes.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).absolutePath()));
    ASSERT_TRUE(QFile::rename(main, copy));
    pdf->onClickShare();
    ASSERT_EQ(services.shared.size(), 2);
    EXPECT_EQ(services.shared[1].filePath, copy);

    // Nothing on the device takes the file: the user hears so.
    EXPECT_TRUE(kit.toasts.isEmpty());
    services.handlersPresent = false;
    pdf->onClickShare();
    ASSERT_EQ(services.shared.size(), 3);
    EXPECT_EQ(kit.toasts, QStringList{QStringLiteral("No application can open this on this device.")});
    services.handlersPresent = true;
    services.shared.removeLast();

    // Neither: the alert, and nothing handed over.
    ASSERT_TRUE(QFile::remove(copy));
    pdf->onClickShare();
    EXPECT_EQ(services.shared.size(), 2);
    ASSERT_EQ(kit.dialogs.size(), 1);
    EXPECT_EQ(kit.dialogs[0].title, QStringLiteral("Oops!"));
    EXPECT_EQ(kit.dialogs[0].body, QStringLiteral("There was a problem downloading the document"));
    EXPECT_EQ(kit.dialogs[0].icon, DialogIcon::NotificationsNone);
    EXPECT_TRUE(scenes().IsOpen(scene::PdfViewer)); // it never downloads again
}

// The viewer hides the main bar; closing it gives the screen below its bar back as it had it: the
// jobs list's main bar, none over analytics.
TEST_F(ReportsTest, ClosingOrBackShowsTheNavigationAgainUnlessAnalyticsIsLoaded) {
    struct Case {
        bool backKey;
        bool analytics;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        const std::string what = std::string(c.backKey ? "back key" : "close button") +
                                 (c.analytics ? ", analytics loaded" : "");
        scenes().OpenAlone(scene::Jobs);
        ASSERT_TRUE(idle(qobject_cast<JobsForm*>(scenes().Form(scene::Jobs))));
        shell->managerForm().ShowNav();
        if (c.analytics) {
            scenes().OpenOnTop(scene::Analytics);
            shell->managerForm().HideNav(); // as the analytics screen does
        }
        ASSERT_TRUE(openReport()) << what;
        EXPECT_FALSE(shell->managerForm().navShown()) << what;

        if (c.backKey)
            SceneHelper::BackReleased(*shell);
        else
            viewer()->onClickClose();
        EXPECT_FALSE(scenes().IsOpen(scene::PdfViewer)) << what;
        EXPECT_EQ(scenes().Top(), c.analytics ? scene::Analytics : scene::Jobs) << what;
        EXPECT_EQ(shell->managerForm().navShown(), !c.analytics) << what;
    }
}

} // namespace
