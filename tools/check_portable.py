#!/usr/bin/env python3
"""Fails when product code uses a POSIX-only header or call outside a platform guard.

What builds here must build on Windows too (the program's own platform layer has a Windows
form of each system call it makes). A header such as <unistd.h> or <execinfo.h>, or a call such
as geteuid() or setpriority(), is allowed only inside a preprocessor branch chosen by platform:
an #if/#ifdef/#elif that names a platform macro (Q_OS_UNIX, Q_OS_LINUX, _WIN32, ...), or the
#else of one. Checked: every tracked .cpp and .h of the product code (kavri_app, runner, plugins).
Usage: check_portable.py <repo root> | --self-test
"""
import re
import sys

from source_check import cpp_sources, run_cases

PRODUCT_FOLDERS = ("kavri_app", "runner", "plugins")

POSIX_HEADERS = re.compile(
    r"^\s*#\s*include\s*<(unistd|execinfo|pwd|grp|dlfcn|fcntl|signal|termios|poll|pthread|sched|spawn|"
    r"syslog|dirent|sys/[a-z_]+|netinet/[a-z_]+|arpa/[a-z_]+|netdb|ucontext|link)\.h>")

POSIX_CALLS = (
    "geteuid", "getuid", "getegid", "getgid", "getpwuid", "getppid", "gettid", "setpriority",
    "getpriority", "nice", "fork", "vfork", "execv", "execvp", "execve", "execl", "execlp", "waitpid",
    "fsync", "fdatasync", "flock", "fcntl", "fchmod", "fchown", "lstat", "fstat", "readlink",
    "symlink", "realpath", "umask", "mkstemp", "pipe", "dup2", "setsid", "sigaction", "sigemptyset",
    "socketpair", "backtrace", "backtrace_symbols", "dlopen", "dlsym", "dlclose", "prctl",
    "sched_setaffinity", "pthread_self", "pthread_setname_np", "sysconf", "openat", "unlinkat",
)
CALL = re.compile(r"(?<![\w.>:])(?:::)?\b(" + "|".join(POSIX_CALLS) + r")\s*\(")

PLATFORM_MACROS = re.compile(
    r"\b(Q_OS_[A-Z0-9_]+|_WIN32|_WIN64|WIN32|__unix__|__unix|__linux__|__APPLE__|__MACH__|_POSIX_VERSION|"
    r"__MINGW32__|__MINGW64__|_MSC_VER|__FreeBSD__)\b")

DIRECTIVE = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif|else|endif)\b(.*)$")
COMMENT_OR_QUOTE = re.compile(r"""//|/\*|["']""")


def code_lines(text):
    """The text with comments and string literals blanked, line breaks kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c == '"' and not re.match(r"#\s*include", text[text.rfind("\n", 0, i) + 1:i].strip()):
            raw = re.search(r"R$", text[max(0, i - 3):i])
            if raw:
                m = re.match(r'"([^(\s]*)\(', text[i:])
                end = text.find(")" + (m.group(1) if m else "") + '"', i)
                j = n if end < 0 else end + len(m.group(1) if m else "") + 2
            else:
                j = i + 1
                while j < n and text[j] != '"' and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j += 1
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (j + 1 - i))
            i = j + 1
        else:
            m = COMMENT_OR_QUOTE.search(text, i + 1)
            j = m.start() if m else n
            out.append(text[i:j])
            i = j
    return "".join(out).split("\n")


def faults(text):
    """(line, what) of every POSIX-only header or call outside a platform guard."""
    found = []
    # One entry per open conditional: whether it, or the #if it continues, names a platform.
    stack = []
    for number, line in enumerate(code_lines(text), start=1):
        d = DIRECTIVE.match(line)
        if d:
            kind, rest = d.group(1), d.group(2)
            if kind in ("if", "ifdef", "ifndef"):
                stack.append(bool(PLATFORM_MACROS.search(rest)))
            elif kind == "elif" and stack:
                stack[-1] = stack[-1] or bool(PLATFORM_MACROS.search(rest))
            elif kind == "endif" and stack:
                stack.pop()
            continue
        guarded = any(stack)
        if guarded:
            continue
        h = POSIX_HEADERS.match(line)
        if h:
            found.append((number, "<" + h.group(1) + ".h>"))
            continue
        for m in CALL.finditer(line):
            found.append((number, m.group(1) + "()"))
    return found


def self_test():
    cases = {
        "#include <unistd.h>\n": 1,
        "#include <execinfo.h>\nint n = backtrace(f, 4);\n": 2,
        "#ifdef Q_OS_UNIX\n#include <unistd.h>\n#endif\n": 0,
        "#if defined(Q_OS_LINUX)\nsetpriority(0, 0, 1);\n#else\nlower();\n#endif\n": 0,
        "#ifdef _WIN32\nwin();\n#else\nbool root = geteuid() == 0;\n#endif\n": 0,
        "#ifdef KAVRI_EXTRA\nbool root = ::geteuid() == 0;\n#endif\n": 1,
        "#ifndef Q_OS_WIN\n#  include <sys/stat.h>\n#endif\n": 0,
        "if (geteuid() == 0) {}\n": 1,
        "ok = ok && ::fsync(out.handle()) == 0;\n": 1,
        "process.kill(); QProcess::kill(); p->nice(); x.fsync();\n": 0,
        "// geteuid() in a comment\n/* #include <unistd.h> */\n": 0,
        'const char* s = "geteuid()";\n': 0,
        "#include <QFile>\n#include \"kavri_app/platform/unistd.h\"\n": 0,
        "int renice(int);\nint benice = nice_level(3);\n": 0,
        "#if 1\n#ifdef Q_OS_UNIX\n#endif\nfork();\n#endif\n": 1,
    }
    return run_cases(cases, faults)


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else "."
    found = 0
    for name, text in cpp_sources(root, PRODUCT_FOLDERS):
        for line, what in faults(text):
            print(f"{name}:{line}: {what} is POSIX only: put it behind platform/ with its Windows form, "
                  f"or inside a platform guard")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
