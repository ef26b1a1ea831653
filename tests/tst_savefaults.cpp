// Every file the program writes, saved where the system stands in the way:
// a full disk, a folder that allows no new file, a read-only file system,
// symbolic links planted by another user, a device, a named pipe or a socket
// under the name. Each writer (the window picture, the chart as PNG and as
// SVG, the task and the trace of the window, the report, the command line's
// task and trace) is tried on each target. A failed save names the cause in
// Russian and leaves the old file byte for byte and the target what it was;
// a link the user may follow is written through. The targets are set up as
// root (owners, mounts, special files); each save runs in a child process
// as an ordinary user, as the program would.
#include <QtTest>

#ifdef Q_OS_LINUX
#include "cli/CommandLine.h"
#include "features/FaultChart.h"
#include "features/RunReport.h"
#include "features/TaskFiles.h"
#include "platform/Errors.h"
#include "platform/FileChooser.h"
#include "platform/WindowPicture.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/ProgramTexts.h"
#include "support/SimTestSupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const uid_t kUser = 65534;  // nobody: the one who saves
const uid_t kOther = 65533; // another ordinary user

// The room the small disk keeps once it is filled: one page of tmpfs, where
// the old file alone fits and no writer's file does.
constexpr qint64 kRoomLeft = 4096;

// The targets; "file" stands for file.<the writer's extension>.
enum class Setup {
    Plain,               // only the common folders
    OwnFile,             // mine/file: the user's file
    SmallDisk,           // disk/: the user's folder on a full tmpfs, with the user's file
    LockedFolder,        // locked/file: the user's file in root's folder
    LockedSmallDisk,     // the same with the folder the root of a 256 KB tmpfs
    ReadOnlyDisk,        // ro/: the user's folder on a read-only tmpfs, with the user's file
    ProtectedFile,       // mine/file of mode 0444
    ForeignFileInShared, // shared/file: another user's file, writable by all
    ForeignLink,         // shared/file: another user's link to mine/victim
    ForeignDanglingLink, // shared/file: another user's link to mine/new, not there
    OwnLink,             // shared/file: the user's own link to mine/victim
    FolderOwnerLink,     // shared/file: root's link (root owns shared/) to mine/victim
    ForeignLinkUnshared, // open/file: another user's link to mine/victim, open/ not sticky
    Device,              // mine/file: a character device (the numbers of /dev/null), writable by all
    Fifo,                // mine/file: a named pipe, writable by all
    Socket,              // mine/file: a Unix socket, writable by all
};

QByteArray oldBytes()
{
    QByteArray bytes("old file\n");
    for (int i = 0; i < 4000; ++i)
        bytes.append(static_cast<char>(i * 7 % 251));
    return bytes;
}

// Larger than the small disks by far, and with content to compare.
QImage picture()
{
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x * y) % 256);
    }
    return image;
}

QString systemText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                               QDir::Name);
}

// A regular file's bytes (a link followed), or nothing for anything else:
// a named pipe would not even open without a writer.
std::optional<QByteArray> contents(const QString& path)
{
    struct stat info;
    if (stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// What stands under the name itself, a link not followed: its kind, inode
// and device numbers.
QString node(const QString& path)
{
    struct stat info;
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("nothing");
    const mode_t mode = info.st_mode;
    const char* kind = S_ISREG(mode)    ? "file"
                       : S_ISLNK(mode)  ? "link"
                       : S_ISDIR(mode)  ? "folder"
                       : S_ISCHR(mode)  ? "character device"
                       : S_ISBLK(mode)  ? "block device"
                       : S_ISFIFO(mode) ? "named pipe"
                       : S_ISSOCK(mode) ? "socket"
                                        : "other";
    return QStringLiteral("%1, inode %2, numbers %3:%4")
        .arg(QLatin1String(kind))
        .arg(info.st_ino)
        .arg(major(info.st_rdev))
        .arg(minor(info.st_rdev));
}

// The threads of this process that could hold up a child of fork(), which
// has only the thread that forked: a thread pool's idle threads, which work
// handed to the pool in the child would wait for, or any thread that may
// hold a lock. The global pool is emptied first (its threads end); QtTest's
// watchdog and the file-information thread of a QFileSystemModel the window
// keeps only wait for work of their own, which no writer gives them.
QStringList busyThreads()
{
    QThreadPool::globalInstance()->waitForDone();
    const QStringList idle{QStringLiteral("QtTest Watchdog"), QStringLiteral("QFileInfoGather")};
    QStringList threads;
    for (QDeadlineTimer deadline(2000);;) {
        threads.clear();
        for (const QString& id : entries(QStringLiteral("/proc/self/task"))) {
            QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(id));
            const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : QString();
            if (id.toLongLong() != gettid() && !idle.contains(name))
                threads << id + QLatin1Char(' ') + name;
        }
        // A thread the pool has let go may take a moment to be gone.
        if (threads.isEmpty() || deadline.hasExpired())
            return threads;
        QThread::msleep(10);
    }
}

// A writer as the rows call it: saves its file under the name; the message
// of a refused save, nothing when the file was written. A FileError it
// raises counts as its message.
using SaveFunction = std::function<std::optional<QString>(const QString& fileName)>;

struct Writer {
    QString name;      // the first part of its rows' names
    QString extension; // of the names it saves under
    SaveFunction save;
    // Whether the written bytes are what the writer writes: the bytes it
    // wrote in a plain folder before.
    std::function<bool(const QByteArray& written, const QByteArray& expected)> same;
    QByteArray expected;
};

bool identical(const QByteArray& written, const QByteArray& expected)
{
    return written == expected;
}

// The report names the time it was made and embeds the fonts it finds for
// the user who saves, so two saves differ in some bytes: a whole PDF with
// as many pages, of about the same length.
bool samePdf(const QByteArray& written, const QByteArray& expected)
{
    const auto pages = [](const QByteArray& pdf) { return pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"); };
    return written.startsWith("%PDF-") && written.trimmed().endsWith("%%EOF") && pages(written) == pages(expected)
        && pages(written) > 0 && qAbs(written.size() - expected.size()) <= expected.size() / 50;
}

// The command line run on the arguments (the program first): nothing when
// it is done (status 0, nothing printed), the one line on err of a refused
// save without the command's name before it, or what went wrong instead.
std::optional<QString> commandLine(const QStringList& arguments)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int status = RunCommandLine(arguments, out, err);
    out.flush();
    err.flush();
    if (status == 0 && outText.isEmpty() && errText.isEmpty())
        return std::nullopt;
    if (status == 2 && outText.isEmpty() && errText.count(QLatin1Char('\n')) == 1 && errText.endsWith(QLatin1Char('\n'))) {
        QString line = errText.chopped(1);
        const QString command = arguments.mid(0, 3).join(QLatin1Char(' ')) + QStringLiteral(": ");
        if (line.startsWith(command))
            line.remove(0, command.size());
        return line;
    }
    return QStringLiteral("status %1, on out «%2», on err «%3»").arg(status).arg(outText, errText);
}

// Calls save(fileName) as kUser in a child process: the message of a refused
// save, or nothing when the file was written. A save still running after a
// minute (a writer that opened a named pipe waits for a reader) is stopped
// and reported.
std::optional<QString> saveAsUser(const SaveFunction& save, const QString& fileName)
{
    int channel[2];
    if (pipe(channel) != 0)
        return QStringLiteral("pipe: ") + systemText();
    const pid_t child = fork();
    if (child < 0)
        return QStringLiteral("fork: ") + systemText();
    if (child == 0) {
        close(channel[0]);
        QByteArray reply;
        if (setgroups(0, nullptr) != 0 || setgid(kUser) != 0 || setuid(kUser) != 0) {
            reply = "Xbecoming the user: " + QByteArray(std::strerror(errno));
        } else {
            try {
                const std::optional<QString> refused = save(fileName);
                reply = refused ? "E" + refused->toUtf8() : QByteArray("S");
            } catch (const FileError& e) {
                reply = "E" + e.text().toUtf8();
            } catch (const std::exception& e) {
                reply = "Xan exception other than FileError: " + QByteArray(e.what());
            } catch (...) {
                reply = "Xan exception other than FileError";
            }
        }
        for (qsizetype done = 0; done < reply.size();) {
            const ssize_t n = write(channel[1], reply.constData() + done, reply.size() - done);
            if (n <= 0)
                break;
            done += n;
        }
        _exit(0);
    }
    close(channel[1]);
    QByteArray reply;
    bool hung = false;
    QDeadlineTimer deadline(60000);
    for (;;) {
        pollfd ready{channel[0], POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(qMax<qint64>(0, deadline.remainingTime())));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0) {
            hung = polled == 0;
            break;
        }
        char buffer[4096];
        const ssize_t n = read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        reply.append(buffer, n);
    }
    close(channel[0]);
    if (hung)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (hung)
        return QStringLiteral("the save did not end within a minute");
    if (reply.startsWith('S'))
        return std::nullopt;
    if (reply.startsWith('E'))
        return QString::fromUtf8(reply.mid(1));
    return QStringLiteral("the child failed (status %1): %2").arg(status).arg(QString::fromUtf8(reply.mid(1)));
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestSaveFaults : public QObject {
    Q_OBJECT
private:
    std::optional<QTemporaryDir> m_root;
    QStringList m_mounts; // unmounted in cleanup, the last first

    // The writers and what they write on, made once: a window with a run,
    // the chart of that run, and the command line's task file.
    std::optional<QTemporaryDir> m_inputs;
    std::unique_ptr<TVMSimulator> m_window;
    SimulatorFeatures* m_features = nullptr;
    std::unique_ptr<FaultChart> m_chart;
    std::vector<Writer> m_writers;
    QStringList m_messages; // the window's message boxes, answered by the hook
    std::optional<MessageCatcher> m_catcher; // the messages of the whole test case

    QString path(const QString& name) const { return m_root->filePath(name); }

    // Set-up steps as root; each returns the failure's text, empty when done.
    static QString makeDir(const QString& dir, uid_t owner, mode_t mode)
    {
        const QByteArray name = QFile::encodeName(dir);
        if (mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            return "mkdir " + dir + ": " + systemText();
        if (chown(name.constData(), owner, owner) != 0 || chmod(name.constData(), mode) != 0)
            return "chown/chmod " + dir + ": " + systemText();
        return QString();
    }
    static QString own(const QString& file, uid_t owner, mode_t mode)
    {
        const QByteArray name = QFile::encodeName(file);
        if (chown(name.constData(), owner, owner) != 0 || chmod(name.constData(), mode) != 0)
            return "chown/chmod " + file + ": " + systemText();
        return QString();
    }
    static QString makeFile(const QString& file, uid_t owner, mode_t mode)
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(oldBytes()) != oldBytes().size())
            return file + ": " + out.errorString();
        out.close();
        return own(file, owner, mode);
    }
    static QString makeLink(const QString& link, const QString& target, uid_t owner)
    {
        const QByteArray name = QFile::encodeName(link);
        if (symlink(QFile::encodeName(target).constData(), name.constData()) != 0
            || lchown(name.constData(), owner, owner) != 0)
            return "symlink " + link + ": " + systemText();
        return QString();
    }
    static QString makeDevice(const QString& file)
    {
        if (mknod(QFile::encodeName(file).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            return systemText();
        return own(file, kUser, 0666);
    }
    static QString makeFifo(const QString& file)
    {
        if (mkfifo(QFile::encodeName(file).constData(), 0666) != 0)
            return "mkfifo " + file + ": " + systemText();
        return own(file, kUser, 0666);
    }
    static QString makeSocket(const QString& file)
    {
        const QByteArray name = QFile::encodeName(file);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof address.sun_path))
            return "socket " + file + ": the name is too long for a socket";
        std::memcpy(address.sun_path, name.constData(), name.size());
        const int s = socket(AF_UNIX, SOCK_STREAM, 0);
        if (s < 0)
            return "socket: " + systemText();
        const bool bound = bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        const QString failure = bound ? QString() : "bind " + file + ": " + systemText();
        close(s); // the socket's name stays
        return bound ? own(file, kUser, 0666) : failure;
    }
    // Fills the file system of the folder up to kRoomLeft with a file.
    static QString fill(const QString& filler)
    {
        struct statvfs disk;
        if (statvfs(QFile::encodeName(QFileInfo(filler).absolutePath()).constData(), &disk) != 0)
            return "statvfs " + filler + ": " + systemText();
        const qint64 free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
        QFile out(filler);
        if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray(qMax<qint64>(0, free - kRoomLeft), 'f')) < 0
            || !out.flush())
            return filler + ": " + out.errorString();
        out.close();
        if (statvfs(QFile::encodeName(filler).constData(), &disk) != 0
            || qint64(disk.f_bavail) * qint64(disk.f_frsize) > kRoomLeft)
            return filler + ": the disk keeps more room than " + QString::number(kRoomLeft) + " bytes";
        return QString();
    }
    QString mountTmpfs(const QString& dir, const char* options)
    {
        if (mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, options) != 0)
            return systemText();
        m_mounts.append(dir);
        return QString();
    }
    static QString remountReadOnly(const QString& dir)
    {
        if (mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return systemText();
        return QString();
    }

    // Builds the row's targets, their files named with the extension; a
    // mount or a device the system refuses root (in a container without
    // those rights) is reported as a reason to skip, anything else as a
    // failure.
    QString prepare(Setup setup, const QString& extension, QString& refused)
    {
        refused.clear();
        QString error;
        auto step = [&](const QString& failure) {
            if (error.isEmpty())
                error = failure;
        };
        auto mountStep = [&](const QString& dir, const char* options) {
            if (!error.isEmpty())
                return;
            error = mountTmpfs(dir, options);
            if (!error.isEmpty())
                refused = "needs root to mount a tmpfs: " + error;
        };
        const QString file = QStringLiteral("file") + extension;
        const QString victim = path(QStringLiteral("mine/victim") + extension);
        switch (setup) {
        case Setup::Plain:
            break;
        case Setup::OwnFile:
            step(makeFile(path("mine/" + file), kUser, 0644));
            break;
        case Setup::SmallDisk:
            step(makeDir(path("disk"), 0, 0755));
            mountStep(path("disk"), "size=256k,mode=0755,uid=65534,gid=65534");
            step(makeFile(path("disk/" + file), kUser, 0644));
            if (error.isEmpty())
                step(fill(path("disk/filler")));
            break;
        case Setup::LockedFolder:
            step(makeFile(path("locked/" + file), kUser, 0644));
            break;
        case Setup::LockedSmallDisk:
            mountStep(path("locked"), "size=256k,mode=0755");
            step(makeFile(path("locked/" + file), kUser, 0644));
            break;
        case Setup::ReadOnlyDisk:
            step(makeDir(path("ro"), 0, 0755));
            mountStep(path("ro"), "size=256k,mode=0755,uid=65534,gid=65534");
            step(makeFile(path("ro/" + file), kUser, 0644));
            if (error.isEmpty()) {
                error = remountReadOnly(path("ro"));
                if (!error.isEmpty())
                    refused = "needs root to mount a tmpfs read-only: " + error;
            }
            break;
        case Setup::ProtectedFile:
            step(makeFile(path("mine/" + file), kUser, 0444));
            break;
        case Setup::ForeignFileInShared:
            step(makeFile(path("shared/" + file), kOther, 0666));
            break;
        case Setup::ForeignLink:
            step(makeFile(victim, kUser, 0644));
            step(makeLink(path("shared/" + file), victim, kOther));
            break;
        case Setup::ForeignDanglingLink:
            step(makeLink(path("shared/" + file), path("mine/new" + extension), kOther));
            break;
        case Setup::OwnLink:
            step(makeFile(victim, kUser, 0644));
            step(makeLink(path("shared/" + file), "../mine/victim" + extension, kUser));
            break;
        case Setup::FolderOwnerLink:
            step(makeFile(victim, kUser, 0644));
            step(makeLink(path("shared/" + file), victim, 0));
            break;
        case Setup::ForeignLinkUnshared:
            step(makeDir(path("open"), kUser, 0755));
            step(makeFile(victim, kUser, 0644));
            step(makeLink(path("open/" + file), victim, kOther));
            break;
        case Setup::Device:
            error = makeDevice(path("mine/" + file));
            if (!error.isEmpty())
                refused = "needs root to make a device: " + error;
            break;
        case Setup::Fifo:
            step(makeFifo(path("mine/" + file)));
            break;
        case Setup::Socket:
            step(makeSocket(path("mine/" + file)));
            break;
        }
        return error;
    }

    // The window with a run: a program of 40 pages of 10 instructions (plain
    // ones, a data access on every seventh row, a jump from the last row
    // back to the first), loaded and run 600 times; and the chart of the
    // run as the report draws it.
    void buildWindow()
    {
        const int pages = 40;
        m_window = std::make_unique<TVMSimulator>();
        TVMSimulator& w = *m_window;
        m_features = &attachFeatures(w);
        QVERIFY(showWindow(w));
        runParameterCommand(w, parameterTexts(pages, 1, 60, 3, 1));
        QVERIFY(w.Load->isEnabled());
        TVertGrid& g = *w.WorkMemoryGrid;
        const int last = g.rowCount() - 1;
        for (int r = 1; r < last; ++r) {
            if (r % 7 == 0)
                setInstruction(g, r, Texts::Data, (r * 3) % pages);
            else
                setInstruction(g, r, Texts::Simple);
        }
        setInstruction(g, last, Texts::Jump, 0, 0);
        w.LoadClick();
        for (int i = 0; i < 600; ++i)
            w.RunClick();
        QCoreApplication::sendPostedEvents();
        QVERIFY(m_features->recorder().active());

        m_chart = std::make_unique<FaultChart>();
        m_chart->setSeries(m_features->Report->content().chart);
        m_chart->resize(680, 350);
    }

    // The writers, each through its own path: the functions and objects
    // the program calls when the user saves.
    void makeWriters()
    {
        const QImage image = picture();
        const FaultChart* chart = m_chart.get();
        const TaskFiles* tasks = m_features->Tasks;
        RunReport* report = m_features->Report;
        const auto chartSave = [chart](const QString& fileName) -> std::optional<QString> {
            QString error;
            if (chart->saveTo(fileName, &error))
                return std::nullopt;
            return error;
        };
        const QStringList taskNew{"vmsim", "task", "new", "--pages", "100", "--jumps", "20", "--accesses", "100",
                                  "--frames", "4", "--kb", "1", "--seed", "7", "-o"};
        const QString taskInput = m_inputs->filePath(QStringLiteral("input.vmtask"));
        m_writers = {
            {QStringLiteral("picture"), QStringLiteral(".bmp"),
             [image](const QString& fileName) -> std::optional<QString> {
                 SaveBitmapFile(image, fileName);
                 return std::nullopt;
             },
             identical, {}},
            {QStringLiteral("chart PNG"), QStringLiteral(".png"), chartSave, identical, {}},
            {QStringLiteral("chart SVG"), QStringLiteral(".svg"), chartSave, identical, {}},
            {QStringLiteral("task"), QStringLiteral(".vmtask"),
             [tasks](const QString& fileName) -> std::optional<QString> {
                 tasks->saveTask(fileName);
                 return std::nullopt;
             },
             identical, {}},
            {QStringLiteral("trace"), QStringLiteral(".csv"),
             [tasks](const QString& fileName) -> std::optional<QString> {
                 tasks->saveTrace(fileName);
                 return std::nullopt;
             },
             identical, {}},
            {QStringLiteral("report"), QStringLiteral(".pdf"),
             [report](const QString& fileName) -> std::optional<QString> {
                 SetFileChooserHook([fileName](const FileChoice&) { return std::optional<QString>(fileName); });
                 const auto restore = qScopeGuard([] { SetFileChooserHook({}); });
                 report->save();
                 return std::nullopt;
             },
             samePdf, {}},
            {QStringLiteral("task new"), QStringLiteral(".vmtask"),
             [taskNew](const QString& fileName) { return commandLine(QStringList(taskNew) << fileName); },
             identical, {}},
            {QStringLiteral("task run"), QStringLiteral(".csv"),
             [taskInput](const QString& fileName) {
                 return commandLine({"vmsim", "task", "run", taskInput, "--steps", "3000", "--trace", fileName});
             },
             identical, {}},
        };
        // The command line's task, the one "task run" runs, readable by the user.
        const std::optional<QString> made = commandLine(QStringList(taskNew) << taskInput);
        QVERIFY2(!made, qPrintable(made.value_or(QString())));
        QCOMPARE(own(taskInput, 0, 0644), QString());
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("needs root to give files other owners, to make devices and to mount small and read-only tmpfs");
        m_catcher.emplace(m_messages);
        m_inputs.emplace(QStringLiteral("/tmp/tst_savefaults-inputs-XXXXXX"));
        QVERIFY(m_inputs->isValid());
        QCOMPARE(own(m_inputs->path(), 0, 0755), QString());
        buildWindow();
        if (QTest::currentTestFailed())
            return;
        makeWriters();
        if (QTest::currentTestFailed())
            return;
        // What each writer writes, saved once as root in a plain folder;
        // every one is larger than the room on the full disk.
        for (Writer& writer : m_writers) {
            const QString file = m_inputs->filePath(QStringLiteral("expected ") + writer.name + writer.extension);
            std::optional<QString> error;
            try {
                error = writer.save(file);
            } catch (const MessageError& e) {
                error = e.text();
            }
            QVERIFY2(!error, qPrintable(writer.name + ": " + error.value_or(QString())));
            const std::optional<QByteArray> bytes = contents(file);
            QVERIFY2(bytes, qPrintable(writer.name + ": nothing written"));
            QVERIFY2(bytes->size() > 2 * kRoomLeft,
                     qPrintable(QStringLiteral("%1: %2 bytes, too few for the full disk").arg(writer.name).arg(bytes->size())));
            writer.expected = *bytes;
        }
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    }

    void cleanupTestCase()
    {
        m_catcher.reset();
        m_writers.clear();
        m_chart.reset();
        m_window.reset();
        m_inputs.reset();
    }

    void init()
    {
        // Under /tmp, which every user can reach.
        m_root.emplace(QStringLiteral("/tmp/tst_savefaults-XXXXXX"));
        QVERIFY(m_root->isValid());
        // mine/: the user's folder; shared/: sticky and writable by all, as
        // /tmp; locked/: root's, readable by all.
        QCOMPARE(makeDir(m_root->path(), 0, 0755), QString());
        QCOMPARE(makeDir(path("mine"), kUser, 0755), QString());
        QCOMPARE(makeDir(path("shared"), 0, 01777), QString());
        QCOMPARE(makeDir(path("locked"), 0, 0755), QString());
    }

    void cleanup()
    {
        while (!m_mounts.isEmpty()) {
            const QByteArray dir = QFile::encodeName(m_mounts.takeLast());
            if (umount2(dir.constData(), 0) != 0)
                umount2(dir.constData(), MNT_DETACH);
        }
        m_root.reset();
    }

    // Every writer on every target. target: where the user saves; guarded:
    // the file the save must leave as it was (on failure) or fill with the
    // writer's bytes (on success), both given without the writer's
    // extension; message: a distinctive part of the reason, {dir} standing
    // for the test folder; empty when the save must go through.
    void save_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("guarded");
        QTest::addColumn<QString>("message");

        struct Target {
            const char* name;
            Setup setup;
            QString target;
            QString guarded;
            QString message;
        };
        const QString longName = "mine/" + QString(300, 'n');
        const QString foreignLink =
            QStringLiteral("символическая ссылка «{dir}/shared/file{ext}» принадлежит другому пользователю");
        const Target targets[] = {
            {"disk too small", Setup::SmallDisk, "disk/file", "disk/file", "на диске нет места"},
            {"folder allows no new file", Setup::LockedFolder, "locked/file", "locked/file",
             "нет права создавать файлы в папке «{dir}/locked»"},
            {"folder allows no new file, small disk", Setup::LockedSmallDisk, "locked/file", "locked/file",
             "нет права создавать файлы в папке «{dir}/locked»"},
            {"read-only file system, existing file", Setup::ReadOnlyDisk, "ro/file", "ro/file",
             "файловая система доступна только для чтения"},
            {"read-only file system, new file", Setup::ReadOnlyDisk, "ro/new", "ro/new",
             "файловая система доступна только для чтения"},
            {"write-protected file", Setup::ProtectedFile, "mine/file", "mine/file", "файл защищён от записи"},
            {"another user's file in a sticky folder", Setup::ForeignFileInShared, "shared/file", "shared/file",
             "нет права заменять файл в папке «{dir}/shared»"},
            {"name too long", Setup::Plain, longName, longName, "слишком длинное имя файла"},
            {"another user's link in a sticky folder", Setup::ForeignLink, "shared/file", "mine/victim", foreignLink},
            {"another user's dangling link in a sticky folder", Setup::ForeignDanglingLink, "shared/file", "mine/new",
             foreignLink},
            {"character device", Setup::Device, "mine/file", "mine/file", "это устройство, а не обычный файл"},
            {"named pipe", Setup::Fifo, "mine/file", "mine/file", "это именованный канал, а не обычный файл"},
            {"socket", Setup::Socket, "mine/file", "mine/file", "это сокет, а не обычный файл"},

            {"new file", Setup::Plain, "mine/new", "mine/new", QString()},
            {"replaces the user's file", Setup::OwnFile, "mine/file", "mine/file", QString()},
            {"own link in a sticky folder", Setup::OwnLink, "shared/file", "mine/victim", QString()},
            {"link of the sticky folder's owner", Setup::FolderOwnerLink, "shared/file", "mine/victim", QString()},
            {"another user's link in a folder that is not sticky", Setup::ForeignLinkUnshared, "open/file",
             "mine/victim", QString()},
        };
        for (int writer = 0; writer < int(m_writers.size()); ++writer) {
            for (const Target& t : targets) {
                QTest::addRow("%s: %s", qPrintable(m_writers[writer].name), t.name)
                    << writer << t.setup << t.target << t.guarded << t.message;
            }
        }
    }
    void save()
    {
        QFETCH(int, writer);
        QFETCH(Setup, setup);
        QFETCH(QString, target);
        QFETCH(QString, guarded);
        QFETCH(QString, message);
        const Writer& w = m_writers.at(writer);
        QString refused;
        const QString failure = prepare(setup, w.extension, refused);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        const QString targetPath = path(target + w.extension);
        const QString guardedPath = path(guarded + w.extension);
        const QString targetFolder = QFileInfo(targetPath).absolutePath();
        const QString guardedFolder = QFileInfo(guardedPath).absolutePath();
        const std::optional<QByteArray> before = contents(guardedPath);
        const QString nodeBefore = node(targetPath);
        const QStringList targetFolderBefore = entries(targetFolder);
        const QStringList guardedFolderBefore = entries(guardedFolder);
        const QString linkBefore = QFile::symLinkTarget(targetPath);

        // The child has this thread alone: nothing may wait for the others.
        const QStringList threads = busyThreads();
        QVERIFY2(threads.isEmpty(), qPrintable("threads running: " + threads.join(", ")));
        const std::optional<QString> error = saveAsUser(w.save, targetPath);

        // A link stays a link to the same place, whatever the outcome.
        QCOMPARE(QFile::symLinkTarget(targetPath), linkBefore);
        if (message.isEmpty()) {
            QVERIFY2(!error, qPrintable(error.value_or(QString())));
            const std::optional<QByteArray> written = contents(guardedPath);
            QVERIFY2(written, "no file written");
            QVERIFY2(w.same(*written, w.expected),
                     qPrintable(QStringLiteral("%1 bytes written, %2 expected").arg(written->size()).arg(w.expected.size())));
            // Only the target itself is new, and only when it was not there.
            QStringList expected = targetFolderBefore;
            if (!before)
                expected.append(QFileInfo(targetPath).fileName());
            expected.sort();
            QCOMPARE(entries(targetFolder), expected);
            return;
        }
        // Nothing written: the target what it was (the same file, link,
        // device, pipe or socket), the old file as it was, no file where
        // there was none, no new file left behind.
        QCOMPARE(node(targetPath), nodeBefore);
        const std::optional<QByteArray> after = contents(guardedPath);
        QCOMPARE(after.has_value(), before.has_value());
        if (before)
            QVERIFY2(*after == *before, qPrintable(QStringLiteral("%1 bytes now, %2 before")
                                                       .arg(after->size())
                                                       .arg(before->size())));
        QCOMPARE(entries(targetFolder), targetFolderBefore);
        QCOMPARE(entries(guardedFolder), guardedFolderBefore);

        QVERIFY2(error, "the save went through");
        const QString prefix = "Не удалось записать файл «" + targetPath + "»: ";
        QVERIFY2(error->startsWith(prefix), qPrintable(*error));
        const QString cause = QString(message).replace("{dir}", m_root->path()).replace("{ext}", w.extension);
        QVERIFY2(error->contains(cause), qPrintable(*error));
    }
};

#else // the targets are set up with Linux mounts

class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QSKIP("the faulty targets are set up with Linux mounts"); }
};
#endif

QTEST_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
