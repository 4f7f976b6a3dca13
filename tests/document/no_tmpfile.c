/* Preloaded to stand for a file system without unnamed temporary files: open() with
 * O_TMPFILE fails as it does there, so the writers take their fallback. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>

/* The real functions are variadic too, so the pointer keeps the "..." and the mode is passed on in
   the way they expect it. */
typedef int (*open_function)(const char*, int, ...);

/* On Linux O_TMPFILE includes the O_DIRECTORY bit, so the whole mask is compared: a test for any
   common bit would also refuse a plain open of a folder. */
static int refused(int flags)
{
    return (flags & O_TMPFILE) == O_TMPFILE;
}

/* Defines a function that hides the library's one of the same name. RTLD_NEXT finds the next
   definition after this one, where a default lookup could return the shim itself and recurse. The
   pointer is looked up at the first call and kept. */
#define SHIM(name)                                                                             \
    int name(const char* path, int flags, ...)                                                 \
    {                                                                                          \
        static open_function real;                                                             \
        if (!real)                                                                             \
            real = (open_function)dlsym(RTLD_NEXT, #name);                                     \
        va_list arguments;                                                                     \
        va_start(arguments, flags);                                                            \
        const int mode = va_arg(arguments, int);                                               \
        va_end(arguments);                                                                     \
        if (refused(flags)) {                                                                  \
            errno = EOPNOTSUPP;                                                                \
            return -1;                                                                         \
        }                                                                                      \
        return real(path, flags, mode);                                                        \
    }

/* Programs built for large files call open64 instead of open, so both are covered, each with its
   own cached pointer. */
SHIM(open)
SHIM(open64)
