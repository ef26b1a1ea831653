// Saving the window picture where the system stands in the way: a full disk,
// a folder that allows no new file, a read-only file system, symbolic links
// planted by another user. A failed save names the cause in Russian and
// leaves the old file byte for byte; a link the user may follow is written
// through. The targets are set up as root (owners, mounts); each save runs in
// a child process as an ordinary user, as the program would.
#include <QtTest>

#ifdef Q_OS_LINUX
#include "platform/Errors.h"
#include "platform/WindowPicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const uid_t kUser = 65534;  // nobody: the one who saves
const uid_t kOther = 65533; // another ordinary user

enum class Setup {
    Plain,                 // only the common folders
    OwnFile,               // mine/picture.bmp: the user's file
    SmallDisk,             // disk/: the user's folder on a 256 KB tmpfs, with the user's picture.bmp
    LockedFolder,          // locked/picture.bmp: the user's file in root's folder
    LockedSmallDisk,       // the same with the folder the root of a 256 KB tmpfs
    ReadOnlyDisk,          // ro/: the user's folder on a read-only tmpfs, with the user's picture.bmp
    ProtectedFile,         // mine/picture.bmp of mode 0444
    ForeignFileInShared,   // shared/picture.bmp: another user's file, writable by all
    ForeignLink,           // shared/picture.bmp: another user's link to mine/victim.bmp
    ForeignDanglingLink,   // shared/picture.bmp: another user's link to mine/new.bmp, not there
    OwnLink,               // shared/picture.bmp: the user's own link to mine/victim.bmp
    FolderOwnerLink,       // shared/picture.bmp: root's link (root owns shared/) to mine/victim.bmp
    ForeignLinkUnshared,   // open/picture.bmp: another user's link to mine/victim.bmp, open/ not sticky
};

QByteArray oldBytes()
{
    QByteArray bytes("old picture\n");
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

// A file's bytes, or nothing when there is no such file.
std::optional<QByteArray> contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// SaveBitmapFile called as kUser in a child process: the error's text, or
// nothing when the save went through.
std::optional<QString> saveAsUser(const QImage& image, const QString& fileName)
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
                SaveBitmapFile(image, fileName);
                reply = "S";
            } catch (const FileError& e) {
                reply = "E" + e.text().toUtf8();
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
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        reply.append(buffer, n);
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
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
    static QString makeFile(const QString& file, uid_t owner, mode_t mode)
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(oldBytes()) != oldBytes().size())
            return file + ": " + out.errorString();
        out.close();
        const QByteArray name = QFile::encodeName(file);
        if (chown(name.constData(), owner, owner) != 0 || chmod(name.constData(), mode) != 0)
            return "chown/chmod " + file + ": " + systemText();
        return QString();
    }
    static QString makeLink(const QString& link, const QString& target, uid_t owner)
    {
        const QByteArray name = QFile::encodeName(link);
        if (symlink(QFile::encodeName(target).constData(), name.constData()) != 0
            || lchown(name.constData(), owner, owner) != 0)
            return "symlink " + link + ": " + systemText();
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

    // Builds the row's targets; a mount refused by the system is reported as
    // a reason to skip, anything else as a failure.
    QString prepare(Setup setup, bool& mountRefused)
    {
        mountRefused = false;
        QString error;
        auto step = [&](const QString& failure) {
            if (error.isEmpty())
                error = failure;
        };
        auto mountStep = [&](const QString& dir, const char* options) {
            if (!error.isEmpty())
                return;
            error = mountTmpfs(dir, options);
            mountRefused = !error.isEmpty();
        };
        switch (setup) {
        case Setup::Plain:
            break;
        case Setup::OwnFile:
            step(makeFile(path("mine/picture.bmp"), kUser, 0644));
            break;
        case Setup::SmallDisk:
            step(makeDir(path("disk"), 0, 0755));
            mountStep(path("disk"), "size=256k,mode=0755,uid=65534,gid=65534");
            step(makeFile(path("disk/picture.bmp"), kUser, 0644));
            break;
        case Setup::LockedFolder:
            step(makeFile(path("locked/picture.bmp"), kUser, 0644));
            break;
        case Setup::LockedSmallDisk:
            mountStep(path("locked"), "size=256k,mode=0755");
            step(makeFile(path("locked/picture.bmp"), kUser, 0644));
            break;
        case Setup::ReadOnlyDisk:
            step(makeDir(path("ro"), 0, 0755));
            mountStep(path("ro"), "size=256k,mode=0755,uid=65534,gid=65534");
            step(makeFile(path("ro/picture.bmp"), kUser, 0644));
            if (error.isEmpty()) {
                error = remountReadOnly(path("ro"));
                mountRefused = !error.isEmpty();
            }
            break;
        case Setup::ProtectedFile:
            step(makeFile(path("mine/picture.bmp"), kUser, 0444));
            break;
        case Setup::ForeignFileInShared:
            step(makeFile(path("shared/picture.bmp"), kOther, 0666));
            break;
        case Setup::ForeignLink:
            step(makeFile(path("mine/victim.bmp"), kUser, 0644));
            step(makeLink(path("shared/picture.bmp"), path("mine/victim.bmp"), kOther));
            break;
        case Setup::ForeignDanglingLink:
            step(makeLink(path("shared/picture.bmp"), path("mine/new.bmp"), kOther));
            break;
        case Setup::OwnLink:
            step(makeFile(path("mine/victim.bmp"), kUser, 0644));
            step(makeLink(path("shared/picture.bmp"), "../mine/victim.bmp", kUser));
            break;
        case Setup::FolderOwnerLink:
            step(makeFile(path("mine/victim.bmp"), kUser, 0644));
            step(makeLink(path("shared/picture.bmp"), path("mine/victim.bmp"), 0));
            break;
        case Setup::ForeignLinkUnshared:
            step(makeDir(path("open"), kUser, 0755));
            step(makeFile(path("mine/victim.bmp"), kUser, 0644));
            step(makeLink(path("open/picture.bmp"), path("mine/victim.bmp"), kOther));
            break;
        }
        return error;
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("needs root to give files other owners and to mount small and read-only tmpfs");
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

    // target: where the user saves; guarded: the file the save must leave as
    // it was (on failure) or fill with the picture (on success); message: a
    // distinctive part of the reason, {dir} standing for the test folder;
    // empty when the save must go through.
    void save_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("guarded");
        QTest::addColumn<QString>("message");

        QTest::newRow("disk too small for the picture")
            << Setup::SmallDisk << "disk/picture.bmp" << "disk/picture.bmp" << "на диске нет места";
        QTest::newRow("folder allows no new file")
            << Setup::LockedFolder << "locked/picture.bmp" << "locked/picture.bmp"
            << "нет права создавать файлы в папке «{dir}/locked»";
        QTest::newRow("folder allows no new file, small disk")
            << Setup::LockedSmallDisk << "locked/picture.bmp" << "locked/picture.bmp"
            << "нет права создавать файлы в папке «{dir}/locked»";
        QTest::newRow("read-only file system, existing file")
            << Setup::ReadOnlyDisk << "ro/picture.bmp" << "ro/picture.bmp"
            << "файловая система доступна только для чтения";
        QTest::newRow("read-only file system, new file")
            << Setup::ReadOnlyDisk << "ro/new.bmp" << "ro/new.bmp"
            << "файловая система доступна только для чтения";
        QTest::newRow("write-protected file")
            << Setup::ProtectedFile << "mine/picture.bmp" << "mine/picture.bmp" << "файл защищён от записи";
        QTest::newRow("another user's file in a sticky folder")
            << Setup::ForeignFileInShared << "shared/picture.bmp" << "shared/picture.bmp"
            << "нет права заменять файл в папке «{dir}/shared»";
        QTest::newRow("name too long")
            << Setup::Plain << "mine/" + QString(300, 'n') + ".bmp" << "mine/" + QString(300, 'n') + ".bmp"
            << "слишком длинное имя файла";
        QTest::newRow("another user's link in a sticky folder")
            << Setup::ForeignLink << "shared/picture.bmp" << "mine/victim.bmp"
            << "символическая ссылка «{dir}/shared/picture.bmp» принадлежит другому пользователю";
        QTest::newRow("another user's dangling link in a sticky folder")
            << Setup::ForeignDanglingLink << "shared/picture.bmp" << "mine/new.bmp"
            << "символическая ссылка «{dir}/shared/picture.bmp» принадлежит другому пользователю";

        QTest::newRow("new file")
            << Setup::Plain << "mine/new.bmp" << "mine/new.bmp" << QString();
        QTest::newRow("replaces the user's file")
            << Setup::OwnFile << "mine/picture.bmp" << "mine/picture.bmp" << QString();
        QTest::newRow("own link in a sticky folder")
            << Setup::OwnLink << "shared/picture.bmp" << "mine/victim.bmp" << QString();
        QTest::newRow("link of the sticky folder's owner")
            << Setup::FolderOwnerLink << "shared/picture.bmp" << "mine/victim.bmp" << QString();
        QTest::newRow("another user's link in a folder that is not sticky")
            << Setup::ForeignLinkUnshared << "open/picture.bmp" << "mine/victim.bmp" << QString();
    }
    void save()
    {
        QFETCH(Setup, setup);
        QFETCH(QString, target);
        QFETCH(QString, guarded);
        QFETCH(QString, message);
        bool mountRefused = false;
        const QString failure = prepare(setup, mountRefused);
        if (mountRefused)
            QSKIP(qPrintable("needs root to mount a tmpfs: " + failure));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        const QString targetPath = path(target);
        const QString guardedPath = path(guarded);
        const QString targetFolder = QFileInfo(targetPath).absolutePath();
        const QString guardedFolder = QFileInfo(guardedPath).absolutePath();
        const std::optional<QByteArray> before = contents(guardedPath);
        const QStringList targetFolderBefore = entries(targetFolder);
        const QStringList guardedFolderBefore = entries(guardedFolder);
        const QString linkBefore = QFile::symLinkTarget(targetPath);

        const QImage image = picture();
        const std::optional<QString> error = saveAsUser(image, targetPath);

        // A link stays a link to the same place, whatever the outcome.
        QCOMPARE(QFile::symLinkTarget(targetPath), linkBefore);
        if (message.isEmpty()) {
            QVERIFY2(!error, qPrintable(error.value_or(QString())));
            const QImage written(guardedPath, "BMP");
            QVERIFY(written.convertToFormat(QImage::Format_RGB32) == image);
            // Only the target itself is new, and only when it was not there.
            QStringList expected = targetFolderBefore;
            if (!before)
                expected.append(QFileInfo(targetPath).fileName());
            expected.sort();
            QCOMPARE(entries(targetFolder), expected);
            return;
        }
        // Nothing written: the old file as it was, no file where there was
        // none, no new file left behind.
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
        QVERIFY2(error->contains(QString(message).replace("{dir}", m_root->path())), qPrintable(*error));
    }
};

#else // the targets are set up with Linux mounts

class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QSKIP("the faulty targets are set up with Linux mounts"); }
};
#endif

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
