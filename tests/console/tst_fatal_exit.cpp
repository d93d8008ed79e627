// The built program on the real display: a handler's failure is reported in
// a message box, and once the user has closed it the program ends with a
// status a desktop session or a script can tell from a normal end.
#include "App.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvix;

class TestFatalExit : public QObject {
    Q_OBJECT
private slots:
    void failureEndsWithStatusOne()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display");
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("needs xdotool");

        // The program's folder with one catalogue picture missing: the
        // demonstration's first step fails to load it.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir from(App::path());
        const QDir to(dir.path());
        QVERIFY(QFile::copy(from.filePath("quorvix"), to.filePath("quorvix")));
        QFile::setPermissions(to.filePath("quorvix"), QFile::permissions(from.filePath("quorvix")));
        for (const QFileInfo &entry : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.fileName() == "quorvix" || entry.fileName() == "bitmaps")
                continue;
            QVERIFY(QFile::link(entry.absoluteFilePath(), to.filePath(entry.fileName())));
        }
        QVERIFY(to.mkdir("bitmaps"));
        for (const QFileInfo &bmp : QDir(from.filePath("bitmaps")).entryInfoList(QDir::Files))
            if (bmp.fileName() != "110.bmp")
                QVERIFY(QFile::link(bmp.absoluteFilePath(), to.filePath("bitmaps/" + bmp.fileName())));

        // Straight to the console, without the tip window.
        QVERIFY(to.mkpath("config/quorvix"));
        {
            QSettings s(to.filePath("config/quorvix/quorvix.ini"), QSettings::IniFormat);
            s.setValue("Options/Show Tips at Startup", "0");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", to.filePath("config"));
        env.remove("QT_QPA_PLATFORM");

        QProcess program;
        program.setReadChannel(QProcess::StandardError);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(to.path());
        program.start(to.filePath("quorvix"), {});
        QVERIFY(program.waitForStarted());
        // The failure is reported on the error output as its box comes up.
        QByteArray err;
        while (!err.contains("cannot load picture") && program.state() == QProcess::Running)
            if (program.waitForReadyRead(30000))
                err += program.readAllStandardError();
        QVERIFY2(err.contains("cannot load picture"), err.constData());
        QVERIFY(program.state() == QProcess::Running); // the box waits for the user

        // The user closes the box with Enter.
        QProcess find;
        find.start("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Virtual Quorvix$"});
        QVERIFY(find.waitForFinished(20000));
        QVERIFY2(find.exitCode() == 0, "no message box on the screen");
        // Enter goes where the keyboard is: the box, once it holds it.
        const QByteArray box = find.readAllStandardOutput().split('\n').value(0).trimmed();
        const auto focused = [] {
            QProcess f;
            f.start("xdotool", {"getwindowfocus"});
            f.waitForFinished(5000);
            return f.readAllStandardOutput().trimmed();
        };
        QTRY_COMPARE_WITH_TIMEOUT(focused(), box, 10000);
        QProcess::execute("xdotool", {"key", "Return"});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFatalExit)
#include "tst_fatal_exit.moc"
