#!/usr/bin/env python3
"""CPU seconds of single compiles of the sanitizer build, g++ against clang.

Takes the same source files from two configured sanitizer trees, one made
with g++ and one with clang (e.g. `cmake -S . -B build/asan-gcc ...
-DCMAKE_CXX_COMPILER=g++` beside `scripts/build --test`), and compiles each
file in each tree with its own command from compile_commands.json: with the
precompiled header, without it, and through ccache with an empty cache.
Compiles run one at a time, pinned to one core; the figure is user + system
CPU time of the compiler's processes. Output goes to a scratch object.

  bench/compiler_sample.py GCC_TREE CLANG_TREE [SEED] [FILES] [CORE]
"""
import json, os, random, re, resource, shutil, subprocess, sys, tempfile

gcc_tree, clang_tree = sys.argv[1], sys.argv[2]
seed = int(sys.argv[3]) if len(sys.argv) > 3 else 7
count = int(sys.argv[4]) if len(sys.argv) > 4 else 12
core = sys.argv[5] if len(sys.argv) > 5 else "7"
scratch = tempfile.mkdtemp(prefix="orvak_cc_")
obj = os.path.join(scratch, "x.o")


def commands(tree):
    src = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    out = {}
    for e in json.load(open(os.path.join(tree, "compile_commands.json"))):
        # Keyed by the path below the source folder, so two trees of two
        # worktrees still pair up.
        key = re.sub(r"^.*?/(src|tests|app|fuzz|cmake)/", r"\1/", e["file"])
        out[key] = e
    return out


def plain(cmd):
    cmd = re.sub(r"^(env \S+ )?\S*ccache ", "", cmd)
    return re.sub(r" -o \S+", " -o " + obj, cmd)


def no_pch(cmd):
    cmd = re.sub(r"-Winvalid-pch -Xclang -include-pch -Xclang \S+ -Xclang -include -Xclang \S+", "", cmd)
    return re.sub(r"-Winvalid-pch -include \S+", "", cmd)


def cpu(cmd, cwd, env=None):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    p = subprocess.run(["taskset", "-c", core, "bash", "-c", cmd], cwd=cwd, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if p.returncode:
        sys.exit("compile failed: " + cmd[:200] + "\n" + p.stderr.decode()[:2000])
    return after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime


def cold_ccache(cmd, cwd):
    cache = os.path.join(scratch, "ccache")
    shutil.rmtree(cache, ignore_errors=True)
    env = dict(os.environ, CCACHE_DIR=cache,
               CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime")
    return cpu("ccache " + cmd, cwd, env)


g, c = commands(gcc_tree), commands(clang_tree)
common = sorted(k for k in g if k in c and k.endswith(".cpp") and "autogen" not in k and "Pch" not in k)
random.seed(seed)
heads = ["g++ pch", "g++ no pch", "g++ ccache cold", "clang pch", "clang no pch", "clang ccache cold"]
total = [0.0] * len(heads)
print("file\t" + "\t".join(heads))
for k in random.sample(common, count):
    row = []
    for e in (g[k], c[k]):
        cmd = plain(e["command"])
        row += [cpu(cmd, e["directory"]), cpu(no_pch(cmd), e["directory"]), cold_ccache(cmd, e["directory"])]
    total = [a + b for a, b in zip(total, row)]
    print(k + "\t" + "\t".join("%.2f" % v for v in row), flush=True)
print("total\t" + "\t".join("%.1f" % v for v in total))
shutil.rmtree(scratch, ignore_errors=True)
