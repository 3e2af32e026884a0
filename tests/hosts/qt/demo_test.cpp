// The demo form driven with QTest: play while the form loads, before it shows; its caption, size
// and place; stop when it closes; and the errors that end it when the library or an export is
// missing. The song-bank library is found by name, as the program finds it (LD_LIBRARY_PATH).
#include "demo_form.h"
#include "form_geometry.h"
#include "probe_log.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace {

struct ReportedErrors {
    QStringList texts;
    DemoHost host() {
        return {[this](const QString& text) { texts << text; }};
    }
};

// Closes the demo's form once runDemo shows it and remembers that it did. If no form comes it
// closes every window after five seconds, so a test fails instead of hanging.
class FormCloser {
  public:
    FormCloser() {
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start(10);
    }
    bool closedAForm() const { return closed; }

  private:
    void tick() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (dynamic_cast<DemoForm*>(window) != nullptr && window->isVisible()) {
                timer.stop();
                closed = true;
                window->close();
                return;
            }
        }
        if (++ticks > 500) {
            timer.stop();
            for (QWidget* window : QApplication::topLevelWidgets())
                window->close();
        }
    }

    QTimer timer;
    bool closed = false;
    int ticks = 0;
};

// The calls only: the library is loaded once for the whole test process.
QStringList calls(const ProbeLog& log) {
    QStringList lines = log.lines();
    lines.removeAll(QStringLiteral("songbank:load"));
    return lines;
}

} // namespace

class DemoTest : public QObject {
    Q_OBJECT

  private slots:
    void twipsToPixels_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("dotsPerInch");
        QTest::addColumn<int>("pixels");
        QTest::newRow("client width at 96 dpi") << 4680 << 96 << 312;
        QTest::newRow("client height at 96 dpi") << 3195 << 96 << 213;
        QTest::newRow("left at 96 dpi") << 5745 << 96 << 383;
        QTest::newRow("top at 96 dpi") << 3975 << 96 << 265;
        QTest::newRow("client width at 120 dpi") << 4680 << 120 << 390;
        QTest::newRow("a half pixel rounds up") << 3195 << 144 << 320;
        QTest::newRow("under a half rounds down") << 7 << 96 << 0;
        QTest::newRow("over a half rounds up") << 8 << 96 << 1;
    }

    void twipsToPixels() {
        QFETCH(int, twips);
        QFETCH(int, dotsPerInch);
        QFETCH(int, pixels);
        QCOMPARE(::twipsToPixels(twips, dotsPerInch), pixels);
    }

    void playsBeforeItShowsAndStopsWhenItCloses() {
        ProbeLog log;
        ReportedErrors errors;
        DemoForm form(errors.host());
        QVERIFY(!form.failed());
        QVERIFY(!form.isVisible());
        const QStringList loaded = calls(log);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QCOMPARE(form.windowTitle(), QStringLiteral("Form1"));
        QVERIFY(form.children().isEmpty());
        const QScreen* screen = form.screen();
        const auto dpiX = static_cast<int>(screen->logicalDotsPerInchX());
        const auto dpiY = static_cast<int>(screen->logicalDotsPerInchY());
        QCOMPARE(form.size(), QSize(::twipsToPixels(4680, dpiX), ::twipsToPixels(3195, dpiY)));
        QCOMPARE(form.pos(), QPoint(::twipsToPixels(5745, dpiX), ::twipsToPixels(3975, dpiY)));

        QVERIFY(form.close());
        QVERIFY(!form.failed());
        QVERIFY(errors.texts.isEmpty());
        if (!probesLogCalls()) QSKIP("the order of the calls needs the probes' log");
        QCOMPARE(loaded, QStringList{"songbank:play"});
        QCOMPARE(calls(log), (QStringList{"songbank:play", "songbank:stop"}));
    }

    // Closed at random moments while it plays, round after round: nothing of the library is left
    // running once the form has closed.
    void closedWhilePlayingAgainAndAgain() {
        quint32 seed = 11;
        int threadsAfterFirst = 0;
        for (int round = 0; round < 20; ++round) {
            ReportedErrors errors;
            DemoForm form(errors.host());
            QVERIFY(!form.failed());
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QTest::qWait(nextWaitMs(seed));
            QVERIFY(form.close());
            QVERIFY(!form.failed());
            QVERIFY(errors.texts.isEmpty());
            if (round == 0) threadsAfterFirst = settledThreadCount(0);
        }
        QCOMPARE(settledThreadCount(threadsAfterFirst), threadsAfterFirst);
    }

    void runDemoEndsWithZeroWhenClosed() {
        ProbeLog log;
        ReportedErrors errors;
        FormCloser closer;
        QCOMPARE(runDemo(errors.host()), 0);
        QVERIFY(closer.closedAForm());
        QVERIFY(errors.texts.isEmpty());
        if (!probesLogCalls()) QSKIP("the order of the calls needs the probes' log");
        QCOMPARE(calls(log), (QStringList{"songbank:play", "songbank:stop"}));
    }

    void aMissingLibraryOrExportEndsTheProgram_data() {
        QTest::addColumn<QString>("library"); // copied to libTarvolin.so; empty: none
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no library") << QString() << "File not found: libTarvolin.so" << false;
        QTest::newRow("Java build") << testLibrary("TARVOLIN_TEST_JAVA")
                                    << "Can't find entry point play in libTarvolin.so" << false;
        QTest::newRow("library without stop")
            << testLibrary("TARVOLIN_TEST_PLAY_ONLY")
            << "Can't find entry point stop in libTarvolin.so" << true;
    }

    void aMissingLibraryOrExportEndsTheProgram() {
        QFETCH(QString, library);
        QFETCH(QString, error);
        QFETCH(bool, shown);
        QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("libTarvolin.so"));
        QVERIFY(library.isEmpty() || QFile::copy(library, copy));
        ReportedErrors errors;
        FormCloser closer;
        QCOMPARE(runDemo(errors.host(), folder.filePath(QStringLiteral("Tarvolin"))), 1);
        QCOMPARE(errors.texts, QStringList{error});
        QCOMPARE(closer.closedAForm(), shown);
    }
};

QTEST_MAIN(DemoTest)
#include "demo_test.moc"
