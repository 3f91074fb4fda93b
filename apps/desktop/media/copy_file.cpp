/*
 * Copies a regular file into a destination that it creates and never overwrites. copy_to_new_file
 * opens the source without blocking, checks with fstat that it is a regular file, restores
 * blocking reads, creates the destination exclusively and hands both descriptors to copy_contents.
 * That helper tries copy_file_range first and falls back to a read/write loop when the kernel or
 * filesystem cannot do it. Fd closes descriptors on the early returns, and a copy or close that
 * fails removes the partial destination.
 */
#include "media/copy_file.hpp"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cr::desktop {

namespace {

// Owns one descriptor, where negative means none; release gives it up so that the caller can check
// the result of close.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { int fd = fd_; fd_ = -1; return fd; }

 private:
  int fd_;
};

// Builds a message such as "Could not open <path>: " followed by the errno text.
std::string describe(const char* what, const std::filesystem::path& p, int err) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(err);
}

// Copies everything from in to out; 0 on success, else errno.
int copy_contents(int in, int out, std::uint64_t& copied) {
  for (;;) {
    // Null offsets make the call advance both file positions, up to 1 GiB each call; 0 means the
    // end of the source.
    ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t{1} << 30, 0);
    if (n == 0) return 0;
    if (n > 0) { copied += static_cast<std::uint64_t>(n); continue; }
    if (errno == EINTR) continue;
    // These errors mean copy_file_range cannot serve this pair, for example across filesystems
    // (EXDEV). The fallback reads from the current positions, so bytes already copied are not
    // copied again.
    if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) break;
    return errno;
  }
  std::vector<char> buffer(std::size_t{1} << 20);
  for (;;) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // write may take only part of the chunk, so it repeats until the whole chunk is written; EINTR
    // retries.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += w;
    }
    copied += static_cast<std::uint64_t>(n);
  }
}

}  // namespace

Expected<std::uint64_t, std::string> copy_to_new_file(const std::filesystem::path& source,
                                                      const std::filesystem::path& destination) {
  // Non-blocking open: opening a FIFO must not wait for a writer.
  Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (in.get() < 0) return unexpected(describe("Could not open", source, errno));
  struct stat st;
  if (::fstat(in.get(), &st) != 0) return unexpected(describe("Could not read", source, errno));
  // Checked on the open descriptor, so the file checked is the one read.
  if (!S_ISREG(st.st_mode)) return unexpected(source.string() + " is not a regular file");
  int flags = ::fcntl(in.get(), F_GETFL);
  // Reads go back to blocking for the copy.
  if (flags >= 0) ::fcntl(in.get(), F_SETFL, flags & ~O_NONBLOCK);

  // O_EXCL makes the open fail when the destination already exists; the 0644 mode is still
  // narrowed by the umask.
  Fd out(::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (out.get() < 0) return unexpected(describe("Could not create", destination, errno));

  std::uint64_t copied = 0;
  int err = copy_contents(in.get(), out.get(), copied);
  // close can report a failed write, so its error counts unless an earlier error is already kept.
  if (::close(out.release()) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(destination.c_str());
    return unexpected(describe("Could not copy", source, err));
  }
  return copied;
}

}  // namespace cr::desktop
