#include "ModalDriver.h"
#include "PolKitActionProvider.h"
#include "PolKitActionProviderHelper.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using Calls = QList<QStringList>;
Q_DECLARE_METATYPE(Calls)

namespace {

QStringList call(std::initializer_list<QString> words)
{
    return QStringList(words);
}

} // namespace

class TestPolKitActionProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void operations_data();
    void operations();
    void getDevicesSendsNothing();
    void localPpdFileChoosesItsAction();
    void credentialsStayOffTheCommandLine();
    void missingHelperIsExplained();

private:
    // The actions the launcher was asked to run, without the helper path.
    Calls recordedCalls() const;
    // The command lines the launcher got, the helper path included.
    Calls recordedCommandLines() const;
    Calls recordedLines() const;

    QTemporaryDir m_dir;
    QString m_log;
};

void TestPolKitActionProvider::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    m_log = m_dir.filePath(QStringLiteral("calls"));
    qputenv(PolKitActionProviderHelper::launcherVariable, RECORD_LAUNCHER);
    qputenv(PolKitActionProviderHelper::helperVariable, RECORD_LAUNCHER);
    qputenv("RECORD_FILE", m_log.toLocal8Bit());
}

void TestPolKitActionProvider::init()
{
    QFile::remove(m_log);
    qunsetenv("RECORD_FAIL");
}

Calls TestPolKitActionProvider::recordedCalls() const
{
    Calls calls;
    for (QStringList line : recordedLines()) {
        line.removeAll(QString(QChar(0x1e)));
        calls << line.mid(1);
    }
    return calls;
}

Calls TestPolKitActionProvider::recordedCommandLines() const
{
    Calls commandLines;
    for (const QStringList& line : recordedLines())
        commandLines << line.mid(0, line.indexOf(QString(QChar(0x1e))));
    return commandLines;
}

Calls TestPolKitActionProvider::recordedLines() const
{
    QFile file(m_log);
    Calls lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QString text = QString::fromUtf8(line);
        QStringList fields = text.section(QChar(0x1e), 0, 0).split(QChar(0x1f));
        const QString input = text.section(QChar(0x1e), 1);
        // The separator stands between the command line and the arguments.
        fields << QString(QChar(0x1e));
        if (!input.isEmpty())
            fields << input.split(QChar(0x1f));
        lines << fields;
    }
    return lines;
}

void TestPolKitActionProvider::operations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("result");
    QTest::addColumn<Calls>("calls");
    // Message boxes the user sees: one per failed operation.

    const QString f = QStringLiteral("false");
    const QString t = QStringLiteral("true");
    const QString blank = QStringLiteral(" ");

    QTest::newRow("printer add, empty texts") << "printerAdd" << "" << true
        << Calls{call({"PrinterAdd", "delta", "file:///dev/null", "raw", blank, blank}),
                 call({"PrinterSetShared", "delta", f}), call({"PrinterSetAcceptJobs", "delta", t, ""}),
                 call({"PrinterSetEnabled", "delta", t})};
    QTest::newRow("printer add fails first") << "printerAdd" << "PrinterAdd" << false
        << Calls{call({"PrinterAdd", "delta", "file:///dev/null", "raw", blank, blank})};
    QTest::newRow("printer add, later step fails") << "printerAdd" << "PrinterSetAcceptJobs" << false
        << Calls{call({"PrinterAdd", "delta", "file:///dev/null", "raw", blank, blank}),
                 call({"PrinterSetShared", "delta", f}), call({"PrinterSetAcceptJobs", "delta", t, ""}),
                 call({"PrinterSetEnabled", "delta", t})};
    const Calls classCalls{call({"ClassDelete", "team"}), call({"ClassAddPrinter", "team", "alpha"}),
                           call({"ClassAddPrinter", "team", "gamma"}), call({"ClassAddPrinter", "team", "beta"}),
                           call({"PrinterSetShared", "team", t}), call({"PrinterSetLocation", "team", "Hall"}),
                           call({"PrinterSetInfo", "team", "Everybody"}), call({"PrinterSetEnabled", "team", t}),
                           call({"PrinterSetAcceptJobs", "team", t, ""})};
    QTest::newRow("class add, members reduced") << "classAdd" << "" << true << classCalls;
    QTest::newRow("class add, new class") << "classAdd" << "ClassDelete" << true << classCalls;
    QTest::newRow("class add, member fails") << "classAdd" << "ClassAddPrinter" << false << classCalls;
    QTest::newRow("set default") << "printerSetDefault" << "" << true << Calls{call({"PrinterSetDefault", "alpha"})};
    QTest::newRow("pause") << "printerSetEnabled" << "" << true << Calls{call({"PrinterSetEnabled", "alpha", f})};
    QTest::newRow("pause fails") << "printerSetEnabled" << "PrinterSetEnabled" << false
                                 << Calls{call({"PrinterSetEnabled", "alpha", f})};
    QTest::newRow("reject") << "printerSetAcceptJobs" << "" << true
                            << Calls{call({"PrinterSetAcceptJobs", "alpha", f, "Toner low"})};
    QTest::newRow("job sheets") << "printerSetJobSheets" << "" << true
                                << Calls{call({"PrinterSetJobSheets", "alpha", "standard", "none"})};
    QTest::newRow("delete printer") << "printerDelete" << "" << true << Calls{call({"PrinterDelete", "beta"})};
    QTest::newRow("delete class") << "classDelete" << "" << true << Calls{call({"ClassDelete", "team"})};
}

void TestPolKitActionProvider::operations()
{
    QFETCH(QString, operation);
    QFETCH(QString, failing);
    QFETCH(bool, result);
    QFETCH(Calls, calls);
    qputenv("RECORD_FAIL", failing.toLocal8Bit());

    ModalDriver driver;
    PolKitActionProvider provider;
    PrivActionProvider& api = provider;
    bool answer = false;
    if (operation == QLatin1String("printerAdd"))
        answer = api.printerAdd(QStringLiteral("delta"), QStringLiteral("file:///dev/null"), QStringLiteral("raw"),
                                QString(), QString(), false);
    else if (operation == QLatin1String("classAdd"))
        answer = api.classAdd(QStringLiteral("team"),
                              {QStringLiteral("ipp://localhost:631/printers/alpha"), QStringLiteral("/printers/gamma"),
                               QStringLiteral("beta")},
                              QStringLiteral("Everybody"), QStringLiteral("Hall"), true);
    else if (operation == QLatin1String("printerSetDefault"))
        answer = api.printerSetDefault(QStringLiteral("alpha"));
    else if (operation == QLatin1String("printerSetEnabled"))
        answer = api.printerSetEnabled(QStringLiteral("alpha"), false);
    else if (operation == QLatin1String("printerSetAcceptJobs"))
        answer = api.printerSetAcceptJobs(QStringLiteral("alpha"), false, QStringLiteral("Toner low"));
    else if (operation == QLatin1String("printerSetJobSheets"))
        answer = api.printerSetJobSheets(QStringLiteral("alpha"), QStringLiteral("standard"), QStringLiteral("none"));
    else if (operation == QLatin1String("printerDelete"))
        answer = api.printerDelete(QStringLiteral("beta"));
    else if (operation == QLatin1String("classDelete"))
        answer = api.classDelete(QStringLiteral("team"));
    else
        QFAIL("unknown operation");

    QCOMPARE(answer, result);
    QCOMPARE(recordedCalls(), calls);
    // Every failure is told once, with the helper's own words; a class that
    // did not exist before is no failure.
    QCOMPARE(driver.messages.size(), result ? 0 : 1);
    if (!result) {
        QVERIFY2(driver.messages.first().contains(failing + QLatin1String(": refused for the test")),
                 qPrintable(driver.messages.first()));
    }
}

void TestPolKitActionProvider::getDevicesSendsNothing()
{
    PolKitActionProvider provider;
    QList<QMap<QString, QVariant>> devices{{{QStringLiteral("device-uri"), QStringLiteral("usb://kept")}}};
    QVERIFY(!provider.getDevices(devices));
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.first().value(QStringLiteral("device-uri")).toString(), QStringLiteral("usb://kept"));
    QVERIFY(recordedCalls().isEmpty());
}

void TestPolKitActionProvider::localPpdFileChoosesItsAction()
{
    const QString ppd = m_dir.filePath(QStringLiteral("local.ppd"));
    QFile file(ppd);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("*PPD-Adobe: \"4.3\"\n");
    file.close();

    PolKitActionProvider provider;
    QVERIFY(provider.printerAdd(QStringLiteral("delta"), QStringLiteral("file:///dev/null"), ppd,
                                QStringLiteral("Laser"), QStringLiteral("Hall"), true));
    const Calls calls = recordedCalls();
    QCOMPARE(calls.size(), 4);
    QCOMPARE(calls.first().first(), QStringLiteral("PrinterAddWithPpdFile"));
    QCOMPARE(calls.first().at(1), QStringLiteral("delta"));
    QCOMPARE(calls.first().mid(4), QStringList({QStringLiteral("Laser"), QStringLiteral("Hall")}));
    QCOMPARE(calls.at(1), call({"PrinterSetShared", "delta", "true"}));
}

void TestPolKitActionProvider::credentialsStayOffTheCommandLine()
{
    // Every local user can read a running program's command line.
    const QString uri = QStringLiteral("smb://office:s3cret@files/laser");
    PolKitActionProvider provider;
    QVERIFY(provider.printerAdd(QStringLiteral("delta"), uri, QStringLiteral("raw"), QString(), QString(), false));
    const Calls commandLines = recordedCommandLines();
    QCOMPARE(commandLines.size(), 4);
    for (const QStringList& commandLine : commandLines) {
        QCOMPARE(commandLine.size(), 2);
        QVERIFY2(!commandLine.join(QLatin1Char(' ')).contains(QLatin1String("s3cret")),
                 qPrintable(commandLine.join(QLatin1Char(' '))));
    }
    QCOMPARE(recordedCalls().first().at(2), uri);
}

void TestPolKitActionProvider::missingHelperIsExplained()
{
    qputenv(PolKitActionProviderHelper::helperVariable, "/nonexistent/tessel-helper");
    ModalDriver driver;
    PolKitActionProvider provider;
    QVERIFY(!provider.printerSetEnabled(QStringLiteral("alpha"), false));
    qputenv(PolKitActionProviderHelper::helperVariable, RECORD_LAUNCHER);
    QCOMPARE(driver.messages.size(), 1);
    const QString message = driver.messages.first();
    QVERIFY2(message.contains(QLatin1String("not installed at /nonexistent/tessel-helper")), qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("Server > Priviledged Actions")), qPrintable(message));
}

QTEST_MAIN(TestPolKitActionProvider)
#include "tst_polkitactionprovider.moc"
