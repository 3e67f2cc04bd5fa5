"""What the source checks share: the C++ files git tracks in a set of folders, and the run of a
check's own table of cases (its --self-test)."""
import subprocess


def cpp_sources(root, folders, skip=()):
    """Yields (name, text) of each tracked .cpp and .h below `folders`, but those starting with `skip`."""
    names = subprocess.check_output(["git", "ls-files", *folders], cwd=root, text=True).split()
    for name in names:
        if not name.endswith((".cpp", ".h")) or (skip and name.startswith(skip)):
            continue
        with open(f"{root}/{name}", encoding="utf-8") as f:
            yield name, f.read()


def run_cases(cases, faults):
    """`cases` maps a text to how many faults `faults(text)` must find in it: 0 when all hold."""
    failed = [c for c, want in cases.items() if len(faults(c)) != want]
    for c in failed:
        print("self-test failed:", repr(c), faults(c))
    return 1 if failed else 0
