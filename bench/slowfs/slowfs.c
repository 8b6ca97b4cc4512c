// SPDX-License-Identifier: GPL-3.0-or-later
// A pass-through FUSE file system whose writes and fsyncs take as long as a stalled SD card's:
// each waits the milliseconds written in BACKING/.delay_ms (0 when missing), read at each call,
// so a benchmark can stall the disk at a moment of its choosing.
//
//   slowfs BACKING MOUNTPOINT        (foreground; fusermount3 -u MOUNTPOINT ends it)
#define FUSE_USE_VERSION 31
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

// Set once by main, before the FUSE loop starts, and only read by the handlers. It holds an
// absolute path, so lookups don't depend on the working directory.
static char backing[PATH_MAX];

// FUSE paths start with a slash, so plain joining is enough: backing /srv/b and path /x.db give
// /srv/b/x.db. The out buffer must hold PATH_MAX bytes.
static void real(char *out, const char *path) {
  snprintf(out, PATH_MAX, "%s%s", backing, path);
}

// Opens the control file in the backing folder directly, not through the mount, so reading it
// never comes back into these handlers. A missing file, text that is no number, zero or a negative
// value means no wait.
static void stall(void) {
  char p[PATH_MAX + 16];
  snprintf(p, sizeof p, "%s/.delay_ms", backing);
  FILE *f = fopen(p, "r");
  long ms = 0;
  if (f) {
    if (fscanf(f, "%ld", &ms) != 1)
      ms = 0;
    fclose(f);
  }
  if (ms > 0) {
    // tv_nsec must stay below one second, hence the split: 1500 ms becomes 1 s and 500000000 ns.
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
  }
}

static int fs_getattr(const char *path, struct stat *st, struct fuse_file_info *fi) {
  (void)fi;
  char p[PATH_MAX];
  real(p, path);
  // lstat describes a symbolic link itself, not its target.
  return lstat(p, st) == 0 ? 0 : -errno;
}

static int fs_readdir(const char *path, void *buf, fuse_fill_dir_t fill, off_t off,
                      struct fuse_file_info *fi, enum fuse_readdir_flags flags) {
  (void)off, (void)fi, (void)flags;
  char p[PATH_MAX];
  real(p, path);
  DIR *d = opendir(p);
  if (!d)
    return -errno;
  struct dirent *e;
  // Passing offset 0 to fill asks for the whole listing in one pass, which is why off can be
  // ignored.
  while ((e = readdir(d)))
    fill(buf, e->d_name, NULL, 0, 0);
  closedir(d);
  return 0;
}

static int fs_open(const char *path, struct fuse_file_info *fi) {
  char p[PATH_MAX];
  real(p, path);
  int fd = open(p, fi->flags);
  if (fd < 0)
    return -errno;
  // The descriptor travels in fh to read, write, fsync and truncate, until fs_release closes it.
  fi->fh = (uint64_t)fd;
  return 0;
}

static int fs_create(const char *path, mode_t mode, struct fuse_file_info *fi) {
  char p[PATH_MAX];
  real(p, path);
  int fd = open(p, fi->flags | O_CREAT, mode);
  if (fd < 0)
    return -errno;
  fi->fh = (uint64_t)fd;
  return 0;
}

static int fs_read(const char *path, char *buf, size_t n, off_t off, struct fuse_file_info *fi) {
  (void)path;
  // pread takes its own offset, so requests sharing a handle don't disturb each other's position.
  ssize_t r = pread((int)fi->fh, buf, n, off);
  return r < 0 ? -errno : (int)r;
}

static int fs_write(const char *path, const char *buf, size_t n, off_t off,
                    struct fuse_file_info *fi) {
  (void)path;
  // The wait is per FUSE request: a large write that the kernel splits waits once for each part.
  stall();
  ssize_t r = pwrite((int)fi->fh, buf, n, off);
  return r < 0 ? -errno : (int)r;
}

static int fs_fsync(const char *path, int datasync, struct fuse_file_info *fi) {
  (void)path;
  stall();
  int r = datasync ? fdatasync((int)fi->fh) : fsync((int)fi->fh);
  return r < 0 ? -errno : 0;
}

static int fs_release(const char *path, struct fuse_file_info *fi) {
  (void)path;
  close((int)fi->fh);
  return 0;
}

static int fs_truncate(const char *path, off_t size, struct fuse_file_info *fi) {
  int r;
  // fi is null when the file is truncated by path, without an open handle.
  if (fi) {
    r = ftruncate((int)fi->fh, size);
  } else {
    char p[PATH_MAX];
    real(p, path);
    r = truncate(p, size);
  }
  return r < 0 ? -errno : 0;
}

static int fs_unlink(const char *path) {
  char p[PATH_MAX];
  real(p, path);
  return unlink(p) == 0 ? 0 : -errno;
}

static int fs_mkdir(const char *path, mode_t mode) {
  char p[PATH_MAX];
  real(p, path);
  return mkdir(p, mode) == 0 ? 0 : -errno;
}

static int fs_rmdir(const char *path) {
  char p[PATH_MAX];
  real(p, path);
  return rmdir(p) == 0 ? 0 : -errno;
}

static int fs_rename(const char *from, const char *to, unsigned int flags) {
  // Plain rename cannot honour flags such as RENAME_NOREPLACE, so they are refused rather than
  // ignored.
  if (flags)
    return -EINVAL;
  char a[PATH_MAX], b[PATH_MAX];
  real(a, from);
  real(b, to);
  return rename(a, b) == 0 ? 0 : -errno;
}

static int fs_utimens(const char *path, const struct timespec tv[2], struct fuse_file_info *fi) {
  (void)fi;
  char p[PATH_MAX];
  real(p, path);
  return utimensat(AT_FDCWD, p, tv, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : -errno;
}

static int fs_access(const char *path, int mask) {
  char p[PATH_MAX];
  real(p, path);
  return access(p, mask) == 0 ? 0 : -errno;
}

// Only write and fsync call stall; reads, truncation and directory changes run at the backing
// disk's speed.
static const struct fuse_operations ops = {
    .getattr = fs_getattr,
    .mkdir = fs_mkdir,
    .unlink = fs_unlink,
    .rmdir = fs_rmdir,
    .rename = fs_rename,
    .truncate = fs_truncate,
    .open = fs_open,
    .read = fs_read,
    .write = fs_write,
    .release = fs_release,
    .fsync = fs_fsync,
    .readdir = fs_readdir,
    .access = fs_access,
    .create = fs_create,
    .utimens = fs_utimens,
};

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: slowfs BACKING MOUNTPOINT\n");
    return 2;
  }
  if (!realpath(argv[1], backing)) {
    perror(argv[1]);
    return 2;
  }
  // default_permissions has the kernel check access against the modes fs_getattr reports. The
  // count of 5 passed below leaves out the closing NULL.
  char *args[] = {argv[0], "-f", "-o", "default_permissions", argv[2], NULL};
  return fuse_main(5, args, &ops, NULL);
}
