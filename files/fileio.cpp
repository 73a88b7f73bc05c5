#include "files/fileio.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "files/textitems.h"

namespace molvane {

namespace {

mode_t CurrentUmask() {
  mode_t m = umask(0);
  umask(m);
  return m;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Whether the open file `fd` is still the one named `path`.
bool IsNamed(int fd, const std::string& path) {
  struct stat held {
  }, named{};
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// The longest file name the folder's file system takes.
size_t NameMax(const std::string& folder) {
  const long n = pathconf(folder.c_str(), _PC_NAME_MAX);
  return n > 0 ? static_cast<size_t>(n) : NAME_MAX;
}

// The temporary files that killed saves of `name` left in `folder`. A save
// holds a lock on its temporary file until it is renamed: one that is
// locked belongs to a save still going on (in this program or another
// instance of it) and stays.
void RemoveLeftoverTemporaries(const std::string& folder, const std::string& name) {
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  const size_t nameMax = NameMax(folder);
  std::vector<std::string> found;
  while (dirent* e = readdir(d))
    if (IsSaveTemporaryName(e->d_name, name, nameMax)) found.emplace_back(e->d_name);
  closedir(d);
  for (const std::string& entry : found) {
    const std::string p = folder + entry;
    const int fd = open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        IsNamed(fd, p)) {
      unlink(p.c_str());
    }
    close(fd);
  }
}

// A new temporary file beside the target, locked; -1 when none can be made.
// Another save's clean-up may take the file between its creation and the
// lock: then it is made anew.
int LockedTemporary(const std::string& folder, const std::string& name, std::string& tempPath) {
  const std::string stem = SaveTemporaryStem(name, NameMax(folder));
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::string temp = folder + stem + ".XXXXXX";
    std::vector<char> tmpl(temp.begin(), temp.end());
    tmpl.push_back('\0');
    const int fd = mkstemp(tmpl.data());
    if (fd < 0) return -1;
    tempPath = tmpl.data();
    int locked = -1;
    while ((locked = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked == 0 && IsNamed(fd, tempPath)) return fd;
    close(fd);
  }
  return -1;
}

}  // namespace

namespace {
constexpr size_t kRandom = 6;  // what mkstemp puts in place of "XXXXXX"
}

std::string SaveTemporaryStem(std::string_view name, size_t nameMax) {
  std::string stem = "." + std::string(name);
  if (nameMax > kRandom + 2 && stem.size() + 1 + kRandom > nameMax) stem.resize(nameMax - 1 - kRandom);
  return stem;
}

bool IsSaveTemporaryName(std::string_view entry, std::string_view name, size_t nameMax) {
  const std::string stem = SaveTemporaryStem(name, nameMax);
  if (entry.size() != stem.size() + 1 + kRandom || !entry.starts_with(stem) || entry[stem.size()] != '.') return false;
  for (char c : entry.substr(stem.size() + 1))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::string SystemErrorText(int error) { return std::system_category().message(error); }

ReadFileStatus ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out) {
  out.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? ReadFileStatus::NotFound : ReadFileStatus::Failed;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return ReadFileStatus::Failed;
  }
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    close(fd);
    return ReadFileStatus::TooLarge;
  }
  std::vector<char> buf(64 * 1024);
  for (;;) {
    ssize_t n = read(fd, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return ReadFileStatus::Failed;
    }
    if (n == 0) break;
    out.append(buf.data(), static_cast<size_t>(n));
    if (out.size() > maxBytes) {  // grew while we read it
      close(fd);
      out.clear();
      return ReadFileStatus::TooLarge;
    }
  }
  close(fd);
  return ReadFileStatus::Ok;
}

bool SaveFileAtomically(const std::string& path, const std::string& bytes, int* error) {
  int ignored = 0;
  int& why = error ? *error : ignored;
  why = 0;
  std::string target = path;
  struct stat lst {};
  if (lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) target = resolved;
  }
  struct stat st {};
  bool exists = stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  mode_t mode = exists ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());

  std::string folder = GetFolderPart(target);
  if (folder.empty()) folder = "./";
  const std::string name = GetFileNamePart(target);
  std::string tempPath;
  const int fd = LockedTemporary(folder, name, tempPath);
  if (fd < 0) {
    why = errno;
    return false;
  }
  // The lock is held until the rename, so no clean-up takes the file first.
  const bool ok =
      WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0 && rename(tempPath.c_str(), target.c_str()) == 0;
  if (!ok) {
    why = errno;
    unlink(tempPath.c_str());
  }
  close(fd);  // written and synced already: only the lock goes with it
  if (!ok) return false;
  RemoveLeftoverTemporaries(folder, name);
  return true;
}

bool AppendToFile(const std::string& path, const std::string& bytes) {
  bool created = false;
  int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created = fd >= 0;
  }
  if (fd < 0) return false;
  struct stat st {};
  const bool sized = fstat(fd, &st) == 0;
  bool ok = sized && WriteAll(fd, bytes);
  if (!ok && sized && !created) {
    // Half a record would glue the next one onto it: back to the old end.
    while (ftruncate(fd, st.st_size) != 0 && errno == EINTR) {
    }
  }
  ok = (close(fd) == 0) && ok;
  if (!ok && created) unlink(path.c_str());
  return ok;
}

bool EnsureFolder(const std::string& folder, int* error) {
  int ignored = 0;
  int& why = error ? *error : ignored;
  why = ENOENT;
  if (folder.empty()) return false;
  std::string part;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = folder.find('/', pos + 1);
    part = folder.substr(0, pos);
    if (part.empty()) continue;
    if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
      why = errno;
      return false;
    }
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) {
    why = errno;
    return false;
  }
  why = S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  return why == 0;
}

std::string SetAsideDamagedFile(const std::string& path) {
  for (int k = 1; k <= 99; ++k) {
    const std::string aside = path + (k == 1 ? ".damaged" : ".damaged-" + std::to_string(k));
    struct stat st {};
    if (lstat(aside.c_str(), &st) == 0) continue;  // an earlier damaged file stays too
    if (errno != ENOENT) return {};
    return rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
  }
  return {};
}

WriteAccess CheckWriteAccess(const std::string& path, int& error) {
  error = 0;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return WriteAccess::Free;  // a missing file is not read-only
  // Only the owner may change the mode, and not on a file system that
  // takes no writes at all.
  struct statvfs fs {};
  const bool fsWritable = statvfs(path.c_str(), &fs) != 0 || !(fs.f_flag & ST_RDONLY);
  if (fsWritable && st.st_uid == geteuid() && !(st.st_mode & S_IWUSR)) return WriteAccess::ModeForbids;
  if (access(path.c_str(), W_OK) == 0 || errno == ENOENT) return WriteAccess::Free;
  error = errno;
  return WriteAccess::Refused;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string CurrentDirectory() {
  std::vector<char> buf(PATH_MAX);
  for (;;) {
    if (getcwd(buf.data(), buf.size())) break;
    if (errno != ERANGE) return {};
    buf.resize(buf.size() * 2);
  }
  std::string folder = buf.data();
  if (folder.back() != '/') folder += '/';
  return folder;
}

bool MakeWritable(const std::string& path, int* error) {
  int ignored = 0;
  int& why = error ? *error : ignored;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) != 0) {
    why = errno;
    return false;
  }
  return CheckWriteAccess(path, why) == WriteAccess::Free;
}

}  // namespace molvane
