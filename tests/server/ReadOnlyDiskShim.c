// TEST ONLY, preloaded into giostra-server by the read-only disk test: while the fault is on
// (SIGUSR1 turns it on, SIGUSR2 off), the folder named by GIOSTRA_FAULT_DIR behaves like a
// read-only mount: opening a file there for writing fails with EROFS, and so does every write to a
// file opened there before. Reads and everything outside the folder are untouched.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

// Descriptors from this number up are neither remembered nor refused.
enum { kMaxFds = 65536 };
// Signal handlers set this while other threads may be writing, hence the atomic.
static atomic_int faultOn;
static atomic_char insideFolder[kMaxFds];  // fds opened under the folder
static char folder[4096];
static size_t folderLength;

static void TurnOn(int sig) { (void)sig; atomic_store(&faultOn, 1); }
static void TurnOff(int sig) { (void)sig; atomic_store(&faultOn, 0); }

// Runs when the library is loaded, before main. Without the variable, or with a path over 4094
// characters, no handler is installed and the folder length stays 0, so nothing is ever refused.
__attribute__((constructor)) static void Install(void) {
    const char* dir = getenv("GIOSTRA_FAULT_DIR");
    if (!dir || strlen(dir) + 1 >= sizeof folder) return;
    strcpy(folder, dir);
    folderLength = strlen(folder);
    signal(SIGUSR1, TurnOn);
    signal(SIGUSR2, TurnOff);
}

// A plain text comparison: the path must begin with the folder exactly as the variable spells it.
static int Inside(const char* path) {
    return folderLength && path && strncmp(path, folder, folderLength) == 0;
}
// O_RDONLY has no bit of its own, so reading shows as the absence of these flags. O_CREAT and
// O_TRUNC count alone because they change the folder.
static int Writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }
// Both answers are stored, so a number reused by a later open elsewhere loses its old mark.
static void Remember(int fd, const char* path) {
    if (fd >= 0 && fd < kMaxFds) atomic_store(&insideFolder[fd], (char)Inside(path));
}
// The mark is made whether or not the fault is on, so files opened earlier start to fail with it
// and work again after it.
static int Refused(int fd) {
    return atomic_load(&faultOn) && fd >= 0 && fd < kMaxFds && atomic_load(&insideFolder[fd]);
}

typedef ssize_t (*pwrite_t)(int, const void*, size_t, off_t);
typedef ssize_t (*write_t)(int, const void*, size_t);
typedef int (*ftruncate_t)(int, off_t);
// RTLD_NEXT finds the next definition after this library's, so a wrapper doesn't call itself. The
// pointer is looked up once per wrapper.
#define REAL(name, type)          \
    static type real = 0;         \
    if (!real) real = (type)dlsym(RTLD_NEXT, name)

// Refusal comes before the real call, so nothing is created or truncated. The last argument
// chooses the signature; without it dirfd is unused.
static int OpenWith(const char* name, int dirfd, const char* path, int flags, mode_t mode, int at) {
    if (atomic_load(&faultOn) && Inside(path) && Writes(flags)) {
        errno = EROFS;
        return -1;
    }
    int fd;
    if (at) {
        typedef int (*openat_t)(int, const char*, int, ...);
        openat_t real = (openat_t)dlsym(RTLD_NEXT, name);
        fd = real(dirfd, path, flags, mode);
    } else {
        typedef int (*open_t)(const char*, int, ...);
        open_t real = (open_t)dlsym(RTLD_NEXT, name);
        fd = real(path, flags, mode);
    }
    Remember(fd, path);
    return fd;
}

// Callers pass a mode only along with O_CREAT, and reading an argument that isn't there is
// undefined.
int open(const char* path, int flags, ...) {
    va_list a;
    va_start(a, flags);
    mode_t mode = (flags & O_CREAT) ? va_arg(a, mode_t) : 0;
    va_end(a);
    return OpenWith("open", 0, path, flags, mode, 0);
}
// The 64-bit names are separate symbols, so each needs its own wrapper.
int open64(const char* path, int flags, ...) {
    va_list a;
    va_start(a, flags);
    mode_t mode = (flags & O_CREAT) ? va_arg(a, mode_t) : 0;
    va_end(a);
    return OpenWith("open64", 0, path, flags, mode, 0);
}
int openat(int dirfd, const char* path, int flags, ...) {
    va_list a;
    va_start(a, flags);
    mode_t mode = (flags & O_CREAT) ? va_arg(a, mode_t) : 0;
    va_end(a);
    return OpenWith("openat", dirfd, path, flags, mode, 1);
}
int openat64(int dirfd, const char* path, int flags, ...) {
    va_list a;
    va_start(a, flags);
    mode_t mode = (flags & O_CREAT) ? va_arg(a, mode_t) : 0;
    va_end(a);
    return OpenWith("openat64", dirfd, path, flags, mode, 1);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t offset) {
    REAL("pwrite64", pwrite_t);
    if (Refused(fd)) {
        errno = EROFS;
        return -1;
    }
    return real(fd, buf, n, offset);
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) {
    REAL("pwrite", pwrite_t);
    if (Refused(fd)) {
        errno = EROFS;
        return -1;
    }
    return real(fd, buf, n, offset);
}
// Sockets and standard output pass through here too; unmarked descriptors go straight to the real
// call.
ssize_t write(int fd, const void* buf, size_t n) {
    REAL("write", write_t);
    if (Refused(fd)) {
        errno = EROFS;
        return -1;
    }
    return real(fd, buf, n);
}
// Truncating changes a file through an open descriptor, so checking opens alone would miss it.
int ftruncate64(int fd, off_t length) {
    REAL("ftruncate64", ftruncate_t);
    if (Refused(fd)) {
        errno = EROFS;
        return -1;
    }
    return real(fd, length);
}
int ftruncate(int fd, off_t length) {
    REAL("ftruncate", ftruncate_t);
    if (Refused(fd)) {
        errno = EROFS;
        return -1;
    }
    return real(fd, length);
}
