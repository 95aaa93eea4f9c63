# The traced run of `linklist-demo --check`: gdb runs the checked program on
# one case and this script steps through the student's own functions line by
# line, writing one JSON line per line reached to the records file:
#   {"line": N, "function": NAME, "pointers": {name: address or 0},
#    "nodes": {address: [data, next] or null (not readable: freed)}}
# with, once the function has returned, one more with line 0 (main's own
# pointers), and at the end {"end": "returned" | "stopped" | "cut"}. A line's
# record is read before the line runs. The nodes are those
# reachable from the function's Node* variables and from the lists it was
# given (its Node* arguments as it started), at most 200 of them.
# Settings come as gdb convenience variables: $records (the file), $source
# (the student's file as the compiler saw it), $function, $most (lines).
import json

import gdb

MOST_NODES = 200
POISONED = 0xfdfdfdfdfdfdfdfd  # the next of a node the harness freed


def setting(name):
    return gdb.convenience_variable(name).string()


records = open(setting("records"), "w")
source = setting("source")
function = setting("function")
most = int(gdb.convenience_variable("most"))


def write(record):
    records.write(json.dumps(record) + "\n")
    records.flush()


def in_their_file(frame):
    sal = frame.find_sal()
    return sal.symtab is not None and sal.symtab.filename.endswith(source)


def is_node_pointer(value_type):
    value_type = value_type.strip_typedefs()
    return value_type.code == gdb.TYPE_CODE_PTR and value_type.target().strip_typedefs().name == "Node"


def is_link_pointer(value_type):
    # A Node**: a pointer to a link; the node that link holds is read as
    # the variable's, named *name.
    value_type = value_type.strip_typedefs()
    return value_type.code == gdb.TYPE_CODE_PTR and is_node_pointer(value_type.target())


def pointers_of(frame):
    found = {}
    try:
        block = frame.block()
    except RuntimeError:
        return found
    while block is not None and not block.is_global:
        for symbol in block:
            if symbol.is_variable or symbol.is_argument:
                if symbol.name in found or "*" + symbol.name in found:
                    continue
                try:
                    if is_node_pointer(symbol.type):
                        found[symbol.name] = int(symbol.value(frame))
                    elif is_link_pointer(symbol.type):
                        found["*" + symbol.name] = int(symbol.value(frame).dereference())
                except (gdb.error, gdb.MemoryError):
                    if is_node_pointer(symbol.type):
                        found[symbol.name] = 0
                    elif is_link_pointer(symbol.type):
                        found["*" + symbol.name] = 0
        if block.function is not None:
            break
        block = block.superblock
    return found


node_type = None


def read_nodes(starts):
    global node_type
    nodes = {}
    todo = [address for address in starts if address != 0]
    while todo and len(nodes) < MOST_NODES:
        address = todo.pop()
        if str(address) in nodes:
            continue
        try:
            if node_type is None:
                node_type = gdb.lookup_type("Node").pointer()
            node = gdb.Value(address).cast(node_type).dereference()
            data = int(node["data"])
            following = int(node["next"]) & 0xffffffffffffffff
            if following == POISONED:
                nodes[str(address)] = None
                continue
            nodes[str(address)] = [data, following]
            if following != 0:
                todo.append(following)
        except (gdb.error, gdb.MemoryError):
            nodes[str(address)] = None
    return nodes


gdb.execute("set pagination off")
gdb.execute("set confirm off")
gdb.execute("set startup-with-shell off")
gdb.execute("handle SIGSEGV SIGBUS SIGFPE SIGILL SIGABRT SIGXCPU SIGSYS nostop noprint pass")
gdb.execute("break " + function)
end = "stopped"
try:
    gdb.execute("run", to_string=True)
    # The lists the function was given, read at every line, also inside a
    # function of theirs that its caller's pointers do not reach.
    given = [address for address in pointers_of(gdb.selected_frame()).values() if address != 0]
    lines = 0
    while lines < most:
        frame = gdb.selected_frame()
        if frame.name() == "main":
            # The list as the function left it, from main's own pointers.
            pointers = pointers_of(frame)
            write({"line": 0, "function": "main", "pointers": pointers,
                   "nodes": read_nodes(list(pointers.values()))})
            end = "returned"
            try:
                gdb.execute("continue", to_string=True)  # the harness reports the case
            except gdb.error:
                pass
            break
        if in_their_file(frame):
            lines += 1
            pointers = pointers_of(frame)
            write({"line": frame.find_sal().line, "function": frame.name(), "pointers": pointers,
                   "nodes": read_nodes(list(pointers.values()) + given)})
            gdb.execute("step", to_string=True)
        else:
            gdb.execute("finish", to_string=True)
    else:
        end = "cut"
except gdb.error:
    end = "stopped"
write({"end": end})
records.close()
try:
    gdb.execute("kill", to_string=True)
except gdb.error:
    pass
