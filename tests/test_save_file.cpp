// SPDX-License-Identifier: GPL-3.0-or-later
// Saving files: what becomes of a target of every kind, names that lead to
// one file, names that are not UTF-8, and outputs replaced all together or
// not at all.

#include "child_program.h"
#include "platform/errors.h"
#include "platform/save_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <climits>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs the saving functions in this process and karvel-net as a child process against real files,
// links, devices and pipes in temporary folders. A test lays out its targets with Write, Link or
// MakeSharedFolder, saves, and compares the message or exit status first. It then reads the
// targets back by their bytes, and through Lstat by type, mode, owner or inode, while Leftovers
// shows whether a temporary file stayed behind. The helpers mostly use system calls on encoded
// names, so that links and special files are seen as they are. Steps that need root or a mount are
// passed over where those are lacking.
constexpr uid_t kNobody = 65534;
// The tests that start a child with runuser -u nobody count on the system's nobody having the user
// id above: files given to kNobody must belong to that child.
constexpr gid_t kNogroup = 65534;

using TFiles = std::vector<std::pair<QString, QByteArray>>;

// The message SaveFiles raised, or nothing when it saved.
QString Refusal(const TFiles& files)
{
    // An error is turned into its text here, so that a test compares success and refusal alike
    // with one EXPECT_EQ.
    try {
        SaveFiles(files);
        // A null QString compares equal to an empty one, which is what the cases meant to save
        // expect.
        return {};
    } catch (const std::exception& error) {
        return ErrorMessage(error);
    }
}

// Returns a temporary: constData() of it lasts until the end of the full expression, so call it
// inside the system call that uses the name, as done below, and don't keep the pointer.
QByteArray Bytes(const QString& path) { return QFile::encodeName(path); }

// Takes the name as bytes, so that a name that is not UTF-8 can be read too. A file that can't be
// opened gives the text "(unreadable)" and no failure; NamesUpToTheLongestAreSavedAndReplaced
// expects that text for the name that is too long.
QByteArray ReadBytes(const QByteArray& path)
{
    QFile file;
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, where it would otherwise
    // hang the test.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
    // With AutoCloseHandle the QFile owns the descriptor and closes it when it goes out of scope.
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return "(unreadable)";
    return file.readAll();
}

QByteArray Read(const QString& path) { return ReadBytes(Bytes(path)); }

// WriteOnly empties a file that exists, and the QFile's destructor flushes and closes, so the data
// is in place on return. A failed ASSERT leaves this helper alone: the failure is recorded, but
// the calling test goes on.
void Write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(data);
}

// Describes the name itself and not what a link leads to, which the S_ISLNK checks depend on. When
// lstat fails the zeros stay, and none of the S_IS... tests holds.
struct stat Lstat(const QString& path)
{
    struct stat status {};  // st_mode 0: not there
    ::lstat(Bytes(path).constData(), &status);
    return status;
}

// The names in a folder as the system holds them.
QList<QByteArray> Entries(const QString& folder)
{
    // Bytes and not QString, so that a name like "caf\xe9.svg" is compared unchanged. A folder
    // that can't be opened gives an empty list, just as an empty folder does.
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(Bytes(folder).constData())) {
        while (const dirent* entry = ::readdir(dir))
            if (QByteArray(entry->d_name) != "." && QByteArray(entry->d_name) != "..")
                names << entry->d_name;
        ::closedir(dir);
    }
    // readdir() returns names in no set order; sorted, they can be compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Hidden files anywhere under a folder: temporary files left behind.
QStringList Leftovers(const QString& folder)
{
    // Tells a temporary file by the dot its name begins with, so a fixture must not make dot files
    // of its own.
    QStringList hidden;
    // System is needed to list FIFOs, sockets, devices and broken links as well. Links to folders
    // are not entered, since FollowSymlinks is not given.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().startsWith(u'.'))
            hidden << it.filePath();
    }
    return hidden;
}

// Makes a folder like /tmp: writable by all, with the sticky bit, under which a file may be
// replaced by its owner, the folder's owner or root. An owner other than the caller takes root.
void MakeSharedFolder(const QString& path, uid_t owner)
{
    ASSERT_EQ(::mkdir(Bytes(path).constData(), 0700), 0);
    // mkdir() cuts its mode by the umask, so the exact mode is set in a step of its own.
    ASSERT_EQ(::chmod(Bytes(path).constData(), 01777), 0);
    ASSERT_EQ(::chown(Bytes(path).constData(), owner, gid_t(-1)), 0);
}

// The target is stored as given, and a relative one is resolved from the link's own folder:
// "../victim" in shared/d leads to the victim beside shared. The default owner leaves the link the
// caller's, which works without root.
void Link(const QString& target, const QString& path, uid_t owner = ::geteuid())
{
    ASSERT_EQ(::symlink(Bytes(target).constData(), Bytes(path).constData()), 0);
    // lchown() changes the link; chown() would follow it and change the target's owner.
    ASSERT_EQ(::lchown(Bytes(path).constData(), owner, gid_t(-1)), 0);
}

// Each case saves "new 0", "new 1", ... to the names its fixture gives.
TEST(SaveFileTest, EachKindOfTargetIsReplacedWrittenInPlaceOrRefused)
{
    // One kind of target. Make lays out the folder and returns the names to save to, in order;
    // Check looks at the same folder after the save, whether it was refused or not.
    struct Case {
        const char* What;
        // Set where Make gives files to another user or makes a device node, which an ordinary
        // user may not do.
        bool NeedsRoot;
        std::function<QStringList(const QDir&)> Make;
        QString Message;  // none: saved; %1, %2: the names
        std::function<void(const QDir&)> Check;
    };
    const QString cannotCreate = QStringLiteral("ファイル %1 を作成できません");
    // Make opens these and Check reads and closes them, both through captures by reference, so
    // they must be declared outside the cases and outlive them.
    int reader = -1, writer = -1;  // a FIFO's or a pipe's
    const std::vector<Case> cases = {
        {"a regular file is replaced", false,
         [](const QDir& dir) {
             Write(dir.filePath("net.svg"), "old");
             return QStringList{dir.filePath("net.svg")};
         },
         {},
         [](const QDir& dir) {
             EXPECT_EQ(Read(dir.filePath("net.svg")), "new 0");
             EXPECT_EQ(Entries(dir.path()), QList<QByteArray>{"net.svg"});
         }},
        {"a new file is made", false, [](const QDir& dir) { return QStringList{dir.filePath("net.svg")}; }, {},
         [](const QDir& dir) { EXPECT_EQ(Read(dir.filePath("net.svg")), "new 0"); }},
        {"a read-only file keeps its mode", false,
         [](const QDir& dir) {
             // The content must be written before the write permission goes. Replacing the file
             // afterwards takes permission on the folder, not on the file.
             Write(dir.filePath("net.svg"), "old");
             ::chmod(Bytes(dir.filePath("net.svg")).constData(), 0444);
             return QStringList{dir.filePath("net.svg")};
         },
         {},
         [](const QDir& dir) {
             EXPECT_EQ(Read(dir.filePath("net.svg")), "new 0");
             // st_mode holds the file's type beside its permission bits, so the expected value
             // joins both: S_IFREG | 0444.
             EXPECT_EQ(Lstat(dir.filePath("net.svg")).st_mode, S_IFREG | 0444);
         }},
        {"another user's file keeps its owner, group and mode", true,
         [](const QDir& dir) {
             Write(dir.filePath("net.svg"), "old");
             ::chown(Bytes(dir.filePath("net.svg")).constData(), kNobody, kNogroup);
             ::chmod(Bytes(dir.filePath("net.svg")).constData(), 0640);
             return QStringList{dir.filePath("net.svg")};
         },
         {},
         [](const QDir& dir) {
             const struct stat saved = Lstat(dir.filePath("net.svg"));
             EXPECT_EQ(Read(dir.filePath("net.svg")), "new 0");
             // Mode, owner and group are checked apart, since a file newly made by root in the old
             // one's place would start out as root's.
             EXPECT_EQ(saved.st_mode, S_IFREG | 0640);
             EXPECT_EQ(saved.st_uid, kNobody);
             EXPECT_EQ(saved.st_gid, kNogroup);
         }},
        {"a character device is written in place and stays one", true,
         [](const QDir& dir) {
             // /dev/null's device, in a folder of our own.
             EXPECT_EQ(::mknod(Bytes(dir.filePath("null")).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
             return QStringList{dir.filePath("null")};
         },
         {},
         [](const QDir& dir) {
             const struct stat node = Lstat(dir.filePath("null"));
             // A save that put a new file in the node's place would leave a regular file here; the
             // device number below shows that the node is still the same device.
             EXPECT_TRUE(S_ISCHR(node.st_mode));
             EXPECT_EQ(node.st_rdev, makedev(1, 3));
             EXPECT_EQ(Entries(dir.path()), QList<QByteArray>{"null"});
         }},
        {"a FIFO is written in place for its reader", false,
         [&reader](const QDir& dir) {
             EXPECT_EQ(::mkfifo(Bytes(dir.filePath("pipe")).constData(), 0600), 0);
             // The reading end must be open before the save: a writer's open of a FIFO waits for a
             // reader, and none would come in this single thread. O_NONBLOCK lets this open return
             // without a writer.
             reader = ::open(Bytes(dir.filePath("pipe")).constData(), O_RDONLY | O_NONBLOCK);
             return QStringList{dir.filePath("pipe")};
         },
         {},
         [&reader](const QDir& dir) {
             EXPECT_TRUE(S_ISFIFO(Lstat(dir.filePath("pipe")).st_mode));
             char got[16] = {};
             // "new 0" is 5 bytes and has waited in the pipe since the save. The buffer starts as
             // zeros, so the text in it ends with a NUL.
             EXPECT_EQ(::read(reader, got, sizeof got), 5);
             EXPECT_EQ(QByteArray(got), "new 0");
             ::close(reader);
         }},
        {"a pipe through the kernel's own link, as /dev/stdout, is written in place", false,
         [&reader, &writer](const QDir&) {
             int ends[2];
             EXPECT_EQ(::pipe2(ends, O_NONBLOCK), 0);  // a pipe with nothing in it must not hang the test
             reader = ends[0];
             writer = ends[1];
             // Such a link reads as "pipe:[number]", which is no path in any folder, yet opening
             // it reaches the pipe. "self" is this process, where SaveFiles runs.
             return QStringList{QStringLiteral("/proc/self/fd/%1").arg(writer)};
         },
         {},
         [&reader, &writer](const QDir&) {
             char got[16] = {};
             EXPECT_EQ(::read(reader, got, sizeof got), 5);
             EXPECT_EQ(QByteArray(got), "new 0");
             ::close(reader);
             ::close(writer);
         }},
        {"a device that takes no data leaves the other target as it was", true,
         [](const QDir& dir) {
             Write(dir.filePath("net.svg"), "old");
             // /dev/full's device: every write fails for want of space.
             EXPECT_EQ(::mknod(Bytes(dir.filePath("full")).constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
             // The full device comes second, so the regular file ahead of it would already be
             // changed if targets were finished one by one. The message names %2, the device.
             return QStringList{dir.filePath("net.svg"), dir.filePath("full")};
         },
         QStringLiteral("ファイル %2 を作成できません（ディスクがいっぱいです。The disk is full）"),
         [](const QDir& dir) {
             EXPECT_EQ(Read(dir.filePath("net.svg")), "old");
             EXPECT_TRUE(S_ISCHR(Lstat(dir.filePath("full")).st_mode));
         }},
        {"a directory is refused", false,
         [](const QDir& dir) {
             dir.mkdir("net.svg");
             return QStringList{dir.filePath("net.svg")};
         },
         cannotCreate, [](const QDir& dir) { EXPECT_TRUE(S_ISDIR(Lstat(dir.filePath("net.svg")).st_mode)); }},
        {"a socket is refused", false,
         [](const QDir& dir) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray path = Bytes(dir.filePath("socket"));
             // The address was zeroed, so the copied path is followed by a NUL.
             std::copy(path.begin(), path.end(), address.sun_path);
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             // bind() is what makes the socket's file, and the file stays after the descriptor is
             // closed.
             EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
             return QStringList{dir.filePath("socket")};
         },
         QStringLiteral("ファイル %1 は書き込める種類のファイルではありません"),
         [](const QDir& dir) { EXPECT_TRUE(S_ISSOCK(Lstat(dir.filePath("socket")).st_mode)); }},
        {"a link that leads nowhere is refused", false,
         [](const QDir& dir) {
             // The target is never made. Check then finds the link alone, so the save neither
             // created missing.svg nor put a file beside it.
             Link("missing.svg", dir.filePath("net.svg"));
             return QStringList{dir.filePath("net.svg")};
         },
         QStringLiteral("ファイル %1 はリンク先のないシンボリックリンクです"),
         [](const QDir& dir) { EXPECT_EQ(Entries(dir.path()), QList<QByteArray>{"net.svg"}); }},
        {"links to links are followed to the file, and kept", false,
         [](const QDir& dir) {
             dir.mkdir("real");
             Write(dir.filePath("real/net.svg"), "old");
             Link("real/net.svg", dir.filePath("second"));
             // The chain is net.svg, second, real/net.svg: one link with an absolute target and
             // one with a target relative to its folder, so both ways of resolving are passed
             // through.
             Link(dir.filePath("second"), dir.filePath("net.svg"));
             return QStringList{dir.filePath("net.svg")};
         },
         {},
         [](const QDir& dir) {
             EXPECT_EQ(Read(dir.filePath("real/net.svg")), "new 0");
             EXPECT_TRUE(S_ISLNK(Lstat(dir.filePath("net.svg")).st_mode));
             EXPECT_TRUE(S_ISLNK(Lstat(dir.filePath("second")).st_mode));
         }},
        {"another user's link in a sticky folder anyone may write to is refused", true,
         [](const QDir& dir) {
             // The folder is the caller's and the link is nobody's, so the link's owner is neither
             // the caller nor the folder's owner. The cases below change one of these at a time
             // and are followed.
             MakeSharedFolder(dir.filePath("shared"), ::geteuid());
             Write(dir.filePath("real.svg"), "old");
             Link(dir.filePath("real.svg"), dir.filePath("shared/net.svg"), kNobody);
             return QStringList{dir.filePath("shared/net.svg")};
         },
         QStringLiteral("ファイル %1 は誰でも書き込めるフォルダーにある他のユーザーのシンボリックリンクなので、たどりません"),
         [](const QDir& dir) {
             EXPECT_EQ(Read(dir.filePath("real.svg")), "old");
             EXPECT_TRUE(S_ISLNK(Lstat(dir.filePath("shared/net.svg")).st_mode));
         }},
        {"another user's link to a folder, in a sticky folder anyone may write to, is refused", true,
         [](const QDir& dir) {
             MakeSharedFolder(dir.filePath("shared"), ::geteuid());
             dir.mkdir("victim");
             // Here the link is a folder in the middle of the path and not its last part, so
             // looking at the final name alone would not find it.
             Link("../victim", dir.filePath("shared/d"), kNobody);
             return QStringList{dir.filePath("shared/d/net.svg")};
         },
         QStringLiteral("ファイル %1 へのフォルダーは誰でも書き込めるフォルダーにある他のユーザーのシンボリックリンクなので、たどりません"),
         [](const QDir& dir) { EXPECT_TRUE(Entries(dir.filePath("victim")).isEmpty()); }},
        {"the caller's own link to a folder there is followed", false,
         [](const QDir& dir) {
             MakeSharedFolder(dir.filePath("shared"), ::geteuid());
             dir.mkdir("mine");
             Link("../mine", dir.filePath("shared/d"));
             return QStringList{dir.filePath("shared/d/net.svg")};
         },
         {}, [](const QDir& dir) { EXPECT_EQ(Read(dir.filePath("mine/net.svg")), "new 0"); }},
        {"the caller's own link in such a folder is followed", false,
         [](const QDir& dir) {
             MakeSharedFolder(dir.filePath("shared"), ::geteuid());
             Write(dir.filePath("real.svg"), "old");
             Link(dir.filePath("real.svg"), dir.filePath("shared/net.svg"));
             return QStringList{dir.filePath("shared/net.svg")};
         },
         {},
         [](const QDir& dir) {
             EXPECT_EQ(Read(dir.filePath("real.svg")), "new 0");
             EXPECT_TRUE(S_ISLNK(Lstat(dir.filePath("shared/net.svg")).st_mode));
         }},
        {"the folder owner's link in such a folder is followed", true,
         [](const QDir& dir) {
             // The same foreign link as in the refused case, but the folder now belongs to nobody
             // too: a link by the folder's own owner is accepted even when the caller is someone
             // else.
             MakeSharedFolder(dir.filePath("shared"), kNobody);
             Write(dir.filePath("real.svg"), "old");
             Link(dir.filePath("real.svg"), dir.filePath("shared/net.svg"), kNobody);
             return QStringList{dir.filePath("shared/net.svg")};
         },
         {}, [](const QDir& dir) { EXPECT_EQ(Read(dir.filePath("real.svg")), "new 0"); }},
        {"two names for one file through a linked folder are refused", false,
         [](const QDir& dir) {
             dir.mkdir("real");
             Link("real", dir.filePath("lnk"));
             // The file exists, so both names lead to one inode. Its old content must survive, as
             // the refusal comes before either output is written.
             Write(dir.filePath("real/x.out"), "old");
             return QStringList{dir.filePath("real/x.out"), dir.filePath("lnk/x.out")};
         },
         QStringLiteral("ファイル %1 と %2 は同じファイルです"),
         [](const QDir& dir) { EXPECT_EQ(Read(dir.filePath("real/x.out")), "old"); }},
        {"two names for one new file are refused", false,
         [](const QDir& dir) {
             // Here x.out does not exist yet, so there is no inode of it to compare; that real and
             // lnk are one folder has to give the two names away.
             dir.mkdir("real");
             Link("real", dir.filePath("lnk"));
             return QStringList{dir.filePath("lnk/x.out"), dir.filePath("real/x.out")};
         },
         QStringLiteral("ファイル %1 と %2 は同じファイルです"),
         [](const QDir& dir) { EXPECT_TRUE(Entries(dir.filePath("real")).isEmpty()); }},
        {"a name that is not UTF-8 is the file's name", false,
         [](const QDir& dir) { return QStringList{dir.filePath(DecodeFileName("caf\xe9.svg"))}; }, {},
         [](const QDir& dir) {
             EXPECT_EQ(Entries(dir.path()), QList<QByteArray>{"caf\xe9.svg"});
             // The name is joined as bytes, because the stray byte 0xE9 has no place in the UTF-8
             // that Bytes() makes from text.
             EXPECT_EQ(ReadBytes(Bytes(dir.path()) + "/caf\xe9.svg"), "new 0");
         }},
    };
    // Gathered and reported after the loop, since GTEST_SKIP returns from the test and would drop
    // the cases still to come.
    QStringList needRoot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.NeedsRoot && ::geteuid() != 0) {
            needRoot << c.What;
            continue;
        }
        // Each case has a folder of its own, removed at the end of its turn, so names like net.svg
        // can be used again.
        QTemporaryDir temporary;
        ASSERT_TRUE(temporary.isValid());
        const QDir dir(temporary.path());
        const QStringList names = c.Make(dir);
        TFiles files;
        QString expected = c.Message;
        for (const QString& name : names) {
            // The size is read before the entry is added and again after it: the first name gets
            // the content "new 0" and then fills %1, the second gets "new 1" and fills %2.
            files.emplace_back(name, "new " + QByteArray::number(files.size()));
            expected.replace(u'%' + QString::number(files.size()), name);
        }
        EXPECT_EQ(Refusal(files), expected);
        c.Check(dir);
        EXPECT_EQ(Leftovers(dir.path()), QStringList());
    }
    if (!needRoot.isEmpty())
        GTEST_SKIP() << "needs root: " << needRoot.join(u", ").toStdString();
}

// A target with other names is replaced under the name saved to alone.
TEST(SaveFileTest, AHardLinkedTargetLeavesItsOtherNamesTheOldContent)
{
    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    Write(dir.filePath("net.svg"), "old");
    ASSERT_EQ(::link(Bytes(dir.filePath("net.svg")).constData(), Bytes(dir.filePath("other.svg")).constData()), 0);
    EXPECT_EQ(Refusal({{dir.filePath("net.svg"), "new"}}), QString());
    EXPECT_EQ(Read(dir.filePath("net.svg")), "new");
    // The other name still leads to the old inode. Writing into the existing file would have
    // changed both names.
    EXPECT_EQ(Read(dir.filePath("other.svg")), "old");
}

TEST(SaveFileTest, AWriterThatFailsLeavesTheOldFile)
{
    QTemporaryDir temporary;
    const QString name = QDir(temporary.path()).filePath("net.bmp");
    Write(name, "old");
    try {
        // The writer puts out some bytes and then reports failure by returning false, so the part
        // already written must be thrown away.
        SaveFile(name, [](QIODevice& device) {
            device.write("part");
            return false;
        });
        // Reached when SaveFile returns without throwing, which would mean that the false was
        // ignored.
        ADD_FAILURE() << "saved";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("ファイル %1 を作成できません").arg(name));
    }
    EXPECT_EQ(Read(name), "old");
    EXPECT_EQ(Leftovers(temporary.path()), QStringList());
}

// The command line asks this before it makes anything.
TEST(SaveFileTest, SameTargetComparesWhereNamesLead)
{
    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    dir.mkdir("real");
    Link("real", dir.filePath("lnk"));
    Write(dir.filePath("real/x.out"), "old");
    Link(dir.filePath("real/x.out"), dir.filePath("x-link"));
    ASSERT_EQ(::link(Bytes(dir.filePath("real/x.out")).constData(), Bytes(dir.filePath("x-hard")).constData()), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // A second descriptor with another number for the same writing end, so the two /proc names
    // differ while the pipe is one.
    const int error = ::dup(ends[1]);
    struct Case {
        // Taken from the temporary folder; QDir::filePath() returns an absolute name, such as the
        // /proc ones, unchanged.
        QString A, B;
        bool Same;
    };
    // The names cover targets that exist, new files in a folder that exists, and a folder that
    // does not exist. In the last, missing/../missing/x.out still has to match missing/x.out,
    // though there is nothing on disk to look up.
    const std::vector<Case> cases = {
        {"real/x.out", "lnk/x.out", true},
        {"real/x.out", "real/./x.out", true},
        {"real/x.out", "x-link", true},
        {"real/x.out", "x-hard", true},  // two names of one existing file
        // One pipe as standard output and standard error, as after 2>&1.
        {QStringLiteral("/proc/self/fd/%1").arg(ends[1]), QStringLiteral("/proc/self/fd/%1").arg(error), true},
        {"real/new.out", "lnk/new.out", true},
        {"real/x.out", "real/y.out", false},
        {"real/new.out", "lnk/other.out", false},
        {"missing/x.out", "missing/../missing/x.out", true},
        {"missing/x.out", "missing/y.out", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameTarget(dir.filePath(c.A), dir.filePath(c.B)), c.Same)
            << c.A.toStdString() << " and " << c.B.toStdString();
    for (const int fd : {ends[0], ends[1], error})
        ::close(fd);
}

// Bytes that are no UTF-8 survive the trip to text and back; text is UTF-8.
TEST(SaveFileTest, FileNamesDecodeAndEncodeWithoutLoss)
{
    struct Case {
        QByteArray Bytes;
        QString Text;
    };
    const auto text = [](std::u16string_view units) { return QStringView(units).toString(); };
    // A byte that is no part of valid UTF-8 becomes the unit 0xDC00 plus the byte: 0xE9 gives
    // U+DCE9. A bad sequence is escaped byte by byte, so the two bytes of an overlong "/" give two
    // units, and the valid text around it is decoded as usual.
    const std::vector<Case> cases = {
        {"net.svg", "net.svg"},
        {"caf\xc3\xa9.svg", text(u"caf\u00e9.svg")},
        {"caf\xe9.svg", text(u"caf\xdce9.svg")},
        {"\xef\xbb\xbf" "bom", text(u"\ufeffbom")},
        {"\xf0\x9f\x93\x90", text(u"\U0001F4D0")},
        // Its second half is U+DC80, which must not read as the escaped byte 0x80.
        {"\xf0\x90\x82\x80", text(u"\U00010080")},
        {"\xc0\xaf", text(u"\xdcc0\xdcaf")},                  // overlong "/"
        {"\xed\xa0\x80", text(u"\xdced\xdca0\xdc80")},        // a surrogate
        {"\xf4\x90\x80\x80", text(u"\xdcf4\xdc90\xdc80\xdc80")},  // past U+10FFFF
        {"x\xe2\x82", text(u"x\xdce2\xdc82")},                // cut short
        {"\x80\xc3\xa9", text(u"\xdc80\u00e9")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeFileName(c.Bytes), c.Text) << c.Bytes.toHex().toStdString();
        // Encodes the expected text and not the decoded one, so a fault in one direction does not
        // hide or cause a failure in the other.
        EXPECT_EQ(EncodeFileName(c.Text), c.Bytes) << c.Bytes.toHex().toStdString();
    }
}

TEST(SaveFileTest, KarvelNetWritesTheNameItIsGiven)
{
    QTemporaryDir temporary;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Gives the child a UTF-8 locale whatever the test itself runs in, so that the lone byte 0xE9
    // is an invalid one there.
    environment.insert("LC_ALL", "C.UTF-8");
    // QProcess passes its arguments as UTF-8: the shell makes the byte 0xE9.
    const TRun run = RunChild(QStringLiteral("sh"),
                              {"-c", R"sh(cd "$1" && exec "$0" 71.8 224.1 53.8 --svg "$(printf 'caf\351.svg')")sh",
                               QStringLiteral(KARVEL_NET_PATH), temporary.path()},
                              environment);
    // The shell changes to the folder and then becomes karvel-net through exec, so this is the
    // program's own status, or the shell's if the cd failed.
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    // printf's octal \351 is 3 * 64 + 5 * 8 + 1 = 233, the byte 0xE9. It must arrive neither
    // replaced nor turned into the two bytes of a UTF-8 é.
    EXPECT_EQ(Entries(temporary.path()), QList<QByteArray>{"caf\xe9.svg"});
    EXPECT_TRUE(ReadBytes(Bytes(temporary.path()) + "/caf\xe9.svg").contains("<svg"));
}

// A replaced file keeps its whole mode, setuid, setgid and sticky bits too:
// saved here, and by their owner who is not root (whose writes and changes
// of owner would clear them).
TEST(SaveFileTest, AReplacedFileKeepsItsSpecialBits)
{
    const mode_t modes[] = {04755, 02755, 01755, 06755, 01777};
    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    // QTemporaryDir makes its folder for its owner alone. The child running as nobody must be able
    // to enter it and to make and rename files in it, and without a sticky bit it may replace what
    // it finds.
    ASSERT_EQ(::chmod(Bytes(dir.path()).constData(), 0777), 0);
    const bool root = ::geteuid() == 0;
    for (const mode_t mode : modes) {
        // The mode is written in octal: 04755 gives net-4755.svg, so each mode has a file of its
        // own.
        const QString name = dir.filePath(QStringLiteral("net-%1.svg").arg(mode, 0, 8));
        Write(name, "old");
        // Set after the content is written, because a write by a user who is not root clears the
        // setuid and setgid bits.
        ASSERT_EQ(::chmod(Bytes(name).constData(), mode), 0);
        EXPECT_EQ(Refusal({{name, "new"}}), QString());
        EXPECT_EQ(Read(name), "new");
        EXPECT_EQ(Lstat(name).st_mode, S_IFREG | mode) << std::oct << mode << " saved here";
        if (!root)
            continue;
        ASSERT_EQ(::chown(Bytes(name).constData(), kNobody, kNogroup), 0);
        // chown() clears setuid and setgid on an executable file, so the mode is set once more
        // after the change of owner; without this the child would start from a file that had lost
        // its bits.
        ASSERT_EQ(::chmod(Bytes(name).constData(), mode), 0);
        const TRun run = RunChild("runuser", {"-u", "nobody", "--", KARVEL_NET_PATH, "1", "2", "3", "--svg", name});
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_TRUE(Read(name).contains("<svg"));
        EXPECT_EQ(Lstat(name).st_mode, S_IFREG | mode) << std::oct << mode << " saved by its owner, nobody";
    }
    EXPECT_EQ(Leftovers(dir.path()), QStringList());
    if (!root)
        GTEST_SKIP() << "needs root to save as the file's owner who is not root";
}

// Every name a folder takes is saved and replaced, the temporary file's name
// beside it included; one byte more is refused, saying why.
TEST(SaveFileTest, NamesUpToTheLongestAreSavedAndReplaced)
{
    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    for (int length = 250; length <= 256; ++length) {
        SCOPED_TRACE(length);
        // The letters are ASCII, so characters count as bytes: for 250 there are 246 n's and the 4
        // of ".svg". Lengths just under the limit matter because a temporary name made by adding
        // to the target's would pass 255 bytes before the target's does.
        const QString name = dir.filePath(QString(length - 4, u'n') + ".svg");
        const QString refusal = length <= NAME_MAX
                                    ? QString()
                                    : QStringLiteral("ファイル %1 を作成できません（名前が長すぎます。名前は 255 バイトまでです。"
                                                     "A name is too long: at most 255 bytes）")
                                          .arg(name);
        EXPECT_EQ(Refusal({{name, "new"}}), refusal) << "a new file";
        // Saves over the file the line above has made. At 256 bytes nothing was made, and the same
        // refusal is expected again.
        EXPECT_EQ(Refusal({{name, "newer"}}), refusal) << "replaced";
        EXPECT_EQ(Read(name), length <= NAME_MAX ? "newer" : "(unreadable)");
    }
    EXPECT_EQ(Leftovers(dir.path()), QStringList());
}

// A descriptor's name writes to the descriptor as the shell opened it, after
// >> at the end of the file, which stays the file it was; one stream is one
// output.
TEST(SaveFileTest, ADescriptorsNameWritesWhereItStands)
{
    // In Shell, $0 is karvel-net. The last case sends both streams to a file, keeps the status in
    // s, copies the file to standard error and exits with s, so that Err and Status can be checked
    // as in the others.
    const struct {
        const char* What;
        QString Shell;  // in a folder holding build.log, "log"
        int Status;
        QString Err;  // its start
    } cases[] = {
        {"/dev/stdout after >>", R"("$0" 1 2 3 --svg /dev/stdout >> build.log)", 0, {}},
        {"/dev/stderr after 2>>", R"("$0" 1 2 3 --svg /dev/stderr 2>> build.log)", 0, {}},
        {"/dev/fd/3 after 3>>", R"("$0" 1 2 3 --svg /dev/fd/3 3>> build.log)", 0, {}},
        {"- and /dev/stdout", R"("$0" 1 2 3 --svg - --dxf /dev/stdout)", 2, "二つの出力に同じファイル"},
        {"/dev/stdout and the report", R"("$0" 1 2 3 --dxf /dev/stdout --json)", 2, "標準出力（-）には"},
        {"/dev/stdout and /dev/stderr after 2>&1", R"("$0" 1 2 3 --svg /dev/stderr --dxf /dev/stdout > both 2>&1; s=$?; cat both >&2; exit $s)",
         2, "二つの出力に同じファイル"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        QTemporaryDir temporary;
        const QDir dir(temporary.path());
        Write(dir.filePath("build.log"), "log\n");
        // Kept for its inode number: a save that replaced the file by a new one would change it
        // even if the content came out right.
        const struct stat before = Lstat(dir.filePath("build.log"));
        const TRun run = RunChild("sh", {"-c", c.Shell, KARVEL_NET_PATH}, QProcessEnvironment::systemEnvironment(), 60000,
                                  dir.path());
        EXPECT_EQ(run.Status, c.Status) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.startsWith(c.Err)) << run.Err.toStdString();
        const QByteArray log = Read(dir.filePath("build.log"));
        // After a save the old line must still come first with the whole SVG behind it, which
        // shows appending and not truncation. The refused cases must leave the log as it was.
        EXPECT_TRUE(c.Status == 0 ? log.startsWith("log\n<?xml") && log.endsWith("</svg>\n") : log == "log\n")
            << log.left(40).toStdString();
        EXPECT_EQ(Lstat(dir.filePath("build.log")).st_ino, before.st_ino) << "the same file, not a new one";
    }
}

// karvel-net's files are written whole or not at all, whatever stops the
// writing: the size limit a shell sets (ulimit -f, whose SIGXFSZ must not end
// the program), a full disk, or a full TMPDIR, which a DXF made in memory
// never touches.
TEST(SaveFileTest, KarvelNetWritesEveryByteOrKeepsTheOldFile)
{
    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    const QString small = dir.filePath("small");
    ASSERT_TRUE(dir.mkdir("small"));
    // Failing to mount is no failure of the test: the cases that need the small disk are left out
    // and the test is marked skipped at its end.
    const bool mounted = RunChild("mount", {"-t", "tmpfs", "-o", "size=32k", "tmpfs", small}).Status == 0;
    const QStringList hopper = {"300", "2400", "1500", "--pieces", "30", "--dxf"};
    const QString whole = dir.filePath("whole.dxf");
    ASSERT_EQ(RunChild(KARVEL_NET_PATH, hopper + QStringList{whole}).Status, 0);
    // The cases below need an output larger than their limits. The disk holds 32 KiB, and ulimit
    // -f 20 allows 10 or 20 KiB, as shells count blocks of 512 or 1024 bytes; more than 64 KiB
    // passes them all.
    ASSERT_GT(Read(whole).size(), 64 << 10);
    struct Case {
        const char* What;
        bool NeedsTheSmallDisk;
        QString Shell;  // $0 karvel-net, $t the target, $@ the hopper's arguments
        QString Target;
        int Status;
        QString Err;  // %1: the target
    };
    const std::vector<Case> cases = {
        {"past the file size limit", false, R"(ulimit -f 20 && exec "$0" "$@" "$t")", dir.filePath("net.dxf"), 1,
         "ファイル %1 を作成できません（ファイルの大きさの上限を超えます。The file size limit is exceeded）."},
        {"onto a full disk", true, R"(exec "$0" "$@" "$t")", small + "/net.dxf", 1,
         "ファイル %1 を作成できません（ディスクがいっぱいです。The disk is full）."},
        {"with a TMPDIR too small for it", true, R"(TMPDIR=$(dirname "$t")/small exec "$0" "$@" "$t")", dir.filePath("net.dxf"), 0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.NeedsTheSmallDisk && !mounted)
            continue;
        Write(c.Target, "old");
        // The shell gets the target as $1 and the hopper's arguments after it. Once t is set and
        // $1 shifted away, "$@" ends in --dxf, so the "$t" behind it becomes that option's file
        // name.
        const TRun run =
            RunChild("sh", QStringList{"-c", "t=$1; shift; " + c.Shell, KARVEL_NET_PATH, c.Target} + hopper);
        EXPECT_EQ(run.Status, c.Status) << run.Err.toStdString();
        EXPECT_EQ(run.Err.trimmed(), QString(c.Err).replace("%1", c.Target));
        // The file made without limits is the measure for a save that succeeds, so the same
        // arguments must give the same bytes on each run.
        EXPECT_EQ(Read(c.Target), c.Status == 0 ? Read(whole) : QByteArray("old"));
        EXPECT_EQ(Leftovers(dir.path()), QStringList());
        // Two of the cases share one target, and the small disk has little room, so nothing is
        // left for the next case.
        QFile::remove(c.Target);
    }
    // Unmounted before the temporary folder goes out of scope, since a folder with something
    // mounted on it can't be removed.
    if (mounted)
        RunChild("umount", {small});
    else
        GTEST_SKIP() << "no small disk to fill here (mounting needs root)";
}

// A save that a signal ends leaves no temporary file: here the DXF waits
// beside its target while the SVG goes to a FIFO that nobody reads.
TEST(SaveFileTest, TheSignalsThatEndASaveRemoveItsTemporaryFiles)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        QTemporaryDir temporary;
        const QDir dir(temporary.path());
        // Opening a FIFO to write waits until someone reads it. That holds karvel-net in the
        // middle of its save, so the signal arrives while the temporary file is there.
        ASSERT_EQ(::mkfifo(Bytes(dir.filePath("pipe")).constData(), 0600), 0);
        QProcess process;
        process.start(KARVEL_NET_PATH, {"71.8", "224.1", "53.8", "--dxf", dir.filePath("net.dxf"), "--svg",
                                         dir.filePath("pipe")});
        ASSERT_TRUE(process.waitForStarted());
        // Looks every 10 ms for up to 1000 turns, about 10 seconds, and goes on as soon as the
        // temporary file appears.
        for (int i = 0; i < 1000 && Leftovers(dir.path()).isEmpty(); ++i)
            QThread::msleep(10);
        // One and not two: the FIFO is written in place and has no temporary file.
        ASSERT_EQ(Leftovers(dir.path()).size(), 1) << "the DXF's temporary file";
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(10000));
        // Qt reports CrashExit when a signal ended the process, so cleaning up and then calling
        // exit() would not pass.
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "ended by the signal, as without a handler";
        // Neither the temporary file nor a net.dxf is there: the waiting output was dropped, not
        // put in place.
        EXPECT_EQ(Entries(dir.path()), QList<QByteArray>{"pipe"});
    }
}

// A reader that quits early closes the pipe: an error, status 1, not SIGPIPE.
TEST(SaveFileTest, AClosedStandardOutputIsAnError)
{
    // More than a pipe holds (64 KiB), so that the writer meets the closed end.
    const TRun run = RunChild("sh", {"-c", R"({ "$0" 300 2400 1500 --pieces 30 --dxf -; echo "status $?" >&2; } | head -c 1)",
                                     KARVEL_NET_PATH});
    // A pipeline's status is that of its last command, here head, so the shell prints karvel-net's
    // own to standard error, where it follows the program's message.
    EXPECT_EQ(run.Err, EStandardOutput().Message() + "\nstatus 1\n");
}

// In a sticky folder the caller may create files but not replace another
// user's: the first output must not be replaced before that is found.
TEST(SaveFileTest, ASecondTargetTheCallerMayNotReplaceLeavesTheFirstAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to run as another user";
    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    // Lets nobody pass through the temporary folder, which QTemporaryDir made for its owner alone,
    // to reach mine and shared.
    ASSERT_EQ(::chmod(Bytes(dir.path()).constData(), 0755), 0);
    const QString mine = dir.filePath("mine"), svg = dir.filePath("mine/net.svg"), dxf = dir.filePath("shared/net.dxf");
    ASSERT_TRUE(dir.mkdir("mine"));
    Write(svg, "keep");
    // The first target and its folder are nobody's, so that output could be replaced without
    // trouble and the second alone is the cause of the refusal.
    for (const QString& path : {mine, svg})
        ASSERT_EQ(::chown(Bytes(path).constData(), kNobody, kNogroup), 0);
    // Folder and net.dxf both belong to root, so under the sticky bit nobody may make files here
    // but not rename one over net.dxf.
    MakeSharedFolder(dir.filePath("shared"), 0);
    Write(dxf, "keep");
    ASSERT_EQ(::chmod(Bytes(dxf).constData(), 0666), 0);  // nobody may write it, not replace it

    const TRun run = RunChild(QStringLiteral("runuser"), {"-u", "nobody", "--", QStringLiteral(KARVEL_NET_PATH), "71.8",
                                                          "224.1", "53.8", "--svg", svg, "--dxf", dxf});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.trimmed(), QStringLiteral("ファイル %1 を作成できません.").arg(dxf));
    // The SVG could have been replaced, so its old content shows that the second target was tried
    // before the first was changed.
    EXPECT_EQ(Read(svg), "keep");
    EXPECT_EQ(Read(dxf), "keep");
    EXPECT_EQ(Leftovers(dir.path()), QStringList());
}

// What no caller may replace, found before the first target is: an
// immutable file (not even root may change it), and a file another is
// mounted on, which rename() can't take away.
TEST(SaveFileTest, ASecondTargetThatCantBeReplacedLeavesTheFirstAsItWas)
{
    // Program run with Fix makes the second target irreplaceable, and with Undo frees it again,
    // both with the target's name as the last argument.
    struct Case {
        const char* Name;
        QString Program;
        QStringList Fix, Undo;  // arguments before and after the target's name
        QString Refusal;        // %1 the target's name
    };
    QTemporaryDir temporary;
    const QDir dir(temporary.path());
    const QString other = dir.filePath("other.dxf");
    // The file mounted over the target. Its content differs from "keep", so a read of net.dxf
    // tells which of the two files is seen.
    Write(other, "mounted");
    const Case cases[] = {
        {"an immutable file", "chattr", {"+i"}, {"-i"}, QStringLiteral("ファイル %1 を作成できません")},
        {"a file mounted on", "mount", {"--bind", other}, {}, QStringLiteral("ファイル %1 には別のファイルがマウントされているので、"
                                                                       "置き換えられません。Another file is mounted on %1: it can't be replaced")},
    };
    int tried = 0;
    for (const Case& c : cases) {
        const QString first = dir.filePath("net.svg"), second = dir.filePath("net.dxf");
        Write(first, "keep");
        Write(second, "keep");
        // Fails without root, and chattr also where the file system has no such attribute; the
        // case is then passed over and not counted in tried.
        if (RunChild(c.Program, c.Fix + QStringList{second}).Status != 0)
            continue;  // that needs root
        ++tried;
        // Read after the change above: "keep" for the immutable file, but "mounted" for the one
        // mounted on.
        const QString before = Read(second);
        const QString refusal = Refusal({{first, "new"}, {second, "new"}});
        const QString after = Read(second);
        // Undone before the checks, with the results already held in variables, so that the next
        // case can write the file again and the folder can be removed. Undoing a mount takes
        // another program, umount, with the target alone.
        RunChild(c.Program == u"mount" ? QStringLiteral("umount") : c.Program, c.Undo + QStringList{second});
        // arg() fills each %1, and the mount's message holds two, one in each language.
        EXPECT_EQ(refusal, c.Refusal.arg(second)) << c.Name;
        EXPECT_EQ(Read(first), "keep") << c.Name;
        EXPECT_EQ(after, before) << c.Name;
        EXPECT_EQ(Leftovers(dir.path()), QStringList()) << c.Name;
    }
    if (tried == 0)
        GTEST_SKIP() << "no immutable files or mounts here (they need root)";
}

}  // namespace
