// The pieces every layer uses for the world outside: the quoting of outside
// values in messages and the bounded reading of input files. The reading
// cases that could block or grow without end (a named pipe, a device, an
// endless standard input) are bounded by the test's time limit in CTest.
#include "io/Errors.h"
#include "io/FileRead.h"
#include "io/OutsideText.h"

#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <optional>

namespace {

// The cause ReadFileBounded gives, or nothing when it reads the bytes.
std::optional<QString> readError(const QString& name, qint64 limit, QByteArray* bytes = nullptr)
{
    try {
        // Only FileReadError is turned into a cause; any other exception type leaves this helper.
        // The bytes are handed over only after a full read, so a refusal leaves the caller's array
        // as it was.
        const QByteArray read = ReadFileBounded(name, limit);
        if (bytes)
            *bytes = read;
        return std::nullopt;
    } catch (const FileReadError& e) {
        return e.text();
    }
}

#ifdef Q_OS_UNIX
// Runs f with the standard input taken from a pipe that writer fills from a
// child process; the old standard input is put back afterwards.
template <typename F>
void withStandardInput(void (*writer)(int fd), F f)
{
    int channel[2];
    // A failed QVERIFY here returns before f runs, with the standard input not yet touched.
    QVERIFY(pipe(channel) == 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child must not keep a read end of its own: the pipe would then always have a reader,
        // and a writer without end would never get SIGPIPE.
        close(channel[0]);
        // An ignored SIGPIPE would be inherited through fork, and write would then merely fail;
        // the default action kills the child instead.
        signal(SIGPIPE, SIG_DFL);
        writer(channel[1]);
        // _exit skips the exit handlers and stdio buffers copied from the parent, so the child
        // neither repeats buffered output nor carries on with the tests.
        _exit(0);
    }
    // With the parent's write end still open, f would never see the end of the input, even after
    // the child has exited.
    close(channel[1]);
    const int saved = dup(STDIN_FILENO);
    dup2(channel[0], STDIN_FILENO);
    close(channel[0]);
    // A QCOMPARE that fails inside f returns from f alone, so the restoring steps below still run.
    f();
    dup2(saved, STDIN_FILENO); // the pipe's last reader goes: the writer ends
    close(saved);
    int status = 0;
    // The wait has to follow the restoring dup2. Before it, a writer blocked on a full pipe would
    // still have a reader, and both processes would wait for each other.
    waitpid(child, &status, 0);
}

// write may take only part of the bytes, so the loop goes on from where it stopped. An error ends
// it silently, and the caller is not told.
void writeAll(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n <= 0)
            return;
        bytes += n;
        size -= size_t(n);
    }
}
#endif

} // namespace

class TestIo : public QObject {
    Q_OBJECT
private slots:
    void quoting_data();
    void quoting();
    void reading_data();
    void reading();
    void standardInput();
};

void TestIo::quoting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    // The backslash stays single in the result, though escapes are written with one too.
    QTest::newRow("plain, Cyrillic and a backslash as they are") << u"lru \\ кадр"_qs << u"«lru \\ кадр»"_qs;
    QTest::newRow("terminal title, bell, clear, colour")
        << u"\x1b]0;owned\x07\x1b[2J\x1b[31mX"_qs << u"«\\u001B]0;owned\\u0007\\u001B[2J\\u001B[31mX»"_qs;
    // The length 8 is given because fromUtf16 would otherwise stop at the NUL, after the first
    // character.
    QTest::newRow("NUL, BS, TAB, DEL") << QString::fromUtf16(u"a\u0000b\bc\td\x7f", 8)
                                       << u"«a\\u0000b\\u0008c\\u0009d\\u007F»"_qs;
    QTest::newRow("CR LF keeps the message one line") << u"one\r\ntwo"_qs << u"«one\\u000D\\u000Atwo»"_qs;
    QTest::newRow("C1 controls, CSI") << u"\u0080x\u009b31m\u009f"_qs << u"«\\u0080x\\u009B31m\\u009F»"_qs;
    QTest::newRow("line and paragraph separators, BOM")
        << u"a\u2028b\u2029c\ufeff"_qs << u"«a\\u2028b\\u2029c\\uFEFF»"_qs;
    QTest::newRow("bidirectional controls")
        << u"\u061c\u200e\u200f\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069"_qs
        << u"«\\u061C\\u200E\\u200F\\u202A\\u202B\\u202C\\u202D\\u202E\\u2066\\u2067\\u2068\\u2069»"_qs;
    // Each value lies just outside an escaped range: U+00A0 follows U+009F, U+200D precedes
    // U+200E, U+2027 precedes U+2028, U+202F follows U+202E, and U+2065 and U+206A enclose U+2066
    // to U+2069.
    QTest::newRow("neighbours of the hidden ones stay") << u"\u00a0\u200d\u2027\u202f\u2065\u206a"_qs
                                                        << u"«\u00a0\u200d\u2027\u202f\u2065\u206a»"_qs;
}

void TestIo::quoting()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(QuoteOutside(value), shown);
}

void TestIo::reading_data()
{
    // kind: what the test puts under the name; limit: the reader's bound;
    // cause: the start of the refusal, empty when the bytes are read.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("cause");

    QTest::newRow("a file within the limit") << "file" << qint64(100) << QString();
    // The content written by reading() is 12 bytes long, so the limits 12 and 11 test both sides
    // of the bound. Changing that text means changing these rows.
    QTest::newRow("a file exactly at the limit") << "file" << qint64(12) << QString();
    QTest::newRow("a file one byte over") << "file" << qint64(11)
                                          << "файл слишком велик: 12 байт, а допустимо не больше 11 байт";
    QTest::newRow("a huge sparse file") << "sparse" << qint64(1024 * 1024)
                                        << "файл слишком велик: 1073741824 байт, а допустимо не больше 1 МБ";
    QTest::newRow("no such file") << "missing" << qint64(100) << "файл не найден";
    QTest::newRow("a folder") << "folder" << qint64(100) << "это папка, а не файл";
#ifdef Q_OS_UNIX
    QTest::newRow("an endless device") << "/dev/zero" << qint64(100) << "это устройство, а не обычный файл";
    QTest::newRow("a named pipe without a writer") << "fifo" << qint64(100) << "это именованный канал, а не обычный файл";
    QTest::newRow("a socket") << "socket" << qint64(100) << "это сокет, а не обычный файл";
    // Root reads files whatever their permission bits, so for root this row would get the bytes
    // and no refusal.
    if (geteuid() != 0)
        QTest::newRow("a file without read permission") << "unreadable" << qint64(100) << "нет права читать файл";
#endif
}

void TestIo::reading()
{
    QFETCH(QString, kind);
    QFETCH(qint64, limit);
    QFETCH(QString, cause);

    // Each row gets a fresh folder, removed with its contents when the function returns. The kind
    // "missing" matches no branch below, so nothing is put under the name.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString name = dir.filePath(QStringLiteral("input"));
    const QByteArray content("12 0 7 3 0 1");
    if (kind == QLatin1String("file") || kind == QLatin1String("unreadable")) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (kind == QLatin1String("unreadable"))
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    } else if (kind == QLatin1String("sparse")) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize sets the length to 1 << 30 = 1073741824 bytes without writing them, so the file
        // takes hardly any disk space where sparse files are supported.
        QVERIFY(file.resize(qint64(1) << 30));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("input")));
    } else if (kind.startsWith(u'/')) {
        name = kind;
#ifdef Q_OS_UNIX
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(mkfifo(QFile::encodeName(name).constData(), 0600) == 0);
    } else if (kind == QLatin1String("socket")) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(name);
        // The strict comparison leaves room for the closing zero byte, which the zeroed address
        // already holds.
        QVERIFY(path.size() < qsizetype(sizeof address.sun_path));
        memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QVERIFY(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        // bind has created the socket's entry in the folder, and it stays after the descriptor is
        // closed, so the reader still finds a socket there.
        close(fd);
#endif
    }

    QByteArray bytes;
    const std::optional<QString> error = readError(name, limit, &bytes);
    if (cause.isEmpty()) {
        // value_or gives the message a valid string when there is no error to dereference.
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QCOMPARE(bytes, content);
    } else {
        // This check returns when the read succeeded, so the dereference of error below is reached
        // only with a value.
        QVERIFY2(error, "read");
        QVERIFY2(error->startsWith(cause), qPrintable(*error));
    }
}

void TestIo::standardInput()
{
#ifdef Q_OS_UNIX
    // "-" within the limit, over it, and an input without end: at most the
    // limit and one byte are taken.
    withStandardInput([](int fd) { writeAll(fd, "7 0 1", 5); }, [] {
        QByteArray bytes;
        // Five bytes against a limit of 5: input that ends exactly at the bound is accepted.
        QCOMPARE(readError(QStringLiteral("-"), 5, &bytes), std::nullopt);
        QCOMPARE(bytes, QByteArray("7 0 1"));
    });
    withStandardInput([](int fd) { writeAll(fd, "7 0 1 2", 7); }, [] {
        // Unlike the refusal of a large file, this one names only the limit, not the size of the
        // input.
        QCOMPARE(readError(QStringLiteral("-"), 6), QStringLiteral("данных больше, чем допустимо: 6 байт"));
    });
    withStandardInput(
        [](int fd) {
            static const char zeros[65536] = {};
            // writeAll returns even after an error, so this loop never ends by itself; SIGPIPE
            // ends the child once the standard input is restored.
            for (;;)
                writeAll(fd, zeros, sizeof zeros);
        },
        [] { QCOMPARE(readError(QStringLiteral("-"), 3 * 1024 * 1024), QStringLiteral("данных больше, чем допустимо: 3 МБ")); });
#else
    QSKIP("the standard input is replaced with POSIX calls");
#endif
}

QTEST_GUILESS_MAIN(TestIo)
#include "tst_io.moc"
