// The libraries a host test opens, and the call log of the probe libraries that stand in for the
// two builds. The paths come from the environment, so the same tests run against the probes and
// against the real builds:
//   TARVOLIN_TEST_SONGBANK   a library exporting play, stop and about (the song-bank build)
//   TARVOLIN_TEST_JAVA       a library exporting only the JNI names (the Java build)
//   TARVOLIN_TEST_PLAY_ONLY  a library exporting play but no stop
//   TARVOLIN_TEST_PROBES=1   the libraries are the probes, which log their calls
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

inline QString testLibrary(const char* variable) {
    return QString::fromLocal8Bit(qgetenv(variable));
}

// The threads of this process, once those that have just been told to end are gone (within a
// second): a library left running would show here.
inline int settledThreadCount(int expected) {
    int count = 0;
    for (int wait = 0; wait < 100; ++wait) {
        count = static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                     .size());
        if (count <= expected) break;
        QTest::qWait(10);
    }
    return count;
}

// Waits of 0 to 59 ms, the same every run.
inline int nextWaitMs(quint32& seed) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % 60);
}

inline bool probesLogCalls() {
    return qgetenv("TARVOLIN_TEST_PROBES") == "1";
}

// A fresh, empty call log for each test; the probes append to the file TARVOLIN_PROBE_LOG names.
class ProbeLog {
  public:
    ProbeLog() : path(folder.filePath(QStringLiteral("calls.log"))) {
        qputenv("TARVOLIN_PROBE_LOG", path.toLocal8Bit());
    }
    ~ProbeLog() { qunsetenv("TARVOLIN_PROBE_LOG"); }
    ProbeLog(const ProbeLog&) = delete;
    ProbeLog& operator=(const ProbeLog&) = delete;

    QStringList lines() const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

  private:
    QTemporaryDir folder;
    QString path;
};

// Ends a test function: the order of the calls, which only the probes can tell.
#define COMPARE_PROBE_LOG(log, ...)                                                                \
    do {                                                                                           \
        if (!probesLogCalls()) QSKIP("the order of the calls needs the probes' log");              \
        QCOMPARE((log).lines(), QStringList(__VA_ARGS__));                                         \
    } while (false)
