// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/save_file.h"

#include "platform/errors.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringView>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {
// As many links as the kernel follows in one name.
constexpr int kMaxLinks = 40;

class TFd {
public:
    TFd() = default;
    explicit TFd(int fd) : FFd(fd) {}
    TFd(TFd&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
    TFd& operator=(TFd&& other) noexcept
    {
        std::swap(FFd, other.FFd);
        return *this;
    }
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    int Get() const { return FFd; }
    explicit operator bool() const { return FFd >= 0; }
    // close() is where some file systems report a write that failed.
    bool Close() { return ::close(std::exchange(FFd, -1)) == 0; }

private:
    int FFd = -1;
};

// Where a name leads once links are followed: a name in an open folder, and
// what lies there.
struct TTarget {
    QString Name;  // as the caller gave it, for messages
    TFd Folder;
    struct stat In;  // the folder
    QByteArray Leaf;
    std::optional<struct stat> Object;  // none: a new file
    // A link only the kernel can follow, as /proc/self/fd/1 onto a pipe:
    // the object is opened through it.
    bool ThroughLink = false;
    // A descriptor the program holds, named as one (/dev/stdout): written
    // where it stands, as it was opened (appending after >>), whatever it is.
    int Descriptor = -1;

    bool InPlace() const { return Descriptor >= 0 || (Object && !S_ISREG(Object->st_mode)); }
};

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool LeadToOneFile(const TTarget& a, const TTarget& b)
{
    return (SameFile(a.In, b.In) && a.Leaf == b.Leaf) || (a.Object && b.Object && SameFile(*a.Object, *b.Object));
}

QByteArray ReadLink(int folder, const QByteArray& leaf)
{
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(folder, leaf.constData(), text.data(), text.size());
    return length > 0 && length < text.size() ? text.left(length) : QByteArray();
}

// The kernel's protected-symlinks rule, applied whatever the system's setting:
// in a sticky folder anyone may write to, another user could have planted the
// link to make the caller overwrite a file of its choosing.
void CheckMayFollow(const QString& name, const struct stat& in, const struct stat& link, bool folder = false)
{
    const bool shared = (in.st_mode & S_ISVTX) && (in.st_mode & S_IWOTH);
    if (shared && link.st_uid != ::geteuid() && link.st_uid != in.st_uid)
        throw Exception(
            (folder ? QStringLiteral("ファイル %1 へのフォルダーは誰でも書き込めるフォルダーにある他のユーザーのシンボリックリンクなので、たどりません")
                    : QStringLiteral("ファイル %1 は誰でも書き込めるフォルダーにある他のユーザーのシンボリックリンクなので、たどりません"))
                .arg(name));
}

// A folder opened relative to base one name at a time, so that the rule
// above holds for every link on the way to it, as the kernel's does. links
// counts the links followed; none, with errno set, when a name fails.
TFd WalkTo(int base, const QByteArray& path, const QString& name, int& links)
{
    TFd here(::openat(base, path.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (const QByteArray& part : path.split('/')) {
        if (!here)
            break;
        if (part.isEmpty() || part == ".")
            continue;
        struct stat link, in;
        if (::fstatat(here.Get(), part.constData(), &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode)) {
            if (++links > kMaxLinks || ::fstat(here.Get(), &in) != 0) {
                errno = ELOOP;
                return {};
            }
            CheckMayFollow(name, in, link, true);
            here = WalkTo(here.Get(), ReadLink(here.Get(), part), name, links);
            continue;
        }
        here = TFd(::openat(here.Get(), part.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return here;
}

// The folder of a path, opened relative to base, and the last name in it.
std::pair<TFd, QByteArray> OpenFolder(int base, const QByteArray& path, const QString& name, int& links)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    return {WalkTo(base, folder, name, links), path.mid(slash + 1)};
}

// A directory, a socket or a block device takes no file of ours.
TTarget Writable(TTarget target)
{
    const mode_t kind = target.Object->st_mode;
    if (S_ISDIR(kind))
        throw EFCreateError(target.Name);
    if (!S_ISREG(kind) && !S_ISCHR(kind) && !S_ISFIFO(kind))
        throw Exception(QStringLiteral("ファイル %1 は書き込める種類のファイルではありません").arg(target.Name));
    return target;
}

// After a name that could not be looked up: one too long says so.
[[noreturn]] void ThrowNotFound(const QString& name)
{
    if (errno == ENAMETOOLONG)
        throw ENameTooLong(name, NAME_MAX);
    throw EFCreateError(name);
}

// Follows the links ourselves rather than letting rename() replace them, so
// the rule above is ours to apply.
TTarget Resolve(const QString& name)
{
    const QByteArray path = EncodeFileName(name);
    if (path.isEmpty() || path.contains('\0'))
        throw EFCreateError(name);
    if (const std::optional<int> descriptor = DescriptorNamed(name)) {
        struct stat open;
        if (::fstat(*descriptor, &open) != 0)
            throw EFCreateError(name);
        return {name, {}, {}, "fd:" + QByteArray::number(*descriptor), open, false, *descriptor};
    }
    int links = 0;
    auto [folder, leaf] = OpenFolder(AT_FDCWD, path, name, links);
    for (;; ++links) {
        TTarget target{name, {}, {}, leaf, {}, false};
        struct stat object;
        if (!folder)
            ThrowNotFound(name);
        if (leaf.isEmpty() || links > kMaxLinks || ::fstat(folder.Get(), &target.In) != 0)
            throw EFCreateError(name);
        if (::fstatat(folder.Get(), leaf.constData(), &object, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                ThrowNotFound(name);
            target.Folder = std::move(folder);
            return target;
        }
        if (!S_ISLNK(object.st_mode)) {
            target.Folder = std::move(folder);
            target.Object = object;
            return Writable(std::move(target));
        }
        CheckMayFollow(name, target.In, object);
        auto [next, nextLeaf] = OpenFolder(folder.Get(), ReadLink(folder.Get(), leaf), name, links);
        struct stat there;
        if (next && !nextLeaf.isEmpty() &&
            ::fstatat(next.Get(), nextLeaf.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
            folder = std::move(next);
            leaf = nextLeaf;
            continue;
        }
        // The link names no file: one of the kernel's own, or one that leads nowhere.
        if (::fstatat(folder.Get(), leaf.constData(), &there, 0) != 0) {
            if (errno == ENOENT)
                throw Exception(QStringLiteral("ファイル %1 はリンク先のないシンボリックリンクです").arg(name));
            throw EFCreateError(name);
        }
        target.Folder = std::move(folder);
        target.Object = there;
        target.ThroughLink = true;
        return Writable(std::move(target));
    }
}

// What rename() would refuse once the first targets are replaced: in a sticky
// folder only the file's or the folder's owner (or root) may replace a file,
// nobody an immutable or append-only one, nor a file another is mounted on
// (a bind mount). Whether the folder may be written is shown by the new file
// made in it.
void CheckReplaceable(const TTarget& target)
{
    if (!target.Object || target.InPlace())
        return;
    const uid_t caller = ::geteuid();
    if ((target.In.st_mode & S_ISVTX) && caller != 0 && caller != target.Object->st_uid && caller != target.In.st_uid)
        throw EFCreateError(target.Name);
    constexpr auto kFixed = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    struct statx status;
    const bool known = ::statx(target.Folder.Get(), target.Leaf.constData(), AT_SYMLINK_NOFOLLOW, STATX_TYPE, &status) == 0;
    const auto has = [&](auto attributes) { return known && (status.stx_attributes & status.stx_attributes_mask & attributes); };
    if (has(kFixed))
        throw EFCreateError(target.Name);
    if (has(STATX_ATTR_MOUNT_ROOT))
        throw Exception(QStringLiteral("ファイル %1 には別のファイルがマウントされているので、置き換えられません。"
                                       "Another file is mounted on %1: it can't be replaced")
                            .arg(target.Name));
}

// After a write that failed: a full disk says so.
[[noreturn]] void ThrowWriteError(const QString& name)
{
    if (errno == ENOSPC || errno == EDQUOT)
        throw EDiskFull(name);
    if (errno == EFBIG)
        throw EFileTooLarge(name);
    throw EFCreateError(name);
}

bool WriteAll(int fd, const QByteArray& data)
{
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t written = ::write(fd, data.constData() + done, std::size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

void WriteInPlace(const TTarget& target, const QByteArray& data)
{
    if (target.Descriptor >= 0) {
        if (!WriteAll(target.Descriptor, data))
            ThrowWriteError(target.Name);
        return;
    }
    const int follow = target.ThroughLink ? 0 : O_NOFOLLOW;
    TFd file(::openat(target.Folder.Get(), target.Leaf.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | follow));
    struct stat opened;
    // The same file as checked, not one put in its place since.
    if (!file || ::fstat(file.Get(), &opened) != 0 || !SameFile(opened, *target.Object))
        throw EFCreateError(target.Name);
    if (!WriteAll(file.Get(), data) || !file.Close())
        ThrowWriteError(target.Name);
}

// The signals that end a program whose user or terminal gave up on it.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary files of the saves under way, newest first, for the signal
// handler to remove: each node lives in its TReplacement, and the list
// changes only with the ending signals blocked in this thread.
struct TPending {
    int Folder = -1;
    const char* Name = nullptr;
    std::atomic<TPending*> Next{nullptr};
};
std::atomic<TPending*> Pending{nullptr};

class TEndingSignalsBlocked {
public:
    TEndingSignalsBlocked()
    {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal : kEndingSignals)
            sigaddset(&ending, signal);
        pthread_sigmask(SIG_BLOCK, &ending, &FBefore);
    }
    ~TEndingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &FBefore, nullptr); }

private:
    sigset_t FBefore;
};

extern "C" void RemovePendingAndEnd(int signal)
{
    for (TPending* p = Pending.load(); p; p = p->Next)
        ::unlinkat(p->Folder, p->Name, 0);
    // Ended by the signal, as without the handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A new file beside its target, removed unless it replaces it, also when a
// signal ends the program.
class TReplacement {
public:
    explicit TReplacement(const TTarget& target) : FTarget(target)
    {
        // A replacement starts private: the old file's mode may shut out
        // users whom the default mode would let in.
        const mode_t mode = target.Object ? S_IRUSR | S_IWUSR : 0666;
        const QByteArray stem = Stem(target.Leaf, target.Folder.Get());
        for (int tries = 0; !FFile && tries < 100; ++tries) {
            FName = '.' + stem + '.' + RandomSuffix();
            FFile = TFd(
                ::openat(target.Folder.Get(), FName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
            if (!FFile && errno != EEXIST)
                break;
        }
        if (!FFile) {
            FName.clear();
            throw EFCreateError(target.Name);
        }
        const TEndingSignalsBlocked blocked;
        FPending.Folder = FTarget.Folder.Get();
        FPending.Name = FName.constData();
        FPending.Next.store(Pending.load());
        Pending.store(&FPending);
    }
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;
    ~TReplacement()
    {
        const TEndingSignalsBlocked blocked;
        Forget();
        if (!FName.isEmpty())
            ::unlinkat(FTarget.Folder.Get(), FName.constData(), 0);
    }

    void Write(const QByteArray& data)
    {
        if (!WriteAll(FFile.Get(), data))
            ThrowWriteError(FTarget.Name);
        // Owner, then mode, once the data is in: a write by anyone but root,
        // and a change of owner, clear the setuid and setgid bits.
        if (const auto& old = FTarget.Object) {
            // Only root may give a file to another user; anyone may try a group
            // they belong to. A file system without owners takes the data all the same.
            std::ignore = ::fchown(FFile.Get(), ::geteuid() == 0 ? old->st_uid : uid_t(-1), old->st_gid);
            std::ignore = ::fchmod(FFile.Get(), old->st_mode & 07777);
        }
        if (::fsync(FFile.Get()) != 0 || !FFile.Close())
            ThrowWriteError(FTarget.Name);
    }

    void Replace()
    {
        const TEndingSignalsBlocked blocked;
        if (::renameat(FTarget.Folder.Get(), FName.constData(), FTarget.Folder.Get(), FTarget.Leaf.constData()) != 0)
            throw EFCreateError(FTarget.Name);
        Forget();
        FName.clear();
    }

    // The new name kept through a crash: the folder written to its disk.
    void SyncFolder() const
    {
        const TFd folder(::openat(FTarget.Folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // A file system that keeps no folders on a disk has nothing to sync.
        if (!folder || (::fsync(folder.Get()) != 0 && errno != EINVAL))
            ThrowWriteError(FTarget.Name);
    }

private:
    // The start of the target's name, short enough that a dot before it and a
    // dot and six letters after it make a name the folder takes, cut where a
    // character of UTF-8 begins (some file systems take only UTF-8 names).
    static QByteArray Stem(const QByteArray& leaf, int folder)
    {
        const long most = ::fpathconf(folder, _PC_NAME_MAX);
        qsizetype length = std::min<qsizetype>(leaf.size(), (most > 0 ? most : NAME_MAX) - 8);
        while (length > 0 && length < leaf.size() && (uchar(leaf[length]) & 0xC0) == 0x80)
            --length;
        return leaf.left(std::max<qsizetype>(length, 0));
    }

    static QByteArray RandomSuffix()
    {
        static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        QByteArray suffix(6, Qt::Uninitialized);
        for (char& c : suffix)
            c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        return suffix;
    }

    // Off the list of pending files; only a thread's newest saves are on it.
    void Forget()
    {
        for (std::atomic<TPending*>* link = &Pending; TPending* p = link->load(); link = &p->Next)
            if (p == &FPending) {
                link->store(p->Next.load());
                return;
            }
    }

    const TTarget& FTarget;
    TFd FFile;
    QByteArray FName;  // empty once it replaced the target, or when there is none
    TPending FPending;
};

// A leading byte of UTF-8 and the bytes after it, or 0 when they are no valid
// UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
int Utf8Length(const uchar* bytes, qsizetype left)
{
    const uchar lead = bytes[0];
    if (lead < 0x80)
        return 1;
    int length;
    uchar least = 0x80, most = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = lead == 0xE0 ? 0xA0 : least;
        most = lead == 0xED ? 0x9F : most;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = lead == 0xF0 ? 0x90 : least;
        most = lead == 0xF4 ? 0x8F : most;
    } else {
        return 0;
    }
    if (left < length || bytes[1] < least || bytes[1] > most)
        return 0;
    for (int i = 2; i < length; ++i)
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
    return length;
}

constexpr char16_t kEscape = 0xDC00;  // + a byte of 0x80 to 0xFF
}  // namespace

void SaveFile(const QString& fileName, const std::function<bool(QIODevice&)>& write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer))
        throw EFCreateError(fileName);
    SaveFiles({{fileName, buffer.data()}});
}

void SaveFiles(const std::vector<std::pair<QString, QByteArray>>& files)
{
    std::vector<TTarget> targets;
    for (const auto& file : files)
        targets.push_back(Resolve(file.first));
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (LeadToOneFile(targets[j], targets[i]))
                throw Exception(QStringLiteral("ファイル %1 と %2 は同じファイルです").arg(files[j].first, files[i].first));
    for (const TTarget& target : targets)
        CheckReplaceable(target);

    // A deque never moves what it holds.
    std::deque<TReplacement> replacements;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (!targets[i].InPlace())
            replacements.emplace_back(targets[i]).Write(files[i].second);
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].InPlace())
            WriteInPlace(targets[i], files[i].second);
    for (TReplacement& replacement : replacements)
        replacement.Replace();
    for (const TReplacement& replacement : replacements)
        replacement.SyncFolder();
}

void HandleSavingSignals()
{
    // A write past the size limit (ulimit -f) fails with EFBIG, and one into a
    // pipe whose reader is gone with EPIPE: errors, not the end.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    for (const int signal : kEndingSignals) {
        struct sigaction before;
        // A signal ignored from the start (nohup) stays ignored.
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            struct sigaction handler {};
            handler.sa_handler = RemovePendingAndEnd;
            sigemptyset(&handler.sa_mask);
            ::sigaction(signal, &handler, nullptr);
        }
    }
}

std::optional<int> DescriptorNamed(const QString& name)
{
    static const QRegularExpression named(QStringLiteral("^/(?:dev/(std(in|out|err))|(?:dev|proc/self)/fd/(\\d{1,9}))$"));
    const QRegularExpressionMatch match = named.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    if (match.hasCaptured(3))
        return match.captured(3).toInt();
    return int(QStringList{"in", "out", "err"}.indexOf(match.captured(2)));
}

void WriteStandardOutput(const QByteArray& data)
{
    if (!WriteAll(STDOUT_FILENO, data))
        throw EStandardOutput();
}

bool SameTarget(const QString& a, const QString& b)
{
    const auto resolved = [](const QString& name) -> std::optional<TTarget> {
        try {
            return Resolve(name);
        } catch (const Exception&) {
            return std::nullopt;
        }
    };
    const auto first = resolved(a), second = resolved(b);
    if (first && second)
        return LeadToOneFile(*first, *second);
    return QDir::cleanPath(QDir::current().absoluteFilePath(a)) == QDir::cleanPath(QDir::current().absoluteFilePath(b));
}

QString DecodeFileName(const QByteArray& bytes)
{
    QString name;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = Utf8Length(data + i, bytes.size() - i);
        if (length == 0) {
            name += QChar(char16_t(kEscape + data[i++]));
            continue;
        }
        char32_t code = length == 1 ? data[i] : data[i] & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = code << 6 | (data[i + k] & 0x3F);
        // Not QString::fromUtf8 nor fromUcs4, which drop a byte-order mark.
        name += QChar::fromUcs4(code);
        i += length;
    }
    return name;
}

QByteArray EncodeFileName(const QString& name)
{
    QByteArray bytes;
    qsizetype text = 0;  // where the text since the last escaped byte begins
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= kEscape + 0x80 && c <= kEscape + 0xFF && (i == 0 || !name[i - 1].isHighSurrogate())) {
            bytes += QStringView(name).sliced(text, i - text).toUtf8();
            bytes += char(c - kEscape);
            text = i + 1;
        }
    }
    return bytes + QStringView(name).sliced(text).toUtf8();
}
