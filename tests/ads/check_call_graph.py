#!/usr/bin/env python3
"""The ads files call downwards only: no circle of .cpp files calling each other.

A file calls another when it names a function that only the other defines (as `Class::Name(`).
Prints the edges with --graph; exits 1, naming the files, when some of them form a circle.
"""
import pathlib
import re
import sys

# Names every component overrides or many classes define: a use says nothing of the file.
COMMON = {"Awake", "Start", "OnEnable", "OnDisable", "Update", "OnDestroy", "OnApplicationPause",
          "ToString", "Log", "Get", "Clear", "Note", "Init"}


def code_of(path):
    text = path.read_text()
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r'"(\\.|[^"\\])*"', '""', text)


def call_graph(folder):
    code = {f.name: code_of(f) for f in sorted(folder.glob("*.cpp"))}
    defined_in = {}
    for name, text in code.items():
        for m in re.finditer(r"^[^\n;{}()]*?\b\w+::(\w+)\s*\([^;{]*\)\s*(const\s*)?\{", text, re.M):
            defined_in.setdefault(m.group(1), set()).add(name)
    edges = {name: set() for name in code}
    for name, text in code.items():
        for used in set(re.findall(r"\b(\w+)\b", text)) - COMMON:
            files = defined_in.get(used, set())
            if len(files) == 1 and name not in files:
                edges[name] |= files
    return edges


def circles(edges):
    """Strongly connected groups of more than one file (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in edges[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in edges:
        if v not in index:
            visit(v)
    return groups


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 and sys.argv[1] != "--graph" else "ads")
    edges = call_graph(folder)
    if "--graph" in sys.argv:
        for name in sorted(edges):
            if edges[name]:
                print(f"{name} -> {', '.join(sorted(edges[name]))}")
    found = circles(edges)
    for group in found:
        print("these files call each other in a circle: " + ", ".join(group))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
