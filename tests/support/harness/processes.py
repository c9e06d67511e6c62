"""What the kernel tells of running processes, read from /proc.

A process's name sits in parentheses in its stat line and may hold blanks or parentheses of its
own, so the fields are counted from the last ")"."""

import os
import re


class Stat:
    """One process's stat line: its name, state, parent, session and CPU time in clock ticks."""

    def __init__(self, line):
        self.name = line[line.index("(") + 1:line.rindex(")")]
        fields = line[line.rindex(")") + 2:].split()
        self.state = fields[0]
        self.parent = int(fields[1])
        self.session = int(fields[3])
        self.cpu_ticks = int(fields[11]) + int(fields[12])  # utime + stime


def stat(pid):
    """The process's Stat; OSError once it has gone."""
    with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as f:
        return Stat(f.read())


def every_process():
    """{pid: Stat} of every process alive now."""
    found = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                found[int(entry)] = stat(entry)
            except (OSError, ValueError, IndexError):
                pass  # gone while being read
    return found


def children(pid, name=None):
    """Ids of the live (not zombie) processes whose parent is pid, of that name if one is given."""
    return [child for child, s in every_process().items()
            if s.parent == pid and s.state != "Z" and (name is None or s.name == name)]


def descendants(pid):
    """pid and every process below it."""
    parents = {child: s.parent for child, s in every_process().items()}
    tree, grown = {pid}, True
    while grown:
        grown = False
        for child, parent in parents.items():
            if parent in tree and child not in tree:
                tree.add(child)
                grown = True
    return tree


def in_session(session):
    """The processes of the given session."""
    return [pid for pid, s in every_process().items() if s.session == session]


def cpu_seconds(pid):
    """User and system time the process has used so far."""
    return stat(pid).cpu_ticks / os.sysconf("SC_CLK_TCK")


def field_kib(path, name):
    """A "Name: value kB" line's value from a /proc file such as status or smaps_rollup."""
    with open(path, encoding="ascii", errors="replace") as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {name} in {path}")


def rss_kib(pid):
    return field_kib(f"/proc/{pid}/status", "VmRSS")


def pss_kib(pid):
    return field_kib(f"/proc/{pid}/smaps_rollup", "Pss")


def uss_kib(pid):
    """The process's private memory: what it alone holds resident."""
    return (field_kib(f"/proc/{pid}/smaps_rollup", "Private_Clean")
            + field_kib(f"/proc/{pid}/smaps_rollup", "Private_Dirty"))


def thread_names(pid):
    names = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm", encoding="utf-8") as f:
                names.append(f.read().strip())
        except OSError:
            pass  # the thread ended
    return names


def open_files(pid):
    """What the process's file descriptors point at: {descriptor: target}."""
    folder = f"/proc/{pid}/fd"
    found = {}
    for fd in os.listdir(folder):
        try:
            found[int(fd)] = os.readlink(os.path.join(folder, fd))
        except OSError:
            pass  # closed while being read
    return found


def listening_ports(pid):
    """The (address, port) pairs of the TCP sockets on which the process listens."""
    inodes = set()
    for target in open_files(pid).values():
        match = re.fullmatch(r"socket:\[(\d+)\]", target)
        if match:
            inodes.add(match.group(1))
    ports = set()
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        with open(table, encoding="ascii") as f:
            for row in f.readlines()[1:]:
                fields = row.split()
                if fields[3] == "0A" and fields[9] in inodes:  # LISTEN
                    ports.add((fields[1], int(fields[1].split(":")[1], 16)))
    return ports


def kill_all(popens):
    """Kills the started processes that still run, last started first, and reaps every one."""
    for process in reversed(popens):
        if process.poll() is None:
            process.kill()
        process.wait()
        if process.stdout:
            process.stdout.close()


def mapped_files(pid):
    """The paths of the files mapped into the process's memory (its libraries, fonts, caches)."""
    paths = set()
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as maps:
        for line in maps:
            fields = line.split(maxsplit=5)
            if len(fields) == 6 and fields[5].startswith("/"):
                paths.add(fields[5].strip())
    return paths
