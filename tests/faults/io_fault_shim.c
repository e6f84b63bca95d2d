/* An LD_PRELOAD library that makes one file-system call fail, for the I/O
 * fault tests. Only calls on paths under $IOFAULT_DIR (and on descriptors
 * opened there) count. The call that fails is the $IOFAULT_AT-th (from 1)
 * of the kind $IOFAULT_OP, with errno $IOFAULT_ERRNO:
 *   open      open, openat, mkstemp, mkostemp (files, folders, lock files)
 *   read      read
 *   write     write
 *   fsync     fsync of a file
 *   dirfsync  fsync of a folder
 *   rename    rename, renameat2
 * With $IOFAULT_COUNT set, the number of calls of each kind is appended to
 * that file at exit, one "KIND COUNT" line each. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kOpen, kRead, kWrite, kFsync, kDirFsync, kRename, kKinds };
static const char* const kNames[kKinds] = {"open", "read", "write", "fsync", "dirfsync", "rename"};

static int counts[kKinds];
static char watched[4096]; /* 0: file, 1: folder, at index fd; 2 unwatched */
static int faultKind = -1, faultAt = 0, faultErrno = EIO;
static const char* dir;

static void __attribute__((constructor)) Setup(void) {
  memset(watched, 2, sizeof watched);
  dir = getenv("IOFAULT_DIR");
  const char* op = getenv("IOFAULT_OP");
  for (int k = 0; op && k < kKinds; ++k)
    if (strcmp(op, kNames[k]) == 0) faultKind = k;
  if (getenv("IOFAULT_AT")) faultAt = atoi(getenv("IOFAULT_AT"));
  if (getenv("IOFAULT_ERRNO")) faultErrno = atoi(getenv("IOFAULT_ERRNO"));
}

static void __attribute__((destructor)) Report(void) {
  const char* file = getenv("IOFAULT_COUNT");
  if (!file) return;
  FILE* out = fopen(file, "a");
  if (!out) return;
  for (int k = 0; k < kKinds; ++k) fprintf(out, "%s %d\n", kNames[k], counts[k]);
  fclose(out);
}

static int Under(const char* path) { return dir && path && strncmp(path, dir, strlen(dir)) == 0; }
static int WatchedFd(int fd) { return fd >= 0 && fd < (int)sizeof watched && watched[fd] != 2; }

/* Counts a call of `kind`; true when this one is to fail. */
static int Fails(int kind) {
  ++counts[kind];
  if (kind == faultKind && counts[kind] == faultAt) {
    errno = faultErrno;
    return 1;
  }
  return 0;
}

static void Watch(int fd) {
  struct stat st;
  if (fd >= 0 && fd < (int)sizeof watched) watched[fd] = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

#define REAL(name, ret, ...)                                              \
  static ret (*real_##name)(__VA_ARGS__);                                 \
  if (!real_##name) real_##name = (ret(*)(__VA_ARGS__))dlsym(RTLD_NEXT, #name)

static int OpenWith(const char* name, int dirfd, const char* path, int flags, mode_t mode) {
  static int (*real_openat)(int, const char*, int, ...);
  if (!real_openat) real_openat = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, "openat");
  (void)name;
  if (Under(path) && Fails(kOpen)) return -1;
  int fd = real_openat(dirfd, path, flags, mode);
  if (Under(path)) Watch(fd);
  return fd;
}

int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0;
  va_end(ap);
  return OpenWith("open", AT_FDCWD, path, flags, mode);
}
int open64(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0;
  va_end(ap);
  return OpenWith("open64", AT_FDCWD, path, flags, mode);
}
int openat(int dirfd, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0;
  va_end(ap);
  return OpenWith("openat", dirfd, path, flags, mode);
}

int mkostemp(char* tmpl, int flags) {
  REAL(mkostemp, int, char*, int);
  if (Under(tmpl) && Fails(kOpen)) return -1;
  int fd = real_mkostemp(tmpl, flags);
  if (Under(tmpl)) Watch(fd);
  return fd;
}
int mkstemp(char* tmpl) { return mkostemp(tmpl, 0); }

ssize_t read(int fd, void* buf, size_t n) {
  REAL(read, ssize_t, int, void*, size_t);
  if (WatchedFd(fd) && Fails(kRead)) return -1;
  return real_read(fd, buf, n);
}

ssize_t write(int fd, const void* buf, size_t n) {
  REAL(write, ssize_t, int, const void*, size_t);
  if (WatchedFd(fd) && Fails(kWrite)) return -1;
  return real_write(fd, buf, n);
}

int fsync(int fd) {
  REAL(fsync, int, int);
  if (WatchedFd(fd) && Fails(watched[fd] == 1 ? kDirFsync : kFsync)) return -1;
  return real_fsync(fd);
}

int close(int fd) {
  REAL(close, int, int);
  if (fd >= 0 && fd < (int)sizeof watched) watched[fd] = 2;
  return real_close(fd);
}

int rename(const char* from, const char* to) {
  REAL(rename, int, const char*, const char*);
  if (Under(to) && Fails(kRename)) return -1;
  return real_rename(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  REAL(renameat2, int, int, const char*, int, const char*, unsigned);
  if (Under(to) && Fails(kRename)) return -1;
  return real_renameat2(fromDir, from, toDir, to, flags);
}
