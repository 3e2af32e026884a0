// The tester dialog driven with QTest: its layout, the buttons before and after "Open", refused
// files, reloading, cancelling and closing while it plays. The file dialog and the message box
// are answered by the test through TesterHost; the libraries are real shared objects.
#include "dialog_units.h"
#include "probe_log.h"
#include "run_tester.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// One call of the host's error callback, as the scripted user saw it: the widget passed as owner
// and the message. Tests compare owner with the dialog, or with nullptr when no dialog could be
// made.
struct ShownError {
    QWidget* owner;
    QString text;
};

// Answers the dialog in place of the user and records what it was asked.
struct ScriptedUser {
    // Each Open takes the first entry with takeFirst. Once the list is empty, every further Open
    // gets an empty string, which cancels. For example, {songbank, QString(), QString()} loads
    // once and then cancels twice.
    QStringList answers;   // the file chosen at each "Open"; an empty one cancels
    QStringList startedAt; // the path each "Open" started at
    QList<ShownError> errors;

    // The returned host captures this by pointer, so the ScriptedUser must outlive any dialog
    // built from it. Each test declares the user before the dialog, so the dialog is destroyed
    // first.
    TesterHost host() {
        // The starting path is recorded before the answer is taken, so startedAt gains one entry
        // for every Open, cancelled ones included.
        return {[this](QWidget*, const QString& lastPath) {
                    startedAt << lastPath;
                    return answers.isEmpty() ? QString() : answers.takeFirst();
                },
                [this](QWidget* owner, const QString& text) {
                    errors.append({owner, text});
                }};
    }
};

// Returns null when the dialog cannot be created or is not exposed within QTest's wait. Callers
// then fail at QVERIFY(dialog) instead of touching a null pointer.
std::unique_ptr<TesterDialog> showTester(ScriptedUser& user) {
    auto dialog = createTesterDialog(user.host());
    if (dialog == nullptr) return nullptr;
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get())) return nullptr;
    return dialog;
}

// A real press and release on the button, so its clicked handlers run through the same event path
// as a user's click before the test checks anything.
void click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Acts on a modal dialog of type Dialog once an exec() shows it. If none comes it closes every
// window after five seconds, so a test fails instead of hanging.
template <typename Dialog>
class WhenModal {
  public:
    // Polling starts at construction, so the object must exist before the call that enters exec().
    // The 10 ms timer keeps firing inside the modal dialog's nested event loop.
    explicit WhenModal(std::function<void(Dialog*)> onDialog) : action(std::move(onDialog)) {
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start(10);
    }
    // Stays false when the five-second limit passed with no modal widget of type Dialog.
    bool acted() const { return done; }

  private:
    // At one tick every 10 ms, 500 ticks are about five seconds. The timer is stopped before the
    // action runs, so the action runs at most once even if it opens a nested loop of its own. On
    // timeout, closing every top-level window ends any pending exec().
    void tick() {
        if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer.stop();
            done = true;
            action(dialog);
        } else if (++ticks > 500) {
            timer.stop();
            for (QWidget* window : QApplication::topLevelWidgets())
                window->close();
        }
    }

    std::function<void(Dialog*)> action;
    QTimer timer;
    // Counts only the ticks that found no matching modal widget.
    int ticks = 0;
    bool done = false;
};

// Read once from the environment at start-up. An unset variable gives an empty path, which
// initTestCase reports as a missing library.
const QString songbank = testLibrary("TARVOLIN_TEST_SONGBANK");
const QString javaBuild = testLibrary("TARVOLIN_TEST_JAVA");
const QString playOnly = testLibrary("TARVOLIN_TEST_PLAY_ONLY");

} // namespace

class TesterTest : public QObject {
    Q_OBJECT

  private slots:
    // A failure in initTestCase ends the whole run, so a wrong library path is reported once
    // instead of in every test.
    void initTestCase() {
        for (const QString& library : {songbank, javaBuild, playOnly})
            QVERIFY2(QFile::exists(library), qPrintable("missing test library: " + library));
    }

    // Four by eight dialog units must equal one base width by one base height. The base height is
    // the line height, and the base width lies between the advances of 'i' and 'W'. Doubling the
    // point size must grow both.
    void dialogUnitsFollowTheFont() {
        const QFont small(QStringLiteral("MS Sans Serif"), 8);
        const QFont large(QStringLiteral("MS Sans Serif"), 16);
        const DialogUnits units(small);
        const QFontMetrics metrics(small);
        QCOMPARE(units.toPixels(QSize(4, 8)), QSize(units.baseWidth(), units.baseHeight()));
        QCOMPARE(units.baseHeight(), metrics.height());
        QVERIFY(units.baseWidth() >= metrics.horizontalAdvance(QLatin1Char('i')));
        QVERIFY(units.baseWidth() <= metrics.horizontalAdvance(QLatin1Char('W')));
        const DialogUnits larger(large);
        QVERIFY(larger.baseWidth() > units.baseWidth());
        QVERIFY(larger.baseHeight() > units.baseHeight());
    }

    void dialogFollowsItsTemplate() {
        ScriptedUser user;
        auto dialog = showTester(user);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Tarvolin Tester"));
        QCOMPARE(dialog->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(dialog->font().pointSize(), 8);
        const DialogUnits units(dialog->font());
        // The template's 210 x 61 dialog units give the whole size. Equal minimum and maximum
        // sizes mean the dialog cannot be resized.
        QCOMPARE(dialog->size(), units.toPixels(QSize(210, 61)));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        const Qt::WindowFlags flags = dialog->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

        auto* credit = dialog->findChild<QLabel*>();
        QVERIFY(credit);
        // Each place is x, y, width, height in dialog units, converted with the same DialogUnits
        // as the dialog's size.
        struct Control {
            QWidget* widget;
            QString text;
            QRect place; // dialog units
        };
        const Control controls[] = {
            {dialog->openButton(), QStringLiteral("Open"), {5, 17, 61, 15}},
            {dialog->playButton(), QStringLiteral("Play"), {73, 17, 60, 15}},
            {dialog->stopButton(), QStringLiteral("Stop"), {141, 17, 59, 15}},
            {credit, QStringLiteral("Coded by Obren"), {9, 43, 92, 11}},
        };
        // The label is the only control that is not a button, so its text is read through credit.
        // Every button must be enabled and the label disabled, which isEnabled() == (button !=
        // nullptr) expresses.
        for (const auto& control : controls) {
            const auto* button = qobject_cast<QPushButton*>(control.widget);
            QCOMPARE(button ? button->text() : credit->text(), control.text);
            QCOMPARE(control.widget->geometry(), units.toPixels(control.place));
            QCOMPARE(control.widget->isEnabled(), button != nullptr);
        }
    }

    // Play and Stop are enabled before any Open, yet pressing them must neither report an error
    // nor call any library, so the log stays empty.
    void playAndStopBeforeOpenDoNothing() {
        ProbeLog log;
        ScriptedUser user;
        auto dialog = showTester(user);
        QVERIFY(dialog);
        click(dialog->playButton());
        click(dialog->stopButton());
        QVERIFY(user.errors.isEmpty());
        QVERIFY(!dialog->libraryBound());
        COMPARE_PROBE_LOG(log, {});
    }

    // A shared object that lacks the needed exports is loaded and unloaded again. A text file
    // never loads, so its expected log is empty.
    void refusedFiles_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("Java build") << "java" << QStringList{"java:load", "java:unload"};
        QTest::newRow("library without stop")
            << "play-only" << QStringList{"play-only:load", "play-only:unload"};
        QTest::newRow("not a library") << "text" << QStringList{};
    }

    void refusedFiles() {
        QFETCH(QString, kind);
        QFETCH(QStringList, calls);
        QTemporaryDir folder;
        // The "text" row starts from playOnly, and the branch below then replaces the path with a
        // file in the temporary folder.
        QString path = kind == "java" ? javaBuild : playOnly;
        if (kind == "text") {
            // The file gets a library's name, so only its content can make it refused.
            path = folder.filePath(QStringLiteral("libTarvolin.so"));
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not a shared object\n");
        }
        ProbeLog log;
        // Fields in order: answers, startedAt, errors. This gives one answer for one Open and
        // nothing recorded yet.
        ScriptedUser user{{path}, {}, {}};
        auto dialog = showTester(user);
        QVERIFY(dialog);
        click(dialog->openButton());
        QCOMPARE(user.errors.size(), 1);
        QCOMPARE(user.errors[0].owner, dialog.get());
        QCOMPARE(user.errors[0].text, QStringLiteral("Invalid Module File!"));
        QVERIFY(!dialog->libraryBound());
        // Play and Stop after a refusal must not reach the library that was unloaded, so the log
        // ends at unload.
        click(dialog->playButton());
        click(dialog->stopButton());
        QVERIFY(dialog->close());
        COMPARE_PROBE_LOG(log, calls);
    }

    void closingWhilePlayingStopsBeforeUnloading() {
        ProbeLog log;
        ScriptedUser user{{songbank}, {}, {}};
        auto dialog = showTester(user);
        QVERIFY(dialog);
        click(dialog->openButton());
        QVERIFY(user.errors.isEmpty());
        QVERIFY(dialog->libraryBound());
        click(dialog->playButton());
        QVERIFY(dialog->close());
        QVERIFY(!dialog->isVisible());
        // Zero is QDialog::Rejected, the result a close gives without an accept.
        QCOMPARE(dialog->result(), 0);
        QVERIFY(!dialog->libraryBound());
        COMPARE_PROBE_LOG(log,
                          {"songbank:load", "songbank:play", "songbank:stop", "songbank:unload"});
    }

    // Closed at random moments while it plays, now and then right after a second "Play" replaced
    // the song: every close stops before it unloads, and nothing of the library is left running.
    void closedWhilePlayingAgainAndAgain() {
        // A fixed seed makes the waits the same every run. Rounds 1, 4, 7 and so on (round % 3 ==
        // 1) press Play again just before the close.
        quint32 seed = 7;
        int threadsAfterFirst = 0;
        for (int round = 0; round < 20; ++round) {
            ScriptedUser user{{songbank}, {}, {}};
            auto dialog = showTester(user);
            QVERIFY(dialog);
            click(dialog->openButton());
            QVERIFY(dialog->libraryBound());
            click(dialog->playButton());
            QTest::qWait(nextWaitMs(seed));
            if (round % 3 == 1) click(dialog->playButton());
            QVERIFY(dialog->close());
            QVERIFY(!dialog->isVisible());
            QCOMPARE(dialog->result(), 0);
            QVERIFY(!dialog->libraryBound());
            // The baseline is whatever remains after the first round once threads have had up to a
            // second to end. The last check passes only if twenty rounds leave no more threads
            // than one did.
            if (round == 0) threadsAfterFirst = settledThreadCount(0);
        }
        QCOMPARE(settledThreadCount(threadsAfterFirst), threadsAfterFirst);
    }

    // The library playing when Open is pressed is stopped and unloaded before it is loaded again.
    // The final close calls stop even though nothing plays after the reload.
    void openingTheSameLibraryAgainReloadsIt() {
        ProbeLog log;
        ScriptedUser user{{songbank, songbank}, {}, {}};
        auto dialog = showTester(user);
        QVERIFY(dialog);
        click(dialog->openButton());
        click(dialog->playButton());
        click(dialog->openButton());
        QVERIFY(user.errors.isEmpty());
        QVERIFY(dialog->libraryBound());
        QVERIFY(dialog->close());
        COMPARE_PROBE_LOG(log,
                          {"songbank:load", "songbank:play", "songbank:stop", "songbank:unload",
                           "songbank:load", "songbank:stop", "songbank:unload"});
    }

    // The bound song-bank library is stopped and unloaded before the Java build is tried. After
    // the refusal nothing is bound, so the later Play and the close call nothing.
    void aRefusedFileUnbindsTheLibraryBefore() {
        ProbeLog log;
        ScriptedUser user{{songbank, javaBuild}, {}, {}};
        auto dialog = showTester(user);
        QVERIFY(dialog);
        click(dialog->openButton());
        click(dialog->playButton());
        click(dialog->openButton());
        QCOMPARE(user.errors.size(), 1);
        QVERIFY(!dialog->libraryBound());
        click(dialog->playButton());
        QVERIFY(dialog->close());
        COMPARE_PROBE_LOG(log, {"songbank:load", "songbank:play", "songbank:stop",
                                "songbank:unload", "java:load", "java:unload"});
    }

    // The chooser starts at the last chosen path: empty before any choice, then songbank.
    // Cancelling leaves both that path and the bound library as they were.
    void cancelledOpenChangesNothing() {
        ProbeLog log;
        ScriptedUser user{{songbank, QString(), QString()}, {}, {}};
        auto dialog = showTester(user);
        QVERIFY(dialog);
        click(dialog->openButton());
        click(dialog->playButton());
        click(dialog->openButton());
        QVERIFY(dialog->libraryBound());
        click(dialog->openButton());
        QCOMPARE(user.startedAt, (QStringList{QString(), songbank, songbank}));
        QVERIFY(user.errors.isEmpty());
        QVERIFY(dialog->libraryBound());
        QVERIFY(dialog->close());
        COMPARE_PROBE_LOG(log,
                          {"songbank:load", "songbank:play", "songbank:stop", "songbank:unload"});
    }

    // Repeated presses each reach the library. The close adds its own stop, making three stops in
    // all.
    void eachPlayAndStopPressCallsTheLibrary() {
        ProbeLog log;
        ScriptedUser user{{songbank}, {}, {}};
        auto dialog = showTester(user);
        QVERIFY(dialog);
        click(dialog->openButton());
        click(dialog->playButton());
        click(dialog->playButton());
        click(dialog->stopButton());
        click(dialog->stopButton());
        QVERIFY(dialog->close());
        COMPARE_PROBE_LOG(log, {"songbank:load", "songbank:play", "songbank:play", "songbank:stop",
                                "songbank:stop", "songbank:stop", "songbank:unload"});
    }

    // Return on the focused Play button and Escape must neither press Play nor close the dialog.
    // The log shows no play, only the close's stop.
    void escapeAndEnterNeitherCloseNorPress() {
        ProbeLog log;
        ScriptedUser user{{songbank}, {}, {}};
        auto dialog = showTester(user);
        QVERIFY(dialog);
        click(dialog->openButton());
        dialog->playButton()->setFocus();
        QTest::keyClick(dialog->playButton(), Qt::Key_Return);
        QTest::keyClick(dialog->playButton(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->libraryBound());
        QVERIFY(dialog->close());
        COMPARE_PROBE_LOG(log, {"songbank:load", "songbank:stop", "songbank:unload"});
    }

    // runTester blocks in exec(), so the dialog can only be driven from the WhenModal callback,
    // which is set up first.
    void runTesterEndsWithZeroWhenClosed() {
        ProbeLog log;
        ScriptedUser user{{songbank}, {}, {}};
        const WhenModal<TesterDialog> closeWhilePlaying([](TesterDialog* dialog) {
            click(dialog->openButton());
            click(dialog->playButton());
            dialog->close();
        });
        QCOMPARE(runTester(user.host()), 0);
        QVERIFY(user.errors.isEmpty());
        COMPARE_PROBE_LOG(log,
                          {"songbank:load", "songbank:play", "songbank:stop", "songbank:unload"});
    }

    // The program's own file dialog: library files only, existing ones, starting at the last path.
    void theFileDialogOffersLibraryFiles() {
        // The real host shows Qt's file dialog modally, so WhenModal reads its settings and
        // answers it.
        const TesterHost host = systemTesterHost();
        QStringList filters;
        QString offered;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QString suffix;
        const WhenModal<QFileDialog> take([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            mode = dialog->fileMode();
            suffix = dialog->defaultSuffix();
            offered = dialog->selectedFiles().value(0);
            static_cast<QDialog*>(dialog)->accept(); // protected in QFileDialog
        });
        // With songbank as the last path, the dialog must offer that file already selected, and
        // accepting returns it.
        QCOMPARE(host.chooseFile(nullptr, songbank), songbank);
        QVERIFY(take.acted());
        QCOMPARE(filters, QStringList{"Tarvolin Files (*.so)"});
        QCOMPARE(mode, QFileDialog::ExistingFile);
        QCOMPARE(suffix, QStringLiteral("so"));
        QCOMPARE(offered, songbank);

        // Rejecting the dialog must come back as an empty string, which the tester takes as a
        // cancel.
        const WhenModal<QFileDialog> cancel([](QFileDialog* dialog) { dialog->reject(); });
        QCOMPARE(host.chooseFile(nullptr, songbank), QString());
        QVERIFY(cancel.acted());
    }

    void theErrorBoxIsAnErrorBox() {
        const TesterHost host = systemTesterHost();
        // A real widget, so the test can check that the message box is parented to the owner
        // passed in.
        QWidget owner;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* parent = nullptr;
        const WhenModal<QMessageBox> read([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            parent = box->parentWidget();
            box->accept();
        });
        host.showError(&owner, QStringLiteral("Invalid Module File!"));
        QVERIFY(read.acted());
        QCOMPARE(title, QStringLiteral("Error"));
        QCOMPARE(text, QStringLiteral("Invalid Module File!"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(parent, &owner);
    }

    // The factory returns no dialog, so runTester must report through showError with a null owner
    // and return 1.
    void runTesterReportsADialogThatCannotBeCreated() {
        ScriptedUser user;
        const auto noDialog = [](const TesterHost&) { return std::unique_ptr<TesterDialog>(); };
        QCOMPARE(runTester(user.host(), noDialog), 1);
        QCOMPARE(user.errors.size(), 1);
        QCOMPARE(user.errors[0].owner, nullptr);
        QCOMPARE(user.errors[0].text, QStringLiteral("Failed to create MainWindow!"));
    }
};

QTEST_MAIN(TesterTest)
#include "tester_test.moc"
